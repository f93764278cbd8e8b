/*
 * Unpacks an options value into one call per field on the target, keeping no state and comparing
 * nothing itself, so skipping an unchanged value is left to the target's methods.
 */
#include "ui/window/OptionsTarget.h"

void applyOptionsInOrder(OptionsTarget& target, const Options& o, OptionsScope scope) {
    target.assignSchemeName(o.schemeName);
    target.setGradientType(o.colors.gradientType);
    target.setBkgColor(o.colors.bkgColor);
    target.setPresetsColor(o.colors.presetsColor);
    target.setSliderColor(o.colors.sliderColor);
    target.setHighColor(o.colors.highColor);
    target.setMidColor(o.colors.midColor);
    target.setLowColor(o.colors.lowColor);
    target.setIndicatorBkgColor(o.colors.indicatorBkgColor);
    target.setIndicatorFrgColor(o.colors.indicatorFrgColor);
    target.setTrayIconOriginal(o.trayIconOriginal);
    target.setTrayIconMuted(o.trayIconMuted);
    // The scheme name, colours and tray icons are already handed over here; with the scheme scope,
    // the remaining fields of the options are ignored, whatever they hold.
    if (scope == OptionsScope::Scheme) return;

    target.setIdleMinimize(o.idleMinimize);
    target.setIdleTime(o.idleTime);
    target.setAlwaysOnTop(o.alwaysOnTop);
    target.assignHideIfNotInUse(o.hideIfNotInUse);
    target.assignMinimizeInTray(o.minimizeInTray);
    target.setShowTooltips(o.showTooltips);
    target.setDoubleClickMute(o.doubleClickMute);
    target.assignLaunch(o.launchPath, o.launchName);
    target.assignReverse(o.reverse);
    // In MainWindow these four only set switches in the sound model, so nothing is redrawn or
    // written to the mixer here.
    target.assignNormalizeBass(o.normalizeSwitches.bass);
    target.assignNormalizeTreble(o.normalizeSwitches.treble);
    target.assignNormalizeBalance(o.normalizeSwitches.balance);
    target.assignNormalizeVolume(o.normalizeSwitches.volume);
    target.setVolumeKeys(o.volumeKeys);
    target.setMiddleClickMute(o.middleClickMute);
    target.setTrayWheel(o.trayWheel);
    target.setVolumeNotification(o.volumeNotification);
    // Preset numbers start at 1 but the names are indexed from 0: preset 1 takes presetNames[0].
    for (int n = 1; n <= int(o.presetNames.size()); ++n)
        target.assignPresetName(n, o.presetNames[n - 1]);
    target.setSoftwareTone(o.softwareTone);
}
