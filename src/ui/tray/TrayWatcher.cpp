/*
 * Keeps two facts current, which window owns the tray selection and whether the watcher service
 * has an owner on the session bus, and reports when both are gone. The constructor takes the first
 * reading of each; afterwards X events arrive in nativeEventFilter() and bus changes in the
 * lambda. The destroy event and the bus change note trayPresent() before altering their fact and
 * hand the old value to update(), which emits only on a step from present to absent.
 */
#include "ui/tray/TrayWatcher.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <cstdlib>

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

xcb_atom_t internAtom(xcb_connection_t* c, const QByteArray& name) {
    // The 0 asks the server to create the atom if nobody has yet, so it is valid even when the
    // tray starts later than this program. The call waits for the answer; a failed one gives
    // XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// Adds StructureNotify to what this client already hears from the window: the mask is one per
// client and window, and Qt has its own wishes on the root window.
void hearStructure(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    if (!attributes) return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    std::free(attributes);
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace

TrayWatcher::TrayWatcher(QObject* parent) : QObject(parent) {
    // Null on any platform but X11: m_manager then stays 0 and the bus alone decides.
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (auto* c = x11 ? x11->connection() : nullptr) {
        m_connection = c;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        m_root = screen ? screen->root : 0;
        m_selection = internAtom(c, "_NET_SYSTEM_TRAY_S0");
        m_managerAtom = internAtom(c, "MANAGER");
        if (m_root) hearStructure(c, m_root);  // a new manager says so to the root window
        // The root window is watched before this first look, so a manager that starts in between
        // is still announced.
        followManager();
        qApp->installNativeEventFilter(this);
    }
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        m_watcherOnBus = bus.interface()->isServiceRegistered(kWatcherService);
        m_busWatcher = new QDBusServiceWatcher(kWatcherService, bus,
                                               QDBusServiceWatcher::WatchForOwnerChange, this);
        connect(m_busWatcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
                [this](const QString&, const QString&, const QString& newOwner) {
                    // Must be read before the assignment. With m_manager at 0, a vanished bus
                    // owner takes this from true to false and trayLost() goes out; with an XEmbed
                    // manager still there, nothing is emitted.
                    const bool was = trayPresent();
                    m_watcherOnBus = !newOwner.isEmpty();
                    update(was);
                });
    }
}

TrayWatcher::~TrayWatcher() {
    if (m_connection) qApp->removeNativeEventFilter(this);
}

void TrayWatcher::followManager() {
    auto* c = static_cast<xcb_connection_t*>(m_connection);
    m_manager = 0;
    if (!c || m_selection == XCB_ATOM_NONE) return;
    xcb_grab_server(c);  // so that the owner cannot go between the look and the watch
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, m_selection), nullptr);
    if (reply && reply->owner != XCB_WINDOW_NONE) {
        m_manager = reply->owner;
        hearStructure(c, m_manager);
    }
    std::free(reply);
    xcb_ungrab_server(c);
    // The ungrab only sits in the output buffer until flushed, and until the server gets it no
    // other client is served.
    xcb_flush(c);
}

bool TrayWatcher::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events that a client sent, as managers do with their announcement: 161
    // becomes 33, XCB_CLIENT_MESSAGE.
    switch (event->response_type & ~0x80) {
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
            if (m_manager == 0 || e->window != m_manager) break;
            const bool was = trayPresent();
            followManager();  // a successor may have taken the selection already
            update(was);
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event);
            // Managers of other selections announce themselves in the same way, so the selection
            // atom in data32[1] has to match too.
            if (e->window == m_root && e->type == m_managerAtom && e->data.data32[1] == m_selection)
                followManager();
            break;
        }
        default:
            break;
    }
    return false;  // Qt's own tray icon needs these too
}

void TrayWatcher::update(bool wasPresent) {
    if (wasPresent && !trayPresent()) emit trayLost();
}
