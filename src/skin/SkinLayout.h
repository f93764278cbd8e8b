#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the skin's elements go in the 80 x 134 window.
namespace SkinLayout {

constexpr QSize windowSize{80, 134};
constexpr QRect indicatorField{6, 15, 68, 9};
constexpr QPoint firstGlyph{8, 16};  // cell i at firstGlyph + (5 i, 0)
constexpr QSize Glyph{4, 7};
constexpr QSize glyphCell{5, 8};  // in the glyph strip
constexpr int glyphsPerRow = 32;

constexpr QRect minimizeButton{63, 3, 14, 9};
constexpr QRect storeButton{5, 28, 14, 10};  // preset n (1..4) is 14 n further right
constexpr QPoint normalizeButton{5, 59};
constexpr QPoint muteButton{61, 59};
constexpr QPoint disc{8, 62};
constexpr QPoint trebleTrack{8, 43};
constexpr QPoint bassTrack{8, 52};

constexpr QSize knob{7, 7};
constexpr int trebleKnobTop = 41;
constexpr int bassKnobTop = 50;

// Top-left corners of the 7 x 7 element rectangles.
constexpr QPoint trebleKnobAt(int x) {
    return {x - 4, trebleKnobTop};
}
constexpr QPoint bassKnobAt(int x) {
    return {x - 4, bassKnobTop};
}
constexpr QPoint markerAt(int x, int y) {
    return {x - 3, y - 3};
}

}  // namespace SkinLayout
