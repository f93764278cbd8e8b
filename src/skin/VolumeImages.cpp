/*
 * Paints the disc picture and the tone scale from one 65-colour ramp, and derives their muted
 * versions. The pattern is drawn first, over a plain background of the ramp's first colour, and
 * the engraved line is then worked into the finished pixels. Muting is a separate step that
 * changes the disc in place, so a bright disc has to be built anew.
 */
#include "skin/VolumeImages.h"

#include <array>
#include <cstdlib>

#include "common/SchemeColors.h"

namespace {

constexpr int size = 64;

constexpr std::array<int, 32> inset = {26, 22, 19, 17, 15, 14, 13, 11, 10, 9, 8, 7, 7, 6, 5, 4,
                                       4,  3,  3,  2,  2,  2,  1,  1,  1,  1, 0, 0, 0, 0, 0, 0};

// The cast needs a 32-bit pixel format; the callers create or convert their images to RGB32 first.
QRgb* Row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

// Dividing first keeps the result a multiple of 3: 255 becomes 63 * 3 = 189, and 3 becomes 0.
int darken(int v) {
    return v / 4 * 3;
}
int lighten(int v) {
    // The cap is needed from 192 up, where 64 * 4 = 256 would no longer fit a channel; 100 becomes
    // 132.
    return qMin(255, v / 3 * 4);
}

QRgb darkenPixel(QRgb p) {
    return qRgb(darken(qRed(p)), darken(qGreen(p)), darken(qBlue(p)));
}
QRgb lightenPixel(QRgb p) {
    return qRgb(lighten(qRed(p)), lighten(qGreen(p)), lighten(qBlue(p)));
}

// Whether x lies on the disc in disc row i; rows beyond the disc are empty.
bool onDisc(int i, int x) {
    if (i < 0 || i >= size) return false;
    const int l = discRowInset(i);
    return x >= l && x <= size - 1 - l;
}

// The circle inscribed in (0, top)-(64, top + 64): outline pixels (those with a 4-neighbour
// off the disc) in `pen`, the inside in `fill`, clipped to the picture.
void drawCircle(QImage& volume, int top, QRgb pen, QRgb fill) {
    for (int i = 0; i < size; ++i) {
        const int y = top + i;
        if (y < 0 || y >= size) continue;
        QRgb* row = Row(volume, y);
        const int l = discRowInset(i), r = size - 1 - l;
        for (int x = l; x <= r; ++x) {
            // Row i - 1 or i + 1 may lie outside the disc; onDisc answers false there, which makes
            // the whole top and bottom rows outline.
            const bool edge = x == l || x == r || !onDisc(i - 1, x) || !onDisc(i + 1, x);
            row[x] = edge ? pen : fill;
        }
    }
}

}  // namespace

int discRowInset(int y) {
    if (y < 0 || y >= size) return size;
    // The table holds the upper half and the lower half mirrors it: row 63 uses entry 0, so it
    // covers x 26 to 37 just as row 0 does.
    return inset[size_t(y < 32 ? y : size - 1 - y)];
}

void buildVolumeImages(const VolumeRamp& ramp, quint8 gradientType, QImage& volume, QImage& tone) {
    const QRgb high = toQRgb(ramp[0]);
    volume = QImage(size, size, QImage::Format_RGB32);
    volume.fill(high);
    for (int k = 0; k <= 64; ++k) {
        const QRgb c = toQRgb(ramp[size_t(k)]);
        switch (GradientType(gradientType)) {
            case GradientType::Linear:
                // k = 0 would land on row -1, so row 0 starts with ramp(1) and row 63 ends with
                // ramp(64).
                if (k >= 1) {
                    QRgb* row = Row(volume, k - 1);
                    for (int x = 0; x < size; ++x) row[x] = c;
                }
                break;
            case GradientType::Radial:
                // Each circle sits one row lower and paints over the one before, so only the upper
                // rims stay visible. The order of k therefore matters: in column 32, row y ends up
                // with ramp(y + 1).
                drawCircle(volume, k - 1, c, high);
                break;
            case GradientType::Corner:
                for (int x = 0; x < size; ++x) {
                    // Colour k forms a chevron with its tip at column 32: ramp(1) is at row 0
                    // there but at row 32 in column 0. Pixels above the first chevron keep the
                    // background.
                    const int y = k - 1 + std::abs(x - 32);
                    if (y >= 0 && y < size) Row(volume, y)[x] = c;
                }
                break;
            default:
                break;
        }
    }

    tone = QImage(size, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        QRgb* row = Row(tone, y);
        // 65 colours go into 64 columns by leaving out ramp(31): x = 32 takes ramp(32) and x = 33
        // takes ramp(30).
        for (int x = 0; x < size; ++x) row[x] = toQRgb(ramp[size_t(x > 32 ? 63 - x : 64 - x)]);
    }

    // The engraved centre line: a dark column left of the disc's centre, a light one right.
    for (int y = 0; y < size; ++y) {
        // Column 31 between the two keeps its pattern colour.
        QRgb* row = Row(volume, y);
        row[30] = darkenPixel(row[30]);
        row[32] = lightenPixel(row[32]);
    }
}

void darkenVolumeImages(QImage& volume, const QImage& tone, QImage& toneMuted) {
    // Darkening is not repeatable without loss: a second call on the same disc takes 255 from 189
    // on to 141.
    if (volume.format() != QImage::Format_RGB32) volume.convertTo(QImage::Format_RGB32);
    for (int y = 0; y < volume.height(); ++y) {
        QRgb* row = Row(volume, y);
        for (int x = 0; x < volume.width(); ++x) row[x] = darkenPixel(row[x]);
    }
    // The copy has its own pixels, so `tone` keeps its brightness.
    toneMuted = tone.convertToFormat(QImage::Format_RGB32).copy();
    for (int y = 0; y < toneMuted.height(); ++y) {
        QRgb* row = Row(toneMuted, y);
        for (int x = 0; x < toneMuted.width(); ++x) row[x] = darkenPixel(row[x]);
    }
}
