/*
 * Both functions reduce the request to the part inside the images first, then work row by row on
 * raw 32-bit pixels, so the inner loops need no bounds checks.
 */
#include "skin/ImageBlit.h"

#include <cstring>

namespace ImageBlit {

void copy(const QImage& source, QRect from, QImage& target, QPoint to) {
    if (source.depth() != 32 || target.depth() != 32) return;
    // Clip the source rectangle to the source, moving the destination along.
    const QRect src = from & source.rect();
    if (src.isEmpty()) return;
    QRect dst(to + (src.topLeft() - from.topLeft()), src.size());
    const QRect clipped = dst & target.rect();
    if (clipped.isEmpty()) return;
    // What the target's edge cuts off must be skipped in the source too. With `from` at x = -2, 5
    // wide, and `to` at x = -3, src covers columns 0..2 and dst starts at -1, so copying begins at
    // source column 1.
    const QPoint srcOrigin = src.topLeft() + (clipped.topLeft() - dst.topLeft());
    const size_t bytes = size_t(clipped.width()) * sizeof(QRgb);
    for (int row = 0; row < clipped.height(); ++row) {
        const auto* s = reinterpret_cast<const QRgb*>(source.constScanLine(srcOrigin.y() + row));
        auto* d = reinterpret_cast<QRgb*>(target.scanLine(clipped.y() + row));
        std::memmove(d + clipped.x(), s + srcOrigin.x(), bytes);
    }
}

void fill(QImage& target, QRect rect, QRgb color) {
    if (target.depth() != 32) return;
    const QRect r = rect & target.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* d = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) d[x] = color;
    }
}

}  // namespace ImageBlit
