/*
 * Links the default input to the tray. Menu signals become calls on the input list, and the list's
 * own signals lead back to refresh() and recordingsChanged(), which redraw the menu, the icon's
 * mark and the reminders. Until start() has obtained a list, the menu's requests do nothing.
 */
#include "ui/window/MicrophoneControl.h"

#include "mixer/SoundSystem.h"
#include "ui/tray/MicrophoneNotification.h"
#include "ui/tray/TrayController.h"

MicrophoneControl::MicrophoneControl(TrayController& tray, MicrophoneNotification& notification,
                                     std::function<void()> changed, QObject* parent)
    : QObject(parent), m_tray(tray), m_notification(notification), m_changed(std::move(changed)) {
    TrayMenu& menu = m_tray.menu();
    connect(&menu, &TrayMenu::microphoneMuteTriggered, this, &MicrophoneControl::toggleMute);
    connect(&menu, &TrayMenu::microphoneLevelChosen, this, [this](int percent) {
        if (const auto input = m_list ? m_list->currentInput() : std::nullopt)
            m_list->setLevel(input->id, percent);
    });
    connect(&menu, &TrayMenu::inputChosen, this, [this](const QString& id) {
        if (m_list) m_list->choose(id);
    });
}

MicrophoneControl::~MicrophoneControl() = default;

void MicrophoneControl::start(SoundSystem& system) {
    m_list = system.createInputs();
    if (!m_list) return;
    connect(m_list.get(), &InputList::changed, this, &MicrophoneControl::refresh);
    connect(m_list.get(), &InputList::recordingsChanged, this,
            &MicrophoneControl::recordingsChanged);
    m_tray.menu().showMicrophoneMenu(true);
    // The signals report only later changes, so the present state is read once here.
    refresh();
    recordingsChanged();
}

bool MicrophoneControl::isMuted() const {
    return m_muted;
}

void MicrophoneControl::toggleMute() {
    const auto input = m_list ? m_list->currentInput() : std::nullopt;
    // `input` is a copy from before the write, so `!input->muted` is still the new state in the
    // bubble below.
    if (!input || !m_list->setMuted(input->id, !input->muted)) return;
    m_notification.ownChange(!input->muted);
}

void MicrophoneControl::refresh() {
    m_tray.menu().setInputs(m_list->inputs(), m_list->current());
    const auto input = m_list->currentInput();
    const bool muted = input && input->muted;
    m_tray.setMicrophoneMuted(muted);
    // The exchange stores the new state before the callback runs, so isMuted() already answers
    // with it there. Losing a muted input counts as a change to unmuted.
    if (muted != std::exchange(m_muted, muted)) m_changed();
}

void MicrophoneControl::recordingsChanged() {
    for (const QString& program : m_reminder.update(m_list->recordings(), m_list->inputs()))
        m_notification.remind(program);
}
