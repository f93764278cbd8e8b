/*
 * Carries an output choice from the menu, the stored setting or the follower to the output list,
 * then opens a device where the system hands one out. Each of these choices goes through
 * chooseInList(), which holds back the handling of list changes. A refresh() after the device is
 * open then catches up and reports the output in use.
 */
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
    connect(m_list.get(), &OutputList::connected, this, &OutputChooser::outputConnected);
    // A server keeps its own choice between runs; a system that opens a device per output
    // starts on the stored one.
    if (!stored.isEmpty() && stored != m_list->current()) {
        // The device is obtained before the list is told, so a stored output without one leaves
        // the current choice alone.
        std::unique_ptr<MixerDevice> device = system.deviceForOutput(stored);
        if (device && chooseInList(stored)) m_openDevice(std::move(device));
    }
    refresh();
}

void OutputChooser::refresh() {
    if (!m_list) return;
    const QList<MixerOutput> outputs = m_list->outputs();
    const QString current = m_list->current();
    m_menu.setOutputs(outputs, current, m_list->awayChoice());
    // The menu is already up to date; the in-use report and the follower wait for the refresh()
    // that comes after the choice.
    if (m_choosing) return;
    MixerOutput inUse;
    QStringList ids;
    for (const MixerOutput& o : outputs) {
        ids.append(o.id);
        if (o.id == current) inUse = o;
    }
    // A port change on the same output counts too, such as headphones plugged into one sound card.
    if (inUse.id != m_inUse.id || inUse.port != m_inUse.port) {
        m_inUse = inUse;
        emit inUseChanged(inUse.id, inUse.port);
    }
    // With a headset taken over speakers, a list without the headset gives back the speakers,
    // unless they are already chosen.
    if (const std::optional<QString> back = m_follower.listChanged(ids, m_list->chosen()))
        take(*back);
}

void OutputChooser::setFollowNewOutputs(bool on) {
    m_follow = on;
    if (!on) m_follower.userChose();  // what is in use stays
}

void OutputChooser::outputConnected(const QString& id) {
    if (!m_follow || !m_list) return;
    if (const std::optional<QString> taken = m_follower.connected(id, m_list->chosen()))
        take(*taken);
}

bool OutputChooser::chooseInList(const QString& id) {
    // A system that opens a device per output hears of the output in use once that device is
    // open.
    m_choosing = true;
    const bool taken = m_list->choose(id);
    m_choosing = false;
    return taken;
}

// Unlike choose(), this leaves the stored setting alone, so the user's own choice is what the next
// start receives.
void OutputChooser::take(const QString& id) {
    if (!chooseInList(id)) {
        m_follower.failed();
        return;
    }
    openFor(id);
    for (const MixerOutput& output : m_list->outputs())
        if (output.id == id) emit followed(output.name);
}

void OutputChooser::openFor(const QString& id) {
    if (std::unique_ptr<MixerDevice> device = m_system->deviceForOutput(id))
        m_openDevice(std::move(device));
    refresh();
}

void OutputChooser::choose(const QString& id) {
    if (!m_list) return;
    // Compared before choosing, since the list may report the new output as current right
    // afterwards. Choosing the same output again is stored but opens no device.
    const bool changes = id != m_list->current();
    // A sink that went away while the menu was open is simply not chosen.
    if (!chooseInList(id)) return;
    m_follower.userChose();
    m_store.writeString(SettingsStore::mainKey(), SettingsName::Output, id);
    if (changes)
        openFor(id);
    else
        refresh();
    for (const MixerOutput& output : m_list->outputs())
        if (output.id == id) emit chosen(output.name);
}
