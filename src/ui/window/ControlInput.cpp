/*
 * Turns wheel turns, key presses and the keyboard's volume keys into steps and clicks on the
 * window's controls. The wheel and the window's keys are first translated into a target and a
 * count or a zone, then go through step() or click(), which drop them while a mouse button is
 * held. What passes reaches the pointer dispatch inside writeAndRepaint. The mute keys call their
 * own actions instead and do not depend on the held button.
 */
#include "ui/window/ControlInput.h"

#include <QCoreApplication>
#include <cstdio>

#include "model/SoundModel.h"
#include "ui/window/KeyCommands.h"

namespace {

QString volumeKeysHeldMessage() {
    return QCoreApplication::translate("ControlInput",
                                       "Another program already uses the keyboard's volume "
                                       "keys, so Quillotrope leaves them to it.");
}

}  // namespace

std::vector<ControlStep> wheelControlSteps(HitZone zone, int vertical, int horizontal, bool shift) {
    std::vector<ControlStep> steps;
    auto add = [&steps](StepTarget target, int n) {
        // Zero counts are dropped here, so callers pass both axes unchecked. Over the disc,
        // vertical 2 and horizontal -1 give Volume +2, then Balance -1; with Shift both entries
        // are for the balance.
        if (n) steps.push_back({target, n});
    };
    if (zone == HitZone::Disc) {
        // Shift or a sideways wheel leans the balance; wheel up is to the right.
        add(shift ? StepTarget::Balance : StepTarget::Volume, vertical);
        add(StepTarget::Balance, horizontal);
    } else if (zone == HitZone::Treble || zone == HitZone::Bass) {
        const StepTarget target = zone == HitZone::Treble ? StepTarget::Treble : StepTarget::Bass;
        add(target, vertical);
        add(target, horizontal);
    }
    return steps;
}

ControlInput::ControlInput(const SoundModel& model, PointerDispatch& pointer,
                           ControlInputActions actions)
    : m_model(model), m_pointer(pointer), m_actions(std::move(actions)) {
    // This class is no QObject, so the member that sends the signal is also the connection's
    // context.
    QObject::connect(&m_volumeKeys, &VolumeKeys::pressed, &m_volumeKeys,
                     [this](VolumeKeys::Key key) { volumeKeyPressed(key); });
}

void ControlInput::step(StepTarget target, int steps) {
    if (m_model.buttonHeld) return;  // a drag owns the controls
    // The write captures this call's parameters by reference, so writeAndRepaint must run it
    // before returning and not keep it for later.
    m_actions.writeAndRepaint([&] { m_pointer.step(target, steps); });
}

void ControlInput::click(HitZone zone) {
    if (m_model.buttonHeld) return;
    m_actions.writeAndRepaint([&] { m_pointer.click(zone); });
}

void ControlInput::setValue(StepTarget target, int value) {
    if (m_model.buttonHeld) return;
    m_actions.writeAndRepaint([&] { m_pointer.setValue(target, value); });
}

void ControlInput::wheel(QPoint p, QPoint angleDelta, Qt::KeyboardModifiers modifiers) {
    // Both axes are added up before step() looks at the held button, so turns made during a drag
    // are used up and not replayed afterwards.
    const int vertical = m_wheelVertical.add(angleDelta.y());
    // Qt counts a turn to the left as positive: to the right is more here.
    const int horizontal = -m_wheelHorizontal.add(angleDelta.x());
    for (const ControlStep& s : wheelControlSteps(zoneAt(p.x(), p.y()), vertical, horizontal,
                                                  modifiers.testFlag(Qt::ShiftModifier)))
        step(s.target, s.steps);
}

bool ControlInput::key(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    // The keypad flag is ignored, so keypad arrows work too; with any other modifier, such as
    // Ctrl, the key is no command and is left to the caller.
    const std::optional<KeyCommand> command =
        modifiers & ~Qt::KeypadModifier ? std::nullopt : keyCommand(key);
    if (!command) return false;
    if (command->kind == KeyCommand::Kind::Step)
        step(command->target, command->steps);  // a held key repeats its step
    else if (!autoRepeat)
        click(command->zone);  // a held M does not flicker the sound on and off
    // Also true for a repeat that was not acted on: the key is still one of the window's commands.
    return true;
}

void ControlInput::volumeKeyPressed(VolumeKeys::Key key) {
    if (key == VolumeKeys::Key::Mute) {
        m_actions.toggleMute();
    } else if (key == VolumeKeys::Key::MicrophoneMute) {
        // This action is empty by default, and calling an empty std::function throws, hence the
        // test.
        if (m_actions.toggleMicrophoneMute) m_actions.toggleMicrophoneMute();
    } else {
        step(StepTarget::Volume, key == VolumeKeys::Key::RaiseVolume ? 1 : -1);
        m_actions.volumeKeyStepped();
    }
}

void ControlInput::startVolumeKeys(bool on) {
    // Off does nothing here, not even a release; setVolumeKeys() is the call that lets the keys
    // go.
    if (on && m_volumeKeys.grabWhenFree() == VolumeKeys::GrabResult::HeldByOther)
        std::fprintf(stderr, "%s\n", qPrintable(volumeKeysHeldMessage()));
}

void ControlInput::setVolumeKeys(bool on) {
    // Waiting counts as on, so switching off also ends a wait, and switching on during a wait
    // changes nothing.
    if (on == volumeKeysOn()) return;
    if (!on) {
        m_volumeKeys.release();
    } else if (m_volumeKeys.grab() != VolumeKeys::GrabResult::Grabbed) {
        m_actions.showMessage(volumeKeysHeldMessage());  // and they stay off
    }
}
