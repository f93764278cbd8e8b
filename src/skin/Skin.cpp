/*
 * Composes the window's picture in m_buffer: the scheme's colours turn the grey artwork into
 * m_images and the masked lists, and the draw methods copy from those into the buffer. Areas
 * touched gather in m_changed until takeChangedRegion() collects them, and hooks supply the state
 * and carry repaints out. The two tone knobs and the volume marker lie over the rest, each with a
 * saved patch of what is beneath it. Whatever changes the picture under them has to lift them
 * first, draw, and then save and draw them again.
 */
#include "skin/Skin.h"

#include <utility>

#include "skin/ImageBlit.h"
#include "skin/IndicatorText.h"
#include "skin/Recolor.h"
#include "skin/SkinLayout.h"
#include "skin/ValueText.h"
#include "skin/VolumeImages.h"

using namespace SkinLayout;

namespace {

const QString programName = QStringLiteral("Quillotrope");

QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

Skin::Skin(SkinArtwork artwork) : m_art(std::move(artwork)), m_buffer(blank(windowSize)) {
    // Has to come before prepare(), which derives all its images from this artwork. The three
    // patches are knob-sized because drawElement() puts each back whole.
    m_art.conform();
    m_images.trebleRemImage = blank(knob);
    m_images.bassRemImage = blank(knob);
    m_images.volumeRemImage = blank(knob);
    prepare(m_scheme);
}

// Rebuilds every image that depends on the scheme but draws nothing into the buffer: the new
// colours show only once composeFrame() has run.
void Skin::prepare(const SchemeColors& scheme) {
    m_scheme = scheme;
    m_volumeFill.setSize({64, 64});
    buildVolumeList();
    m_images.charsetImage = blank(m_art.preCharsetImage.size());
    // The two passes touch different pixels, background and dots, so both are needed to fill the
    // fresh black strip, and either can later be run alone when just one colour changes.
    recolorCharsetBackground(m_art.preCharsetImage, m_images.charsetImage,
                             m_scheme.indicatorBkgColor);
    recolorCharsetForeground(m_art.preCharsetImage, m_images.charsetImage,
                             m_scheme.indicatorFrgColor);
    recolorPresets();
    recolorImage(m_art.preBkgImage, m_images.bkgImage, m_scheme.bkgColor);
    recolorSlider();
}

void Skin::buildVolumeList() {
    // Clearing here keeps the indexes fixed when rebuildVolumeImages() calls this again: entry 0
    // is the normal disc, entry 1 the muted one.
    m_volumeFill.clear();
    buildVolumeImages(volumeRamp(m_scheme.highColor, m_scheme.midColor, m_scheme.lowColor),
                      m_scheme.gradientType, m_images.volumeImage, m_images.toneImage);
    m_volumeFill.add(m_images.volumeImage, m_art.volumeMaskImage);
    // Runs after the first add(), which took a copy, so entry 0 keeps the normal colours while
    // volumeImage goes on to become the muted picture.
    darkenVolumeImages(m_images.volumeImage, m_images.toneImage, m_images.toneMutedImage);
    m_volumeFill.add(m_images.volumeImage, m_art.volumeMaskImage);
}

void Skin::recolorPresets() {
    recolorImage(m_art.prePresetsImage, m_images.presetsImage, m_scheme.presetsColor);
    recolorImage(m_art.preMinimizeImage, m_images.minimizeImage, m_scheme.presetsColor);
}

void Skin::recolorSlider() {
    const Color c = m_scheme.sliderColor;
    recolorImage(m_art.preNormalizeImage, m_images.normalizeImage, c);
    recolorImage(m_art.preNormalizePressedImage, m_images.normalizePressedImage, c);
    // setSize() also empties the list, so after each recolouring the released picture is again
    // entry 0 and the pressed one entry 1, as drawButton() expects.
    m_normalizeFill.setSize({14, 14});
    m_normalizeFill.add(m_images.normalizeImage, m_art.normalizeMaskImage);
    m_normalizeFill.add(m_images.normalizePressedImage, m_art.normalizeMaskImage);

    recolorImage(m_art.preMuteImage, m_images.muteImage, c);
    recolorImage(m_art.preMutePressedImage, m_images.mutePressedImage, c);
    m_muteFill.setSize({14, 14});
    m_muteFill.add(m_images.muteImage, m_art.muteMaskImage);
    m_muteFill.add(m_images.mutePressedImage, m_art.muteMaskImage);

    // The knob's highlight stays white whatever the colour, so a dark knob still reads as one.
    recolorImage(m_art.preKnobImage, m_images.knobImage, c);
    m_images.knobImage.setPixel(2, 2, qRgb(255, 255, 255));
    m_knobFill.setSize(knob);
    m_knobFill.add(m_images.knobImage, m_art.knobMaskImage);
}

SkinState Skin::State() const {
    return m_hooks.state ? m_hooks.state() : SkinState{};
}

// Hands over the gathered region and leaves it empty, so each change is reported once; the caller
// has to show all of it.
QRegion Skin::takeChangedRegion() {
    return std::exchange(m_changed, QRegion());
}

void Skin::repaint() const {
    if (m_hooks.repaint) m_hooks.repaint();
}

// Draws the whole window from the background up. The background copy wipes out the knobs and the
// marker, so they are drawn at the end without a restore: their old patches belong to the previous
// picture.
void Skin::composeFrame() {
    ImageBlit::copy(m_images.bkgImage, m_images.bkgImage.rect(), m_buffer, {0, 0});
    m_changed = m_buffer.rect();
    drawButton(SkinButton::Minimize, false);
    drawPresetRow(State().storeMode);
    drawButton(SkinButton::Normalize, false);
    drawButton(SkinButton::Mute, false);
    if (m_hooks.positionsFromMixer) m_hooks.positionsFromMixer();
    // Read after the positionsFromMixer hook, so that a state changed by it is the one drawn.
    const bool muted = State().muted;
    drawDiscAndTracks(muted);
    if (m_hooks.showTrayIcon) m_hooks.showTrayIcon(muted);
    drawAllElements(false, true, true);
    showIndicatorText(programName);
    repaint();
}

void Skin::showIndicatorText(const QString& text) {
    m_indicatorText = text;
    ImageBlit::fill(m_buffer, indicatorField, toQRgb(m_scheme.indicatorBkgColor));
    m_changed += indicatorField;
    const IndicatorText::Cells cells = IndicatorText::cellsOf(text);
    for (int i = 0; i < IndicatorText::cells; ++i) {
        const int k = cells[size_t(i)];
        if (k == IndicatorText::noGlyph) continue;  // blank cell: the field's own colour
        // The strip is laid out in rows of glyphsPerRow: "A" has code 65 and so glyph 33, found in
        // column 33 % glyphsPerRow and row 33 / glyphsPerRow.
        const QPoint from((k % glyphsPerRow) * glyphCell.width(),
                          (k / glyphsPerRow) * glyphCell.height());
        ImageBlit::copy(m_images.charsetImage, QRect(from, Glyph), m_buffer,
                        firstGlyph + QPoint(glyphCell.width() * i, 0));
    }
    // The field goes out through its own hook, so a caller that changed nothing but the text need
    // not call repaint().
    if (m_hooks.flushIndicator) m_hooks.flushIndicator(indicatorField);
}

// Moves one element in a fixed order: put back the patch at the old place, save the pixels at the
// new place, draw the knob. For a move from x 10 to x 12 the squares overlap, and saving first
// would store part of the old knob as background.
void Skin::drawElement(QImage& rem, QPoint& drawn, bool present, QPoint pos, bool restoreOld,
                       bool saveNew, bool drawKnob) {
    if (!present) return;
    if (restoreOld) {
        ImageBlit::copy(rem, rem.rect(), m_buffer, drawn);
        m_changed += QRect(drawn, rem.size());
    }
    if (saveNew) ImageBlit::copy(m_buffer, QRect(pos, knob), rem, {0, 0});
    if (drawKnob) {
        m_knobFill.draw(m_buffer, 0, pos);
        m_changed += QRect(pos, m_knobFill.size());
    }
    // Set even when nothing was saved, so after a call that only restores, the next call has to
    // save before anything is restored again; otherwise the old patch would land at the new place.
    drawn = pos;
}

void Skin::drawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    const SkinState s = State();
    if (!s.hasTreble) return;
    drawElement(m_images.trebleRemImage, m_trebleDrawn, true, trebleKnobAt(s.trebleX), restoreOld,
                saveNew, drawKnob);
    if (showValue) {
        showIndicatorText(
            ValueText::Tone(QStringLiteral("Treble"), s.trebleValue, s.trebleMin, s.trebleMax));
    }
}

void Skin::drawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    const SkinState s = State();
    if (!s.hasBass) return;
    drawElement(m_images.bassRemImage, m_bassDrawn, true, bassKnobAt(s.bassX), restoreOld, saveNew,
                drawKnob);
    if (showValue) {
        showIndicatorText(
            ValueText::Tone(QStringLiteral("Bass"), s.bassValue, s.bassMin, s.bassMax));
    }
}

void Skin::drawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    const SkinState s = State();
    if (!s.hasVolume) return;
    drawElement(m_images.volumeRemImage, m_markerDrawn, true, markerAt(s.markerX, s.markerY),
                restoreOld, saveNew, drawKnob);
    if (showValue) {
        showIndicatorText(ValueText::Volume(s.volumeLeft, s.volumeRight, s.volumeMin, s.volumeMax));
    }
}

void Skin::drawAllElements(bool restoreOld, bool saveNew, bool drawKnob) {
    drawTrebleKnob(restoreOld, saveNew, drawKnob, false);
    drawBassKnob(restoreOld, saveNew, drawKnob, false);
    drawVolumeMarker(restoreOld, saveNew, drawKnob, false);
}

// Paints over whatever lies on the disc and tracks, so callers lift the knobs and marker first, or
// start from a fresh background, and draw them again afterwards.
void Skin::drawDiscAndTracks(bool muted) {
    m_volumeFill.draw(m_buffer, muted ? 1 : 0, disc);
    const QImage& tone = muted ? m_images.toneMutedImage : m_images.toneImage;
    ImageBlit::copy(tone, tone.rect(), m_buffer, trebleTrack);
    ImageBlit::copy(tone, tone.rect(), m_buffer, bassTrack);
    m_changed += QRect(disc, m_volumeFill.size());
    m_changed += QRect(trebleTrack, tone.size());
    m_changed += QRect(bassTrack, tone.size());
    m_discShowsMuted = muted;
}

void Skin::showMuteState() {
    const SkinState s = State();
    if (!s.hasMute) return;
    // Every change of the device ends here, most of them volume changes by other programs:
    // the disc, the tracks and the tray icon are redrawn only when the mute state did change.
    if (m_discShowsMuted != s.muted) {
        // Restores from the places last drawn, not from the current state, so this is right even
        // when the positions have changed meanwhile.
        drawAllElements(true, false, false);
        drawDiscAndTracks(s.muted);
        if (m_hooks.showTrayIcon) m_hooks.showTrayIcon(s.muted);
        drawAllElements(false, true, true);
    }
    if (s.muted) {
        showIndicatorText(QStringLiteral("Muted"));
    } else {
        // With the mute state unchanged and off, this is the step that moves the marker to a
        // volume set elsewhere and shows its value.
        drawVolumeMarker(true, true, true, true);
    }
}

void Skin::drawButton(SkinButton button, bool pressed) {
    switch (button) {
        case SkinButton::Minimize: {
            const int h = minimizeButton.height();
            ImageBlit::copy(m_images.minimizeImage,
                            QRect(0, pressed ? h : 0, minimizeButton.width(), h), m_buffer,
                            minimizeButton.topLeft());
            m_changed += QRect(minimizeButton.topLeft(), QSize(minimizeButton.width(), h));
            break;
        }
        case SkinButton::Store:
        case SkinButton::Preset1:
        case SkinButton::Preset2:
        case SkinButton::Preset3:
        case SkinButton::Preset4: {
            // Relies on Store and Preset1 to Preset4 being consecutive in SkinButton: Preset2 then
            // gives n = 2, the third column of the strip and the third place in the row. The
            // pressed pictures are the strip's second row.
            const int n = int(button) - int(SkinButton::Store);
            const int w = storeButton.width(), h = storeButton.height();
            ImageBlit::copy(m_images.presetsImage, QRect(w * n, pressed ? h : 0, w, h), m_buffer,
                            storeButton.topLeft() + QPoint(w * n, 0));
            m_changed += QRect(storeButton.topLeft() + QPoint(w * n, 0), QSize(w, h));
            break;
        }
        case SkinButton::Normalize:
            // Both entries share one mask, so either state fully covers the other and the
            // background around the button stays.
            m_normalizeFill.draw(m_buffer, pressed ? 1 : 0, normalizeButton);
            m_changed += QRect(normalizeButton, m_normalizeFill.size());
            break;
        case SkinButton::Mute:
            m_muteFill.draw(m_buffer, pressed ? 1 : 0, muteButton);
            m_changed += QRect(muteButton, m_muteFill.size());
            break;
    }
}

void Skin::drawPresetRow(bool storeMode) {
    drawButton(SkinButton::Store, storeMode);
    for (SkinButton b :
         {SkinButton::Preset1, SkinButton::Preset2, SkinButton::Preset3, SkinButton::Preset4})
        drawButton(b, false);
}

void Skin::rebuildVolumeImages() {
    buildVolumeList();
    // The disc is drawn through a mask, so knob pixels outside the redrawn parts would remain if
    // the patches were not put back first. Repainting is left to the caller.
    drawAllElements(true, false, false);
    drawDiscAndTracks(State().muted);
    drawAllElements(false, true, true);
    showIndicatorText(programName);
}

bool Skin::applyGradientType(quint8 value) {
    if (value == m_scheme.gradientType) return false;
    m_scheme.gradientType = value;
    rebuildVolumeImages();
    repaint();
    return true;
}

bool Skin::applyBkgColor(Color value) {
    if (value == m_scheme.bkgColor) return false;
    m_scheme.bkgColor = value;
    recolorImage(m_art.preBkgImage, m_images.bkgImage, value);
    // Everything else lies on the background, and the saved patches hold pieces of it, so the
    // whole frame is composed again.
    composeFrame();
    return true;
}

bool Skin::applyPresetsColor(Color value) {
    if (value == m_scheme.presetsColor) return false;
    m_scheme.presetsColor = value;
    recolorPresets();
    drawButton(SkinButton::Minimize, false);
    drawPresetRow(State().storeMode);
    repaint();
    return true;
}

bool Skin::applySliderColor(Color value) {
    if (value == m_scheme.sliderColor) return false;
    m_scheme.sliderColor = value;
    recolorSlider();
    drawButton(SkinButton::Normalize, false);
    drawButton(SkinButton::Mute, false);
    // The knob's mask has not changed, so the new picture covers the old one in place and the
    // saved patches stay valid. This needs State() to give the positions last drawn.
    drawAllElements(false, false, true);
    repaint();
    return true;
}

namespace {

// Stores the value and tells whether it differed, so that the callers skip rebuilding for a colour
// already in use.
bool assign(Color& field, Color value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

bool Skin::applyHighColor(Color value) {
    if (!assign(m_scheme.highColor, value)) return false;
    rebuildVolumeImages();
    repaint();
    return true;
}

bool Skin::applyMidColor(Color value) {
    if (!assign(m_scheme.midColor, value)) return false;
    rebuildVolumeImages();
    repaint();
    return true;
}

bool Skin::applyLowColor(Color value) {
    if (!assign(m_scheme.lowColor, value)) return false;
    rebuildVolumeImages();
    repaint();
    return true;
}

bool Skin::applyIndicatorBkgColor(Color value) {
    if (!assign(m_scheme.indicatorBkgColor, value)) return false;
    recolorCharsetBackground(m_art.preCharsetImage, m_images.charsetImage, value);
    // Needed even though the strip is recoloured, since the field's fill and the glyphs already in
    // the buffer still have the old colour.
    showIndicatorText(programName);
    return true;
}

bool Skin::applyIndicatorFrgColor(Color value) {
    if (!assign(m_scheme.indicatorFrgColor, value)) return false;
    recolorCharsetForeground(m_art.preCharsetImage, m_images.charsetImage, value);
    showIndicatorText(programName);
    return true;
}

// Goes through the single setters, so only what differs is rebuilt and redrawn. Each changed ramp
// colour rebuilds the volume images on its own: three new ones mean three rebuilds.
void Skin::applyScheme(const SchemeColors& scheme) {
    applyGradientType(scheme.gradientType);
    applyBkgColor(scheme.bkgColor);
    applyPresetsColor(scheme.presetsColor);
    applySliderColor(scheme.sliderColor);
    applyHighColor(scheme.highColor);
    applyMidColor(scheme.midColor);
    applyLowColor(scheme.lowColor);
    applyIndicatorBkgColor(scheme.indicatorBkgColor);
    applyIndicatorFrgColor(scheme.indicatorFrgColor);
}
