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
#include <QWheelEvent>
#include <QWidget>
#include <ostream>

#include "RecordingTrayHost.h"
#include "ui/tray/TrayController.h"

namespace {

// Renders the icon at one size and in one pixel format, so that two icons can be compared as
// images. QIcon has no equality of its own, and QImage's comparison takes images of different
// formats as unequal.
QImage pixels(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The tests play the desktop's part: they emit signals on Qt's tray icon, trigger menu items or
// change the window directly. They then read the outcome from the window's state, the menu's texts
// and checks, and what the host recorded.
class TrayControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // On a platform with a real tray the window would be hidden rather than minimized, and the
        // tests that assert isMinimized() would not hold. A failed assertion here also keeps the
        // test body from running.
        ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
        window.resize(80, 134);
        window.show();
        tray.initTrayIcons(0, 0);
        ASSERT_NE(qtIcon(), nullptr) << "with no status-notifier watcher the icon is Qt's";
    }
    // Finds the icon among the controller's children at each call. The other helpers and the tests
    // use the result unchecked, relying on the assertion in SetUp.
    QSystemTrayIcon* qtIcon() const { return tray.findChild<QSystemTrayIcon*>(); }
    void click(QSystemTrayIcon::ActivationReason reason = QSystemTrayIcon::Trigger) {
        emit qtIcon()->activated(reason);
    }
    // Waits until the double-click interval has surely passed.
    void waitOutDoubleClick() {
        // qWait runs the event loop, without which the timer could never deliver its timeout; a
        // plain sleep would not do. With an interval of 500 ms the wait is 650 ms.
        QTest::qWait(tray.visibility().doubleClickTimer().interval() + 150);
    }
    // Takes both forms of being away: minimized to the task bar, as here without a tray, or
    // hidden.
    bool inTray() const { return window.isMinimized() || !window.isVisible(); }
    QString caption() const { return tray.menu().minimizeAction()->text(); }

    QWidget window;
    RecordingTrayHost host;
    // Declared last because it is built from the window and the host: members are destroyed in
    // reverse order, so both outlive it.
    TrayController tray{&window, host};
};

TEST_F(TrayControllerTest, MenuHoldsItsItemsInOrderAndEachReachesItsAction) {
    QStringList texts;
    for (QAction* a : tray.menu().mainMenu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(texts, (QStringList{"Minimize", "-", "Mute", "Loudness", "Output", "Mixer",
                                  "Options...", "Multimedia...", "-", "About...", "-", "Exit"}))
        << "Applications and Microphone absent until a sound system offers them";

    // Minimize is left out because it acts on the window, and Output because it only opens a
    // submenu. The seven items left must give seven calls in menu order, with Mixer arriving as
    // LaunchApplication.
    for (QAction* a : tray.menu().mainMenu()->actions())
        if (!a->isSeparator() && a != tray.menu().minimizeAction() && !a->menu()) a->trigger();
    EXPECT_EQ(host.calls,
              (QStringList{"ToggleMute", "ToggleLoudness", "LaunchApplication", "OptionsClick",
                           "MultimediaClick", "AboutClick", "ExitClick"}));
    EXPECT_TRUE(tray.menu().loudnessAction()->isChecked()) << "the host's answer is shown";

    tray.menu().setLaunchName(QStringLiteral("Bass & Treble"));
    // A single ampersand in a menu text marks a keyboard shortcut and would vanish, so the menu
    // has to double it. Index 5 is the Mixer item, counting separators: Minimize, separator, Mute,
    // Loudness, Output, Mixer.
    EXPECT_EQ(tray.menu().mainMenu()->actions()[5]->text(), QStringLiteral("Bass && Treble"));
    EXPECT_EQ(qtIcon()->toolTip(), QStringLiteral("Quillotrope"));
    EXPECT_EQ(qtIcon()->contextMenu(), tray.menu().mainMenu());
}

TEST_F(TrayControllerTest, DoubleClickIntervalIsTheDesktopsOrFiveHundred) {
    const int desktop = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    // A desktop value of 0 or less cannot be used: a timer of 0 ms fires at the next pass of the
    // event loop and leaves no time for a second click.
    EXPECT_EQ(tray.visibility().doubleClickTimer().interval(), desktop > 0 ? desktop : 500);
}

// One row of the click table: the activations in the order they are sent, the double-click
// setting, then the host calls and the window state expected once the interval is over.
struct ClickCase {
    const char* name;
    QList<QSystemTrayIcon::ActivationReason> events;
    bool doubleClickMute;
    QStringList calls;
    bool inTray;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure; without it the
// struct would appear as raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class TrayClickTest : public TrayControllerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(TrayClickTest, ActsOnceAfterTheInterval) {
    const ClickCase& c = GetParam();
    // The arguments are the idle time in seconds, idle minimize, start minimized and double-click
    // mute. With the two minimize options off, only the clicks can move the window.
    tray.initSettings(5, false, false, c.doubleClickMute);
    // The events are emitted back to back without returning to the event loop, so they all fall
    // within one interval.
    for (auto reason : c.events) click(reason);
    // Nothing happens at once: a single click waits to know it was not a double click.
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FALSE(inTray());
    waitOutDoubleClick();
    EXPECT_EQ(host.calls, c.calls);
    EXPECT_EQ(inTray(), c.inTray);
    EXPECT_EQ(caption(), c.inTray ? QStringLiteral("Restore") : QStringLiteral("Minimize"));
    // The timer must not go on running after its timeout, or the same clicks would act a second
    // time.
    EXPECT_FALSE(tray.visibility().doubleClickTimer().isActive());
}

using R = QSystemTrayIcon::ActivationReason;
// Each name becomes part of a test's name, so it has to be unique and made of letters, digits or
// underscores. In the three-click case the last Trigger falls within the same interval and must
// neither toggle mute again nor minimize the window.
INSTANTIATE_TEST_SUITE_P(
    Clicks, TrayClickTest,
    ::testing::Values(
        ClickCase{"SingleClickMinimizes", {R::Trigger}, true, {}, true},
        ClickCase{"DoubleClickMutes", {R::Trigger, R::DoubleClick}, true, {"ToggleMute"}, false},
        ClickCase{"DoubleClickLaunches",
                  {R::Trigger, R::DoubleClick},
                  false,
                  {"LaunchApplication"},
                  false},
        ClickCase{
            "TwoSingleClicksCountAsDouble", {R::Trigger, R::Trigger}, true, {"ToggleMute"}, false},
        ClickCase{"ThreeClicksActOnce",
                  {R::Trigger, R::DoubleClick, R::Trigger},
                  true,
                  {"ToggleMute"},
                  false},
        ClickCase{"RightClickDoesNothing", {R::Context}, true, {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrayControllerTest, SecondSingleClickRestores) {
    click();
    // Without this wait the two clicks would count as a double click, as in
    // TwoSingleClicksCountAsDouble, and the window would not move.
    waitOutDoubleClick();
    ASSERT_TRUE(inTray());
    click();
    waitOutDoubleClick();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(caption(), QStringLiteral("Minimize"));
}

TEST_F(TrayControllerTest, MinimizeAndRestoreSetCaptionStateAndIdleTimer) {
    tray.initSettings(5, true, false, false);
    tray.visibility().enableIdleTimer();
    ASSERT_TRUE(tray.visibility().idleTimer().isActive());

    tray.menu().minimizeAction()->trigger();
    EXPECT_TRUE(inTray());
    EXPECT_EQ(caption(), QStringLiteral("Restore"));
    // Minimizing sets the start-minimized state and restoring clears it, so the flag follows what
    // was last done with the window and not just the value given to initSettings.
    EXPECT_TRUE(tray.visibility().startMinimized());
    // There is nothing left to minimize, so the countdown stops; the restore below starts it again
    // because idle minimize is on.
    EXPECT_FALSE(tray.visibility().idleTimer().isActive());

    tray.menu().minimizeAction()->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(caption(), QStringLiteral("Minimize"));
    EXPECT_FALSE(tray.visibility().startMinimized());
    EXPECT_TRUE(tray.visibility().idleTimer().isActive());

    // With idle minimize off, a restore leaves the idle timer off.
    tray.visibility().setIdleMinimize(false);
    tray.visibility().minimizeToTray();
    tray.visibility().restoreFromTray();
    EXPECT_FALSE(tray.visibility().idleTimer().isActive());
}

TEST_F(TrayControllerTest, SystemMinimizeOffersRestoreAndKeepsTheRest) {
    tray.initSettings(5, true, false, false);
    tray.visibility().enableIdleTimer();
    window.showMinimized();  // as the window manager would
    EXPECT_EQ(caption(), QStringLiteral("Restore"));
    // Only the caption follows a minimize that did not come through the controller. Compare
    // minizeToTray, which also sets this flag and stops the idle timer.
    EXPECT_FALSE(tray.visibility().startMinimized());
    EXPECT_TRUE(tray.visibility().idleTimer().isActive());

    tray.menu().minimizeAction()->trigger();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(caption(), QStringLiteral("Minimize"));
}

TEST_F(TrayControllerTest, RestoringFromTheTaskBarCountsAsRestore) {
    tray.visibility().minimizeToTray();
    ASSERT_TRUE(window.isMinimized());
    window.showNormal();  // the user picks the window in the task bar
    EXPECT_EQ(caption(), QStringLiteral("Minimize"));
    // minimizeToTray had set the flag; it is cleared even though the restore came from the window
    // and not from restoreFromTray.
    EXPECT_FALSE(tray.visibility().startMinimized());
}

TEST_F(TrayControllerTest, IdleMinimizeWaitsForAClosedDialog) {
    tray.initSettings(1, true, false, false);
    tray.visibility().startUp();
    EXPECT_FALSE(tray.visibility().idleTimer().isActive())
        << "a fresh start waits for the first click";
    EXPECT_EQ(tray.visibility().idleTimer().interval(), 1000);

    tray.visibility().enableIdleTimer();  // the release of a click in the window
    QTest::qWait(400);
    tray.visibility().enableIdleTimer();  // switching on a running timer keeps its countdown
    // About 600 of the 1000 ms are left after the wait of 400. A restarted timer would show nearly
    // 1000, so the bound of 800 tells the two apart.
    EXPECT_LT(tray.visibility().idleTimer().remainingTime(), 800);

    tray.visibility().setDialogOpen(true);
    // Together with the 400 ms before, this passes the 1000 ms interval, so the timer has run out
    // at least once while the dialog was open. It must stay active to try again later.
    QTest::qWait(1000);
    EXPECT_FALSE(inTray()) << "the options dialog is open";
    EXPECT_TRUE(tray.visibility().idleTimer().isActive());

    tray.visibility().setDialogOpen(false);
    // The next timeout comes at most one interval of 1000 ms after the dialog closes, which leaves
    // 500 ms to spare.
    EXPECT_TRUE(QTest::qWaitFor([&] { return inTray(); }, 1500));
    EXPECT_EQ(caption(), QStringLiteral("Restore"));
    EXPECT_FALSE(tray.visibility().idleTimer().isActive());
}

TEST_F(TrayControllerTest, IdleTimeChangesAndZeroNeverSpins) {
    tray.initSettings(5, true, false, false);
    tray.visibility().enableIdleTimer();
    tray.visibility().setIdleTime(7);
    EXPECT_EQ(tray.visibility().idleTimer().interval(), 7000);
    EXPECT_TRUE(tray.visibility().idleTimer().isActive());
    // The old countdown had at most 5000 ms left, so more than 6000 shows that the new time starts
    // from its beginning.
    EXPECT_GT(tray.visibility().idleTimer().remainingTime(), 6000);

    // A timer of 0 ms would fire at every pass of the event loop. Zero therefore means no idle
    // timer, and enableIdleTimer must not start it either.
    tray.visibility().setIdleTime(0);
    EXPECT_FALSE(tray.visibility().idleTimer().isActive());
    tray.visibility().enableIdleTimer();
    EXPECT_FALSE(tray.visibility().idleTimer().isActive());
    // 3000000 s are 3000000000 ms, above the int limit of 2147483647; the interval has to stay
    // positive instead of wrapping round.
    tray.visibility().setIdleTime(3000000);  // seconds beyond what milliseconds hold in an int
    EXPECT_GT(tray.visibility().idleTimer().interval(), 0);

    tray.visibility().setIdleMinimize(false);
    EXPECT_FALSE(tray.visibility().idleTimer().isActive());
    // Switching the option on starts the countdown by itself, unlike startUp, which leaves the
    // timer off until enableIdleTimer is called.
    tray.visibility().setIdleMinimize(true);
    EXPECT_TRUE(tray.visibility().idleTimer().isActive());
    tray.visibility().stopIdleTimer();  // a press in the window
    EXPECT_FALSE(tray.visibility().idleTimer().isActive());
}

TEST_F(TrayControllerTest, StartMinimizedHidesRightAfterStartUp) {
    tray.initSettings(5, false, true, false);
    tray.visibility().startUp();
    // The window is still there when startUp returns; it goes only once the event loop runs, which
    // is why the next line waits.
    EXPECT_FALSE(inTray());
    EXPECT_TRUE(QTest::qWaitFor([&] { return inTray(); }, 1000));
    EXPECT_EQ(caption(), QStringLiteral("Restore"));
    EXPECT_TRUE(tray.visibility().startMinimized());
}

TEST_F(TrayControllerTest, IconFollowsMuteAndSettersStoreOnlyChanges) {
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(tray.originalIcon(i).isNull()) << i;
        ASSERT_FALSE(tray.mutedIcon(i).isNull()) << i;
        // If an original and its muted form looked alike, the comparisons below could not tell
        // which of them is shown.
        EXPECT_NE(pixels(tray.originalIcon(i)), pixels(tray.mutedIcon(i))) << i;
    }
    EXPECT_EQ(pixels(qtIcon()->icon()), pixels(tray.originalIcon(0)));

    host.muted = true;
    tray.showMutedTrayIcon();
    tray.setTrayIconOriginal(2);  // changed in the options while muted
    // The new original is only stored while the muted icon is showing; it appears at
    // showOriginalTrayIcon below.
    EXPECT_EQ(pixels(qtIcon()->icon()), pixels(tray.mutedIcon(0)));
    tray.setTrayIconMuted(3);
    EXPECT_EQ(pixels(qtIcon()->icon()), pixels(tray.mutedIcon(3)));
    host.muted = false;
    tray.showOriginalTrayIcon();
    EXPECT_EQ(pixels(qtIcon()->icon()), pixels(tray.originalIcon(2)));

    // 2 and 3 are already set, so these calls write nothing, and of the two double-click calls
    // only the first is a change. That leaves three writes in all.
    tray.setTrayIconOriginal(2);
    tray.setTrayIconMuted(3);
    tray.setDoubleClickMute(true);
    tray.setDoubleClickMute(true);
    EXPECT_EQ(host.writes, (QStringList{"Colors/FTrayIconOriginal=2", "Colors/FTrayIconMuted=3",
                                        "FDoubleClickMute=1"}));

    // A stored index out of range shows the first image rather than nothing.
    tray.setTrayIconOriginal(9);
    EXPECT_EQ(pixels(qtIcon()->icon()), pixels(tray.originalIcon(0)));
}

// Beside the level icon the muted icon's default is the level icon's own muted form, not the
// window picture's; a muted icon chosen is shown as chosen.
TEST_F(TrayControllerTest, TheLevelIconMutesInItsOwnFormUnlessAnotherWasChosen) {
    tray.setTrayIconOriginal(TrayIcons::level);
    host.muted = true;
    tray.showMutedTrayIcon();
    EXPECT_EQ(pixels(qtIcon()->icon()), pixels(tray.mutedIcon(TrayIcons::level)));
    EXPECT_NE(pixels(qtIcon()->icon()), pixels(tray.mutedIcon(0)));
    tray.setTrayIconMuted(2);
    EXPECT_EQ(pixels(qtIcon()->icon()), pixels(tray.mutedIcon(2)));
    // The window picture beside it keeps its default.
    tray.setTrayIconMuted(0);
    // Muted index 0 shows the level icon's muted form beside the level icon, but mutedIcon(0)
    // beside original 0, so the picture depends on both indexes.
    tray.setTrayIconOriginal(0);
    host.muted = false;
    tray.showOriginalTrayIcon();
    host.muted = true;
    tray.showMutedTrayIcon();
    EXPECT_EQ(pixels(qtIcon()->icon()), pixels(tray.mutedIcon(0)));
}

TEST_F(TrayControllerTest, MiddleClickMutesAtOnceUnlessSwitchedOff) {
    click(QSystemTrayIcon::MiddleClick);
    EXPECT_EQ(host.calls, QStringList{"ToggleMute"});  // no double-click wait
    EXPECT_FALSE(tray.visibility().doubleClickTimer().isActive());
    tray.setMiddleClickMute(false);
    click(QSystemTrayIcon::MiddleClick);
    // Still the single entry of the first click: the second one added nothing.
    EXPECT_EQ(host.calls, QStringList{"ToggleMute"});
}

TEST_F(TrayControllerTest, WheelOverTheIconAsksForWholeSteps) {
    QList<int> steps;
    QObject::connect(&tray, &TrayController::volumeStepsRequested, [&](int n) { steps << n; });
    const auto turn = [&](QPoint angle) {
        QWheelEvent e(QPointF(), QPointF(), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the steps are recorded by the time it returns.
        QCoreApplication::sendEvent(qtIcon(), &e);
    };
    turn({0, 120});
    turn({0, -240});
    turn({0, 60});   // half a notch: nothing yet
    turn({0, 60});   // the other half
    turn({120, 0});  // sideways means nothing to the tray
    // One wheel notch is 120 units: 120 gives 1, -240 gives -2, and the two halves of 60 add up to
    // 1. The remainder has to be kept between events, or slow turns would be lost.
    EXPECT_EQ(steps, (QList<int>{1, -2, 1}));
    tray.setWheelVolume(false);
    turn({0, 120});
    EXPECT_EQ(steps.size(), 3);
}

TEST_F(TrayControllerTest, MuteItemIsCheckedWhileMutedAndTooltipFollows) {
    QAction* mute = tray.menu().muteAction();
    ASSERT_TRUE(mute->isCheckable());
    EXPECT_FALSE(mute->isChecked());
    tray.showMutedTrayIcon();
    EXPECT_TRUE(mute->isChecked());
    tray.showOriginalTrayIcon();
    EXPECT_FALSE(mute->isChecked());
    // A click on the item leaves the check to the mixer's answer, not to the click.
    host.onToggleMute = [this] {
        host.muted ? tray.showMutedTrayIcon() : tray.showOriginalTrayIcon();
    };
    mute->trigger();
    EXPECT_TRUE(mute->isChecked());
    host.onToggleMute = nullptr;
    host.muted = false;  // a mixer that did not take the change
    // A checkable action flips its own check when triggered. Nobody answers this time, so the menu
    // has to put the check back to the last state shown, which is muted.
    mute->trigger();
    host.muted = true;
    EXPECT_TRUE(mute->isChecked());

    tray.setToolTip(QStringLiteral("Quillotrope: volume 40 %"));
    EXPECT_EQ(qtIcon()->toolTip(), QStringLiteral("Quillotrope: volume 40 %"));
}

TEST_F(TrayControllerTest, OutputMenuChecksTheCurrentOneAndReportsAChoice) {
    EXPECT_FALSE(tray.menu().outputMenu()->isEnabled());
    QStringList chosen;
    QObject::connect(&tray.menu(), &TrayMenu::outputChosen,
                     [&](const QString& id) { chosen << id; });
    tray.menu().setOutputs({{"a", "Speakers"}, {"b", "Head & Phones"}}, "a");
    const QList<QAction*> items = tray.menu().outputMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(tray.menu().outputMenu()->isEnabled());
    EXPECT_EQ(items[1]->text(), QStringLiteral("Head && Phones"));
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());

    // Triggering would move the check by itself; it has to stay on the output in use until
    // setOutputs reports the new one.
    items[1]->trigger();
    EXPECT_EQ(chosen, QStringList{"b"});
    EXPECT_TRUE(items[0]->isChecked()) << "the check waits for the output to change";
    tray.menu().setOutputs({{"a", "Speakers"}, {"b", "Head & Phones"}}, "b");
    EXPECT_EQ(tray.menu().outputMenu()->actions(), items) << "an unchanged list is not rebuilt";
    EXPECT_TRUE(items[1]->isChecked());
    EXPECT_FALSE(items[0]->isChecked());

    tray.menu().setOutputs({{"a", "Speakers"}}, "a");  // b went away
    ASSERT_EQ(tray.menu().outputMenu()->actions().size(), 1);
    tray.menu().setOutputs({}, {});
    EXPECT_FALSE(tray.menu().outputMenu()->isEnabled());
}

}  // namespace

namespace {

// The mark's red strike in the icon's bottom-right corner at `size`.
bool carriesMark(const QIcon& icon, int size) {
    // Looks two pixels in from the right and bottom edges, at (14, 14) for size 16. The size is
    // compared first because QIcon may return a smaller pixmap than asked for, where that pixel
    // could lie outside the image.
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    return image.size() == QSize(size, size) &&
           image.pixel(size - 2, size - 2) == QColor(0xe8, 0x30, 0x30).rgb();
}

// Every icon choice, original and muted, at the sizes trays ask for: marked while the
// microphone is muted and the option is on, and only then.
TEST_F(TrayControllerTest, AMutedMicrophoneMarksEveryIconChoiceAtEverySize) {
    for (bool muted : {false, true}) {
        for (int index = 0; index < TrayIcons::count; ++index) {
            SCOPED_TRACE((muted ? "muted icon " : "original icon ") + std::to_string(index));
            tray.setTrayIconOriginal(index);
            tray.setTrayIconMuted(index);
            host.muted = muted;
            if (muted)
                tray.showMutedTrayIcon();
            else
                tray.showOriginalTrayIcon();
            // Holds from the second round on only because each round ends with the microphone
            // unmuted again.
            for (int size : {16, 22, 24, 32, 48})
                EXPECT_FALSE(carriesMark(qtIcon()->icon(), size)) << size;
            tray.setMicrophoneMuted(true);
            for (int size : {16, 22, 24, 32, 48})
                EXPECT_TRUE(carriesMark(qtIcon()->icon(), size)) << size;
            // The option hides the mark without forgetting the microphone's state: switching it
            // back on shows the mark with no new setMicrophoneMuted.
            tray.setMicrophoneMark(false);
            EXPECT_FALSE(carriesMark(qtIcon()->icon(), 22));
            tray.setMicrophoneMark(true);
            EXPECT_TRUE(carriesMark(qtIcon()->icon(), 22));
            tray.setMicrophoneMuted(false);
            EXPECT_FALSE(carriesMark(qtIcon()->icon(), 22));
        }
    }
}

}  // namespace
