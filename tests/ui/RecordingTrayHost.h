/*
 * Implements TTrayHost without acting on anything: commands are appended to Calls and settings to
 * Writes, in the order they arrive, for a test to compare afterwards. Only the mute state is
 * really kept, so IsMuted answers according to the toggles so far.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/TrayController.h"

// Stands in for the main window: records what the tray asked of it.
class TRecordingTrayHost : public TTrayHost {
public:
    bool Muted = false;
    QStringList Calls;                   // "ToggleMute", "LaunchApplication", ...
    QStringList Writes;                  // "Colors/FTrayIconOriginal=2", "FDoubleClickMute=1"
    // Runs last in ToggleMute, when Muted is already flipped and the call recorded; may stay
    // empty.
    std::function<void()> OnToggleMute;  // e.g. the mute display's tray icon update

    bool IsMuted() const override { return Muted; }
    void ToggleMute() override {
        Muted = !Muted;
        Calls << QStringLiteral("ToggleMute");
        if (OnToggleMute) OnToggleMute();
    }
    void LaunchApplication() override { Calls << QStringLiteral("LaunchApplication"); }
    void OptionsClick() override { Calls << QStringLiteral("OptionsClick"); }
    void MultimediaClick() override { Calls << QStringLiteral("MultimediaClick"); }
    void AboutClick() override { Calls << QStringLiteral("AboutClick"); }
    void ExitClick() override { Calls << QStringLiteral("ExitClick"); }
    void WriteColorsValue(const QString& name, int value) override {
        Writes << QStringLiteral("Colors/%1=%2").arg(name).arg(value);
    }
    // Unlike the colour values, the name gets no group prefix; true is recorded as 1.
    void WriteMainBool(const QString& name, bool value) override {
        Writes << QStringLiteral("%1=%2").arg(name).arg(value ? 1 : 0);
    }
};
