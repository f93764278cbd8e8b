/*
 * Checks the rules that pick the sink the filter plays into, and the conversion between a tone
 * value and whole decibels. Sinks are handed in as plain names, so no sound server is involved.
 * The filter's own sink must not come back as an answer, since it would then play into itself; an
 * empty name means that no sink is known.
 */
#include <gtest/gtest.h>

#include "mixer/tone/ToneRouting.h"
#include "skin/ValueText.h"

namespace {

const QString kOwn = QStringLiteral("quillotrope_tone");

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
    // A configured sink need not be in the list, but the server's current one must be: hdmi is
    // returned when it is configured though absent, and gives an empty name when only the server
    // reports it.
    for (const Case& c : cases)
        EXPECT_EQ(ToneRouting::firstChoice(c.configured, c.saved, c.current, sinks, kOwn),
                  c.expected)
            << c.what;
}

TEST(ToneRouting, OnlyAConfiguredRealSinkIsANewChoice) {
    EXPECT_EQ(ToneRouting::chosenSink("usb", "speakers", kOwn), "usb");
    EXPECT_EQ(ToneRouting::chosenSink("hdmi", "speakers", kOwn), "hdmi") << "away, yet chosen";
    EXPECT_EQ(ToneRouting::chosenSink(kOwn, "speakers", kOwn), "speakers");
    EXPECT_EQ(ToneRouting::chosenSink("", "speakers", kOwn), "speakers")
        << "a session manager coming back names none yet";
}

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
    // A candidate counts only while it is listed: with usb and gone both missing and the server
    // naming our own sink, the first other entry, speakers, is taken.
    for (const Case& c : cases)
        EXPECT_EQ(ToneRouting::playingSink(c.chosen, c.playing, c.serverPick, c.sinks, kOwn),
                  c.expected)
            << c.what;
}

TEST(ToneRouting, TheGainIsTheWholeDecibelsTheReadoutShows) {
    // The gain and the readout come from two separate functions, so the whole range is compared.
    // ASSERT stops at the first mismatch instead of reporting thousands.
    for (int v = 0; v <= 65535; ++v)
        ASSERT_EQ(ToneRouting::decibelsOfValue(v), ValueText::toneDecibels(v, 0, 65535)) << v;
    EXPECT_EQ(ToneRouting::decibelsOfValue(0), -14);
    EXPECT_EQ(ToneRouting::decibelsOfValue(32767), 0);
    EXPECT_EQ(ToneRouting::decibelsOfValue(65535), 15);
    // Only this direction gives back what went in: 65536 values share 30 decibel figures, so a
    // value turned into decibels cannot in general be recovered.
    for (int db = -14; db <= 15; ++db)
        EXPECT_EQ(ToneRouting::decibelsOfValue(ToneRouting::valueOfDecibels(db)), db) << db;
    EXPECT_EQ(ToneRouting::valueOfDecibels(40), 65535);  // louder than the knob goes
    EXPECT_EQ(ToneRouting::valueOfDecibels(-40), ToneRouting::valueOfDecibels(-14));
}

}  // namespace
