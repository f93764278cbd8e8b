// The tray controller under the rig's X server and tray host: real clicks on the embedded
// tray icon, through xdotool.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>

#include "RecordingTrayHost.h"
#include "ui/TrayController.h"

namespace {

// Waits for xdotool to end, so the input has been sent on return. An ASSERT needs a void function,
// and its failure leaves only this helper, not the calling test.
void Xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0)
        << args.join(' ').toStdString();
}

class TrayRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the rig's X server";
        // Set before show(), because changing the flags of a visible window hides it. Staying on
        // top without a frame keeps other windows from covering it.
        window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window.resize(80, 134);
        window.move(300, 200);
        window.show();
        // The recording host only notes the call, so this does the main window's part and switches
        // the icon to match the mute state.
        host.OnToggleMute = [this] {
            host.Muted ? tray.ShowMutedTrayIcon() : tray.ShowOriginalTrayIcon();
        };
        tray.InitTrayIcons(0, 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
        // Embedding happens some time after the icon is shown, and until then its geometry is
        // empty. ClickIcon() and TrayPixels() both depend on that geometry.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !tray.TrayIcon()->geometry().isEmpty(); }, 5000))
            << "the icon was not embedded in the tray";
        QTest::qWait(200);  // let the tray host lay the icon out
    }
    void TearDown() override { Xdotool({"mousemove", "0", "0"}); }

    // Moves and clicks in one xdotool run: {"click", "1"} becomes "mousemove X Y click 1", with X
    // and Y the centre of the icon. The position is read anew on each call, as the tray may move
    // the icon.
    void ClickIcon(const QStringList& click) {
        const QPoint c = tray.TrayIcon()->geometry().center();
        Xdotool(QStringList{"mousemove", QString::number(c.x()), QString::number(c.y())} + click);
    }
    // The margin is wider than the bare interval needs, since the clicks travel through the X
    // server before the controller sees them.
    void WaitOutDoubleClick() { QTest::qWait(tray.DoubleClickTimer().interval() + 300); }
    // Window id 0 means the whole screen, so this takes what the tray really displays and not
    // merely the icon that was set.
    QImage TrayPixels() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, tray.TrayIcon()->geometry().x(), tray.TrayIcon()->geometry().y(),
                         tray.TrayIcon()->geometry().width(), tray.TrayIcon()->geometry().height())
            .toImage();
    }
    QString Caption() const { return tray.MinimizeAction()->text(); }

    QWidget window;
    TRecordingTrayHost host;
    TTrayController tray{&window, host};
};

TEST_F(TrayRigTest, ClickHidesAndSecondClickShows) {
    ClickIcon({"click", "1"});
    WaitOutDoubleClick();
    // With a real tray the window is hidden altogether, not just minimized.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Caption(), QStringLiteral("Restore"));
    EXPECT_TRUE(tray.StartMinimized());

    ClickIcon({"click", "1"});
    WaitOutDoubleClick();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(Caption(), QStringLiteral("Minimize"));
    EXPECT_TRUE(host.Calls.isEmpty());
}

TEST_F(TrayRigTest, DoubleClickMutesOnceAndTheIconSwitches) {
    tray.SetDoubleClickMute(true);
    const QImage unmuted = TrayPixels();
    // Two presses 80 ms apart have to fall within the double-click interval, or they would count
    // as two single clicks.
    ClickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
    WaitOutDoubleClick();
    EXPECT_EQ(host.Calls, QStringList{"ToggleMute"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Caption(), QStringLiteral("Minimize"));
    // The tray repaints in its own time, so the picture is taken a little later.
    QTest::qWait(200);
    EXPECT_NE(TrayPixels(), unmuted) << "the tray still shows the unmuted icon";

    ClickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
    WaitOutDoubleClick();
    EXPECT_EQ(host.Calls, (QStringList{"ToggleMute", "ToggleMute"}));
    QTest::qWait(200);
    EXPECT_EQ(TrayPixels(), unmuted);
}

TEST_F(TrayRigTest, SystemMinimizeHidesAndTheMenuRestores) {
    tray.InitSettings(5, true, false, false);
    tray.EnableIdleTimer();
    // This request comes from outside the program, so the controller learns of it only through the
    // window's state change. It must hide the window, yet leave StartMinimized() and the idle
    // timer as they were.
    Xdotool({"windowminimize", QString::number(window.winId())});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 3000));
    EXPECT_EQ(Caption(), QStringLiteral("Restore"));
    EXPECT_FALSE(tray.StartMinimized());
    EXPECT_TRUE(tray.IdleTimer().isActive());

    tray.MinimizeAction()->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(Caption(), QStringLiteral("Minimize"));
    // It stays shown: no late state change from the window manager hides it again.
    QTest::qWait(300);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TrayRigTest, RightClickOnlyOpensTheMenu) {
    ClickIcon({"click", "3"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.MainMenu()->isVisible(); }, 3000));
    // A click wrongly taken for a left one would act only after the interval, so the checks wait
    // until it has passed.
    WaitOutDoubleClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(Caption(), QStringLiteral("Minimize"));
    EXPECT_TRUE(host.Calls.isEmpty());
    // An open popup holds the mouse and keyboard, so it is closed before the test ends.
    tray.MainMenu()->close();
}

}  // namespace
