// The device values a value asked for by number puts on the controls: read back through the
// readout's own arithmetic they show that value, or the nearest one the control can hold, and
// both ends of every range are reached.
#include <gtest/gtest.h>

#include "skin/ValueText.h"
#include "ui/window/ReadoutValues.h"

namespace {

using DiscGeometry::ChannelPair;
using namespace ReadoutValues;

constexpr int kMax = 65535;

int volumeOf(ChannelPair c, int max = kMax) {
    return ValueText::volumePercent(c.left, c.right, 0, max);
}
int leadOf(ChannelPair c, int max = kMax) {
    return ValueText::balanceLead(c.left, c.right, 0, max);
}

TEST(ReadoutValues, EveryVolumeAndEveryLeadIsReadBackAsAskedAtBothEnds) {
    // The mixer's range shows every value exactly; a coarse one (a sum and a difference of whole
    // units have the same parity) the nearest, which asked for again stays where it is.
    for (int max : {kMax, 255, 100}) {
        const int miss = max == kMax ? 0 : 1;
        for (int percent = 0; percent <= 100; ++percent) {
            const ChannelPair c = channelsForVolume({max / 2, max / 2}, percent, 0, max);
            EXPECT_LE(std::abs(volumeOf(c, max) - percent), miss) << max << " " << percent;
            EXPECT_EQ(c.left, c.right) << max << " " << percent;  // level stays level
            EXPECT_EQ(channelsForVolume(c, volumeOf(c, max), 0, max), c) << percent;
        }
        const ChannelPair half{max / 2, max - max / 2};
        for (int lead = -100; lead <= 100; ++lead) {
            const ChannelPair c = channelsForBalance(half, lead, 0, max);
            EXPECT_LE(std::abs(leadOf(c, max) - lead), miss) << max << " " << lead;
            EXPECT_LE(std::abs(c.left + c.right - half.left - half.right), 1) << "the volume moved";
            EXPECT_EQ(volumeOf(c, max), 50) << lead;
            EXPECT_EQ(channelsForBalance(c, leadOf(c, max), 0, max), c) << lead;
        }
        EXPECT_EQ(volumeOf(channelsForVolume(half, 100, 0, max), max), 100);
        EXPECT_EQ(volumeOf(channelsForVolume(half, 0, 0, max), max), 0);
        EXPECT_EQ(leadOf(channelsForBalance(half, 100, 0, max), max), 100);
        EXPECT_EQ(leadOf(channelsForBalance(half, -100, 0, max), max), -100);
    }
}

TEST(ReadoutValues, TheOtherDimensionIsKeptAsFarAsTheRangeLeavesRoom) {
    struct Case {
        const char* what;
        ChannelPair now;
        bool volume;  // else the balance
        int asked;
        int shownVolume, shownLead;  // what the readout then shows
    };
    const Case cases[] = {
        {"volume keeps the lead", {13107, 26214}, true, 60, 60, 20},
        {"full volume has no room for a lead", {13107, 26214}, true, 100, 100, 0},
        {"silence has none either", {0, 26214}, true, 0, 0, 0},
        {"near full the lead shrinks to the room left", {0, 65535}, true, 90, 90, 20},
        {"the lead at 80 % goes as far as 40", {52428, 52428}, false, 100, 80, 40},
        {"and the other way", {52428, 52428}, false, -100, 80, -40},
        {"no room at silence", {0, 0}, false, 60, 0, 0},
        {"at 30 % to 60 left", {19660, 19660}, false, -60, 30, -60},
    };
    for (const Case& c : cases) {
        const ChannelPair got = c.volume ? channelsForVolume(c.now, c.asked, 0, kMax)
                                         : channelsForBalance(c.now, c.asked, 0, kMax);
        EXPECT_EQ(volumeOf(got), c.shownVolume) << c.what;
        EXPECT_EQ(leadOf(got), c.shownLead) << c.what;
        EXPECT_GE(std::min(got.left, got.right), 0) << c.what;
        EXPECT_LE(std::max(got.left, got.right), kMax) << c.what;
    }
}

TEST(ReadoutValues, EveryDecibelOfTheRangeIsReachedAndBeyondItTheNearestEnd) {
    // Ranges whose readout goes from -14 to +15 dB (the mixer's, and one below a value a decibel).
    for (int max : {kMax, 2900, 12}) {
        const int lowest = ValueText::toneDecibels(0, 0, max);
        const int highest = ValueText::toneDecibels(max, 0, max);
        EXPECT_EQ(lowest, -14);
        EXPECT_EQ(highest, 15);
        int reached = 0;
        for (int db = lowest; db <= highest; ++db) {
            const int v = toneValueForDecibels(db, 0, max);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, max);
            const int shown = ValueText::toneDecibels(v, 0, max);
            reached += shown == db;
            // A decibel a small range cannot show lands on a neighbour; asked again, it stays.
            EXPECT_LE(std::abs(shown - db), 1) << max << " " << db;
            EXPECT_EQ(toneValueForDecibels(shown, 0, max), v) << max << " " << db;
        }
        if (max >= 29) {
            EXPECT_EQ(reached, 30) << max;
        }
        EXPECT_EQ(ValueText::toneDecibels(toneValueForDecibels(99, 0, max), 0, max), highest);
        EXPECT_EQ(ValueText::toneDecibels(toneValueForDecibels(-99, 0, max), 0, max), lowest);
    }
    // The flat setting is the middle of the values that read 0 dB, as the tone filter keeps it.
    EXPECT_EQ(ValueText::toneDecibels(toneValueForDecibels(0, 0, kMax), 0, kMax), 0);
}

}  // namespace
