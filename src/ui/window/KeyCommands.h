#pragma once

#include <optional>

#include "ui/window/HitZones.h"
#include "ui/window/PointerDispatch.h"

// What a key does in the main window: a step of a control, as the wheel makes it, or a click on
// a button, as the pointer makes it.
struct KeyCommand {
    enum class Kind { Step, Click };
    Kind kind = Kind::Step;
    StepTarget target = StepTarget::Volume;  // Step
    int steps = 0;                           // Step: +1 or -1
    HitZone zone = HitZone::Drag;            // Click

    bool operator==(const KeyCommand&) const = default;
};

// Up and Down: volume. Left and Right: balance. Page Up and Page Down: treble. Home and End:
// bass. M mutes, N normalizes, 1 to 4 recall (or store) a preset, S arms Store, Escape hides
// the window. Other keys: nothing.
std::optional<KeyCommand> keyCommand(int key);

// The keys of the keyboard focus: Space and Enter press the focused button, Shift+F10 opens the
// context menu (the Menu key reaches the window as a context menu event of its own).
enum class FocusKey { Press, ContextMenu };
std::optional<FocusKey> focusKey(int key, Qt::KeyboardModifiers modifiers);
