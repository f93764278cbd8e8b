#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "mixer/InputList.h"
#include "ui/tray/RecordingReminder.h"

class MicrophoneNotification;
class SoundSystem;
class TrayController;

// Keeps the tray menu's "Microphone" submenu, the icon's mark and the reminder in step with the
// sound system's inputs, and carries out what the user asks of them: the default input's mute
// (the menu, the microphone-mute key), its level and the choice of the default input, which
// the server keeps. The tooltip's line is the window's to write: `changed` tells it.
class MicrophoneControl : public QObject {
    Q_OBJECT
public:
    MicrophoneControl(TrayController& tray, MicrophoneNotification& notification,
                      std::function<void()> changed, QObject* parent = nullptr);
    ~MicrophoneControl() override;

    // Starts following the inputs the system offers; where it offers none the submenu stays
    // absent. The system outlives the control.
    void start(SoundSystem& system);

    // The default input is known and muted.
    bool isMuted() const;
    // A change of the program's own: told in the mute bubble while the window is hidden.
    void toggleMute();

private:
    void refresh();
    void recordingsChanged();

    TrayController& m_tray;
    MicrophoneNotification& m_notification;
    std::function<void()> m_changed;
    std::unique_ptr<InputList> m_list;
    RecordingReminder m_reminder;
    bool m_muted = false;
};
