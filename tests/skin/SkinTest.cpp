/*
 * Tests the skin's drawing pixel by pixel. A Rig holds a skin together with the mixer state it
 * reads and the records its hooks leave; a test alters that state, calls the skin and compares the
 * buffer with the skin's own images, with a second rig or with a bare frame. The draw calls build
 * on what is already in the buffer, so composeFrame comes first wherever knobs or buttons are then
 * redrawn. Differences are handled as regions: subtracting the places that may change must leave
 * nothing.
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "skin/SkinLayout.h"

namespace {

using SkinFixture::differences;
using SkinFixture::Rig;
using namespace SkinLayout;

// The whole cell of the knob, including pixels its mask leaves undrawn, so regions built from it
// allow slightly more than the knob paints.
QRect trebleRect(int x) {
    return {trebleKnobAt(x), knob};
}
QRect bassRect(int x) {
    return {bassKnobAt(x), knob};
}
QRect markerRect(int x, int y) {
    return {markerAt(x, y), knob};
}

// The frame with every moving element absent: what lies under the knobs and the marker.
QImage bareFrame(bool muted = false) {
    // The rig dies on return, but the result is a QImage by value, so the picture outlives it.
    Rig rig;
    rig.state.hasTreble = rig.state.hasBass = rig.state.hasVolume = false;
    rig.state.muted = muted;
    rig.skin.composeFrame();
    return rig.skin.bufferImage();
}

// The picture `image` drawn at `at` through `mask` should show in `buffer`, except in `skip`.
void expectMasked(const QImage& buffer, const QImage& image, const QImage& mask, QPoint at,
                  const QRegion& skip = {}) {
    // A failed ASSERT leaves only this helper, after the first wrong pixel; the calling test goes
    // on.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            // Dark mask pixels are the drawn ones: grey 0 is compared, grey 255 is passed over.
            // `skip` is tested with p, so it is given in buffer coordinates, not in those of the
            // image.
            if (qGray(mask.pixel(x, y)) >= 128 || skip.contains(p)) continue;
            ASSERT_EQ(buffer.pixel(p), image.pixel(x, y)) << "at " << p.x() << ", " << p.y();
        }
}

QImage knobs(const Rig& rig) {
    return rig.skin.knobList().image(0);
}

TEST(ComposeFrame, DrawsTheFrameFromTheMixerStateAndRepaintsOnce) {
    Rig rig;
    // Replaces the rig's hooks, in the order state, read positions, tray icon, repaint, flush. The
    // first returns a fresh copy of the state at each call, so the skin sees later changes only by
    // asking again.
    rig.skin.setHooks({[&] { return rig.state; },
                       [&] {
                           // Changing the state here proves the order: composeFrame has to run
                           // this hook before it draws from the state, or the disc, tracks and
                           // tray icon would come out unmuted.
                           ++rig.positionsReads;
                           rig.state.muted = true;  // the mixer says muted
                       },
                       [&](bool m) { rig.trayIcons.push_back(m); }, [&] { ++rig.repaints; },
                       [&](QRect r) { rig.flushes.push_back(r); }});
    rig.skin.composeFrame();
    const QImage& buf = rig.skin.bufferImage();
    const SkinImages& im = rig.skin.images();
    const SkinArtwork& art = rig.skin.artwork();

    EXPECT_EQ(rig.positionsReads, 1);
    EXPECT_EQ(rig.trayIcons, std::vector<bool>{true});
    EXPECT_EQ(rig.repaints, 1);
    // The two looks of the button are stacked in one picture, the normal one in rows 0 to 8 and
    // the pressed one from row 9.
    EXPECT_EQ(buf.copy(minimizeButton), im.minimizeImage.copy(0, 0, 14, 9));
    // Five buttons of 14 pixels stand side by side from x = 5, which makes 70; the normal looks
    // fill the upper 10 rows of the picture.
    EXPECT_EQ(buf.copy(5, 28, 70, 10), im.presetsImage.copy(0, 0, 70, 10));
    expectMasked(buf, im.normalizeImage, art.normalizeMaskImage, normalizeButton);
    expectMasked(buf, im.muteImage, art.muteMaskImage, muteButton);
    // Entry 1 of the volume list is the muted disc. The marker lies on top of it, so its cell is
    // left out here and checked on its own below.
    expectMasked(buf, rig.skin.volumeList().image(1), art.volumeMaskImage, disc,
                 markerRect(39, 94));
    EXPECT_EQ(buf.copy(8, 52, 40, 3), im.toneMutedImage.copy(0, 0, 40, 3));  // left of the knob
    expectMasked(buf, knobs(rig), art.knobMaskImage, trebleKnobAt(20));
    expectMasked(buf, knobs(rig), art.knobMaskImage, bassKnobAt(60));
    expectMasked(buf, knobs(rig), art.knobMaskImage, markerAt(39, 94));
    // Outside the drawn elements the background shows.
    EXPECT_EQ(buf.copy(0, 0, 60, 14), im.bkgImage.copy(0, 0, 60, 14));

    // A second skin draws the expected text, so the test needs no knowledge of glyph pixels. The
    // text can be shown without composing a frame first.
    Rig named;
    named.skin.showIndicatorText("QUILLOTROPE");
    EXPECT_EQ(buf.copy(indicatorField), named.skin.bufferImage().copy(indicatorField));
}

TEST(ComposeFrame, StoreButtonStaysSunkenWhileArmedAlsoAfterABackgroundChange) {
    Rig rig;
    rig.state.storeMode = true;
    rig.skin.composeFrame();
    // A copy taken before any recolouring, so it can later tell an unchanged button from a
    // recoloured one.
    const QImage pressed = rig.skin.images().presetsImage.copy(0, 10, 14, 10);
    EXPECT_EQ(rig.skin.bufferImage().copy(storeButton), pressed);
    // The neighbour at x = 5 + 14 = 19 has to keep its normal look; only the store button is
    // sunken.
    EXPECT_EQ(rig.skin.bufferImage().copy(19, 28, 14, 10),
              rig.skin.images().presetsImage.copy(14, 0, 14, 10));
    // A new background redraws the surface the buttons stand on, so the armed button has to be
    // drawn pressed again afterwards.
    ASSERT_TRUE(rig.skin.applyBkgColor(0x405060));
    EXPECT_EQ(rig.skin.bufferImage().copy(storeButton), pressed);
    ASSERT_TRUE(rig.skin.applyPresetsColor(0x102030));
    EXPECT_EQ(rig.skin.bufferImage().copy(storeButton),
              rig.skin.images().presetsImage.copy(0, 10, 14, 10));
    // Without this the check above could pass on a colour change that had no effect.
    EXPECT_NE(rig.skin.bufferImage().copy(storeButton), pressed);
    // One repaint for the frame and one for each of the two setters.
    EXPECT_EQ(rig.repaints, 3);
}

TEST(ComposeFrame, AbsentControlsGetNoKnobButKeepTheirTracks) {
    const QImage bare = bareFrame();
    Rig rig;
    rig.state.hasTreble = false;
    rig.skin.composeFrame();
    EXPECT_EQ(rig.skin.bufferImage().copy(trebleRect(20)), bare.copy(trebleRect(20)));
    // The bare frame has no knobs, so the full 64 by 3 track can be compared; with a knob present
    // part of it would be hidden.
    EXPECT_EQ(bare.copy(8, 43, 64, 3), rig.skin.images().toneImage);
    // The bass knob is still present, which shows that the missing treble control did not suppress
    // its neighbour.
    EXPECT_NE(rig.skin.bufferImage().copy(bassRect(60)), bare.copy(bassRect(60)));
}

TEST(DrawButton, NormalAndPressedLooks) {
    Rig rig;
    rig.skin.composeFrame();
    const SkinImages& im = rig.skin.images();
    // A reference to the live buffer: the later draws show through it without fetching it again.
    const QImage& buf = rig.skin.bufferImage();
    // Pressed comes first, so the second pass also proves that releasing a button fully covers its
    // pressed look.
    for (bool pressed : {true, false}) {
        rig.skin.drawButton(SkinButton::Minimize, pressed);
        EXPECT_EQ(buf.copy(minimizeButton), im.minimizeImage.copy(0, pressed ? 9 : 0, 14, 9));
        for (int n = 0; n <= 4; ++n) {
            // Relies on the store and preset buttons having consecutive enum values. For n = 2 the
            // button is at x = 5 + 28 = 33 and its picture starts at column 28.
            rig.skin.drawButton(SkinButton(int(SkinButton::Store) + n), pressed);
            EXPECT_EQ(buf.copy(5 + 14 * n, 28, 14, 10),
                      im.presetsImage.copy(14 * n, pressed ? 10 : 0, 14, 10))
                << n;
        }
        rig.skin.drawButton(SkinButton::Normalize, pressed);
        // Both looks go through the same mask, so they cover the same pixels and neither leaves a
        // rim of the other.
        expectMasked(buf, pressed ? im.normalizePressedImage : im.normalizeImage,
                     rig.skin.artwork().normalizeMaskImage, normalizeButton);
        rig.skin.drawButton(SkinButton::Mute, pressed);
        expectMasked(buf, pressed ? im.mutePressedImage : im.muteImage,
                     rig.skin.artwork().muteMaskImage, muteButton);
    }
    EXPECT_EQ(rig.repaints, 1);  // only the frame's own
}

// Drags an element along `path`; after every step the buffer differs from the bare frame only
// under the element and in the indicator, and once the element is taken off not at all.
void expectNoTrail(Rig& rig, const std::vector<QPoint>& path, bool muted,
                   const std::function<void(QPoint)>& move,
                   const std::function<QRect(QPoint)>& rect,
                   const std::function<void(bool, bool, bool, bool)>& draw) {
    // Has to be set before the frame is composed, so that the bare frame and the rig's frame show
    // the same disc and tracks.
    rig.state.muted = muted;
    const QImage bare = bareFrame(muted);
    rig.skin.composeFrame();
    // The three starting cells and the indicator. The moved element's own start must equal
    // path.front(), because that cell is subtracted below; otherwise its starting place would stay
    // allowed and a trail there would go unseen.
    const QRegion others = QRegion(trebleRect(rig.state.trebleX)) + bassRect(rig.state.bassX) +
                           markerRect(rig.state.markerX, rig.state.markerY) + indicatorField;
    for (QPoint p : path) {
        move(p);
        // The first flag takes the element off its old place, the second and third together put it
        // at the new one, and the last writes its value to the indicator.
        draw(true, true, true, true);
        // Only the new cell is allowed for the moved element. A cell it has left must match the
        // bare frame again, wherever the new one does not cover it.
        const QRegion allowed = (others - rect(path.front())) + rect(p);
        ASSERT_EQ(differences(bare, rig.skin.bufferImage()) - allowed, QRegion())
            << "at " << p.x() << ", " << p.y();
    }
    // Takes the element off without drawing it again, so its last cell has to match the bare frame
    // too; only the value text remains in the indicator.
    draw(true, false, false, false);
    const QRegion rest = (others - rect(path.front())) + indicatorField;
    EXPECT_EQ(differences(bare, rig.skin.bufferImage()) - rest, QRegion());
}

TEST(DrawKnobs, TonesKnobsLeaveNoTrailAcrossTheWholeGroove) {
    std::vector<QPoint> path;
    // Steps of one pixel make the old and new cells overlap. The old background must then be
    // restored before the new one is remembered, or part of the knob would be saved as background
    // and left behind.
    for (int x = 8; x <= 72; ++x) path.push_back({x, 0});
    for (int x = 72; x >= 8; x -= 3) path.push_back({x, 0});
    for (bool muted : {false, true}) {
        Rig treble;
        // The same as the first x of the path, as expectNoTrail requires.
        treble.state.trebleX = 8;
        expectNoTrail(
            treble, path, muted, [&](QPoint p) { treble.state.trebleX = p.x(); },
            [](QPoint p) { return trebleRect(p.x()); },
            [&](bool a, bool b, bool c, bool d) { treble.skin.drawTrebleKnob(a, b, c, d); });
        Rig bass;
        bass.state.bassX = 8;
        expectNoTrail(
            bass, path, muted, [&](QPoint p) { bass.state.bassX = p.x(); },
            [](QPoint p) { return bassRect(p.x()); },
            [&](bool a, bool b, bool c, bool d) { bass.skin.drawBassKnob(a, b, c, d); });
    }
}

TEST(DrawKnobs, MarkerLeavesNoTrailAcrossTheDisc) {
    // Rows across the whole disc, back and forth over the centre column 39.
    std::vector<QPoint> path{{39, 94}};
    for (int y = 62; y <= 126; y += 2) {
        // Half the width of the disc in this row, for centre (39, 94) and radius 32. Row 62 gives
        // 0, so just x = 39; row 78 gives the root of 768, cut to 27, so x runs from 12 to 66; row
        // 94 gives the full 32.
        const int half = int(std::sqrt(32.0 * 32.0 - (y - 94) * (y - 94)));
        for (int x = 39 - half; x <= 39 + half; x += 2) path.push_back({x, y});
        for (int x = 39 + half; x >= 39 - half; x -= 5) path.push_back({x, y});
    }
    for (bool muted : {false, true}) {
        Rig rig;
        expectNoTrail(
            rig, path, muted,
            [&](QPoint p) { rig.state.markerX = p.x(), rig.state.markerY = p.y(); },
            [](QPoint p) { return markerRect(p.x(), p.y()); },
            [&](bool a, bool b, bool c, bool d) { rig.skin.drawVolumeMarker(a, b, c, d); });
    }
}

TEST(DrawKnobs, ShowValueWritesTheControlsText) {
    Rig rig;
    rig.skin.composeFrame();
    auto field = [&] { return rig.skin.bufferImage().copy(indicatorField); };
    // Draws the text in a rig of its own, so the expected field cannot pick up anything from the
    // skin under test.
    auto textOf = [](const QString& t) {
        Rig other;
        other.skin.showIndicatorText(t);
        return other.skin.bufferImage().copy(indicatorField);
    };
    rig.state.trebleValue = 0;
    rig.skin.drawTrebleKnob(true, true, true, true);
    // The two ends of the value range are not symmetric: 0 reads -14 here, while 65535 reads 15
    // for the bass below.
    EXPECT_EQ(field(), textOf("TREBLE -14 @B"));
    rig.state.bassValue = 65535;
    rig.skin.drawBassKnob(true, true, true, true);
    EXPECT_EQ(field(), textOf("BASS 15 @B"));
    // The figure is not that of the left channel alone: with the right one at its starting value
    // the text is 50, while both at 65535 give 100 in the mute test.
    rig.state.volumeLeft = 65535;
    rig.state.muted = true;  // a drag while muted still shows the volume
    rig.skin.drawVolumeMarker(true, true, true, true);
    EXPECT_EQ(field(), textOf("VOLUME 50"));
    EXPECT_EQ(rig.repaints, 1);  // drawing never repaints by itself
}

TEST(DrawKnobs, AbsentControlDrawsAndShowsNothing) {
    Rig rig;
    rig.skin.composeFrame();
    // The controls vanish after their knobs were drawn, so a draw call that erased before checking
    // for the control would be caught as well.
    rig.state.hasTreble = rig.state.hasBass = rig.state.hasVolume = false;
    // New positions, so that a knob drawn in spite of the missing control would land elsewhere and
    // change the buffer.
    rig.state.trebleX = rig.state.bassX = 70;
    rig.state.markerX = 50;
    const QImage before = rig.skin.bufferImage();
    rig.flushes.clear();
    rig.skin.drawTrebleKnob(true, true, true, true);
    rig.skin.drawBassKnob(true, true, true, true);
    rig.skin.drawVolumeMarker(true, true, true, true);
    EXPECT_EQ(rig.skin.bufferImage(), before);
    EXPECT_TRUE(rig.flushes.empty());
}

TEST(SliderColor, KnobHighlightIsWhiteWhateverTheColour) {
    // Colours keep red in the low byte, so 0x0000FF is pure red. Black and white are the extremes
    // at which a highlight derived from the colour would be likeliest to fail.
    for (Color c : {Color(0x000000), Color(0x64C864), Color(0xFFFFFF), Color(0x0000FF)}) {
        Rig rig;
        rig.skin.composeFrame();
        // The result is not checked, since a colour equal to the current one makes a setter return
        // false, and the highlight has to be white then too.
        rig.skin.applySliderColor(c);
        EXPECT_EQ(rig.skin.images().knobImage.pixel(2, 2), qRgb(255, 255, 255)) << std::hex << c;
        EXPECT_EQ(rig.skin.bufferImage().pixel(trebleKnobAt(20) + QPoint(2, 2)),
                  qRgb(255, 255, 255));
        EXPECT_EQ(rig.skin.bufferImage().pixel(markerAt(39, 94) + QPoint(2, 2)),
                  qRgb(255, 255, 255));
    }
    Rig fresh;  // the prepared skin too
    EXPECT_EQ(fresh.skin.images().knobImage.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(SliderColor, RecoloursKnobsAndButtonsInPlaceOnly) {
    Rig rig;
    rig.skin.composeFrame();
    const QImage before = rig.skin.bufferImage();
    ASSERT_TRUE(rig.skin.applySliderColor(0x000000));
    const QImage& buf = rig.skin.bufferImage();
    // The only places a new slider colour may touch. The indicator is not among them, so the
    // setter must not write any text.
    const QRegion elements = QRegion(trebleRect(20)) + bassRect(60) + markerRect(39, 94) +
                             QRect(normalizeButton, QSize(14, 14)) +
                             QRect(muteButton, QSize(14, 14));
    EXPECT_EQ(differences(before, buf) - elements, QRegion());
    const SkinImages& im = rig.skin.images();
    // With black as the base colour every shade in these pictures ends up black, apart from the
    // white highlight pixel of the knob.
    for (const QImage* image : {&im.normalizeImage, &im.normalizePressedImage, &im.muteImage,
                                &im.mutePressedImage, &im.knobImage})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                if (image == &im.knobImage && x == 2 && y == 2) continue;
                ASSERT_EQ(image->pixel(x, y), qRgb(0, 0, 0));
            }
    expectMasked(buf, im.knobImage, rig.skin.artwork().knobMaskImage, bassKnobAt(60));
    expectMasked(buf, im.muteImage, rig.skin.artwork().muteMaskImage, muteButton);
    // The backgrounds under the knobs are still exact: taking them off shows the bare frame.
    rig.skin.drawTrebleKnob(true, false, false, false);
    rig.skin.drawBassKnob(true, false, false, false);
    rig.skin.drawVolumeMarker(true, false, false, false);
    // The buttons have the new colour and must be left out, but `elements` takes out the knob
    // cells too; only the next check looks under a knob.
    EXPECT_EQ(differences(bareFrame(), buf) - elements, QRegion());
    EXPECT_EQ(buf.copy(trebleRect(20)), bareFrame().copy(trebleRect(20)));
}

TEST(ShowMuteState, SwitchesDiscTracksTrayAndText) {
    Rig rig;
    rig.skin.composeFrame();
    // Drops the icon reported while composing, so that only the switches made below are counted.
    rig.trayIcons.clear();
    const SkinArtwork& art = rig.skin.artwork();
    auto field = [&] { return rig.skin.bufferImage().copy(indicatorField); };
    Rig text;

    rig.state.muted = true;
    rig.skin.showMuteState();
    const QImage& buf = rig.skin.bufferImage();
    expectMasked(buf, rig.skin.volumeList().image(1), art.volumeMaskImage, disc,
                 markerRect(39, 94));
    // The treble knob stands at 20, so just the first 8 columns of the track are sure to be free
    // of it.
    EXPECT_EQ(buf.copy(8, 43, 8, 3), rig.skin.images().toneMutedImage.copy(0, 0, 8, 3));
    EXPECT_EQ(rig.trayIcons, std::vector<bool>{true});
    text.skin.showIndicatorText("MUTED");
    EXPECT_EQ(field(), text.skin.bufferImage().copy(indicatorField));
    // What was drawn under the knobs went into their remembered backgrounds.
    rig.skin.drawTrebleKnob(true, false, false, false);
    rig.skin.drawBassKnob(true, false, false, false);
    rig.skin.drawVolumeMarker(true, false, false, false);
    EXPECT_EQ(differences(bareFrame(true), buf) - indicatorField, QRegion());
    // Puts the knobs back without the erasing step, because they have already been taken off.
    rig.skin.drawTrebleKnob(false, true, true, false);
    rig.skin.drawBassKnob(false, true, true, false);
    rig.skin.drawVolumeMarker(false, true, true, false);

    rig.state.muted = false;
    rig.state.volumeLeft = rig.state.volumeRight = 65535;
    rig.skin.showMuteState();
    expectMasked(buf, rig.skin.volumeList().image(0), art.volumeMaskImage, disc,
                 markerRect(39, 94));
    // One report for each switch, in order: first muted, then unmuted.
    EXPECT_EQ(rig.trayIcons, (std::vector<bool>{true, false}));
    text.skin.showIndicatorText("VOLUME 100");
    EXPECT_EQ(field(), text.skin.bufferImage().copy(indicatorField));
    // The count is still that of composeFrame: switching mute draws into the buffer without asking
    // for a full repaint.
    EXPECT_EQ(rig.repaints, 1);
}

TEST(ShowMuteState, WithoutMuteControlChangesNothing) {
    Rig rig;
    rig.skin.composeFrame();
    rig.trayIcons.clear();
    rig.flushes.clear();
    rig.state.hasMute = false;
    // The flag is set although there is no mute control, so the skin has to look at hasMute before
    // it trusts muted.
    rig.state.muted = true;
    const QImage before = rig.skin.bufferImage();
    rig.skin.showMuteState();
    EXPECT_EQ(rig.skin.bufferImage(), before);
    EXPECT_TRUE(rig.trayIcons.empty());
    EXPECT_TRUE(rig.flushes.empty());
}

TEST(VolumeColours, ChangeWhileMutedRedrawsTheMutedPicturesOnly) {
    Rig rig;
    rig.state.muted = true;
    rig.skin.composeFrame();
    rig.trayIcons.clear();
    const QImage before = rig.skin.bufferImage();
    // Red is the low byte, so this is (128, 0, 0).
    ASSERT_TRUE(rig.skin.applyLowColor(0x000080));
    const QImage& buf = rig.skin.bufferImage();
    // A colour change leaves the mute state alone, so no tray icon is reported even though the
    // disc is redrawn.
    EXPECT_TRUE(rig.trayIcons.empty());
    EXPECT_EQ(rig.repaints, 2);
    // Muted disc bottom row: L = (128, 0, 0) darkened to (96, 0, 0).
    EXPECT_EQ(buf.pixel(8 + 31, 62 + 63), qRgb(96, 0, 0));
    EXPECT_EQ(buf.pixel(8, 52), qRgb(96, 0, 0));  // left end of the muted bass track
    expectMasked(buf, rig.skin.volumeList().image(1), rig.skin.artwork().volumeMaskImage, disc,
                 markerRect(39, 94));
    const QRegion volumeParts = QRegion(QRect(disc, QSize(64, 64))) + QRect(8, 43, 64, 3) +
                                QRect(8, 52, 64, 3) + indicatorField;
    EXPECT_EQ(differences(before, buf) - volumeParts, QRegion());
}

// One row of the setter table: a setter and the images it is expected to rebuild.
struct SetterCase {
    const char* name;
    // With `same` true it passes the value already in force, otherwise a different one, and
    // returns what the setter returned.
    std::function<bool(Skin&, bool same)> apply;
    std::vector<QImage SkinImages::*> changes;
};

std::vector<SetterCase> setterCases() {
    // The default scheme stands for the one a new rig starts with. The changed gradient type is 0,
    // so the default has to be another type for that case to change anything.
    const SchemeColors d;
    using I = SkinImages;
    // The exclusive or with a nonzero number can never give back the same colour and alters all
    // three channels: 0x000000 becomes 0x2040A0 and the other way round.
    auto pick = [](Color current, bool same) { return same ? current : current ^ 0x2040A0; };
    // The lambdas capture by value, since they are called after d and pick are gone.
    return {
        {"GradientType",
         [=](Skin& s, bool same) { return s.applyGradientType(same ? d.gradientType : 0); },
         {&I::volumeImage}},
        {"BkgColor",
         [=](Skin& s, bool same) { return s.applyBkgColor(pick(d.bkgColor, same)); },
         {&I::bkgImage}},
        {"PresetsColor",
         [=](Skin& s, bool same) { return s.applyPresetsColor(pick(d.presetsColor, same)); },
         {&I::presetsImage, &I::minimizeImage}},
        {"SliderColor",
         [=](Skin& s, bool same) { return s.applySliderColor(pick(d.sliderColor, same)); },
         {&I::normalizeImage, &I::normalizePressedImage, &I::muteImage, &I::mutePressedImage,
          &I::knobImage}},
        {"HighColor",
         [=](Skin& s, bool same) { return s.applyHighColor(pick(d.highColor, same)); },
         {&I::volumeImage, &I::toneImage, &I::toneMutedImage}},
        {"MidColor",
         [=](Skin& s, bool same) { return s.applyMidColor(pick(d.midColor, same)); },
         {&I::volumeImage, &I::toneImage, &I::toneMutedImage}},
        {"LowColor",
         [=](Skin& s, bool same) { return s.applyLowColor(pick(d.lowColor, same)); },
         {&I::volumeImage, &I::toneImage, &I::toneMutedImage}},
        {"IndicatorBkgColor",
         [=](Skin& s, bool same) {
             return s.applyIndicatorBkgColor(pick(d.indicatorBkgColor, same));
         },
         {&I::charsetImage}},
        {"IndicatorFrgColor",
         [=](Skin& s, bool same) {
             return s.applyIndicatorFrgColor(pick(d.indicatorFrgColor, same));
         },
         {&I::charsetImage}},
    };
}

// The three remembered backgrounds must stay last: EachValueRecoloursItsOwnImages leaves them out
// by stopping 3 short of the end. An image missing from this list is checked by neither setter
// test.
const std::vector<QImage SkinImages::*> allImages = {&SkinImages::bkgImage,
                                                     &SkinImages::presetsImage,
                                                     &SkinImages::minimizeImage,
                                                     &SkinImages::normalizeImage,
                                                     &SkinImages::normalizePressedImage,
                                                     &SkinImages::muteImage,
                                                     &SkinImages::mutePressedImage,
                                                     &SkinImages::knobImage,
                                                     &SkinImages::volumeImage,
                                                     &SkinImages::toneImage,
                                                     &SkinImages::toneMutedImage,
                                                     &SkinImages::charsetImage,
                                                     &SkinImages::trebleRemImage,
                                                     &SkinImages::bassRemImage,
                                                     &SkinImages::volumeRemImage};

TEST(SchemeSetters, UnchangedValueDoesNothing) {
    for (const SetterCase& c : setterCases()) {
        Rig rig;
        rig.skin.composeFrame();
        const QImage before = rig.skin.bufferImage();
        // Copies of the pictures as they were, not a reference, or the comparison below would set
        // the images against themselves.
        const SkinImages images = rig.skin.images();
        rig.repaints = 0;
        rig.flushes.clear();
        EXPECT_FALSE(c.apply(rig.skin, true)) << c.name;
        EXPECT_EQ(rig.skin.bufferImage(), before) << c.name;
        EXPECT_EQ(rig.repaints, 0) << c.name;
        EXPECT_TRUE(rig.flushes.empty()) << c.name;
        for (auto member : allImages) EXPECT_EQ(rig.skin.images().*member, images.*member);
        EXPECT_EQ(rig.skin.scheme(), SchemeColors{}) << c.name;
    }
}

TEST(SchemeSetters, EachValueRecoloursItsOwnImages) {
    for (const SetterCase& c : setterCases()) {
        Rig rig;
        rig.skin.composeFrame();
        const SkinImages images = rig.skin.images();
        EXPECT_TRUE(c.apply(rig.skin, false)) << c.name;
        EXPECT_NE(rig.skin.scheme(), SchemeColors{}) << c.name;
        // The remembered backgrounds follow what lies under the knobs; other tests check them.
        for (size_t i = 0; i < allImages.size() - 3; ++i) {
            const auto member = allImages[i];
            const bool expected =
                std::find(c.changes.begin(), c.changes.end(), member) != c.changes.end();
            // Works both ways: a listed image has to differ and an unlisted one has to stay equal,
            // so needless rebuilding that alters pixels fails too.
            EXPECT_EQ(rig.skin.images().*member != images.*member, expected)
                << c.name << " image #" << i;
        }
        // Each change reaches the window: a repaint, or the indicator's own flush.
        EXPECT_GE(rig.repaints + int(rig.flushes.size()), 3) << c.name;
    }
}

// The window copies only the changed region to the screen: whatever an operation draws must be
// in it, or the screen keeps a stale picture; a moving knob must not widen it to the window.
TEST(ChangedRegion, HoldsEverythingEachOperationDrewAndNoMore) {
    // `run` performs one operation on a composed rig. `bound` is the largest region it may report,
    // given only where a tight limit matters.
    struct Case {
        const char* name;
        std::function<void(Rig&)> run;
        QRegion bound;  // empty: no bound beyond holding the drawn pixels
    };
    // The cell the marker leaves, the one it enters and its value text; a drag step has no reason
    // to touch more.
    const QRegion markerStep = QRegion(markerRect(39, 94)) + markerRect(45, 90) + indicatorField;
    const std::vector<Case> cases{
        {"marker drag step",
         [](Rig& r) {
             r.state.markerX = 45, r.state.markerY = 90;
             r.skin.drawVolumeMarker(true, true, true, true);
         },
         markerStep},
        {"treble knob",
         [](Rig& r) {
             r.state.trebleX = 30;
             r.skin.drawTrebleKnob(true, true, true, true);
         },
         QRegion(trebleRect(40)) + trebleRect(30) + indicatorField},
        {"bass knob",
         [](Rig& r) {
             // The last flag is false, so no text is written and the indicator is missing from
             // this bound.
             r.state.bassX = 20;
             r.skin.drawBassKnob(true, true, true, false);
         },
         QRegion(bassRect(40)) + bassRect(20)},
        {"mute state", [](Rig& r) { r.state.muted = true, r.skin.showMuteState(); }, {}},
        // What a volume change by another program draws: the disc stays as it is.
        {"outside volume change",
         [](Rig& r) {
             r.state.markerX = 45, r.state.markerY = 90;
             r.skin.drawTrebleKnob(true, true, true, false);
             r.skin.drawBassKnob(true, true, true, false);
             r.skin.drawVolumeMarker(true, true, true, false);
             // The state of mute has not changed, so this may renew the text but must not report
             // the disc; the whole disc would exceed the bound.
             r.skin.showMuteState();
         },
         markerStep + trebleRect(40) + bassRect(40)},
        {"buttons",
         [](Rig& r) {
             for (SkinButton b : {SkinButton::Minimize, SkinButton::Store, SkinButton::Preset3,
                                  SkinButton::Normalize, SkinButton::Mute})
                 r.skin.drawButton(b, true);
         },
         {}},
        {"indicator text", [](Rig& r) { r.skin.showIndicatorText("VOL 12"); }, indicatorField},
        {"volume colours", [](Rig& r) { r.skin.applyHighColor(0x123456); }, {}},
        {"background colour", [](Rig& r) { r.skin.applyBkgColor(0x654321); }, {}},
    };
    for (const Case& c : cases) {
        Rig rig;
        // The bounds above are computed from these starting positions, so the two have to be
        // changed together.
        rig.state.markerX = 39, rig.state.markerY = 94;
        rig.state.trebleX = rig.state.bassX = 40;
        rig.skin.composeFrame();
        // Composing reports the whole buffer. Taking the region here also empties it, so that what
        // follows belongs to the operation alone.
        EXPECT_EQ(rig.skin.takeChangedRegion(), QRegion(rig.skin.bufferImage().rect())) << c.name;
        const QImage before = rig.skin.bufferImage();
        c.run(rig);
        const QRegion changed = rig.skin.takeChangedRegion();
        // The lower limit: each pixel that differs must lie in the reported region.
        EXPECT_EQ(differences(before, rig.skin.bufferImage()) - changed, QRegion()) << c.name;
        if (!c.bound.isEmpty()) {
            // The upper limit: nothing outside the bound may be reported.
            EXPECT_EQ(changed - c.bound, QRegion()) << c.name;
        }
        // Taking the region resets it, so a second call with no drawing in between gets an empty
        // one.
        EXPECT_EQ(rig.skin.takeChangedRegion(), QRegion()) << c.name;
    }
}

}  // namespace
