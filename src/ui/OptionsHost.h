#pragma once

#include <QIcon>
#include <QString>
#include <QtGlobal>

class SettingsStore;

// What the options dialog needs from the main window. TfmMain implements it; the dialog
// fills itself from the getters and hands settings back through the setters, in the order
// of the transfer (see TfmOptions::Transfer).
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
    virtual QString GetSchemeName() const = 0;
    virtual void AssignSchemeName(const QString& value) = 0;
    virtual quint8 GetGradientType() const = 0;  // 0 linear, 1 radial, 2 corner
    virtual void SetGradientType(quint8 value) = 0;
    virtual quint32 GetBkgColor() const = 0;
    virtual void SetBkgColor(quint32 value) = 0;
    virtual quint32 GetPresetsColor() const = 0;
    virtual void SetPresetsColor(quint32 value) = 0;
    virtual quint32 GetSliderColor() const = 0;
    virtual void SetSliderColor(quint32 value) = 0;
    virtual quint32 GetHighColor() const = 0;
    virtual void SetHighColor(quint32 value) = 0;
    virtual quint32 GetMidColor() const = 0;
    virtual void SetMidColor(quint32 value) = 0;
    virtual quint32 GetLowColor() const = 0;
    virtual void SetLowColor(quint32 value) = 0;
    virtual quint32 GetIndicatorBkgColor() const = 0;
    virtual void SetIndicatorBkgColor(quint32 value) = 0;
    virtual quint32 GetIndicatorFrgColor() const = 0;
    virtual void SetIndicatorFrgColor(quint32 value) = 0;

    // Tray icons: the selected index 0..3 of each list, and the pictures the grids show.
    virtual int GetTrayIconOriginal() const = 0;
    virtual void SetTrayIconOriginal(int value) = 0;
    virtual int GetTrayIconMuted() const = 0;
    virtual void SetTrayIconMuted(int value) = 0;
    virtual QIcon TrayIconImage(bool muted, int index) const = 0;

    // Behaviour.
    virtual bool GetIdleMinimize() const = 0;
    virtual void SetIdleMinimize(bool value) = 0;
    virtual int GetIdleTime() const = 0;  // seconds
    virtual void SetIdleTime(int value) = 0;
    virtual bool GetAlwaysOnTop() const = 0;
    virtual void SetAlwaysOnTop(bool value) = 0;
    virtual bool GetHideIfNotInUse() const = 0;
    virtual void AssignHideIfNotInUse(bool value) = 0;
    virtual bool GetMinimizeInTray() const = 0;
    virtual void AssignMinimizeInTray(bool value) = 0;
    virtual bool GetShowTooltips() const = 0;  // the application-wide tooltip switch
    virtual void SetShowTooltips(bool value) = 0;
    virtual bool GetDoubleClickMute() const = 0;
    virtual void SetDoubleClickMute(bool value) = 0;
    virtual bool GetReverse() const = 0;
    virtual void AssignReverse(bool value) = 0;
    virtual bool GetNormalizeBass() const = 0;
    virtual void AssignNormalizeBass(bool value) = 0;
    virtual bool GetNormalizeTreble() const = 0;
    virtual void AssignNormalizeTreble(bool value) = 0;
    virtual bool GetNormalizeBalance() const = 0;
    virtual void AssignNormalizeBalance(bool value) = 0;
    virtual bool GetNormalizeVolume() const = 0;
    virtual void AssignNormalizeVolume(bool value) = 0;

    // The tray double-click program. Assign sets FLaunchPath and FLaunchName and gives the
    // launch menu item (miMixer) the name as its caption; the dialog stores both values itself.
    virtual QString GetLaunchPath() const = 0;
    virtual QString GetLaunchName() const = 0;
    virtual void AssignLaunch(const QString& path, const QString& name) = 0;

    // Preset names, n = 1..4 (PresetNames). The dialog stores them itself.
    virtual QString GetPresetName(int n) const = 0;
    virtual void AssignPresetName(int n, const QString& name) = 0;

    // Around the modal run: FDialogOpen (idle minimize waits while it is set) and the
    // "Options..." menu item, disabled so the tray menu cannot open a second dialog.
    virtual void SetDialogOpen(bool open) = 0;
    virtual void SetOptionsMenuEnabled(bool enabled) = 0;

    // The store the dialog keeps its own values in and writes the launch command and the
    // preset names to.
    virtual SettingsStore& Settings() = 0;
};
