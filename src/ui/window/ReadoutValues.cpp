#include "ui/window/ReadoutValues.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "dsp/ToneParameters.h"
#include "skin/ValueText.h"

using DiscGeometry::ChannelPair;

namespace ReadoutValues {

namespace {

// Two channels summing to `total`, the right one `lead` units above the left, as far as the
// bounds leave room for that lead. Each is rounded on its own, so that level channels stay level
// (the sum may then be a unit off, far below a percent).
ChannelPair split(double total, double lead, int min, int max) {
    total = std::clamp(total, 2.0 * min, 2.0 * max);
    const double room = std::min(total - 2.0 * min, 2.0 * max - total);
    lead = std::clamp(lead, -room, room);
    const auto channel = [min, max](double v) { return std::clamp(int(std::lround(v)), min, max); };
    return {channel((total - lead) / 2), channel((total + lead) / 2)};
}

}  // namespace

ChannelPair channelsForVolume(ChannelPair now, int percent, int min, int max) {
    const double range = double(max) - min;
    if (range <= 0) return now;
    // The readout's volume is (left + right) * 50 / range.
    const double total = std::clamp(percent, 0, 100) * range / 50;
    return split(total, double(now.right) - now.left, min, max);
}

ChannelPair channelsForBalance(ChannelPair now, int lead, int min, int max) {
    const double range = double(max) - min;
    if (range <= 0) return now;
    // The readout's lead is (right - left) * 100 / range.
    return split(double(now.left) + now.right, std::clamp(lead, -100, 100) * range / 100, min,
                 max);
}

int toneValueForDecibels(int decibels, int min, int max) {
    if (max <= min) return min;
    int best = min;
    int bestMiss = INT_MAX;
    const auto consider = [&](long long value) {
        const int v = int(std::clamp<long long>(value, min, max));
        const int miss = std::abs(ValueText::toneDecibels(v, min, max) - decibels);
        if (miss < bestMiss) {
            best = v;
            bestMiss = miss;
        }
    };
    constexpr int steps = kToneHighestDecibels - kToneLowestDecibels;
    const long long step = (static_cast<long long>(max) - min) / steps;
    if (step > 0) {
        // A step of values for each decibel: the middle of each.
        for (int d = 0; d <= steps; ++d) consider(d * step + step / 2);
    } else {
        // A range too small for a step of each: fewer values than decibels.
        for (long long v = min; v <= max; ++v) consider(v);
    }
    return best;
}

}  // namespace ReadoutValues
