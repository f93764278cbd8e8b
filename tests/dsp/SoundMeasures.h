#pragma once

// What a listener would notice in a stretch of samples (full scale = 1), measured the same way
// on buffers in this process and on what a sound server recorded.

#include <cstddef>
#include <span>

namespace SoundMeasures {

// The peak of the wave between the samples as well (a 12 kHz sine at 48 kHz may be sampled
// beside its tops), over the samples from `from` on.
double truePeak(std::span<const float> samples, std::size_t from = 0);
double rms(std::span<const float> samples, std::size_t from = 0);
// The true peak over the RMS: a sine's is the square root of 2, flattened tops give less.
double crestFactor(std::span<const float> samples, std::size_t from = 0);
// The largest change from one sample to the next.
double largestStep(std::span<const float> samples, std::size_t from = 0);
// The largest second difference of each `window` samples, the loudest over the median one:
// a click stands out as a window far above the others.
double clickRatio(std::span<const float> samples, std::size_t window);

}  // namespace SoundMeasures
