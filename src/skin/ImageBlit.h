#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

// Plain pixel copies between 32-bit images (others are left alone), clipped to both images. Faster
// than a QPainter for the many tiny copies of a drag step.
namespace ImageBlit {

// Copies `source` rectangle `from` of `source` with its top-left corner to `to` in `target`.
void copy(const QImage& source, QRect from, QImage& target, QPoint to);

// Fills rectangle `rect` of `target` with `color`.
void fill(QImage& target, QRect rect, QRgb color);

}  // namespace ImageBlit
