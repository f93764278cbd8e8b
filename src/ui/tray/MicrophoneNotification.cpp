/*
 * Turns microphone events into notices for two separate sinks, so that neither bubble replaces the
 * other. A change of mute has to pass the option and the window's visibility before it reaches the
 * mute sink, a reminder goes straight to its own sink, and showing the window closes just the mute
 * bubble.
 */
#include "ui/tray/MicrophoneNotification.h"

#include <QWidget>

namespace {

const QString kMutedIcon = QStringLiteral("microphone-sensitivity-muted");

}  // namespace

MicrophoneNotification::MicrophoneNotification(QWidget* window, std::function<bool()> enabled,
                                               std::unique_ptr<NotificationSink> muteSink,
                                               std::unique_ptr<NotificationSink> reminderSink,
                                               QObject* parent)
    : QObject(parent),
      m_window(window),
      m_enabled(std::move(enabled)),
      m_muteSink(muteSink ? std::move(muteSink) : std::make_unique<DesktopNotification>()),
      m_reminderSink(reminderSink ? std::move(reminderSink)
                                  : std::make_unique<DesktopNotification>()) {}

MicrophoneNotification::~MicrophoneNotification() = default;

void MicrophoneNotification::ownChange(bool muted) {
    // The QPointer reads as null once the window is destroyed, which counts as out of sight. A
    // minimized window can still report isVisible(), hence the separate test.
    const bool onScreen = m_window && m_window->isVisible() && !m_window->isMinimized();
    if (!m_enabled() || onScreen) return;
    Notice n;
    n.summary = muted ? tr("Microphone muted") : tr("Microphone on");
    n.icon = muted ? kMutedIcon : QStringLiteral("microphone-sensitivity-high");
    m_muteSink->show(n);
}

void MicrophoneNotification::remind(const QString& program) {
    Notice n;
    n.summary = tr("The microphone is muted");
    //: The reminder's text: %1 is the name of the program that started recording
    n.body = tr("%1 is recording from a muted microphone.")
                 .arg(program.toHtmlEscaped());  // some servers read markup in the text
    n.icon = kMutedIcon;
    m_reminderSink->show(n);
}

void MicrophoneNotification::windowShown() {
    m_muteSink->close();
}
