#pragma once

#include <QColor>
#include <QtGlobal>

// A scheme colour as the settings store keeps it: 24-bit RGB, red in the low byte, then green,
// then blue, the top byte 0. QImage pixels (QRgb) keep red in the high byte instead.
using TColor = quint32;

constexpr int RedOf(TColor c) {
    return int(c & 0xFF);
}
constexpr int GreenOf(TColor c) {
    return int((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
    return int((c >> 16) & 0xFF);
}
constexpr TColor MakeColor(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

constexpr QRgb ToQRgb(TColor c) {
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}
constexpr TColor FromQRgb(QRgb p) {
    return MakeColor(qRed(p), qGreen(p), qBlue(p));
}
