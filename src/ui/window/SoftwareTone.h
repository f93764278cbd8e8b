#pragma once

// The software treble and bass, on the settings' side: the sound system's tone filter starts
// from the values of the main settings key, and what it holds goes back there.

class MixerComponent;
class SettingsStore;
class SoundSystem;
class ToneControl;
struct MainSettings;

namespace SoftwareTone {

// The sound system of this run, its tone filter starting from the settings. The user's default
// sink that the filter stands in for is written to the settings as it changes.
SoundSystem chooseSoundSystem(MainSettings& settings, SettingsStore& store);

// The option switched in the options dialog, the settings holding it already: stored at once,
// applied at once. `tone` is the sound system's tone control, null where there is none.
void setEnabled(bool on, ToneControl* tone, const MixerComponent& mixer, MainSettings& settings,
                SettingsStore& store);

// The gains the filter holds now, into the settings that the exit save writes.
void takeGains(const ToneControl* tone, const MixerComponent& mixer, MainSettings& settings);

}  // namespace SoftwareTone
