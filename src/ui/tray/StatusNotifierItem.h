#pragma once

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QIcon>
#include <QList>
#include <QPoint>

#include "ui/tray/TrayIcon.h"

class DBusMenu;
class QDBusServiceWatcher;
class QMenu;

// One picture of an icon as the status-notifier protocol carries it: (iiay), ARGB32 in
// network byte order.
struct NotifierPixmap {
    int width = 0;
    int height = 0;
    QByteArray bytes;
};
Q_DECLARE_METATYPE(NotifierPixmap)
using NotifierPixmaps = QList<NotifierPixmap>;
QDBusArgument& operator<<(QDBusArgument& arg, const NotifierPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& arg, NotifierPixmap& pixmap);

// The tooltip as the protocol carries it: (sa(iiay)ss) icon name, pictures, title, text.
struct NotifierToolTip {
    QString iconName;
    NotifierPixmaps pixmaps;
    QString title;
    QString text;
};
Q_DECLARE_METATYPE(NotifierToolTip)
QDBusArgument& operator<<(QDBusArgument& arg, const NotifierToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& arg, NotifierToolTip& tip);

// The tray icon for status-notifier trays (most desktops): an item on the session bus with its
// menu beside it, registered with the desktop's watcher. Unlike Qt's own item it passes on the
// wheel (Scroll) and the middle button (SecondaryActivate). When the watcher goes away and comes
// back (the panel restarts), the item registers again.
class StatusNotifierItem : public TrayIcon {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(NotifierPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ iconName)
    Q_PROPERTY(NotifierPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ iconName)
    Q_PROPERTY(NotifierPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ iconName)
    Q_PROPERTY(QString IconThemePath READ iconName)
    Q_PROPERTY(NotifierToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
public:
    static constexpr const char* kObjectPath = "/StatusNotifierItem";

    explicit StatusNotifierItem(QMenu* menu, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Whether a status-notifier watcher is on the session bus now.
    static bool watcherPresent();

    // Puts the item and its menu on the session bus and registers it with the watcher; false
    // when there is no session bus, the names are taken or no watcher accepts it.
    bool show() override;
    bool isRegistered() const { return m_registered; }
    QString serviceName() const { return m_serviceName; }

    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& text) override;

    QString category() const { return QStringLiteral("Hardware"); }
    QString id() const { return QStringLiteral("quillotrope"); }
    QString title() const { return QStringLiteral("Quillotrope"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString iconName() const { return {}; }
    NotifierPixmaps iconPixmap() const { return m_pixmaps; }
    NotifierPixmaps noPixmaps() const { return {}; }
    NotifierToolTip toolTip() const;
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const;

public Q_SLOTS:
    Q_SCRIPTABLE void Activate(int x, int y);
    Q_SCRIPTABLE void SecondaryActivate(int x, int y);
    Q_SCRIPTABLE void ContextMenu(int x, int y);
    Q_SCRIPTABLE void Scroll(int delta, const QString& orientation);

Q_SIGNALS:
    Q_SCRIPTABLE void NewTitle();
    Q_SCRIPTABLE void NewIcon();
    Q_SCRIPTABLE void NewAttentionIcon();
    Q_SCRIPTABLE void NewOverlayIcon();
    Q_SCRIPTABLE void NewToolTip();
    Q_SCRIPTABLE void NewStatus(const QString& status);

private:
    bool registerWithWatcher();

    QMenu* m_menu;
    DBusMenu* m_dbusMenu;
    QDBusServiceWatcher* m_watcher = nullptr;
    QString m_serviceName;
    NotifierPixmaps m_pixmaps;
    QString m_toolTip;
    bool m_registered = false;
};
