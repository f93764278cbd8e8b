/*
 * Moves option values between plain public fields and the options dialog, and writes down the
 * setter calls as text. options() copies the fields out; applyOptions() sends a value through
 * applyOptionsInOrder, which calls back into the setters here, and these store the value and
 * append a log line. A test sets the fields first, calls the dialog's fill(), lets it act, then
 * compares fields, log and store. Nothing here empties the log, so a test clears it before the
 * step it wants to check.
 */
#pragma once

// Stands in for the main window behind the options dialog: holds the settings, takes an
// options value back through the main window's own order (applyOptionsInOrder), logs every
// call in order ("SetBkgColor=12632256"), and keeps a real settings store on a file. A real
// main window's setters skip unchanged values; logging them all shows the order.

#include <QIcon>
#include <QPixmap>
#include <QStringList>
#include <array>
#include <type_traits>

#include "settings/SettingsStore.h"
#include "ui/dialogs/OptionsHost.h"
#include "ui/window/OptionsTarget.h"

// OptionsTarget is a private base: outside code sees the host interface, while applyOptions(),
// being a member, can still pass *this on as the target.
class FakeOptionsHost : public OptionsHost, private OptionsTarget {
public:
    explicit FakeOptionsHost(const QString& storePath) : store(storePath) {}

    SettingsStore store;
    QStringList log;

    QString schemeName = QStringLiteral("Mine");
    SchemeColors colors;
    int trayOriginal = 0, trayMuted = 0;
    bool idleMinimize = false;
    int idleTime = 5;
    bool alwaysOnTop = true, hideIfNotInUse = false, minimizeInTray = true, showTooltips = false,
         doubleClickMute = false, reverse = false, softwareTone = true, volumeKeys = false,
         middleClickMute = true, trayWheel = true, volumeNotification = true;
    NormalizeSwitches normalizeSwitches;
    QString launchPath = QStringLiteral("SNDVOL32.EXE"), launchName = QStringLiteral("Mixer");
    // Five slots for four presets: slot 0 stays empty so that preset n sits at index n.
    std::array<QString, 5> presetNames = {QString(), "Preset 1", "Preset 2", "Preset 3",
                                          "Preset 4"};

    // The branches are chosen at compile time, since a QString could not be converted to a number.
    // Numbers are widened to 64 bits, so a quint32 colour is logged as a positive decimal:
    // 0xC0C0C0 gives "12632256".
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
        // T is deduced from both the field and the value, so a setter's parameter must have
        // exactly the field's type or the call does not compile.
        field = value;
        log << QStringLiteral("%1=%2").arg(QLatin1String(name), text(value));
    }
    // Stores and logs exactly as set() does. The calls that use it log a field name such as
    // "FReverse", those that use set() a setter name such as "SetBkgColor".
    template <typename T>
    void assign(const char* name, T& field, T value) {
        set(name, field, value);
    }

    Options options() const override {
        Options o;
        o.schemeName = schemeName;
        o.colors = colors;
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
        o.normalizeSwitches = normalizeSwitches;
        o.volumeKeys = volumeKeys;
        o.middleClickMute = middleClickMute;
        o.trayWheel = trayWheel;
        o.volumeNotification = volumeNotification;
        o.launchPath = launchPath;
        o.launchName = launchName;
        // Shifts from the host's numbering from one to the zero-based list in Options:
        // presetNames[1], "Preset 1", goes to o.presetNames[0].
        for (int n = 1; n <= 4; ++n) o.presetNames[n - 1] = presetNames[n];
        o.softwareTone = softwareTone;
        return o;
    }
    // Taken through the main window's own order function.
    void applyOptions(const Options& o, OptionsScope scope) override {
        // Calls the setters below one after the other, so when this returns the fields hold the
        // new values and the log shows their order.
        applyOptionsInOrder(*this, o, scope);
    }

    // The log names here and below are compared literally by the tests, so renaming one means
    // changing the expected lists as well.
    void assignSchemeName(const QString& v) override { assign("FSchemeName", schemeName, v); }
    void setGradientType(quint8 v) override { set("SetGradientType", colors.gradientType, v); }
    void setBkgColor(quint32 v) override { set("SetBkgColor", colors.bkgColor, v); }
    void setPresetsColor(quint32 v) override { set("SetPresetsColor", colors.presetsColor, v); }
    void setSliderColor(quint32 v) override { set("SetSliderColor", colors.sliderColor, v); }
    void setHighColor(quint32 v) override { set("SetHighColor", colors.highColor, v); }
    void setMidColor(quint32 v) override { set("SetMidColor", colors.midColor, v); }
    void setLowColor(quint32 v) override { set("SetLowColor", colors.lowColor, v); }
    void setIndicatorBkgColor(quint32 v) override {
        set("SetIndicatorBkgColor", colors.indicatorBkgColor, v);
    }
    void setIndicatorFrgColor(quint32 v) override {
        set("SetIndicatorFrgColor", colors.indicatorFrgColor, v);
    }
    void setTrayIconOriginal(int v) override { set("SetTrayIconOriginal", trayOriginal, v); }
    void setTrayIconMuted(int v) override { set("SetTrayIconMuted", trayMuted, v); }
    // Builds a resource path from state and index: muted with index 2 gives ":/tray/Muted2.png".
    QIcon trayIconImage(bool muted, int index) const override {
        return QIcon(QStringLiteral(":/tray/%1%2.png")
                         .arg(muted ? QLatin1String("Muted") : QLatin1String("Original"))
                         .arg(index));
    }
    void setIdleMinimize(bool v) override { set("SetIdleMinimize", idleMinimize, v); }
    void setIdleTime(int v) override { set("SetIdleTime", idleTime, v); }
    void setAlwaysOnTop(bool v) override { set("SetAlwaysOnTop", alwaysOnTop, v); }
    void assignHideIfNotInUse(bool v) override { assign("FHideIfNotInUse", hideIfNotInUse, v); }
    void assignMinimizeInTray(bool v) override { assign("FMinimizeInTray", minimizeInTray, v); }
    void setShowTooltips(bool v) override { set("SetShowTooltips", showTooltips, v); }
    void setDoubleClickMute(bool v) override { set("SetDoubleClickMute", doubleClickMute, v); }
    void assignReverse(bool v) override { assign("FReverse", reverse, v); }
    void assignNormalizeBass(bool v) override {
        assign("FNormalizeBass", normalizeSwitches.bass, v);
    }
    void assignNormalizeTreble(bool v) override {
        assign("FNormalizeTreble", normalizeSwitches.treble, v);
    }
    void assignNormalizeBalance(bool v) override {
        assign("FNormalizeBalance", normalizeSwitches.balance, v);
    }
    void assignNormalizeVolume(bool v) override {
        assign("FNormalizeVolume", normalizeSwitches.volume, v);
    }
    void setVolumeKeys(bool v) override { set("SetVolumeKeys", volumeKeys, v); }
    void setMiddleClickMute(bool v) override { set("SetMiddleClickMute", middleClickMute, v); }
    void setTrayWheel(bool v) override { set("SetTrayWheel", trayWheel, v); }
    void setVolumeNotification(bool v) override {
        set("SetVolumeNotification", volumeNotification, v);
    }
    // Path and name travel together and make one log line, for example
    // "FLaunch=SNDVOL32.EXE|Mixer".
    void assignLaunch(const QString& path, const QString& name) override {
        launchPath = path;
        launchName = name;
        log << QStringLiteral("FLaunch=%1|%2").arg(path, name);
    }
    // n counts from 1 to 4 and indexes the array directly, without the shift that options() makes.
    void assignPresetName(int n, const QString& name) override {
        presetNames[n] = name;
        // Both values go into one arg() call, which fills the places in a single pass; a preset
        // name containing "%1" is therefore logged as it stands.
        log << QStringLiteral("PresetName%1=%2").arg(QString::number(n), name);
    }
    void setSoftwareTone(bool v) override { set("SetSoftwareTone", softwareTone, v); }
    // Open state and menu state are kept in the log alone, where their order relative to the
    // transfer can be checked.
    void setDialogOpen(bool open) override {
        log << QStringLiteral("DialogOpen=%1").arg(text(open));
    }
    void setOptionsMenuEnabled(bool enabled) override {
        log << QStringLiteral("OptionsMenu=%1").arg(text(enabled));
    }
    // Hands out the store itself, so what the dialog writes can be read back through the public
    // member.
    SettingsStore& settings() override { return store; }
};
