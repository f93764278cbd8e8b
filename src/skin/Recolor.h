#pragma once

#include <QImage>

#include "skin/SkinColor.h"

// Turns grey artwork into scheme colours: every channel is scaled by the colour's channel / 192,
// rounded half to even and capped at 255, so the face grey 192 becomes exactly `color`.
// `target` becomes an RGB32 image of the source's size.
void recolorImage(const QImage& source, QImage& target, Color color);

// The glyph strip's two kinds of pixels, told apart by the pristine strip: white (blue not 0)
// is the background, black (blue 0) the dots. `charset` must have the pristine strip's size.
void recolorCharsetBackground(const QImage& preCharset, QImage& charset, Color color);
void recolorCharsetForeground(const QImage& preCharset, QImage& charset, Color color);
