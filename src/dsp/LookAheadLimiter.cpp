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

void LookAheadLimiter::setCeilingAbove(double decibels) {
    m_ceiling = float(kCeiling * std::pow(10.0, decibels / 20));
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
    const double full = double(length);
    // At rest (no sample over the ceiling in view, every gain 1) and none in this block either:
    // the block only passes through the delay line, which swapping with it does.
    if (m_peak.size == 0 && m_gain == 1 && m_gainSum >= full &&
        std::all_of(samples, samples + count,
                    [c = m_ceiling](float v) { return std::abs(v) <= c; })) {
        for (std::size_t done = 0; done < count;) {
            const std::size_t n = std::min(count - done, length - m_at);
            std::swap_ranges(samples + done, samples + done + n, m_ahead.begin() + long(m_at));
            done += n;
            m_at = m_at + n == length ? 0 : m_at + n;
        }
        m_now += count;
        return;
    }
    // The state in locals: the samples could otherwise be the state itself for the compiler,
    // which would then read it back from memory after every store.
    const std::size_t capacity = m_peak.level.size(), window = m_peak.window;
    float* const ahead = m_ahead.data();
    double* const gains = m_gains.data();
    float* const level = m_peak.level.data();
    std::size_t* const leaves = m_peak.leaves.data();
    std::size_t head = m_peak.head, size = m_peak.size, now = m_now, at = m_at;
    double gain = m_gain, gainSum = m_gainSum;
    const double release = m_release, perGain = 1.0 / full;
    const float ceiling = m_ceiling;
    for (std::size_t i = 0; i < count; ++i) {
        const float in = samples[i], magnitude = std::abs(in);
        // The loudest of the window over the ceiling (only those change the gain): a falling
        // run of candidates, each with the time it leaves.
        if (magnitude > ceiling) {
            while (size > 0) {
                std::size_t last = head + size - 1;
                if (last >= capacity) last -= capacity;
                if (level[last] > magnitude) break;
                --size;
            }
            std::size_t slot = head + size;
            if (slot >= capacity) slot -= capacity;
            level[slot] = magnitude;
            leaves[slot] = now + window;
            ++size;
        }
        if (size > 0 && leaves[head] <= now) {
            if (++head == capacity) head = 0;
            --size;
        }
        ++now;

        const double wanted = size > 0 ? double(ceiling) / level[head] : 1.0;
        gain = std::min(wanted, gain + release * (1 - gain));
        if (1 - gain < kUnity) gain = 1;

        gainSum += gain - gains[at];
        gains[at] = gain;
        const float out = ahead[at];
        ahead[at] = in;
        if (++at == length) {
            at = 0;
            // Sums of fractions drift; once a round the sum starts afresh.
            gainSum = 0;
            for (std::size_t k = 0; k < length; ++k) gainSum += gains[k];
        }
        // The mean of gains that each saw this sample keeps it below the ceiling, but for the
        // rounding of the product.
        samples[i] =
            gainSum >= full ? out : std::clamp(float(out * (gainSum * perGain)), -ceiling, ceiling);
    }
    m_peak.head = head;
    m_peak.size = size;
    m_now = now;
    m_at = at;
    m_gain = gain;
    m_gainSum = gainSum;
}
