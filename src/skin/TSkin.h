#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

#include "skin/TMaskedImageList.h"
#include "skin/TSkinArtwork.h"
#include "skin/TSkinScheme.h"

// What the drawing reads from the sound model and the mixer at the moment it draws.
// Values are the mixer cache's raw values (treble and bass of the left channel).
struct TSkinState {
    int TrebleX = 40;
    int BassX = 40;
    int MarkerX = 24;
    int MarkerY = 94;
    bool Muted = false;
    bool StoreMode = false;  // the "Store..." button is armed
    bool HasTreble = false;
    bool HasBass = false;
    bool HasVolume = false;
    bool HasMute = false;
    int TrebleValue = 0;
    int BassValue = 0;
    int VolumeLeft = 0;
    int VolumeRight = 0;
    int TrebleMin = 0;
    int TrebleMax = 0;
    int BassMin = 0;
    int BassMax = 0;
    int VolumeMin = 0;
    int VolumeMax = 0;
};

// How the skin reaches the window and the model. Every hook may be left empty.
struct TSkinHooks {
    std::function<TSkinState()> state;         // current positions, presence, values, mute
    std::function<void()> positionsFromMixer;  // ComposeFrame reads the mixer into the model
    std::function<void(bool muted)> showTrayIcon;
    std::function<void()> repaint;              // copy the whole buffer to the window now
    std::function<void(QRect)> flushIndicator;  // copy this part of the buffer to the window now
};

// Buttons with a normal and a pressed look.
enum TSkinButton {
    sbMinimize,
    sbStore,
    sbPreset1,
    sbPreset2,
    sbPreset3,
    sbPreset4,
    sbNormalize,
    sbMute
};

// The working images in scheme colours and the remembered backgrounds under the knobs.
// imVolume is left darkened by each rebuild, like the disc list's entry 1.
struct TSkinImages {
    QImage imBkg, imPresets, imMinimize;
    QImage imNormalize, imNormalizePressed, imMute, imMutePressed;
    QImage imKnob, imVolume, imTone, imToneMuted, imCharset;
    QImage imTrebleRem, imBassRem, imVolumeRem;
};

// The window's pictures: pristine artwork, working images, image lists and the 80 x 134 back
// buffer, and every drawing operation on that buffer. It never touches a window; the hooks
// copy the buffer out.
class TSkin {
public:
    // Prepares the skin with the default scheme; Prepare() redoes it with the stored one.
    explicit TSkin(TSkinArtwork artwork = TSkinArtwork::FromResources());

    void SetHooks(TSkinHooks hooks) { FHooks = std::move(hooks); }

    // Recolours every working image and rebuilds the image lists. Draws nothing.
    void Prepare(const TSkinScheme& scheme);

    const QImage& imBuffer() const { return FBuffer; }
    const TSkinScheme& Scheme() const { return FScheme; }
    const TSkinImages& Images() const { return FImages; }
    const TSkinArtwork& Artwork() const { return FArt; }
    const TMaskedImageList& ilVolume() const { return FilVolume; }
    const TMaskedImageList& ilKnob() const { return FilKnob; }
    const TMaskedImageList& ilNormalize() const { return FilNormalize; }
    const TMaskedImageList& ilMute() const { return FilMute; }

    // Full redraw: background, buttons, positionsFromMixer, disc and tracks with the tray
    // icon, knobs, "Quillotrope", repaint.
    void ComposeFrame();

    // 13 cells of dot-matrix text; flushes the indicator field at once.
    void ShowIndicatorText(const QString& text);

    // Each skips a control the mixer lacks. None repaints.
    void DrawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue);
    void DrawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue);
    void DrawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue);

    // Disc picture, tracks and tray icon for the mute state, then "Muted" or the volume text.
    void ShowMuteState();

    // Draws a button's normal or pressed look into the buffer; no repaint.
    void DrawButton(TSkinButton button, bool pressed);

    // Redraws the disc pictures and tracks from the volume colours and the gradient type.
    void RebuildVolumeImages();

    // The scheme changes. Each returns false and does nothing when the value is unchanged;
    // otherwise it recolours what depends on the value, redraws it and repaints (the indicator
    // colours flush the indicator instead). Storing the value is the caller's job.
    bool ApplyGradientType(quint8 value);
    bool ApplyBkgColor(TColor value);
    bool ApplyPresetsColor(TColor value);
    bool ApplySliderColor(TColor value);
    bool ApplyHighColor(TColor value);
    bool ApplyMidColor(TColor value);
    bool ApplyLowColor(TColor value);
    bool ApplyIndicatorBkgColor(TColor value);
    bool ApplyIndicatorFrgColor(TColor value);

private:
    void DrawElement(QImage& rem, QPoint& drawn, bool present, QPoint pos, bool restoreOld,
                     bool saveNew, bool drawKnob);
    void DrawAllElements(bool restoreOld, bool saveNew, bool drawKnob);
    void DrawDiscAndTracks(bool muted);
    void DrawPresetRow(bool storeMode);
    void RecolorPresets();
    void RecolorSlider();
    void BuildVolumeList();
    TSkinState State() const;
    void Repaint() const;

    TSkinArtwork FArt;
    TSkinScheme FScheme;
    TSkinImages FImages;
    TMaskedImageList FilVolume, FilKnob, FilNormalize, FilMute;
    QImage FBuffer;
    TSkinHooks FHooks;

    // Top-left corners of the element rectangles whose backgrounds imTrebleRem, imBassRem and
    // imVolumeRem hold.
    QPoint FTrebleDrawn, FBassDrawn, FMarkerDrawn;
};
