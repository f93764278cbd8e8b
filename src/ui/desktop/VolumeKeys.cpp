/*
 * Takes the volume and mute keys for the whole X11 session through passive grabs on the root
 * window and turns their presses into the pressed() signal. A grab looks up the keycodes in the
 * server's keyboard map, requests them under each lock state and keeps either the full set or
 * nothing. The list of held grabs is shared: the native event filter matches presses against it,
 * and release() walks it to give the keys back. When another client holds a key, grabWhenFree()
 * leaves a one-minute timer running to try again.
 */
#include "ui/desktop/VolumeKeys.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <array>
#include <cstdlib>
#include <utility>

namespace {

constexpr std::array<std::pair<uint32_t, VolumeKeys::Key>, 4> kKeysyms{{
    {0x1008FF13, VolumeKeys::Key::RaiseVolume},     // XF86AudioRaiseVolume
    {0x1008FF11, VolumeKeys::Key::LowerVolume},     // XF86AudioLowerVolume
    {0x1008FF12, VolumeKeys::Key::Mute},            // XF86AudioMute
    {0x1008FFB2, VolumeKeys::Key::MicrophoneMute},  // XF86AudioMicMute
}};

// Caps Lock and Num Lock (Mod2 on every common layout) must not stop the keys from working,
// and a passive grab matches its modifiers exactly: grab each combination of them.
constexpr std::array<uint16_t, 4> kLockCombinations{0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                                    XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};
// Must stay the union of kLockCombinations: the event filter strips these bits before it compares
// a press with a grab.
constexpr uint16_t kIgnoredModifiers = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
constexpr uint8_t kBadAccess = 10;

// Null without a GUI application or when Qt runs on a platform other than X11; grab() then answers
// Unavailable. The connection is Qt's own, so it is not closed here.
xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootWindow(xcb_connection_t* c) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The keycodes that produce each volume key's keysym in the server's keyboard map.
QVector<std::pair<uint8_t, VolumeKeys::Key>> volumeKeycodes(xcb_connection_t* c) {
    QVector<std::pair<uint8_t, VolumeKeys::Key>> found;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const int first = setup->min_keycode;
    // Both ends count: keycodes 8 to 255 make 248, which still fits the request's 8-bit count.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
    if (!reply) return found;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    const int perCode = reply->keysyms_per_keycode;
    // The reply is one flat table with perCode keysyms per keycode. With first 8 and perCode 7,
    // keycode 123 is i = 115 and owns entries 805 to 811.
    for (int i = 0; i < count && perCode > 0; ++i) {
        for (const auto& [sym, key] : kKeysyms) {
            for (int j = 0; j < perCode; ++j) {
                if (syms[i * perCode + j] == sym) {
                    found.append({uint8_t(first + i), key});
                    // Leaves only the column loop, so a keysym repeated in several columns adds
                    // its keycode once.
                    break;
                }
            }
        }
    }
    std::free(reply);
    return found;
}

}  // namespace

VolumeKeys::VolumeKeys(QObject* parent) : QObject(parent) {
    m_retryTimer.setInterval(std::chrono::minutes(1));
    connect(&m_retryTimer, &QTimer::timeout, this, &VolumeKeys::retry);
}

VolumeKeys::~VolumeKeys() {
    release();
}

VolumeKeys::GrabResult VolumeKeys::grab() {
    if (isGrabbed()) return GrabResult::Grabbed;
    xcb_connection_t* c = xConnection();
    if (!c) return GrabResult::Unavailable;
    const xcb_window_t root = rootWindow(c);
    const auto keycodes = volumeKeycodes(c);
    if (root == XCB_WINDOW_NONE || keycodes.isEmpty()) return GrabResult::Unavailable;

    // Every grab is checked: a key held by another client answers BadAccess.
    QVector<std::pair<xcb_void_cookie_t, Grab>> pending;
    // All requests go out before the first check, so the replies need not be awaited one by one.
    for (const auto& [keycode, key] : keycodes) {
        for (uint16_t modifiers : kLockCombinations) {
            pending.append({xcb_grab_key_checked(c, 0, root, modifiers, keycode,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                            Grab{keycode, modifiers, key}});
        }
    }
    bool heldByOther = false;
    bool failed = false;
    for (const auto& [cookie, g] : pending) {
        // The loop goes on after a failure: m_grabs must list every grab that succeeded, or
        // release() could not undo it.
        if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
            if (error->error_code == kBadAccess) heldByOther = true;
            failed = true;
            std::free(error);
        } else {
            m_grabs.append(g);
        }
    }
    if (failed) {
        release();  // half a set of keys would only confuse
        return heldByOther ? GrabResult::HeldByOther : GrabResult::Unavailable;
    }
    if (!m_filterInstalled) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_filterInstalled = true;
    }
    return GrabResult::Grabbed;
}

VolumeKeys::GrabResult VolumeKeys::grabWhenFree() {
    const GrabResult result = grab();
    // The timer is started after grab() because a failed grab() runs release(), which stops it.
    if (result == GrabResult::HeldByOther)
        m_retryTimer.start();
    else
        m_retryTimer.stop();
    return result;
}

void VolumeKeys::retry() {
    if (isWaiting()) grabWhenFree();
}

void VolumeKeys::release() {
    m_retryTimer.stop();
    if (m_filterInstalled && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        m_filterInstalled = false;
    }
    if (m_grabs.isEmpty()) return;
    if (xcb_connection_t* c = xConnection()) {
        const xcb_window_t root = rootWindow(c);
        for (const Grab& g : std::as_const(m_grabs))
            xcb_ungrab_key(c, g.keycode, root, g.modifiers);
        // A round trip: once release() returns, the keys are free for any other client.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }
    m_grabs.clear();
}

bool VolumeKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || m_grabs.isEmpty()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // Only the low 8 bits are modifiers; held mouse buttons sit above them. Caps Lock with Num
    // Lock, 0x12, becomes 0 and matches, while Shift with Num Lock, 0x11, leaves 0x01 and does
    // not.
    const uint16_t modifiers = press->state & ~kIgnoredModifiers & 0xff;
    for (const Grab& g : std::as_const(m_grabs)) {
        if (g.keycode == press->detail && (g.modifiers & ~kIgnoredModifiers) == modifiers) {
            emit pressed(g.key);
            return true;
        }
    }
    return false;
}
