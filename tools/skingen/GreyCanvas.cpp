/*
 * Keeps a picture with equal red, green and blue in each pixel and draws on it in whole pixels.
 * Fills, lines, bevels and glyphs all end in set(), whose bounds test lets a shape overhang the
 * picture and lose just the part outside.
 */
#include "GreyCanvas.h"

GreyCanvas::GreyCanvas(int width, int height, int level)
    : m_image(width, height, QImage::Format_RGB32) {
    m_image.fill(qRgb(level, level, level));
}

void GreyCanvas::set(int x, int y, int level) {
    if (m_image.rect().contains(x, y)) m_image.setPixel(x, y, qRgb(level, level, level));
}

// Red stands for all three channels; -1 marks a point outside, which no level from 0 to 255 can be
// mistaken for.
int GreyCanvas::at(int x, int y) const {
    return m_image.rect().contains(x, y) ? qRed(m_image.pixel(x, y)) : -1;
}

void GreyCanvas::fill(const QRect& r, int level) {
    // QRect's bottom() and right() are inclusive, hence the <= in the loops; an empty rectangle
    // draws nothing.
    for (int y = r.top(); y <= r.bottom(); ++y) hline(r.left(), r.right(), y, level);
}

void GreyCanvas::hline(int x0, int x1, int y, int level) {
    for (int x = x0; x <= x1; ++x) set(x, y, level);
}

void GreyCanvas::vline(int x, int y0, int y1, int level) {
    for (int y = y0; y <= y1; ++y) set(x, y, level);
}

void GreyCanvas::bevel(const QRect& r, int topLeft, int bottomRight) {
    hline(r.left(), r.right(), r.top(), topLeft);
    vline(r.left(), r.top(), r.bottom(), topLeft);
    hline(r.left(), r.right(), r.bottom(), bottomRight);
    vline(r.right(), r.top(), r.bottom(), bottomRight);
}

void GreyCanvas::draw(const Glyph& g, int x, int y, int level) {
    for (int row = 0; row < int(g.rows.size()); ++row)
        for (int col = 0; col < int(g.rows[row].size()); ++col)
            if (g.rows[row][col] == '#') set(x + col, y + row, level);
}
