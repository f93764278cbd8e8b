// What the volume notification says, from the output's state; the bubble itself is tested
// against the rig's notification server (tests/e2e/VolumeNotificationE2eTest.cpp).
#include <gtest/gtest.h>

#include "ui/tray/VolumeNotification.h"

namespace {

TEST(VolumeNotice, TellsTheVolumeOrMuteWithALevelAndAnIconThatFollowIt) {
    struct Case {
        TrayStatus status;
        QString output;
        VolumeNotice expected;
    };
    const Case cases[] = {
        {{false, true, 36044, 36044, 0, 65535}, {}, {"Volume 55 %", "", "audio-volume-medium", 55}},
        {{false, true, 0, 13107, 0, 65535}, {}, {"Volume 10 %", "", "audio-volume-low", 10}},
        {{false, true, 0, 0, 0, 65535}, {}, {"Volume 0 %", "", "audio-volume-muted", 0}},
        {{false, true, 65535, 65535, 0, 65535}, {}, {"Volume 100 %", "", "audio-volume-high", 100}},
        // Another program set more than full volume: the text tells it, the bar stays full.
        {{false, true, 98302, 98302, 0, 65535}, {}, {"Volume 150 %", "", "audio-volume-high", 100}},
        // Muted: the level stays what unmuting brings back.
        {{true, true, 32768, 32768, 0, 65535}, {}, {"Muted", "", "audio-volume-muted", 50}},
        // An output just chosen is named, the volume below it.
        {{false, true, 32768, 32768, 0, 65535},
         "Headphones",
         {"Headphones", "Volume 50 %", "audio-volume-medium", 50}},
        // No volume control: no level.
        {{false, false, 0, 0, 0, 0}, {}, {"Volume 0 %", "", "audio-volume-muted", 0}},
    };
    for (const Case& c : cases) {
        const VolumeNotice n = volumeNoticeOf(c.status, c.output);
        EXPECT_EQ(n.summary.toStdString(), c.expected.summary.toStdString());
        EXPECT_EQ(n.body.toStdString(), c.expected.body.toStdString()) << n.summary.toStdString();
        EXPECT_EQ(n.icon.toStdString(), c.expected.icon.toStdString()) << n.summary.toStdString();
        EXPECT_EQ(n.level, c.expected.level) << n.summary.toStdString();
    }
}

}  // namespace
