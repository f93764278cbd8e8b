// Where a value set by a screen reader puts the marker and the knobs: the readout then shows
// the wanted value, or the nearest one the drag can reach.
#include <gtest/gtest.h>

#include <cstdlib>

#include "model/DiscGeometry.h"
#include "skin/ValueText.h"
#include "ui/window/ValuePositions.h"

namespace {

using namespace DiscGeometry;
using ValuePositions::VolumeBounds;

constexpr VolumeBounds kCard{0, 65535, 65535 / volumeDivisor, false};

ChannelPair channelsAt(QPoint p, const VolumeBounds& b) {
    return channelsFromMarker(p, b.min, b.max, b.step, b.reverse);
}

TEST(ValuePositions, EveryDecibelTheKnobCanShowIsReachedExactly) {
    const int step = stepOf(0, 65535, toneDivisor);
    auto shown = [&](int x) {
        return ValueText::toneDecibels(valueFromKnob(x, 0, 65535, step), 0, 65535);
    };
    for (int db = -14; db <= 14; ++db) {
        const int x = ValuePositions::knobForDecibels(knobLeft, db, 0, 65535, step);
        EXPECT_GE(x, knobLeft);
        EXPECT_LE(x, knobRight);
        EXPECT_EQ(shown(x), db);
    }
    // The knob's right end is +14 dB (+15 needs a value above its last step): the top value and
    // anything beyond the range end there, at the first place that shows it.
    EXPECT_EQ(shown(knobRight), 14);
    for (int db : {15, 99}) {
        const int x = ValuePositions::knobForDecibels(40, db, 0, 65535, step);
        EXPECT_EQ(shown(x), 14);
        EXPECT_NE(shown(x - 1), 14);
    }
    EXPECT_EQ(shown(ValuePositions::knobForDecibels(72, -99, 0, 65535, step)), -14);
}

TEST(ValuePositions, VolumeKeepsTheMarkersColumnAndComesWithinAStep) {
    for (bool reverse : {false, true}) {
        const VolumeBounds b{kCard.min, kCard.max, kCard.step, reverse};
        for (int percent = 0; percent <= 100; percent += 5) {
            const QPoint centre = ValuePositions::markerForVolume({39, 110}, percent, b);
            EXPECT_EQ(centre.x(), 39);
            const ChannelPair c = channelsAt(centre, b);
            EXPECT_LE(std::abs(ValueText::volumePercent(c.left, c.right, b.min, b.max) - percent),
                      2)
                << percent;
        }
    }
}

TEST(ValuePositions, BalanceKeepsTheRowAndFollowsTheChannelsNotTheSide) {
    for (bool reverse : {false, true}) {
        const VolumeBounds b{kCard.min, kCard.max, kCard.step, reverse};
        for (int lead : {-60, -20, 0, 20, 60}) {
            const QPoint p = ValuePositions::markerForBalance({39, 94}, lead, b);
            EXPECT_EQ(p.y(), 94);
            const ChannelPair c = channelsAt(p, b);
            EXPECT_LE(std::abs(ValueText::balanceLead(c.left, c.right, b.min, b.max) - lead), 3)
                << lead << " reverse " << reverse;
        }
    }
}

TEST(ValuePositions, AValueAlreadyShownLeavesTheMarkerWhereItIs) {
    const QPoint marker{30, 100};
    const ChannelPair c = channelsAt(marker, kCard);
    EXPECT_EQ(ValuePositions::markerForVolume(
                  marker, ValueText::volumePercent(c.left, c.right, 0, 65535), kCard),
              marker);
    EXPECT_EQ(ValuePositions::markerForBalance(
                  marker, ValueText::balanceLead(c.left, c.right, 0, 65535), kCard),
              marker);
}

}  // namespace
