#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

#include "ui/tray/DesktopNotification.h"
#include "ui/tray/TrayTooltip.h"

class QWidget;

// What the volume bubble says of the output: "Volume 55 %" or "Muted" (for a newly chosen
// output, its name, with the volume below), the level for the bar, and the themed icon that
// follows the mute state and the level.
Notice volumeNoticeOf(const TrayStatus& status, const QString& outputName = {});
// What it says of an application's volume changed from the Applications submenu: "Firefox 40 %"
// or "Firefox muted".
Notice applicationNoticeOf(const QString& name, int percent, bool muted);

// The volume bubble. It tells the changes the program makes itself while the window, whose
// readout would tell them, is out of sight (hidden or minimized), as long as the option is on
// and the mixer open; it goes when the window is shown. The window only says what happened:
// when the bubble appears, what it says and when it goes are decided here.
class VolumeNotification : public QObject {
    Q_OBJECT
public:
    // `window` is the main window and `enabled` reads the option. The bubble is the desktop's
    // unless a test gives a sink of its own.
    VolumeNotification(QWidget* window, std::function<bool()> enabled,
                       std::unique_ptr<NotificationSink> sink = nullptr, QObject* parent = nullptr);
    ~VolumeNotification() override;

    // A change the program made itself (the tray's wheel, middle click or menu, the volume keys),
    // the output now as `status`.
    void ownChange(const TrayStatus& status);
    // The user chose the output `name`. Its volume comes with the mixer's change reports that
    // follow, so for a moment the bubble names the output and those reports update it.
    void outputChosen(const QString& name, const TrayStatus& status);
    // The user changed an application's volume or mute from the tray menu.
    void applicationChanged(const QString& name, int percent, bool muted);
    // A change report of the mixer.
    void mixerChanged(const TrayStatus& status);
    // The window is on screen again: its readout tells the changes from now on.
    void windowShown();
    // The mixer is closed for good (the program is on its way out): nothing more is told.
    void mixerClosed() { m_mixerClosed = true; }

private:
    void tell(const TrayStatus& status);
    bool mayTell() const;

    QPointer<QWidget> m_window;
    std::function<bool()> m_enabled;
    std::unique_ptr<NotificationSink> m_sink;
    QTimer m_outputNamed;  // runs while a chosen output is named
    QString m_output;
    bool m_mixerClosed = false;
};
