/*
 * Loads the skin's pictures from the resources and brings each to a fixed size and pixel format.
 * Loading fills the fields first, then one conforming pass replaces whatever failed to load.
 * Drawing code can therefore cut cells out of the pictures at fixed offsets without checking
 * sizes.
 */
#include "skin/SkinArtwork.h"

namespace {

// Nothing is scaled: pixels keep their place from the top-left corner. A 10 x 20 picture fitted to
// 14 x 14 loses rows 14-19 and gets columns 10-13 in the `missing` colour.
void fit(QImage& image, QSize size, QRgb missing) {
    QImage fitted(size, QImage::Format_RGB32);
    fitted.fill(missing);
    if (!image.isNull()) {
        const QImage src = image.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < qMin(size.height(), src.height()); ++y) {
            const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
            auto* d = reinterpret_cast<QRgb*>(fitted.scanLine(y));
            for (int x = 0; x < qMin(size.width(), src.width()); ++x) d[x] = s[x];
        }
    }
    image = fitted;
}

}  // namespace

SkinArtwork SkinArtwork::fromResources() {
    auto load = [](const char* name) { return QImage(QStringLiteral(":/skin/") + name); };
    SkinArtwork a;
    a.preBkgImage = load("PreBkg.png");
    a.prePresetsImage = load("PrePresets.png");
    a.preMinimizeImage = load("PreMinimize.png");
    a.preNormalizeImage = load("PreNormalize.png");
    a.preNormalizePressedImage = load("PreNormalizePressed.png");
    a.normalizeMaskImage = load("NormalizeMask.png");
    a.preMuteImage = load("PreMute.png");
    a.preMutePressedImage = load("PreMutePressed.png");
    a.muteMaskImage = load("MuteMask.png");
    a.preKnobImage = load("PreKnob.png");
    a.knobMaskImage = load("KnobMask.png");
    a.volumeMaskImage = load("VolumeMask.png");
    a.preCharsetImage = load("PreCharset.png");
    // A failed load leaves a null QImage, which this call turns into a plain picture of the right
    // size.
    a.conform();
    return a;
}

void SkinArtwork::conform() {
    const QRgb face = qRgb(192, 192, 192), white = qRgb(255, 255, 255);
    fit(preBkgImage, {80, 134}, face);
    fit(prePresetsImage, {70, 20}, face);
    fit(preMinimizeImage, {14, 18}, face);
    fit(preNormalizeImage, {14, 14}, face);
    fit(preNormalizePressedImage, {14, 14}, face);
    fit(normalizeMaskImage, {14, 14}, white);
    fit(preMuteImage, {14, 14}, face);
    fit(preMutePressedImage, {14, 14}, face);
    fit(muteMaskImage, {14, 14}, white);
    fit(preKnobImage, {7, 7}, face);
    fit(knobMaskImage, {7, 7}, white);
    fit(volumeMaskImage, {64, 64}, white);
    fit(preCharsetImage, {160, 16}, white);
}
