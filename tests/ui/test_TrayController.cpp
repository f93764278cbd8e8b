// The tray controller under the offscreen platform, which has no tray: the window then goes
// to the task bar (minimized) instead of out of sight. The rig test covers the real tray.
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QStyleHints>
#include <QSystemTrayIcon>
#include <QTest>
#include <QWidget>
#include <ostream>

#include "RecordingTrayHost.h"
#include "ui/TrayController.h"

namespace {

// Renders both icons at one size and in one pixel format, because QIcon has no comparison of its
// own and images of different formats do not compare equal.
QImage Pixels(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

class TrayControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // real tray, where its expectations about the task bar would not hold.
        ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
        window.resize(80, 134);
        // InTray() also counts a window that was never shown, so the window must be visible before
        // a test begins.
        window.show();
        tray.InitTrayIcons(0, 0);
    }
    // Emits the icon's own signal, since there is no icon on the screen to click. The reason tells
    // the controller which kind of click it was.
    void Click(QSystemTrayIcon::ActivationReason reason = QSystemTrayIcon::Trigger) {
        emit tray.TrayIcon()->activated(reason);
    }
    // Waits until the double-click interval has surely passed.
    void WaitOutDoubleClick() { QTest::qWait(tray.DoubleClickTimer().interval() + 150); }
    bool InTray() const { return window.isMinimized() || !window.isVisible(); }
    QString Caption() const { return tray.MinimizeAction()->text(); }

    // The controller takes the window and the host, so it is declared after them: it is built last
    // and destroyed first.
    QWidget window;
    TRecordingTrayHost host;
    TTrayController tray{&window, host};
};

TEST_F(TrayControllerTest, MenuHoldsItsItemsInOrderAndEachReachesItsAction) {
    QStringList texts;
    for (QAction* a : tray.MainMenu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"Minimize", "-", "Mute", "Mixer", "Options...", "Multimedia...",
                                  "-", "About...", "-", "Exit"}));

    // Separators have nothing to trigger, and Minimize acts on the window instead of the host. The
    // six that remain must reach the host in menu order.
    for (QAction* a : tray.MainMenu()->actions())
        if (!a->isSeparator() && a != tray.MinimizeAction()) a->trigger();
    EXPECT_EQ(host.Calls, (QStringList{"ToggleMute", "LaunchApplication", "OptionsClick",
                                       "MultimediaClick", "AboutClick", "ExitClick"}));

    // A single ampersand in a menu text marks a shortcut letter, so it has to be doubled to be
    // seen. Index 3 is the Mixer item, as the separator at index 1 counts too.
    tray.SetLaunchName(QStringLiteral("Bass & Treble"));
    EXPECT_EQ(tray.MainMenu()->actions()[3]->text(), QStringLiteral("Bass && Treble"));
    EXPECT_EQ(tray.TrayIcon()->toolTip(), QStringLiteral("Quillotrope"));
    EXPECT_EQ(tray.TrayIcon()->contextMenu(), tray.MainMenu());
}

TEST_F(TrayControllerTest, DoubleClickIntervalIsTheDesktopsOrFiveHundred) {
    const int desktop = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A desktop that reports zero or less would leave no time for a second click, hence the
    // fallback of 500 ms.
    EXPECT_EQ(tray.DoubleClickTimer().interval(), desktop > 0 ? desktop : 500);
}

// One row of the click table: the events sent and the setting they meet, then the host calls and
// the window state expected once the interval is over.
struct TClickCase {
    const char* Name;
    QList<QSystemTrayIcon::ActivationReason> Events;
    bool DoubleClickMute;
    QStringList Calls;
    bool InTray;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TClickCase. Without it a failure would print the raw bytes of the row.
void PrintTo(const TClickCase& c, std::ostream* os) {
    *os << c.Name;
}

// The fixture already derives from Test, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class TrayClickTest : public TrayControllerTest,
                      public ::testing::WithParamInterface<TClickCase> {};

TEST_P(TrayClickTest, ActsOnceAfterTheInterval) {
    const TClickCase& c = GetParam();
    // The arguments are the idle time in seconds, idle minimize, start minimized and double-click
    // mute.
    tray.InitSettings(5, false, false, c.DoubleClickMute);
    // The events follow one another without a turn of the event loop, so the double-click timer
    // cannot fire between them.
    for (auto reason : c.Events) Click(reason);
    // Nothing happens at once: a single click waits to know it was not a double click.
    EXPECT_TRUE(host.Calls.isEmpty());
    EXPECT_FALSE(InTray());
    WaitOutDoubleClick();
    EXPECT_EQ(host.Calls, c.Calls);
    EXPECT_EQ(InTray(), c.InTray);
    EXPECT_EQ(Caption(), c.InTray ? QStringLiteral("Restore") : QStringLiteral("Minimize"));
    // A timer still running here would act a second time on the same clicks.
    EXPECT_FALSE(tray.DoubleClickTimer().isActive());
}

using R = QSystemTrayIcon::ActivationReason;
// A double click may come as Trigger and DoubleClick or as two Triggers, and both must give one
// call. A third click within the interval adds nothing. The row's name becomes the end of the
// test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TrayClickTest,
    ::testing::Values(
        TClickCase{"SingleClickMinimizes", {R::Trigger}, true, {}, true},
        TClickCase{"DoubleClickMutes", {R::Trigger, R::DoubleClick}, true, {"ToggleMute"}, false},
        TClickCase{"DoubleClickLaunches",
                   {R::Trigger, R::DoubleClick},
                   false,
                   {"LaunchApplication"},
                   false},
        TClickCase{
            "TwoSingleClicksCountAsDouble", {R::Trigger, R::Trigger}, true, {"ToggleMute"}, false},
        TClickCase{"ThreeClicksActOnce",
                   {R::Trigger, R::DoubleClick, R::Trigger},
                   true,
                   {"ToggleMute"},
                   false},
        TClickCase{"RightAndMiddleClicksDoNothing", {R::Context, R::MiddleClick}, true, {}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TrayControllerTest, SecondSingleClickRestores) {
    Click();
    WaitOutDoubleClick();
    // The same click hides or shows depending on the state, so the second half means something
    // only if the first click hid the window.
    ASSERT_TRUE(InTray());
    Click();
    WaitOutDoubleClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(Caption(), QStringLiteral("Minimize"));
}

// The one menu action works both ways. Going to the tray stops the idle timer, and coming back
// starts it again as long as idle minimize is on.
TEST_F(TrayControllerTest, MinimizeAndRestoreSetCaptionStateAndIdleTimer) {
    tray.InitSettings(5, true, false, false);
    tray.EnableIdleTimer();
    ASSERT_TRUE(tray.IdleTimer().isActive());

    tray.MinimizeAction()->trigger();
    EXPECT_TRUE(InTray());
    EXPECT_EQ(Caption(), QStringLiteral("Restore"));
    EXPECT_TRUE(tray.StartMinimized());
    EXPECT_FALSE(tray.IdleTimer().isActive());

    tray.MinimizeAction()->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(Caption(), QStringLiteral("Minimize"));
    EXPECT_FALSE(tray.StartMinimized());
    EXPECT_TRUE(tray.IdleTimer().isActive());

    // With idle minimize off, a restore leaves the idle timer off.
    tray.SetIdleMinimize(false);
    tray.MinimizeToTray();
    tray.RestoreFromTray();
    EXPECT_FALSE(tray.IdleTimer().isActive());
}

// A minimize that did not come from the controller changes only the caption. StartMinimized()
// stays false and the idle timer runs on, unlike after the menu's own Minimize.
TEST_F(TrayControllerTest, SystemMinimizeOffersRestoreAndKeepsTheRest) {
    tray.InitSettings(5, true, false, false);
    tray.EnableIdleTimer();
    window.showMinimized();  // as the window manager would
    EXPECT_EQ(Caption(), QStringLiteral("Restore"));
    EXPECT_FALSE(tray.StartMinimized());
    EXPECT_TRUE(tray.IdleTimer().isActive());

    tray.MinimizeAction()->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(Caption(), QStringLiteral("Minimize"));
}

// The controller has to notice a restore it did not start itself, and clear the StartMinimized()
// state that MinimizeToTray() had set.
TEST_F(TrayControllerTest, RestoringFromTheTaskBarCountsAsRestore) {
    tray.MinimizeToTray();
    ASSERT_TRUE(window.isMinimized());
    window.showNormal();  // the user picks the window in the task bar
    EXPECT_EQ(Caption(), QStringLiteral("Minimize"));
    EXPECT_FALSE(tray.StartMinimized());
}

TEST_F(TrayControllerTest, IdleMinimizeWaitsForAClosedDialog) {
    tray.InitSettings(1, true, false, false);
    tray.StartUp();
    EXPECT_FALSE(tray.IdleTimer().isActive()) << "a fresh start waits for the first click";
    EXPECT_EQ(tray.IdleTimer().interval(), 1000);

    tray.EnableIdleTimer();  // the release of a click in the window
    QTest::qWait(400);
    tray.EnableIdleTimer();  // switching on a running timer keeps its countdown
    // After 400 of 1000 ms about 600 remain. A restarted countdown would show nearly 1000, so the
    // limit of 800 tells the two apart.
    EXPECT_LT(tray.IdleTimer().remainingTime(), 800);

    tray.SetDialogOpen(true);
    // With the 400 ms before, 1400 ms have passed, so the 1000 ms timeout has come while the
    // dialog was open. The timer must stay active to try again later.
    QTest::qWait(1000);
    EXPECT_FALSE(InTray()) << "the options dialog is open";
    EXPECT_TRUE(tray.IdleTimer().isActive());

    tray.SetDialogOpen(false);
    // The next timeout is at most one second away, and 1500 ms leaves room for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return InTray(); }, 1500));
    EXPECT_EQ(Caption(), QStringLiteral("Restore"));
    EXPECT_FALSE(tray.IdleTimer().isActive());
}

TEST_F(TrayControllerTest, IdleTimeChangesAndZeroNeverSpins) {
    tray.InitSettings(5, true, false, false);
    tray.EnableIdleTimer();
    tray.SetIdleTime(7);
    EXPECT_EQ(tray.IdleTimer().interval(), 7000);
    EXPECT_TRUE(tray.IdleTimer().isActive());
    // The old countdown had at most 5000 ms left, so more than 6000 shows that the new time counts
    // from now.
    EXPECT_GT(tray.IdleTimer().remainingTime(), 6000);

    // A QTimer with interval zero fires on each turn of the event loop. Zero therefore stops the
    // timer, and EnableIdleTimer() must not start it again.
    tray.SetIdleTime(0);
    EXPECT_FALSE(tray.IdleTimer().isActive());
    tray.EnableIdleTimer();
    EXPECT_FALSE(tray.IdleTimer().isActive());
    // 3000000 s are 3000000000 ms, above the int limit of 2147483647. A plain product would not
    // fit, and the interval must still come out positive.
    tray.SetIdleTime(3000000);  // seconds beyond what milliseconds hold in an int
    EXPECT_GT(tray.IdleTimer().interval(), 0);

    tray.SetIdleMinimize(false);
    EXPECT_FALSE(tray.IdleTimer().isActive());
    // Switching the setting on starts the timer by itself, with no EnableIdleTimer() call.
    tray.SetIdleMinimize(true);
    EXPECT_TRUE(tray.IdleTimer().isActive());
    tray.StopIdleTimer();  // a press in the window
    EXPECT_FALSE(tray.IdleTimer().isActive());
}

TEST_F(TrayControllerTest, StartMinimizedHidesRightAfterStartUp) {
    tray.InitSettings(5, false, true, false);
    tray.StartUp();
    // StartUp() returns with the window still shown. The hiding follows in a later turn of the
    // event loop, which the wait below provides.
    EXPECT_FALSE(InTray());
    EXPECT_TRUE(QTest::qWaitFor([&] { return InTray(); }, 1000));
    EXPECT_EQ(Caption(), QStringLiteral("Restore"));
    EXPECT_TRUE(tray.StartMinimized());
}

TEST_F(TrayControllerTest, IconFollowsMuteAndSettersStoreOnlyChanges) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(tray.OriginalIcon(i).isNull()) << i;
        ASSERT_FALSE(tray.MutedIcon(i).isNull()) << i;
        // The later checks tell icons apart by their pixels, so the two images of an index must
        // really differ.
        EXPECT_NE(Pixels(tray.OriginalIcon(i)), Pixels(tray.MutedIcon(i))) << i;
    }
    EXPECT_EQ(Pixels(tray.TrayIcon()->icon()), Pixels(tray.OriginalIcon(0)));

    host.Muted = true;
    tray.ShowMutedTrayIcon();
    // The new original is kept for later but not shown, because the muted icon is on display. It
    // appears only after ShowOriginalTrayIcon() below.
    tray.SetTrayIconOriginal(2);  // changed in the options while muted
    EXPECT_EQ(Pixels(tray.TrayIcon()->icon()), Pixels(tray.MutedIcon(0)));
    tray.SetTrayIconMuted(3);
    EXPECT_EQ(Pixels(tray.TrayIcon()->icon()), Pixels(tray.MutedIcon(3)));
    host.Muted = false;
    tray.ShowOriginalTrayIcon();
    EXPECT_EQ(Pixels(tray.TrayIcon()->icon()), Pixels(tray.OriginalIcon(2)));

    // These repeat the values already set, so they must write nothing. Of the six setter calls up
    // to here only three reach the host.
    tray.SetTrayIconOriginal(2);
    tray.SetTrayIconMuted(3);
    tray.SetDoubleClickMute(true);
    tray.SetDoubleClickMute(true);
    EXPECT_EQ(host.Writes, (QStringList{"Colors/FTrayIconOriginal=2", "Colors/FTrayIconMuted=3",
                                        "FDoubleClickMute=1"}));

    // A stored index out of range shows the first image rather than nothing.
    tray.SetTrayIconOriginal(9);
    EXPECT_EQ(Pixels(tray.TrayIcon()->icon()), Pixels(tray.OriginalIcon(0)));
}

}  // namespace
