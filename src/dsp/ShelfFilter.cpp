#include "dsp/ShelfFilter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// Each smoother's time constant: together they take a 1 dB step in about 12 ms and the whole
// range in about 25 ms, well inside two of the server's cycles.
constexpr double kGlideSeconds = 0.0025;
// Closer than this to the target, the gain is the target (far below what anyone hears).
constexpr double kArrived = 1e-4;
// History this small is silence; keeping it would fill the filter with denormal numbers (a
// filter fed silence takes tens of thousands of samples to fall from here to them, so a look
// once a block is enough).
constexpr double kSilent = 1e-30;
// A corner at or beyond half the sample rate has no shelf: it is held below it (a treble corner
// on an 8 kHz stream).
constexpr double kHighestCorner = 0.45;

}  // namespace

ShelfFilter::ShelfFilter(Shape shape, double sampleRate)
    : m_kind(shape.kind), m_slope(shape.slope), m_keepsUnity(shape.unityHz > 0) {
    if (m_keepsUnity) {
        const double w = 2 * std::numbers::pi * shape.unityHz / sampleRate;
        m_unityCos = std::cos(w);
        m_unitySin = std::sin(w);
    }
    const double w0 = 2 * std::numbers::pi * std::min(shape.cornerHz / sampleRate, kHighestCorner);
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
    m_flat = decibels == 0;
    // The shelves of the audio EQ cookbook (R. Bristow-Johnson), normalised by a0.
    const double a = std::pow(10.0, decibels / 40), rootA = std::sqrt(a);
    const double alpha = m_sin / 2 * std::sqrt((a + 1 / a) * (1 / m_slope - 1) + 2);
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
    if (m_keepsUnity && !m_flat) {
        // The response at that frequency, divided out.
        const double level = magnitudeAt(m_unityCos, m_unitySin);
        m_b0 /= level;
        m_b1 /= level;
        m_b2 /= level;
    }
}

double ShelfFilter::magnitudeAt(double cos, double sin) const {
    // |B(z)| / |A(z)| on the unit circle.
    const std::complex<double> z(cos, -sin);
    return std::abs((m_b0 + z * (m_b1 + z * m_b2)) / (1.0 + z * (m_a1 + z * m_a2)));
}

double ShelfFilter::decibelsAt(double hz, double sampleRate) const {
    const double w = 2 * std::numbers::pi * hz / sampleRate;
    return 20 * std::log10(magnitudeAt(std::cos(w), std::sin(w)));
}

void ShelfFilter::filter(const float* in, float* out, std::size_t count) {
    if (count == 0) return;
    if (m_flat) {
        // Flat is the sound itself, bit for bit; the history is what a biquad would keep.
        const double newest = in[count - 1], before = count > 1 ? in[count - 2] : m_x1;
        std::copy(in, in + count, out);
        m_x2 = m_y2 = before;
        m_x1 = m_y1 = newest;
        return;
    }
    const double b0 = m_b0, b1 = m_b1, b2 = m_b2, a1 = m_a1, a2 = m_a2;
    double x1 = m_x1, x2 = m_x2, y1 = m_y1, y2 = m_y2;
    for (std::size_t i = 0; i < count; ++i) {
        const double x = in[i];
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        out[i] = float(y);
    }
    if (std::abs(y1) < kSilent && std::abs(y2) < kSilent) y1 = y2 = 0;
    m_x1 = x1;
    m_x2 = x2;
    m_y1 = y1;
    m_y2 = y2;
}

void ShelfFilter::process(const float* in, float* out, std::size_t count, Glide* trace) {
    std::size_t done = 0;
    while (done < count && isGliding()) {
        const std::size_t n = std::min(kChunk, count - done);
        // The glide over the chunk; the chunk plays on the gain of its middle.
        double middle = m_slow;
        for (std::size_t i = 0; i < n; ++i) {
            if (m_slow != m_target) {
                m_fast += m_step * (m_target - m_fast);
                m_slow += m_step * (m_fast - m_slow);
                if (std::abs(m_target - m_fast) < kArrived &&
                    std::abs(m_target - m_slow) < kArrived)
                    m_fast = m_slow = m_target;
            }
            if (i == n / 2) middle = m_slow;
            if (trace) trace[done + i] = {m_fast, m_slow};
        }
        setCoefficients(isGliding() ? middle : m_target);
        filter(in + done, out + done, n);
        done += n;
    }
    if (done == count) return;
    if (trace) std::fill(trace + done, trace + count, Glide{m_target, m_target});
    filter(in + done, out + done, count - done);
}
