#include "skin/VolumeRamp.h"

#include <cmath>

namespace {

int Step(int from, int to, int k) {
    // Halves occur when from - to is odd; nearbyint sends them to the even neighbour.
    return int(std::nearbyint(from - k * double(from - to) / 32.0));
}

Color between(Color from, Color to, int k) {
    return makeColor(Step(redOf(from), redOf(to), k), Step(greenOf(from), greenOf(to), k),
                     Step(blueOf(from), blueOf(to), k));
}

}  // namespace

VolumeRamp volumeRamp(Color high, Color mid, Color low) {
    VolumeRamp ramp{};
    for (int k = 0; k < 32; ++k) ramp[size_t(k)] = between(high, mid, k);
    for (int k = 32; k <= 64; ++k) ramp[size_t(k)] = between(mid, low, k - 32);
    return ramp;
}
