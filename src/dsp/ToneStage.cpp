#include "dsp/ToneStage.h"

#include <algorithm>
#include <cmath>

namespace {

// How far back a rewind may reach: PulseAudio goes back at most the real sink's buffer, 2 s on
// a sound card's sink.
constexpr double kRewindSeconds = 2.5;
// Samples of the new block that must match what was heard (fewer when the block is shorter).
constexpr std::size_t kMatch = 64;
// The largest difference, in energy, between a stretch played again and the first time.
constexpr double kCloseEnough = 1e-4;
// What the limiter is given again before the point found: its look-ahead and hold, and more.
constexpr double kReplaySeconds = 0.04;

}  // namespace

ToneStage::ToneStage(double sampleRate)
    : m_bass(ShelfFilter::Kind::Low, kBassHz, sampleRate),
      m_treble(ShelfFilter::Kind::High, kTrebleHz, sampleRate),
      m_limiter(sampleRate) {
    const auto size = std::size_t((kRewindSeconds + kReplaySeconds) * sampleRate);
    m_heard.in.resize(size);
    m_heard.afterBass.resize(size);
    m_heard.shaped.resize(size);
    m_heard.bassGlide.resize(size);
    m_heard.trebleGlide.resize(size);
    m_replay = std::size_t(kReplaySeconds * sampleRate);
}

double ToneStage::held(double decibels, double lastGood) {
    if (!std::isfinite(decibels)) return lastGood;
    return std::clamp(decibels, kLowestDecibels, kHighestDecibels);
}

void ToneStage::setGains(double bassDecibels, double trebleDecibels) {
    m_bassTarget = held(bassDecibels, m_bassTarget);
    m_trebleTarget = held(trebleDecibels, m_trebleTarget);
    m_bass.setTarget(m_bassTarget);
    m_treble.setTarget(m_trebleTarget);
}

void ToneStage::restart() {
    m_bass.clearHistory();
    m_treble.clearHistory();
    m_limiter.clearHistory();
    m_started = m_rewound = false;
    m_heard.total = 0;
}

void ToneStage::rewind() {
    m_rewound = m_started;
}

void ToneStage::resumeAt(const float* next, std::size_t count) {
    const Heard& h = m_heard;
    const std::size_t compared = std::min(kMatch, count);
    const std::size_t reach = std::min(h.total, h.in.size() - m_replay);
    // The stretch played again may differ a little from the first time (the host's resampler
    // starts afresh): the place that matches best counts, when it matches within 1 %.
    double energy = 0;
    for (std::size_t i = 0; i < compared; ++i) energy += double(next[i]) * next[i];
    double best = kCloseEnough * energy + 1e-12;
    std::size_t found = 0;
    for (std::size_t back = compared; back <= reach; ++back) {
        const std::size_t from = h.total - back;
        double error = 0;
        for (std::size_t i = 0; i < compared && error < best; ++i) {
            const double d = double(h.at(h.in, from + i)) - next[i];
            error += d * d;
        }
        if (error < best) {
            best = error;
            found = back;
            if (error == 0) break;
        }
    }
    if (found != 0) {
        const std::size_t from = h.total - found;
        // Found: the shelves go on from the samples before it, the limiter hears its lead-in
        // again.
        if (from >= 2) {
            m_bass.resumeAfter(h.at(h.in, from - 1), h.at(h.in, from - 2),
                               h.at(h.afterBass, from - 1), h.at(h.afterBass, from - 2),
                               h.at(h.bassGlide, from - 1));
            m_treble.resumeAfter(h.at(h.afterBass, from - 1), h.at(h.afterBass, from - 2),
                                 h.at(h.shaped, from - 1), h.at(h.shaped, from - 2),
                                 h.at(h.trebleGlide, from - 1));
        }
        m_limiter.clearHistory();
        const std::size_t lead = std::min(from, m_replay);
        std::vector<float> again(lead);
        for (std::size_t k = 0; k < lead; ++k) again[k] = h.at(h.shaped, from - lead + k);
        m_limiter.process(again.data(), lead);
        m_heard.total = from;
    }
}

void ToneStage::process(const float* in, float* out, std::size_t count) {
    if (!m_started) {
        m_bass.jumpToTarget();
        m_treble.jumpToTarget();
        m_started = true;
    }
    // One sample that is no number would stay in the shelves' history for good and silence
    // the channel: it is heard as silence instead.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::isfinite(in[i]) ? in[i] : 0.0f;
    if (m_rewound) {
        resumeAt(out, count);
        m_rewound = false;
    }
    const auto keep = [this, count](auto& ring, const auto* samples) {
        std::size_t at = m_heard.total % ring.size();
        for (std::size_t i = 0; i < count; ++i) {
            ring[at] = samples[i];
            if (++at == ring.size()) at = 0;
        }
    };
    if (m_bassTrace.size() < count) {
        m_bassTrace.resize(count);
        m_trebleTrace.resize(count);
    }
    keep(m_heard.in, out);
    m_bass.process(out, out, count, m_bassTrace.data());
    keep(m_heard.afterBass, out);
    keep(m_heard.bassGlide, m_bassTrace.data());
    m_treble.process(out, out, count, m_trebleTrace.data());
    keep(m_heard.shaped, out);
    keep(m_heard.trebleGlide, m_trebleTrace.data());
    m_heard.total += count;
    m_limiter.process(out, count);
}
