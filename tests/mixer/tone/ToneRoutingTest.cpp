#include <gtest/gtest.h>

#include "mixer/tone/ToneRouting.h"
#include "skin/ValueText.h"

namespace {

TEST(ToneRouting, TheUserSinkIsTheirChoiceThenTheKeptOneThenTheServers) {
    const QString own = QStringLiteral("quillotrope_tone");
    const QStringList sinks = {own, "speakers", "usb"};
    struct Case {
        const char* what;
        QString configured, current, saved, expected;
    } cases[] = {
        {"their configured default", "speakers", own, "usb", "speakers"},
        {"ours configured (a crash): the kept sink", own, own, "speakers", "speakers"},
        {"configured sink unplugged: the kept sink", "hdmi", "usb", "speakers", "speakers"},
        {"kept sink gone: the server's pick", own, "usb", "hdmi", "usb"},
        {"nothing named: the oldest real sink", "", own, "", "speakers"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToneRouting::userSink(c.configured, c.current, c.saved, sinks, own), c.expected)
            << c.what;
    EXPECT_EQ(ToneRouting::userSink(own, own, "", {own}, own), "") << "only our own sink";
}

TEST(ToneRouting, TheGainIsTheWholeDecibelsTheReadoutShows) {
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

}  // namespace
