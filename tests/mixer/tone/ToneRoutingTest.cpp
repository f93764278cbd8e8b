/*
 * Drives the tone filter's routing and gain rules with plain strings and numbers, so no sound
 * server is needed. Sink choice comes in three stages: the sink taken at the start, how a later
 * configured default replaces it, and which sink is played into while that one is missing. The
 * filter's own sink must never be the answer, since its output would then feed itself. The
 * remaining tests cover knob positions as whole decibels, and loudness by volume.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "mixer/tone/ToneRouting.h"
#include "skin/ValueText.h"

namespace {

const QString kOwn = QStringLiteral("quillotrope_tone");

// A configured sink is taken even when it is not in the list, as with hdmi, while the server's
// current one counts only if it is listed and is not kOwn. An empty answer means that no user sink
// is known.
TEST(ToneRouting, AtTheStartTheUserSinkIsTheirConfiguredOneThenTheKeptOneThenTheServers) {
    const QStringList sinks = {kOwn, "speakers", "usb"};
    struct Case {
        const char* what;
        QString configured, saved, current, expected;
    } cases[] = {
        {"their configured default", "speakers", "usb", kOwn, "speakers"},
        {"ours configured (a crash): the kept sink", kOwn, "speakers", kOwn, "speakers"},
        {"configured sink unplugged: still theirs", "hdmi", "speakers", "usb", "hdmi"},
        {"nothing configured or kept: the server's", "", "", "usb", "usb"},
        {"the server plays into ours: none known", kOwn, "", kOwn, ""},
        {"the server names a missing sink: none known", "", "", "hdmi", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToneRouting::firstChoice(c.configured, c.saved, c.current, sinks, kOwn),
                  c.expected)
            << c.what;
}

TEST(ToneRouting, OnlyAConfiguredRealSinkIsANewChoice) {
    EXPECT_EQ(ToneRouting::chosenSink("usb", "speakers", kOwn), "usb");
    EXPECT_EQ(ToneRouting::chosenSink("hdmi", "speakers", kOwn), "hdmi") << "away, yet chosen";
    // Our own sink as the configured default is no new choice, so the previous one, speakers,
    // stays.
    EXPECT_EQ(ToneRouting::chosenSink(kOwn, "speakers", kOwn), "speakers");
    EXPECT_EQ(ToneRouting::chosenSink("", "speakers", kOwn), "speakers")
        << "a session manager coming back names none yet";
}

// The first usable name wins: the chosen sink, the one playing now, the server's pick, then the
// first listed sink other than kOwn. With usb chosen and "gone" playing, neither is listed and the
// pick is kOwn, so speakers results.
TEST(ToneRouting, WhileTheChosenSinkIsAwayTheFilterPlaysIntoAnotherAndComesBack) {
    struct Case {
        const char* what;
        QString chosen, playing, serverPick;
        QStringList sinks;
        QString expected;
    } cases[] = {
        {"the chosen sink is there",
         "usb",
         "speakers",
         "speakers",
         {kOwn, "speakers", "usb"},
         "usb"},
        {"chosen away: where it plays now",
         "usb",
         "hdmi",
         "speakers",
         {kOwn, "speakers", "hdmi"},
         "hdmi"},
        {"chosen away, nothing playing: the server's pick",
         "usb",
         "",
         "hdmi",
         {"speakers", "hdmi"},
         "hdmi"},
        {"the server picks ours: the oldest real sink",
         "usb",
         "gone",
         kOwn,
         {kOwn, "speakers", "hdmi"},
         "speakers"},
        {"back in another order: the chosen one again",
         "usb",
         "hdmi",
         kOwn,
         {kOwn, "hdmi", "usb"},
         "usb"},
        {"nothing chosen yet", "", "", "", {"speakers"}, "speakers"},
        {"only our own sink", "usb", "usb", kOwn, {kOwn}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToneRouting::playingSink(c.chosen, c.playing, c.serverPick, c.sinks, kOwn),
                  c.expected)
            << c.what;
}

TEST(ToneRouting, TheGainIsTheWholeDecibelsTheReadoutShows) {
    // ASSERT ends the test at the first mismatch instead of reporting up to 65536 of them.
    for (int v = 0; v <= 65535; ++v)
        ASSERT_EQ(ToneRouting::decibelsOfValue(v), ValueText::toneDecibels(v, 0, 65535)) << v;
    EXPECT_EQ(ToneRouting::decibelsOfValue(0), -14);
    EXPECT_EQ(ToneRouting::decibelsOfValue(32767), 0);
    EXPECT_EQ(ToneRouting::decibelsOfValue(65535), 15);
    for (int db = -14; db <= 15; ++db)
        EXPECT_EQ(ToneRouting::decibelsOfValue(ToneRouting::valueOfDecibels(db)), db) << db;
    EXPECT_EQ(ToneRouting::valueOfDecibels(40), 65535);  // louder than the knob goes
    EXPECT_EQ(ToneRouting::valueOfDecibels(-40), ToneRouting::valueOfDecibels(-14));
}

// How far below the reference the sink's volume stands, and how far above full scale the stage
// may then go, which the sink's attenuation takes back.
TEST(ToneRouting, LoudnessFollowsTheVolumeBelowTheReference) {
    const double silent = -std::numeric_limits<double>::infinity();
    const double half = 60 * std::log10(0.5);  // 50 %: about -18 dB
    // Depth counts from the reference, headroom from full volume: with reference 50 (about -18 dB)
    // and a volume near -38 dB, depth is 20 and headroom 38. Both stop at 40. At or above the
    // reference both are 0, even at -3 dB. A reference of 400 gives the same 30 as 100 would.
    const struct {
        const char* what;
        bool on;
        double volume;
        int reference;
        bool unclipped;
        int depth, headroom;
    } cases[] = {
        {"off", false, -30, 100, true, 0, 0},
        {"at the reference", true, 0, 100, true, 0, 0},
        {"above a lower reference", true, -3, 50, true, 0, 0},
        {"at a lower reference", true, half, 50, true, 0, 0},
        {"10 dB below", true, -10.2, 100, true, 10, 10},
        {"below a lower reference", true, half - 20, 50, true, 20, 38},
        {"40 dB below", true, -40, 100, true, 40, 40},
        {"further down, no more", true, -65, 100, true, 40, 40},
        {"silent", true, silent, 100, true, 40, 40},
        {"where the sink's format clips first", true, -30, 100, false, 30, 0},
        {"a reference out of range is held", true, -30, 400, true, 30, 30},
    };
    for (const auto& c : cases) {
        const ToneRouting::Loudness l =
            ToneRouting::loudnessAt(c.on, c.volume, c.reference, c.unclipped);
        EXPECT_EQ(l.depth, c.depth) << c.what;
        EXPECT_EQ(l.headroom, c.headroom) << c.what;
    }
}

}  // namespace
