#pragma once

// Stands in for the main window behind the options dialog: holds the settings, takes an
// options value back through the main window's order of setters (applyOptionsInOrder), logs
// every setter call in order ("SetBkgColor=12632256"), and keeps a real settings store on a
// file. A real main window's setters skip unchanged values; logging them all shows the order.

#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <type_traits>

#include "settings/SettingsStore.h"
#include "ui/dialogs/OptionsHost.h"

class FakeOptionsHost : public OptionsHost {
public:
    explicit FakeOptionsHost(const QString& storePath) : store(storePath) {}

    SettingsStore store;
    QStringList log;

    QString schemeName = QStringLiteral("Mine");
    quint8 gradientType = 1;
    quint32 bkg = 0xC0C0C0, presets = 0x64C864, slider = 0x64C864, high = 0x9797FF, mid = 0x00FFFF,
            low = 0x0DFF0D, indicatorBkg = 0x008000, indicatorFrg = 0x00FF00;
    int trayOriginal = 0, trayMuted = 0;
    bool idleMinimize = false;
    int idleTime = 5;
    bool alwaysOnTop = true, hideIfNotInUse = false, minimizeInTray = true, showTooltips = false,
         doubleClickMute = false, reverse = false, normalizeBass = true, normalizeTreble = true,
         normalizeBalance = true, normalizeVolume = true, softwareTone = true, volumeKeys = false,
         middleClickMute = true, trayWheel = true;
    QString launchPath = QStringLiteral("SNDVOL32.EXE"), launchName = QStringLiteral("Mixer");
    std::array<QString, 5> presetNames = {QString(), "Preset 1", "Preset 2", "Preset 3",
                                          "Preset 4"};

    template <typename T>
    static QString text(const T& value) {
        if constexpr (std::is_same_v<T, QString>)
            return value;
        else if constexpr (std::is_same_v<T, bool>)
            return value ? QStringLiteral("1") : QStringLiteral("0");
        else
            return QString::number(qlonglong(value));
    }
    // Every call is logged, changed or not, so that the order of a transfer can be checked.
    template <typename T>
    void set(const char* name, T& field, T value) {
        field = value;
        log << QStringLiteral("%1=%2").arg(QLatin1String(name), text(value));
    }
    template <typename T>
    void assign(const char* name, T& field, T value) {
        set(name, field, value);
    }

    Options options() const override {
        Options o;
        o.schemeName = schemeName;
        o.gradientType = gradientType;
        o.bkgColor = bkg;
        o.presetsColor = presets;
        o.sliderColor = slider;
        o.highColor = high;
        o.midColor = mid;
        o.lowColor = low;
        o.indicatorBkgColor = indicatorBkg;
        o.indicatorFrgColor = indicatorFrg;
        o.trayIconOriginal = trayOriginal;
        o.trayIconMuted = trayMuted;
        o.idleMinimize = idleMinimize;
        o.idleTime = idleTime;
        o.alwaysOnTop = alwaysOnTop;
        o.hideIfNotInUse = hideIfNotInUse;
        o.minimizeInTray = minimizeInTray;
        o.showTooltips = showTooltips;
        o.doubleClickMute = doubleClickMute;
        o.reverse = reverse;
        o.normalizeBass = normalizeBass;
        o.normalizeTreble = normalizeTreble;
        o.normalizeBalance = normalizeBalance;
        o.normalizeVolume = normalizeVolume;
        o.volumeKeys = volumeKeys;
        o.middleClickMute = middleClickMute;
        o.trayWheel = trayWheel;
        o.launchPath = launchPath;
        o.launchName = launchName;
        for (int n = 1; n <= 4; ++n) o.presetNames[n - 1] = presetNames[n];
        o.softwareTone = softwareTone;
        return o;
    }
    // Taken in the main window's order, through the same setter names.
    void applyOptions(const Options& o, OptionsScope scope) override {
        applyOptionsInOrder(*this, o, scope);
    }

    void assignSchemeName(const QString& v) { assign("FSchemeName", schemeName, v); }
    void setGradientType(quint8 v) { set("SetGradientType", gradientType, v); }
    void setBkgColor(quint32 v) { set("SetBkgColor", bkg, v); }
    void setPresetsColor(quint32 v) { set("SetPresetsColor", presets, v); }
    void setSliderColor(quint32 v) { set("SetSliderColor", slider, v); }
    void setHighColor(quint32 v) { set("SetHighColor", high, v); }
    void setMidColor(quint32 v) { set("SetMidColor", mid, v); }
    void setLowColor(quint32 v) { set("SetLowColor", low, v); }
    void setIndicatorBkgColor(quint32 v) { set("SetIndicatorBkgColor", indicatorBkg, v); }
    void setIndicatorFrgColor(quint32 v) { set("SetIndicatorFrgColor", indicatorFrg, v); }
    void setTrayIconOriginal(int v) { set("SetTrayIconOriginal", trayOriginal, v); }
    void setTrayIconMuted(int v) { set("SetTrayIconMuted", trayMuted, v); }
    QIcon trayIconImage(bool muted, int index) const override {
        return QIcon(QStringLiteral(":/tray/%1%2.png")
                         .arg(muted ? QLatin1String("Muted") : QLatin1String("Original"))
                         .arg(index));
    }
    void setIdleMinimize(bool v) { set("SetIdleMinimize", idleMinimize, v); }
    void setIdleTime(int v) { set("SetIdleTime", idleTime, v); }
    void setAlwaysOnTop(bool v) { set("SetAlwaysOnTop", alwaysOnTop, v); }
    void assignHideIfNotInUse(bool v) { assign("FHideIfNotInUse", hideIfNotInUse, v); }
    void assignMinimizeInTray(bool v) { assign("FMinimizeInTray", minimizeInTray, v); }
    void setShowTooltips(bool v) { set("SetShowTooltips", showTooltips, v); }
    void setDoubleClickMute(bool v) { set("SetDoubleClickMute", doubleClickMute, v); }
    void assignReverse(bool v) { assign("FReverse", reverse, v); }
    void assignNormalizeBass(bool v) { assign("FNormalizeBass", normalizeBass, v); }
    void assignNormalizeTreble(bool v) { assign("FNormalizeTreble", normalizeTreble, v); }
    void assignNormalizeBalance(bool v) { assign("FNormalizeBalance", normalizeBalance, v); }
    void assignNormalizeVolume(bool v) { assign("FNormalizeVolume", normalizeVolume, v); }
    void setVolumeKeys(bool v) { set("SetVolumeKeys", volumeKeys, v); }
    void setMiddleClickMute(bool v) { set("SetMiddleClickMute", middleClickMute, v); }
    void setTrayWheel(bool v) { set("SetTrayWheel", trayWheel, v); }
    void assignLaunch(const QString& path, const QString& name) {
        launchPath = path;
        launchName = name;
        log << QStringLiteral("FLaunch=%1|%2").arg(path, name);
    }
    void assignPresetName(int n, const QString& name) {
        presetNames[n] = name;
        log << QStringLiteral("PresetName%1=%2").arg(QString::number(n), name);
    }
    void setSoftwareTone(bool v) { set("SetSoftwareTone", softwareTone, v); }
    void setDialogOpen(bool open) override {
        log << QStringLiteral("DialogOpen=%1").arg(text(open));
    }
    void setOptionsMenuEnabled(bool enabled) override {
        log << QStringLiteral("OptionsMenu=%1").arg(text(enabled));
    }
    SettingsStore& settings() override { return store; }
};
