#pragma once

#include "skin/SkinColor.h"

// Disc picture patterns of the colour scheme.
enum class GradientType : quint8 { Linear = 0, Radial = 1, Corner = 2 };

// The colour scheme: a gradient type and eight colours, with the defaults a fresh install uses.
struct SkinScheme {
    quint8 gradientType = quint8(GradientType::Radial);
    Color bkgColor = 0xC0C0C0;
    Color presetsColor = 0x64C864;
    Color sliderColor = 0x64C864;
    Color highColor = 0x9797FF;  // loud end: top of the disc, right end of the tone scale
    Color midColor = 0x00FFFF;
    Color lowColor = 0x0DFF0D;  // quiet end: bottom of the disc, left end of the tone scale
    Color indicatorBkgColor = 0x008000;
    Color indicatorFrgColor = 0x00FF00;

    bool operator==(const SkinScheme&) const = default;
};
