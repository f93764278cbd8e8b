#pragma once

#include <QPoint>

// Pure arithmetic of the sound disc and the two tone sliders: window pixels to mixer
// values and back. Values are raw control values within [min, max]; "div" truncates.
namespace DiscGeometry {

constexpr QPoint DiscCentre{39, 94};
constexpr int DiscRadius = 32;
constexpr double Rotation = 0.707;  // the 45-degree turn, both directions
constexpr int VolumeDivisor = 46;
constexpr int ToneDivisor = 64;
constexpr int KnobLeft = 8;    // tone track left + 3
constexpr int KnobRight = 72;  // tone track right - 3
constexpr int KnobWithoutControl = 40;
constexpr QPoint MarkerWithoutControl{24, 94};

// Round to nearest, halves to the even neighbour.
int RoundEven(double x);

// (max - min) div divisor.
int StepOf(int min, int max, int divisor);

// Knob x clamped into the slider's travel.
int ClampKnob(int x);

// The point, pulled onto the disc rim along its ray when it lies outside the disc.
QPoint ClampToDisc(int x, int y);

// Knob x of a tone value. A zero step counts as one; the result stays within the travel.
int KnobFromValue(int value, int min, int step);

// Tone value of a knob x; stays within [min, max] also for a zero step.
int ValueFromKnob(int knobX, int min, int max, int step);

struct TChannelPair {
    int Left = 0;
    int Right = 0;
    bool operator==(const TChannelPair&) const = default;
};

// Marker of two channel volumes: the square turned by 45 degrees and stretched from a
// diamond into a circle. Up is louder; right means the right channel is louder unless
// reverse. A zero step counts as one; the marker never leaves the disc's neighbourhood.
QPoint MarkerFromChannels(TChannelPair channels, int min, int max, int step, bool reverse);

// Channel volumes of a marker, the inverse of MarkerFromChannels, clamped into [min, max].
TChannelPair ChannelsFromMarker(QPoint marker, int min, int max, int step, bool reverse);

}  // namespace DiscGeometry
