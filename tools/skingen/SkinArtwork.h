#pragma once

#include <QImage>

// The skin's grey artwork and masks, drawn from the layout the window code relies on: the
// sizes, positions, mask rows and grey levels (black, 127, the face grey, 223, 255) are fixed;
// the bevels, the ring and the lettering are this program's own drawing. Grey pictures are
// 24-bit with R = G = B; masks are pure black (drawn) on pure white.
class SkinArtwork {
public:
    static QImage background();             // 80 x 134
    static QImage presets();                // 70 x 20, normal row above, pressed row below
    static QImage minimize();               // 14 x 18, normal rows 0-8, pressed rows 9-17
    static QImage normalize(bool pressed);  // 14 x 14
    static QImage mute(bool pressed);       // 14 x 14
    static QImage knob();                   // 7 x 7
    static QImage normalizeMask();
    static QImage muteMask();
    static QImage knobMask();
    static QImage volumeMask();  // 64 x 64
    static QImage charset();     // 160 x 16, black dots on white

    // Face greys the recolouring maps onto the scheme colour.
    static constexpr int kFace = 191;
    static constexpr int kButtonFace = 192;
};
