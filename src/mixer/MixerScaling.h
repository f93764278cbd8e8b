#pragma once

// Conversions between a sound system's raw values and the mixer convention of 0..65535, chosen
// so that a value written and read back comes back unchanged.

#include <algorithm>
#include <cstdint>

namespace MixerScaling {

inline constexpr int64_t kFull = 65535;

// A raw value in [minimum, maximum] to 0..65535 (0 when the range is empty).
constexpr int32_t rawToMixer(int64_t raw, int64_t minimum, int64_t maximum) {
    const int64_t span = maximum - minimum;
    if (span <= 0) return 0;
    raw = std::clamp(raw, minimum, maximum);
    return int32_t(((raw - minimum) * kFull + span / 2) / span);
}

// 0..65535 to a raw value in [minimum, maximum].
constexpr int64_t mixerToRaw(int64_t value, int64_t minimum, int64_t maximum) {
    const int64_t span = maximum - minimum;
    if (span <= 0) return minimum;
    value = std::clamp<int64_t>(value, 0, kFull);
    return std::clamp(minimum + (value * span + kFull / 2) / kFull, minimum, maximum);
}

// The sound server's volume (65536 = 100%) to 0..65535; louder than 100% reads as 65535.
constexpr int32_t pulseToMixer(uint32_t volume) {
    return int32_t(std::min<int64_t>((int64_t(volume) * kFull + 32768) / 65536, kFull));
}

constexpr uint32_t mixerToPulse(int64_t value) {
    value = std::clamp<int64_t>(value, 0, kFull);
    return uint32_t((value * 65536 + kFull / 2) / kFull);
}

}  // namespace MixerScaling
