#pragma once

#include <QString>

// What the sound model asks of the window's drawing. All drawing goes into the back buffer;
// only repaint() and the indicator put pixels on screen.
class SoundView {
public:
    virtual ~SoundView() = default;

    // Each of the three elements: put the remembered background back at the drawn position,
    // remember the background at the current position, draw the knob there, show its value.
    virtual void drawTrebleKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) = 0;
    virtual void drawBassKnob(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) = 0;
    virtual void drawVolumeMarker(bool restoreOld, bool saveNew, bool drawKnob, bool showValue) = 0;
    // Disc picture, tone tracks, tray icon and indicator text for the current mute state.
    virtual void showMuteState() = 0;
    // Shows the text on the dot-matrix indicator (upper-cased, cut to 13 characters).
    virtual void showIndicatorText(const QString& text) = 0;
    // Draws the "Store..." button pressed (store mode armed) or in its normal look.
    virtual void drawStoreButton(bool pressed) = 0;
    // Copies the back buffer to the window.
    virtual void repaint() = 0;
};
