/*
 * Turns a stretch of float samples into single figures for peak, level and roughness. The
 * functions keep no state between calls apart from one constant table of interpolation weights,
 * built on first use, which the peak search reads for points between samples. The crest factor is
 * built from the peak and the RMS, so both cover the same samples from `from` on.
 */
#include "SoundMeasures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace SoundMeasures {

namespace {

constexpr int kOver = 8;    // points looked at between two samples
constexpr int kReach = 16;  // samples on each side that make up one of them

// Windowed-sinc weights for each point between two samples.
const auto& weights() {
    static const auto table = [] {
        std::array<std::array<double, 2 * kReach + 1>, kOver> w{};
        for (int k = 0; k < kOver; ++k) {
            for (int j = -kReach; j <= kReach; ++j) {
                // Distance from sample j to the point k/8 past the centre sample: k = 4, j = 0
                // gives -0.5 and a weight of about 0.635.
                const double t = j - double(k) / kOver;
                const double sinc =
                    t == 0 ? 1 : std::sin(std::numbers::pi * t) / (std::numbers::pi * t);
                // Dividing by kReach + 1 keeps the window above zero at the farthest distance,
                // 16.875.
                const double hann = 0.5 + 0.5 * std::cos(std::numbers::pi * t / (kReach + 1));
                w[k][j + kReach] = sinc * hann;
            }
        }
        return w;
    }();
    return table;
}

}  // namespace

double truePeak(std::span<const float> s, std::size_t from) {
    double peak = 0;
    for (std::size_t i = from; i < s.size(); ++i) {
        peak = std::max(peak, double(std::abs(s[i])));
        // Without 16 neighbours on both sides only the sample itself counts; the neighbours may
        // lie before `from`.
        if (i < kReach || i + kReach >= s.size()) continue;
        // k = 0 would be the sample itself, already taken above.
        for (int k = 1; k < kOver; ++k) {
            double v = 0;
            for (int j = -kReach; j <= kReach; ++j) v += s[i + j] * weights()[k][j + kReach];
            peak = std::max(peak, std::abs(v));
        }
    }
    return peak;
}

double rms(std::span<const float> s, std::size_t from) {
    double sum = 0;
    for (std::size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return s.size() > from ? std::sqrt(sum / double(s.size() - from)) : 0;
}

double crestFactor(std::span<const float> s, std::size_t from) {
    return truePeak(s, from) / rms(s, from);
}

double largestStep(std::span<const float> s, std::size_t from) {
    double largest = 0;
    for (std::size_t i = from + 1; i < s.size(); ++i)
        largest = std::max(largest, double(std::abs(s[i] - s[i - 1])));
    return largest;
}

double clickRatio(std::span<const float> s, std::size_t window) {
    std::vector<double> windows;
    // Starts at 2 because a second difference reads two samples back; an incomplete last window is
    // dropped.
    for (std::size_t from = 2; from + window <= s.size(); from += window) {
        double largest = 0;
        for (std::size_t i = from; i < from + window; ++i)
            largest = std::max(largest, double(std::abs(s[i] - 2 * s[i - 1] + s[i - 2])));
        windows.push_back(largest);
    }
    if (windows.empty()) return 0;
    std::vector<double> sorted = windows;
    // Only the middle element needs its sorted place; of four windows that is the third smallest.
    std::nth_element(sorted.begin(), sorted.begin() + long(sorted.size() / 2), sorted.end());
    return *std::max_element(windows.begin(), windows.end()) / sorted[sorted.size() / 2];
}

}  // namespace SoundMeasures
