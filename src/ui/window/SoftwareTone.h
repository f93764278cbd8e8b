#pragma once

// The software treble and bass, on the settings' side: the sound system's tone filter starts
// from the values of the main settings key, and what it holds goes back there.

#include "mixer/ToneControl.h"

class MixerComponent;
class SettingsStore;
struct MainSettings;

namespace SoftwareTone {

// Where the sound system's tone filter starts from: the settings. The user's default sink that
// the filter stands in for is written to the settings as it changes.
ToneFilterStart startFrom(MainSettings& settings, SettingsStore& store);

// The option switched in the options dialog, the settings holding it already: stored at once,
// applied at once. `tone` is the sound system's tone control, null where there is none.
void setEnabled(bool on, ToneControl* tone, const MixerComponent& mixer, MainSettings& settings,
                SettingsStore& store);

// The gains the filter holds now, into the settings that the exit save writes.
void takeGains(const ToneControl* tone, const MixerComponent& mixer, MainSettings& settings);

}  // namespace SoftwareTone
