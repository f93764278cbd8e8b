#pragma once

#include <functional>

#include "settings/MainSettings.h"
#include "skin/SkinScheme.h"

class MixerComponent;
class SettingsStore;
class SoundModel;
class TrayController;

// The steps of start-up and of the exit save that carry values between the stored settings and
// the window's pieces. The main window runs them in their order and connects the pieces.

// The reverse and normalize switches the model works with (read with the main key).
void applyModelSettings(const MainSettings& settings, SoundModel& model);

// The colour scheme the skin is prepared with.
SkinScheme skinSchemeOf(const MainSettings& settings);

// Activates the mixer and reads the model's bounds. A card without treble or bass asks the
// user (askDiagnose, which returns the "do not ask" box) until they decline, and stores the
// answer. A mixer that cannot be opened ends the step silently.
void openMixer(MixerComponent& mixer, SoundModel& model, MainSettings& settings,
               SettingsStore& store, const std::function<bool()>& askDiagnose);

// What the tray and the model hold now, taken back into the settings the exit save writes.
void takeExitState(MainSettings& settings, const TrayController& tray, const SoundModel& model);
