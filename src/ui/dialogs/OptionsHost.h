#pragma once

#include <QIcon>

#include "ui/dialogs/Options.h"

class SettingsStore;

// What the options dialog needs from the main window: the options as one value each way, the
// pictures its tray icon grids show, the store it keeps its own values in, and two switches
// around its modal run. MainWindow implements it.
class OptionsHost {
public:
    virtual ~OptionsHost() = default;

    // The window's current settings, which the dialog is filled from.
    virtual Options options() const = 0;
    // Takes the dialog's settings (all of them, or only the scheme part for Auto-apply); the main
    // window takes them in the order of applyOptionsInOrder (ui/window/OptionsTarget.h).
    virtual void applyOptions(const Options& options, OptionsScope scope) = 0;

    virtual QIcon trayIconImage(bool muted, int index) const = 0;  // index 0..3

    // Around the modal run: the dialog-open flag (idle minimize waits while it is set) and the
    // "Options..." menu item, disabled so the tray menu cannot open a second dialog.
    virtual void setDialogOpen(bool open) = 0;
    virtual void setOptionsMenuEnabled(bool enabled) = 0;

    // The store the dialog keeps its own values in and writes the launch command and the
    // preset names to.
    virtual SettingsStore& settings() = 0;
};
