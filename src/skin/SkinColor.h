#pragma once

#include <QColor>
#include <QtGlobal>

// A scheme colour as the settings store keeps it: 24-bit RGB, red in the low byte, then green,
// then blue, the top byte 0. QImage pixels (QRgb) keep red in the high byte instead.
using Color = quint32;

constexpr int redOf(Color c) {
    return int(c & 0xFF);
}
constexpr int greenOf(Color c) {
    return int((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c) {
    return int((c >> 16) & 0xFF);
}
constexpr Color makeColor(int r, int g, int b) {
    return Color(r & 0xFF) | (Color(g & 0xFF) << 8) | (Color(b & 0xFF) << 16);
}

constexpr QRgb toQRgb(Color c) {
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}
constexpr Color fromQRgb(QRgb p) {
    return makeColor(qRed(p), qGreen(p), qBlue(p));
}
