// The wheel's step arithmetic, what its steps move, and the tray tooltip's text: pure
// functions, no window.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "ui/WheelSteps.h"
#include "ui/tray/TrayTooltip.h"
#include "ui/window/ControlInput.h"

namespace {

// Each delta is one add() call, so deltas and steps must have the same length.
struct WheelCase {
    const char* what;
    std::vector<int> deltas;
    std::vector<int> steps;  // returned by each add()
};

// A step is 120 units and the remainder is kept: 100, 100, 40 gives 0 (rest 100), 1 (rest 80), 1
// (rest 0). A change of sign drops the rest first: after 100, -120 is a full step back, where a
// kept rest would leave only -20.
TEST(WheelSteps, NotchesFractionsAndReversals) {
    const WheelCase cases[] = {
        {"one notch each", {120, 120, -120}, {1, 1, -1}},
        {"a fast spin in one event", {360}, {3}},
        {"eighths of a notch add up", {15, 15, 15, 15, 15, 15, 15, 15}, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"the rest carries over", {100, 100, 40}, {0, 1, 1}},
        {"turning back drops the rest", {100, -120}, {0, -1}},
        {"turning back drops the rest, downward", {-100, 30, 90}, {0, 0, 1}},
        {"zero changes nothing", {60, 0, 60}, {0, 0, 1}},
    };
    for (const WheelCase& c : cases) {
        WheelSteps wheel;
        std::vector<int> got;
        for (int d : c.deltas) got.push_back(wheel.add(d));
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

// INT_MAX leaves a rest of 7, so the second sum exceeds the int range and needs wider arithmetic.
// INT_MIN then reverses the direction, which drops the rest.
TEST(WheelSteps, AStormOfExtremeDeltasNeitherOverflowsNorLosesTheSign) {
    WheelSteps wheel;
    EXPECT_EQ(wheel.add(INT_MAX), INT_MAX / 120);
    EXPECT_EQ(wheel.add(INT_MAX), INT_MAX / 120);  // the rest plus INT_MAX stays exact
    EXPECT_EQ(wheel.add(INT_MIN), INT_MIN / 120);
    wheel.reset();
    EXPECT_EQ(wheel.add(119), 0);
    // Without this reset the 119 before it and the 1 after it would make a whole step.
    wheel.reset();
    EXPECT_EQ(wheel.add(1), 0);
}

// The vertical step comes before the horizontal one, a zero gives no entry, and two steps for the
// same target stay separate. Shift turns only the disc's vertical wheel to the balance; the treble
// ignores it.
TEST(WheelControlSteps, TheDiscMovesVolumeOrBalanceTheSlidersThemselvesOtherZonesNothing) {
    using T = StepTarget;
    struct Case {
        const char* what;
        HitZone zone;
        int vertical, horizontal;
        bool shift;
        std::vector<ControlStep> steps;
    };
    const Case cases[] = {
        {"disc, up", HitZone::Disc, 2, 0, false, {{T::Volume, 2}}},
        {"disc, Shift leans the balance", HitZone::Disc, -1, 0, true, {{T::Balance, -1}}},
        {"disc, sideways", HitZone::Disc, 0, 3, false, {{T::Balance, 3}}},
        {"disc, both at once", HitZone::Disc, 1, -1, false, {{T::Volume, 1}, {T::Balance, -1}}},
        {"disc, Shift and sideways", HitZone::Disc, 1, 1, true, {{T::Balance, 1}, {T::Balance, 1}}},
        {"treble, either wheel", HitZone::Treble, 1, -2, true, {{T::Treble, 1}, {T::Treble, -2}}},
        {"bass", HitZone::Bass, -1, 0, false, {{T::Bass, -1}}},
        {"no whole step yet", HitZone::Disc, 0, 0, false, {}},
        {"a button", HitZone::Mute, 1, 1, false, {}},
        {"the drag strip", HitZone::Drag, 1, 0, false, {}},
    };
    for (const Case& c : cases) {
        const std::vector<ControlStep> got =
            wheelControlSteps(c.zone, c.vertical, c.horizontal, c.shift);
        EXPECT_EQ(got, c.steps) << c.what;
    }
}

// Volume is the mean of the two channels over the range, balance their difference over the same
// range. For 10 and 15 in 0 to 15: 12.5 / 15 gives 83 %, 5 / 15 gives 33, towards the louder side.
TEST(TrayTooltip, TellsVolumeBalanceAndMute) {
    struct Case {
        TrayStatus status;
        const char* text;
    };
    const Case cases[] = {
        {{false, true, 36044, 36044, 0, 65535}, "Quillotrope: volume 55 %"},
        {{false, true, 39321, 32768, 0, 65535}, "Quillotrope: volume 55 %, balance left 10"},
        {{false, true, 32768, 39321, 0, 65535}, "Quillotrope: volume 55 %, balance right 10"},
        {{false, true, 65535, 0, 0, 65535}, "Quillotrope: volume 50 %, balance left 100"},
        {{false, true, 0, 0, 0, 65535}, "Quillotrope: volume 0 %"},
        {{true, true, 36044, 36044, 0, 65535}, "Quillotrope: muted"},
        {{false, false, 0, 0, 0, 0}, "Quillotrope"},
        {{false, true, 5, 5, 5, 5}, "Quillotrope: volume 0 %"},  // an empty range divides nothing
        {{false, true, 10, 15, 0, 15}, "Quillotrope: volume 83 %, balance right 33"},
    };
    for (const Case& c : cases) EXPECT_EQ(trayTooltip(c.status).toStdString(), c.text);
    // A muted microphone is a line of its own, whatever the output says.
    EXPECT_EQ(trayTooltip(cases[0].status, true).toStdString(),
              "Quillotrope: volume 55 %\nMicrophone muted");
    // Rows 0 and 5 are picked by position, so inserting a row earlier in the table shifts what
    // these checks test.
    EXPECT_EQ(trayTooltip(cases[5].status, true).toStdString(),
              "Quillotrope: muted\nMicrophone muted");
}

}  // namespace
