/*
 * Draws the mixer window into an off-screen buffer and tells the window through hooks when to copy
 * it out. Scheme colours flow from the pristine artwork through the recolouring steps into working
 * images and masked lists, and from there into the buffer. Knobs and the volume marker are
 * sprites: the pixels under each are saved before it is drawn and put back before it moves or
 * before the picture beneath changes. That makes the order erase, redraw the picture, then save
 * and draw. ComposeFrame has to run before any erase, since it makes the first saves.
 */
#include "skin/TSkin.h"

#include "skin/ImageBlit.h"
#include "skin/IndicatorText.h"
#include "skin/Recolor.h"
#include "skin/SkinLayout.h"
#include "skin/ValueText.h"
#include "skin/VolumeImages.h"

using namespace SkinLayout;

namespace {

const QString ProgramName = QStringLiteral("Quillotrope");

// A new QImage has undefined pixels, so the fill is needed before anything reads it.
QImage Blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

}  // namespace

TSkin::TSkin(TSkinArtwork artwork) : FArt(std::move(artwork)), FBuffer(Blank(WindowSize)) {
    // Artwork handed in by a caller may have any size, and the cell offsets used later rely on the
    // fixed ones. Conforming already fitted pictures again leaves their pixels as they are.
    FArt.Conform();
    FImages.imTrebleRem = Blank(Knob);
    FImages.imBassRem = Blank(Knob);
    FImages.imVolumeRem = Blank(Knob);
    // Passes the member itself, so the assignment in Prepare is a harmless self-assignment.
    Prepare(FScheme);
}

void TSkin::Prepare(const TSkinScheme& scheme) {
    FScheme = scheme;
    // The size must be set before the list is built, because Add cuts entries to it.
    // BuildVolumeList merely clears the entries, so later rebuilds keep this size.
    FilVolume.SetSize({64, 64});
    BuildVolumeList();
    FImages.imCharset = Blank(FArt.imPreCharset.size());
    RecolorCharsetBackground(FArt.imPreCharset, FImages.imCharset, FScheme.IndicatorBkgColor);
    RecolorCharsetForeground(FArt.imPreCharset, FImages.imCharset, FScheme.IndicatorFrgColor);
    RecolorPresets();
    RecolorImage(FArt.imPreBkg, FImages.imBkg, FScheme.BkgColor);
    RecolorSlider();
}

// Entry 0 is the normal disc and entry 1 the muted one, the indexes DrawDiscAndTracks relies on.
// The normal disc must be added before the darkening, which changes imVolume in place; Add has
// taken its own copy by then.
void TSkin::BuildVolumeList() {
    FilVolume.Clear();
    BuildVolumeImages(VolumeRamp(FScheme.HighColor, FScheme.MidColor, FScheme.LowColor),
                      FScheme.GradientType, FImages.imVolume, FImages.imTone);
    FilVolume.Add(FImages.imVolume, FArt.imVolumeMask);
    DarkenVolumeImages(FImages.imVolume, FImages.imTone, FImages.imToneMuted);
    FilVolume.Add(FImages.imVolume, FArt.imVolumeMask);
}

void TSkin::RecolorPresets() {
    RecolorImage(FArt.imPrePresets, FImages.imPresets, FScheme.PresetsColor);
    RecolorImage(FArt.imPreMinimize, FImages.imMinimize, FScheme.PresetsColor);
}

void TSkin::RecolorSlider() {
    const TColor c = FScheme.SliderColor;
    RecolorImage(FArt.imPreNormalize, FImages.imNormalize, c);
    RecolorImage(FArt.imPreNormalizePressed, FImages.imNormalizePressed, c);
    // SetSize also empties the list, so after each recolouring index 0 is again the normal look
    // and index 1 the pressed one.
    FilNormalize.SetSize({14, 14});
    FilNormalize.Add(FImages.imNormalize, FArt.imNormalizeMask);
    FilNormalize.Add(FImages.imNormalizePressed, FArt.imNormalizeMask);

    RecolorImage(FArt.imPreMute, FImages.imMute, c);
    RecolorImage(FArt.imPreMutePressed, FImages.imMutePressed, c);
    FilMute.SetSize({14, 14});
    FilMute.Add(FImages.imMute, FArt.imMuteMask);
    FilMute.Add(FImages.imMutePressed, FArt.imMuteMask);

    // The knob's highlight stays white whatever the colour, so a dark knob still reads as one.
    RecolorImage(FArt.imPreKnob, FImages.imKnob, c);
    FImages.imKnob.setPixel(2, 2, qRgb(255, 255, 255));
    // The list copies the knob, so the white pixel has to be set before Add or it would not show.
    FilKnob.SetSize(Knob);
    FilKnob.Add(FImages.imKnob, FArt.imKnobMask);
}

// Without a hook the default state reports no controls present, so the knobs, the marker and the
// mute display are skipped.
TSkinState TSkin::State() const {
    return FHooks.state ? FHooks.state() : TSkinState{};
}

void TSkin::Repaint() const {
    if (FHooks.repaint) FHooks.repaint();
}

void TSkin::ComposeFrame() {
    ImageBlit::Copy(FImages.imBkg, FImages.imBkg.rect(), FBuffer, {0, 0});
    DrawButton(sbMinimize, false);
    DrawPresetRow(State().StoreMode);
    DrawButton(sbNormalize, false);
    DrawButton(sbMute, false);
    // The hook may move the knobs or change the mute flag, so State() is asked again below instead
    // of reusing the earlier answer.
    if (FHooks.positionsFromMixer) FHooks.positionsFromMixer();
    const bool muted = State().Muted;
    DrawDiscAndTracks(muted);
    if (FHooks.showTrayIcon) FHooks.showTrayIcon(muted);
    // Nothing is restored here: the fresh background has already wiped the old knobs, and the
    // saved pixels belong to the previous frame.
    DrawAllElements(false, true, true);
    ShowIndicatorText(ProgramName);
    Repaint();
}

void TSkin::ShowIndicatorText(const QString& text) {
    ImageBlit::Fill(FBuffer, IndicatorField, ToQRgb(FScheme.IndicatorBkgColor));
    const IndicatorText::TCells cells = IndicatorText::CellsOf(text);
    for (int i = 0; i < IndicatorText::Cells; ++i) {
        const int k = cells[size_t(i)];
        if (k == IndicatorText::NoGlyph) continue;  // blank cell: the field's own colour
        // Glyph 33 lies in column 1 of row 1 of the strip, so it is cut from (5, 8). Text cell 12,
        // the last of 13, lands at x = 8 + 60 = 68 and ends at 71, inside the field.
        const QPoint from((k % GlyphsPerRow) * GlyphCell.width(),
                          (k / GlyphsPerRow) * GlyphCell.height());
        ImageBlit::Copy(FImages.imCharset, QRect(from, Glyph), FBuffer,
                        FirstGlyph + QPoint(GlyphCell.width() * i, 0));
    }
    if (FHooks.flushIndicator) FHooks.flushIndicator(IndicatorField);
}

// The steps must run in this order: restoring after the save would store the old knob as
// background, and saving after the draw would store the new one. `drawn` follows `pos` even when
// nothing is saved, so an erase should be followed by a save before the next restore.
void TSkin::DrawElement(QImage& rem, QPoint& drawn, bool present, QPoint pos, bool restoreOld,
                        bool saveNew, bool drawKnob) {
    if (!present) return;
    if (restoreOld) ImageBlit::Copy(rem, rem.rect(), FBuffer, drawn);
    if (saveNew) ImageBlit::Copy(FBuffer, QRect(pos, Knob), rem, {0, 0});
    if (drawKnob) FilKnob.Draw(FBuffer, 0, pos);
    drawn = pos;
}

void TSkin::DrawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    const TSkinState s = State();
    if (!s.HasTreble) return;
    // With TrebleX = 40 the 7 x 7 rectangle starts at (36, 41).
    DrawElement(FImages.imTrebleRem, FTrebleDrawn, true, TrebleKnobAt(s.TrebleX), restoreOld,
                saveNew, drawKnob);
    if (showValue) {
        ShowIndicatorText(
            ValueText::Tone(QStringLiteral("Treble"), s.TrebleValue, s.TrebleMin, s.TrebleMax));
    }
}

void TSkin::DrawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    const TSkinState s = State();
    if (!s.HasBass) return;
    DrawElement(FImages.imBassRem, FBassDrawn, true, BassKnobAt(s.BassX), restoreOld, saveNew,
                drawKnob);
    if (showValue) {
        ShowIndicatorText(
            ValueText::Tone(QStringLiteral("Bass"), s.BassValue, s.BassMin, s.BassMax));
    }
}

void TSkin::DrawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) {
    const TSkinState s = State();
    if (!s.HasVolume) return;
    DrawElement(FImages.imVolumeRem, FMarkerDrawn, true, MarkerAt(s.MarkerX, s.MarkerY), restoreOld,
                saveNew, drawKnob);
    if (showValue) {
        ShowIndicatorText(ValueText::Volume(s.VolumeLeft, s.VolumeRight, s.VolumeMin, s.VolumeMax));
    }
}

void TSkin::DrawAllElements(bool restoreOld, bool saveNew, bool drawKnob) {
    DrawTrebleKnob(restoreOld, saveNew, drawKnob, false);
    DrawBassKnob(restoreOld, saveNew, drawKnob, false);
    DrawVolumeMarker(restoreOld, saveNew, drawKnob, false);
}

// The tracks are copied as whole rectangles without a mask, over any knob standing there. Callers
// that redraw an existing frame erase the knobs first and draw them again afterwards.
void TSkin::DrawDiscAndTracks(bool muted) {
    FilVolume.Draw(FBuffer, muted ? 1 : 0, Disc);
    const QImage& tone = muted ? FImages.imToneMuted : FImages.imTone;
    ImageBlit::Copy(tone, tone.rect(), FBuffer, TrebleTrack);
    ImageBlit::Copy(tone, tone.rect(), FBuffer, BassTrack);
}

void TSkin::ShowMuteState() {
    const TSkinState s = State();
    if (!s.HasMute) return;
    // The disc is drawn through a mask, so marker pixels outside it would survive and then be
    // saved as background if they were not erased first.
    DrawAllElements(true, false, false);
    DrawDiscAndTracks(s.Muted);
    if (FHooks.showTrayIcon) FHooks.showTrayIcon(s.Muted);
    DrawAllElements(false, true, true);
    if (s.Muted) {
        ShowIndicatorText(QStringLiteral("Muted"));
    } else {
        // The marker is already in place; this redraws it at the same spot for the sake of the
        // volume text.
        DrawVolumeMarker(true, true, true, true);
    }
}

void TSkin::DrawButton(TSkinButton button, bool pressed) {
    switch (button) {
        case sbMinimize: {
            const int h = MinimizeButton.height();
            ImageBlit::Copy(FImages.imMinimize,
                            QRect(0, pressed ? h : 0, MinimizeButton.width(), h), FBuffer,
                            MinimizeButton.topLeft());
            break;
        }
        case sbStore:
        case sbPreset1:
        case sbPreset2:
        case sbPreset3:
        case sbPreset4: {
            // Relies on the store and preset values being consecutive in the enum. sbPreset2 gives
            // n = 2: the pressed look is cut from (28, 10) and drawn at (33, 28).
            const int n = button - sbStore;
            const int w = StoreButton.width(), h = StoreButton.height();
            ImageBlit::Copy(FImages.imPresets, QRect(w * n, pressed ? h : 0, w, h), FBuffer,
                            StoreButton.topLeft() + QPoint(w * n, 0));
            break;
        }
        case sbNormalize:
            FilNormalize.Draw(FBuffer, pressed ? 1 : 0, NormalizeButton);
            break;
        case sbMute:
            FilMute.Draw(FBuffer, pressed ? 1 : 0, MuteButton);
            break;
    }
}

void TSkin::DrawPresetRow(bool storeMode) {
    DrawButton(sbStore, storeMode);
    for (TSkinButton b : {sbPreset1, sbPreset2, sbPreset3, sbPreset4}) DrawButton(b, false);
}

// Flushes the indicator through its text but leaves the full repaint to the callers.
void TSkin::RebuildVolumeImages() {
    BuildVolumeList();
    DrawAllElements(true, false, false);
    DrawDiscAndTracks(State().Muted);
    DrawAllElements(false, true, true);
    ShowIndicatorText(ProgramName);
}

bool TSkin::ApplyGradientType(quint8 value) {
    if (value == FScheme.GradientType) return false;
    FScheme.GradientType = value;
    RebuildVolumeImages();
    Repaint();
    return true;
}

bool TSkin::ApplyBkgColor(TColor value) {
    if (value == FScheme.BkgColor) return false;
    FScheme.BkgColor = value;
    RecolorImage(FArt.imPreBkg, FImages.imBkg, value);
    // The saved pixels under the knobs may contain the old background colour, so a full frame is
    // composed, which also repaints.
    ComposeFrame();
    return true;
}

bool TSkin::ApplyPresetsColor(TColor value) {
    if (value == FScheme.PresetsColor) return false;
    FScheme.PresetsColor = value;
    RecolorPresets();
    DrawButton(sbMinimize, false);
    DrawPresetRow(State().StoreMode);
    Repaint();
    return true;
}

bool TSkin::ApplySliderColor(TColor value) {
    if (value == FScheme.SliderColor) return false;
    FScheme.SliderColor = value;
    RecolorSlider();
    DrawButton(sbNormalize, false);
    DrawButton(sbMute, false);
    // The new knobs cover the old ones through the same mask, so the saved backgrounds stay valid
    // without a restore or save, provided the positions have not changed since the last draw.
    DrawAllElements(false, false, true);
    Repaint();
    return true;
}

namespace {

// Stores the value and reports whether it differed, so callers can skip the costly rebuild.
bool Assign(TColor& field, TColor value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace

bool TSkin::ApplyHighColor(TColor value) {
    if (!Assign(FScheme.HighColor, value)) return false;
    RebuildVolumeImages();
    Repaint();
    return true;
}

bool TSkin::ApplyMidColor(TColor value) {
    if (!Assign(FScheme.MidColor, value)) return false;
    RebuildVolumeImages();
    Repaint();
    return true;
}

bool TSkin::ApplyLowColor(TColor value) {
    if (!Assign(FScheme.LowColor, value)) return false;
    RebuildVolumeImages();
    Repaint();
    return true;
}

bool TSkin::ApplyIndicatorBkgColor(TColor value) {
    if (!Assign(FScheme.IndicatorBkgColor, value)) return false;
    // Reruns just the background pass on the existing strip; the glyphs on screen change when the
    // text is drawn again.
    RecolorCharsetBackground(FArt.imPreCharset, FImages.imCharset, value);
    ShowIndicatorText(ProgramName);
    return true;
}

bool TSkin::ApplyIndicatorFrgColor(TColor value) {
    if (!Assign(FScheme.IndicatorFrgColor, value)) return false;
    RecolorCharsetForeground(FArt.imPreCharset, FImages.imCharset, value);
    ShowIndicatorText(ProgramName);
    return true;
}
