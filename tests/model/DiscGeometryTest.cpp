#include <gtest/gtest.h>

#include <cmath>

#include "model/DiscGeometry.h"

using namespace DiscGeometry;

namespace {

constexpr int Min = 0;
constexpr int Max = 65535;
const int VolumeStep = StepOf(Min, Max, VolumeDivisor);
const int ToneStep = StepOf(Min, Max, ToneDivisor);

double Distance(QPoint p) {
    const QPoint d = p - DiscCentre;
    return std::sqrt(double(d.x()) * d.x() + double(d.y()) * d.y());
}

}  // namespace

TEST(DiscGeometry, StepsOfTheCommonBounds) {
    EXPECT_EQ(VolumeStep, 1424);
    EXPECT_EQ(ToneStep, 1023);
}

TEST(DiscGeometry, RoundGoesHalvesToEven) {
    EXPECT_EQ(RoundEven(0.5), 0);
    EXPECT_EQ(RoundEven(1.5), 2);
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(-0.5), 0);
    EXPECT_EQ(RoundEven(-1.5), -2);
    EXPECT_EQ(RoundEven(2.4999), 2);
}

TEST(DiscGeometry, ChannelsToMarker) {
    struct Case {
        TChannelPair channels;
        bool reverse;
        QPoint marker;
    };
    const Case cases[] = {
        {{65535, 65535}, false, {39, 62}}, {{0, 0}, false, {39, 126}},
        {{32767, 32767}, false, {39, 94}}, {{65535, 0}, false, {7, 94}},
        {{65535, 0}, true, {71, 94}},      {{0, 65535}, false, {71, 94}},
        {{0, 65535}, true, {7, 94}},       {{65535, 32767}, false, {16, 71}},
        {{65535, 32767}, true, {62, 71}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkerFromChannels(c.channels, Min, Max, VolumeStep, c.reverse), c.marker)
            << c.channels.Left << "," << c.channels.Right << " reverse " << c.reverse;
    }
}

TEST(DiscGeometry, MarkerToChannels) {
    struct Case {
        QPoint marker;
        TChannelPair normal;  // with reverse the two channels swap
    };
    const Case cases[] = {
        {{39, 62}, {64974, 64974}}, {{39, 126}, {541, 541}},    {{39, 94}, {32758, 32758}},
        {{7, 94}, {64974, 541}},    {{62, 71}, {32758, 65505}}, {{40, 94}, {31751, 33764}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChannelsFromMarker(c.marker, Min, Max, VolumeStep, false), c.normal)
            << c.marker.x() << "," << c.marker.y();
        const TChannelPair swapped{c.normal.Right, c.normal.Left};
        EXPECT_EQ(ChannelsFromMarker(c.marker, Min, Max, VolumeStep, true), swapped)
            << c.marker.x() << "," << c.marker.y();
    }
}

TEST(DiscGeometry, PointerOutsideTheDiscGoesOntoTheRim) {
    struct Case {
        QPoint pointer, marker;
    };
    const Case cases[] = {
        {{39, 50}, {39, 62}},   {{80, 94}, {71, 94}},
        {{0, 134}, {17, 117}},  {{71, 94}, {71, 94}},  // exactly on the rim: not moved
        {{50, 100}, {50, 100}}, {{-1000, 94}, {7, 94}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampToDisc(c.pointer.x(), c.pointer.y()), c.marker)
            << c.pointer.x() << "," << c.pointer.y();
    }
}

TEST(DiscGeometry, KnobStaysOnItsTrackAndRoundTrips) {
    EXPECT_EQ(ClampKnob(-5), 8);
    EXPECT_EQ(ClampKnob(7), 8);
    EXPECT_EQ(ClampKnob(8), 8);
    EXPECT_EQ(ClampKnob(72), 72);
    EXPECT_EQ(ClampKnob(73), 72);
    EXPECT_EQ(KnobFromValue(Min, Min, ToneStep), 8);
    EXPECT_EQ(KnobFromValue(Max, Min, ToneStep), 72);
    for (int x = KnobLeft; x <= KnobRight; ++x) {
        const int v = ValueFromKnob(x, Min, Max, ToneStep);
        EXPECT_GE(v, Min);
        EXPECT_LE(v, Max);
        EXPECT_EQ(KnobFromValue(v, Min, ToneStep), x);
    }
    // Bounds that do not start at zero.
    EXPECT_EQ(KnobFromValue(ValueFromKnob(30, 100, 6500, 100), 100, 100), 30);
}

TEST(DiscGeometry, MarkerReadBackIsWithinTwoPixels) {
    EXPECT_EQ(ChannelsFromMarker({39, 93}, Min, Max, VolumeStep, false),
              (TChannelPair{33764, 33764}));
    EXPECT_EQ(MarkerFromChannels({33764, 33764}, Min, Max, VolumeStep, false), QPoint(39, 94));
    for (bool reverse : {false, true}) {
        for (int x = 7; x <= 71; ++x) {
            for (int y = 62; y <= 126; ++y) {
                const QPoint m = ClampToDisc(x, y);
                const TChannelPair ch = ChannelsFromMarker(m, Min, Max, VolumeStep, reverse);
                ASSERT_GE(std::min(ch.Left, ch.Right), Min);
                ASSERT_LE(std::max(ch.Left, ch.Right), Max);
                const QPoint back = MarkerFromChannels(ch, Min, Max, VolumeStep, reverse);
                ASSERT_LE(std::abs(back.x() - m.x()), 2) << m.x() << "," << m.y();
                ASSERT_LE(std::abs(back.y() - m.y()), 2) << m.x() << "," << m.y();
            }
        }
    }
}

TEST(DiscGeometry, EqualChannelsSitOnTheCentreLineAndReverseMirrors) {
    for (int v = 0; v <= 65535; v += 257) {
        EXPECT_EQ(MarkerFromChannels({v, v}, Min, Max, VolumeStep, false).x(), 39) << v;
        for (int w = 0; w <= 65535; w += 4369) {
            const QPoint normal = MarkerFromChannels({v, w}, Min, Max, VolumeStep, false);
            const QPoint mirrored = MarkerFromChannels({v, w}, Min, Max, VolumeStep, true);
            EXPECT_EQ(mirrored, QPoint(78 - normal.x(), normal.y())) << v << "," << w;
            EXPECT_LE(Distance(normal), 33.0) << v << "," << w;
        }
    }
}

TEST(DiscGeometry, ZeroStepKeepsEverythingOnItsTrack) {
    // Ranges below their divisors, and bounds never read (0..0) with values in the cache.
    struct Case {
        int min, max, value;
    };
    const Case cases[] = {{0, 30, 30}, {0, 30, 0}, {0, 0, 32767}, {0, 0, 0}, {10, 20, 15}};
    for (const Case& c : cases) {
        const int tone = StepOf(c.min, c.max, ToneDivisor);
        const int volume = StepOf(c.min, c.max, VolumeDivisor);
        ASSERT_EQ(tone, 0);
        ASSERT_EQ(volume, 0);
        const int knob = KnobFromValue(c.value, c.min, tone);
        EXPECT_GE(knob, KnobLeft);
        EXPECT_LE(knob, KnobRight);
        for (int x : {KnobLeft, 40, KnobRight}) {
            const int v = ValueFromKnob(x, c.min, c.max, tone);
            EXPECT_GE(v, c.min);
            EXPECT_LE(v, c.max);
        }
        const QPoint marker = MarkerFromChannels({c.value, c.min}, c.min, c.max, volume, false);
        EXPECT_LE(Distance(marker), 33.0) << c.min << ".." << c.max << " " << c.value;
        for (QPoint m : {QPoint(39, 62), QPoint(7, 94), QPoint(39, 126)}) {
            const TChannelPair ch = ChannelsFromMarker(m, c.min, c.max, volume, false);
            EXPECT_GE(std::min(ch.Left, ch.Right), c.min);
            EXPECT_LE(std::max(ch.Left, ch.Right), c.max);
        }
    }
    // A small range still moves the knob with the value.
    EXPECT_LT(KnobFromValue(0, 0, 0), KnobFromValue(30, 0, 0));
}
