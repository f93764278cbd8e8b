#pragma once

#include <functional>

#include "settings/MainSettings.h"

class MixerComponent;
class SettingsStore;
class SoundModel;
class ToneControl;

// The steps of start-up and of the exit save that carry values between the stored settings and
// the window's pieces. The main window runs them in their order and connects the pieces.
//
// Start-up (MainWindow::startUp), step by step; comments elsewhere cite these numbers:
//   1. the tray's dialog-open and second-click flags
//   2. the tray's double-click interval
//   3. the launch command and its menu name (main key)
//   4. the tray icon indexes (colours key)
//   5. the tray icons
//   6. the sound system chosen and its outputs counted: with none, start-up ends here and
//      nothing more is read
//   7. the hover texts and the system's minimize led to their handlers
//   8. the preset names (preset keys)
//   9. the behaviour options and the normalize switches (main key)
//  10. the colour scheme (colours key)
//  11. the skin prepared in that scheme
//  12. store mode off
//  13. the mixer opened and the model's bounds read
//  14. the window's size and shape
//  15. the window's place
//  16. the first frame
//  17. the tray started

// The reverse and normalize switches the model works with (read with the main key).
void applyModelSettings(const MainSettings& settings, SoundModel& model);

// Activates the mixer and reads the model's bounds. A card without treble or bass asks the
// user (askDiagnose, which returns the "do not ask" box) until they decline, and stores the
// answer; askDiagnose hears whether that is because another copy of the program runs the
// software tone (`tone`, where the sound system has one). A mixer that cannot be opened ends
// the step silently.
void openMixer(MixerComponent& mixer, SoundModel& model, MainSettings& settings,
               SettingsStore& store, const ToneControl* tone,
               const std::function<bool(bool toneInAnotherCopy)>& askDiagnose);
