#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusVariant>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QVariantMap>

class QAction;
class QMenu;

// One entry of a menu's layout as the menu protocol carries it: (ia{sv}av).
struct DBusMenuItem {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuItem> children;
};
Q_DECLARE_METATYPE(DBusMenuItem)
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItem& item);

// One item's properties as GetGroupProperties answers them: (ia{sv}).
struct DBusMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(DBusMenuItemProperties)
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemProperties& item);

// One click or hover of a group: (isvu).
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
Q_DECLARE_METATYPE(DBusMenuEvent)
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuEvent& event);
const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuEvent& event);

// A QMenu offered on the session bus in the com.canonical.dbusmenu form, so that a
// status-notifier tray draws it itself and reports back which item was chosen. The menu stays
// the program's one menu: its actions, checks, captions and submenus are read from it when the
// tray asks, and every change to them tells the tray to ask again. Every call is answered at
// once: an id or a property name the menu does not know with InvalidArgs.
class DBusMenu : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)
public:
    static constexpr const char* kObjectPath = "/MenuBar";

    explicit DBusMenu(QMenu* menu, QObject* parent = nullptr);

    // Registers the menu on the connection at kObjectPath; false when the path is taken.
    bool exportOn(QDBusConnection connection);
    uint revision() const { return m_revision; }
    // The mnemonic form of the menu protocol: "_" marks the key, "__" is an underscore.
    static QString label(const QString& actionText);

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    Q_SCRIPTABLE uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuItem& layout);
    Q_SCRIPTABLE QList<DBusMenuItemProperties> GetGroupProperties(const QList<int>& ids,
                                                                  const QStringList& propertyNames);
    Q_SCRIPTABLE QDBusVariant GetProperty(int id, const QString& name);
    Q_SCRIPTABLE void Event(int id, const QString& eventId, const QDBusVariant& data,
                            uint timestamp);
    Q_SCRIPTABLE QList<int> EventGroup(const QList<DBusMenuEvent>& events);
    Q_SCRIPTABLE bool AboutToShow(int id);
    Q_SCRIPTABLE QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    Q_SCRIPTABLE void LayoutUpdated(uint revision, int parent);
    Q_SCRIPTABLE void ItemActivationRequested(int id, uint timestamp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int idOf(QAction* action);
    QAction* actionOf(int id) const;
    bool knows(int id) const { return id == 0 || actionOf(id); }
    // False after answering the caller with InvalidArgs for an id the menu does not know.
    bool checkId(int id);
    QMenu* menuOf(int id) const;
    QVariantMap propertiesOf(int id, const QStringList& names);
    DBusMenuItem layoutOf(int id, int depth, const QStringList& names);
    void watch(QMenu* menu);
    void layoutChanged();

    QPointer<QMenu> m_menu;
    QHash<QAction*, int> m_ids;
    QHash<int, QPointer<QAction>> m_actions;
    int m_nextId = 1;
    uint m_revision = 1;
    // Changes come in bursts (a menu being rebuilt); the tray is told once, when they end.
    QTimer m_changeTimer;
};
