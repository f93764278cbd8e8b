// The volume notification without the main window: what it says from the output's state, and
// when its bubble appears and goes, recorded from the sink it is given. The bubble of the
// desktop's notification service is tested against the rig's notification server
// (tests/e2e/VolumeNotificationE2eTest.cpp).
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "ui/tray/VolumeNotification.h"

namespace {

TEST(VolumeNotice, TellsTheVolumeOrMuteWithALevelAndAnIconThatFollowIt) {
    struct Case {
        TrayStatus status;
        QString output;
        Notice expected;
    };
    const Case cases[] = {
        {{false, true, 36044, 36044, 0, 65535}, {}, {"Volume 55 %", "", "audio-volume-medium", 55}},
        {{false, true, 0, 13107, 0, 65535}, {}, {"Volume 10 %", "", "audio-volume-low", 10}},
        {{false, true, 0, 0, 0, 65535}, {}, {"Volume 0 %", "", "audio-volume-muted", 0}},
        {{false, true, 65535, 65535, 0, 65535}, {}, {"Volume 100 %", "", "audio-volume-high", 100}},
        // Another program set more than full volume: the text tells it, the bar stays full.
        {{false, true, 98302, 98302, 0, 65535}, {}, {"Volume 150 %", "", "audio-volume-high", 100}},
        // Muted: no bar, whatever unmuting brings back.
        {{true, true, 32768, 32768, 0, 65535}, {}, {"Muted", "", "audio-volume-muted", {}}},
        {{true, true, 65535, 65535, 0, 65535},
         "Headphones",
         {"Headphones", "Muted", "audio-volume-muted", {}}},
        // An output just chosen is named, the volume below it.
        {{false, true, 32768, 32768, 0, 65535},
         "Headphones",
         {"Headphones", "Volume 50 %", "audio-volume-medium", 50}},
        // No volume control: no level.
        {{false, false, 0, 0, 0, 0}, {}, {"Volume 0 %", "", "audio-volume-muted", 0}},
    };
    // An application's volume changed from the Applications submenu.
    EXPECT_EQ(applicationNoticeOf("Firefox", 40, false),
              (Notice{"Firefox 40 %", "", "audio-volume-medium", 40}));
    EXPECT_EQ(applicationNoticeOf("Firefox", 40, true),
              (Notice{"Firefox muted", "", "audio-volume-muted", 40}));
    for (const Case& c : cases) {
        const Notice n = volumeNoticeOf(c.status, c.output);
        EXPECT_EQ(n.summary.toStdString(), c.expected.summary.toStdString());
        EXPECT_EQ(n.body.toStdString(), c.expected.body.toStdString()) << n.summary.toStdString();
        EXPECT_EQ(n.icon.toStdString(), c.expected.icon.toStdString()) << n.summary.toStdString();
        EXPECT_EQ(n.level, c.expected.level) << n.summary.toStdString();
    }
}

// The bubble as the notification leaves it: what it shows (nothing once closed), and the calls.
struct RecordedBubble : NotificationSink {
    std::optional<Notice> shown;
    int shows = 0;
    int closes = 0;

    void show(const Notice& notice) override {
        shown = notice;
        ++shows;
    }
    void close() override {
        shown.reset();
        ++closes;
    }
};

const TrayStatus kHalf{false, true, 32768, 32768, 0, 65535};
const TrayStatus kLoud{false, true, 52429, 52429, 0, 65535};

// A main window stand-in and the notification of its changes, with the option as `enabled`.
class VolumeNotificationTest : public ::testing::Test {
protected:
    QWidget window;
    bool enabled = true;
    RecordedBubble* bubble = new RecordedBubble;
    VolumeNotification notification{&window, [this] { return enabled; },
                                    std::unique_ptr<NotificationSink>(bubble)};

    std::string shownSummary() const {
        return bubble->shown ? bubble->shown->summary.toStdString() : "(nothing)";
    }
};

TEST_F(VolumeNotificationTest, TellsOnlyWhileTheOptionIsOnTheWindowOutOfSightAndTheMixerOpen) {
    struct Case {
        const char* what;
        std::function<void(QWidget&)> window;
        bool option;
        bool mixerClosed;
        bool told;
    };
    const Case cases[] = {
        {"in the tray", [](QWidget& w) { w.hide(); }, true, false, true},
        {"minimized", [](QWidget& w) { w.showMinimized(); }, true, false, true},
        {"on screen", [](QWidget& w) { w.showNormal(); }, true, false, false},
        {"the option off", [](QWidget& w) { w.hide(); }, false, false, false},
        {"the mixer closed", [](QWidget& w) { w.hide(); }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget caseWindow;
        bool option = c.option;
        auto* record = new RecordedBubble;
        VolumeNotification n(
            &caseWindow, [&] { return option; }, std::unique_ptr<NotificationSink>(record));
        caseWindow.show();
        c.window(caseWindow);
        if (c.mixerClosed) n.mixerClosed();

        n.applicationChanged("Firefox", 40, false);
        if (c.told) {
            ASSERT_TRUE(record->shown);
            EXPECT_EQ(record->shown->summary, "Firefox 40 %");
        }
        n.ownChange(kHalf);
        n.outputChosen("Headphones", kLoud);
        n.mixerChanged(kLoud);
        EXPECT_EQ(record->shows, c.told ? 4 : 0);
        if (c.told) {
            ASSERT_TRUE(record->shown);
            EXPECT_EQ(record->shown->summary, "Headphones");
        }
    }
    // The option is read when a change comes, not once.
    window.hide();
    enabled = false;
    notification.ownChange(kHalf);
    enabled = true;
    notification.ownChange(kHalf);
    EXPECT_EQ(bubble->shows, 1);
}

TEST_F(VolumeNotificationTest, AChosenOutputIsNamedForAMomentAndTheMixersReportsMeanwhileUpdateIt) {
    window.hide();
    notification.mixerChanged(kLoud);
    EXPECT_EQ(bubble->shows, 0) << "a change report of the mixer on its own is not the program's";

    QElapsedTimer sinceChosen;
    sinceChosen.start();
    notification.outputChosen("Headphones", kHalf);
    ASSERT_TRUE(bubble->shown);
    EXPECT_EQ(*bubble->shown, (Notice{"Headphones", "Volume 50 %", "audio-volume-medium", 50}));
    notification.mixerChanged(kLoud);  // the new output's volume arrives
    EXPECT_EQ(*bubble->shown, (Notice{"Headphones", "Volume 80 %", "audio-volume-high", 80}));

    // The reports keep updating it until the moment is over (about 1.5 s), and then not at all.
    int shows = bubble->shows;
    qint64 endedAt = -1;
    while (endedAt < 0 && sinceChosen.elapsed() < 5000) {
        QTest::qWait(50);
        notification.mixerChanged(kHalf);
        if (bubble->shows == shows) endedAt = sinceChosen.elapsed();
        shows = bubble->shows;
        EXPECT_EQ(shownSummary(), "Headphones");
    }
    EXPECT_GE(endedAt, 1400) << "-1: still named after 5 s";
    notification.ownChange(kLoud);
    EXPECT_EQ(*bubble->shown, (Notice{"Volume 80 %", "", "audio-volume-high", 80}));
}

TEST_F(VolumeNotificationTest, ShowingTheWindowClosesTheBubble) {
    window.hide();
    notification.ownChange(kHalf);
    ASSERT_EQ(shownSummary(), "Volume 50 %");
    window.show();
    notification.windowShown();
    EXPECT_EQ(bubble->closes, 1);
    EXPECT_EQ(shownSummary(), "(nothing)");
    notification.ownChange(kLoud);
    EXPECT_EQ(shownSummary(), "(nothing)") << "told while the window is on screen";
}

}  // namespace
