#include "skin/Recolor.h"

#include <cmath>

namespace {

int Scale(int channel, double factor) {
    // nearbyint rounds halves to even in the default rounding mode.
    const double v = std::nearbyint(channel * factor);
    return v > 255 ? 255 : int(v);
}

void PaintWhere(const QImage& preCharset, QImage& charset, TColor color, bool background) {
    if (charset.size() != preCharset.size()) return;
    const QImage pre = preCharset.convertToFormat(QImage::Format_RGB32);
    const QRgb c = ToQRgb(color);
    for (int y = 0; y < pre.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(pre.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(charset.scanLine(y));
        for (int x = 0; x < pre.width(); ++x) {
            if ((qBlue(s[x]) != 0) == background) d[x] = c;
        }
    }
}

}  // namespace

void RecolorImage(const QImage& source, QImage& target, TColor color) {
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    const double fr = RedOf(color) / 192.0, fg = GreenOf(color) / 192.0, fb = BlueOf(color) / 192.0;
    target = QImage(src.size(), QImage::Format_RGB32);
    for (int y = 0; y < src.height(); ++y) {
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* d = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            d[x] = qRgb(Scale(qRed(s[x]), fr), Scale(qGreen(s[x]), fg), Scale(qBlue(s[x]), fb));
        }
    }
}

void RecolorCharsetBackground(const QImage& preCharset, QImage& charset, TColor color) {
    PaintWhere(preCharset, charset, color, true);
}

void RecolorCharsetForeground(const QImage& preCharset, QImage& charset, TColor color) {
    PaintWhere(preCharset, charset, color, false);
}
