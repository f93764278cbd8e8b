#pragma once

// The tone stage's parameters, one row each: the name and place of the plugin's control port,
// the range the stage holds the value to, where it starts and its unit. Every layer that names,
// carries or shows a parameter is made from this table (the plugin's descriptor, what the sound
// servers are told and report, the filter's gains, the tone device's controls, the readout's
// scale), so that a parameter is declared once. Plain C++: the plugin the server loads is built
// from it.

#include <array>
#include <cstddef>

#include "common/EnumArray.h"

// Bass and Treble are the user's sliders. Loudness is how far (dB) the volume stands below the
// loudness reference, which the stage compensates down to 40 dB (0: none); Headroom is how far
// (dB) the limiter's ceiling may stand above full scale because the real sink attenuates by at
// least that much after the stage, where nothing between them clips.
enum class ToneParameter { Bass, Treble, Loudness, Headroom };
inline constexpr std::size_t kToneParameterCount = 4;

// One value for each parameter, in the table's order.
template <typename T>
using ToneValues = EnumArray<ToneParameter, T, kToneParameterCount>;

// Every parameter, in the table's order, for a loop over them.
inline constexpr std::array<ToneParameter, kToneParameterCount> kEveryToneParameter = [] {
    std::array<ToneParameter, kToneParameterCount> every{};
    for (std::size_t i = 0; i < every.size(); ++i) every[i] = ToneParameter(i);
    return every;
}();

struct ToneParameterInfo {
    const char* name;    // the control port's name, by which the servers set it
    unsigned long port;  // its index among the plugin's ports
    double lowest, highest, byDefault;
    const char* unit;
};

// The sliders' range in whole decibels, for any treble or bass control the readout shows: the
// stage applies what the readout says.
inline constexpr int kToneLowestDecibels = -14;
inline constexpr int kToneHighestDecibels = 15;
// Below this far under the reference the compensation stays as it is there.
inline constexpr int kLoudnessDeepestDecibels = 40;

inline constexpr ToneValues<ToneParameterInfo> kToneParameters{{{
    {"Bass", 2, kToneLowestDecibels, kToneHighestDecibels, 0, "dB"},
    {"Treble", 3, kToneLowestDecibels, kToneHighestDecibels, 0, "dB"},
    {"Loudness", 4, 0, kLoudnessDeepestDecibels, 0, "dB"},
    {"Headroom", 5, 0, kLoudnessDeepestDecibels, 0, "dB"},
}}};

// Every parameter has its row, and starts within its range. A server hands the control values
// over in port order (PulseAudio's control= list) and the plugin's ports follow the table: the
// table keeps that order.
static_assert([] {
    for (std::size_t i = 0; i < kToneParameterCount; ++i) {
        const ToneParameterInfo& p = kToneParameters[i];
        if (!p.name || !p.unit || p.lowest > p.byDefault || p.byDefault > p.highest) return false;
        if (i > 0 && p.port != kToneParameters[i - 1].port + 1) return false;
    }
    return true;
}());
