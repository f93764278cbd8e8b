// The shipped skin pictures, loaded from the compiled resources as the program loads them:
// sizes, the masks and the glyph strip pixel for pixel, and the grey levels the recolouring
// relies on.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <set>
#include <utility>
#include <vector>

namespace {

// Converts to one format so that pixels compare alike however the picture is stored. A picture
// that fails to load stays null with size 0 x 0, which the size checks catch.
QImage load(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

using Spans = std::vector<std::pair<int, int>>;  // inclusive black x range per row

// Every pixel is pure black inside its row's span and pure white elsewhere.
void expectMask(const QString& path, const Spans& rows) {
    const QImage m = load(path);
    // Guards the rows[y] lookups below. The width is not checked here but in the test of the
    // picture sizes.
    ASSERT_EQ(m.height(), int(rows.size())) << path.toStdString();
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) {
            const bool black = x >= rows[y].first && x <= rows[y].second;
            // qRgb sets alpha to 255, so a translucent black or white pixel fails too.
            ASSERT_EQ(m.pixel(x, y), black ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                << path.toStdString() << " at " << x << "," << y;
        }
}

// One span per row from the top, both ends included: row 0 is black from x 2 to 11, the last row
// from 2 to 4.
const Spans kNormalizeRows = {{2, 11}, {1, 12}, {0, 13}, {0, 13}, {0, 13}, {0, 12}, {0, 11},
                              {0, 9},  {0, 8},  {0, 7},  {0, 6},  {0, 6},  {1, 5},  {2, 4}};

// Reads red alone, which stands for the level only where the three channels are equal.
int grey(const QImage& img, int x, int y) {
    return qRed(img.pixel(x, y));
}

using Points = std::set<std::pair<int, int>>;

// Black pixels of img inside r, relative to origin, leaving out those skip names.
template <typename Skip>
Points blackIn(const QImage& img, QRect r, QPoint origin, Skip skip) {
    // Taking positions relative to an origin lets two looks of a symbol be compared as plain sets:
    // when the origin moves along with the symbol, the sets are equal.
    Points out;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) == qRgb(0, 0, 0) && !skip(x, y))
                out.insert({x - origin.x(), y - origin.y()});
    return out;
}

}  // namespace

TEST(Artwork, EveryPictureHasItsSize) {
    const struct {
        const char* path;
        int w, h;
    } cases[] = {
        {":/skin/PreBkg.png", 80, 134},
        {":/skin/PrePresets.png", 70, 20},
        {":/skin/PreMinimize.png", 14, 18},
        {":/skin/PreNormalize.png", 14, 14},
        {":/skin/PreNormalizePressed.png", 14, 14},
        {":/skin/NormalizeMask.png", 14, 14},
        {":/skin/PreMute.png", 14, 14},
        {":/skin/PreMutePressed.png", 14, 14},
        {":/skin/MuteMask.png", 14, 14},
        {":/skin/PreKnob.png", 7, 7},
        {":/skin/KnobMask.png", 7, 7},
        {":/skin/VolumeMask.png", 64, 64},
        {":/skin/PreCharset.png", 160, 16},
        {":/about/Logo.png", 260, 81},
        {":/about/Warning.png", 34, 34},
    };
    for (const auto& c : cases) {
        const QImage img(c.path);
        EXPECT_EQ(img.size(), QSize(c.w, c.h)) << c.path;
    }
    const QImage icon(":/app/quillotrope.png");
    // The application icon has no fixed size, only a lower limit and a square shape.
    EXPECT_GE(icon.width(), 48);
    EXPECT_EQ(icon.width(), icon.height());
}

TEST(Artwork, MasksMatchTheirRowTables) {
    expectMask(":/skin/KnobMask.png", {{2, 4}, {1, 5}, {0, 6}, {0, 6}, {0, 6}, {1, 5}, {2, 4}});
    expectMask(":/skin/NormalizeMask.png", kNormalizeRows);

    Spans mute;
    // Mirrors each span across the 14 columns. The ends swap so that the smaller x stays first:
    // {2, 4} becomes {9, 11}.
    for (auto [a, b] : kNormalizeRows) mute.push_back({13 - b, 13 - a});
    expectMask(":/skin/MuteMask.png", mute);

    // First black column of each row in the upper half of the disc; the right end and the lower
    // half follow by symmetry.
    const int left[32] = {26, 22, 19, 17, 15, 14, 13, 11, 10, 9, 8, 7, 7, 6, 5, 4,
                          4,  3,  3,  2,  2,  2,  1,  1,  1,  1, 0, 0, 0, 0, 0, 0};
    Spans disc(64);
    // Row 0 becomes {26, 37}, 12 pixels wide, and row 63 gets the same span.
    for (int y = 0; y < 32; ++y) disc[y] = disc[63 - y] = {left[y], 63 - left[y]};
    expectMask(":/skin/VolumeMask.png", disc);
}

TEST(Artwork, GlyphStripMatchesTheGlyphTable) {
    // Codes 32 to 95, seven hex rows each; bit 8 is the leftmost of the four columns.
    const char* table[64] = {
        "0000000", "2222202", "5500000", "55F0F55", "27A65E4", "9920499", "6960A97", "4400000",
        "4880884", "2110112", "0966900", "0027200", "0000024", "0007000", "0000020", "1120488",
        "6990996", "2220222", "691688F", "6916196", "9996111", "E886196", "6886996", "E110111",
        "6996996", "6996116", "0020020", "0020024", "0248420", "0070700", "0421240", "6912202",
        "1117997", "6996999", "E99699E", "6980896", "E99099E", "E88688E", "E886888", "6980B96",
        "9996999", "7220227", "7110196", "99A4A99", "8880887", "99F0999", "99D0B99", "6990996",
        "E996888", "69909B7", "E996A99", "6986196", "F220222", "9990996", "9990966", "9990FF6",
        "9960699", "9990222", "F12048F", "C88088C", "8840211", "3110113", "2590000", "000000F",
    };
    const QImage strip = load(":/skin/PreCharset.png");
    ASSERT_EQ(strip.size(), QSize(160, 16));
    for (int k = 0; k < 64; ++k)
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 5; ++col) {
                bool dot = false;
                // The fifth column and eighth row of a cell are gaps between glyphs: dot stays
                // false there, so they must be white.
                if (row < 7 && col < 4) {
                    const char h = table[k][row];
                    // Needs upper-case hex digits. 'A' sorts after '9' in ASCII, so the one
                    // comparison separates digits from letters.
                    const int bits = h <= '9' ? h - '0' : h - 'A' + 10;
                    // The first row of 'A' is 6, binary 0110, which sets columns 1 and 2.
                    dot = bits & (8 >> col);
                }
                // The strip holds two rows of 32 glyphs. 'A' is k = 33, so its cell starts at x =
                // 5, y = 8.
                const int x = 5 * (k % 32) + col, y = 8 * (k / 32) + row;
                ASSERT_EQ(strip.pixel(x, y), dot ? qRgb(0, 0, 0) : qRgb(255, 255, 255))
                    << "code " << 32 + k << " row " << row << " column " << col;
            }
}

// The recolouring maps these levels to shades of the scheme colour; any other grey (or a
// tinted pixel) would come out as a stray shade.
TEST(Artwork, ButtonsAndBackgroundUseOnlyTheBevelLevels) {
    // The face level differs by picture, 191 or 192, and the two must not mix: scaled by a colour
    // channel of 200 over 192, they come out as 199 and 200.
    const struct {
        const char* path;
        int face;
    } cases[] = {
        {":/skin/PreBkg.png", 191},
        {":/skin/PrePresets.png", 191},
        {":/skin/PreMinimize.png", 191},
        {":/skin/PreNormalize.png", 192},
        {":/skin/PreNormalizePressed.png", 192},
        {":/skin/PreMute.png", 192},
        {":/skin/PreMutePressed.png", 192},
    };
    for (const auto& c : cases) {
        const std::set<int> allowed = {0, 127, c.face, 223, 255};
        const QImage img = load(c.path);
        // Without this a missing picture would pass, since the loops below would run zero times.
        ASSERT_FALSE(img.isNull()) << c.path;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // Must come before the level check, which looks at red only.
                ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                    << c.path << " not grey at " << x << "," << y;
                ASSERT_TRUE(allowed.count(qRed(p)))
                    << c.path << " level " << qRed(p) << " at " << x << "," << y;
            }
    }
}

// Each sunken or raised edge is tested by comparing with the face level 191 rather than with an
// exact shade, so the bevel may use any darker or lighter level.
TEST(Artwork, BackgroundLayoutHoldsWhereTheWindowDrawsOverIt) {
    const QImage bkg = load(":/skin/PreBkg.png");
    // Indicator field at face grey inside its well: dark top and left, light bottom and right.
    for (int y = 15; y < 24; ++y)
        for (int x = 6; x < 74; ++x) ASSERT_EQ(grey(bkg, x, y), 191) << x << "," << y;
    for (int x = 6; x < 74; ++x) {
        EXPECT_LT(grey(bkg, x, 14), 191) << x;
        EXPECT_GT(grey(bkg, x, 24), 191) << x;
    }
    for (int y = 15; y < 24; ++y) {
        EXPECT_LT(grey(bkg, 5, y), 191) << y;
        EXPECT_GT(grey(bkg, 74, y), 191) << y;
    }
    // Slider grooves span x 4 to 74, sunken: dark top row, light bottom row.
    for (int top : {40, 49})
        for (int x = 5; x < 74; ++x) {
            // The loop leaves out both end columns, x 4 and 74, where the side edges meet these
            // rows.
            EXPECT_LT(grey(bkg, x, top), 191) << x << "," << top;
            EXPECT_GT(grey(bkg, x, top + 7), 191) << x << "," << top + 7;
        }
    // The name stays in rows 4 to 12, x 6 to 60: the rest of the band above the well is face.
    bool lettered = false;
    // Starts at 2 to stay inside the raised rim and stops at row 13, just above the well's dark
    // top row 14. Columns from 62 on are not looked at.
    for (int y = 2; y < 14; ++y)
        for (int x = 2; x < 62; ++x) {
            const bool inName = y >= 4 && y <= 12 && x >= 6 && x <= 60;
            if (inName)
                lettered |= grey(bkg, x, y) != 191;
            else
                ASSERT_EQ(grey(bkg, x, y), 191) << x << "," << y;
        }
    EXPECT_TRUE(lettered);
    // Raised rim: light top and left, dark right edge and bottom.
    EXPECT_GT(grey(bkg, 40, 0), 191);
    EXPECT_GT(grey(bkg, 0, 40), 191);
    EXPECT_LT(grey(bkg, 79, 40), 191);
    EXPECT_LT(grey(bkg, 40, 133), 191);
}

TEST(Artwork, MinimizeBarSitsWhereThePressedLookMovesIt) {
    const QImage min = load(":/skin/PreMinimize.png");
    // Inside each look's bevel, black pixels are exactly the bar.
    for (int pressed = 0; pressed < 2; ++pressed) {
        // The two looks are stacked, nine rows each. The normal bar covers x 4 to 9 and y 4 to 5;
        // the pressed one x 5 to 10 and y 14 to 15.
        const int top = 9 * pressed, shift = pressed;
        for (int y = top + 2; y < top + 7; ++y)
            for (int x = 2; x < 12; ++x) {
                const bool bar = x >= 4 + shift && x <= 9 + shift && y >= top + 4 + shift &&
                                 y <= top + 5 + shift;
                // Works both ways: a missing bar pixel fails, and so does a black pixel beside the
                // bar.
                ASSERT_EQ(grey(min, x, y) == 0, bar) << x << "," << y;
            }
    }
}

TEST(Artwork, PressedLooksAreSunkenWithTheirSymbolMovedByOnePixel) {
    auto none = [](int, int) { return false; };
    const QImage presets = load(":/skin/PrePresets.png");
    for (int n = 0; n < 5; ++n) {
        // Five cells of 14 columns, with the normal look in rows 0 to 9 and the pressed look in
        // rows 10 to 19. Two opposite corners show the bevel: light then dark when raised, dark
        // then light when sunken.
        const int l = 14 * n;
        EXPECT_GT(grey(presets, l, 0), 191) << "cell " << n;
        EXPECT_LT(grey(presets, l + 13, 9), 191) << "cell " << n;
        EXPECT_LT(grey(presets, l, 10), 191) << "cell " << n;
        EXPECT_GT(grey(presets, l + 13, 19), 191) << "cell " << n;
        // The dot or digit, inside the bevels, one pixel right and down when pressed.
        const Points up = blackIn(presets, QRect(l + 2, 2, 10, 6), QPoint(l, 0), none);
        // The origin is ten rows down to the pressed look plus one pixel for the shift. A black
        // pixel at (l + 5, 4) and its partner at (l + 6, 15) both become (5, 4). A symbol reaching
        // row 7 would move to row 18, outside the scanned area, and fail.
        const Points down = blackIn(presets, QRect(l + 2, 12, 10, 6), QPoint(l + 1, 11), none);
        // Two empty sets would be equal, so a symbol must exist before the comparison means
        // anything.
        EXPECT_FALSE(up.empty()) << "cell " << n;
        EXPECT_EQ(up, down) << "cell " << n;
    }

    const struct {
        const char *normal, *pressed, *mask;
        int topX;  // a pixel of row 1, just inside the outline's top edge
    } buttons[] = {
        {":/skin/PreNormalize.png", ":/skin/PreNormalizePressed.png", ":/skin/NormalizeMask.png",
         6},
        {":/skin/PreMute.png", ":/skin/PreMutePressed.png", ":/skin/MuteMask.png", 7},
    };
    for (const auto& b : buttons) {
        const QImage normal = load(b.normal), pressed = load(b.pressed), mask = load(b.mask);
        // Positions outside the picture count as outside the mask. This lets onOutline ask for x -
        // 1 or y + 1 at the border without reading past the image.
        auto inMask = [&](int x, int y) {
            return mask.rect().contains(x, y) && mask.pixel(x, y) == qRgb(0, 0, 0);
        };
        // A mask pixel is on the outline when at least one of its four direct neighbours is
        // outside; diagonal neighbours do not count.
        auto onOutline = [&](int x, int y) {
            return !inMask(x - 1, y) || !inMask(x + 1, y) || !inMask(x, y - 1) || !inMask(x, y + 1);
        };
        // A black outline all along the mask's edge.
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 14; ++x)
                if (inMask(x, y) && onOutline(x, y)) {
                    // The outline stays in place when the button is pressed; only the letter
                    // inside it moves.
                    ASSERT_EQ(grey(normal, x, y), 0) << b.normal << " " << x << "," << y;
                    ASSERT_EQ(grey(pressed, x, y), 0) << b.pressed << " " << x << "," << y;
                }
        // The edge just below the outline turns from lighter than the face to darker, which makes
        // the pressed button look sunken.
        EXPECT_GT(grey(normal, b.topX, 1), 192) << b.normal;
        EXPECT_LT(grey(pressed, b.topX, 1), 192) << b.pressed;
        // The outline is black as well and does not shift, so it must be left out or the two sets
        // could not match.
        auto letter = [&](const QImage& img, QPoint origin) {
            return blackIn(img, QRect(0, 0, 14, 14), origin,
                           [&](int x, int y) { return !inMask(x, y) || onOutline(x, y); });
        };
        const Points up = letter(normal, QPoint(0, 0));
        // Asks for a symbol of some size, so that a few stray black pixels cannot stand in for the
        // letter.
        EXPECT_GE(up.size(), 8u) << b.normal;
        EXPECT_EQ(up, letter(pressed, QPoint(1, 1))) << b.pressed;
    }
}

TEST(Artwork, KnobIsABallLitFromTheUpperLeft) {
    const QImage knob = load(":/skin/PreKnob.png");
    const QImage mask = load(":/skin/KnobMask.png");
    std::set<int> levels;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            const QRgb p = knob.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
            // Counts levels only where the mask is black, since the other pixels of the knob are
            // not drawn.
            if (qRed(mask.pixel(x, y)) == 0) levels.insert(qRed(p));
        }
    EXPECT_GE(levels.size(), 8u);
    // Samples the diagonal from upper left to lower right, along which the ball must get darker.
    EXPECT_GT(grey(knob, 2, 2), grey(knob, 3, 3));
    EXPECT_GT(grey(knob, 3, 3), grey(knob, 5, 5));
}

TEST(Artwork, TrayIconsAreSixteenSquareWithAlphaAndMutedDiffers) {
    for (int i = 0; i < 4; ++i) {
        const QImage original = load(QString(":/tray/Original%1.png").arg(i));
        const QImage muted = load(QString(":/tray/Muted%1.png").arg(i));
        EXPECT_EQ(original.size(), QSize(16, 16)) << i;
        EXPECT_EQ(muted.size(), QSize(16, 16)) << i;
        // Opens the picture again without load, whose conversion to ARGB32 would give every
        // picture an alpha channel.
        EXPECT_TRUE(QImage(QString(":/tray/Original%1.png").arg(i)).hasAlphaChannel()) << i;
        EXPECT_EQ(qAlpha(original.pixel(0, 0)), 0) << "corner not transparent, icon " << i;
        EXPECT_NE(original, muted) << i;
    }
}
