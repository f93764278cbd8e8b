#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The settings the options dialog shows and hands back, as one value. The main window fills
// one from its state and takes one back on Apply, OK and Auto-apply.
//
// Colours are 24-bit RGB values with red in the low byte, as stored in the settings file.
struct Options {
    // Colour scheme.
    QString schemeName;
    quint8 gradientType = 1;  // 0 linear, 1 radial, 2 corner
    quint32 bkgColor = 0;
    quint32 presetsColor = 0;
    quint32 sliderColor = 0;
    quint32 highColor = 0;
    quint32 midColor = 0;
    quint32 lowColor = 0;
    quint32 indicatorBkgColor = 0;
    quint32 indicatorFrgColor = 0;
    int trayIconOriginal = 0;  // 0..3
    int trayIconMuted = 0;

    // Behaviour.
    bool idleMinimize = false;
    int idleTime = 5;  // seconds
    bool alwaysOnTop = true;
    bool hideIfNotInUse = false;
    bool minimizeInTray = true;
    bool showTooltips = false;  // the application-wide tooltip switch
    bool doubleClickMute = false;
    bool reverse = false;
    bool normalizeBass = true;
    bool normalizeTreble = true;
    bool normalizeBalance = true;
    bool normalizeVolume = true;

    // Input.
    bool volumeKeys = false;  // grab the keyboard's volume keys
    bool middleClickMute = true;
    bool trayWheel = true;

    // The tray double-click program.
    QString launchPath;
    QString launchName;

    // Preset names, presetNames[n - 1] for preset n.
    std::array<QString, 4> presetNames;

    // Treble and bass through the software tone filter where the hardware has none.
    bool softwareTone = true;
};

// How much of an options value a window takes: Auto-apply passes only the scheme.
enum class OptionsScope { Scheme, All };

// Hands an options value to a window, one value after the other, in the order the window's
// setters must see them (the redraws and the stored values follow this order).
//
// Set... : the window's setter. It does nothing when the value is unchanged; otherwise it
//          applies the value at once (and stores it, where the window's rules say so).
// Assign...: a plain assignment of the window's field; no side effect, stored at exit.
template <typename Window>
void applyOptionsInOrder(Window& w, const Options& o, OptionsScope scope) {
    w.assignSchemeName(o.schemeName);
    w.setGradientType(o.gradientType);
    w.setBkgColor(o.bkgColor);
    w.setPresetsColor(o.presetsColor);
    w.setSliderColor(o.sliderColor);
    w.setHighColor(o.highColor);
    w.setMidColor(o.midColor);
    w.setLowColor(o.lowColor);
    w.setIndicatorBkgColor(o.indicatorBkgColor);
    w.setIndicatorFrgColor(o.indicatorFrgColor);
    w.setTrayIconOriginal(o.trayIconOriginal);
    w.setTrayIconMuted(o.trayIconMuted);
    if (scope == OptionsScope::Scheme) return;

    w.setIdleMinimize(o.idleMinimize);
    w.setIdleTime(o.idleTime);
    w.setAlwaysOnTop(o.alwaysOnTop);
    w.assignHideIfNotInUse(o.hideIfNotInUse);
    w.assignMinimizeInTray(o.minimizeInTray);
    w.setShowTooltips(o.showTooltips);
    w.setDoubleClickMute(o.doubleClickMute);
    w.assignLaunch(o.launchPath, o.launchName);
    w.assignReverse(o.reverse);
    w.assignNormalizeBass(o.normalizeBass);
    w.assignNormalizeTreble(o.normalizeTreble);
    w.assignNormalizeBalance(o.normalizeBalance);
    w.assignNormalizeVolume(o.normalizeVolume);
    w.setVolumeKeys(o.volumeKeys);
    w.setMiddleClickMute(o.middleClickMute);
    w.setTrayWheel(o.trayWheel);
    for (int n = 1; n <= int(o.presetNames.size()); ++n)
        w.assignPresetName(n, o.presetNames[n - 1]);
    w.setSoftwareTone(o.softwareTone);
}
