#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "mixer/MixerDevice.h"
#include "mixer/OutputList.h"
#include "ui/window/OutputFollower.h"

class SettingsStore;
class SoundSystem;
class TrayMenu;

// Keeps the tray menu's "Output" submenu in step with the sound system's outputs and carries out
// the user's choice, which is stored as "FOutput". Where the system follows a choice by itself
// (a server's new default sink, which the mixer follows too) nothing more is done; where it
// hands out another device for it, the window opens that one (openDevice), also at start-up
// for the stored choice while that output is offered.
class OutputChooser : public QObject {
    Q_OBJECT
public:
    OutputChooser(TrayMenu& menu, SettingsStore& store,
                  std::function<void(std::unique_ptr<MixerDevice> device)> openDevice,
                  QObject* parent = nullptr);
    ~OutputChooser() override;

    // Starts following the outputs the system offers, if it offers any. `stored` is the stored
    // choice. The system outlives the chooser.
    void start(SoundSystem& system, const QString& stored);

    void choose(const QString& id);
    // "Switch to a newly connected output".
    void setFollowNewOutputs(bool on);

signals:
    // The user chose an output, named as the menu shows it.
    void chosen(const QString& name);
    // A newly connected output was taken, or the one before it taken back as it went.
    void followed(const QString& name);
    // The output in use, or its active port, changed; the id is empty while none is known.
    void inUseChanged(const QString& id, const QString& port);

private:
    void refresh();
    void outputConnected(const QString& id);
    // Takes an output without its being the user's choice.
    void take(const QString& id);
    bool chooseInList(const QString& id);
    void openFor(const QString& id);

    TrayMenu& m_menu;
    SettingsStore& m_store;
    std::function<void(std::unique_ptr<MixerDevice>)> m_openDevice;
    SoundSystem* m_system = nullptr;
    std::unique_ptr<OutputList> m_list;
    OutputFollower m_follower;
    bool m_follow = false;
    bool m_choosing = false;  // the output in use is told once the choice has taken effect
    MixerOutput m_inUse;
};
