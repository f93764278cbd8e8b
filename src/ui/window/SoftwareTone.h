#pragma once

// The software treble and bass: on a PulseAudio server (PipeWire's pipewire-pulse included) the
// mixer opens the tone filter's device, which is the plain PulseAudio backend wherever the
// server cannot run the filter. Its values live in the main settings key.

#include <memory>

class MixerComponent;
class MixerDevice;
class SettingsStore;
struct MainSettings;

namespace SoftwareTone {

// The device the mixer opens, or null to leave the choice to the mixer component (ALSA). The
// user's default sink that the filter stands in for is written to the settings as it changes.
std::unique_ptr<MixerDevice> createDevice(MainSettings& settings, SettingsStore& store);

// The option switched in the options dialog: stored at once, applied at once.
void setEnabled(bool on, MixerComponent& mixer, MainSettings& settings, SettingsStore& store);

// The gains the filter holds now, into the settings that the exit save writes.
void takeGains(const MixerComponent& mixer, MainSettings& settings);

}  // namespace SoftwareTone
