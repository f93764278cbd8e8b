/*
 * Checks a list of equally sized pictures that are drawn through masks onto a canvas. The tests
 * add a picture with its mask, draw it by index at a point and read the canvas back, covering
 * masking, the copy made when adding, clipping and indexes out of range.
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "skin/TMaskedImageList.h"

namespace {

using SkinFixture::Grey;
using SkinFixture::Mask;

QImage Canvas() {
    // The three channels differ, so an untouched pixel can never be mistaken for one of the grey
    // test pictures.
    QImage c(10, 10, QImage::Format_RGB32);
    c.fill(qRgb(1, 2, 3));
    return c;
}

TEST(TMaskedImageList, DrawsOnlyWhereTheMaskIsBlack) {
    TMaskedImageList list({3, 3});
    const QImage image = Grey({3, 3}, [](int x, int y) { return 100 + x + 10 * y; });
    list.Add(image, Mask({3, 3}, [](int x, int y) { return x == y; }));
    QImage canvas = Canvas();
    list.Draw(canvas, 0, {4, 5});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            // Only the picture's diagonal shows: drawn at (4, 5), it covers (4, 5), (5, 6) and (6,
            // 7).
            const bool drawn = x - 4 == y - 5 && x >= 4 && x < 7;
            EXPECT_EQ(canvas.pixel(x, y), drawn ? image.pixel(x - 4, y - 5) : qRgb(1, 2, 3))
                << x << ", " << y;
        }
}

TEST(TMaskedImageList, KeepsTheImageAsItWasWhenAdded) {
    TMaskedImageList list({2, 2});
    QImage image = Grey({2, 2}, [](int, int) { return 50; });
    const QImage mask = Mask({2, 2}, [](int, int) { return true; });
    list.Add(image, mask);
    image.fill(qRgb(200, 0, 0));
    QImage canvas = Canvas();
    list.Draw(canvas, 0, {0, 0});
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(50, 50, 50));
    list.Clear();
    list.Add(image, mask);  // a rebuild shows the change
    list.Draw(canvas, 0, {0, 0});
    EXPECT_EQ(canvas.pixel(1, 1), qRgb(200, 0, 0));
}

TEST(TMaskedImageList, ClipsAtTheEdgesAndIgnoresBadIndexes) {
    TMaskedImageList list({4, 4});
    list.Add(Grey({4, 4}, [](int x, int y) { return 10 * x + y; }),
             Mask({4, 4}, [](int, int) { return true; }));
    QImage canvas = Canvas();
    // Canvas (0, 0) falls on picture (2, 3), whose grey is 10 * 2 + 3 = 23.
    list.Draw(canvas, 0, {-2, -3});
    list.Draw(canvas, 0, {8, 9});
    list.Draw(canvas, 1, {0, 0});
    list.Draw(canvas, -1, {0, 0});
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(23, 23, 23));  // image (2, 3)
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(33, 33, 33));  // image (3, 3)
    EXPECT_EQ(canvas.pixel(2, 0), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(0, 1), qRgb(1, 2, 3));
    EXPECT_EQ(canvas.pixel(8, 9), qRgb(0, 0, 0));     // image (0, 0)
    EXPECT_EQ(canvas.pixel(9, 9), qRgb(10, 10, 10));  // image (1, 0)
    EXPECT_EQ(canvas.pixel(9, 8), qRgb(1, 2, 3));
}

}  // namespace
