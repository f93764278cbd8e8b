#include <gtest/gtest.h>

#include "ui/window/HitZones.h"

namespace {

struct HitCase {
    int x, y;
    HitZone zone;
};

TEST(HitZones, ZoneTableAndDiscDistances) {
    const HitCase cases[] = {
        {39, 62, HitZone::Disc},      // exactly 32 from the centre
        {39, 61, HitZone::Drag},      // 33: the ring
        {5, 59, HitZone::Normalize},  // top-left of the normalize square, far from the disc
        {18, 72, HitZone::Disc},      // inside the square but within 32 of the centre
        {15, 70, HitZone::Drag},      // inside the square, 32 < d <= 38
        {75, 44, HitZone::Drag},      // right edges are exclusive
        {74, 44, HitZone::Treble},   {5, 41, HitZone::Treble},
        {74, 47, HitZone::Treble},   {74, 48, HitZone::Drag},  // the gap between the grooves
        {5, 50, HitZone::Bass},      {74, 56, HitZone::Bass},
        {63, 3, HitZone::Minimize},  {76, 11, HitZone::Minimize},
        {77, 3, HitZone::Drag},      {63, 12, HitZone::Drag},
        {5, 28, HitZone::Store},     {18, 37, HitZone::Store},
        {19, 28, HitZone::Preset1},  {33, 30, HitZone::Preset2},
        {47, 30, HitZone::Preset3},  {61, 30, HitZone::Preset4},
        {74, 37, HitZone::Preset4},  {75, 30, HitZone::Drag},
        {74, 72, HitZone::Mute},  // the mute square's outer corner
        {61, 59, HitZone::Mute},  // d = sqrt(22^2 + 35^2) = 41.3 > 38
        {61, 72, HitZone::Disc},  // d = 31.1 inside the mute square
        {62, 71, HitZone::Drag},  // d = 32.5
        {39, 94, HitZone::Disc},  // the centre
        {71, 94, HitZone::Disc},     {72, 94, HitZone::Drag},
        {0, 0, HitZone::Drag},       {-5, 200, HitZone::Drag},  // beyond the window during a drag
        {10, 44, HitZone::Treble},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(zoneAt(c.x, c.y), c.zone) << "at (" << c.x << ", " << c.y << ")";
}

TEST(HitZones, TheDrawnMarkerCountsAsTheDisc) {
    const QPoint top(39, 62);  // full volume, centred: the ball reaches above the circle
    const struct {
        QPoint p, marker;
        HitZone zone;
    } cases[] = {
        {{39, 59}, top, HitZone::Disc},      {{42, 60}, top, HitZone::Disc},
        {{39, 58}, top, HitZone::Drag},      {{43, 60}, top, HitZone::Drag},
        {{39, 59}, {39, 94}, HitZone::Drag},  // the marker elsewhere: the zones as they are
        {{10, 44}, top, HitZone::Treble},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoneAt(c.p, c.marker), c.zone) << c.p.x() << ", " << c.p.y();
}

TEST(HitZones, HoverTexts) {
    const std::array<QString, 4> names = {"Rock", "Jazz", "Talk", "Night"};
    EXPECT_EQ(hoverText(HitZone::Preset1, names, true, true), "Rock");
    EXPECT_EQ(hoverText(HitZone::Preset4, names, true, true), "Night");
    EXPECT_EQ(hoverText(HitZone::Treble, names, true, false), "Treble");
    EXPECT_EQ(hoverText(HitZone::Treble, names, false, true), "Treble - na");
    EXPECT_EQ(hoverText(HitZone::Bass, names, true, false), "Bass - na");
    EXPECT_EQ(hoverText(HitZone::Bass, names, false, true), "Bass");
    EXPECT_EQ(hoverText(HitZone::Disc, names, true, true), "Volume/Bal");
    EXPECT_EQ(hoverText(HitZone::Store, names, true, true), "Store...");
    EXPECT_EQ(hoverText(HitZone::Drag, names, true, true), "Drag");
}

}  // namespace
