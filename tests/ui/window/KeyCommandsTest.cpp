// The keys of the keyboard focus, beside the window's own commands.
#include <gtest/gtest.h>

#include "ui/window/KeyCommands.h"

namespace {

TEST(KeyCommands, FocusKeys) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        std::optional<FocusKey> focus;
    } cases[] = {
        {Qt::Key_Space, Qt::NoModifier, FocusKey::Press},
        {Qt::Key_Return, Qt::NoModifier, FocusKey::Press},
        {Qt::Key_Enter, Qt::KeypadModifier, FocusKey::Press},
        {Qt::Key_F10, Qt::ShiftModifier, FocusKey::ContextMenu},
        {Qt::Key_F10, Qt::NoModifier, std::nullopt},
        {Qt::Key_Space, Qt::ControlModifier, std::nullopt},
        {Qt::Key_M, Qt::NoModifier, std::nullopt},  // the window's own command, not the focus's
    };
    for (const auto& c : cases) EXPECT_EQ(focusKey(c.key, c.modifiers), c.focus) << c.key;
    // The window's own keys keep their meaning wherever the focus is.
    EXPECT_EQ(keyCommand(Qt::Key_Up)->target, StepTarget::Volume);
    EXPECT_FALSE(keyCommand(Qt::Key_Space));
}

}  // namespace
