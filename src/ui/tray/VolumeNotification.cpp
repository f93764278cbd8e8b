/*
 * Turns a tray status into a notice and keeps a single desktop bubble in step with the latest one.
 * While a Notify call is unanswered, show() and close() only record a wish, because the bubble can
 * be replaced or closed only by the id in the answer. The handler in send() then carries that wish
 * out. Each of the two calls cancels the other's wish, so m_next and m_closeWanted are never both
 * set.
 */
#include "ui/tray/VolumeNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <algorithm>

#include "skin/ValueText.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kExpireMs = 2000;  // short: it tells a change, it is not a message to read

QString volumeText(int percent) {
    //: The desktop notification's title: %1 is the volume in percent.
    return VolumeNotification::tr("Volume %1 %").arg(percent);
}

// Mute wins over the level. The bounds are 33 low, 34 medium, 66 medium and 67 high.
QString iconOf(bool muted, int level) {
    if (muted || level == 0) return QStringLiteral("audio-volume-muted");
    if (level < 34) return QStringLiteral("audio-volume-low");
    if (level < 67) return QStringLiteral("audio-volume-medium");
    return QStringLiteral("audio-volume-high");
}

}  // namespace

VolumeNotice volumeNoticeOf(const TrayStatus& s, const QString& outputName) {
    VolumeNotice n;
    // The text keeps the unclamped number: 120 reads as 120 percent while the bar stops at 100.
    // Without a volume control it is 0.
    const int percent = s.hasVolume ? ValueText::volumePercent(s.left, s.right, s.min, s.max) : 0;
    n.level = std::clamp(percent, 0, 100);  // above full volume the bar is full
    n.icon = iconOf(s.muted, n.level);
    //: The desktop notification's title while the sound is muted.
    const QString state = s.muted ? VolumeNotification::tr("Muted") : volumeText(percent);
    if (outputName.isEmpty()) {
        n.summary = state;
    } else {
        n.summary = outputName;
        n.body = state;
    }
    return n;
}

void VolumeNotification::show(const VolumeNotice& notice) {
    m_closeWanted = false;
    if (m_pending)
        m_next = notice;
    else
        send(notice);
}

void VolumeNotification::close() {
    // A notice still waiting would otherwise bring the bubble back after the close.
    m_next.reset();
    if (m_pending)
        m_closeWanted = true;
    else
        closeShown();
}

void VolumeNotification::closeShown() {
    if (m_id == 0) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                       QStringLiteral("CloseNotification"));
    call << m_id;
    QDBusConnection::sessionBus().asyncCall(call);
    // Back to 0, so a second close sends nothing and the next Notify opens a new bubble.
    m_id = 0;
}

void VolumeNotification::send(const VolumeNotice& notice) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // m_pending is still false here, so a later show() tries again.
    if (!bus.isConnected()) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // The urgency has to travel as a D-Bus byte, hence the uchar; a plain int would go out as a
    // 32-bit integer.
    const QVariantMap hints{
        {QStringLiteral("value"), notice.level},
        {QStringLiteral("urgency"), QVariant::fromValue<uchar>(0)},  // low
        {QStringLiteral("transient"), true},  // not kept in the server's history
    };
    // Order and types follow the Notify signature, susssasa{sv}i; m_id is the bubble to replace, 0
    // for a new one.
    call << QStringLiteral("Quillotrope") << m_id << notice.icon << notice.summary << notice.body
         << QStringList() << hints << qint32(kExpireMs);
    m_pending = true;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        m_pending = false;
        const QDBusPendingReply<quint32> reply = *w;
        if (reply.isError()) {
            // No service, or one that refused: nothing to update, nothing to say.
            m_next.reset();
            m_closeWanted = false;
            return;
        }
        m_id = reply.value();
        if (m_closeWanted) {
            m_closeWanted = false;
            closeShown();
        } else if (m_next) {
            // Copied out first: send() takes a reference, and the reset destroys the stored
            // notice.
            const VolumeNotice next = *m_next;
            m_next.reset();
            send(next);
        }
    });
}
