#pragma once

#include <QString>
#include <optional>

#include "common/NormalizeSwitches.h"
#include "common/SchemeColors.h"
#include "settings/SettingsStore.h"

class SettingsStore;

// The settings the main window reads at start-up and saves at exit, with their defaults. The
// start-up steps cited below are listed in ui/window/StartUp.h.
struct MainSettings {
    // Main key, start-up step 3.
    QString launchPath = QStringLiteral("SNDVOL32.EXE");
    QString launchName = QStringLiteral("Mixer");

    // Colours key, start-up step 4.
    qint32 trayIconOriginal = 0;
    qint32 trayIconMuted = 0;

    // Main key, start-up step 9.
    QString schemeName;
    qint32 idleTime = 5;  // seconds
    bool idleMinimize = false;
    bool doNotAsk = false;
    bool startMinimized = false;
    bool alwaysOnTop = true;
    bool hideIfNotInUse = false;
    bool minimizeInTray = true;  // never read: true at every start
    bool showTooltips = false;
    bool doubleClickMute = false;
    bool reverse = false;
    NormalizeSwitches normalizeSwitches;

    // Main key: the software tone controls, on either server. The gains are mixer values 0..65535
    // (the middle is flat); the user's default sink is kept while the filter stands in for it,
    // so that a start after a crash can give it back.
    qint32 toneTreble = 32767;
    qint32 toneBass = 32767;
    bool softwareTone = true;
    QString toneUserDefaultSink;

    // Main key: the additions a user may switch off, and the output chosen in the tray menu.
    bool volumeKeys = false;         // grab the keyboard's volume keys
    bool middleClickMute = true;     // a middle click on the tray icon mutes
    bool trayWheel = true;           // the wheel over the tray icon sets the volume
    bool volumeNotification = true;  // a desktop notification while the window is hidden
    QString output;                  // a sink name or an ALSA device

    // Colours key, start-up step 10.
    SchemeColors colors;

    // Main key; nullopt when not stored (the window is then placed from the work area).
    std::optional<int> X;
    std::optional<int> Y;
    // Main key: the user has placed the window by dragging it (the exit save writes X and Y
    // either way); nullopt when not stored.
    std::optional<bool> userMoved;
};

// The start-up reads, each creating the keys it opens. Every value that is missing, of another
// type or out of its range takes its default silently.
void readLaunchSettings(SettingsStore& store, MainSettings& s);   // launchPath, launchName
void readTrayIconIndexes(SettingsStore& store, MainSettings& s);  // trayIconOriginal, trayIconMuted
void readMainSettings(SettingsStore& store, MainSettings& s);     // schemeName .. normalizeSwitches
void readColorScheme(SettingsStore& store, MainSettings& s);      // colors
void readWindowPosition(SettingsStore& store, MainSettings& s);   // X, Y, userMoved

// Reads a colour or the gradient type from the colours key; the default when the read fails.
qint32 readColorsValue(SettingsStore& store, const QString& name, qint32 defaultValue);
// Writes an integer to the colours key; a failure is ignored (the result says whether it worked).
bool writeColorsValue(SettingsStore& store, const QString& name, qint32 value);

// The exit save: X, Y, schemeName, idleTime, then the switches idleMinimize, alwaysOnTop,
// hideIfNotInUse, minimizeInTray, doubleClickMute, reverse, the four normalize switches (bass,
// treble, balance, volume), startMinimized and userMoved, in that order. All in one write, together
// with whatever else the store holds that the file lacks. When it fails nothing was written, and
// the first value's name is returned; nullopt when all were written, or when the store refuses this
// file (the user has been told why at start-up). `more` are main key values that go into the same
// write.
std::optional<QString> writeExitSettings(SettingsStore& store, int x, int y, const MainSettings& s,
                                         const SettingsStore::Values& more = {});

// The software tone values of the main key; a gain outside 0..65535 reads as flat.
void readSoftwareToneSettings(SettingsStore& store, MainSettings& s);
// The input additions and the output of the main key.
void readInputSettings(SettingsStore& store, MainSettings& s);
// Written with the exit save, when the option changes and when the filter takes over or gives
// back the default sink. Each returns whether the write worked.
bool writeToneGains(SettingsStore& store, qint32 treble, qint32 bass);
// The same two values, for the exit save's single write.
SettingsStore::Values toneGainValues(qint32 treble, qint32 bass);
bool writeSoftwareTone(SettingsStore& store, bool on);
bool writeToneUserDefaultSink(SettingsStore& store, const QString& sink);
