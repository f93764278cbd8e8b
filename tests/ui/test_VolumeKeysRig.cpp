// The volume keys grabbed on the rig's X server: xdotool's key presses reach the program
// whichever window has the focus, and a key another client holds makes the grab fail whole.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>

#include "ui/VolumeKeys.h"

namespace {

// Each call is a full press and release, sent by a separate process that has ended when this
// returns.
void xdotoolKey(const QString& key) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), key}), 0);
}

// Another X client that holds XF86AudioMute, as a desktop's own key handler would.
class OtherKeyHolder {
public:
    OtherKeyHolder() : c(xcb_connect(nullptr, nullptr)) {
        // The setup data belongs to the connection and must not be freed, unlike the replies and
        // errors below.
        const xcb_setup_t* setup = xcb_get_setup(c);
        root = xcb_setup_roots_iterator(setup).data->root;
        // Both ends of the range count: keycodes 8 to 255 give 248, which still fits the uint8_t
        // of the request.
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* reply = xcb_get_keyboard_mapping_reply(
            c, xcb_get_keyboard_mapping(c, setup->min_keycode, uint8_t(count)), nullptr);
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        // The table holds one row of keysyms for each keycode, so the row number is the index
        // divided by the row length. With 7 per row and a first keycode of 8, index 794 lies in
        // row 113 and gives keycode 121.
        for (int i = 0; i < count * reply->keysyms_per_keycode; ++i)
            if (syms[i] == 0x1008FF12)
                keycode = uint8_t(setup->min_keycode + i / reply->keysyms_per_keycode);
        // The keysyms point into the reply, so it can be freed only after the search.
        std::free(reply);
        // The check waits for the server's answer, so the grab is settled when the constructor
        // ends. A key that another client has grabbed gives an error here.
        xcb_generic_error_t* error = xcb_request_check(
            c,
            xcb_grab_key_checked(c, 0, root, 0, keycode, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        held = keycode != 0 && !error;
        std::free(error);
    }
    // The server drops a client's grabs when its connection closes, which is what frees the key.
    ~OtherKeyHolder() { xcb_disconnect(c); }

    xcb_connection_t* c;
    xcb_window_t root = 0;
    uint8_t keycode = 0;
    bool held = false;
};

class VolumeKeysRig : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the rig's X server";
    }
};

TEST_F(VolumeKeysRig, EachKeyArrivesWhileGrabbedAndNoneAfterTheRelease) {
    VolumeKeys keys;
    ASSERT_EQ(keys.grab(), VolumeKeys::GrabResult::Grabbed);
    QSignalSpy spy(&keys, &VolumeKeys::pressed);
    // X matches a grab against the exact modifiers, so a key pressed with Num Lock on is a
    // separate case. The last row switches Num Lock on, presses the key and switches it off again
    // for the tests that follow.
    const std::pair<const char*, VolumeKeys::Key> cases[] = {
        {"XF86AudioRaiseVolume", VolumeKeys::Key::RaiseVolume},
        {"XF86AudioLowerVolume", VolumeKeys::Key::LowerVolume},
        {"XF86AudioMute", VolumeKeys::Key::Mute},
        {"Num_Lock XF86AudioRaiseVolume Num_Lock", VolumeKeys::Key::RaiseVolume},
    };
    for (const auto& [name, key] : cases) {
        spy.clear();
        // The names in a row are sent one by one, in order. Only the volume key among them may
        // raise the signal.
        for (const QString& k : QString::fromLatin1(name).split(' ')) xdotoolKey(k);
        ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 3000)) << name;
        EXPECT_EQ(spy.at(0).at(0).value<VolumeKeys::Key>(), key) << name;
    }

    keys.release();
    spy.clear();
    xdotoolKey(QStringLiteral("XF86AudioMute"));
    // The absence of a signal cannot be waited for, so the key gets a fixed time in which it could
    // still arrive.
    QTest::qWait(300);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(keys.isGrabbed());
}

TEST_F(VolumeKeysRig, AKeyHeldByAnotherClientFailsTheGrabWholeUntilItIsFreed) {
    VolumeKeys keys;
    {
        // The inner block limits the life of the other client. Its end closes the connection, so
        // the last grab finds the key free.
        OtherKeyHolder other;
        ASSERT_TRUE(other.held);
        EXPECT_EQ(keys.grab(), VolumeKeys::GrabResult::HeldByOther);
        EXPECT_FALSE(keys.isGrabbed());
        // Nothing of the failed grab stays: the key next to mute (lower volume) is still free.
        xcb_generic_error_t* error = xcb_request_check(
            other.c, xcb_grab_key_checked(other.c, 0, other.root, 0, other.keycode + 1,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        // If the failed grab had kept this key, the server would answer with an error. No error
        // means the other client could take it.
        EXPECT_EQ(error, nullptr);
        std::free(error);
    }
    // The same object must be able to try again after a failed grab.
    EXPECT_EQ(keys.grab(), VolumeKeys::GrabResult::Grabbed);
}

}  // namespace
