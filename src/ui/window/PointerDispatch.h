#pragma once

#include <QPoint>
#include <functional>

#include "model/DiscGeometry.h"
#include "ui/window/HitZones.h"

class MixerComponent;
enum class MixerControlType;
class Presets;
class Skin;
class SoundModel;

// What the zones' actions reach beyond the model, the presets and the skin: the window's part.
struct PointerActions {
    std::function<bool()> mixerUsable;  // false once the close query closed the mixer
    // The drag zone: the window system moves the window until the button is released.
    std::function<void()> startSystemMove;
    std::function<void()> minimizeToTray;
    std::function<void()> toggleMute;
    std::function<void()> refreshAfterOwnWrite;  // the picture follows a write of our own
};

// What the wheel and the arrow keys move, a step at a time.
enum class StepTarget { Volume, Balance, Treble, Bass };

// The left button's press, drag and release, dispatched to the zone the press hit: the sliders
// and the disc follow the pointer, the buttons show pressed while the pointer is over them and
// act on the release. The wheel and the keyboard go through the same actions. Errors of the
// mixer's writes reach the caller; repainting is its job too.
class PointerDispatch {
public:
    PointerDispatch(SoundModel& model, Presets& presets, Skin& skin, MixerComponent& mixer,
                    PointerActions actions);

    // The zone of the latest press; the drag and the release act for it.
    HitZone pressZone() const { return m_pressZone; }
    // The zone under a window point, the drawn marker counting as the disc.
    HitZone zoneAt(QPoint p) const;

    void press(QPoint p);
    void drag(QPoint p, Qt::KeyboardModifiers modifiers);
    void release(QPoint p);

    // Moves the marker or a knob by whole steps of two pixels, as a drag to there would (the
    // marker along the volume direction keeping its column, as with Shift, or sideways), the
    // value on the readout; from beyond full volume (another program's doing) the first step
    // down is to full volume. Nothing without the control.
    static constexpr int kStepPixels = 2;
    void step(StepTarget target, int steps);
    // Sets a control to a value in the readout's units (ReadoutValues.h): that control alone is
    // written, its marker or knob follows, the value on the readout. Nothing without the control.
    void setValue(StepTarget target, int value);
    // A click on a button zone (minimize, store, presets, normalize, mute): its pressed look,
    // then what a release over it does.
    void click(HitZone zone);

private:
    void pressZoneAction(HitZone zone, QPoint p);
    bool writable(MixerControlType kind) const;
    // Writes the positions, then draws the element with its value text.
    void writeAndDraw(void (Skin::*draw)(bool, bool, bool, bool));
    // At a drag's end: reads the device again and redraws what it holds differently.
    void followDevice();
    // A step down from beyond full volume: to full first. Whether it took the step.
    bool stepDownToFull();
    // Writes one control's values as they are; a failure ends the press as writeAndDraw's does.
    void writeOne(MixerControlType kind, int left, int right);
    // Writes both volume channels as they are and puts the marker where they read.
    void writeVolume(DiscGeometry::ChannelPair channels);
    // Both volume channels added up: as the device holds them, and as the marker writes them.
    int heldVolume() const;
    int markedVolume() const;

    SoundModel& m_model;
    Presets& m_presets;
    Skin& m_skin;
    MixerComponent& m_mixer;
    PointerActions m_actions;
    HitZone m_pressZone = HitZone::Drag;
    // A press on the drag zone moves the window only once the pointer has gone a few pixels
    // with the button held: a click released before the window system took the move would
    // leave the window following the pointer with no button down. From then on the window
    // keeps the pointer where it is, a few pixels from where it was pressed.
    bool m_movePending = false;
    bool m_writeFailed = false;  // a write of this press failed
    QPoint m_pressPoint;
};
