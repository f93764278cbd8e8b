/*
 * Answers a tray's D-Bus calls by reading the live QMenu tree, keeping no copy of the items.
 * layoutOf gives an action its number the first time it lists it, and later calls name items by
 * that number, so a client has to fetch a layout before it can ask about or click anything but the
 * root, 0. In the other direction, an event filter on the menus starts a timer at each change, and
 * its timeout raises the revision and emits LayoutUpdated. Clicks go through Event, which queues
 * the action's trigger.
 */
#include "ui/tray/DBusMenu.h"

#include <QAction>
#include <QActionEvent>
#include <QActionGroup>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QMenu>

#include "common/DBusStruct.h"

namespace {

// The menu protocol's item properties, each with what an item that does not set it has.
const QVariantMap& propertyDefaults() {
    // The keys double as the list of names GetProperty accepts: a property missing here is refused
    // even if propertiesOf sets it.
    static const QVariantMap defaults{
        {QStringLiteral("type"), QStringLiteral("standard")},
        {QStringLiteral("label"), QString()},
        {QStringLiteral("enabled"), true},
        {QStringLiteral("visible"), true},
        {QStringLiteral("icon-name"), QString()},
        {QStringLiteral("icon-data"), QByteArray()},
        {QStringLiteral("shortcut"), QVariant::fromValue(QList<QStringList>())},
        {QStringLiteral("toggle-type"), QString()},
        {QStringLiteral("toggle-state"), -1},
        {QStringLiteral("children-display"), QString()},
        {QStringLiteral("accessible-desc"), QString()},
        {QStringLiteral("disposition"), QStringLiteral("normal")},
    };
    return defaults;
}

}  // namespace

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItem& item) {
    arg.beginStructure();
    arg << item.id << item.properties;
    // Each child is wrapped in a variant because a D-Bus signature cannot describe a structure
    // that contains itself. Naming the element type up front gives even an empty array its
    // signature.
    arg.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuItem& child : item.children) arg << QDBusVariant(QVariant::fromValue(child));
    arg.endArray();
    arg.endStructure();
    return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItem& item) {
    arg.beginStructure();
    arg >> item.id >> item.properties;
    // The target may hold children from earlier use, and the loop only appends.
    item.children.clear();
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant v;
        arg >> v;
        DBusMenuItem child;
        // A structure inside a variant arrives still marshalled, as a QDBusArgument, so it is read
        // by this same operator, one level down.
        qvariant_cast<QDBusArgument>(v.variant()) >> child;
        item.children.append(child);
    }
    arg.endArray();
    arg.endStructure();
    return arg;
}

QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuItemProperties& item) {
    return writeDBusStruct(arg, item.id, item.properties);
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuItemProperties& item) {
    return readDBusStruct(arg, item.id, item.properties);
}

// The order of the fields is their order on the wire, and the reader below has to follow it.
QDBusArgument& operator<<(QDBusArgument& arg, const DBusMenuEvent& event) {
    return writeDBusStruct(arg, event.id, event.eventId, event.data, event.timestamp);
}

const QDBusArgument& operator>>(const QDBusArgument& arg, DBusMenuEvent& event) {
    return readDBusStruct(arg, event.id, event.eventId, event.data, event.timestamp);
}

DBusMenu::DBusMenu(QMenu* menu, QObject* parent) : QObject(parent), m_menu(menu) {
    // QtDBus can only marshal types it has been told of, lists included, so this comes before
    // exportOn can be called.
    qDBusRegisterMetaType<DBusMenuItem>();
    qDBusRegisterMetaType<DBusMenuItemProperties>();
    qDBusRegisterMetaType<QList<DBusMenuItemProperties>>();
    qDBusRegisterMetaType<DBusMenuEvent>();
    qDBusRegisterMetaType<QList<DBusMenuEvent>>();
    qDBusRegisterMetaType<QList<int>>();
    qDBusRegisterMetaType<QList<QStringList>>();
    m_changeTimer.setSingleShot(true);
    // A zero interval fires once control is back in the event loop, so all changes made in one go
    // count as one. The 0 sent with the signal is the root: the tray is to read the whole layout
    // again.
    m_changeTimer.setInterval(0);
    connect(&m_changeTimer, &QTimer::timeout, this, [this] {
        ++m_revision;
        emit LayoutUpdated(m_revision, 0);
    });
    if (m_menu) watch(m_menu);
}

bool DBusMenu::exportOn(QDBusConnection connection) {
    // Only slots and signals marked Q_SCRIPTABLE are exported, so a new protocol method needs that
    // mark to be reachable.
    return connection.registerObject(
        QLatin1String(kObjectPath), this,
        QDBusConnection::ExportScriptableContents | QDBusConnection::ExportAllProperties);
}

// Walks the text once, translating Qt's markers: "&Save_as" becomes "_Save__as", and "R&&B"
// becomes "R&B".
QString DBusMenu::label(const QString& actionText) {
    QString out;
    for (qsizetype i = 0; i < actionText.size(); ++i) {
        const QChar c = actionText[i];
        if (c == u'_') {
            out += QLatin1String("__");
        } else if (c == u'&') {
            if (i + 1 < actionText.size() && actionText[i + 1] == u'&') {
                out += u'&';
                // Skips the second '&' of the pair, which would otherwise be read as a marker of
                // its own.
                ++i;
            } else {
                out += u'_';
            }
        } else {
            out += c;
        }
    }
    return out;
}

// Filters this menu and, recursively, the submenus it has now; those added later are caught in
// eventFilter. Qt does not install the same filter twice, so watching a menu again does no harm.
void DBusMenu::watch(QMenu* menu) {
    menu->installEventFilter(this);
    for (QAction* a : menu->actions())
        if (a->menu()) watch(a->menu());
}

bool DBusMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ActionAdded:
            // A submenu may be added empty and filled afterwards, as makeEntry does; watching it
            // from here on makes those later additions count as changes too.
            if (QAction* a = static_cast<QActionEvent*>(event)->action(); a && a->menu())
                watch(a->menu());
            layoutChanged();
            break;
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
            layoutChanged();
            break;
        default:
            break;
    }
    // The base class lets the event through, so the menu still handles its own changes.
    return QObject::eventFilter(watched, event);
}

void DBusMenu::layoutChanged() {
    // A running timer is not restarted, so further changes cannot put off the announcement.
    if (!m_changeTimer.isActive()) m_changeTimer.start();
}

// Numbers start at 1, as 0 is the root, and are not handed out again after an action dies, so an
// outdated number from the tray cannot hit a different item.
int DBusMenu::idOf(QAction* action) {
    if (const auto it = m_ids.constFind(action); it != m_ids.constEnd()) return *it;
    const int id = m_nextId++;
    m_ids.insert(action, id);
    m_actions.insert(id, action);
    // The pointer serves only as a key here, as the action is already being destroyed. Were it
    // left in m_ids, a new action at the same address would inherit the old number.
    connect(action, &QObject::destroyed, this, [this, action, id] {
        m_ids.remove(action);
        m_actions.remove(id);
    });
    return id;
}

QAction* DBusMenu::actionOf(int id) const {
    // A missing number gives a null QPointer, so unknown and destroyed actions both come back as
    // null.
    return m_actions.value(id);
}

bool DBusMenu::checkId(int id) {
    if (knows(id)) return true;
    // Called from this process (not over the bus) there is nobody to answer.
    if (calledFromDBus())
        sendErrorReply(QDBusError::InvalidArgs, QStringLiteral("No menu item %1").arg(id));
    return false;
}

QMenu* DBusMenu::menuOf(int id) const {
    if (id == 0) return m_menu;
    QAction* a = actionOf(id);
    return a ? a->menu() : nullptr;
}

// Apart from the label and the toggle state, which are given whatever their value, only what
// differs from the defaults is set: an enabled, visible item carries neither property.
QVariantMap DBusMenu::propertiesOf(int id, const QStringList& names) {
    QVariantMap p;
    if (id == 0) {
        p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    } else if (QAction* a = actionOf(id)) {
        if (a->isSeparator()) {
            p.insert(QStringLiteral("type"), QStringLiteral("separator"));
        } else {
            p.insert(QStringLiteral("label"), label(a->text()));
            // A themed icon goes by its name; the tray draws it from its own theme.
            if (const QString icon = a->icon().name(); !icon.isEmpty())
                p.insert(QStringLiteral("icon-name"), icon);
            if (a->menu()) p.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
            if (a->isCheckable()) {
                p.insert(QStringLiteral("toggle-type"),
                         a->actionGroup() && a->actionGroup()->isExclusive()
                             ? QStringLiteral("radio")
                             : QStringLiteral("checkmark"));
                p.insert(QStringLiteral("toggle-state"), a->isChecked() ? 1 : 0);
            }
        }
        if (!a->isEnabled()) p.insert(QStringLiteral("enabled"), false);
        if (!a->isVisible()) p.insert(QStringLiteral("visible"), false);
    }
    // No names means all properties. A name the item does not set is left out of the answer
    // without an error.
    if (names.isEmpty()) return p;
    QVariantMap asked;
    for (const QString& n : names)
        if (p.contains(n)) asked.insert(n, p.value(n));
    return asked;
}

// Depth 0 gives the item alone, 1 adds its direct children, and any negative value descends
// without limit. With 1, each child is called with 0 and returns before listing its own.
DBusMenuItem DBusMenu::layoutOf(int id, int depth, const QStringList& names) {
    DBusMenuItem item;
    item.id = id;
    item.properties = propertiesOf(id, names);
    QMenu* menu = menuOf(id);
    if (!menu || depth == 0) return item;
    for (QAction* a : menu->actions())
        item.children.append(layoutOf(idOf(a), depth < 0 ? -1 : depth - 1, names));
    return item;
}

uint DBusMenu::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                         DBusMenuItem& layout) {
    if (!checkId(parentId)) return 0;
    layout = layoutOf(parentId, recursionDepth, propertyNames);
    return m_revision;
}

QList<DBusMenuItemProperties> DBusMenu::GetGroupProperties(const QList<int>& ids,
                                                           const QStringList& propertyNames) {
    QList<DBusMenuItemProperties> out;
    // An unknown id is skipped, so the answer can be shorter than the question and has to be
    // matched by id.
    for (int id : ids)
        if (knows(id)) out.append({id, propertiesOf(id, propertyNames)});
    return out;
}

QDBusVariant DBusMenu::GetProperty(int id, const QString& name) {
    if (!checkId(id)) return {};
    const auto known = propertyDefaults().constFind(name);
    if (known == propertyDefaults().constEnd()) {
        if (calledFromDBus())
            sendErrorReply(QDBusError::InvalidArgs,
                           QStringLiteral("No menu property %1").arg(name));
        return {};
    }
    // Asking for "enabled" on an enabled item finds nothing in propertiesOf and gets true from the
    // defaults.
    return QDBusVariant(propertiesOf(id, {}).value(name, *known));
}

void DBusMenu::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    // Other events, such as hovering, are accepted and ignored, though an unknown id is still an
    // error.
    if (!checkId(id) || eventId != QLatin1String("clicked")) return;
    QAction* a = actionOf(id);
    // The item is judged by its state now, which may have changed since the tray drew it.
    if (!a || !a->isEnabled() || a->isSeparator() || a->menu()) return;
    // The tray waits for this call's answer: a dialog the item opens must not hold it up.
    QMetaObject::invokeMethod(a, &QAction::trigger, Qt::QueuedConnection);
}

QList<int> DBusMenu::EventGroup(const QList<DBusMenuEvent>& events) {
    QList<int> unknown;
    for (const DBusMenuEvent& e : events) {
        // Tested here because checkId inside Event would answer the whole call with an error,
        // whereas a group call returns its unknown ids.
        if (!knows(e.id))
            unknown.append(e.id);
        else
            Event(e.id, e.eventId, e.data, e.timestamp);
    }
    return unknown;
}

bool DBusMenu::AboutToShow(int id) {
    // The panel draws the menu, but whoever waits for it to open is told as for our own popup.
    if (!checkId(id)) return false;
    // Connected slots run before this call is answered. An item without a submenu has nobody to
    // tell.
    if (QMenu* menu = menuOf(id)) emit menu->aboutToShow();
    // The layout is always current: every change has been announced already.
    return false;
}

QList<int> DBusMenu::AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
    idErrors.clear();
    for (int id : ids) {
        if (!knows(id))
            idErrors.append(id);
        else
            AboutToShow(id);
    }
    // No item needs fetching again, in line with the false from AboutToShow.
    return {};
}
