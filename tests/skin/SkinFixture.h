#pragma once

#include <QImage>
#include <QRect>
#include <functional>
#include <vector>

#include "skin/Skin.h"
#include "skin/VolumeImages.h"

// Synthetic artwork that makes faults visible: a background with no two neighbouring pixels
// alike (a trail or a shifted copy shows), a distinct grey per button look, and a glyph strip
// whose cells each carry their own dot pattern and a black border column and row that must
// never be copied.
namespace SkinFixture {

inline QImage grey(QSize size, const std::function<int(int, int)>& level) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int v = level(x, y);
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

inline QImage mask(QSize size, const std::function<bool(int, int)>& black) {
    return grey(size, [&](int x, int y) { return black(x, y) ? 0 : 255; });
}

inline bool knobMaskBlack(int x, int y) {
    const int inset = (y == 0 || y == 6) ? 2 : (y == 1 || y == 5) ? 1 : 0;
    return x >= inset && x <= 6 - inset;
}

// Dot (cx, cy) of glyph k in the synthetic strip.
inline bool glyphDot(int k, int cx, int cy) {
    return ((unsigned(k + 1) * 2654435761u) >> (cx + 4 * cy)) & 1u;
}

inline SkinArtwork artwork() {
    SkinArtwork a;
    a.preBkgImage = grey({80, 134}, [](int x, int y) { return 20 + (x * 7 + y * 13) % 211; });
    a.prePresetsImage =
        grey({70, 20}, [](int x, int y) { return 40 + (x / 14) * 30 + (y / 10) * 15; });
    a.preMinimizeImage = grey({14, 18}, [](int, int y) { return y < 9 ? 100 : 150; });
    a.preNormalizeImage = grey({14, 14}, [](int x, int) { return 150 + x; });
    a.preNormalizePressedImage = grey({14, 14}, [](int x, int) { return 60 + x; });
    a.normalizeMaskImage = mask({14, 14}, [](int x, int y) { return x + y < 20; });
    a.preMuteImage = grey({14, 14}, [](int, int y) { return 150 + y; });
    a.preMutePressedImage = grey({14, 14}, [](int, int y) { return 60 + y; });
    a.muteMaskImage = mask({14, 14}, [](int x, int y) { return (13 - x) + y < 20; });
    a.preKnobImage = grey({7, 7}, [](int x, int y) { return 30 + x * 20 + y * 5; });
    a.knobMaskImage = mask({7, 7}, knobMaskBlack);
    a.volumeMaskImage = mask(
        {64, 64}, [](int x, int y) { return x >= discRowInset(y) && x <= 63 - discRowInset(y); });
    a.preCharsetImage = mask({160, 16}, [](int x, int y) {
        const int cx = x % 5, cy = y % 8;
        if (cx == 4 || cy == 7) return true;  // must never reach the indicator
        return glyphDot((y / 8) * 32 + x / 5, cx, cy);
    });
    return a;
}

// A skin wired to a state the test sets, recording what it asks of the window.
struct Rig {
    Skin skin{artwork()};
    SkinState state;
    int repaints = 0;
    int positionsReads = 0;
    std::vector<QRect> flushes;
    std::vector<bool> trayIcons;  // true = muted icon

    Rig() {
        state.hasTreble = state.hasBass = state.hasVolume = state.hasMute = true;
        state.trebleMax = state.bassMax = state.volumeMax = 65535;
        state.trebleX = 20;
        state.bassX = 60;
        state.markerX = 39;
        state.markerY = 94;
        skin.setHooks({[this] { return state; }, [this] { ++positionsReads; },
                       [this](bool muted) { trayIcons.push_back(muted); }, [this] { ++repaints; },
                       [this](QRect r) { flushes.push_back(r); }});
    }
};

// Pixels where two same-sized images differ, as a region.
inline QRegion differences(const QImage& a, const QImage& b) {
    QRegion region;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) region += QRect(x, y, 1, 1);
    return region;
}

}  // namespace SkinFixture
