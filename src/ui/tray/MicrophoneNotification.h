#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "ui/tray/DesktopNotification.h"

class QWidget;

// The microphone's two bubbles, each its own and apart from the volume's: the mute bubble
// ("Microphone muted", "Microphone on") tells a change the program made itself while the window
// is out of sight and the notification option is on, and goes when the window is shown; the
// reminder ("The microphone is muted", naming the program) comes whenever a program starts
// recording from a muted input, window or not: it is news from elsewhere.
class MicrophoneNotification : public QObject {
    Q_OBJECT
public:
    // `window` is the main window and `enabled` reads the notification option. The bubbles are
    // the desktop's unless a test gives sinks of its own.
    MicrophoneNotification(QWidget* window, std::function<bool()> enabled,
                           std::unique_ptr<NotificationSink> muteSink = nullptr,
                           std::unique_ptr<NotificationSink> reminderSink = nullptr,
                           QObject* parent = nullptr);
    ~MicrophoneNotification() override;

    // The program muted or unmuted the default input (the key, the tray menu).
    void ownChange(bool muted);
    // `program` started recording from a muted input.
    void remind(const QString& program);
    void windowShown();

private:
    QPointer<QWidget> m_window;
    std::function<bool()> m_enabled;
    std::unique_ptr<NotificationSink> m_muteSink;
    std::unique_ptr<NotificationSink> m_reminderSink;
};
