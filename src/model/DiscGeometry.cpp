#include "model/DiscGeometry.h"

#include <algorithm>
#include <cmath>

namespace DiscGeometry {

namespace {

// Marker distances up to about 32.5 pixels come out of sane bounds; anything farther
// (bounds that were never read, or a range far below its divisor) goes onto the rim.
constexpr double markerReach = 33.0;

// A zero step (range below its divisor, or bounds never read) would divide by zero;
// one unit per pixel keeps the knob and the marker on their tracks.
int usableStep(int step) {
    return step > 0 ? step : 1;
}

}  // namespace

int roundEven(double x) {
    return static_cast<int>(std::lrint(x));
}

int stepOf(int min, int max, int divisor) {
    return (max - min) / divisor;
}

int clampKnob(int x) {
    return std::clamp(x, knobLeft, knobRight);
}

QPoint clampToDisc(int x, int y) {
    const double dx = x - discCentre.x();
    const double dy = y - discCentre.y();
    const double d = std::sqrt(dx * dx + dy * dy);
    if (d <= discRadius) return {x, y};
    return {roundEven(dx * discRadius / d) + discCentre.x(),
            roundEven(dy * discRadius / d) + discCentre.y()};
}

int knobFromValue(int value, int min, int step) {
    return clampKnob((value - min) / usableStep(step) + knobLeft);
}

int valueFromKnob(int knobX, int min, int max, int step) {
    return std::clamp((knobX - knobLeft) * usableStep(step) + min, min, std::max(min, max));
}

QPoint markerFromChannels(ChannelPair channels, int min, int max, int step, bool reverse) {
    const double l = channels.left - min;
    const double r = channels.right - min;
    const double range = max - min;
    const double a = reverse ? l : r;
    const double b = reverse ? r : l;
    double c = a * rotation - b * rotation;
    double d = (a + b) * rotation - range * rotation;
    if (c != 0 && d != 0) {
        const double k = (std::abs(c) + std::abs(d)) / std::sqrt(c * c + d * d);
        c *= k;
        d *= k;
    }
    const int s = usableStep(step);
    const int x = roundEven(c) / s + discCentre.x();
    const int y = discCentre.y() - roundEven(d) / s;
    const double dx = x - discCentre.x();
    const double dy = y - discCentre.y();
    if (dx * dx + dy * dy > markerReach * markerReach) return clampToDisc(x, y);
    return {x, y};
}

ChannelPair channelsFromMarker(QPoint marker, int min, int max, int step, bool reverse) {
    const int s = usableStep(step);
    double p = static_cast<double>(marker.x() - discCentre.x()) * s;
    double q = static_cast<double>(discCentre.y() - marker.y()) * s;
    if (p != 0 && q != 0) {
        const double k = std::sqrt(p * p + q * q) / (std::abs(p) + std::abs(q));
        p *= k;
        q *= k;
    }
    q += static_cast<double>(max - min) * rotation;
    const double a = (q + p) * rotation;
    const double b = (q - p) * rotation;
    const auto channel = [min, max](double x) {
        const int n = roundEven(x);
        if (n + min > max) return max;
        if (n < 0) return min;
        return n + min;
    };
    if (reverse) return {channel(a), channel(b)};
    return {channel(b), channel(a)};
}

}  // namespace DiscGeometry
