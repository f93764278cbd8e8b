/*
 * Keeps the window's pixel positions and the mixer's control values in step, in both directions.
 * readBounds has to run first, since the conversions divide and multiply by the steps it works
 * out. Pointer input sets positions, which positionsToMixer turns into values; a device change
 * comes back through mixerControlChange, which recomputes the positions and redraws. toggleMute
 * and normalize write to the mixer directly. The view may be null, and then the state is updated
 * without drawing.
 */
#include "model/SoundModel.h"

#include <algorithm>

#include "model/DiscGeometry.h"
#include "model/SoundView.h"

using namespace DiscGeometry;

// An absent control keeps its previous bounds, which are 0 from the start. The fields are 16-bit
// unsigned, so a control's range has to lie within 0 to 65535.
void SoundModel::readBounds() {
    if (mixer.isPresent(MixerControlType::MasterVolume)) {
        volumeMax = static_cast<uint16_t>(mixer.maximum(MixerControlType::MasterVolume));
        volumeMin = static_cast<uint16_t>(mixer.minimum(MixerControlType::MasterVolume));
        // The division truncates: a range of 0 to 65535 gives 65535 / 46 = 1424 units per pixel
        // here, and 65535 / 64 = 1023 for a tone.
        volumeStep = static_cast<uint16_t>(stepOf(volumeMin, volumeMax, volumeDivisor));
    }
    if (mixer.isPresent(MixerControlType::Treble)) {
        trebleMin = static_cast<uint16_t>(mixer.minimum(MixerControlType::Treble));
        trebleMax = static_cast<uint16_t>(mixer.maximum(MixerControlType::Treble));
        trebleStep = static_cast<uint16_t>(stepOf(trebleMin, trebleMax, toneDivisor));
    }
    if (mixer.isPresent(MixerControlType::Bass)) {
        bassMin = static_cast<uint16_t>(mixer.minimum(MixerControlType::Bass));
        bassMax = static_cast<uint16_t>(mixer.maximum(MixerControlType::Bass));
        bassStep = static_cast<uint16_t>(stepOf(bassMin, bassMax, toneDivisor));
    }
}

void SoundModel::setTreblePosition(int x) {
    trebleX = clampKnob(x);
}

void SoundModel::setBassPosition(int x) {
    bassX = clampKnob(x);
}

// A pointer outside the disc is pulled to the rim: with the centre at (39, 94) and radius 32, the
// point (103, 94) becomes (71, 94).
void SoundModel::setMarkerPosition(int x, int y) {
    const QPoint marker = clampToDisc(x, y);
    markerX = marker.x();
    markerY = marker.y();
}

void SoundModel::positionsFromMixer() {
    // With bounds 0 to 65535 and step 1023, a value of 65535 gives 64 pixels plus the track start
    // of 8, so 72, the right end of the travel. The left channel stands for the whole tone
    // control.
    trebleX = mixer.isPresent(MixerControlType::Treble)
                  ? knobFromValue(mixer.value(MixerControlType::Treble, MixerChannel::Left),
                                  trebleMin, trebleStep)
                  : knobWithoutControl;
    bassX = mixer.isPresent(MixerControlType::Bass)
                ? knobFromValue(mixer.value(MixerControlType::Bass, MixerChannel::Left), bassMin,
                                bassStep)
                : knobWithoutControl;
    QPoint marker = markerWithoutControl;
    if (mixer.isPresent(MixerControlType::MasterVolume)) {
        const ChannelPair channels{
            mixer.value(MixerControlType::MasterVolume, MixerChannel::Left),
            mixer.value(MixerControlType::MasterVolume, MixerChannel::Right)};
        // Both channels at 65535 with step 1424 give x = 39 and y = 94 - 32 = 62, the top of the
        // disc.
        marker = markerFromChannels(channels, volumeMin, volumeMax, volumeStep, reverse);
    }
    markerX = marker.x();
    markerY = marker.y();
    // Any value other than the control's minimum counts as muted. Without a mute control, the flag
    // keeps its last state.
    if (mixer.isPresent(MixerControlType::MasterMute))
        muted = mixer.value(MixerControlType::MasterMute, MixerChannel::Left) !=
                mixer.minimum(MixerControlType::MasterMute);
}

void SoundModel::positionsToMixer() {
    // A step moves one element: the others are not written again (each write costs the device
    // a change and its listeners an event).
    const auto write = [this](MixerControlType kind, int32_t left, int32_t right) {
        // Both channels are compared, so a tone control whose two channels differ is written even
        // when its left one already matches.
        if (!mixer.isPresent(kind) || (mixer.value(kind, MixerChannel::Left) == left &&
                                       mixer.value(kind, MixerChannel::Right) == right))
            return;
        mixer.setValues(kind, {left, right});
    };
    // For an absent control the bounds are 0, so the result is 0 and write drops it.
    const int treble = valueFromKnob(trebleX, trebleMin, trebleMax, trebleStep);
    write(MixerControlType::Treble, treble, treble);
    const int bass = valueFromKnob(bassX, bassMin, bassMax, bassStep);
    write(MixerControlType::Bass, bass, bass);
    if (mixer.isPresent(MixerControlType::MasterVolume)) {
        const ChannelPair channels =
            channelsFromMarker(QPoint(markerX, markerY), volumeMin, volumeMax, volumeStep, reverse);
        write(MixerControlType::MasterVolume, channels.left, channels.right);
    }
    if (mixer.isPresent(MixerControlType::MasterMute))
        mixer.setValue(MixerControlType::MasterMute, MixerChannel::Left,
                       muted ? mixer.maximum(MixerControlType::MasterMute)
                             : mixer.minimum(MixerControlType::MasterMute));
}

bool SoundModel::mixerControlChange() {
    // While a button is held, reading the device would pull the knob or marker away from the
    // pointer.
    if (buttonHeld) return false;
    positionsFromMixer();
    redrawControls();
    if (m_view) m_view->repaint();
    return true;
}

void SoundModel::redrawControls() {
    if (!m_view) return;
    m_view->drawTrebleKnob(true, true, true, false);
    m_view->drawBassKnob(true, true, true, false);
    m_view->drawVolumeMarker(true, true, true, false);
    m_view->showMuteState();
}

void SoundModel::toggleMute() {
    if (!mixer.isPresent(MixerControlType::MasterMute)) return;
    // The flag is flipped from the model's own state, not from a fresh read, so it relies on
    // positionsFromMixer having followed the device.
    muted = !muted;
    mixer.setValue(MixerControlType::MasterMute, MixerChannel::Left,
                   muted ? mixer.maximum(MixerControlType::MasterMute)
                         : mixer.minimum(MixerControlType::MasterMute));
}

void SoundModel::normalize() {
    try {
        normalizeSteps();
    } catch (const MixerError&) {
        // The steps before the failure did reach the device: show them before the error is.
        positionsFromMixer();
        // Drawn directly, because mixerControlChange would do nothing while buttonHeld is set.
        redrawControls();
        if (m_view) m_view->repaint();
        throw;
    }
}

// Runs tone first, then balance, then volume, and the first write that throws skips the rest.
// Balance has to come before volume, which reads the channels again and scales what balance left
// there.
void SoundModel::normalizeSteps() {
    // Neutral values are taken from the control's minimum so that bounds not starting at
    // zero still get a value inside them; for the usual 0-based bounds this is half the range.
    if (normalizeSwitches.treble && mixer.isPresent(MixerControlType::Treble)) {
        const int v = trebleMin + (trebleMax - trebleMin) / 2;
        mixer.setValues(MixerControlType::Treble, {v, v});
    }
    if (normalizeSwitches.bass && mixer.isPresent(MixerControlType::Bass)) {
        const int v = bassMin + (bassMax - bassMin) / 2;
        mixer.setValues(MixerControlType::Bass, {v, v});
    }
    if (normalizeSwitches.balance && mixer.isPresent(MixerControlType::MasterVolume)) {
        // Averages the channels as they stand, so 40000 and 20000 both become 30000 and the
        // loudness stays about the same.
        const int v = (mixer.value(MixerControlType::MasterVolume, MixerChannel::Left) +
                       mixer.value(MixerControlType::MasterVolume, MixerChannel::Right)) /
                      2;
        mixer.setValues(MixerControlType::MasterVolume, {v, v});
    }
    if (normalizeSwitches.volume && mixer.isPresent(MixerControlType::MasterVolume)) {
        // From here on, levels are distances from the minimum, so that the ratio is right for
        // bounds that do not start at 0. The minimum is added back in the write.
        const int half = (volumeMax - volumeMin) / 2;
        const int left =
            mixer.value(MixerControlType::MasterVolume, MixerChannel::Left) - volumeMin;
        const int right =
            mixer.value(MixerControlType::MasterVolume, MixerChannel::Right) - volumeMin;
        // For bounds 0 to 65535, channels 40000 and 20000 have the mean 30000, and scaling by
        // 32767 / 30000 gives 43689 and 21845. Channels 3 and 0 have the truncated mean 1, which
        // would put the left one at 98301, so it is cut to 65535.
        const int mean = (right + left) / 2;
        int newLeft = half;
        int newRight = half;
        // Silence (a mean of 0) has no proportion to keep: both channels go to half.
        if (mean > 0) {
            const double ratio = static_cast<double>(half) / mean;
            // The truncated mean can make the louder channel overshoot the maximum.
            newLeft = std::min(roundEven(ratio * left), volumeMax - volumeMin);
            newRight = std::min(roundEven(ratio * right), volumeMax - volumeMin);
        }
        mixer.setValues(MixerControlType::MasterVolume,
                        {newLeft + volumeMin, newRight + volumeMin});
    }
}
