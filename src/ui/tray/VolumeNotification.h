#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "ui/tray/TrayTooltip.h"

// What the desktop notification says of the output: "Volume 55 %" or "Muted" (for a newly
// chosen output, its name, with the volume below), the level for the bar the notification
// servers draw, and the themed icon that follows the mute state and the level.
struct VolumeNotice {
    QString summary;
    QString body;
    QString icon;
    int level = 0;  // 0..100

    bool operator==(const VolumeNotice&) const = default;
};
VolumeNotice volumeNoticeOf(const TrayStatus& status, const QString& outputName = {});

// The one bubble of the freedesktop notification service on the session bus that tells the
// volume while the window is out of sight. A run of changes updates it in place (its id goes
// back as replaces_id), so the desktop never stacks them. Calls never wait: where no service
// answers, nothing is shown and nothing is said.
class VolumeNotification : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void show(const VolumeNotice& notice);
    void close();

private:
    void send(const VolumeNotice& notice);
    void closeShown();

    quint32 m_id = 0;  // the server's id of the bubble, 0 before the first answer
    // A call is on its way: the id it brings is the one the next call must replace, so what
    // comes meanwhile waits for it, and only the latest notice is sent.
    bool m_pending = false;
    std::optional<VolumeNotice> m_next;
    bool m_closeWanted = false;
};
