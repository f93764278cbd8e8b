#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

#include "skin/TSkin.h"
#include "skin/VolumeImages.h"

// Synthetic artwork that makes faults visible: a background with no two neighbouring pixels
// alike (a trail or a shifted copy shows), a distinct grey per button look, and a glyph strip
// whose cells each carry their own dot pattern and a black border column and row that must
// never be copied.
namespace SkinFixture {

inline QImage Grey(QSize size, const std::function<int(int, int)>& level) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int v = level(x, y);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

inline QImage Mask(QSize size, const std::function<bool(int, int)>& black) {
    return Grey(size, [&](int x, int y) { return black(x, y) ? 0 : 255; });
}

inline bool KnobMaskBlack(int x, int y) {
    const int inset = (y == 0 || y == 6) ? 2 : (y == 1 || y == 5) ? 1 : 0;
    return x >= inset && x <= 6 - inset;
}

// Dot (cx, cy) of glyph k in the synthetic strip.
inline bool GlyphDot(int k, int cx, int cy) {
    return ((unsigned(k + 1) * 2654435761u) >> (cx + 4 * cy)) & 1u;
}

inline TSkinArtwork Artwork() {
    TSkinArtwork a;
    a.imPreBkg = Grey({80, 134}, [](int x, int y) { return 20 + (x * 7 + y * 13) % 211; });
    a.imPrePresets =
        Grey({70, 20}, [](int x, int y) { return 40 + (x / 14) * 30 + (y / 10) * 15; });
    a.imPreMinimize = Grey({14, 18}, [](int, int y) { return y < 9 ? 100 : 150; });
    a.imPreNormalize = Grey({14, 14}, [](int x, int) { return 150 + x; });
    a.imPreNormalizePressed = Grey({14, 14}, [](int x, int) { return 60 + x; });
    a.imNormalizeMask = Mask({14, 14}, [](int x, int y) { return x + y < 20; });
    a.imPreMute = Grey({14, 14}, [](int, int y) { return 150 + y; });
    a.imPreMutePressed = Grey({14, 14}, [](int, int y) { return 60 + y; });
    a.imMuteMask = Mask({14, 14}, [](int x, int y) { return (13 - x) + y < 20; });
    a.imPreKnob = Grey({7, 7}, [](int x, int y) { return 30 + x * 20 + y * 5; });
    a.imKnobMask = Mask({7, 7}, KnobMaskBlack);
    a.imVolumeMask = Mask(
        {64, 64}, [](int x, int y) { return x >= DiscRowInset(y) && x <= 63 - DiscRowInset(y); });
    a.imPreCharset = Mask({160, 16}, [](int x, int y) {
        const int cx = x % 5, cy = y % 8;
        if (cx == 4 || cy == 7) return true;  // must never reach the indicator
        return GlyphDot((y / 8) * 32 + x / 5, cx, cy);
    });
    return a;
}

// A skin wired to a state the test sets, recording what it asks of the window.
struct Rig {
    TSkin skin{Artwork()};
    TSkinState state;
    int repaints = 0;
    int positionsReads = 0;
    std::vector<QRect> flushes;
    std::vector<bool> trayIcons;  // true = muted icon

    Rig() {
        state.HasTreble = state.HasBass = state.HasVolume = state.HasMute = true;
        state.TrebleMax = state.BassMax = state.VolumeMax = 65535;
        state.TrebleX = 20;
        state.BassX = 60;
        state.MarkerX = 39;
        state.MarkerY = 94;
        skin.SetHooks({[this] { return state; }, [this] { ++positionsReads; },
                       [this](bool muted) { trayIcons.push_back(muted); }, [this] { ++repaints; },
                       [this](QRect r) { flushes.push_back(r); }});
    }
};

// Pixels where two same-sized images differ, as a region.
inline QRegion Differences(const QImage& a, const QImage& b) {
    QRegion region;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) region += QRect(x, y, 1, 1);
    return region;
}

}  // namespace SkinFixture
