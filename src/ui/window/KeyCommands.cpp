/*
 * Maps Qt key codes to window actions and keeps no state. MainWindow asks focusKey() first; a key
 * that this does not use up goes to ControlInput::key(), which looks it up with keyCommand().
 */
#include "ui/window/KeyCommands.h"

#include <Qt>

namespace {

// The zone is not read for a step, but it takes part in KeyCommand's comparison, so it keeps the
// struct's default.
KeyCommand step(StepTarget target, int steps) {
    return {KeyCommand::Kind::Step, target, steps, HitZone::Drag};
}

KeyCommand click(HitZone zone) {
    return {KeyCommand::Kind::Click, StepTarget::Volume, 0, zone};
}

}  // namespace

// Sees no modifiers: ControlInput::key() has to turn away modified keys before it calls this.
std::optional<KeyCommand> keyCommand(int key) {
    switch (key) {
        case Qt::Key_Up:
            return step(StepTarget::Volume, 1);
        case Qt::Key_Down:
            return step(StepTarget::Volume, -1);
        case Qt::Key_Left:
            return step(StepTarget::Balance, -1);
        case Qt::Key_Right:
            return step(StepTarget::Balance, 1);
        case Qt::Key_PageUp:
            return step(StepTarget::Treble, 1);
        case Qt::Key_PageDown:
            return step(StepTarget::Treble, -1);
        case Qt::Key_Home:
            return step(StepTarget::Bass, 1);
        case Qt::Key_End:
            return step(StepTarget::Bass, -1);
        case Qt::Key_M:
            return click(HitZone::Mute);
        case Qt::Key_N:
            return click(HitZone::Normalize);
        case Qt::Key_1:
            return click(HitZone::Preset1);
        case Qt::Key_2:
            return click(HitZone::Preset2);
        case Qt::Key_3:
            return click(HitZone::Preset3);
        case Qt::Key_4:
            return click(HitZone::Preset4);
        case Qt::Key_S:
            return click(HitZone::Store);
        case Qt::Key_Escape:
            return click(HitZone::Minimize);
        default:
            return std::nullopt;
    }
}

std::optional<FocusKey> focusKey(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad's Enter arrives with the keypad flag, which would otherwise count as a held
    // modifier and be refused below.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // Must come before the next check, which refuses Shift too. The match is exact: Ctrl+Shift+F10
    // opens nothing.
    if (key == Qt::Key_F10 && held == Qt::ShiftModifier) return FocusKey::ContextMenu;
    if (held) return std::nullopt;
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)
        return FocusKey::Press;
    return std::nullopt;
}
