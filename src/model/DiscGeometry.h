#pragma once

#include <QPoint>

// Pure arithmetic of the sound disc and the two tone sliders: window pixels to mixer
// values and back. Values are raw control values within [min, max]; "div" truncates.
namespace DiscGeometry {

constexpr QPoint discCentre{39, 94};
constexpr int discRadius = 32;
constexpr double rotation = 0.707;  // the 45-degree turn, both directions
constexpr int volumeDivisor = 46;
constexpr int toneDivisor = 64;
constexpr int knobLeft = 8;    // tone track left + 3
constexpr int knobRight = 72;  // tone track right - 3
constexpr int knobWithoutControl = 40;
constexpr QPoint markerWithoutControl{24, 94};

// Round to nearest, halves to the even neighbour.
int roundEven(double x);

// (max - min) div divisor.
int stepOf(int min, int max, int divisor);

// Knob x clamped into the slider's travel.
int clampKnob(int x);

// The point, pulled onto the disc rim along its ray when it lies outside the disc.
QPoint clampToDisc(int x, int y);

// Knob x of a tone value. A zero step counts as one; the result stays within the travel.
int knobFromValue(int value, int min, int step);

// Tone value of a knob x; stays within [min, max] also for a zero step.
int valueFromKnob(int knobX, int min, int max, int step);

struct ChannelPair {
    int left = 0;
    int right = 0;
    bool operator==(const ChannelPair&) const = default;
};

// Marker of two channel volumes: the square turned by 45 degrees and stretched from a
// diamond into a circle. Up is louder; right means the right channel is louder unless
// reverse. A zero step counts as one; the marker never leaves the disc's neighbourhood.
QPoint markerFromChannels(ChannelPair channels, int min, int max, int step, bool reverse);

// Channel volumes of a marker, the inverse of markerFromChannels, clamped into [min, max].
ChannelPair channelsFromMarker(QPoint marker, int min, int max, int step, bool reverse);

}  // namespace DiscGeometry
