/*
 * Exercises the skin through its buffer: the mixer state in a Rig is set, one skin call is made,
 * and the pixels are compared with the skin's images, a reference rig or a frame without knobs.
 * The Rig's counters and lists tell which hooks the call used, so tests clear them or count the
 * composing of the frame in. Knobs and marker remember what lies under them, which is why several
 * tests take them off again to see whether the background is intact.
 */
#include <gtest/gtest.h>

#include "SkinFixture.h"
#include "skin/SkinLayout.h"

namespace {

using SkinFixture::Differences;
using SkinFixture::Rig;
using namespace SkinLayout;

// Covers the full rectangle of the knob, masked corners included. The region checks work with such
// cells, not with the exact outline.
QRect TrebleRect(int x) {
    return {TrebleKnobAt(x), Knob};
}
QRect BassRect(int x) {
    return {BassKnobAt(x), Knob};
}
QRect MarkerRect(int x, int y) {
    return {MarkerAt(x, y), Knob};
}

// The frame with every moving element absent: what lies under the knobs and the marker.
QImage Bare(bool muted = false) {
    Rig rig;
    // Clearing these flags removes the knobs and the marker while the disc and the tracks are
    // still drawn.
    rig.state.HasTreble = rig.state.HasBass = rig.state.HasVolume = false;
    rig.state.Muted = muted;
    rig.skin.ComposeFrame();
    // Returned by value, so the picture stays valid when the rig goes out of scope.
    return rig.skin.imBuffer();
}

// The picture `image` drawn at `at` through `mask` should show in `buffer`, except in `skip`.
void ExpectMasked(const QImage& buffer, const QImage& image, const QImage& mask, QPoint at,
                  const QRegion& skip = {}) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            // Grey below 128 in the mask means drawn. The rest belongs to whatever lies beneath
            // and is not compared, and neither is anything in `skip`, which uses buffer
            // coordinates.
            if (qGray(mask.pixel(x, y)) >= 128 || skip.contains(p)) continue;
            ASSERT_EQ(buffer.pixel(p), image.pixel(x, y)) << "at " << p.x() << ", " << p.y();
        }
}

QImage Knobs(const Rig& rig) {
    return rig.skin.ilKnob().Image(0);
}

TEST(ComposeFrame, DrawsTheFrameFromTheMixerStateAndRepaintsOnce) {
    Rig rig;
    // Sets the five hooks by position: state, reading the mixer, tray icon, repaint, flush. Each
    // writes into the rig, so the rig has to live as long as the skin uses them.
    rig.skin.SetHooks({[&] { return rig.state; },
                       [&] {
                           ++rig.positionsReads;
                           // The skin must call this hook before it looks at the state; if it read
                           // the state first, the frame would be drawn unmuted and the tray list
                           // would hold false.
                           rig.state.Muted = true;  // the mixer says muted
                       },
                       [&](bool m) { rig.trayIcons.push_back(m); }, [&] { ++rig.repaints; },
                       [&](QRect r) { rig.flushes.push_back(r); }});
    rig.skin.ComposeFrame();
    const QImage& buf = rig.skin.imBuffer();
    const TSkinImages& im = rig.skin.Images();
    const TSkinArtwork& art = rig.skin.Artwork();

    EXPECT_EQ(rig.positionsReads, 1);
    EXPECT_EQ(rig.trayIcons, std::vector<bool>{true});
    EXPECT_EQ(rig.repaints, 1);
    EXPECT_EQ(buf.copy(MinimizeButton), im.imMinimize.copy(0, 0, 14, 9));
    EXPECT_EQ(buf.copy(5, 28, 70, 10), im.imPresets.copy(0, 0, 70, 10));
    ExpectMasked(buf, im.imNormalize, art.imNormalizeMask, NormalizeButton);
    ExpectMasked(buf, im.imMute, art.imMuteMask, MuteButton);
    // The marker covers part of the muted disc, so its cell is excluded; the marker itself is
    // compared further down.
    ExpectMasked(buf, rig.skin.ilVolume().Image(1), art.imVolumeMask, Disc, MarkerRect(39, 94));
    // The bass knob stands at 60, so the 40 columns from 8 to 47 show the bare track.
    EXPECT_EQ(buf.copy(8, 52, 40, 3), im.imToneMuted.copy(0, 0, 40, 3));  // left of the knob
    // The positions 20, 60 and (39, 94) are those a new rig starts with.
    ExpectMasked(buf, Knobs(rig), art.imKnobMask, TrebleKnobAt(20));
    ExpectMasked(buf, Knobs(rig), art.imKnobMask, BassKnobAt(60));
    ExpectMasked(buf, Knobs(rig), art.imKnobMask, MarkerAt(39, 94));
    // Outside the drawn elements the background shows.
    EXPECT_EQ(buf.copy(0, 0, 60, 14), im.imBkg.copy(0, 0, 60, 14));

    Rig named;
    named.skin.ShowIndicatorText("QUILLOTROPE");
    EXPECT_EQ(buf.copy(IndicatorField), named.skin.imBuffer().copy(IndicatorField));
}

TEST(ComposeFrame, StoreButtonStaysSunkenWhileArmedAlsoAfterABackgroundChange) {
    Rig rig;
    rig.state.StoreMode = true;
    rig.skin.ComposeFrame();
    // Row 10 is where the pressed looks begin. This is a copy, so recolouring the presets later
    // does not alter it.
    const QImage pressed = rig.skin.Images().imPresets.copy(0, 10, 14, 10);
    EXPECT_EQ(rig.skin.imBuffer().copy(StoreButton), pressed);
    EXPECT_EQ(rig.skin.imBuffer().copy(19, 28, 14, 10),
              rig.skin.Images().imPresets.copy(14, 0, 14, 10));
    // The background colour leaves the button's own picture alone, so the old copy still has to
    // match after the redraw.
    ASSERT_TRUE(rig.skin.ApplyBkgColor(0x405060));
    EXPECT_EQ(rig.skin.imBuffer().copy(StoreButton), pressed);
    ASSERT_TRUE(rig.skin.ApplyPresetsColor(0x102030));
    // The picture was rebuilt in the new colour, so the expected pixels are fetched again.
    EXPECT_EQ(rig.skin.imBuffer().copy(StoreButton),
              rig.skin.Images().imPresets.copy(0, 10, 14, 10));
    EXPECT_NE(rig.skin.imBuffer().copy(StoreButton), pressed);
    EXPECT_EQ(rig.repaints, 3);
}

TEST(ComposeFrame, AbsentControlsGetNoKnobButKeepTheirTracks) {
    const QImage bare = Bare();
    Rig rig;
    rig.state.HasTreble = false;
    rig.skin.ComposeFrame();
    // Without its control the treble cell has to look exactly as in the frame that has no knobs.
    EXPECT_EQ(rig.skin.imBuffer().copy(TrebleRect(20)), bare.copy(TrebleRect(20)));
    EXPECT_EQ(bare.copy(8, 43, 64, 3), rig.skin.Images().imTone);
    EXPECT_NE(rig.skin.imBuffer().copy(BassRect(60)), bare.copy(BassRect(60)));
}

TEST(DrawButton, NormalAndPressedLooks) {
    Rig rig;
    rig.skin.ComposeFrame();
    const TSkinImages& im = rig.skin.Images();
    // Stays bound to the skin's buffer, so each draw below is visible through it at once.
    const QImage& buf = rig.skin.imBuffer();
    for (bool pressed : {true, false}) {
        rig.skin.DrawButton(sbMinimize, pressed);
        EXPECT_EQ(buf.copy(MinimizeButton), im.imMinimize.copy(0, pressed ? 9 : 0, 14, 9));
        for (int n = 0; n <= 4; ++n) {
            // The store button and the four after it must follow one another in the enum. With n =
            // 4 the button is at x = 5 + 56 = 61 and its picture at column 56.
            rig.skin.DrawButton(TSkinButton(sbStore + n), pressed);
            EXPECT_EQ(buf.copy(5 + 14 * n, 28, 14, 10),
                      im.imPresets.copy(14 * n, pressed ? 10 : 0, 14, 10))
                << n;
        }
        rig.skin.DrawButton(sbNormalize, pressed);
        ExpectMasked(buf, pressed ? im.imNormalizePressed : im.imNormalize,
                     rig.skin.Artwork().imNormalizeMask, NormalizeButton);
        rig.skin.DrawButton(sbMute, pressed);
        ExpectMasked(buf, pressed ? im.imMutePressed : im.imMute, rig.skin.Artwork().imMuteMask,
                     MuteButton);
    }
    // Drawing a button changes the buffer without calling the repaint hook.
    EXPECT_EQ(rig.repaints, 1);  // only the frame's own
}

// Drags an element along `path`; after every step the buffer differs from the bare frame only
// under the element and in the indicator, and once the element is taken off not at all.
void ExpectNoTrail(Rig& rig, const std::vector<QPoint>& path, bool muted,
                   const std::function<void(QPoint)>& move,
                   const std::function<QRect(QPoint)>& rect,
                   const std::function<void(bool, bool, bool, bool)>& draw) {
    // Both frames need the same mute state, or the disc and the tracks would count as differences.
    rig.state.Muted = muted;
    const QImage bare = Bare(muted);
    rig.skin.ComposeFrame();
    // Taken before the first move. The start of the dragged element has to be path.front(), since
    // that is the cell removed from the allowed region below.
    const QRegion others = QRegion(TrebleRect(rig.state.TrebleX)) + BassRect(rig.state.BassX) +
                           MarkerRect(rig.state.MarkerX, rig.state.MarkerY) + IndicatorField;
    for (QPoint p : path) {
        move(p);
        draw(true, true, true, true);
        // The starting cell is withdrawn and the present one added, so anything the element leaves
        // at an earlier place is reported.
        const QRegion allowed = (others - rect(path.front())) + rect(p);
        ASSERT_EQ(Differences(bare, rig.skin.imBuffer()) - allowed, QRegion())
            << "at " << p.x() << ", " << p.y();
    }
    // Only the erasing flag is set: the element goes and nothing is drawn or written in its place.
    draw(true, false, false, false);
    const QRegion rest = (others - rect(path.front())) + IndicatorField;
    EXPECT_EQ(Differences(bare, rig.skin.imBuffer()) - rest, QRegion());
}

TEST(DrawKnobs, TonesKnobsLeaveNoTrailAcrossTheWholeGroove) {
    std::vector<QPoint> path;
    // Moves pixel by pixel from 8 to 72 and then back by threes down to 9. Neighbouring cells
    // overlap, so restoring the old background after saving the new one would leave traces.
    for (int x = 8; x <= 72; ++x) path.push_back({x, 0});
    for (int x = 72; x >= 8; x -= 3) path.push_back({x, 0});
    for (bool muted : {false, true}) {
        Rig treble;
        treble.state.TrebleX = 8;
        ExpectNoTrail(
            treble, path, muted, [&](QPoint p) { treble.state.TrebleX = p.x(); },
            [](QPoint p) { return TrebleRect(p.x()); },
            [&](bool a, bool b, bool c, bool d) { treble.skin.DrawTrebleKnob(a, b, c, d); });
        Rig bass;
        // The path begins at 8, and the helper expects the knob to start there.
        bass.state.BassX = 8;
        ExpectNoTrail(
            bass, path, muted, [&](QPoint p) { bass.state.BassX = p.x(); },
            [](QPoint p) { return BassRect(p.x()); },
            [&](bool a, bool b, bool c, bool d) { bass.skin.DrawBassKnob(a, b, c, d); });
    }
}

TEST(DrawKnobs, MarkerLeavesNoTrailAcrossTheDisc) {
    // Rows across the whole disc, back and forth over the centre column 39.
    std::vector<QPoint> path{{39, 94}};
    for (int y = 62; y <= 126; y += 2) {
        // From the circle of radius 32 around (39, 94): the outermost rows 62 and 126 give 0 and
        // visit just the centre column, while row 94 gives 32 and runs from x = 7 to 71.
        const int half = int(std::sqrt(32.0 * 32.0 - (y - 94) * (y - 94)));
        for (int x = 39 - half; x <= 39 + half; x += 2) path.push_back({x, y});
        for (int x = 39 + half; x >= 39 - half; x -= 5) path.push_back({x, y});
    }
    for (bool muted : {false, true}) {
        Rig rig;
        ExpectNoTrail(
            rig, path, muted,
            [&](QPoint p) { rig.state.MarkerX = p.x(), rig.state.MarkerY = p.y(); },
            [](QPoint p) { return MarkerRect(p.x(), p.y()); },
            [&](bool a, bool b, bool c, bool d) { rig.skin.DrawVolumeMarker(a, b, c, d); });
    }
}

TEST(DrawKnobs, ShowValueWritesTheControlsText) {
    Rig rig;
    rig.skin.ComposeFrame();
    auto field = [&] { return rig.skin.imBuffer().copy(IndicatorField); };
    // Each text is rendered by a new rig, which keeps the expected picture independent of the
    // drawing under test.
    auto textOf = [](const QString& t) {
        Rig other;
        other.skin.ShowIndicatorText(t);
        return other.skin.imBuffer().copy(IndicatorField);
    };
    // The lowest raw value; the highest, 65535, is used for the bass. The texts give -14 and 15,
    // so the scale has one step more on the upper side.
    rig.state.TrebleValue = 0;
    rig.skin.DrawTrebleKnob(true, true, true, true);
    EXPECT_EQ(field(), textOf("TREBLE -14 @B"));
    rig.state.BassValue = 65535;
    rig.skin.DrawBassKnob(true, true, true, true);
    EXPECT_EQ(field(), textOf("BASS 15 @B"));
    // Only the left channel is raised, and the text gives 50; in the mute test both channels at
    // 65535 give 100.
    rig.state.VolumeLeft = 65535;
    rig.state.Muted = true;  // a drag while muted still shows the volume
    rig.skin.DrawVolumeMarker(true, true, true, true);
    EXPECT_EQ(field(), textOf("VOLUME 50"));
    EXPECT_EQ(rig.repaints, 1);  // drawing never repaints by itself
}

TEST(DrawKnobs, AbsentControlDrawsAndShowsNothing) {
    Rig rig;
    rig.skin.ComposeFrame();
    // Done after composing, so the knobs are in the buffer and must stay there: an absent control
    // may not even be erased.
    rig.state.HasTreble = rig.state.HasBass = rig.state.HasVolume = false;
    rig.state.TrebleX = rig.state.BassX = 70;
    rig.state.MarkerX = 50;
    // The copy keeps its pixels while the skin goes on painting.
    const QImage before = rig.skin.imBuffer();
    rig.flushes.clear();
    rig.skin.DrawTrebleKnob(true, true, true, true);
    rig.skin.DrawBassKnob(true, true, true, true);
    rig.skin.DrawVolumeMarker(true, true, true, true);
    EXPECT_EQ(rig.skin.imBuffer(), before);
    EXPECT_TRUE(rig.flushes.empty());
}

TEST(SliderColor, KnobHighlightIsWhiteWhateverTheColour) {
    for (TColor c : {TColor(0x000000), TColor(0x64C864), TColor(0xFFFFFF), TColor(0x0000FF)}) {
        Rig rig;
        rig.skin.ComposeFrame();
        // A setter returns false for the colour already in force, so the result is left unchecked
        // here.
        rig.skin.ApplySliderColor(c);
        EXPECT_EQ(rig.skin.Images().imKnob.pixel(2, 2), qRgb(255, 255, 255)) << std::hex << c;
        // The highlight must reach the buffer as well as the picture, so the knobs have to be
        // drawn again from the rebuilt image.
        EXPECT_EQ(rig.skin.imBuffer().pixel(TrebleKnobAt(20) + QPoint(2, 2)), qRgb(255, 255, 255));
        EXPECT_EQ(rig.skin.imBuffer().pixel(MarkerAt(39, 94) + QPoint(2, 2)), qRgb(255, 255, 255));
    }
    Rig fresh;  // the prepared skin too
    EXPECT_EQ(fresh.skin.Images().imKnob.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(SliderColor, RecoloursKnobsAndButtonsInPlaceOnly) {
    Rig rig;
    rig.skin.ComposeFrame();
    const QImage before = rig.skin.imBuffer();
    ASSERT_TRUE(rig.skin.ApplySliderColor(0x000000));
    const QImage& buf = rig.skin.imBuffer();
    // Recolouring may change these cells only. Any other pixel, the indicator's included, has to
    // stay as it was.
    const QRegion elements = QRegion(TrebleRect(20)) + BassRect(60) + MarkerRect(39, 94) +
                             QRect(NormalizeButton, QSize(14, 14)) +
                             QRect(MuteButton, QSize(14, 14));
    EXPECT_EQ(Differences(before, buf) - elements, QRegion());
    const TSkinImages& im = rig.skin.Images();
    for (const QImage* image :
         {&im.imNormalize, &im.imNormalizePressed, &im.imMute, &im.imMutePressed, &im.imKnob})
        for (int y = 0; y < image->height(); ++y)
            for (int x = 0; x < image->width(); ++x) {
                // The one pixel of the knob that stays white for any slider colour.
                if (image == &im.imKnob && x == 2 && y == 2) continue;
                ASSERT_EQ(image->pixel(x, y), qRgb(0, 0, 0));
            }
    ExpectMasked(buf, im.imKnob, rig.skin.Artwork().imKnobMask, BassKnobAt(60));
    ExpectMasked(buf, im.imMute, rig.skin.Artwork().imMuteMask, MuteButton);
    // The backgrounds under the knobs are still exact: taking them off shows the bare frame.
    rig.skin.DrawTrebleKnob(true, false, false, false);
    rig.skin.DrawBassKnob(true, false, false, false);
    rig.skin.DrawVolumeMarker(true, false, false, false);
    // The knob cells are part of `elements`, so this covers the surroundings; the treble cell is
    // compared separately below.
    EXPECT_EQ(Differences(Bare(), buf) - elements, QRegion());
    EXPECT_EQ(buf.copy(TrebleRect(20)), Bare().copy(TrebleRect(20)));
}

TEST(ShowMuteState, SwitchesDiscTracksTrayAndText) {
    Rig rig;
    rig.skin.ComposeFrame();
    // Composing has already reported an icon, which would otherwise stand first in the list.
    rig.trayIcons.clear();
    const TSkinArtwork& art = rig.skin.Artwork();
    auto field = [&] { return rig.skin.imBuffer().copy(IndicatorField); };
    // Used only to render the expected texts.
    Rig text;

    rig.state.Muted = true;
    // Redraws the disc and the tracks while the knobs are on them, so the knobs have to be lifted
    // and put back, with the muted pictures remembered beneath.
    rig.skin.ShowMuteState();
    const QImage& buf = rig.skin.imBuffer();
    ExpectMasked(buf, rig.skin.ilVolume().Image(1), art.imVolumeMask, Disc, MarkerRect(39, 94));
    EXPECT_EQ(buf.copy(8, 43, 8, 3), rig.skin.Images().imToneMuted.copy(0, 0, 8, 3));
    EXPECT_EQ(rig.trayIcons, std::vector<bool>{true});
    text.skin.ShowIndicatorText("MUTED");
    EXPECT_EQ(field(), text.skin.imBuffer().copy(IndicatorField));
    // What was drawn under the knobs went into their remembered backgrounds.
    rig.skin.DrawTrebleKnob(true, false, false, false);
    rig.skin.DrawBassKnob(true, false, false, false);
    rig.skin.DrawVolumeMarker(true, false, false, false);
    // With the knobs off, the buffer has to equal a bare frame composed muted. Had the old
    // backgrounds been kept, unmuted patches would show here.
    EXPECT_EQ(Differences(Bare(true), buf) - IndicatorField, QRegion());
    // The first flag is false because nothing is on the track to erase; the last is false to leave
    // the text alone.
    rig.skin.DrawTrebleKnob(false, true, true, false);
    rig.skin.DrawBassKnob(false, true, true, false);
    rig.skin.DrawVolumeMarker(false, true, true, false);

    rig.state.Muted = false;
    // Both channels are full, so unmuting has to replace the mute text with the volume, here 100.
    rig.state.VolumeLeft = rig.state.VolumeRight = 65535;
    rig.skin.ShowMuteState();
    ExpectMasked(buf, rig.skin.ilVolume().Image(0), art.imVolumeMask, Disc, MarkerRect(39, 94));
    EXPECT_EQ(rig.trayIcons, (std::vector<bool>{true, false}));
    text.skin.ShowIndicatorText("VOLUME 100");
    EXPECT_EQ(field(), text.skin.imBuffer().copy(IndicatorField));
    EXPECT_EQ(rig.repaints, 1);
}

TEST(ShowMuteState, WithoutMuteControlChangesNothing) {
    Rig rig;
    rig.skin.ComposeFrame();
    rig.trayIcons.clear();
    rig.flushes.clear();
    rig.state.HasMute = false;
    // A set mute flag without the control must be ignored.
    rig.state.Muted = true;
    const QImage before = rig.skin.imBuffer();
    rig.skin.ShowMuteState();
    EXPECT_EQ(rig.skin.imBuffer(), before);
    EXPECT_TRUE(rig.trayIcons.empty());
    EXPECT_TRUE(rig.flushes.empty());
}

TEST(VolumeColours, ChangeWhileMutedRedrawsTheMutedPicturesOnly) {
    Rig rig;
    rig.state.Muted = true;
    rig.skin.ComposeFrame();
    rig.trayIcons.clear();
    const QImage before = rig.skin.imBuffer();
    // The colour holds red in its low byte, hence (128, 0, 0). Halting at whole quarters, 128 / 4
    // * 3 gives the 96 expected below.
    ASSERT_TRUE(rig.skin.ApplyLowColor(0x000080));
    const QImage& buf = rig.skin.imBuffer();
    EXPECT_TRUE(rig.trayIcons.empty());
    // The frame accounts for one repaint and the setter for the other.
    EXPECT_EQ(rig.repaints, 2);
    // Muted disc bottom row: L = (128, 0, 0) darkened to (96, 0, 0).
    EXPECT_EQ(buf.pixel(8 + 31, 62 + 63), qRgb(96, 0, 0));
    EXPECT_EQ(buf.pixel(8, 52), qRgb(96, 0, 0));  // left end of the muted bass track
    ExpectMasked(buf, rig.skin.ilVolume().Image(1), rig.skin.Artwork().imVolumeMask, Disc,
                 MarkerRect(39, 94));
    // The disc and both tone tracks depend on the volume colours, and the indicator text may be
    // written again; nothing else may change.
    const QRegion volumeParts = QRegion(QRect(Disc, QSize(64, 64))) + QRect(8, 43, 64, 3) +
                                QRect(8, 52, 64, 3) + IndicatorField;
    EXPECT_EQ(Differences(before, buf) - volumeParts, QRegion());
}

struct SetterCase {
    const char* name;
    // Calls one setter with the current value if `same` is true, else with a changed one, and
    // passes on its result.
    std::function<bool(TSkin&, bool same)> apply;
    // Pointers to members, so one table serves the images of whichever skin is being tested.
    std::vector<QImage TSkinImages::*> changes;
};

std::vector<SetterCase> SetterCases() {
    // Taken as the scheme of a new rig. It is copied into the lambdas, which outlive this
    // function.
    const TSkinScheme d;
    using I = TSkinImages;
    // Flipping fixed bits always yields another colour, whatever the default is; 0xFFFFFF becomes
    // 0xDFBF5F.
    auto pick = [](TColor current, bool same) { return same ? current : current ^ 0x2040A0; };
    return {
        {"GradientType",
         [=](TSkin& s, bool same) { return s.ApplyGradientType(same ? d.GradientType : 0); },
         {&I::imVolume}},
        {"BkgColor",
         [=](TSkin& s, bool same) { return s.ApplyBkgColor(pick(d.BkgColor, same)); },
         {&I::imBkg}},
        {"PresetsColor",
         [=](TSkin& s, bool same) { return s.ApplyPresetsColor(pick(d.PresetsColor, same)); },
         {&I::imPresets, &I::imMinimize}},
        {"SliderColor",
         [=](TSkin& s, bool same) { return s.ApplySliderColor(pick(d.SliderColor, same)); },
         {&I::imNormalize, &I::imNormalizePressed, &I::imMute, &I::imMutePressed, &I::imKnob}},
        {"HighColor",
         [=](TSkin& s, bool same) { return s.ApplyHighColor(pick(d.HighColor, same)); },
         {&I::imVolume, &I::imTone, &I::imToneMuted}},
        {"MidColor",
         [=](TSkin& s, bool same) { return s.ApplyMidColor(pick(d.MidColor, same)); },
         {&I::imVolume, &I::imTone, &I::imToneMuted}},
        {"LowColor",
         [=](TSkin& s, bool same) { return s.ApplyLowColor(pick(d.LowColor, same)); },
         {&I::imVolume, &I::imTone, &I::imToneMuted}},
        {"IndicatorBkgColor",
         [=](TSkin& s, bool same) {
             return s.ApplyIndicatorBkgColor(pick(d.IndicatorBkgColor, same));
         },
         {&I::imCharset}},
        {"IndicatorFrgColor",
         [=](TSkin& s, bool same) {
             // Foreground and background of the indicator share one picture, so both setters are
             // expected to rebuild the same image.
             return s.ApplyIndicatorFrgColor(pick(d.IndicatorFrgColor, same));
         },
         {&I::imCharset}},
    };
}

// Order matters at the end: the last three are the remembered backgrounds, which the recolouring
// test skips by count. A new image belongs before them.
const std::vector<QImage TSkinImages::*> AllImages = {&TSkinImages::imBkg,
                                                      &TSkinImages::imPresets,
                                                      &TSkinImages::imMinimize,
                                                      &TSkinImages::imNormalize,
                                                      &TSkinImages::imNormalizePressed,
                                                      &TSkinImages::imMute,
                                                      &TSkinImages::imMutePressed,
                                                      &TSkinImages::imKnob,
                                                      &TSkinImages::imVolume,
                                                      &TSkinImages::imTone,
                                                      &TSkinImages::imToneMuted,
                                                      &TSkinImages::imCharset,
                                                      &TSkinImages::imTrebleRem,
                                                      &TSkinImages::imBassRem,
                                                      &TSkinImages::imVolumeRem};

TEST(SchemeSetters, UnchangedValueDoesNothing) {
    for (const SetterCase& c : SetterCases()) {
        Rig rig;
        rig.skin.ComposeFrame();
        const QImage before = rig.skin.imBuffer();
        // Holds the old pictures by value for the comparison after the setter.
        const TSkinImages images = rig.skin.Images();
        // Cleared after composing, so any repaint or flush counted from here on comes from the
        // setter.
        rig.repaints = 0;
        rig.flushes.clear();
        EXPECT_FALSE(c.apply(rig.skin, true)) << c.name;
        EXPECT_EQ(rig.skin.imBuffer(), before) << c.name;
        EXPECT_EQ(rig.repaints, 0) << c.name;
        EXPECT_TRUE(rig.flushes.empty()) << c.name;
        for (auto member : AllImages) EXPECT_EQ(rig.skin.Images().*member, images.*member);
        // The scheme must still equal the default one, since the value passed was the default.
        EXPECT_EQ(rig.skin.Scheme(), TSkinScheme{}) << c.name;
    }
}

TEST(SchemeSetters, EachValueRecoloursItsOwnImages) {
    for (const SetterCase& c : SetterCases()) {
        Rig rig;
        rig.skin.ComposeFrame();
        const TSkinImages images = rig.skin.Images();
        EXPECT_TRUE(c.apply(rig.skin, false)) << c.name;
        EXPECT_NE(rig.skin.Scheme(), TSkinScheme{}) << c.name;
        // The remembered backgrounds follow what lies under the knobs; other tests check them.
        for (size_t i = 0; i < AllImages.size() - 3; ++i) {
            const auto member = AllImages[i];
            const bool expected =
                std::find(c.changes.begin(), c.changes.end(), member) != c.changes.end();
            // Equality is demanded for the images not listed, so a setter that recolours too much
            // fails just like one that misses an image.
            EXPECT_EQ(rig.skin.Images().*member != images.*member, expected)
                << c.name << " image #" << i;
        }
        // Each change reaches the window: a repaint, or the indicator's own flush.
        EXPECT_GE(rig.repaints + int(rig.flushes.size()), 3) << c.name;
    }
}

}  // namespace
