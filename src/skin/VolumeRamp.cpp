#include "skin/VolumeRamp.h"

#include <cmath>

namespace {

int Step(int from, int to, int k) {
    // Halves occur when from - to is odd; nearbyint sends them to the even neighbour.
    return int(std::nearbyint(from - k * double(from - to) / 32.0));
}

TColor Between(TColor from, TColor to, int k) {
    return MakeColor(Step(RedOf(from), RedOf(to), k), Step(GreenOf(from), GreenOf(to), k),
                     Step(BlueOf(from), BlueOf(to), k));
}

}  // namespace

TVolumeRamp VolumeRamp(TColor high, TColor mid, TColor low) {
    TVolumeRamp ramp{};
    for (int k = 0; k < 32; ++k) ramp[size_t(k)] = Between(high, mid, k);
    for (int k = 32; k <= 64; ++k) ramp[size_t(k)] = Between(mid, low, k - 32);
    return ramp;
}
