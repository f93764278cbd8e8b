#pragma once

#include <QImage>
#include <QRect>

#include "PixelFont.h"

// A 24-bit picture drawn in grey levels only (the same value in all three channels), with
// the few primitives the skin's bevels and lettering need. Writes outside the picture are
// dropped.
class GreyCanvas {
public:
    GreyCanvas(int width, int height, int level);

    void set(int x, int y, int level);
    int at(int x, int y) const;
    void fill(const QRect& r, int level);
    void hline(int x0, int x1, int y, int level);
    void vline(int x, int y0, int y1, int level);
    // A one-pixel frame on r: top row and left column in topLeft, then bottom row and right
    // column in bottomRight (so the two far corners take bottomRight).
    void bevel(const QRect& r, int topLeft, int bottomRight);
    // The set pixels of g with their top-left corner at (x, y).
    void draw(const Glyph& g, int x, int y, int level);

    const QImage& image() const { return m_image; }

private:
    QImage m_image;
};
