/*
 * Puts the skin's pictures together at fixed positions, layer by layer: background, buttons, disc,
 * slider tracks, knobs, indicator text, and last the desktop colour around the window. Button and
 * knob pictures are tinted first, and those with a mask are copied through it. render() builds one
 * frame for each button state.
 */
#include "PreviewFrame.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

#include "SkinArtwork.h"

namespace {

QImage recolored(const QImage& src, QColor c) {
    QImage out = src.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb p = out.pixel(x, y);
            // Level 192 maps to the colour itself and lighter levels go beyond it, capped at 255.
            // With a channel of 200, level 192 gives 200 and level 255 would give 266, so it
            // becomes 255.
            auto ch = [](int v, int f) { return std::min(255, int(std::lround(v * f / 192.0))); };
            out.setPixel(
                x, y, qRgb(ch(qRed(p), c.red()), ch(qGreen(p), c.green()), ch(qBlue(p), c.blue())));
        }
    return out;
}

// Copies pixels where the mask is black. The mask must be at least as large as img, and the target
// area must lie inside dst, as neither is checked.
void drawMasked(QImage& dst, const QImage& img, const QImage& mask, int x0, int y0) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qRed(mask.pixel(x, y)) == 0) dst.setPixel(x0 + x, y0 + y, img.pixel(x, y));
}

// Takes k from 0 to 64: 0 is pink, 32 yellow, 64 green. For k = 16 the result is (255, 203, 76).
QRgb ramp(int k) {
    const QColor h(255, 151, 151), m(255, 255, 0), l(13, 255, 13);
    auto mix = [](const QColor& a, const QColor& b, double t) {
        return qRgb(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                    int(std::lround(a.green() + (b.green() - a.green()) * t)),
                    int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
    };
    return k < 32 ? mix(h, m, k / 32.0) : mix(m, l, (k - 32) / 32.0);
}

void text(QImage& dst, const QImage& charset, const char* t) {
    // Clears the indicator field first, so the letters stand on plain dark green.
    for (int y = 15; y < 24; ++y)
        for (int x = 6; x < 74; ++x) dst.setPixel(x, y, qRgb(0, 128, 0));
    for (int i = 0; i < 13 && t[i]; ++i) {
        // The strip holds codes 32 to 95, 32 to a row in cells of 5 x 8, so text must avoid lower
        // case. 'Q' is 81, so k = 49 and its cell starts at (85, 8).
        const int k = t[i] - 32;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 4; ++x)
                if (qRed(charset.pixel(5 * (k % 32) + x, 8 * (k / 32) + y)) == 0)
                    dst.setPixel(8 + 5 * i + x, 16 + y, qRgb(0, 255, 0));
    }
}

QImage frame(bool pressed) {
    const QColor green(100, 200, 100);
    QImage f = SkinArtwork::background();
    QPainter p(&f);
    const QImage presets = recolored(SkinArtwork::presets(), green);
    const QImage minimize = recolored(SkinArtwork::minimize(), green);
    p.drawImage(QPoint(63, 3), minimize, QRect(0, pressed ? 9 : 0, 14, 9));
    for (int n = 0; n < 5; ++n)
        p.drawImage(QPoint(5 + 14 * n, 28), presets, QRect(14 * n, pressed ? 10 : 0, 14, 10));
    // The painter must finish before the steps below write pixels directly.
    p.end();
    drawMasked(f, recolored(SkinArtwork::normalize(pressed), green), SkinArtwork::normalizeMask(),
               5, 59);
    drawMasked(f, recolored(SkinArtwork::mute(pressed), green), SkinArtwork::muteMask(), 61, 59);
    QImage disc(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) disc.setPixel(x, y, ramp(std::min(64, y + 1)));
    drawMasked(f, disc, SkinArtwork::volumeMask(), 8, 62);
    for (int top : {43, 52})
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 64; ++x)
                f.setPixel(8 + x, top + y, ramp(x <= 32 ? 64 - x : 63 - x));
    QImage knob = recolored(SkinArtwork::knob(), green);
    // Set after tinting, which would have turned white into (133, 255, 133).
    knob.setPixel(2, 2, qRgb(255, 255, 255));
    // The knob is 7 rows high, so top 41 puts its middle on row 44, the centre of the track's rows
    // 43 to 45.
    drawMasked(f, knob, SkinArtwork::knobMask(), 50 - 4, 41);
    drawMasked(f, knob, SkinArtwork::knobMask(), 30 - 4, 50);
    drawMasked(f, knob, SkinArtwork::knobMask(), 46 - 3, 80 - 3);
    text(f, SkinArtwork::charset(), pressed ? "VOLUME 75" : "QUILLOTROPE");

    // Outside the window's shape the desktop shows through.
    const QRegion shape = QRegion(0, 0, 80, 94) | QRegion(0, 54, 81, 81, QRegion::Ellipse);
    for (int y = 0; y < 134; ++y)
        for (int x = 0; x < 80; ++x)
            if (!shape.contains(QPoint(x, y))) f.setPixel(x, y, qRgb(58, 110, 165));
    return f;
}

}  // namespace

QImage PreviewFrame::render(int scale) {
    QImage both(170, 134, QImage::Format_RGB32);
    both.fill(qRgb(58, 110, 165));
    QPainter p(&both);
    p.drawImage(0, 0, frame(false));
    p.drawImage(90, 0, frame(true));
    p.end();
    // The default scaling mode does not smooth, so a whole-number scale turns each pixel into a
    // crisp square.
    return both.scaled(both.size() * scale);
}
