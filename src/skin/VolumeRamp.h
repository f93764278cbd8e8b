#pragma once

#include <array>

#include "skin/SkinColor.h"

// The 65 colours of the disc and the tone scale: ramp(0) = high, ramp(32) = mid,
// ramp(64) = low, each channel interpolated in 32 steps per half and rounded half to even.
using VolumeRamp = std::array<Color, 65>;

VolumeRamp volumeRamp(Color high, Color mid, Color low);
