#pragma once

#include <optional>

#include "ui/window/WindowControls.h"

class QWidget;

// What the window's accessible objects read and do: the window that draws the controls.
class WindowControlsHost {
public:
    virtual ~WindowControlsHost() = default;
    virtual WindowControlsState controlsState() const = 0;
    // A value in the readout's units, set as the matching drag sets it.
    virtual void setControlValue(WindowControl control, int value) = 0;
    // What a click on the button does.
    virtual void pressControl(WindowControl control) = 0;
    virtual std::optional<WindowControl> focusedControl() const = 0;
};

// Gives every widget that is a WindowControlsHost an accessible object of its own: a window
// named by its title whose children are the controls (WindowControls.h), value controls with
// the Value interface, buttons with the press action. Once per program; later calls do
// nothing.
void installWindowAccessibility();

// Tells the screen reader what changed in a window of controls: a value change for a value,
// a name change for the readout's text, a state change for checked and available, and the
// focus moving between controls. Each call compares with what was told last, so a redraw that
// changes nothing tells nothing. Nothing is looked at while no screen reader listens.
class ControlsAnnouncer {
public:
    ControlsAnnouncer(QWidget& window, const WindowControlsHost& host)
        : m_window(window), m_host(host) {}

    void announceChanges();
    void announceFocus();

private:
    QWidget& m_window;
    const WindowControlsHost& m_host;
    std::optional<ControlsFacts> m_told;
};
