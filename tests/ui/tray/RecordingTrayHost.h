/*
 * Plays the tray's host in tests, with mute and loudness as plain flags and requests turned into
 * text. Commands are appended to calls in the order they come, settings writes to writes, and a
 * test compares those lists with the exact strings it expects. No setting is stored and no dialog
 * opens.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/tray/TrayHost.h"

// Stands in for the main window: records what the tray asked of it.
class RecordingTrayHost : public TrayHost {
public:
    bool muted = false;
    QStringList calls;                   // "toggleMute", "launchApplication", ...
    QStringList writes;                  // "Colors/FTrayIconOriginal=2", "FDoubleClickMute=1"
    std::function<void()> onToggleMute;  // e.g. the mute display's tray icon update

    bool isMuted() const override { return muted; }
    // The flag flips before the callback runs, because the callback reads muted to pick the icon:
    // from false, it sees true and shows the muted one.
    void toggleMute() override {
        muted = !muted;
        calls << QStringLiteral("ToggleMute");
        if (onToggleMute) onToggleMute();
    }
    bool loudness = false;
    bool isLoudnessOn() const override { return loudness; }
    void toggleLoudness() override {
        loudness = !loudness;
        calls << QStringLiteral("ToggleLoudness");
    }
    void launchApplication() override { calls << QStringLiteral("LaunchApplication"); }
    void optionsClick() override { calls << QStringLiteral("OptionsClick"); }
    void multimediaClick() override { calls << QStringLiteral("MultimediaClick"); }
    void aboutClick() override { calls << QStringLiteral("AboutClick"); }
    void exitClick() override { calls << QStringLiteral("ExitClick"); }
    void writeColorsValue(const QString& name, int value) override {
        writes << QStringLiteral("Colors/%1=%2").arg(name).arg(value);
    }
    void writeMainBool(const QString& name, bool value) override {
        writes << QStringLiteral("%1=%2").arg(name).arg(value ? 1 : 0);
    }
};
