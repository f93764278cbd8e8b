#include <gtest/gtest.h>

#include <cstdlib>

#include "skin/VolumeImages.h"

namespace {

constexpr Color H = 0x9797FF, M = 0x00FFFF, L = 0x0DFF0D;

TEST(VolumeRamp, RunsFromHighThroughMidToLow) {
    const VolumeRamp ramp = volumeRamp(H, M, L);
    EXPECT_EQ(ramp[0], H);
    EXPECT_EQ(ramp[32], M);
    EXPECT_EQ(ramp[64], L);
    // One thirty-second short of mid: red 255, green 151 + 31 * 104 / 32 = 251.75, blue 151 -
    // 31 * 151 / 32 = 4.72.
    EXPECT_EQ(ramp[31], makeColor(255, 252, 5));
}

TEST(VolumeRamp, HalvesGoToTheEvenNeighbour) {
    // Upper half: 200 - 16 * 147 / 32 = 126.5 -> 126 (half up or away from zero gives 127).
    // Lower half: 53 - 16 * 53 / 32 = 26.5 -> 26.
    const VolumeRamp ramp = volumeRamp(makeColor(200, 0, 0), makeColor(53, 0, 0), 0);
    EXPECT_EQ(redOf(ramp[16]), 126);
    EXPECT_EQ(redOf(ramp[48]), 26);
    // Rising channels: 0 + 16 * 1 / 32 = 0.5 -> 0 and 0 + 16 * 3 / 32 = 1.5 -> 2.
    const VolumeRamp up = volumeRamp(0, makeColor(1, 3, 0), makeColor(1, 3, 0));
    EXPECT_EQ(redOf(up[16]), 0);
    EXPECT_EQ(greenOf(up[16]), 2);
}

QRgb Px(Color c) {
    return toQRgb(c);
}
QRgb darker(QRgb p) {
    return qRgb(qRed(p) / 4 * 3, qGreen(p) / 4 * 3, qBlue(p) / 4 * 3);
}
QRgb lighter(QRgb p) {
    auto l = [](int v) { return qMin(255, v / 3 * 4); };
    return qRgb(l(qRed(p)), l(qGreen(p)), l(qBlue(p)));
}

// Every pixel of the disc picture against the pattern's colour, the engraved columns included.
void expectDisc(const QImage& volume, const std::function<QRgb(int, int)>& pattern) {
    ASSERT_EQ(volume.size(), QSize(64, 64));
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            QRgb want = pattern(x, y);
            if (x == 30) want = darker(want);
            if (x == 32) want = lighter(want);
            ASSERT_EQ(volume.pixel(x, y), want) << "at " << x << ", " << y;
        }
}

TEST(BuildVolumeImages, LinearBandsAndEngravedCentreLine) {
    const VolumeRamp ramp = volumeRamp(H, M, L);
    QImage volume, tone;
    buildVolumeImages(ramp, 0, volume, tone);
    expectDisc(volume, [&](int, int y) { return Px(ramp[size_t(y + 1)]); });
    EXPECT_EQ(volume.pixel(0, 0), Px(ramp[1]));
    EXPECT_EQ(volume.pixel(0, 31), Px(M));
    EXPECT_EQ(volume.pixel(0, 63), Px(L));
    // The engraving on known colours: row 31 is M = (255, 255, 0), row 63 L = (13, 255, 13).
    EXPECT_EQ(volume.pixel(30, 31), qRgb(189, 189, 0));
    EXPECT_EQ(volume.pixel(32, 31), qRgb(255, 255, 0));
    EXPECT_EQ(volume.pixel(30, 63), qRgb(9, 189, 9));
    EXPECT_EQ(volume.pixel(32, 63), qRgb(16, 255, 16));
}

TEST(BuildVolumeImages, CornerChevronKeepsHighInTheUpperCorners) {
    const VolumeRamp ramp = volumeRamp(H, M, L);
    QImage volume, tone, linear;
    buildVolumeImages(ramp, 2, volume, tone);
    expectDisc(volume, [&](int x, int y) {
        const int k = y + 1 - std::abs(x - 32);
        return k < 0 ? Px(H) : Px(ramp[size_t(k)]);
    });
    EXPECT_EQ(volume.pixel(0, 0), Px(H));
    EXPECT_EQ(volume.pixel(63, 0), Px(H));
    buildVolumeImages(ramp, 0, linear, tone);
    EXPECT_EQ(volume.copy(32, 0, 1, 64), linear.copy(32, 0, 1, 64));
}

TEST(BuildVolumeImages, RadialArcsFollowTheDisc) {
    const VolumeRamp ramp = volumeRamp(H, M, L);
    QImage volume, tone;
    buildVolumeImages(ramp, 1, volume, tone);
    // Each row's last circle has its top row there: across that top row's span (26..37) the
    // picture shows the circle's outline colour, as the linear bands do.
    for (int y = 0; y < 64; ++y)
        for (int x : {26, 31, 33, 37}) ASSERT_EQ(volume.pixel(x, y), Px(ramp[size_t(y + 1)]));
    // Just beside it lies the previous circle's second row, also outline: ramp(y).
    for (int y = 1; y < 64; ++y) ASSERT_EQ(volume.pixel(25, y), Px(ramp[size_t(y)])) << y;
    // Outside every circle the first fill stays.
    EXPECT_EQ(volume.pixel(0, 0), Px(H));
    // Every pixel is an outline colour or the H fill of some circle.
    bool allDrawn = true;
    const VolumeRamp& r = ramp;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            if (x == 30 || x == 32) continue;
            const QRgb p = volume.pixel(x, y);
            bool known = p == Px(H);
            for (Color c : r) known = known || p == Px(c);
            allDrawn = allDrawn && known;
        }
    EXPECT_TRUE(allDrawn);
}

TEST(BuildVolumeImages, UnknownGradientLeavesHighAndToneScaleStillDrawn) {
    const VolumeRamp ramp = volumeRamp(H, M, L);
    QImage volume, tone;
    buildVolumeImages(ramp, 3, volume, tone);
    expectDisc(volume, [](int, int) { return Px(H); });
    EXPECT_EQ(tone.pixel(0, 0), Px(L));
}

TEST(BuildVolumeImages, ToneScaleRunsFromLowToHigh) {
    const VolumeRamp ramp = volumeRamp(H, M, L);
    QImage volume, tone;
    buildVolumeImages(ramp, 1, volume, tone);
    ASSERT_EQ(tone.size(), QSize(64, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(tone.pixel(x, y), Px(ramp[size_t(x >= 33 ? 63 - x : 64 - x)]));
    EXPECT_EQ(tone.pixel(0, 1), Px(L));
    EXPECT_EQ(tone.pixel(32, 1), Px(M));
    EXPECT_EQ(tone.pixel(33, 1), Px(ramp[30]));  // ramp(31) is skipped
    EXPECT_EQ(tone.pixel(63, 1), Px(H));
}

TEST(BuildVolumeImages, OneColourSchemeGivesPlainPictures) {
    const Color c = 0x336699;
    for (quint8 type : {0, 1, 2}) {
        QImage volume, tone;
        buildVolumeImages(volumeRamp(c, c, c), type, volume, tone);
        expectDisc(volume, [&](int, int) { return Px(c); });
        for (int x = 0; x < 64; ++x) ASSERT_EQ(tone.pixel(x, 2), Px(c));
    }
}

TEST(DarkenVolumeImages, EveryChannelToThreeQuartersInSteps) {
    QImage volume(64, 64, QImage::Format_RGB32), tone(64, 3, QImage::Format_RGB32), muted;
    volume.fill(qRgb(255, 7, 0));
    tone.fill(qRgb(255, 255, 255));
    tone.setPixel(5, 1, qRgb(4, 3, 100));
    darkenVolumeImages(volume, tone, muted);
    EXPECT_EQ(volume.pixel(17, 40), qRgb(189, 3, 0));
    EXPECT_EQ(muted.pixel(0, 0), qRgb(189, 189, 189));
    EXPECT_EQ(muted.pixel(5, 1), qRgb(3, 0, 75));
    EXPECT_EQ(tone.pixel(0, 0), qRgb(255, 255, 255));  // the normal scale stays
}

}  // namespace
