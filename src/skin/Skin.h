#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <functional>
#include <optional>

#include "common/SchemeColors.h"
#include "skin/MaskedImageList.h"
#include "skin/SkinArtwork.h"
#include "skin/SkinColor.h"

// What the drawing reads from the sound model and the mixer at the moment it draws.
// Values are the mixer cache's raw values (treble and bass of the left channel).
struct SkinState {
    int trebleX = 40;
    int bassX = 40;
    int markerX = 24;
    int markerY = 94;
    bool muted = false;
    bool storeMode = false;  // the "Store..." button is armed
    bool hasTreble = false;
    bool hasBass = false;
    bool hasVolume = false;
    bool hasMute = false;
    int trebleValue = 0;
    int bassValue = 0;
    int volumeLeft = 0;
    int volumeRight = 0;
    int trebleMin = 0;
    int trebleMax = 0;
    int bassMin = 0;
    int bassMax = 0;
    int volumeMin = 0;
    int volumeMax = 0;
};

// How the skin reaches the window and the model. Every hook may be left empty.
struct SkinHooks {
    std::function<SkinState()> state;          // current positions, presence, values, mute
    std::function<void()> positionsFromMixer;  // composeFrame reads the mixer into the model
    std::function<void(bool muted)> showTrayIcon;
    std::function<void()> repaint;              // copy the whole buffer to the window now
    std::function<void(QRect)> flushIndicator;  // copy this part of the buffer to the window now
};

// Buttons with a normal and a pressed look.
enum class SkinButton { Minimize, Store, Preset1, Preset2, Preset3, Preset4, Normalize, Mute };

// The working images in scheme colours and the remembered backgrounds under the knobs.
// volumeImage is left darkened by each rebuild, like the disc list's entry 1.
struct SkinImages {
    QImage bkgImage, presetsImage, minimizeImage;
    QImage normalizeImage, normalizePressedImage, muteImage, mutePressedImage;
    QImage knobImage, volumeImage, toneImage, toneMutedImage, charsetImage;
    QImage trebleRemImage, bassRemImage, volumeRemImage;
};

// The window's pictures: pristine artwork, working images, image lists and the 80 x 134 back
// buffer, and every drawing operation on that buffer. It never touches a window; the hooks
// copy the buffer out.
class Skin {
public:
    // Prepares the skin with the default scheme; prepare() redoes it with the stored one.
    explicit Skin(SkinArtwork artwork = SkinArtwork::fromResources());

    void setHooks(SkinHooks hooks) { m_hooks = std::move(hooks); }

    // Recolours every working image and rebuilds the image lists. Draws nothing.
    void prepare(const SchemeColors& scheme);

    const QImage& bufferImage() const { return m_buffer; }
    // The part of the buffer drawn since the last call: all a repaint needs to copy out.
    QRegion takeChangedRegion();
    const SchemeColors& scheme() const { return m_scheme; }
    const SkinImages& images() const { return m_images; }
    const SkinArtwork& artwork() const { return m_art; }
    const MaskedImageList& volumeList() const { return m_volumeFill; }
    const MaskedImageList& knobList() const { return m_knobFill; }
    const MaskedImageList& m_normalizeList() const { return m_normalizeFill; }
    const MaskedImageList& m_muteList() const { return m_muteFill; }

    // Full redraw: background, buttons, positionsFromMixer, disc and tracks with the tray
    // icon, knobs, "Quillotrope", repaint.
    void composeFrame();

    // 13 cells of dot-matrix text; flushes the indicator field at once.
    void showIndicatorText(const QString& text);
    // The text last given to the indicator, as given.
    const QString& indicatorText() const { return m_indicatorText; }

    // Each skips a control the mixer lacks. None repaints.
    void drawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue);
    void drawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue);
    void drawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue);

    // Disc picture, tracks and tray icon for the mute state, then "Muted" or the volume text.
    void showMuteState();

    // Draws a button's normal or pressed look into the buffer; no repaint.
    void drawButton(SkinButton button, bool pressed);

    // Redraws the disc pictures and tracks from the volume colours and the gradient type.
    void rebuildVolumeImages();

    // The scheme changes. Each returns false and does nothing when the value is unchanged;
    // otherwise it recolours what depends on the value, redraws it and repaints (the indicator
    // colours flush the indicator instead). Storing the value is the caller's job.
    bool applyGradientType(quint8 value);
    bool applyBkgColor(Color value);
    bool applyPresetsColor(Color value);
    bool applySliderColor(Color value);
    bool applyHighColor(Color value);
    bool applyMidColor(Color value);
    bool applyLowColor(Color value);
    bool applyIndicatorBkgColor(Color value);
    bool applyIndicatorFrgColor(Color value);
    // A whole scheme, value by value in the order above: only what differs is redrawn.
    void applyScheme(const SchemeColors& scheme);

private:
    void drawElement(QImage& rem, QPoint& drawn, bool present, QPoint pos, bool restoreOld,
                     bool saveNew, bool drawKnob);
    void drawAllElements(bool restoreOld, bool saveNew, bool drawKnob);
    void drawDiscAndTracks(bool muted);
    void drawPresetRow(bool storeMode);
    void recolorPresets();
    void recolorSlider();
    void buildVolumeList();
    SkinState State() const;
    void repaint() const;

    SkinArtwork m_art;
    SchemeColors m_scheme;
    SkinImages m_images;
    MaskedImageList m_volumeFill, m_knobFill, m_normalizeFill, m_muteFill;
    QImage m_buffer;
    QRegion m_changed;
    QString m_indicatorText;
    SkinHooks m_hooks;

    // Top-left corners of the element rectangles whose backgrounds trebleRemImage, bassRemImage and
    // volumeRemImage hold.
    QPoint m_trebleDrawn, m_bassDrawn, m_markerDrawn;
    // The mute state that the disc and the tracks show; none before the first frame.
    std::optional<bool> m_discShowsMuted;
};
