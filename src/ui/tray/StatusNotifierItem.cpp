/*
 * Puts a tray item and its menu on the session bus and announces them to the desktop's watcher.
 * show() exports both objects, claims a bus name and sends the registration, which goes out again
 * whenever the watcher's name gets a new owner. The setters store a value and emit a signal, upon
 * which a tray reads the property anew; calls from the tray come in through the slots and mostly
 * leave as TrayIcon signals. m_serviceName stays empty until the exports have succeeded, and
 * show() and the destructor both go by that.
 */
#include "ui/tray/StatusNotifierItem.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QMenu>
#include <QtEndian>

#include "common/DBusStruct.h"
#include "ui/tray/DBusMenu.h"

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

// An icon that lists no sizes is asked for three usual ones. A null icon yields null images, which
// are skipped, so the result is an empty list.
NotifierPixmaps pixmapsOf(const QIcon& icon) {
    NotifierPixmaps out;
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty()) sizes = {QSize(16, 16), QSize(22, 22), QSize(32, 32)};
    for (const QSize& size : sizes) {
        const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) continue;
        NotifierPixmap p{image.width(), image.height(), {}};
        // Four bytes a pixel and no gaps between rows: a 22 by 22 picture takes 1936 bytes. The
        // cast comes first so that the product is not computed in int.
        p.bytes.resize(qsizetype(image.width()) * image.height() * 4);
        auto* dst = reinterpret_cast<quint32*>(p.bytes.data());
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            // On a little-endian machine opaque red, 0xFFFF0000, lies in memory as 00 00 FF FF;
            // after the swap the bytes read FF FF 00 00, alpha first.
            for (int x = 0; x < image.width(); ++x) *dst++ = qToBigEndian<quint32>(row[x]);
        }
        out.append(p);
    }
    return out;
}

}  // namespace

// The order of the arguments is the order on the wire, so the reading operator below must keep the
// same one.
QDBusArgument& operator<<(QDBusArgument& arg, const NotifierPixmap& pixmap) {
    return writeDBusStruct(arg, pixmap.width, pixmap.height, pixmap.bytes);
}

const QDBusArgument& operator>>(const QDBusArgument& arg, NotifierPixmap& pixmap) {
    return readDBusStruct(arg, pixmap.width, pixmap.height, pixmap.bytes);
}

QDBusArgument& operator<<(QDBusArgument& arg, const NotifierToolTip& tip) {
    return writeDBusStruct(arg, tip.iconName, tip.pixmaps, tip.title, tip.text);
}

const QDBusArgument& operator>>(const QDBusArgument& arg, NotifierToolTip& tip) {
    return readDBusStruct(arg, tip.iconName, tip.pixmaps, tip.title, tip.text);
}

StatusNotifierItem::StatusNotifierItem(QMenu* menu, QObject* parent)
    : TrayIcon(parent), m_menu(menu), m_dbusMenu(new DBusMenu(menu, this)) {
    // QtDBus can only marshal the custom property types once they are registered, so this has to
    // happen before show() exports the item.
    qDBusRegisterMetaType<NotifierPixmap>();
    qDBusRegisterMetaType<NotifierPixmaps>();
    qDBusRegisterMetaType<NotifierToolTip>();
}

StatusNotifierItem::~StatusNotifierItem() {
    // An empty name means that show() never got through its exports, or undid them itself, so
    // there is nothing to take back.
    if (m_serviceName.isEmpty()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QLatin1String(kObjectPath));
    bus.unregisterObject(QLatin1String(DBusMenu::kObjectPath));
    bus.unregisterService(m_serviceName);
}

bool StatusNotifierItem::watcherPresent() {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(kWatcherService).value();
}

bool StatusNotifierItem::show() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // A second show() finds the name set, skips the exports and only asks the watcher again.
    if (m_serviceName.isEmpty()) {
        const QString name = QStringLiteral("org.kde.StatusNotifierItem-%1-1")
                                 .arg(QCoreApplication::applicationPid());
        // Both objects are exported before the name is claimed, so whoever sees the name appear
        // finds them in place.
        if (!bus.registerObject(
                QLatin1String(kObjectPath), this,
                QDBusConnection::ExportScriptableContents | QDBusConnection::ExportAllProperties) ||
            !m_dbusMenu->exportOn(bus) || !bus.registerService(name)) {
            // Any of the three steps may have failed, so both objects are withdrawn; a later
            // show() then starts from the beginning.
            bus.unregisterObject(QLatin1String(kObjectPath));
            bus.unregisterObject(QLatin1String(DBusMenu::kObjectPath));
            return false;
        }
        m_serviceName = name;
        // A panel that restarts brings a new watcher, which knows nothing of the item.
        m_watcher = new QDBusServiceWatcher(kWatcherService, bus,
                                            QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& newOwner) {
                    // The old registration is gone whether the watcher left (empty new owner) or
                    // another took its place.
                    m_registered = false;
                    if (!newOwner.isEmpty()) registerWithWatcher();
                });
    }
    return registerWithWatcher();
}

bool StatusNotifierItem::registerWithWatcher() {
    if (!watcherPresent()) return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    // Asked without waiting: the watcher's host may call back into the item before it answers.
    auto* pending =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call, 5000), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        // Only the answer settles m_registered, so a true result from show() means that the
        // request was sent. An error or no answer within 5000 ms leaves the item unregistered.
        m_registered = !w->isError();
        w->deleteLater();
    });
    return true;
}

void StatusNotifierItem::setIcon(const QIcon& icon) {
    // There is no test for an equal picture here, so each call makes the trays fetch the pixmaps
    // again; callers should pass real changes only.
    m_pixmaps = pixmapsOf(icon);
    emit NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& text) {
    if (text == m_toolTip) return;
    m_toolTip = text;
    emit NewToolTip();
}

// A tooltip of one line gives an empty text. From the second line on everything goes into the
// text, line breaks included.
NotifierToolTip StatusNotifierItem::toolTip() const {
    // The first line is the title; the lines below it (a muted microphone) are the text, which
    // the protocol lets a panel read as markup.
    return NotifierToolTip{{}, {}, m_toolTip.section(u'\n', 0, 0),
                           m_toolTip.section(u'\n', 1).toHtmlEscaped()};
}

QDBusObjectPath StatusNotifierItem::menu() const {
    return QDBusObjectPath(QLatin1String(DBusMenu::kObjectPath));
}

void StatusNotifierItem::Activate(int, int) {
    emit clicked();
}

void StatusNotifierItem::SecondaryActivate(int, int) {
    emit middleClicked();
}

void StatusNotifierItem::ContextMenu(int x, int y) {
    // Trays that do not draw the exported menu themselves ask for ours at the pointer.
    if (m_menu) m_menu->popup(QPoint(x, y));
}

void StatusNotifierItem::Scroll(int delta, const QString& orientation) {
    // Sideways means nothing to the tray.
    if (orientation.compare(QLatin1String("horizontal"), Qt::CaseInsensitive) != 0)
        emit wheelTurned(delta);
}
