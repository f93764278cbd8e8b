#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

#include "common/NormalizeSwitches.h"
#include "common/SchemeColors.h"

// The settings the options dialog shows and hands back, as one value. The main window fills
// one from its state and takes one back on Apply, OK and Auto-apply.
//
// Colours are 24-bit RGB values with red in the low byte, as stored in the settings file.
struct Options {
    // Colour scheme.
    QString schemeName;
    SchemeColors colors;
    int trayIconOriginal = 0;  // an index of TrayIcons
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
    NormalizeSwitches normalizeSwitches;

    // Input.
    bool volumeKeys = false;  // grab the keyboard's volume keys
    // Shown, not handed back: the keys are on, but another program holds them for now.
    bool volumeKeysHeldElsewhere = false;
    bool middleClickMute = true;
    bool trayWheel = true;
    bool volumeNotification = true;  // while the window is hidden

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
