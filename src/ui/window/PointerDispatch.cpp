#include "ui/window/PointerDispatch.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "mixer/MixerComponent.h"
#include "model/DiscGeometry.h"
#include "model/Presets.h"
#include "model/SoundModel.h"
#include "skin/Skin.h"
#include "ui/window/ReadoutValues.h"

namespace {

// During a disc drag the marker snaps to the centre line (equal channels) when the pointer is
// this close to it.
constexpr int kDiscCentreX = 39;
constexpr int kSnapDistance = 5;
// How far the pointer goes with the button held on the drag zone before the window moves.
constexpr int kMoveThreshold = 3;
// More steps than any control has pixels: a wheel storm cannot overflow the arithmetic.
constexpr int kMaxSteps = 100;

// A point inside each button zone, for clicks that do not come from the pointer. The normalize
// and mute squares count only away from the disc.
QPoint pointOfZone(HitZone zone) {
    switch (zone) {
        case HitZone::Normalize:
            return {6, 60};
        case HitZone::Mute:
            return {73, 60};
        default:
            return zoneRect(zone).center();
    }
}

SkinButton buttonOfZone(HitZone zone) {
    switch (zone) {
        case HitZone::Minimize:
            return SkinButton::Minimize;
        case HitZone::Store:
            return SkinButton::Store;
        case HitZone::Preset1:
            return SkinButton::Preset1;
        case HitZone::Preset2:
            return SkinButton::Preset2;
        case HitZone::Preset3:
            return SkinButton::Preset3;
        case HitZone::Preset4:
            return SkinButton::Preset4;
        case HitZone::Normalize:
            return SkinButton::Normalize;
        default:
            return SkinButton::Mute;
    }
}

}  // namespace

PointerDispatch::PointerDispatch(SoundModel& model, Presets& presets, Skin& skin,
                                 MixerComponent& mixer, PointerActions actions)
    : m_model(model),
      m_presets(presets),
      m_skin(skin),
      m_mixer(mixer),
      m_actions(std::move(actions)) {}

HitZone PointerDispatch::zoneAt(QPoint p) const {
    return ::zoneAt(p, QPoint(m_model.markerX, m_model.markerY));
}

void PointerDispatch::press(QPoint p) {
    m_pressZone = zoneAt(p);
    m_movePending = m_pressZone == HitZone::Drag;
    m_pressPoint = p;
    m_writeFailed = false;
    pressZoneAction(m_pressZone, p);
}

void PointerDispatch::pressZoneAction(HitZone zone, QPoint p) {
    switch (zone) {
        case HitZone::Drag:  // the move starts with the drag
            break;
        case HitZone::Store:
            m_presets.storeMode = !m_presets.storeMode;
            m_skin.drawButton(SkinButton::Store, m_presets.storeMode);
            break;
        case HitZone::Treble:
            if (writable(MixerControlType::Treble)) {
                m_model.setTreblePosition(p.x());
                writeAndDraw(&Skin::drawTrebleKnob);
            }
            break;
        case HitZone::Bass:
            if (writable(MixerControlType::Bass)) {
                m_model.setBassPosition(p.x());
                writeAndDraw(&Skin::drawBassKnob);
            }
            break;
        case HitZone::Disc:
            if (writable(MixerControlType::MasterVolume)) {
                m_model.setMarkerPosition(p.x(), p.y());
                writeAndDraw(&Skin::drawVolumeMarker);
            }
            break;
        default:  // minimize, presets, normalize, mute
            m_skin.drawButton(buttonOfZone(zone), true);
            break;
    }
}

void PointerDispatch::drag(QPoint p, Qt::KeyboardModifiers modifiers) {
    const bool over = zoneAt(p) == m_pressZone;
    switch (m_pressZone) {
        case HitZone::Drag:
            if (m_movePending && (p - m_pressPoint).manhattanLength() >= kMoveThreshold) {
                // The window system moves the window until the button is released; the
                // release goes to it, not to this window.
                m_movePending = false;
                m_actions.startSystemMove();
            }
            break;
        case HitZone::Store:
            break;
        case HitZone::Treble:
        case HitZone::Bass:
            pressZoneAction(m_pressZone, p);  // the knob follows x wherever the pointer is
            break;
        case HitZone::Disc:
            if (writable(MixerControlType::MasterVolume)) {
                int x = p.x();
                if (modifiers.testFlag(Qt::ShiftModifier))
                    x = m_model.markerX;
                else if (std::abs(p.x() - kDiscCentreX) < kSnapDistance)
                    x = kDiscCentreX;
                m_model.setMarkerPosition(x, p.y());
                writeAndDraw(&Skin::drawVolumeMarker);
            }
            break;
        default:
            m_skin.drawButton(buttonOfZone(m_pressZone), over);
            break;
    }
}

bool PointerDispatch::writable(MixerControlType kind) const {
    // After a failed write the press writes no more: one error, not one per move.
    return !m_writeFailed && m_actions.mixerUsable() && m_mixer.isPresent(kind);
}

void PointerDispatch::writeAndDraw(void (Skin::*draw)(bool, bool, bool, bool)) {
    // The write goes first, so that the value text shows the value just written.
    try {
        m_model.positionsToMixer();
    } catch (const MixerError&) {
        m_writeFailed = true;
        // The element goes back to where the device holds it before the error is shown.
        m_model.positionsFromMixer();
        m_model.redrawControls();
        throw;
    }
    (m_skin.*draw)(true, true, true, true);
}

void PointerDispatch::followDevice() {
    // Change reports were ignored while the button was held, and the device may hold
    // something other than what was written: the picture must rest where the device is.
    if (!m_actions.mixerUsable()) return;
    m_mixer.rereadControls();
    const auto drawn =
        std::tuple(m_model.markerX, m_model.markerY, m_model.trebleX, m_model.bassX, m_model.muted);
    m_model.positionsFromMixer();
    if (drawn !=
        std::tuple(m_model.markerX, m_model.markerY, m_model.trebleX, m_model.bassX, m_model.muted))
        m_model.redrawControls();
}

void PointerDispatch::release(QPoint p) {
    m_movePending = false;
    const HitZone released = zoneAt(p);
    switch (m_pressZone) {
        case HitZone::Minimize:
            m_skin.drawButton(SkinButton::Minimize, false);
            if (released == HitZone::Minimize) m_actions.minimizeToTray();
            break;
        case HitZone::Preset1:
        case HitZone::Preset2:
        case HitZone::Preset3:
        case HitZone::Preset4: {
            const int n = presetOfZone(m_pressZone);
            m_skin.drawButton(buttonOfZone(m_pressZone), false);
            if (!m_actions.mixerUsable()) break;
            if (m_presets.storeMode)
                m_presets.storePreset(n);
            else
                m_presets.recallPreset(n);
            break;
        }
        case HitZone::Normalize:
            m_skin.drawButton(SkinButton::Normalize, false);
            if (m_actions.mixerUsable()) {
                m_model.normalize();
                m_actions.refreshAfterOwnWrite();
            }
            break;
        case HitZone::Mute:
            if (released != HitZone::Mute) break;
            m_skin.drawButton(SkinButton::Mute, false);
            m_actions.toggleMute();
            break;
        case HitZone::Treble:
        case HitZone::Bass:
        case HitZone::Disc:
            followDevice();
            break;
        default:
            break;  // drag and store
    }
}

void PointerDispatch::step(StepTarget target, int steps) {
    if (!m_actions.mixerUsable() || steps == 0) return;
    if (target == StepTarget::Volume && steps < 0 && stepDownToFull()) {
        if (++steps == 0) return;
    }
    const int move = std::clamp(steps, -kMaxSteps, kMaxSteps) * kStepPixels;
    switch (target) {
        case StepTarget::Volume:
        case StepTarget::Balance:
            if (!m_mixer.isPresent(MixerControlType::MasterVolume)) return;
            if (target == StepTarget::Volume) {
                const QPoint was(m_model.markerX, m_model.markerY);
                m_model.setMarkerPosition(m_model.markerX, m_model.markerY - move);  // up is louder
                // The rim stops short of full volume: a step up from full (or from beyond it)
                // would make it softer. A step never goes against its direction.
                if (steps > 0 && heldVolume() > markedVolume()) {
                    m_model.setMarkerPosition(was.x(), was.y());
                    return;
                }
            } else {
                m_model.setMarkerPosition(m_model.markerX + move, m_model.markerY);
            }
            writeAndDraw(&Skin::drawVolumeMarker);
            break;
        case StepTarget::Treble:
        case StepTarget::Bass: {
            const bool treble = target == StepTarget::Treble;
            const MixerControlType kind = treble ? MixerControlType::Treble : MixerControlType::Bass;
            if (!m_mixer.isPresent(kind)) return;
            SoundModel& m = m_model;
            const int to = DiscGeometry::clampKnob((treble ? m.trebleX : m.bassX) + move);
            // The knob's last step stops short of the top decibel, which a value set by number
            // or another program reaches: a step up from there would lower it.
            if (steps > 0 && DiscGeometry::valueFromKnob(to, treble ? m.trebleMin : m.bassMin,
                                                         treble ? m.trebleMax : m.bassMax,
                                                         treble ? m.trebleStep : m.bassStep) <
                                 m_mixer.value(kind, MixerChannel::Left))
                return;
            (treble ? m.trebleX : m.bassX) = to;
            writeAndDraw(treble ? &Skin::drawTrebleKnob : &Skin::drawBassKnob);
            break;
        }
    }
}

int PointerDispatch::heldVolume() const {
    return m_mixer.value(MixerControlType::MasterVolume, MixerChannel::Left) +
           m_mixer.value(MixerControlType::MasterVolume, MixerChannel::Right);
}

int PointerDispatch::markedVolume() const {
    const DiscGeometry::ChannelPair c = DiscGeometry::channelsFromMarker(
        QPoint(m_model.markerX, m_model.markerY), m_model.volumeMin, m_model.volumeMax,
        m_model.volumeStep, m_model.reverse);
    return c.left + c.right;
}

bool PointerDispatch::stepDownToFull() {
    // Another program set the volume above full, which reads as full: the marker's pixel one
    // step below the top would drop it below 100 % at once. The first step down is to full
    // volume, the balance kept (the louder channel full, the other in proportion, as read).
    if (!m_mixer.beyondMaximum(MixerControlType::MasterVolume)) return false;
    writeVolume({m_mixer.value(MixerControlType::MasterVolume, MixerChannel::Left),
                 m_mixer.value(MixerControlType::MasterVolume, MixerChannel::Right)});
    return true;
}

void PointerDispatch::writeOne(MixerControlType kind, int left, int right) {
    try {
        m_mixer.setValues(kind, {left, right});
    } catch (const MixerError&) {
        m_writeFailed = true;
        // Back to where the device holds the controls before the error is shown.
        m_model.positionsFromMixer();
        m_model.redrawControls();
        throw;
    }
}

void PointerDispatch::writeVolume(DiscGeometry::ChannelPair channels) {
    const SoundModel& m = m_model;
    writeOne(MixerControlType::MasterVolume, channels.left, channels.right);
    const QPoint marker = DiscGeometry::markerFromChannels(channels, m.volumeMin, m.volumeMax,
                                                           m.volumeStep, m.reverse);
    m_model.markerX = marker.x();
    m_model.markerY = marker.y();
    m_skin.drawVolumeMarker(true, true, true, true);
}

void PointerDispatch::setValue(StepTarget target, int value) {
    const MixerControlType kind = target == StepTarget::Treble ? MixerControlType::Treble
                                  : target == StepTarget::Bass ? MixerControlType::Bass
                                                               : MixerControlType::MasterVolume;
    if (!m_actions.mixerUsable() || !m_mixer.isPresent(kind)) return;
    m_writeFailed = false;
    // Only the control asked for is written, in its own units (ReadoutValues.h); its marker or
    // knob then goes where the device's values put it.
    SoundModel& m = m_model;
    if (kind == MixerControlType::MasterVolume) {
        const DiscGeometry::ChannelPair now{m_mixer.value(kind, MixerChannel::Left),
                                            m_mixer.value(kind, MixerChannel::Right)};
        writeVolume(target == StepTarget::Volume
                        ? ReadoutValues::channelsForVolume(now, value, m.volumeMin, m.volumeMax)
                        : ReadoutValues::channelsForBalance(now, value, m.volumeMin, m.volumeMax));
        return;
    }
    const bool treble = target == StepTarget::Treble;
    const int min = treble ? m.trebleMin : m.bassMin;
    const int step = treble ? m.trebleStep : m.bassStep;
    const int v = ReadoutValues::toneValueForDecibels(value, min, treble ? m.trebleMax : m.bassMax);
    writeOne(kind, v, v);
    (treble ? m.trebleX : m.bassX) = DiscGeometry::knobFromValue(v, min, step);
    (m_skin.*(treble ? &Skin::drawTrebleKnob : &Skin::drawBassKnob))(true, true, true, true);
}

void PointerDispatch::click(HitZone zone) {
    if (zone == HitZone::Drag || zone == HitZone::Treble || zone == HitZone::Bass ||
        zone == HitZone::Disc)
        return;  // not a button
    const QPoint p = pointOfZone(zone);
    press(p);
    release(p);
}
