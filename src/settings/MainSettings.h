#pragma once

#include <QString>
#include <optional>

#include "settings/Options.h"
#include "settings/SettingsStore.h"

class SettingsStore;

// The settings the main window reads at start-up and saves at exit, with their defaults: the
// options the options dialog edits (the Options part) and what the program keeps by itself.
// The start-up steps cited below are listed in ui/window/StartUp.h.
struct MainSettings : Options {
    // Main key, start-up step 9.
    bool doNotAsk = false;
    bool startMinimized = false;

    // Main key: the software tone's gains, mixer values 0..65535 (the middle is flat), and the
    // user's default sink, kept while the filter stands in for it so that a start after a crash
    // can give it back. Read before the sound system is chosen.
    qint32 toneTreble = 32767;
    qint32 toneBass = 32767;
    QString toneUserDefaultSink;
    // Main key: the tone of each output where it has one of its own (with toneForEachOutput);
    // toneTreble and toneBass are then the tone of any other output. Read with the input
    // settings, stored as an output is left and with the exit save.
    QString outputTones;

    // Main key: the output chosen in the tray menu, a sink name or an ALSA device; read with the
    // input settings.
    QString output;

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

// The software tone values of the main key, loudness's among them; a gain outside 0..65535
// reads as flat, a loudness reference outside 1..100 as 100.
void readSoftwareToneSettings(SettingsStore& store, MainSettings& s);
// The input additions and the output of the main key.
void readInputSettings(SettingsStore& store, MainSettings& s);
// After the options dialog's apply: writes the options stored as they change that differ
// between `before` and `now` (the colour scheme to the colours key, the rest to the main key,
// one write each), and returns whether they are safely in the file. The tray stores its icons
// and the double-click action itself, the software tone switch stores itself, and the options
// dialog stores the launch command.
bool writeChangedOptions(SettingsStore& store, const Options& before, const Options& now);
// Written with the exit save, when the option changes and when the filter takes over or gives
// back the default sink. Each returns whether the write worked.
bool writeToneGains(SettingsStore& store, qint32 treble, qint32 bass);
// The same two values, for the exit save's single write.
SettingsStore::Values toneGainValues(qint32 treble, qint32 bass);
bool writeSoftwareTone(SettingsStore& store, bool on);
bool writeToneUserDefaultSink(SettingsStore& store, const QString& sink);
