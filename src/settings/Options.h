#pragma once

#include <QString>
#include <QtGlobal>

#include "common/NormalizeSwitches.h"
#include "common/SchemeColors.h"

// The options the user edits in the options dialog, one field each with its default. They are
// the options part of the main settings (MainSettings.h): the main window reads them at
// start-up and holds them for the whole run, the dialog edits the window's own value in place,
// and the window then applies what changed (OptionsHost::applyOptions). The stored names are
// in SettingsNames.h; the start-up steps cited are those of ui/window/StartUp.h.
//
// Colours are 24-bit RGB values with red in the low byte, as stored in the settings file.
struct Options {
    // Main key, start-up step 3; stored by the options dialog's transfer.
    QString launchPath = QStringLiteral("SNDVOL32.EXE");
    QString launchName = QStringLiteral("Mixer");

    // Colours key, start-up step 4; stored as they change.
    qint32 trayIconOriginal = 0;  // an index of TrayIcons
    qint32 trayIconMuted = 0;

    // Main key, start-up step 9; stored by the exit save, and as they change where said.
    QString schemeName;
    qint32 idleTime = 5;  // seconds
    bool idleMinimize = false;
    bool alwaysOnTop = true;  // as it changes too
    bool hideIfNotInUse = false;
    bool minimizeInTray = true;    // never read: true at every start
    bool showTooltips = false;     // the application-wide tooltip switch; only as it changes
    bool doubleClickMute = false;  // as it changes too
    bool reverse = false;
    NormalizeSwitches normalizeSwitches;

    // Colours key, start-up step 10; stored as they change.
    SchemeColors colors;

    // Main key: the additions a user may switch off, read with the input settings after step 10
    // and stored as they change (MainSettings.cpp lists them).
    bool volumeKeys = false;         // grab the keyboard's volume keys
    bool middleClickMute = true;     // a middle click on the tray icon mutes
    bool trayWheel = true;           // the wheel over the tray icon sets the volume
    bool volumeNotification = true;  // a desktop notification while the window is hidden
    bool microphoneMark = true;      // the tray icon's mark while the microphone is muted

    // Main key: treble and bass through the software tone filter where the hardware has none;
    // read before the sound system is chosen, stored as it changes.
    bool softwareTone = true;
    // Loudness follows the volume (through the same filter), against the output volume (%) at
    // which it compensates nothing: the user's loud listening level. Stored as they change.
    bool loudness = false;
    qint32 loudnessReference = 100;

    // Main key, read and stored as the input additions are: treble and bass kept for each output
    // and its port, and a newly connected output taken as the output (back to the one before when
    // it goes).
    bool toneForEachOutput = false;
    bool followNewOutput = false;

    bool operator==(const Options&) const = default;
};
