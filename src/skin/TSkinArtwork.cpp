/*
 * Reads the skin's pictures and masks from the program's resources and normalises them for
 * drawing. Each image is loaded on its own, so one failure does not stop the others. The final
 * pass then gives all of them known dimensions and 32-bit pixels.
 */
#include "skin/TSkinArtwork.h"

namespace {

void Fit(QImage& image, QSize size, QRgb missing) {
    QImage fitted(size, QImage::Format_RGB32);
    fitted.fill(missing);
    if (!image.isNull()) {
        // The loop below copies whole QRgb values, which needs 32-bit pixels in the source as
        // well.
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

TSkinArtwork TSkinArtwork::FromResources() {
    auto load = [](const char* name) { return QImage(QStringLiteral(":/skin/") + name); };
    TSkinArtwork a;
    a.imPreBkg = load("PreBkg.png");
    a.imPrePresets = load("PrePresets.png");
    a.imPreMinimize = load("PreMinimize.png");
    a.imPreNormalize = load("PreNormalize.png");
    a.imPreNormalizePressed = load("PreNormalizePressed.png");
    a.imNormalizeMask = load("NormalizeMask.png");
    a.imPreMute = load("PreMute.png");
    a.imPreMutePressed = load("PreMutePressed.png");
    a.imMuteMask = load("MuteMask.png");
    a.imPreKnob = load("PreKnob.png");
    a.imKnobMask = load("KnobMask.png");
    a.imVolumeMask = load("VolumeMask.png");
    a.imPreCharset = load("PreCharset.png");
    a.Conform();
    return a;
}

// The sizes must match the cells the drawing cuts out: 70 x 20 holds five 14 x 10 buttons in two
// rows, and 160 x 16 holds two rows of 32 glyph cells of 5 x 8. White masks have no black pixels,
// so an element with a missing mask is not drawn.
void TSkinArtwork::Conform() {
    const QRgb face = qRgb(192, 192, 192), white = qRgb(255, 255, 255);
    Fit(imPreBkg, {80, 134}, face);
    Fit(imPrePresets, {70, 20}, face);
    Fit(imPreMinimize, {14, 18}, face);
    Fit(imPreNormalize, {14, 14}, face);
    Fit(imPreNormalizePressed, {14, 14}, face);
    Fit(imNormalizeMask, {14, 14}, white);
    Fit(imPreMute, {14, 14}, face);
    Fit(imPreMutePressed, {14, 14}, face);
    Fit(imMuteMask, {14, 14}, white);
    Fit(imPreKnob, {7, 7}, face);
    Fit(imKnobMask, {7, 7}, white);
    Fit(imVolumeMask, {64, 64}, white);
    Fit(imPreCharset, {160, 16}, white);
}
