#include "ui/window/OutputChooser.h"

#include "mixer/SoundSystem.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "ui/tray/TrayMenu.h"

OutputChooser::OutputChooser(TrayMenu& menu, SettingsStore& store,
                             std::function<void(std::unique_ptr<MixerDevice>)> openDevice,
                             QObject* parent)
    : QObject(parent), m_menu(menu), m_store(store), m_openDevice(std::move(openDevice)) {
    connect(&m_menu, &TrayMenu::outputChosen, this, &OutputChooser::choose);
}

OutputChooser::~OutputChooser() = default;

void OutputChooser::start(SoundSystem& system, const QString& stored) {
    m_system = &system;
    m_list = system.createOutputs();
    if (!m_list) return;
    connect(m_list.get(), &OutputList::changed, this, &OutputChooser::refresh);
    // A server keeps its own choice between runs; a system that opens a device per output
    // starts on the stored one.
    if (!stored.isEmpty() && stored != m_list->current()) {
        std::unique_ptr<MixerDevice> device = system.deviceForOutput(stored);
        if (device && m_list->choose(stored)) m_openDevice(std::move(device));
    }
    refresh();
}

void OutputChooser::refresh() {
    if (m_list) m_menu.setOutputs(m_list->outputs(), m_list->current());
}

void OutputChooser::choose(const QString& id) {
    if (!m_list) return;
    const bool changes = id != m_list->current();
    // A sink that went away while the menu was open is simply not chosen.
    if (!m_list->choose(id)) return;
    m_store.writeString(SettingsStore::mainKey(), SettingsName::Output, id);
    if (changes) {
        if (std::unique_ptr<MixerDevice> device = m_system->deviceForOutput(id))
            m_openDevice(std::move(device));
    }
    for (const MixerOutput& output : m_list->outputs())
        if (output.id == id) emit chosen(output.name);
}
