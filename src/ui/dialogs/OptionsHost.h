#pragma once

#include <QIcon>
#include <QString>
#include <array>
#include <functional>

#include "settings/Options.h"

class SettingsStore;

// What the options dialog needs from the main window: the window's own options, which the
// dialog edits in place, and the preset names; the pictures its tray icon grids show; the
// store it keeps its own values in; and two switches around its modal run. MainWindow
// implements it.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;

    // The options the window holds and works with, which the dialog is filled from.
    virtual Options& options() = 0;
    // The options were edited in place and were `before` until then: the window applies what
    // differs, option by option (redraws, what its pieces do, the values stored as they change).
    virtual void applyOptions(const Options& before) = 0;
    // Edits the options in place, then has the window apply what changed.
    void editOptions(const std::function<void(Options&)>& edit) {
        const Options before = options();
        edit(options());
        applyOptions(before);
    }

    // Names of presets 1..4 at indexes 0..3, edited in place; the dialog stores them.
    virtual std::array<QString, 4>& presetNames() = 0;
    // The volume keys are on, but another program holds them for now.
    virtual bool volumeKeysHeldElsewhere() const = 0;
    // The sound system has the software tone filter that loudness runs in (not on ALSA).
    virtual bool loudnessAvailable() const = 0;

    virtual QIcon trayIconImage(bool muted, int index) const = 0;  // index 0..3

    // Around the modal run: the dialog-open flag (idle minimize waits while it is set) and the
    // "Options..." menu item, disabled so the tray menu cannot open a second dialog.
    virtual void setDialogOpen(bool open) = 0;
    virtual void setOptionsMenuEnabled(bool enabled) = 0;

    // The store the dialog keeps its own values in and writes the launch command and the
    // preset names to.
    virtual SettingsStore& settings() = 0;
};
