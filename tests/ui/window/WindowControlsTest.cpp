// The window's controls as a screen reader sees them, told from the drawing's state: roles,
// names, values in the readout's units, what an output without a control shows, the focus
// order and which changes are worth telling.
#include <gtest/gtest.h>

#include "ui/window/WindowControls.h"

namespace {

// Baseline for the tests below: each control present, with values at the ends of their ranges. The
// tests change only the fields they are about, so a change here moves expected values throughout
// the file.
WindowControlsState cardState() {
    WindowControlsState s;
    s.skin.hasTreble = s.skin.hasBass = s.skin.hasVolume = s.skin.hasMute = true;
    s.skin.trebleMax = s.skin.bassMax = s.skin.volumeMax = 65535;
    s.skin.trebleValue = 65535;  // +15 dB
    s.skin.bassValue = 0;        // -14 dB
    s.skin.volumeLeft = 65535;   // all left at half the sum: volume 50, balance -100
    s.skin.volumeRight = 0;
    s.presetNames = {"Night", "Preset 2", "Films", "Preset 4"};
    // Set apart from trebleValue on purpose of the check: the readout's name has to come from this
    // text, -14, although the treble slider reports 15. With its 13 characters it also just fits
    // the readout uncut.
    s.readout = "Treble -14 @B";
    return s;
}

// The table is checked against one unchanged state, so every expected name and number can be
// traced back to cardState().
TEST(WindowControls, EachControlHasItsRoleNameAndValue) {
    struct Case {
        WindowControl control;
        QAccessible::Role role;
        QString name;
        // Empty for controls that have no number to report. Mute is among them: its on or off is
        // told through checked instead.
        std::optional<ControlValue> value;
    };
    const Case cases[] = {
        {WindowControl::Readout, QAccessible::StaticText, "Treble -14 dB", {}},
        {WindowControl::Minimize, QAccessible::Button, "Minimize", {}},
        {WindowControl::Store, QAccessible::Button, "Store...", {}},
        {WindowControl::Preset1, QAccessible::Button, "Night", {}},
        {WindowControl::Preset3, QAccessible::Button, "Films", {}},
        {WindowControl::Preset4, QAccessible::Button, "Preset 4", {}},
        {WindowControl::Treble, QAccessible::Slider, "Treble", ControlValue{15, -14, 15}},
        {WindowControl::Bass, QAccessible::Slider, "Bass", ControlValue{-14, -14, 15}},
        {WindowControl::Normalize, QAccessible::Button, "Normalize", {}},
        {WindowControl::Volume, QAccessible::Slider, "Volume", ControlValue{50, 0, 100}},
        {WindowControl::Balance, QAccessible::Slider, "Balance", ControlValue{-100, -100, 100}},
        {WindowControl::Mute, QAccessible::CheckBox, "Mute", {}},
    };
    const WindowControlsState state = cardState();
    for (const Case& c : cases) {
        const ControlFacts f = controlFacts(c.control, state);
        EXPECT_EQ(f.role, c.role) << c.name.toStdString();
        EXPECT_EQ(f.name, c.name);
        EXPECT_EQ(f.value, c.value) << c.name.toStdString();
        EXPECT_TRUE(f.available) << c.name.toStdString();
    }
}

// The sign follows the louder channel: negative for left, positive for right. In the last case the
// channels differ by 6553 of 65535, or 9.999 percent, so -10 is reached only by rounding; cutting
// off the fraction would give -9.
TEST(WindowControls, BalanceRunsFromAllLeftToAllRight) {
    WindowControlsState s = cardState();
    const struct {
        int left, right, balance;
    } cases[] = {{65535, 0, -100}, {0, 65535, 100}, {40000, 40000, 0}, {65535, 58982, -10}};
    for (const auto& c : cases) {
        s.skin.volumeLeft = c.left;
        s.skin.volumeRight = c.right;
        // The dereference relies on the balance slider carrying a value, as the table in the first
        // test requires.
        EXPECT_EQ(controlFacts(WindowControl::Balance, s).value->current, c.balance)
            << c.left << " " << c.right;
    }
}

TEST(WindowControls, MuteAndStoreTellTheirState) {
    WindowControlsState s = cardState();
    EXPECT_FALSE(controlFacts(WindowControl::Mute, s).checked);
    EXPECT_FALSE(controlFacts(WindowControl::Store, s).checked);
    s.skin.muted = true;
    s.skin.storeMode = true;
    // Store has the role of a button and still is checkable, because store mode stays on between
    // clicks. Normalize below has no such lasting state.
    for (WindowControl c : {WindowControl::Mute, WindowControl::Store}) {
        EXPECT_TRUE(controlFacts(c, s).checkable);
        EXPECT_TRUE(controlFacts(c, s).checked);
    }
    EXPECT_FALSE(controlFacts(WindowControl::Normalize, s).checkable);
}

TEST(WindowControls, AnOutputWithoutToneControlsShowsTheSlidersUnavailable) {
    WindowControlsState s = cardState();
    // The raw treble and bass values stay as they were, so it is these flags alone that make the
    // sliders unavailable. The role must not change with them.
    s.skin.hasTreble = s.skin.hasBass = false;
    for (WindowControl c : {WindowControl::Treble, WindowControl::Bass}) {
        const ControlFacts f = controlFacts(c, s);
        EXPECT_EQ(f.role, QAccessible::Slider);
        EXPECT_FALSE(f.available);
        EXPECT_TRUE(f.description.startsWith("na:")) << f.description.toStdString();
    }
    EXPECT_TRUE(controlFacts(WindowControl::Volume, s).available);
    EXPECT_TRUE(controlFacts(WindowControl::Volume, s).description.isEmpty());
}

TEST(WindowControls, ReadoutWordsAreWhatTheReadoutShows) {
    const struct {
        QString given, words;
    } cases[] = {
        {"Bass 3 @B", "Bass 3 dB"},
        {"Volume 57", "Volume 57"},
        {"A preset name of twenty", "A preset name"},  // cut at 13 cells, as shown
        {"", ""},
    };
    // The @ stands for the letter d in the readout's text and has to be turned back for speech; an
    // empty readout gives an empty name.
    for (const auto& c : cases) EXPECT_EQ(readoutWords(c.given), c.words);
}

TEST(WindowControls, FocusGoesThroughEveryControlButTheReadoutAndWraps) {
    std::vector<WindowControl> forward;
    std::optional<WindowControl> at;
    // Each result is the start of the next step, beginning with no focus at all. The readout is
    // skipped, so windowControlCount steps visit the twelve other controls and then take one more,
    // which shows the wrap.
    for (int i = 0; i < windowControlCount; ++i) forward.push_back(*(at = nextFocus(at, true)));
    const std::vector<WindowControl> order = {
        WindowControl::Minimize, WindowControl::Store,   WindowControl::Preset1,
        WindowControl::Preset2,  WindowControl::Preset3, WindowControl::Preset4,
        WindowControl::Treble,   WindowControl::Bass,    WindowControl::Normalize,
        WindowControl::Volume,   WindowControl::Balance, WindowControl::Mute,
        WindowControl::Minimize};  // and round again
    EXPECT_EQ(forward, order);
    // Going backwards with no focus enters at the last control, and from the first one it wraps to
    // the same place, again passing over the readout.
    EXPECT_EQ(nextFocus(std::nullopt, false), WindowControl::Mute);
    EXPECT_EQ(nextFocus(WindowControl::Minimize, false), WindowControl::Mute);
    EXPECT_EQ(nextFocus(WindowControl::Volume, false), WindowControl::Normalize);
}

TEST(WindowControls, FocusMarksStayInsideTheWindowAndApart) {
    // Starts at Minimize because the readout never takes the focus and needs no mark.
    for (int a = int(WindowControl::Minimize); a < windowControlCount; ++a) {
        const QRect r = controlRect(WindowControl(a));
        EXPECT_FALSE(r.isEmpty()) << a;
        // The window is 80 by 134, so this rectangle leaves one pixel free on each side.
        EXPECT_TRUE(QRect(1, 1, 78, 132).contains(r)) << a;  // room for the frame around it
        for (int b = a + 1; b < windowControlCount; ++b) {
            // The disc's mark is a ring: it passes inside the corners of normalize and mute.
            const auto onDisc = [](int c) {
                return c == int(WindowControl::Volume) || c == int(WindowControl::Balance);
            };
            // One control on the disc is enough to leave a pair out, which also covers volume
            // against balance, both marked there.
            if (!onDisc(a) && !onDisc(b)) {
                EXPECT_FALSE(r.intersects(controlRect(WindowControl(b)))) << a << " " << b;
            }
        }
    }
}

TEST(WindowControls, OnlyRealChangesAreTold) {
    WindowControlsState s = cardState();
    // Serves as the baseline for all three comparisons; s is changed only after it is taken.
    const ControlsFacts before = allControlFacts(s);
    EXPECT_TRUE(changesBetween(before, allControlFacts(s)).empty()) << "a redraw of the same";

    s.skin.volumeLeft = s.skin.volumeRight = 40000;  // volume 61, balance 0
    s.readout = "Volume 61";
    s.skin.muted = true;
    // Compared as a vector, so the order counts as well as the content. The readout's text is its
    // name, hence a Name change, while mute has no value and reports State. Treble and bass were
    // not touched and must not appear.
    const std::vector<ControlChange> expected = {
        {WindowControl::Readout, ControlChange::Kind::Name},
        {WindowControl::Volume, ControlChange::Kind::Value},
        {WindowControl::Balance, ControlChange::Kind::Value},
        {WindowControl::Mute, ControlChange::Kind::State},
    };
    EXPECT_EQ(changesBetween(before, allControlFacts(s)), expected);

    // A raw value that moves within the same readout value tells nothing.
    WindowControlsState t = cardState();
    t.skin.trebleValue = 65520;  // still +15 dB
    EXPECT_TRUE(changesBetween(before, allControlFacts(t)).empty());
}

}  // namespace
