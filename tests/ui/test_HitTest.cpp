#include <gtest/gtest.h>

#include "ui/HitTest.h"

namespace {

struct HitCase {
    int x, y;
    THitZone zone;
};

TEST(HitTest, ZoneTableAndDiscDistances) {
    const HitCase cases[] = {
        {39, 62, hzDisc},      // exactly 32 from the centre
        {39, 61, hzDrag},      // 33: the ring
        {5, 59, hzNormalize},  // top-left of the normalize square, far from the disc
        {18, 72, hzDisc},      // inside the square but within 32 of the centre
        {15, 70, hzDrag},      // inside the square, 32 < d <= 38
        {75, 44, hzDrag},      // right edges are exclusive
        {74, 44, hzTreble},   {5, 41, hzTreble},
        {74, 47, hzTreble},   {74, 48, hzDrag},  // the gap between the grooves
        {5, 50, hzBass},      {74, 56, hzBass},
        {63, 3, hzMinimize},  {76, 11, hzMinimize},
        {77, 3, hzDrag},      {63, 12, hzDrag},
        {5, 28, hzStore},     {18, 37, hzStore},
        {19, 28, hzPreset1},  {33, 30, hzPreset2},
        {47, 30, hzPreset3},  {61, 30, hzPreset4},
        {74, 37, hzPreset4},  {75, 30, hzDrag},
        {74, 72, hzMute},  // the mute square's outer corner
        {61, 59, hzMute},  // d = sqrt(22^2 + 35^2) = 41.3 > 38
        {61, 72, hzDisc},  // d = 31.1 inside the mute square
        {62, 71, hzDrag},  // d = 32.5
        {39, 94, hzDisc},  // the centre
        {71, 94, hzDisc},     {72, 94, hzDrag},
        {0, 0, hzDrag},       {-5, 200, hzDrag},  // beyond the window during a drag
        {10, 44, hzTreble},
    };
    for (const HitCase& c : cases)
        EXPECT_EQ(HitTest(c.x, c.y), c.zone) << "at (" << c.x << ", " << c.y << ")";
}

TEST(HitTest, HoverTexts) {
    const std::array<QString, 4> names = {"Rock", "Jazz", "Talk", "Night"};
    EXPECT_EQ(HoverText(hzPreset1, names, true, true), "Rock");
    EXPECT_EQ(HoverText(hzPreset4, names, true, true), "Night");
    EXPECT_EQ(HoverText(hzTreble, names, true, false), "Treble");
    EXPECT_EQ(HoverText(hzTreble, names, false, true), "Treble - na");
    EXPECT_EQ(HoverText(hzBass, names, true, false), "Bass - na");
    EXPECT_EQ(HoverText(hzBass, names, false, true), "Bass");
    EXPECT_EQ(HoverText(hzDisc, names, true, true), "Volume/Bal");
    EXPECT_EQ(HoverText(hzStore, names, true, true), "Store...");
    EXPECT_EQ(HoverText(hzDrag, names, true, true), "Drag");
}

}  // namespace
