// The volume keys (the microphone-mute key among them) grabbed on the rig's X server:
// xdotool's key presses reach the program whichever window has the focus, a key another client
// holds makes the grab fail whole, and keys wanted while held elsewhere are taken once the
// other client lets them go.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "XKeyHolder.h"
#include "ui/desktop/VolumeKeys.h"

namespace {

void xdotoolKey(const QString& key) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), key}), 0);
}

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
    const std::pair<const char*, VolumeKeys::Key> cases[] = {
        {"XF86AudioRaiseVolume", VolumeKeys::Key::RaiseVolume},
        {"XF86AudioLowerVolume", VolumeKeys::Key::LowerVolume},
        {"XF86AudioMute", VolumeKeys::Key::Mute},
        {"XF86AudioMicMute", VolumeKeys::Key::MicrophoneMute},
        {"Num_Lock XF86AudioRaiseVolume Num_Lock", VolumeKeys::Key::RaiseVolume},
    };
    for (const auto& [name, key] : cases) {
        spy.clear();
        for (const QString& k : QString::fromLatin1(name).split(' ')) xdotoolKey(k);
        ASSERT_TRUE(QTest::qWaitFor([&] { return spy.count() == 1; }, 3000)) << name;
        EXPECT_EQ(spy.at(0).at(0).value<VolumeKeys::Key>(), key) << name;
    }

    keys.release();
    spy.clear();
    xdotoolKey(QStringLiteral("XF86AudioMute"));
    QTest::qWait(300);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(keys.isGrabbed());
}

TEST_F(VolumeKeysRig, AKeyHeldByAnotherClientFailsTheGrabWholeUntilItIsFreed) {
    VolumeKeys keys;
    {
        XKeyHolder other(XKeyHolder::kMute);
        ASSERT_TRUE(other.held);
        EXPECT_EQ(keys.grab(), VolumeKeys::GrabResult::HeldByOther);
        EXPECT_FALSE(keys.isGrabbed());
        // Nothing of the failed grab stays: the key next to mute (lower volume) is still free.
        EXPECT_TRUE(other.grab(other.keycode + 1));
    }
    EXPECT_EQ(keys.grab(), VolumeKeys::GrabResult::Grabbed);
    keys.release();
    {
        // The microphone-mute key is one of the set, under the same rule.
        XKeyHolder other(XKeyHolder::kMicrophoneMute);
        ASSERT_TRUE(other.held);
        EXPECT_EQ(keys.grab(), VolumeKeys::GrabResult::HeldByOther);
        EXPECT_FALSE(keys.isGrabbed());
    }
    EXPECT_EQ(keys.grab(), VolumeKeys::GrabResult::Grabbed);
}

// The slow retry runs only while another client holds the keys: it takes them soon after they
// are freed and stops; retry() tries at once; release() stops waiting.
TEST_F(VolumeKeysRig, KeysHeldElsewhereAreTakenOnceFreedAndTheRetryStopsThen) {
    VolumeKeys keys;
    EXPECT_EQ(keys.grabWhenFree(), VolumeKeys::GrabResult::Grabbed);
    EXPECT_FALSE(keys.isWaiting()) << "nothing to wait for";
    keys.release();

    auto other = std::make_unique<XKeyHolder>(XKeyHolder::kMute);
    ASSERT_TRUE(other->held);
    keys.setRetryInterval(std::chrono::milliseconds(50));
    EXPECT_EQ(keys.grabWhenFree(), VolumeKeys::GrabResult::HeldByOther);
    QTest::qWait(200);  // a few tries against the held key change nothing
    EXPECT_TRUE(keys.isWaiting());
    EXPECT_FALSE(keys.isGrabbed());
    other.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return keys.isGrabbed(); }, 3000));
    EXPECT_FALSE(keys.isWaiting());
    EXPECT_FALSE(XKeyHolder(XKeyHolder::kMute).held) << "the program holds the key now";
    keys.release();

    // The minute is not waited for: retry() asks at once, and release() ends the waiting.
    keys.setRetryInterval(std::chrono::minutes(1));
    other = std::make_unique<XKeyHolder>(XKeyHolder::kMute);
    EXPECT_EQ(keys.grabWhenFree(), VolumeKeys::GrabResult::HeldByOther);
    keys.retry();
    EXPECT_FALSE(keys.isGrabbed());
    other.reset();
    keys.retry();
    EXPECT_TRUE(keys.isGrabbed());
    EXPECT_FALSE(keys.isWaiting());
    keys.release();
    other = std::make_unique<XKeyHolder>(XKeyHolder::kMute);
    EXPECT_EQ(keys.grabWhenFree(), VolumeKeys::GrabResult::HeldByOther);
    keys.release();
    EXPECT_FALSE(keys.isWaiting());
    other.reset();
    keys.retry();
    EXPECT_FALSE(keys.isGrabbed()) << "released keys are not wanted any more";
}

}  // namespace
