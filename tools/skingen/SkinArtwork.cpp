#include "SkinArtwork.h"

#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "GreyCanvas.h"
#include "PixelFont.h"

namespace {

constexpr int kBlack = 0;
constexpr int kDark = 127;
constexpr int kLight = 223;
constexpr int kWhite = 255;

using Span = std::pair<int, int>;  // inclusive x range of black pixels in one row

QImage maskFromRows(int size, const std::vector<Span>& rows) {
    GreyCanvas c(size, size, kWhite);
    for (int y = 0; y < int(rows.size()); ++y) c.hline(rows[y].first, rows[y].second, y, kBlack);
    return c.image();
}

const std::vector<Span>& normalizeRows() {
    static const std::vector<Span> rows = {{2, 11}, {1, 12}, {0, 13}, {0, 13}, {0, 13},
                                           {0, 12}, {0, 11}, {0, 9},  {0, 8},  {0, 7},
                                           {0, 6},  {0, 6},  {1, 5},  {2, 4}};
    return rows;
}

std::vector<Span> mirrored(const std::vector<Span>& rows, int size) {
    std::vector<Span> out;
    for (auto [a, b] : rows) out.push_back({size - 1 - b, size - 1 - a});
    return out;
}

bool isBlack(const QImage& mask, int x, int y) {
    return mask.rect().contains(x, y) && qRed(mask.pixel(x, y)) == 0;
}

// A raised (or, pressed, sunken) two-level bevel: 'outer' holds the pixels of 'inside' that
// touch the outside, 'inner' those that touch 'outer'. A pixel whose boundary neighbour lies
// to the right or below is on the shadow side.
struct EdgeSide {
    bool edge = false;
    bool shadow = false;
};

template <typename Inside>
EdgeSide edgeSide(Inside inside, int x, int y) {
    EdgeSide e;
    if (!inside(x, y)) return e;
    const bool up = !inside(x, y - 1), left = !inside(x - 1, y);
    const bool down = !inside(x, y + 1), right = !inside(x + 1, y);
    e.edge = up || left || down || right;
    e.shadow = down || right;
    return e;
}

QImage buttonArt(const QImage& mask, const Glyph& letter, int letterX, int letterY, bool pressed) {
    GreyCanvas c(14, 14, SkinArtwork::kButtonFace);
    auto inMask = [&](int x, int y) { return isBlack(mask, x, y); };
    auto inFace = [&](int x, int y) { return inMask(x, y) && !edgeSide(inMask, x, y).edge; };
    for (int y = 0; y < 14; ++y)
        for (int x = 0; x < 14; ++x) {
            if (edgeSide(inMask, x, y).edge) {
                c.set(x, y, kBlack);
                continue;
            }
            const EdgeSide bevel = edgeSide(inFace, x, y);
            if (bevel.edge) c.set(x, y, bevel.shadow != pressed ? kDark : kWhite);
        }
    const int shift = pressed ? 1 : 0;
    c.draw(letter, letterX + shift, letterY + shift, kBlack);
    return c.image();
}

// A 14 x 10 push button of the preset and minimize strips.
void cell(GreyCanvas& c, const QRect& r, bool pressed) {
    c.fill(r, SkinArtwork::kFace);
    if (pressed) {
        c.bevel(r, kBlack, kWhite);
        c.bevel(r.adjusted(1, 1, -1, -1), kDark, kLight);
    } else {
        c.bevel(r, kWhite, kBlack);
        c.bevel(r.adjusted(1, 1, -1, -1), kLight, kDark);
    }
}

// Rounded dot of the "Store..." button, 4 x 4.
const Glyph& storeDot() {
    static const Glyph dot{{".##.", "####", "####", ".##."}};
    return dot;
}

// The glyph strip: seven hexadecimal rows per code 32 to 95; bit 8 is the leftmost column.
constexpr std::array<const char*, 64> kGlyphRows = {
    "0000000", "2222202", "5500000", "55F0F55", "27A65E4", "9920499", "6960A97", "4400000",
    "4880884", "2110112", "0966900", "0027200", "0000024", "0007000", "0000020", "1120488",
    "6990996", "2220222", "691688F", "6916196", "9996111", "E886196", "6886996", "E110111",
    "6996996", "6996116", "0020020", "0020024", "0248420", "0070700", "0421240", "6912202",
    "1117997", "6996999", "E99699E", "6980896", "E99099E", "E88688E", "E886888", "6980B96",
    "9996999", "7220227", "7110196", "99A4A99", "8880887", "99F0999", "99D0B99", "6990996",
    "E996888", "69909B7", "E996A99", "6986196", "F220222", "9990996", "9990966", "9990FF6",
    "9960699", "9990222", "F12048F", "C88088C", "8840211", "3110113", "2590000", "000000F",
};

}  // namespace

QImage SkinArtwork::background() {
    GreyCanvas c(80, 134, kFace);

    // The window's visible outline: a rectangle over a circle; the rim follows it.
    const QRegion shape =
        (QRegion(0, 0, 80, 94) | QRegion(0, 54, 81, 81, QRegion::Ellipse)) & QRect(0, 0, 80, 134);
    auto inShape = [&](int x, int y) { return shape.contains(QPoint(x, y)); };
    auto inBody = [&](int x, int y) { return inShape(x, y) && !edgeSide(inShape, x, y).edge; };
    for (int y = 0; y < 134; ++y)
        for (int x = 0; x < 80; ++x) {
            const EdgeSide outer = edgeSide(inShape, x, y);
            const EdgeSide inner = edgeSide(inBody, x, y);
            const bool rounded = y >= 94;  // the round bottom is all shadow side
            if (outer.edge)
                c.set(x, y, outer.shadow || rounded ? kBlack : kLight);
            else if (inner.edge)
                c.set(x, y, inner.shadow || rounded ? kDark : kWhite);
        }

    // Embossed program name: light letters with a dark drop shadow, rows 4-12, x 6-60.
    const char* name = "Quillotrope";
    std::vector<std::pair<const Glyph*, int>> placed;
    int x = 6;
    for (const char* p = name; *p; ++p) {
        const Glyph& g = PixelFont::nameLetter(*p);
        placed.push_back({&g, x});
        x += g.width() + 2;
    }
    for (auto [g, gx] : placed) c.draw(*g, gx + 1, 5, kDark);
    for (auto [g, gx] : placed) c.draw(*g, gx, 4, kWhite);

    // Sunken frames around the minimize button and the preset row.
    c.bevel(QRect(QPoint(62, 2), QPoint(77, 12)), kDark, kWhite);
    c.bevel(QRect(QPoint(4, 27), QPoint(75, 38)), kDark, kWhite);

    // Indicator well: dark row 14 and column 5, light row 24 and column 74.
    c.bevel(QRect(QPoint(5, 14), QPoint(74, 24)), kDark, kWhite);

    // Slider grooves, each with a slot for the tone track (8..71 x 3 rows).
    for (int top : {40, 49}) {
        c.bevel(QRect(QPoint(4, top), QPoint(74, top + 7)), kDark, kWhite);
        c.fill(QRect(QPoint(8, top + 3), QPoint(71, top + 5)), kBlack);
        c.bevel(QRect(QPoint(7, top + 2), QPoint(72, top + 6)), kDark, kWhite);
    }

    // Sunken ring around the disc (centre 40, 94 in pixel edges; disc radius 32).
    for (int y = 56; y < 134; ++y)
        for (int x2 = 0; x2 < 80; ++x2) {
            const double dx = x2 + 0.5 - 40, dy = y + 0.5 - 94;
            const double d = std::hypot(dx, dy);
            const bool lit = dx + dy > 0;  // lower right faces the light inside a hollow
            if (d >= 35 && d < 36)
                c.set(x2, y, lit ? kWhite : kDark);
            else if (d >= 34 && d < 35)
                c.set(x2, y, lit ? kLight : kBlack);
            else if (d < 34)
                c.set(x2, y, kBlack);
        }
    return c.image();
}

QImage SkinArtwork::presets() {
    GreyCanvas c(70, 20, kFace);
    for (int pressed = 0; pressed < 2; ++pressed)
        for (int n = 0; n < 5; ++n) {
            const QRect r(14 * n, 10 * pressed, 14, 10);
            cell(c, r, pressed);
            const int s = pressed;
            if (n == 0)
                c.draw(storeDot(), r.left() + 5 + s, r.top() + 3 + s, kBlack);
            else
                c.draw(PixelFont::digit(n), r.left() + 5 + s, r.top() + 2 + s, kBlack);
        }
    return c.image();
}

QImage SkinArtwork::minimize() {
    GreyCanvas c(14, 18, kFace);
    cell(c, QRect(0, 0, 14, 9), false);
    c.fill(QRect(QPoint(4, 4), QPoint(9, 5)), kBlack);
    cell(c, QRect(0, 9, 14, 9), true);
    c.fill(QRect(QPoint(5, 14), QPoint(10, 15)), kBlack);
    return c.image();
}

QImage SkinArtwork::normalize(bool pressed) {
    return buttonArt(normalizeMask(), PixelFont::buttonLetter('N'), 3, 3, pressed);
}

QImage SkinArtwork::mute(bool pressed) {
    return buttonArt(muteMask(), PixelFont::buttonLetter('M'), 6, 3, pressed);
}

QImage SkinArtwork::knob() {
    // A ball lit from the upper left: diffuse shading plus a highlight near (2, 2), with the
    // mid tone at the button face grey so the recoloured ball reads as the slider colour.
    GreyCanvas c(7, 7, kButtonFace);
    const double lx = -0.5, ly = -0.5, lz = std::sqrt(0.5);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const double nx = (x - 3) / 3.6, ny = (y - 3) / 3.6;
            const double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
            const double lit = nx * lx + ny * ly + nz * lz;
            const double wrapped = std::max(0.0, (lit + 0.5) / 1.5);  // soft terminator
            const double rz = 2 * lit * nz - lz;                      // reflection to the eye
            const double shine = std::pow(std::max(0.0, rz), 8);
            c.set(x, y, std::clamp(int(std::lround(45 + 175 * wrapped + 70 * shine)), 0, 255));
        }
    return c.image();
}

QImage SkinArtwork::normalizeMask() {
    return maskFromRows(14, normalizeRows());
}

QImage SkinArtwork::muteMask() {
    return maskFromRows(14, mirrored(normalizeRows(), 14));
}

QImage SkinArtwork::knobMask() {
    return maskFromRows(7, {{2, 4}, {1, 5}, {0, 6}, {0, 6}, {0, 6}, {1, 5}, {2, 4}});
}

QImage SkinArtwork::volumeMask() {
    static const int left[32] = {26, 22, 19, 17, 15, 14, 13, 11, 10, 9, 8, 7, 7, 6, 5, 4,
                                 4,  3,  3,  2,  2,  2,  1,  1,  1,  1, 0, 0, 0, 0, 0, 0};
    std::vector<Span> rows(64);
    for (int y = 0; y < 32; ++y) rows[y] = rows[63 - y] = {left[y], 63 - left[y]};
    return maskFromRows(64, rows);
}

QImage SkinArtwork::charset() {
    GreyCanvas c(160, 16, kWhite);
    for (int k = 0; k < 64; ++k) {
        const int x0 = 5 * (k % 32), y0 = 8 * (k / 32);
        for (int row = 0; row < 7; ++row) {
            const int bits = QString(QChar(kGlyphRows[k][row])).toInt(nullptr, 16);
            for (int col = 0; col < 4; ++col)
                if (bits & (8 >> col)) c.set(x0 + col, y0 + row, kBlack);
        }
    }
    return c.image();
}
