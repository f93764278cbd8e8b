/*
 * Implements the options host on plain public fields, which a test can preset or inspect directly
 * without leaving a trace in the log. Getters return the fields; setters write the field first and
 * then append one line to the shared log, so a getter called afterwards already sees the new
 * value. Most setters pass through set() or assign(), while those for the launch entry, the preset
 * names, the dialog state and the menu state build their own log lines.
 */
#pragma once

// Stands in for the main window behind the options dialog: holds the settings, logs every
// setter call in order ("setBkgColor=12632256"), and keeps a real settings store on a file.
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

    // Built on the path given to the constructor and handed out by reference through settings(),
    // so a test and the dialog work on the same object. It lives as long as this host.
    SettingsStore store;
    // Nothing in this class empties the log, so a test interested only in later calls has to clear
    // it first.
    QStringList log;

    QString schemeName = QStringLiteral("Mine");
    quint8 gradientType = 1;
    // Colours are logged in decimal, so setting 0x008000 appears as 32768. The presets and slider
    // colours start out equal, and only the name in front of the value tells their log lines
    // apart.
    quint32 bkg = 0xC0C0C0, presets = 0x64C864, slider = 0x64C864, high = 0x9797FF, mid = 0x00FFFF,
            low = 0x0DFF0D, indicatorBkg = 0x008000, indicatorFrg = 0x00FF00;
    int trayOriginal = 0, trayMuted = 0;
    bool idleMinimize = false;
    int idleTime = 5;
    bool alwaysOnTop = true, hideIfNotInUse = false, minimizeInTray = true, showTooltips = false,
         doubleClickMute = false, reverse = false, normalizeBass = true, normalizeTreble = true,
         normalizeBalance = true, normalizeVolume = true;
    QString launchPath = QStringLiteral("SNDVOL32.EXE"), launchName = QStringLiteral("Mixer");
    // Valid indices run from 0 to 4, and entry 0 starts out empty.
    std::array<QString, 5> presetNames = {QString(), "Preset 1", "Preset 2", "Preset 3",
                                          "Preset 4"};

    // Turns a value into its log form. The branches are chosen at compile time because the numeric
    // conversion would not compile for a QString. Going through qlonglong keeps large quint32
    // values positive, so 0xFFFFFFFF gives 4294967295, and prints a quint8 as a number.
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
        // T is deduced from both the field and the value, so their types must match exactly; a
        // quint8 field needs a quint8 argument.
        field = value;
        // Both arguments are filled in by a single arg() call, so a scheme name that itself
        // contains "%1" is logged as it stands.
        log << QStringLiteral("%1=%2").arg(QLatin1String(name), text(value));
    }
    // Does the same as set(). The difference shows in the names callers pass: "F..." for assign()
    // and "Set..." for set(), which lets a test tell the two kinds of call apart in the log.
    template <typename T>
    void assign(const char* name, T& field, T value) {
        set(name, field, value);
    }

    // Getters leave no log line, so reading the settings does not disturb a comparison of the
    // setter order.
    QString getSchemeName() const override { return schemeName; }
    void assignSchemeName(const QString& v) override { assign("FSchemeName", schemeName, v); }
    quint8 getGradientType() const override { return gradientType; }
    void setGradientType(quint8 v) override { set("SetGradientType", gradientType, v); }
    quint32 getBkgColor() const override { return bkg; }
    void setBkgColor(quint32 v) override { set("SetBkgColor", bkg, v); }
    quint32 getPresetsColor() const override { return presets; }
    void setPresetsColor(quint32 v) override { set("SetPresetsColor", presets, v); }
    quint32 getSliderColor() const override { return slider; }
    void setSliderColor(quint32 v) override { set("SetSliderColor", slider, v); }
    quint32 getHighColor() const override { return high; }
    void setHighColor(quint32 v) override { set("SetHighColor", high, v); }
    quint32 getMidColor() const override { return mid; }
    void setMidColor(quint32 v) override { set("SetMidColor", mid, v); }
    quint32 getLowColor() const override { return low; }
    void setLowColor(quint32 v) override { set("SetLowColor", low, v); }
    quint32 getIndicatorBkgColor() const override { return indicatorBkg; }
    void setIndicatorBkgColor(quint32 v) override { set("SetIndicatorBkgColor", indicatorBkg, v); }
    quint32 getIndicatorFrgColor() const override { return indicatorFrg; }
    void setIndicatorFrgColor(quint32 v) override { set("SetIndicatorFrgColor", indicatorFrg, v); }
    int getTrayIconOriginal() const override { return trayOriginal; }
    void setTrayIconOriginal(int v) override { set("SetTrayIconOriginal", trayOriginal, v); }
    int getTrayIconMuted() const override { return trayMuted; }
    void setTrayIconMuted(int v) override { set("SetTrayIconMuted", trayMuted, v); }
    // Builds a Qt resource path from both arguments: muted with index 2 gives ":/tray/Muted2.png".
    // The index is not checked, and the matching image has to be compiled into the test's
    // resources to be visible.
    QIcon trayIconImage(bool muted, int index) const override {
        return QIcon(QStringLiteral(":/tray/%1%2.png")
                         .arg(muted ? QLatin1String("Muted") : QLatin1String("Original"))
                         .arg(index));
    }
    bool getIdleMinimize() const override { return idleMinimize; }
    void setIdleMinimize(bool v) override { set("SetIdleMinimize", idleMinimize, v); }
    int getIdleTime() const override { return idleTime; }
    void setIdleTime(int v) override { set("SetIdleTime", idleTime, v); }
    bool getAlwaysOnTop() const override { return alwaysOnTop; }
    void setAlwaysOnTop(bool v) override { set("SetAlwaysOnTop", alwaysOnTop, v); }
    bool getHideIfNotInUse() const override { return hideIfNotInUse; }
    void assignHideIfNotInUse(bool v) override { assign("FHideIfNotInUse", hideIfNotInUse, v); }
    bool getMinimizeInTray() const override { return minimizeInTray; }
    void assignMinimizeInTray(bool v) override { assign("FMinimizeInTray", minimizeInTray, v); }
    bool getShowTooltips() const override { return showTooltips; }
    void setShowTooltips(bool v) override { set("SetShowTooltips", showTooltips, v); }
    bool getDoubleClickMute() const override { return doubleClickMute; }
    void setDoubleClickMute(bool v) override { set("SetDoubleClickMute", doubleClickMute, v); }
    bool getReverse() const override { return reverse; }
    void assignReverse(bool v) override { assign("FReverse", reverse, v); }
    bool getNormalizeBass() const override { return normalizeBass; }
    void assignNormalizeBass(bool v) override { assign("FNormalizeBass", normalizeBass, v); }
    bool getNormalizeTreble() const override { return normalizeTreble; }
    void assignNormalizeTreble(bool v) override { assign("FNormalizeTreble", normalizeTreble, v); }
    bool getNormalizeBalance() const override { return normalizeBalance; }
    void assignNormalizeBalance(bool v) override {
        assign("FNormalizeBalance", normalizeBalance, v);
    }
    bool getNormalizeVolume() const override { return normalizeVolume; }
    void assignNormalizeVolume(bool v) override { assign("FNormalizeVolume", normalizeVolume, v); }
    QString getLaunchPath() const override { return launchPath; }
    QString getLaunchName() const override { return launchName; }
    // Path and name change together and produce one line, such as "FLaunch=SNDVOL32.EXE|Mixer", so
    // a test should expect a single entry for the pair.
    void assignLaunch(const QString& path, const QString& name) override {
        launchPath = path;
        launchName = name;
        log << QStringLiteral("FLaunch=%1|%2").arg(path, name);
    }
    // The index is used unchecked, so callers must keep n between 0 and 4; the same holds for the
    // setter below.
    QString getPresetName(int n) const override { return presetNames[n]; }
    void assignPresetName(int n, const QString& name) override {
        presetNames[n] = name;
        // The number is converted first because the arg() overload that fills several places at
        // once takes only strings. Index 2 with "Night" logs "PresetName2=Night".
        log << QStringLiteral("PresetName%1=%2").arg(QString::number(n), name);
    }
    // The open state is not stored, so the log is the only place where a test can observe it:
    // "DialogOpen=1" on opening and "DialogOpen=0" on closing.
    void setDialogOpen(bool open) override {
        log << QStringLiteral("DialogOpen=%1").arg(text(open));
    }
    // Also kept only in the log; its position relative to the DialogOpen lines shows in which
    // order the two were called.
    void setOptionsMenuEnabled(bool enabled) override {
        log << QStringLiteral("OptionsMenu=%1").arg(text(enabled));
    }
    SettingsStore& settings() override { return store; }
};
