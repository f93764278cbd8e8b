#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "mixer/OutputList.h"

class SettingsStore;
class SoundSystem;
class TrayMenu;

// Keeps the tray menu's "Output" submenu in step with the outputs and carries out the user's
// choice, which is stored as "FOutput". On PulseAudio and PipeWire the chosen sink becomes the
// default sink, which the mixer follows by itself; on ALSA the window opens the chosen device
// (openAlsaDevice), also at start-up for the stored choice while that device is offered.
class OutputChooser : public QObject {
    Q_OBJECT
public:
    OutputChooser(TrayMenu& menu, SettingsStore& store,
                  std::function<void(const QString& device)> openAlsaDevice,
                  QObject* parent = nullptr);
    ~OutputChooser() override;

    // Starts following the outputs of the sound system, unless the environment or the command
    // line named an ALSA device, which is the user's choice already. `stored` is the stored
    // choice.
    void startForSystem(const SoundSystem& system, const QString& stored);
    // Starts following the list; `alsa` says whether the list is of ALSA devices.
    void start(std::unique_ptr<OutputList> list, const QString& stored, bool alsa);

    void choose(const QString& id);

signals:
    // The user chose an output, named as the menu shows it.
    void chosen(const QString& name);

private:
    void refresh();

    TrayMenu& m_menu;
    SettingsStore& m_store;
    std::function<void(const QString&)> m_openAlsaDevice;
    std::unique_ptr<OutputList> m_list;
    bool m_alsa = false;
};
