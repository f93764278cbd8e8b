#include "skin/VolumeImages.h"

#include <array>
#include <cstdlib>

#include "skin/TSkinScheme.h"

namespace {

constexpr int Size = 64;

constexpr std::array<int, 32> Inset = {26, 22, 19, 17, 15, 14, 13, 11, 10, 9, 8, 7, 7, 6, 5, 4,
                                       4,  3,  3,  2,  2,  2,  1,  1,  1,  1, 0, 0, 0, 0, 0, 0};

QRgb* Row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

int Darken(int v) {
    return v / 4 * 3;
}
int Lighten(int v) {
    return qMin(255, v / 3 * 4);
}

QRgb DarkenPixel(QRgb p) {
    return qRgb(Darken(qRed(p)), Darken(qGreen(p)), Darken(qBlue(p)));
}
QRgb LightenPixel(QRgb p) {
    return qRgb(Lighten(qRed(p)), Lighten(qGreen(p)), Lighten(qBlue(p)));
}

// Whether x lies on the disc in disc row i; rows beyond the disc are empty.
bool OnDisc(int i, int x) {
    if (i < 0 || i >= Size) return false;
    const int l = DiscRowInset(i);
    return x >= l && x <= Size - 1 - l;
}

// The circle inscribed in (0, top)-(64, top + 64): outline pixels (those with a 4-neighbour
// off the disc) in `pen`, the inside in `fill`, clipped to the picture.
void DrawCircle(QImage& volume, int top, QRgb pen, QRgb fill) {
    for (int i = 0; i < Size; ++i) {
        const int y = top + i;
        if (y < 0 || y >= Size) continue;
        QRgb* row = Row(volume, y);
        const int l = DiscRowInset(i), r = Size - 1 - l;
        for (int x = l; x <= r; ++x) {
            const bool edge = x == l || x == r || !OnDisc(i - 1, x) || !OnDisc(i + 1, x);
            row[x] = edge ? pen : fill;
        }
    }
}

}  // namespace

int DiscRowInset(int y) {
    if (y < 0 || y >= Size) return Size;
    return Inset[size_t(y < 32 ? y : Size - 1 - y)];
}

void BuildVolumeImages(const TVolumeRamp& ramp, quint8 gradientType, QImage& volume, QImage& tone) {
    const QRgb high = ToQRgb(ramp[0]);
    volume = QImage(Size, Size, QImage::Format_RGB32);
    volume.fill(high);
    for (int k = 0; k <= 64; ++k) {
        const QRgb c = ToQRgb(ramp[size_t(k)]);
        switch (gradientType) {
            case gtLinear:
                if (k >= 1) {
                    QRgb* row = Row(volume, k - 1);
                    for (int x = 0; x < Size; ++x) row[x] = c;
                }
                break;
            case gtRadial:
                DrawCircle(volume, k - 1, c, high);
                break;
            case gtCorner:
                for (int x = 0; x < Size; ++x) {
                    const int y = k - 1 + std::abs(x - 32);
                    if (y >= 0 && y < Size) Row(volume, y)[x] = c;
                }
                break;
            default:
                break;
        }
    }

    tone = QImage(Size, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y) {
        QRgb* row = Row(tone, y);
        for (int x = 0; x < Size; ++x) row[x] = ToQRgb(ramp[size_t(x > 32 ? 63 - x : 64 - x)]);
    }

    // The engraved centre line: a dark column left of the disc's centre, a light one right.
    for (int y = 0; y < Size; ++y) {
        QRgb* row = Row(volume, y);
        row[30] = DarkenPixel(row[30]);
        row[32] = LightenPixel(row[32]);
    }
}

void DarkenVolumeImages(QImage& volume, const QImage& tone, QImage& toneMuted) {
    if (volume.format() != QImage::Format_RGB32) volume.convertTo(QImage::Format_RGB32);
    for (int y = 0; y < volume.height(); ++y) {
        QRgb* row = Row(volume, y);
        for (int x = 0; x < volume.width(); ++x) row[x] = DarkenPixel(row[x]);
    }
    toneMuted = tone.convertToFormat(QImage::Format_RGB32).copy();
    for (int y = 0; y < toneMuted.height(); ++y) {
        QRgb* row = Row(toneMuted, y);
        for (int x = 0; x < toneMuted.width(); ++x) row[x] = DarkenPixel(row[x]);
    }
}
