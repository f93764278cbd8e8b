#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "skin/Skin.h"
#include "ui/window/HitZones.h"
#include "ui/window/PointerDispatch.h"

// The window's controls as a screen reader and the keyboard focus see them: one object for each
// button, the two dimensions of the disc, the two sliders and the readout, in reading order
// (the readout first, then top to bottom and left to right).
enum class WindowControl {
    Readout,
    Minimize,
    Store,
    Preset1,
    Preset2,
    Preset3,
    Preset4,
    Treble,
    Bass,
    Normalize,
    Volume,
    Balance,
    Mute,
};
constexpr int windowControlCount = int(WindowControl::Mute) + 1;

// What the controls are told from: the drawing's state, the preset names and the readout's text
// as the program gave it.
struct WindowControlsState {
    SkinState skin;
    std::array<QString, 4> presetNames;
    QString readout;
};

// A value control's value in the readout's units: volume 0 to 100 percent, balance -100 (all
// left) to +100 (all right), treble and bass in whole decibels.
struct ControlValue {
    int current = 0;
    int minimum = 0;
    int maximum = 0;

    bool operator==(const ControlValue&) const = default;
};

// What one control tells: its role, name, description, states and value.
struct ControlFacts {
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QString description;
    bool available = true;  // the output has the control
    bool checkable = false;
    bool checked = false;
    std::optional<ControlValue> value;

    bool operator==(const ControlFacts&) const = default;
};

ControlFacts controlFacts(WindowControl control, const WindowControlsState& state);

// The control's part of the window, in window pixels: where the focus mark goes.
QRect controlRect(WindowControl control);

// The zone a button control clicks; nothing for the value controls and the readout.
std::optional<HitZone> buttonZone(WindowControl control);
// The target a value control steps; nothing for the buttons and the readout.
std::optional<StepTarget> valueTarget(WindowControl control);

// Keyboard focus order: every control but the readout. From no focus Tab goes to the first and
// Shift+Tab to the last; both wrap around.
WindowControl nextFocus(std::optional<WindowControl> current, bool forward);

// The readout's text as words: the small d of the decibel unit written as a d, cut where the
// readout cuts it.
QString readoutWords(const QString& shown);

// What changed from one look at the controls to the next, in the order of the controls: a value,
// a name (the readout's text), or the states (checked, available).
struct ControlChange {
    enum class Kind { Value, Name, State };
    WindowControl control;
    Kind kind;

    bool operator==(const ControlChange&) const = default;
};
using ControlsFacts = std::array<ControlFacts, windowControlCount>;
ControlsFacts allControlFacts(const WindowControlsState& state);
std::vector<ControlChange> changesBetween(const ControlsFacts& before, const ControlsFacts& after);
