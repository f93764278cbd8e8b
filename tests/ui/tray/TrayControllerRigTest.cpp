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
#include "ui/tray/TrayController.h"

namespace {

// Returns when the tool has ended, but the window and the icon see the input only once this
// process's event loop turns, so callers wait afterwards. A failed ASSERT here leaves just this
// helper, not the test that called it.
void xdotool(const QStringList& args) {
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), args), 0)
        << args.join(' ').toStdString();
}

class TrayRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs the rig's X server";
        window.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        window.resize(80, 134);
        window.move(300, 200);
        window.show();
        // Closes the circle: the tray asks the host to toggle, the host flips its flag and calls
        // back, and only then does the icon change.
        host.onToggleMute = [this] {
            host.muted ? tray.showMutedTrayIcon() : tray.showOriginalTrayIcon();
        };
        tray.initTrayIcons(0, 0);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QSystemTrayIcon::isSystemTrayAvailable());
        ASSERT_NE(qtIcon(), nullptr) << "the tray chose the status-notifier item";
        // The clicks aim at the centre of this geometry, so no test may start while it is still
        // empty.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !qtIcon()->geometry().isEmpty(); }, 5000))
            << "the icon was not embedded in the tray";
        QTest::qWait(200);  // let the tray host lay the icon out
    }
    void TearDown() override { xdotool({"mousemove", "0", "0"}); }

    QSystemTrayIcon* qtIcon() const { return tray.findChild<QSystemTrayIcon*>(); }
    // Puts a pointer move in front of the given xdotool commands, so {"click", "1"} becomes one
    // run of "mousemove x y click 1". The position is read anew for each call, since the tray host
    // may move the icon.
    void clickIcon(const QStringList& click) {
        const QPoint c = qtIcon()->geometry().center();
        xdotool(QStringList{"mousemove", QString::number(c.x()), QString::number(c.y())} + click);
    }
    // After this wait a further click can no longer pair with the last one as a double click. The
    // extra 300 ms leave time for the effects of the timer running out.
    void waitOutDoubleClick() {
        QTest::qWait(tray.visibility().doubleClickTimer().interval() + 300);
    }
    // Window 0 makes grabWindow() take the screen itself, so this is what the tray really shows
    // and not the icon the program has set.
    QImage trayPixels() const {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, qtIcon()->geometry().x(), qtIcon()->geometry().y(),
                         qtIcon()->geometry().width(), qtIcon()->geometry().height())
            .toImage();
    }
    QString caption() const { return tray.menu().minimizeAction()->text(); }

    // The tray is declared last because it is built from the window and the host; it is also
    // destroyed first, while both still exist.
    QWidget window;
    RecordingTrayHost host;
    TrayController tray{&window, host};
};

TEST_F(TrayRigTest, ClickHidesAndSecondClickShows) {
    clickIcon({"click", "1"});
    waitOutDoubleClick();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(caption(), QStringLiteral("Restore"));
    // A click on the icon sets startMinimized; a minimise through the window manager, tested
    // below, hides the window too but leaves it false.
    EXPECT_TRUE(tray.visibility().startMinimized());

    clickIcon({"click", "1"});
    waitOutDoubleClick();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(caption(), QStringLiteral("Minimize"));
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(TrayRigTest, DoubleClickMutesOnceAndTheIconSwitches) {
    tray.setDoubleClickMute(true);
    const QImage unmuted = trayPixels();
    // The 80 ms between the clicks must stay below the double-click interval. The pair then counts
    // as one request, and the window stays because neither click acts alone.
    clickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
    waitOutDoubleClick();
    EXPECT_EQ(host.calls, QStringList{"ToggleMute"});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(caption(), QStringLiteral("Minimize"));
    QTest::qWait(200);
    EXPECT_NE(trayPixels(), unmuted) << "the tray still shows the unmuted icon";

    clickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
    waitOutDoubleClick();
    EXPECT_EQ(host.calls, (QStringList{"ToggleMute", "ToggleMute"}));
    QTest::qWait(200);
    // The images must be equal pixel for pixel, so both are grabbed with the pointer off or on the
    // icon as the clicks left it, after a pause for repainting.
    EXPECT_EQ(trayPixels(), unmuted);
}

TEST_F(TrayRigTest, SystemMinimizeHidesAndTheMenuRestores) {
    tray.initSettings(5, true, false, false);
    tray.visibility().enableIdleTimer();
    // The request goes through the window manager and bypasses the controller, which has to notice
    // the minimised state and turn it into a hidden window.
    xdotool({"windowminimize", QString::number(window.winId())});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 3000));
    EXPECT_EQ(caption(), QStringLiteral("Restore"));
    EXPECT_FALSE(tray.visibility().startMinimized());
    EXPECT_TRUE(tray.visibility().idleTimer().isActive());

    tray.menu().minimizeAction()->trigger();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Showing the window is not enough: the minimised state has to be cleared as well.
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(caption(), QStringLiteral("Minimize"));
    // It stays shown: no late state change from the window manager hides it again.
    QTest::qWait(300);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(TrayRigTest, MiddleClickMutesAndTheWheelAsksForSteps) {
    QList<int> steps;
    QObject::connect(&tray, &TrayController::volumeStepsRequested, [&](int n) { steps << n; });
    // X11 reports the wheel as buttons 4 (up) and 5 (down). Two up and one down must arrive as 1,
    // 1, -1, not summed up to 1.
    clickIcon({"click", "4", "click", "4", "click", "5"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return steps.size() == 3; }, 3000));
    EXPECT_EQ(steps, (QList<int>{1, 1, -1}));

    clickIcon({"click", "2"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.calls.isEmpty(); }, 3000));
    waitOutDoubleClick();
    EXPECT_EQ(host.calls, QStringList{"ToggleMute"});
    EXPECT_TRUE(window.isVisible()) << "a middle click is no single click";
}

TEST_F(TrayRigTest, ClicksActOnTheRelease) {
    clickIcon({"mousedown", "1"});
    waitOutDoubleClick();
    EXPECT_TRUE(window.isVisible()) << "acted on the press";
    // The button has been held for longer than the double-click interval, yet the timer is idle: a
    // press alone must not start it.
    EXPECT_FALSE(tray.visibility().doubleClickTimer().isActive());
    xdotool({"mouseup", "1"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 3000));

    clickIcon({"mousedown", "3"});
    QTest::qWait(300);
    EXPECT_FALSE(tray.menu().mainMenu()->isVisible()) << "the menu opened on the press";
    xdotool({"mouseup", "3"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.menu().mainMenu()->isVisible(); }, 3000));
    tray.menu().mainMenu()->close();
}

TEST_F(TrayRigTest, RightClickOnlyOpensTheMenu) {
    clickIcon({"click", "3"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return tray.menu().mainMenu()->isVisible(); }, 3000));
    // Waiting the interval out would reveal a right click that was also taken for a delayed single
    // click.
    waitOutDoubleClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(caption(), QStringLiteral("Minimize"));
    EXPECT_TRUE(host.calls.isEmpty());
    tray.menu().mainMenu()->close();
}

// Another program takes the keyboard focus from the window while the menu is open (the tray or
// the window manager does so at times, right after a click): the menu stays until the user
// closes it. Qt closes every popup when the program loses the focus, which took away menus
// that had just opened.
TEST_F(TrayRigTest, TheMenuStaysOpenWhenAnotherProgramTakesTheFocus) {
    // The program must hold the focus first, or there would be none to lose.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    clickIcon({"click", "3"});
    QMenu* menu = tray.menu().mainMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 3000));
    QProcess search;
    search.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--class", "^trayer$"});
    ASSERT_TRUE(search.waitForFinished(5000));
    // The search prints one window id per line, and the first will do.
    const QByteArray other = search.readAllStandardOutput().split('\n').first().trimmed();
    ASSERT_FALSE(other.isEmpty()) << "no tray host window";
    xdotool({"windowfocus", QString::fromLatin1(other)});
    // A null focusWindow() means that no window of this program has the focus, so the check of the
    // menu below really tests the loss.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == nullptr; }, 3000))
        << "the program kept the focus";
    QTest::qWait(300);
    EXPECT_TRUE(menu->isVisible()) << "the menu closed as the focus went";
    // It still has the keys.
    xdotool({"key", "Escape"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu->isVisible(); }, 3000));
}

}  // namespace
