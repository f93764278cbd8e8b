#pragma once

#include <QString>
#include <array>

// The text indicator's line: 13 character cells, each the index (0..63) of its glyph in the
// glyph strip, or noGlyph for a character the strip lacks (shown as a blank cell).
namespace IndicatorText {

constexpr int cells = 13;
constexpr int noGlyph = -1;

using Cells = std::array<int, cells>;

// Upper-cases the text one character into one cell, pads it with spaces or cuts it to 13
// characters, and maps each character code c of 32..95 to glyph c - 32.
Cells cellsOf(const QString& text);

}  // namespace IndicatorText
