/*
 * Keeps at most one desktop notification, replacing its content by passing the server's id back
 * with each Notify call. That id is known only from the reply, so one Notify is under way at a
 * time: what show or close asks for meanwhile is kept in m_next or m_closeWanted, and the reply
 * handler acts on it.
 */
#include "ui/tray/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
constexpr int kExpireMs = 2000;  // short: it tells a change, it is not a message to read

}  // namespace

void DesktopNotification::show(const Notice& notice) {
    // A newer notice cancels a close that is still waiting.
    m_closeWanted = false;
    if (m_pending)
        m_next = notice;
    else
        send(notice);
}

void DesktopNotification::close() {
    m_next.reset();
    if (m_pending)
        m_closeWanted = true;
    else
        closeShown();
}

void DesktopNotification::closeShown() {
    if (m_id == 0) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                       QStringLiteral("CloseNotification"));
    call << m_id;
    QDBusConnection::sessionBus().asyncCall(call);
    // Zero means nothing is shown, so the next notice opens a new notification.
    m_id = 0;
}

void DesktopNotification::send(const Notice& notice) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // m_pending is still false here, so the next show tries again.
    if (!bus.isConnected()) return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    QVariantMap hints{
        {QStringLiteral("urgency"), QVariant::fromValue<uchar>(0)},  // low
        {QStringLiteral("transient"), true},  // not kept in the server's history
    };
    if (notice.level) hints.insert(QStringLiteral("value"), *notice.level);
    // The order is fixed by Notify: m_id is the notification to replace, 0 for a new one, and the
    // empty list means no buttons.
    call << QStringLiteral("Quillotrope") << m_id << notice.icon << notice.summary << notice.body
         << QStringList() << hints << qint32(kExpireMs);
    m_pending = true;
    // As a child of this object the watcher dies with it, so the handler cannot run afterwards.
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
        // Only one of the two can be waiting: close empties m_next, and show clears m_closeWanted.
        if (m_closeWanted) {
            m_closeWanted = false;
            closeShown();
        } else if (m_next) {
            const Notice next = *m_next;
            m_next.reset();
            send(next);
        }
    });
}
