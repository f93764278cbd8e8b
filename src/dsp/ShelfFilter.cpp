#include "dsp/ShelfFilter.h"

#include <cmath>
#include <numbers>

namespace {

// Each smoother's time constant: together they take a 1 dB step in about 12 ms and the whole
// range in about 25 ms, well inside two of the server's cycles.
constexpr double kGlideSeconds = 0.0025;
// Closer than this to the target, the gain is the target (far below what anyone hears).
constexpr double kArrived = 1e-4;
// The shelf's slope (1 is the steepest without overshoot): 0.7 gives 12 to 13 dB at 60 Hz and
// 10 kHz at the ends of the range while the middle of the spectrum keeps its level.
constexpr double kSlope = 0.7;
// History this small is silence; keeping it would fill the filter with denormal numbers.
constexpr double kSilent = 1e-30;

}  // namespace

ShelfFilter::ShelfFilter(Kind kind, double cornerHz, double sampleRate) : m_kind(kind) {
    const double w0 = 2 * std::numbers::pi * cornerHz / sampleRate;
    m_cos = std::cos(w0);
    m_sin = std::sin(w0);
    m_step = 1 - std::exp(-1 / (kGlideSeconds * sampleRate));
}

void ShelfFilter::setTarget(double decibels) {
    m_target = decibels;
}

void ShelfFilter::jumpToTarget() {
    m_fast = m_slow = m_target;
    setCoefficients(m_target);
}

void ShelfFilter::clearHistory() {
    m_x1 = m_x2 = m_y1 = m_y2 = 0;
}

void ShelfFilter::resumeAfter(float in1, float in2, float out1, float out2, Glide glide) {
    m_x1 = in1;
    m_x2 = in2;
    m_y1 = out1;
    m_y2 = out2;
    m_fast = glide.fast;
    m_slow = glide.slow;
    setCoefficients(m_slow);
}

void ShelfFilter::setCoefficients(double decibels) {
    // The shelves of the audio EQ cookbook (R. Bristow-Johnson), normalised by a0.
    const double a = std::pow(10.0, decibels / 40), rootA = std::sqrt(a);
    const double alpha = m_sin / 2 * std::sqrt((a + 1 / a) * (1 / kSlope - 1) + 2);
    const double up = a + 1, down = a - 1, wide = 2 * rootA * alpha;
    const double sign = m_kind == Kind::Low ? 1 : -1;
    const double b0 = a * (up - sign * down * m_cos + wide);
    const double b1 = sign * 2 * a * (down - sign * up * m_cos);
    const double b2 = a * (up - sign * down * m_cos - wide);
    const double a0 = up + sign * down * m_cos + wide;
    const double a1 = -sign * 2 * (down + sign * up * m_cos);
    const double a2 = up + sign * down * m_cos - wide;
    m_b0 = b0 / a0;
    m_b1 = b1 / a0;
    m_b2 = b2 / a0;
    m_a1 = a1 / a0;
    m_a2 = a2 / a0;
}

void ShelfFilter::process(const float* in, float* out, std::size_t count, Glide* trace) {
    for (std::size_t i = 0; i < count; ++i) {
        if (m_slow != m_target) {
            m_fast += m_step * (m_target - m_fast);
            m_slow += m_step * (m_fast - m_slow);
            if (std::abs(m_target - m_fast) < kArrived && std::abs(m_target - m_slow) < kArrived)
                m_fast = m_slow = m_target;
            setCoefficients(m_slow);
        }
        const double x = in[i];
        double y;
        if (m_slow == 0) {
            y = x;  // flat is the sound itself, bit for bit
        } else {
            y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
            if (std::abs(y) < kSilent) y = 0;
        }
        m_x2 = m_x1;
        m_x1 = x;
        m_y2 = m_y1;
        m_y1 = y;
        out[i] = float(y);
        if (trace) trace[i] = {m_fast, m_slow};
    }
}
