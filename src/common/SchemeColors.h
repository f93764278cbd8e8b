#pragma once

#include <QtGlobal>

// Disc picture patterns of the colour scheme.
enum class GradientType : quint8 { Linear = 0, Radial = 1, Corner = 2 };

// The colour scheme the skin is drawn in: a gradient type and eight colours, with the defaults
// a fresh install uses. Colours hold red in the low byte, then green, then blue, as the settings
// file and the scheme files keep them.
struct SchemeColors {
    quint8 gradientType = quint8(GradientType::Radial);
    quint32 bkgColor = 0xC0C0C0;
    quint32 presetsColor = 0x64C864;
    quint32 sliderColor = 0x64C864;
    quint32 highColor = 0x9797FF;  // loud end: top of the disc, right end of the tone scale
    quint32 midColor = 0x00FFFF;
    quint32 lowColor = 0x0DFF0D;  // quiet end: bottom of the disc, left end of the tone scale
    quint32 indicatorBkgColor = 0x008000;
    quint32 indicatorFrgColor = 0x00FF00;

    bool operator==(const SchemeColors&) const = default;
};
