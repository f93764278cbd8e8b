#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "skin/Recolor.h"

namespace {

QImage onePixel(QRgb p) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, p);
    return image;
}

struct RecolorCase {
    int grey;
    Color color;
    QRgb expected;
};

TEST(RecolorImage, ScalesEachChannelByColourOver192) {
    const RecolorCase cases[] = {
        {191, 0x64C864, qRgb(99, 199, 99)},    // face grey of the background
        {192, 0x64C864, qRgb(100, 200, 100)},  // face grey of the buttons: the colour itself
        {255, 0x64C864, qRgb(133, 255, 133)},  // white saturates where the channel is above 192
        {127, 0x64C864, qRgb(66, 132, 66)},    // dark grey
        {0, 0x64C864, qRgb(0, 0, 0)},         {255, 0xFFFFFF, qRgb(255, 255, 255)},
        {1, 0x606060, qRgb(0, 0, 0)},      // 0.5 goes to the even 0
        {3, 0x606060, qRgb(2, 2, 2)},      // 1.5 goes to the even 2
        {200, 0x0000FF, qRgb(255, 0, 0)},  // red in the low byte of the colour
    };
    for (const auto& c : cases) {
        QImage target;
        recolorImage(onePixel(qRgb(c.grey, c.grey, c.grey)), target, c.color);
        EXPECT_EQ(target.pixel(0, 0), c.expected)
            << "grey " << c.grey << " colour " << std::hex << c.color;
    }
}

TEST(RecolorImage, FaceGreyColourLeavesEveryGreyUnchanged) {
    const QImage greys = SkinFixture::grey({256, 1}, [](int x, int) { return x; });
    QImage target;
    recolorImage(greys, target, 0xC0C0C0);
    EXPECT_EQ(SkinFixture::differences(greys, target), QRegion());
}

TEST(RecolorCharset, PaintsBackgroundAndDotsApart) {
    // The pristine strip tells the kinds apart by blue alone.
    QImage pre(3, 1, QImage::Format_RGB32);
    pre.setPixel(0, 0, qRgb(255, 255, 255));
    pre.setPixel(1, 0, qRgb(0, 0, 0));
    pre.setPixel(2, 0, qRgb(255, 255, 0));  // blue 0: a dot
    QImage charset(3, 1, QImage::Format_RGB32);
    charset.fill(Qt::magenta);

    recolorCharsetBackground(pre, charset, 0x008000);
    EXPECT_EQ(charset.pixel(0, 0), qRgb(0, 128, 0));
    EXPECT_EQ(charset.pixel(1, 0), QColor(Qt::magenta).rgb());

    recolorCharsetForeground(pre, charset, 0xFF0000);
    EXPECT_EQ(charset.pixel(0, 0), qRgb(0, 128, 0));
    EXPECT_EQ(charset.pixel(1, 0), qRgb(0, 0, 255));
    EXPECT_EQ(charset.pixel(2, 0), qRgb(0, 0, 255));
}

}  // namespace
