/*
 * Derives coloured images from source images that are only read, so a colour can be changed again
 * and again without rounding errors adding up.
 */
#include "skin/Recolor.h"

#include <cmath>

namespace {

// Channel 96 with colour channel 3 gives 1.5 and becomes 2, with 9 it gives 4.5 and becomes 4; 255
// with 255 gives about 338.7 and is capped.
int scale(int channel, double factor) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double v = std::nearbyint(channel * factor);
    return v > 255 ? 255 : int(v);
}

// The test reads the pristine strip because a painted charset no longer tells dots from
// background. Each pixel belongs to exactly one of the two passes, so repainting one kind leaves
// the other's colour alone. `charset` must be 32-bit, as its rows are written as QRgb.
void paintWhere(const QImage& preCharset, QImage& charset, Color color, bool background) {
    if (charset.size() != preCharset.size()) return;
    const QImage pre = preCharset.convertToFormat(QImage::Format_RGB32);
    const QRgb c = toQRgb(color);
    for (int y = 0; y < pre.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(pre.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(charset.scanLine(y));
        for (int x = 0; x < pre.width(); ++x) {
            if ((qBlue(s[x]) != 0) == background) d[x] = c;
        }
    }
}

}  // namespace

void recolorImage(const QImage& source, QImage& target, Color color) {
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const double fr = redOf(color) / 192.0, fg = greenOf(color) / 192.0, fb = blueOf(color) / 192.0;
    target = QImage(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            d[x] = qRgb(scale(qRed(s[x]), fr), scale(qGreen(s[x]), fg), scale(qBlue(s[x]), fb));
        }
    }
}

void recolorCharsetBackground(const QImage& preCharset, QImage& charset, Color color) {
    paintWhere(preCharset, charset, color, true);
}

void recolorCharsetForeground(const QImage& preCharset, QImage& charset, Color color) {
    paintWhere(preCharset, charset, color, false);
}
