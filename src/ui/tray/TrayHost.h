#pragma once

#include <QString>

// What the tray and its menu ask of the main window. The main window implements it.
class TrayHost {
public:
    virtual ~TrayHost() = default;
    virtual bool isMuted() const = 0;  // FMuted
    virtual void toggleMute() = 0;
    virtual bool isLoudnessOn() const = 0;  // FLoudness
    virtual void toggleLoudness() = 0;
    virtual void launchApplication() = 0;  // opens the launch path
    virtual void optionsClick() = 0;       // the options dialog
    virtual void multimediaClick() = 0;    // the sound settings program
    virtual void aboutClick() = 0;
    virtual void exitClick() = 0;  // closes the main window, which ends the program
    // Settings writes; failures are ignored.
    virtual void writeColorsValue(const QString& name, int value) = 0;
    virtual void writeMainBool(const QString& name, bool value) = 0;
};
