/*
 * Checks the arithmetic between mixer values and the pixels of the volume disc and the tone knobs,
 * in both directions. A range is first divided into whole steps, and the conversions work with
 * that step. Because steps and pixels are both rounded, a marker may come back slightly off, while
 * a knob has to come back exactly. Positions outside the disc or the track are brought onto it,
 * and values read from them must stay within the range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/DiscGeometry.h"

using namespace DiscGeometry;

namespace {

constexpr int min = 0;
constexpr int max = 65535;
const int volumeStep = stepOf(min, max, volumeDivisor);
const int toneStep = stepOf(min, max, toneDivisor);

double distance(QPoint p) {
    const QPoint d = p - discCentre;
    return std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y());
}

}  // namespace

TEST(DiscGeometry, StepsOfTheCommonBounds) {
    EXPECT_EQ(volumeStep, 1424);
    // The step is cut to a whole number: 65535 over the 64 pixels from 8 to 72 gives 1023, so a
    // knob at its right end stands for 65472, not 65535.
    EXPECT_EQ(toneStep, 1023);
}

// Halves go to the even neighbour, unlike std::round, which would turn 0.5 into 1 and 2.5 into 3.
TEST(DiscGeometry, RoundGoesHalvesToEven) {
    EXPECT_EQ(roundEven(0.5), 0);
    EXPECT_EQ(roundEven(1.5), 2);
    EXPECT_EQ(roundEven(2.5), 2);
    EXPECT_EQ(roundEven(-0.5), 0);
    EXPECT_EQ(roundEven(-1.5), -2);
    EXPECT_EQ(roundEven(2.4999), 2);
}

TEST(DiscGeometry, ChannelsToMarker) {
    struct Case {
        ChannelPair channels;
        bool reverse;
        QPoint marker;
    };
    // The two channels together move the marker up, and their difference moves it sideways,
    // towards the louder side unless reversed. With 65535 and 32767 it goes 23 pixels left and 23
    // up from (39, 94).
    const Case cases[] = {
        {{65535, 65535}, false, {39, 62}}, {{0, 0}, false, {39, 126}},
        {{32767, 32767}, false, {39, 94}}, {{65535, 0}, false, {7, 94}},
        {{65535, 0}, true, {71, 94}},      {{0, 65535}, false, {71, 94}},
        {{0, 65535}, true, {7, 94}},       {{65535, 32767}, false, {16, 71}},
        {{65535, 32767}, true, {62, 71}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(markerFromChannels(c.channels, min, max, volumeStep, c.reverse), c.marker)
            << c.channels.left << "," << c.channels.right << " reverse " << c.reverse;
    }
}

TEST(DiscGeometry, MarkerToChannels) {
    struct Case {
        QPoint marker;
        ChannelPair normal;  // with reverse the two channels swap
    };
    // One pixel right of the centre takes 1007 off the left channel and adds 1006 to the right.
    // The top of the disc gives 64974, so a marker placed there does not reach the full 65535.
    const Case cases[] = {
        {{39, 62}, {64974, 64974}}, {{39, 126}, {541, 541}},    {{39, 94}, {32758, 32758}},
        {{7, 94}, {64974, 541}},    {{62, 71}, {32758, 65505}}, {{40, 94}, {31751, 33764}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(channelsFromMarker(c.marker, min, max, volumeStep, false), c.normal)
            << c.marker.x() << "," << c.marker.y();
        const ChannelPair swapped{c.normal.right, c.normal.left};
        EXPECT_EQ(channelsFromMarker(c.marker, min, max, volumeStep, true), swapped)
            << c.marker.x() << "," << c.marker.y();
    }
}

TEST(DiscGeometry, PointerOutsideTheDiscGoesOntoTheRim) {
    struct Case {
        QPoint pointer, marker;
    };
    // A point outside moves along its line to the centre until it is 32 pixels away: (0, 134) is
    // (-39, 40) from the centre, 55.9 long, which scales to (-22, 23) and so to (17, 117).
    const Case cases[] = {
        {{39, 50}, {39, 62}},   {{80, 94}, {71, 94}},
        {{0, 134}, {17, 117}},  {{71, 94}, {71, 94}},  // exactly on the rim: not moved
        {{50, 100}, {50, 100}}, {{-1000, 94}, {7, 94}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampToDisc(c.pointer.x(), c.pointer.y()), c.marker)
            << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST(DiscGeometry, KnobStaysOnItsTrackAndRoundTrips) {
    EXPECT_EQ(clampKnob(-5), 8);
    EXPECT_EQ(clampKnob(7), 8);
    EXPECT_EQ(clampKnob(8), 8);
    EXPECT_EQ(clampKnob(72), 72);
    EXPECT_EQ(clampKnob(73), 72);
    EXPECT_EQ(knobFromValue(min, min, toneStep), 8);
    EXPECT_EQ(knobFromValue(max, min, toneStep), 72);
    // A knob pixel stands for a whole number of steps above the lower bound, so dividing gives the
    // same pixel back. In the last check 30 becomes 100 + 22 * 100 = 2300, and that becomes 30
    // again.
    for (int x = knobLeft; x <= knobRight; ++x) {
        const int v = valueFromKnob(x, min, max, toneStep);
        EXPECT_GE(v, min);
        EXPECT_LE(v, max);
        EXPECT_EQ(knobFromValue(v, min, toneStep), x);
    }
    // Bounds that do not start at zero.
    EXPECT_EQ(knobFromValue(valueFromKnob(30, 100, 6500, 100), 100, 100), 30);
}

TEST(DiscGeometry, MarkerReadBackIsWithinTwoPixels) {
    // One pixel is lost here: the marker above the centre gives 33764 for both channels, and these
    // round back to the centre itself.
    EXPECT_EQ(channelsFromMarker({39, 93}, min, max, volumeStep, false),
              (ChannelPair{33764, 33764}));
    EXPECT_EQ(markerFromChannels({33764, 33764}, min, max, volumeStep, false), QPoint(39, 94));
    for (bool reverse : {false, true}) {
        for (int x = 7; x <= 71; ++x) {
            for (int y = 62; y <= 126; ++y) {
                // The loops cover the square around the disc, so its corners have to be brought
                // onto the rim before they are converted.
                const QPoint m = clampToDisc(x, y);
                const ChannelPair ch = channelsFromMarker(m, min, max, volumeStep, reverse);
                ASSERT_GE(std::min(ch.left, ch.right), min);
                ASSERT_LE(std::max(ch.left, ch.right), max);
                const QPoint back = markerFromChannels(ch, min, max, volumeStep, reverse);
                ASSERT_LE(std::abs(back.x() - m.x()), 2) << m.x() << "," << m.y();
                ASSERT_LE(std::abs(back.y() - m.y()), 2) << m.x() << "," << m.y();
            }
        }
    }
}

TEST(DiscGeometry, EqualChannelsSitOnTheCentreLineAndReverseMirrors) {
    for (int v = 0; v <= 65535; v += 257) {
        EXPECT_EQ(markerFromChannels({v, v}, min, max, volumeStep, false).x(), 39) << v;
        for (int w = 0; w <= 65535; w += 4369) {
            const QPoint normal = markerFromChannels({v, w}, min, max, volumeStep, false);
            const QPoint mirrored = markerFromChannels({v, w}, min, max, volumeStep, true);
            // 78 is twice the centre's 39, so this is a reflection about the vertical centre line.
            EXPECT_EQ(mirrored, QPoint(78 - normal.x(), normal.y())) << v << "," << w;
            // Rounding to whole pixels can put the marker just past the radius of 32: (16, 71) is
            // 32.53 away.
            EXPECT_LE(distance(normal), 33.0) << v << "," << w;
        }
    }
}

TEST(DiscGeometry, ZeroStepKeepsEverythingOnItsTrack) {
    // Ranges below their divisors, and bounds never read (0..0) with values in the cache.
    struct Case {
        int min, max, value;
    };
    // Each of these ranges is narrower than both divisors, so the steps are cut to 0 and a plain
    // division by them would fail.
    const Case cases[] = {{0, 30, 30}, {0, 30, 0}, {0, 0, 32767}, {0, 0, 0}, {10, 20, 15}};
    for (const Case& c : cases) {
        const int tone = stepOf(c.min, c.max, toneDivisor);
        const int volume = stepOf(c.min, c.max, volumeDivisor);
        ASSERT_EQ(tone, 0);
        ASSERT_EQ(volume, 0);
        const int knob = knobFromValue(c.value, c.min, tone);
        EXPECT_GE(knob, knobLeft);
        EXPECT_LE(knob, knobRight);
        for (int x : {knobLeft, 40, knobRight}) {
            const int v = valueFromKnob(x, c.min, c.max, tone);
            EXPECT_GE(v, c.min);
            EXPECT_LE(v, c.max);
        }
        const QPoint marker = markerFromChannels({c.value, c.min}, c.min, c.max, volume, false);
        EXPECT_LE(distance(marker), 33.0) << c.min << ".." << c.max << " " << c.value;
        for (QPoint m : {QPoint(39, 62), QPoint(7, 94), QPoint(39, 126)}) {
            const ChannelPair ch = channelsFromMarker(m, c.min, c.max, volume, false);
            EXPECT_GE(std::min(ch.left, ch.right), c.min);
            EXPECT_LE(std::max(ch.left, ch.right), c.max);
        }
    }
    // A small range still moves the knob with the value.
    EXPECT_LT(knobFromValue(0, 0, 0), knobFromValue(30, 0, 0));
}
