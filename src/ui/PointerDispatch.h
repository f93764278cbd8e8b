#pragma once

#include <QPoint>
#include <functional>

#include "ui/HitTest.h"

class MixerComponent;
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

// The left button's press, drag and release, dispatched to the zone the press hit: the sliders
// and the disc follow the pointer, the buttons show pressed while the pointer is over them and
// act on the release. Errors of the mixer's writes reach the caller; repainting is its job too.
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

private:
    void pressZoneAction(HitZone zone, QPoint p);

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
    QPoint m_pressPoint;
};
