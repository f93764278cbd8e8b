#pragma once

#include <QString>
#include <array>

// The text indicator's line: 13 character cells, each the index (0..63) of its glyph in the
// glyph strip, or NoGlyph for a character the strip lacks (shown as a blank cell).
namespace IndicatorText {

constexpr int Cells = 13;
constexpr int NoGlyph = -1;

using TCells = std::array<int, Cells>;

// Upper-cases the text, pads it with spaces or cuts it to 13 characters, and maps each
// character code c of 32..95 to glyph c - 32.
TCells CellsOf(const QString& text);

}  // namespace IndicatorText
