// The muted microphone's mark: drawn whole in the icon's corner at every size a tray asks for,
// on every picture, and nothing of the picture changed outside the corner.
#include <gtest/gtest.h>

#include <QPainter>

#include "skin/LevelIcon.h"
#include "skin/MicrophoneMark.h"

namespace {

// Both colours are matched exactly, alpha included, so a blended or half-clear pixel does not
// count towards the mark.
const QRgb kStrike = QColor(0xe8, 0x30, 0x30).rgb();
const QRgb kMicrophone = QColor(0xf0, 0xf0, 0xf0).rgb();

// Counts exact matches only. QRect's bottom() and right() are the last row and column inside it,
// hence the <=; the area must lie within the image.
int count(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == colour;
    return n;
}

// A picture of one colour, as a shipped 16-pixel icon is: QIcon never grows it by itself.
QIcon plainIcon(QColor colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

TEST(MicrophoneMark, EveryPictureAtEveryTraySizeCarriesTheWholeMarkInItsCorner) {
    const std::pair<const char*, QIcon> icons[] = {
        {"a 16-pixel picture", plainIcon(Qt::blue)},
        {"the level icon", LevelIcon::icon(5, false)},
        {"the muted level icon", LevelIcon::icon(0, true)},
    };
    for (const auto& [what, icon] : icons) {
        for (int size : {16, 20, 22, 24, 32, 48, 64, 96}) {
            SCOPED_TRACE(std::string(what) + " at " + std::to_string(size));
            const QImage marked = MicrophoneMark::marked(icon)
                                      .pixmap(size, size)
                                      .toImage()
                                      .convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(marked.size(), QSize(size, size)) << "drawn at the size asked";
            // The 16-pixel picture comes back as 16 by 16 even when 96 is asked for, so it is
            // stretched here; otherwise the comparison below would read past its edge. A single
            // colour survives the stretching unchanged.
            const QImage plain = icon.pixmap(size, size)
                                     .toImage()
                                     .scaled(size, size)
                                     .convertToFormat(QImage::Format_ARGB32);
            const QRect corner = MicrophoneMark::area(size);
            // At 16 pixels the corner may be 6 to 9 wide, at 96 pixels 6 to 49.
            EXPECT_GE(corner.width(), 6);
            EXPECT_LE(corner.width(), size / 2 + 1) << "a mark, not a new picture";
            EXPECT_EQ(corner.bottomRight(), QPoint(size - 1, size - 1));
            // Nearly one strike pixel per column: a corner 6 wide needs at least 5.
            EXPECT_GE(count(marked, corner, kStrike), corner.width() - 1) << "struck through";
            EXPECT_GE(count(marked, corner, kMicrophone), 4) << "a microphone under the strike";
            int changedOutside = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (!corner.contains(x, y))
                        changedOutside += marked.pixel(x, y) != plain.pixel(x, y);
            EXPECT_EQ(changedOutside, 0);
        }
    }
}

// The icon passed in holds one 16 by 16 pixmap, so 22 and 48 can only come from the marked icon's
// own list.
TEST(MicrophoneMark, ItListsTheTraySizes) {
    const QList<QSize> sizes = MicrophoneMark::marked(plainIcon(Qt::blue)).availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(22, 22)));
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
}

}  // namespace
