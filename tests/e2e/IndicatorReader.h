#pragma once

#include <QImage>
#include <QString>

// The window's dot-matrix indicator read back from its pixels, against the glyphs as the skin
// draws them in the default colours.

// Whether every cell shows the text's glyph (some glyphs look alike: "0" and "O").
bool indicatorShows(const QImage& window, const QString& text);
// The text it shows, for messages: each cell as the first glyph it matches, '?' for none;
// trailing blanks dropped.
QString readIndicator(const QImage& window);
