#pragma once

// Stands in for the main window behind the options dialog: holds the settings, logs every
// setter call in order ("SetBkgColor=12632256"), and keeps a real settings store on a file.
// A real main window's setters skip unchanged values; logging them all shows the call order.

#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <type_traits>

#include "settings/SettingsStore.h"
#include "ui/OptionsHost.h"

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
         normalizeBalance = true, normalizeVolume = true;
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

    QString GetSchemeName() const override { return schemeName; }
    void AssignSchemeName(const QString& v) override { assign("FSchemeName", schemeName, v); }
    quint8 GetGradientType() const override { return gradientType; }
    void SetGradientType(quint8 v) override { set("SetGradientType", gradientType, v); }
    quint32 GetBkgColor() const override { return bkg; }
    void SetBkgColor(quint32 v) override { set("SetBkgColor", bkg, v); }
    quint32 GetPresetsColor() const override { return presets; }
    void SetPresetsColor(quint32 v) override { set("SetPresetsColor", presets, v); }
    quint32 GetSliderColor() const override { return slider; }
    void SetSliderColor(quint32 v) override { set("SetSliderColor", slider, v); }
    quint32 GetHighColor() const override { return high; }
    void SetHighColor(quint32 v) override { set("SetHighColor", high, v); }
    quint32 GetMidColor() const override { return mid; }
    void SetMidColor(quint32 v) override { set("SetMidColor", mid, v); }
    quint32 GetLowColor() const override { return low; }
    void SetLowColor(quint32 v) override { set("SetLowColor", low, v); }
    quint32 GetIndicatorBkgColor() const override { return indicatorBkg; }
    void SetIndicatorBkgColor(quint32 v) override { set("SetIndicatorBkgColor", indicatorBkg, v); }
    quint32 GetIndicatorFrgColor() const override { return indicatorFrg; }
    void SetIndicatorFrgColor(quint32 v) override { set("SetIndicatorFrgColor", indicatorFrg, v); }
    int GetTrayIconOriginal() const override { return trayOriginal; }
    void SetTrayIconOriginal(int v) override { set("SetTrayIconOriginal", trayOriginal, v); }
    int GetTrayIconMuted() const override { return trayMuted; }
    void SetTrayIconMuted(int v) override { set("SetTrayIconMuted", trayMuted, v); }
    QIcon TrayIconImage(bool muted, int index) const override {
        return QIcon(QStringLiteral(":/tray/%1%2.png")
                         .arg(muted ? QLatin1String("Muted") : QLatin1String("Original"))
                         .arg(index));
    }
    bool GetIdleMinimize() const override { return idleMinimize; }
    void SetIdleMinimize(bool v) override { set("SetIdleMinimize", idleMinimize, v); }
    int GetIdleTime() const override { return idleTime; }
    void SetIdleTime(int v) override { set("SetIdleTime", idleTime, v); }
    bool GetAlwaysOnTop() const override { return alwaysOnTop; }
    void SetAlwaysOnTop(bool v) override { set("SetAlwaysOnTop", alwaysOnTop, v); }
    bool GetHideIfNotInUse() const override { return hideIfNotInUse; }
    void AssignHideIfNotInUse(bool v) override { assign("FHideIfNotInUse", hideIfNotInUse, v); }
    bool GetMinimizeInTray() const override { return minimizeInTray; }
    void AssignMinimizeInTray(bool v) override { assign("FMinimizeInTray", minimizeInTray, v); }
    bool GetShowTooltips() const override { return showTooltips; }
    void SetShowTooltips(bool v) override { set("SetShowTooltips", showTooltips, v); }
    bool GetDoubleClickMute() const override { return doubleClickMute; }
    void SetDoubleClickMute(bool v) override { set("SetDoubleClickMute", doubleClickMute, v); }
    bool GetReverse() const override { return reverse; }
    void AssignReverse(bool v) override { assign("FReverse", reverse, v); }
    bool GetNormalizeBass() const override { return normalizeBass; }
    void AssignNormalizeBass(bool v) override { assign("FNormalizeBass", normalizeBass, v); }
    bool GetNormalizeTreble() const override { return normalizeTreble; }
    void AssignNormalizeTreble(bool v) override { assign("FNormalizeTreble", normalizeTreble, v); }
    bool GetNormalizeBalance() const override { return normalizeBalance; }
    void AssignNormalizeBalance(bool v) override {
        assign("FNormalizeBalance", normalizeBalance, v);
    }
    bool GetNormalizeVolume() const override { return normalizeVolume; }
    void AssignNormalizeVolume(bool v) override { assign("FNormalizeVolume", normalizeVolume, v); }
    QString GetLaunchPath() const override { return launchPath; }
    QString GetLaunchName() const override { return launchName; }
    void AssignLaunch(const QString& path, const QString& name) override {
        launchPath = path;
        launchName = name;
        log << QStringLiteral("FLaunch=%1|%2").arg(path, name);
    }
    QString GetPresetName(int n) const override { return presetNames[n]; }
    void AssignPresetName(int n, const QString& name) override {
        presetNames[n] = name;
        log << QStringLiteral("PresetName%1=%2").arg(QString::number(n), name);
    }
    void SetDialogOpen(bool open) override {
        log << QStringLiteral("DialogOpen=%1").arg(text(open));
    }
    void SetOptionsMenuEnabled(bool enabled) override {
        log << QStringLiteral("OptionsMenu=%1").arg(text(enabled));
    }
    SettingsStore& Settings() override { return store; }
};
