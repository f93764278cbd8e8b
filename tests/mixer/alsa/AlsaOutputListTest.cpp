// The ALSA outputs offered in the Output menu, from a scripted set of kernel cards (the rig has
// no kernel cards).
#include <gtest/gtest.h>

#include "mixer/alsa/AlsaOutputList.h"

namespace {

// Pure list building: the cards and the state of the default are passed in, so no sound hardware
// is touched.
TEST(AlsaOutputs, DefaultFirstThenCardsWithPlaybackByName) {
    struct Case {
        const char* what;
        QList<AlsaCard> cards;
        bool defaultHasPlayback;
        QList<MixerOutput> expected;
    };
    const MixerOutput defaultDevice{"default", "Default device"};
    // Identifiers keep the card's own number: with card 1 left out for lack of playback, the
    // headset is still hw:2. Names are trimmed, and a nameless card is called after its number, as
    // in Card 4.
    const Case cases[] = {
        {"nothing at all", {}, false, {}},
        {"a desktop's plugin default, no kernel cards", {}, true, {defaultDevice}},
        {"two cards and a microphone-only webcam",
         {{0, "HDA Intel PCH", true}, {1, "C920 Webcam", false}, {2, "USB Headset", true}},
         true,
         {defaultDevice, {"hw:0", "HDA Intel PCH"}, {"hw:2", "USB Headset"}}},
        {"a default that cannot play still leaves the cards",
         {{3, "  Speakers  ", true}},
         false,
         {{"hw:3", "Speakers"}}},
        {"a card without a name", {{4, "", true}}, false, {{"hw:4", "Card 4"}}},
    };
    for (const Case& c : cases) {
        const QList<MixerOutput> got = alsaOutputs(c.cards, c.defaultHasPlayback);
        // Fatal, because the loop indexes both lists by the same position.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (qsizetype i = 0; i < got.size(); ++i) {
            // Compared as std::string so that a failure prints readable text.
            EXPECT_EQ(got[i].id.toStdString(), c.expected[i].id.toStdString()) << c.what;
            EXPECT_EQ(got[i].name.toStdString(), c.expected[i].name.toStdString()) << c.what;
        }
    }
}

}  // namespace
