#pragma once

#include <QImage>

#include "skin/VolumeRamp.h"

// The disc of diameter 64 that the disc mask and the radial pattern share: row y (0..63) covers
// x from discRowInset(y) to 63 - discRowInset(y).
int discRowInset(int y);

// Draws the 64 x 64 disc picture in the gradient type's pattern (0 linear, 1 radial, 2 corner;
// any other value leaves it plain ramp(0)) with its engraved centre line, and the 64 x 3 tone
// scale running from ramp(64) at the left to ramp(0) at the right.
void buildVolumeImages(const VolumeRamp& ramp, quint8 gradientType, QImage& volume, QImage& tone);

// The muted pictures, about three quarters as bright: every channel v becomes (v div 4) * 3,
// in place for the disc, and from `tone` into `toneMuted`.
void darkenVolumeImages(QImage& volume, const QImage& tone, QImage& toneMuted);
