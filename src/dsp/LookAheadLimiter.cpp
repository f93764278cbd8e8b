#include "dsp/LookAheadLimiter.h"

#include <algorithm>
#include <cmath>

namespace {

// At least the half wave of the lowest bass the shelf lifts (50 Hz): a steady tone keeps its
// peak in view and so its gain.
constexpr double kHoldSeconds = 0.02;
constexpr double kReleaseSeconds = 0.1;
// Closer than this to 1, the gain is 1 (quiet sound is passed as it is).
constexpr double kUnity = 1e-6;

}  // namespace

float LookAheadLimiter::RunningPeak::push(float magnitude, std::size_t now) {
    const std::size_t capacity = level.size();
    const auto wrap = [capacity](std::size_t i) { return i >= capacity ? i - capacity : i; };
    while (size > 0 && level[wrap(head + size - 1)] <= magnitude) --size;
    const std::size_t at = wrap(head + size);
    level[at] = magnitude;
    leaves[at] = now + window;
    ++size;
    if (leaves[head] <= now) {
        head = wrap(head + 1);
        --size;
    }
    return level[head];
}

LookAheadLimiter::LookAheadLimiter(double sampleRate, double aheadSeconds)
    : m_ahead(std::max<std::size_t>(1, std::size_t(std::lround(aheadSeconds * sampleRate)))),
      m_gains(m_ahead.size(), 1.0),
      m_release(1 - std::exp(-1 / (kReleaseSeconds * sampleRate))) {
    // Every gain the output's gain is averaged from sees the sample that goes out with it: the
    // peak is taken over the look-ahead, one sample more, and the hold.
    m_peak.window = m_ahead.size() + 1 + std::size_t(std::lround(kHoldSeconds * sampleRate));
    m_peak.level.resize(m_peak.window + 1);
    m_peak.leaves.resize(m_peak.window + 1);
    clearHistory();
}

void LookAheadLimiter::clearHistory() {
    std::fill(m_ahead.begin(), m_ahead.end(), 0.0f);
    std::fill(m_gains.begin(), m_gains.end(), 1.0);
    m_gainSum = double(m_gains.size());
    m_gain = 1;
    m_at = 0;
    m_peak.head = m_peak.size = 0;
}

void LookAheadLimiter::process(float* samples, std::size_t count) {
    const std::size_t length = m_ahead.size();
    for (std::size_t i = 0; i < count; ++i) {
        const float in = samples[i];
        const float peak = m_peak.push(std::abs(in), m_now++);
        const double wanted = peak > kCeiling ? double(kCeiling) / peak : 1.0;
        m_gain = std::min(wanted, m_gain + m_release * (1 - m_gain));
        if (1 - m_gain < kUnity) m_gain = 1;

        m_gainSum += m_gain - m_gains[m_at];
        m_gains[m_at] = m_gain;
        const float out = m_ahead[m_at];
        m_ahead[m_at] = in;
        if (++m_at == length) {
            m_at = 0;
            // Sums of fractions drift; once a round the sum starts afresh.
            m_gainSum = 0;
            for (double g : m_gains) m_gainSum += g;
        }
        // The mean of gains that each saw this sample keeps it below the ceiling, but for the
        // rounding of the product.
        samples[i] = m_gainSum >= double(length)
                         ? out
                         : std::clamp(float(out * (m_gainSum / length)), -kCeiling, kCeiling);
    }
}
