// The applications' streams as the Applications submenu groups them: by the key the server
// stores their volume under, named and drawn after their application, other programs' virtual
// streams left out; a group's new volume scaled onto each stream, keeping its balance.
#include <gtest/gtest.h>

#include "model/ApplicationGroups.h"

namespace {

constexpr uint32_t kUnity = ApplicationStream::kUnity;

ApplicationStream stream(uint32_t index, QString key, QString app, QList<uint32_t> channels,
                         bool muted = false) {
    ApplicationStream s;
    s.index = index;
    s.restoreKey = std::move(key);
    s.applicationName = std::move(app);
    s.mediaName = QStringLiteral("playback");
    s.channels = std::move(channels);
    s.muted = muted;
    s.sink = QStringLiteral("speakers");
    return s;
}

TEST(ApplicationGroups, OneGroupPerStoredKeyInTheOrderTheyCame) {
    ApplicationStream music =
        stream(7, "sink-input-by-media-role:music", "Rhythm", {kUnity, kUnity});
    music.role = "music";
    ApplicationStream secondPlayer =
        stream(9, "sink-input-by-media-role:music", "Tunes", {kUnity / 2, kUnity / 2});
    ApplicationStream filter = stream(3, "sink-input-by-media-role:filter", "", {kUnity, kUnity});
    filter.isVirtual = true;
    ApplicationStream noKey = stream(11, "", "Firefox", {kUnity, kUnity}, true);
    ApplicationStream noName = stream(12, "", "", {kUnity / 4, kUnity / 4});
    noName.mediaName = "Beep";
    ApplicationStream firefox = stream(13, "", "Firefox", {kUnity / 2, kUnity / 2});
    firefox.sink = "headset";

    const QList<ApplicationGroup> groups =
        ApplicationGroups::group({music, filter, secondPlayer, noKey, noName, firefox});
    ASSERT_EQ(groups.size(), 3);
    // Two players that say media.role=music share one stored value: one group, named after
    // the first.
    EXPECT_EQ(groups[0].key, "sink-input-by-media-role:music");
    EXPECT_EQ(groups[0].name, "Rhythm");
    EXPECT_EQ(groups[0].streams, (QList<uint32_t>{7, 9}));
    EXPECT_EQ(groups[0].percent(), 100);
    EXPECT_FALSE(groups[0].muted);
    EXPECT_EQ(groups[0].sink, "speakers");
    // Without a stored key the application's name is the key; muted only when every stream is.
    EXPECT_EQ(groups[1].key, "Firefox");
    EXPECT_EQ(groups[1].streams, (QList<uint32_t>{11, 13}));
    EXPECT_FALSE(groups[1].muted);
    EXPECT_EQ(groups[1].sink, "") << "its streams play into different outputs";
    EXPECT_EQ(groups[2].name, "Beep") << "the media name stands in for a missing one";
    EXPECT_EQ(groups[2].percent(), 25);
}

TEST(ApplicationGroups, IconsToTryInOrder) {
    ApplicationStream s = stream(1, "k", "App", {kUnity});
    s.iconName = "firefox-esr";
    s.binary = "firefox";
    s.role = "music";
    EXPECT_EQ(
        ApplicationGroups::group({s})[0].iconNames,
        (QStringList{"firefox-esr", "firefox", "audio-x-generic", "application-x-executable"}));
    s.iconName.clear();
    s.binary.clear();
    s.role = "game";
    EXPECT_EQ(ApplicationGroups::group({s})[0].iconNames,
              (QStringList{"applications-games", "application-x-executable"}));
    s.role.clear();
    EXPECT_EQ(ApplicationGroups::group({s})[0].iconNames, QStringList{"application-x-executable"});
}

// Streams at 100 % and 50 % set to 50 % go to 50 % and 25 %; a stream leaning left keeps its
// lean; a group all at 0 starts level.
TEST(ApplicationGroups, ANewVolumeScalesEveryStreamAlike) {
    const struct {
        const char* what;
        QList<QList<uint32_t>> before;
        int percent;
        QList<QList<uint32_t>> after;
    } cases[] = {
        {"two streams",
         {{kUnity, kUnity}, {kUnity / 2, kUnity / 2}},
         50,
         {{kUnity / 2, kUnity / 2}, {kUnity / 4, kUnity / 4}}},
        {"a balance", {{kUnity / 2, kUnity / 4}}, 100, {{kUnity, kUnity / 2}}},
        {"up from silence", {{0, 0}, {0}}, 30, {{19661, 19661}, {19661}}},
        {"to silence", {{kUnity, kUnity / 2}}, 0, {{0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QList<ApplicationStream> members;
        for (const QList<uint32_t>& ch : c.before)
            members << stream(uint32_t(members.size()), "k", "A", ch);
        EXPECT_EQ(ApplicationGroups::scaled(members, c.percent), c.after);
    }
}

TEST(ApplicationGroups, VolumeStepsWithTheCurrentValueInItsPlace) {
    EXPECT_EQ(ApplicationGroups::volumeSteps(40),
              (QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(ApplicationGroups::volumeSteps(43),
              (QList<int>{0, 10, 20, 30, 40, 43, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(ApplicationGroups::volumeSteps(153).last(), 153);
    EXPECT_EQ(ApplicationGroups::percentOf(kUnity * 2 / 5), 40);
}

}  // namespace
