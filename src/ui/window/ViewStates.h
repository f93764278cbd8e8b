#pragma once

#include "skin/Skin.h"
#include "ui/tray/TrayTooltip.h"

class MixerComponent;
class Presets;
class SoundModel;

// What the skin and the tray icon's tooltip are drawn from: the model's positions and bounds
// and the mixer's values, read when they draw.

SkinState skinStateOf(const SoundModel& model, const Presets& presets, const MixerComponent& mixer);

// `mixerUsable` is false once the close query has closed the mixer: no volume is told then.
TrayStatus trayStatusOf(const SoundModel& model, const MixerComponent& mixer, bool mixerUsable);
