#include "dsp/ToneStage.h"

#include <algorithm>
#include <cmath>

ToneStage::ToneStage(double sampleRate)
    : m_bass(ShelfFilter::Kind::Low, kBassHz, sampleRate),
      m_treble(ShelfFilter::Kind::High, kTrebleHz, sampleRate),
      m_limiter(sampleRate) {}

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
    m_started = false;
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
    m_bass.process(out, out, count);
    m_treble.process(out, out, count);
    m_limiter.process(out, count);
}
