/*
 * Checks how a text becomes the 13 cells of the indicator, how tone and volume values become such
 * texts, and how the cells end up as pixels. The first tests call the conversion functions
 * directly. The later ones drive a skin through the fixture's Rig, which records the flushes and
 * repaints the skin asks for. Line and expectField share one 13-character notation, so expected
 * cells and expected pixels are written the same way.
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "skin/IndicatorText.h"
#include "skin/SkinLayout.h"
#include "skin/ValueText.h"

namespace {

using IndicatorText::noGlyph;

// The 13 cells as characters; '~' (which has no glyph) stands for a blank cell.
std::string Line(const IndicatorText::Cells& cells) {
    std::string s;
    // Glyph indexes start at the space, code 32, so index 33 reads back as 'A'.
    for (int k : cells) s += k == noGlyph ? '~' : char(k + 32);
    return s;
}

TEST(IndicatorText, UpperCasesPadsAndCutsToThirteenCells) {
    const struct {
        QString text;
        std::string line;
    } cases[] = {
        {"Volume/Bal", "VOLUME/BAL   "},
        {"Treble -14 @B", "TREBLE -14 @B"},
        {"My favourite preset", "MY FAVOURITE "},
        {"", "             "},
        {"Quillotrope", "QUILLOTROPE  "},
        {QString::fromUtf8("caf\u00e9 ok"), "CAF~ OK      "},   // accented capital: no glyph
        {QString::fromUtf8("Stra\u00dfe 1"), "STRA~E 1     "},  // one cell, never "SS"
        {"a`{|}~\tz", "A~~~~~~Z     "},                         // 96, 123..126, control code
        {QString::fromUtf8("\U0001F600x"), "~X           "},    // one cell, not two halves
        {"[\\]^_", "[\\]^_        "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Line(IndicatorText::cellsOf(c.text)), c.line) << c.text.toStdString();
}

// The tone cases pin truncation: 10230 of 65535 is 4.5 of 29 steps, which counts as 4 and gives 4
// - 14 = -10. Volume averages its first two arguments, so 65535 and 0 give 50.
TEST(ValueText, ToneAndVolumeTexts) {
    const struct {
        QString text, expected;
    } cases[] = {
        {ValueText::Tone("Treble", 0, 0, 65535), "Treble -14 @B"},
        {ValueText::Tone("Treble", 32767, 0, 65535), "Treble 0 @B"},
        {ValueText::Tone("Treble", 65535, 0, 65535), "Treble 15 @B"},
        {ValueText::Tone("Bass", 1023 * 10, 0, 65535), "Bass -10 @B"},
        {ValueText::Volume(65535, 65535, 0, 65535), "Volume 100"},
        {ValueText::Volume(65535, 0, 0, 65535), "Volume 50"},
        {ValueText::Volume(0, 0, 0, 65535), "Volume 0"},
        {ValueText::Volume(1, 0, 0, 100), "Volume 0"},  // 0.5 to the even 0
        {ValueText::Volume(3, 0, 0, 100), "Volume 2"},  // 1.5 to the even 2
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(ValueText, SmallRangesNeverDivideByZero) {
    // A range below 29 has no whole step: the value scales over the range instead.
    EXPECT_EQ(ValueText::toneDecibels(0, 0, 15), -14);
    EXPECT_EQ(ValueText::toneDecibels(15, 0, 15), 15);
    EXPECT_EQ(ValueText::toneDecibels(7, 5, 12), -6);  // 2 * 29 div 7 - 14, from the minimum
    EXPECT_EQ(ValueText::toneDecibels(3, 3, 3), 0);    // one value only
    EXPECT_EQ(ValueText::volumePercent(5, 5, 5, 5), 0);
    // A minimum above the maximum gives 0, like the empty range before it.
    EXPECT_EQ(ValueText::volumePercent(5, 5, 9, 2), 0);
}

// The indicator field against the synthetic strip: cell i shows glyph line[i] ('~' blank).
void expectField(const QImage& buffer, const std::string& line, QRgb bkg, QRgb frg) {
    // Keeps line[i] in bounds below. A failed ASSERT leaves only this helper, so the calling test
    // goes on.
    ASSERT_EQ(line.size(), 13u);
    const QRect field = SkinLayout::indicatorField;
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x) {
            const int i = (x - 8) / 5, cx = (x - 8) % 5, cy = y - 16;
            // The x >= 8 test is needed because division truncates towards zero: x = 6 gives i = 0
            // and cx = -2. The limit on i stops x = 73, where i is 13. Column 4 and row 7 of a
            // cell are spacing and must show the background.
            const bool inGlyph = x >= 8 && i < 13 && cx < 4 && cy >= 0 && cy < 7;
            const char ch = inGlyph ? line[size_t(i)] : '~';
            const bool dot = ch != '~' && SkinFixture::glyphDot(ch - 32, cx, cy);
            ASSERT_EQ(buffer.pixel(x, y), dot ? frg : bkg) << "at " << x << ", " << y;
        }
}

TEST(ShowIndicatorText, DrawsTheCellsAndFlushesTheField) {
    SkinFixture::Rig rig;
    const QImage before = rig.skin.bufferImage();
    const QRgb bkg = qRgb(0, 128, 0), frg = qRgb(0, 255, 0);
    const struct {
        QString text;
        std::string line;
    } cases[] = {
        {"Volume/Bal", "VOLUME/BAL   "},
        {"Treble -14 @B", "TREBLE -14 @B"},
        {"", "             "},
        {QString::fromUtf8("\u00e9t\u00e9"), "~T~          "},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty record, so exactly one flush per text is proved.
        rig.flushes.clear();
        rig.skin.showIndicatorText(c.text);
        expectField(rig.skin.bufferImage(), c.line, bkg, frg);
        EXPECT_EQ(rig.flushes, std::vector<QRect>{SkinLayout::indicatorField});
    }
    // Compares after all the texts, so a stray pixel left outside the field by one of them shows
    // up here.
    EXPECT_EQ(SkinFixture::differences(before, rig.skin.bufferImage()) - SkinLayout::indicatorField,
              QRegion());
    EXPECT_EQ(rig.repaints, 0);
}

TEST(ShowIndicatorText, ColourChangesRedrawTheProgramName) {
    SkinFixture::Rig rig;
    rig.skin.showIndicatorText("Muted");
    ASSERT_TRUE(rig.skin.applyIndicatorFrgColor(0x0000FF));
    expectField(rig.skin.bufferImage(), "QUILLOTROPE  ", qRgb(0, 128, 0), qRgb(255, 0, 0));
    // Replaces the program name again; otherwise the second colour change could leave the old text
    // standing and still pass.
    rig.skin.showIndicatorText("Muted");
    ASSERT_TRUE(rig.skin.applyIndicatorBkgColor(0x202020));
    expectField(rig.skin.bufferImage(), "QUILLOTROPE  ", qRgb(32, 32, 32), qRgb(255, 0, 0));
    EXPECT_EQ(rig.repaints, 0);  // the indicator flushes its own field
    // Two texts and two colour changes, one flush each; the record is not cleared in this test.
    EXPECT_EQ(rig.flushes.size(), 4u);
}

}  // namespace
