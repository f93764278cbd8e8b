#pragma once

#include <QObject>
#include <QString>
#include <optional>

// What a bubble says: its title and text, the themed icon, and the level of the bar that the
// notification servers draw (none: no bar).
struct Notice {
    QString summary;
    QString body;
    QString icon;
    std::optional<int> level;  // 0..100

    bool operator==(const Notice&) const = default;
};

// Where a notifier's bubble goes: the desktop's notification service, or a test's record.
class NotificationSink {
public:
    virtual ~NotificationSink() = default;
    // Shows the bubble, or updates it in place while it is up.
    virtual void show(const Notice& notice) = 0;
    virtual void close() = 0;
};

// One bubble of the freedesktop notification service on the session bus; each object is a
// bubble of its own. A run of notices updates it in place (its id goes back as replaces_id), so
// the desktop never stacks them. Calls never wait: where no service answers, nothing is shown
// and nothing is said.
class DesktopNotification : public QObject, public NotificationSink {
    Q_OBJECT
public:
    using QObject::QObject;

    void show(const Notice& notice) override;
    void close() override;

private:
    void send(const Notice& notice);
    void closeShown();

    quint32 m_id = 0;  // the server's id of the bubble, 0 before the first answer
    // A call is on its way: the id it brings is the one the next call must replace, so what
    // comes meanwhile waits for it, and only the latest notice is sent.
    bool m_pending = false;
    std::optional<Notice> m_next;
    bool m_closeWanted = false;
};
