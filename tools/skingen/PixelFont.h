#pragma once

#include <string>
#include <vector>

// One hand-drawn pixel letter: rows top to bottom, '#' a set pixel.
struct Glyph {
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : int(rows.front().size()); }
};

// The skin's own lettering: a proportional face for the embossed program name (cap height 6,
// x-height 4, descenders 2, all glyphs 8 rows high), 3 x 5 digits for the preset buttons and
// the button letters N and M.
class PixelFont {
public:
    static const Glyph& nameLetter(char c);
    static const Glyph& digit(int d);
    static const Glyph& buttonLetter(char c);
};
