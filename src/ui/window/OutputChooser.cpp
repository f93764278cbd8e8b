/*
 * Links an output list to the tray menu in both directions: each change the list reports refills
 * the menu, and a menu choice goes to the list first, then to the store and, for a changed ALSA
 * device, to the window's callback. Until start() has handed over a list, refresh() and choose()
 * return without effect.
 */
#include "ui/window/OutputChooser.h"

#include "mixer/SoundSystem.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "ui/tray/TrayMenu.h"

OutputChooser::OutputChooser(TrayMenu& menu, SettingsStore& store,
                             std::function<void(const QString&)> openAlsaDevice, QObject* parent)
    : QObject(parent), m_menu(menu), m_store(store), m_openAlsaDevice(std::move(openAlsaDevice)) {
    connect(&m_menu, &TrayMenu::outputChosen, this, &OutputChooser::choose);
}

OutputChooser::~OutputChooser() = default;

void OutputChooser::startForSystem(const SoundSystem& system, const QString& stored) {
    SoundOutputs outputs = system.createOutputs();
    if (outputs.list) start(std::move(outputs.list), stored, outputs.alsa);
}

void OutputChooser::start(std::unique_ptr<OutputList> list, const QString& stored, bool alsa) {
    m_list = std::move(list);
    m_alsa = alsa;
    connect(m_list.get(), &OutputList::changed, this, &OutputChooser::refresh);
    // The order of the tests matters: choose() acts on the list, so it comes last, and the device
    // is opened only if the list accepted it.
    if (m_alsa && !stored.isEmpty() && stored != m_list->current() && m_list->choose(stored))
        m_openAlsaDevice(stored);
    refresh();
}

void OutputChooser::refresh() {
    if (m_list) m_menu.setOutputs(m_list->outputs(), m_list->current());
}

void OutputChooser::choose(const QString& id) {
    if (!m_list) return;
    // Compared before choose(), which may alter current(). Picking the current ALSA device again
    // stores it but does not reopen it.
    const bool changes = id != m_list->current();
    // A sink that went away while the menu was open is simply not chosen.
    if (!m_list->choose(id)) return;
    m_store.writeString(SettingsStore::mainKey(), SettingsName::Output, id);
    if (m_alsa && changes) m_openAlsaDevice(id);
    for (const MixerOutput& output : m_list->outputs())
        if (output.id == id) emit chosen(output.name);
}
