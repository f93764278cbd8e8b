#pragma once

#include <QImage>

// The pristine grey artwork and the masks of the skin, never changed after loading.
struct SkinArtwork {
    QImage preBkgImage;               // 80 x 134
    QImage prePresetsImage;           // 70 x 20: five cells, normal row over pressed row
    QImage preMinimizeImage;          // 14 x 18: normal rows 0-8, pressed rows 9-17
    QImage preNormalizeImage;         // 14 x 14
    QImage preNormalizePressedImage;  // 14 x 14
    QImage normalizeMaskImage;        // 14 x 14, black = drawn
    QImage preMuteImage;              // 14 x 14
    QImage preMutePressedImage;       // 14 x 14
    QImage muteMaskImage;             // 14 x 14
    QImage preKnobImage;              // 7 x 7
    QImage knobMaskImage;             // 7 x 7
    QImage volumeMaskImage;           // 64 x 64
    QImage preCharsetImage;           // 160 x 16, black dots on white

    // Loads the pictures from the program's resources (":/skin/...").
    static SkinArtwork fromResources();

    // Every picture at its fixed size in RGB32. A missing picture becomes plain face grey and a
    // missing mask plain white, so a damaged install draws nothing wrong instead of crashing;
    // a wrongly sized one is cut or padded the same way.
    void conform();
};
