/*
 * Gathers the state to be drawn into plain structs: positions and bounds from the model, presence
 * and channel values from the mixer. The structs are snapshots, so a later change shows only in a
 * newly built one.
 */
#include "ui/window/ViewStates.h"

#include "mixer/MixerComponent.h"
#include "model/Presets.h"
#include "model/SoundModel.h"

SkinState skinStateOf(const SoundModel& model, const Presets& presets,
                      const MixerComponent& mixer) {
    SkinState s;
    s.trebleX = model.trebleX;
    s.bassX = model.bassX;
    s.markerX = model.markerX;
    s.markerY = model.markerY;
    s.muted = model.muted;
    s.storeMode = presets.storeMode;
    // Values below are read whether or not the control is present, so these flags tell which of
    // them mean something.
    s.hasTreble = mixer.isPresent(MixerControlType::Treble);
    s.hasBass = mixer.isPresent(MixerControlType::Bass);
    s.hasVolume = mixer.isPresent(MixerControlType::MasterVolume);
    s.hasMute = mixer.isPresent(MixerControlType::MasterMute);
    // Tone values come from the left channel alone, while the volume keeps both.
    s.trebleValue = mixer.value(MixerControlType::Treble, MixerChannel::Left);
    s.bassValue = mixer.value(MixerControlType::Bass, MixerChannel::Left);
    s.volumeLeft = mixer.value(MixerControlType::MasterVolume, MixerChannel::Left);
    s.volumeRight = mixer.value(MixerControlType::MasterVolume, MixerChannel::Right);
    s.trebleMin = model.trebleMin;
    s.trebleMax = model.trebleMax;
    s.bassMin = model.bassMin;
    s.bassMax = model.bassMax;
    s.volumeMin = model.volumeMin;
    s.volumeMax = model.volumeMax;
    return s;
}

TrayStatus trayStatusOf(const SoundModel& model, const MixerComponent& mixer, bool mixerUsable) {
    TrayStatus s;
    // The model's mute counts here only with a mute control present; the skin gets the two facts
    // separately.
    s.muted = model.muted && mixer.isPresent(MixerControlType::MasterMute);
    s.hasVolume = mixer.isPresent(MixerControlType::MasterVolume) && mixerUsable;
    s.left = mixer.value(MixerControlType::MasterVolume, MixerChannel::Left);
    s.right = mixer.value(MixerControlType::MasterVolume, MixerChannel::Right);
    s.min = model.volumeMin;
    s.max = model.volumeMax;
    return s;
}
