// The level tray icon: its steps, and its pictures at the sizes trays draw.
#include <gtest/gtest.h>

#include <QPainter>

#include "skin/LevelIcon.h"

namespace {

TEST(LevelIcon, StepsOfTheVolume) {
    const std::pair<int, int> cases[] = {{-5, 0}, {0, 0},  {1, 1},  {12, 1},  {13, 2},
                                         {50, 4}, {51, 5}, {99, 8}, {100, 8}, {150, 8}};
    for (const auto& [percent, step] : cases)
        EXPECT_EQ(LevelIcon::stepOf(percent), step) << percent << " %";
}

int litPixels(const QImage& image, QRgb lit) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == lit;
    return n;
}

// At every tray size each step lights more than the one before (no two steps look alike), every
// pixel is either drawn or clear (nothing blurred), and the muted form lights nothing and
// differs from a silent one.
TEST(LevelIcon, EveryStepShowsCrispAtEveryTraySize) {
    const QRgb lit = QColor(0x3c, 0xd0, 0x70).rgb();
    for (int size : {16, 20, 22, 24, 32, 40, 48, 64, 96}) {
        int before = -1;
        for (int step = 0; step <= LevelIcon::levelSteps; ++step) {
            const QImage image = LevelIcon::image(size, step, false);
            ASSERT_EQ(image.size(), QSize(size, size));
            const int n = litPixels(image, lit);
            EXPECT_GT(n, before) << size << " px, step " << step;
            before = n;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const int alpha = qAlpha(image.pixel(x, y));
                    ASSERT_TRUE(alpha == 0 || alpha == 255) << size << " px at " << x << "," << y;
                }
        }
        const QImage muted = LevelIcon::image(size, LevelIcon::levelSteps, true);
        EXPECT_EQ(litPixels(muted, lit), 0) << size << " px";
        EXPECT_NE(muted, LevelIcon::image(size, 0, false)) << size << " px";
    }
}

// A tray that asks for a size gets the picture drawn at that size, not a scaled one: also for
// a slot that is not square and on a HiDPI screen.
TEST(LevelIcon, TheIconIsDrawnAtTheSizeTheTrayAsks) {
    const QIcon icon = LevelIcon::icon(5, false);
    const auto pixels = [](const QPixmap& p) {
        return p.toImage().convertToFormat(QImage::Format_ARGB32);
    };
    for (int size : {16, 22, 23, 24, 32, 48})
        EXPECT_EQ(pixels(icon.pixmap(QSize(size, size))), LevelIcon::image(size, 5, false))
            << size << " px";
    EXPECT_EQ(pixels(icon.pixmap(QSize(22, 30))), LevelIcon::image(22, 5, false));
    EXPECT_EQ(pixels(icon.pixmap(QSize(24, 24), 2.0)), LevelIcon::image(48, 5, false));

    // Painted into a slot, the picture is centred at the slot's short side.
    QImage slot(22, 30, QImage::Format_ARGB32);
    slot.fill(Qt::transparent);
    {
        QPainter p(&slot);
        icon.paint(&p, slot.rect());
    }
    EXPECT_EQ(slot.copy(0, 4, 22, 22), LevelIcon::image(22, 5, false));
}

}  // namespace
