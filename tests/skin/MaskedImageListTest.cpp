/*
 * Checks that a masked image list copies pixels only where the mask is black, keeps its own copy
 * of what was added, and clips at the canvas edges. Each test fills a list, draws into a small
 * canvas of one known colour, and reads pixels back; an untouched pixel still has that colour.
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "skin/MaskedImageList.h"

namespace {

using SkinFixture::grey;
using SkinFixture::mask;

QImage makeCanvas() {
    QImage c(10, 10, QImage::Format_RGB32);
    c.fill(qRgb(1, 2, 3));
    return c;
}

TEST(MaskedImageList, DrawsOnlyWhereTheMaskIsBlack) {
    MaskedImageList list({3, 3});
    // Every pixel gets its own level, so a shifted copy cannot pass.
    const QImage image = grey({3, 3}, [](int x, int y) { return 100 + x + 10 * y; });
    list.add(image, mask({3, 3}, [](int x, int y) { return x == y; }));
    QImage canvas = makeCanvas();
    list.draw(canvas, 0, {4, 5});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Limiting x to 4..6 is enough, as the diagonal then ties y to 5..7.
            const bool drawn = x - 4 == y - 5 && x >= 4 && x < 7;
            EXPECT_EQ(canvas.pixel(x, y), drawn ? image.pixel(x - 4, y - 5) : qRgb(1, 2, 3))
                << x << ", " << y;
        }
}

TEST(MaskedImageList, KeepsTheImageAsItWasWhenAdded) {
    MaskedImageList list({2, 2});
    QImage image = grey({2, 2}, [](int, int) { return 50; });
    // The local name hides the fixture function, hence the qualified call.
    const QImage mask = SkinFixture::mask({2, 2}, [](int, int) { return true; });
    list.add(image, mask);
    image.fill(qRgb(200, 0, 0));
    QImage canvas = makeCanvas();
    list.draw(canvas, 0, {0, 0});
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(50, 50, 50));
    // Empties the list so that the next add takes index 0 again.
    list.clear();
    list.add(image, mask);  // a rebuild shows the change
    list.draw(canvas, 0, {0, 0});
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(200, 0, 0));
}

TEST(MaskedImageList, ClipsAtTheEdgesAndIgnoresBadIndexes) {
    MaskedImageList list({4, 4});
    list.add(grey({4, 4}, [](int x, int y) { return 10 * x + y; }),
             mask({4, 4}, [](int, int) { return true; }));
    QImage canvas = makeCanvas();
    list.draw(canvas, 0, {-2, -3});
    list.draw(canvas, 0, {8, 9});
    list.draw(canvas, 1, {0, 0});
    list.draw(canvas, -1, {0, 0});
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(23, 23, 23));  // image (2, 3)
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(33, 33, 33));  // image (3, 3)
    // This pixel and (0, 1) lie outside the clipped copy but inside a 4 x 4 image at the origin,
    // so they would change if index 1 or -1 drew anything.
    EXPECT_EQ(canvas.pixel(2, 0), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(0, 1), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(8, 9), qRgb(0, 0, 0));     // image (0, 0)
    EXPECT_EQ(canvas.pixel(9, 9), qRgb(10, 10, 10));  // image (1, 0)
    EXPECT_EQ(canvas.pixel(9, 8), qRgb(1, 2, 3));
}

}  // namespace
