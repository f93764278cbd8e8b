#pragma once

#include <QString>
#include <QtGlobal>

#include "ui/dialogs/Options.h"

// The main window's side of taking an options value: one call per value.
//
// set... : applies the value at once when it differs from the one in use (and stores it, where
//          the window's rules say so); an unchanged value does nothing.
// assign...: takes the value with no side effect; the exit save stores it.
class OptionsTarget {
public:
    virtual void assignSchemeName(const QString& value) = 0;
    virtual void setGradientType(quint8 value) = 0;
    virtual void setBkgColor(quint32 value) = 0;
    virtual void setPresetsColor(quint32 value) = 0;
    virtual void setSliderColor(quint32 value) = 0;
    virtual void setHighColor(quint32 value) = 0;
    virtual void setMidColor(quint32 value) = 0;
    virtual void setLowColor(quint32 value) = 0;
    virtual void setIndicatorBkgColor(quint32 value) = 0;
    virtual void setIndicatorFrgColor(quint32 value) = 0;
    virtual void setTrayIconOriginal(int value) = 0;
    virtual void setTrayIconMuted(int value) = 0;

    virtual void setIdleMinimize(bool value) = 0;
    virtual void setIdleTime(int value) = 0;
    virtual void setAlwaysOnTop(bool value) = 0;
    virtual void assignHideIfNotInUse(bool value) = 0;
    virtual void assignMinimizeInTray(bool value) = 0;
    virtual void setShowTooltips(bool value) = 0;
    virtual void setDoubleClickMute(bool value) = 0;
    virtual void assignLaunch(const QString& path, const QString& name) = 0;
    virtual void assignReverse(bool value) = 0;
    virtual void assignNormalizeBass(bool value) = 0;
    virtual void assignNormalizeTreble(bool value) = 0;
    virtual void assignNormalizeBalance(bool value) = 0;
    virtual void assignNormalizeVolume(bool value) = 0;
    virtual void setVolumeKeys(bool value) = 0;
    virtual void setMiddleClickMute(bool value) = 0;
    virtual void setTrayWheel(bool value) = 0;
    virtual void setVolumeNotification(bool value) = 0;
    virtual void assignPresetName(int n, const QString& name) = 0;
    virtual void setSoftwareTone(bool value) = 0;

protected:
    ~OptionsTarget() = default;
};

// Hands an options value to a window, one value after the other, in the order its calls must
// see them: the redraws and the stored values follow this order. The scheme scope (Auto-apply)
// ends after the tray icons.
void applyOptionsInOrder(OptionsTarget& target, const Options& options, OptionsScope scope);
