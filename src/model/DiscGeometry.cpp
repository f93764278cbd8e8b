#include "model/DiscGeometry.h"

#include <algorithm>
#include <cmath>

namespace DiscGeometry {

namespace {

// Marker distances up to about 32.5 pixels come out of sane bounds; anything farther
// (bounds that were never read, or a range far below its divisor) goes onto the rim.
constexpr double MarkerReach = 33.0;

// A zero step (range below its divisor, or bounds never read) would divide by zero;
// one unit per pixel keeps the knob and the marker on their tracks.
int UsableStep(int step) {
    return step > 0 ? step : 1;
}

}  // namespace

int RoundEven(double x) {
    return static_cast<int>(std::lrint(x));
}

int StepOf(int min, int max, int divisor) {
    return (max - min) / divisor;
}

int ClampKnob(int x) {
    return std::clamp(x, KnobLeft, KnobRight);
}

QPoint ClampToDisc(int x, int y) {
    const double dx = x - DiscCentre.x();
    const double dy = y - DiscCentre.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d <= DiscRadius) return {x, y};
    return {RoundEven(dx * DiscRadius / d) + DiscCentre.x(),
            RoundEven(dy * DiscRadius / d) + DiscCentre.y()};
}

int KnobFromValue(int value, int min, int step) {
    return ClampKnob((value - min) / UsableStep(step) + KnobLeft);
}

int ValueFromKnob(int knobX, int min, int max, int step) {
    return std::clamp((knobX - KnobLeft) * UsableStep(step) + min, min, std::max(min, max));
}

QPoint MarkerFromChannels(TChannelPair channels, int min, int max, int step, bool reverse) {
    const double l = channels.Left - min;
    const double r = channels.Right - min;
    const double range = max - min;
    const double a = reverse ? l : r;
    const double b = reverse ? r : l;
    double c = a * Rotation - b * Rotation;
    double d = (a + b) * Rotation - range * Rotation;
    if (c != 0 && d != 0) {
        const double k = (std::abs(c) + std::abs(d)) / std::sqrt(c * c + d * d);
        c *= k;
        d *= k;
    }
    const int s = UsableStep(step);
    const int x = RoundEven(c) / s + DiscCentre.x();
    const int y = DiscCentre.y() - RoundEven(d) / s;
    const double dx = x - DiscCentre.x();
    const double dy = y - DiscCentre.y();
    if (dx * dx + dy * dy > MarkerReach * MarkerReach) return ClampToDisc(x, y);
    return {x, y};
}

TChannelPair ChannelsFromMarker(QPoint marker, int min, int max, int step, bool reverse) {
    const int s = UsableStep(step);
    double p = static_cast<double>(marker.x() - DiscCentre.x()) * s;
    double q = static_cast<double>(DiscCentre.y() - marker.y()) * s;
    if (p != 0 && q != 0) {
        const double k = std::sqrt(p * p + q * q) / (std::abs(p) + std::abs(q));
        p *= k;
        q *= k;
    }
    q += static_cast<double>(max - min) * Rotation;
    const double a = (q + p) * Rotation;
    const double b = (q - p) * Rotation;
    const auto channel = [min, max](double x) {
        const int n = RoundEven(x);
        if (n + min > max) return max;
        if (n < 0) return min;
        return n + min;
    };
    if (reverse) return {channel(a), channel(b)};
    return {channel(b), channel(a)};
}

}  // namespace DiscGeometry
