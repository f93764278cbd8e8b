#pragma once

#include <QImage>

// The pristine grey artwork and the masks of the skin, never changed after loading.
struct TSkinArtwork {
    QImage imPreBkg;               // 80 x 134
    QImage imPrePresets;           // 70 x 20: five cells, normal row over pressed row
    QImage imPreMinimize;          // 14 x 18: normal rows 0-8, pressed rows 9-17
    QImage imPreNormalize;         // 14 x 14
    QImage imPreNormalizePressed;  // 14 x 14
    QImage imNormalizeMask;        // 14 x 14, black = drawn
    QImage imPreMute;              // 14 x 14
    QImage imPreMutePressed;       // 14 x 14
    QImage imMuteMask;             // 14 x 14
    QImage imPreKnob;              // 7 x 7
    QImage imKnobMask;             // 7 x 7
    QImage imVolumeMask;           // 64 x 64
    QImage imPreCharset;           // 160 x 16, black dots on white

    // Loads the pictures from the program's resources (":/skin/...").
    static TSkinArtwork FromResources();

    // Every picture at its fixed size in RGB32. A missing picture becomes plain face grey and a
    // missing mask plain white, so a damaged install draws nothing wrong instead of crashing;
    // a wrongly sized one is cut or padded the same way.
    void Conform();
};
