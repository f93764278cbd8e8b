#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <vector>

#include "ui/WheelSteps.h"
#include "ui/desktop/VolumeKeys.h"
#include "ui/window/HitZones.h"
#include "ui/window/PointerDispatch.h"

class SoundModel;

// A step of a control, as the wheel, the arrow keys and the tray's wheel make it.
struct ControlStep {
    StepTarget target = StepTarget::Volume;
    int steps = 0;

    bool operator==(const ControlStep&) const = default;
};

// What whole wheel steps over a zone move, in the order they act: over the disc the vertical
// wheel moves the volume (with Shift the balance) and the sideways wheel the balance; over a
// slider both move that slider. Other zones and zero steps: nothing.
std::vector<ControlStep> wheelControlSteps(HitZone zone, int vertical, int horizontal, bool shift);

// What the wheel, the keyboard and the input options reach of the window.
struct ControlInputActions {
    // Runs a write of the controls: a failure is shown, then the window repaints.
    std::function<void(const std::function<void()>& write)> writeAndRepaint;
    std::function<void()> toggleMute;
    std::function<void(const QString& text)> showMessage;
    // A volume key changed the volume: from anywhere, so perhaps with the window out of sight.
    std::function<void()> volumeKeyStepped;
    // The microphone-mute key: the default input's mute, toggled.
    std::function<void()> toggleMicrophoneMute = {};
};

// The wheel, the keyboard and the keyboard's volume keys: each turns into a step of a control
// or a click on a button, through the same pointer dispatch as a press would. While a drag is
// under way it owns the controls and these do nothing.
class ControlInput {
public:
    ControlInput(const SoundModel& model, PointerDispatch& pointer, ControlInputActions actions);

    void step(StepTarget target, int steps);
    void click(HitZone zone);
    // A value set from outside the pointer (a screen reader), in the readout's units.
    void setValue(StepTarget target, int value);
    // A wheel turn over a window point; `angleDelta` as Qt reports it.
    void wheel(QPoint p, QPoint angleDelta, Qt::KeyboardModifiers modifiers);
    // A key pressed in the window; false when it is not one of the window's commands.
    bool key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat);

    // The keyboard's volume keys, grabbed while on. At start-up a stored "on" that another
    // program holds is said on standard error and stays on: the keys are taken once that
    // program lets them go (tried again at retryVolumeKeys() and once a minute).
    void startVolumeKeys(bool on);
    // The option switched by the user: when another program holds the keys the user is told,
    // and they stay off (volumeKeysOn() says which it is).
    void setVolumeKeys(bool on);
    // The tray menu or the options are opening: keys held elsewhere may be free by now.
    void retryVolumeKeys() { m_volumeKeys.retry(); }
    // On: grabbed, or waiting for another program to let them go.
    bool volumeKeysOn() const { return m_volumeKeys.isGrabbed() || m_volumeKeys.isWaiting(); }
    bool volumeKeysHeldElsewhere() const { return m_volumeKeys.isWaiting(); }

private:
    void volumeKeyPressed(VolumeKeys::Key key);

    const SoundModel& m_model;
    PointerDispatch& m_pointer;
    ControlInputActions m_actions;
    VolumeKeys m_volumeKeys;
    WheelSteps m_wheelVertical;
    WheelSteps m_wheelHorizontal;
};
