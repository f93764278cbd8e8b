// The skin over the artwork the program ships, loaded from the compiled resources.
#include <gtest/gtest.h>

#include "skin/Skin.h"
#include "skin/SkinLayout.h"

namespace {

TEST(ShippedSkin, DefaultSchemeKeepsTheBackgroundGreyAndTurnsTheButtonsGreen) {
    const Skin skin;
    const SkinArtwork& art = skin.artwork();
    // C0 is 192, the divisor of the recolouring, so each level is multiplied by exactly one.
    EXPECT_EQ(skin.images().bkgImage, art.preBkgImage);  // C0C0C0 changes nothing
    int faces = 0;
    // Pairs of pointers let one loop compare each pristine picture with its recoloured copy.
    for (const auto& [pre, work] :
         {std::pair{&art.prePresetsImage, &skin.images().presetsImage},
          std::pair{&art.preMinimizeImage, &skin.images().minimizeImage}}) {
        for (int y = 0; y < pre->height(); ++y)
            for (int x = 0; x < pre->width(); ++x) {
                if (pre->pixel(x, y) != qRgb(191, 191, 191)) continue;
                ++faces;
                // With the colour 0x64C864, 191 * 100 / 192 rounds to 99 and 191 * 200 / 192 to
                // 199.
                ASSERT_EQ(work->pixel(x, y), qRgb(99, 199, 99)) << x << ", " << y;
            }
    }
    // Fails if the loops found no face pixel and so compared nothing.
    EXPECT_GT(faces, 0) << "the preset and minimize art has a face grey of 191";
    EXPECT_EQ(skin.images().knobImage.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(ShippedSkin, CharactersWithoutGlyphShowBlankCells) {
    Skin skin;
    auto field = [&](const QString& text) {
        skin.showIndicatorText(text);
        // The copy has its own pixels, so blank stays valid while later calls redraw the field.
        return skin.bufferImage().copy(SkinLayout::indicatorField);
    };
    const QImage blank = field("");
    EXPECT_EQ(field(QString::fromUtf8("\u00e9~`{|}\u00ff")), blank);
    // Shows that the field does change for real glyphs, so the equality above means something.
    EXPECT_NE(field("Quillotrope"), blank);
    // Every pixel of the blank field has the indicator background colour.
    for (int y = 0; y < blank.height(); ++y)
        for (int x = 0; x < blank.width(); ++x) ASSERT_EQ(blank.pixel(x, y), qRgb(0, 128, 0));
}

}  // namespace
