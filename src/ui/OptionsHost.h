#pragma once

#include <QIcon>
#include <QString>
#include <QtGlobal>

class SettingsStore;

// What the options dialog needs from the main window. MainWindow implements it; the dialog
// fills itself from the getters and hands settings back through the setters, in the order
// of the transfer (see OptionsDialog::Transfer).
//
// Colours are 24-bit RGB values with red in the low byte, as stored in the settings file.
//
// Set... : the main window's setter. It does nothing when the value is unchanged; otherwise it
//          applies the value at once (and stores it, where the main window's rules say so).
// Assign...: a plain assignment of the main window's field; no side effect, stored at exit.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;

    // Colour scheme.
    virtual QString getSchemeName() const = 0;
    virtual void assignSchemeName(const QString& value) = 0;
    virtual quint8 getGradientType() const = 0;  // 0 linear, 1 radial, 2 corner
    virtual void setGradientType(quint8 value) = 0;
    virtual quint32 getBkgColor() const = 0;
    virtual void setBkgColor(quint32 value) = 0;
    virtual quint32 getPresetsColor() const = 0;
    virtual void setPresetsColor(quint32 value) = 0;
    virtual quint32 getSliderColor() const = 0;
    virtual void setSliderColor(quint32 value) = 0;
    virtual quint32 getHighColor() const = 0;
    virtual void setHighColor(quint32 value) = 0;
    virtual quint32 getMidColor() const = 0;
    virtual void setMidColor(quint32 value) = 0;
    virtual quint32 getLowColor() const = 0;
    virtual void setLowColor(quint32 value) = 0;
    virtual quint32 getIndicatorBkgColor() const = 0;
    virtual void setIndicatorBkgColor(quint32 value) = 0;
    virtual quint32 getIndicatorFrgColor() const = 0;
    virtual void setIndicatorFrgColor(quint32 value) = 0;

    // Tray icons: the selected index 0..3 of each list, and the pictures the grids show.
    virtual int getTrayIconOriginal() const = 0;
    virtual void setTrayIconOriginal(int value) = 0;
    virtual int getTrayIconMuted() const = 0;
    virtual void setTrayIconMuted(int value) = 0;
    virtual QIcon trayIconImage(bool muted, int index) const = 0;

    // Behaviour.
    virtual bool getIdleMinimize() const = 0;
    virtual void setIdleMinimize(bool value) = 0;
    virtual int getIdleTime() const = 0;  // seconds
    virtual void setIdleTime(int value) = 0;
    virtual bool getAlwaysOnTop() const = 0;
    virtual void setAlwaysOnTop(bool value) = 0;
    virtual bool getHideIfNotInUse() const = 0;
    virtual void assignHideIfNotInUse(bool value) = 0;
    virtual bool getMinimizeInTray() const = 0;
    virtual void assignMinimizeInTray(bool value) = 0;
    virtual bool getShowTooltips() const = 0;  // the application-wide tooltip switch
    virtual void setShowTooltips(bool value) = 0;
    virtual bool getDoubleClickMute() const = 0;
    virtual void setDoubleClickMute(bool value) = 0;
    virtual bool getReverse() const = 0;
    virtual void assignReverse(bool value) = 0;
    virtual bool getNormalizeBass() const = 0;
    virtual void assignNormalizeBass(bool value) = 0;
    virtual bool getNormalizeTreble() const = 0;
    virtual void assignNormalizeTreble(bool value) = 0;
    virtual bool getNormalizeBalance() const = 0;
    virtual void assignNormalizeBalance(bool value) = 0;
    virtual bool getNormalizeVolume() const = 0;
    virtual void assignNormalizeVolume(bool value) = 0;

    // The tray double-click program. Assign sets FLaunchPath and FLaunchName and gives the
    // launch menu item (m_mixerAction) the name as its caption; the dialog stores both values
    // itself.
    virtual QString getLaunchPath() const = 0;
    virtual QString getLaunchName() const = 0;
    virtual void assignLaunch(const QString& path, const QString& name) = 0;

    // Preset names, n = 1..4 (presetNames). The dialog stores them itself.
    virtual QString getPresetName(int n) const = 0;
    virtual void assignPresetName(int n, const QString& name) = 0;

    // Around the modal run: FDialogOpen (idle minimize waits while it is set) and the
    // "Options..." menu item, disabled so the tray menu cannot open a second dialog.
    virtual void setDialogOpen(bool open) = 0;
    virtual void setOptionsMenuEnabled(bool enabled) = 0;

    // The store the dialog keeps its own values in and writes the launch command and the
    // preset names to.
    virtual SettingsStore& settings() = 0;
};
