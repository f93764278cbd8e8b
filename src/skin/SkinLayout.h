#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where the skin's elements go in the 80 x 134 window.
namespace SkinLayout {

constexpr QSize WindowSize{80, 134};
constexpr QRect IndicatorField{6, 15, 68, 9};
constexpr QPoint FirstGlyph{8, 16};  // cell i at FirstGlyph + (5 i, 0)
constexpr QSize Glyph{4, 7};
constexpr QSize GlyphCell{5, 8};  // in the glyph strip
constexpr int GlyphsPerRow = 32;

constexpr QRect MinimizeButton{63, 3, 14, 9};
constexpr QRect StoreButton{5, 28, 14, 10};  // preset n (1..4) is 14 n further right
constexpr QPoint NormalizeButton{5, 59};
constexpr QPoint MuteButton{61, 59};
constexpr QPoint Disc{8, 62};
constexpr QPoint TrebleTrack{8, 43};
constexpr QPoint BassTrack{8, 52};

constexpr QSize Knob{7, 7};
constexpr int TrebleKnobTop = 41;
constexpr int BassKnobTop = 50;

// Top-left corners of the 7 x 7 element rectangles.
constexpr QPoint TrebleKnobAt(int x) {
    return {x - 4, TrebleKnobTop};
}
constexpr QPoint BassKnobAt(int x) {
    return {x - 4, BassKnobTop};
}
constexpr QPoint MarkerAt(int x, int y) {
    return {x - 3, y - 3};
}

}  // namespace SkinLayout
