#pragma once

#include "skin/SkinColor.h"

// Disc picture patterns of the colour scheme.
enum TGradientType : quint8 { gtLinear = 0, gtRadial = 1, gtCorner = 2 };

// The colour scheme: a gradient type and eight colours, with the defaults a fresh install uses.
struct TSkinScheme {
    quint8 GradientType = gtRadial;
    TColor BkgColor = 0xC0C0C0;
    TColor PresetsColor = 0x64C864;
    TColor SliderColor = 0x64C864;
    TColor HighColor = 0x9797FF;  // loud end: top of the disc, right end of the tone scale
    TColor MidColor = 0x00FFFF;
    TColor LowColor = 0x0DFF0D;  // quiet end: bottom of the disc, left end of the tone scale
    TColor IndicatorBkgColor = 0x008000;
    TColor IndicatorFrgColor = 0x00FF00;

    bool operator==(const TSkinScheme&) const = default;
};
