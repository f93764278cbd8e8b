#include "dsp/ToneStage.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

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
// How long after the point gone back to the sound stays as the stage first made it, at most.
// The server may have passed on what it had been handed (PulseAudio's null sink hands its
// monitor every block as it renders it, so its recording keeps the first pass up to where that
// ended): a new gain that glides from the point gone back to would already have moved there, and
// step. Starting the glide where the first pass ended makes both passes the same sound. A
// recorder of the monitor at its default latency makes the null sink hand over more than 25 ms
// a block, so 80 ms. On a sound card's sink, which goes back up to seconds, the gain waits no
// more than this.
constexpr double kFirstPassSeconds = 0.08;
// How far the host's clock may place the point it went back to after the true one. The host
// plays again only what it has not played yet: a stretch earlier than that which sounds the same
// (the same sound played a second time, into a stream that went silent meanwhile) is no place
// to go back to, and giving its first pass again would play the old sound at the old gain.
constexpr double kClockErrorSeconds = 0.1;

template <std::size_t... I>
std::array<ShelfFilter, ToneStage::kShelfCount> shelvesAt(double rate, std::index_sequence<I...>) {
    return {{ShelfFilter(ToneStage::kShelves[I], rate)...}};
}

}  // namespace

ToneStage::ToneStage(double sampleRate, History history, double lookAheadSeconds)
    : m_shelves(shelvesAt(sampleRate, std::make_index_sequence<kShelfCount>())),
      m_loudness(sampleRate),
      m_limiter(sampleRate, lookAheadSeconds),
      m_rate(sampleRate) {
    m_replay = std::size_t(kReplaySeconds * sampleRate);
    m_firstPass = std::size_t(kFirstPassSeconds * sampleRate);
    if (history == History::Kept) keepHistory();
    m_mayKeepHistory = history == History::FromTheFirstRewind;
    Gains start;
    for (const ToneParameter p : kEveryToneParameter) start[p] = kToneParameters[p].byDefault;
    setGains(start);
}

void ToneStage::keepHistory() {
    const double size = (kRewindSeconds + kReplaySeconds) * m_rate;
    // A rate whose history no memory holds (a size_t cannot even count it) is refused as the
    // allocator refuses it.
    if (!(size < double(std::vector<ShelfFilter::Glide>().max_size()))) throw std::bad_alloc();
    for (auto& ring : m_heard.sound) ring.resize(std::size_t(size));
    for (auto& ring : m_heard.glide) ring.resize(std::size_t(size));
    m_heard.total = m_firstPassUntil = 0;
    m_playOffset = kNoClock;
}

double ToneStage::held(ToneParameter parameter, double decibels, double lastGood) {
    if (!std::isfinite(decibels)) return lastGood;
    const ToneParameterInfo& p = kToneParameters[parameter];
    return std::clamp(decibels, p.lowest, p.highest);
}

void ToneStage::setGains(const Gains& decibels) {
    for (const ToneParameter p : kEveryToneParameter)
        m_targets[p] = held(p, decibels[p], m_targets[p]);
    m_shelves[0].setTarget(m_targets[ToneParameter::Bass]);
    m_shelves[1].setTarget(m_targets[ToneParameter::Treble]);
    // Loudness glides from one whole decibel's shelves to the next.
    const Loudness::Shelves& loud =
        m_loudness.at(int(std::lround(m_targets[ToneParameter::Loudness])));
    m_shelves[2].setTarget(loud.bass);
    m_shelves[3].setTarget(loud.treble);
    m_limiter.setCeilingAbove(m_targets[ToneParameter::Headroom]);
}

void ToneStage::restart() {
    for (ShelfFilter& shelf : m_shelves) shelf.clearHistory();
    m_limiter.clearHistory();
    m_started = m_rewound = false;
    m_heard.total = m_firstPassUntil = 0;
    m_playOffset = kNoClock;
}

void ToneStage::rewind(double now) {
    if (!m_heard.isKept()) {
        // The first rewind goes on as the stage stands, as every rewind does when no memory
        // holds the history (tried once).
        if (std::exchange(m_mayKeepHistory, false)) {
            try {
                keepHistory();
            } catch (const std::bad_alloc&) {
                for (auto& ring : m_heard.sound) std::vector<float>().swap(ring);
                for (auto& ring : m_heard.glide) std::vector<ShelfFilter::Glide>().swap(ring);
            }
        }
        return;
    }
    m_rewound = m_started;
    m_rewoundAt = now;
}

void ToneStage::takeUpShelvesAt(std::size_t sample) {
    const Heard& h = m_heard;
    if (sample < 2) return;
    for (std::size_t k = 0; k < kShelfCount; ++k) {
        const std::vector<float>&in = h.sound[k], &out = h.sound[k + 1];
        m_shelves[k].resumeAfter(h.at(in, sample - 1), h.at(in, sample - 2), h.at(out, sample - 1),
                                 h.at(out, sample - 2), h.at(h.glide[k], sample - 1));
    }
}

void ToneStage::resumeAt(const float* next, std::size_t count) {
    const Heard& h = m_heard;
    const std::vector<float>& heardIn = h.sound.front();
    // Gone back again before the first pass was given up to its end: the shelves stand there.
    if (h.total < m_firstPassUntil) takeUpShelvesAt(h.total);
    m_firstPassUntil = 0;
    const std::size_t compared = std::min(kMatch, count);
    const std::size_t reach = std::min(h.total, heardIn.size() - m_replay);
    // Where the host played when it went back, by its clock; without one, the latest point.
    const bool clocked = !std::isnan(m_playOffset + m_rewoundAt);
    const double expected = clocked ? m_playOffset + m_rate * m_rewoundAt : double(h.total);
    // The stretch played again may differ a little from the first time (the host's resampler
    // starts afresh): the place nearest the expected point that matches within 1 % counts, or
    // its neighbour that matches better (a slow wave matches one sample off as well). The search
    // goes out from the expected point, so it ends soon: it runs in the server's real-time
    // thread, once for every new gain.
    double energy = 0;
    for (std::size_t i = 0; i < compared; ++i) energy += double(next[i]) * next[i];
    const double limit = kCloseEnough * energy + 1e-12;
    const auto errorAt = [&](std::size_t from) {
        double error = 0;
        for (std::size_t i = 0; i < compared && error < limit; ++i) {
            const double d = double(h.at(heardIn, from + i)) - next[i];
            error += d * d;
        }
        return error;
    };
    if (reach < compared) return;
    const std::size_t latest = h.total - compared;
    std::size_t earliest = h.total - reach;
    if (clocked)
        earliest = std::size_t(std::clamp(std::floor(expected - kClockErrorSeconds * m_rate),
                                          double(earliest), double(latest)));
    const std::size_t centre =
        std::size_t(std::clamp(std::round(expected), double(earliest), double(latest)));
    std::size_t at = 0;
    bool hit = false;
    for (std::size_t d = 0; !hit && (centre >= earliest + d || centre + d <= latest); ++d) {
        for (const bool later : {false, true}) {
            if (later ? centre + d > latest : centre < earliest + d) continue;
            at = later ? centre + d : centre - d;
            if (errorAt(at) < limit) {
                hit = true;
                break;
            }
        }
    }
    if (!hit) return;
    for (double error = errorAt(at);;) {
        if (at > earliest && errorAt(at - 1) < error) {
            error = errorAt(--at);
        } else if (at < latest && errorAt(at + 1) < error) {
            error = errorAt(++at);
        } else {
            break;
        }
    }
    // Found: the sound stays as it was first made up to where it had been handed over
    // (within kFirstPassSeconds), the shelves go on from there, and the limiter hears its
    // lead-in again.
    m_firstPassUntil = std::min(h.total, at + m_firstPass);
    m_limiter.clearHistory();
    const std::size_t lead = std::min(at, m_replay);
    for (std::size_t done = 0; done < lead;) {
        const std::size_t n = std::min(kPiece, lead - done);
        for (std::size_t k = 0; k < n; ++k)
            m_scratch[k] = h.at(h.sound.back(), at - lead + done + k);
        m_limiter.process(m_scratch.data(), n);
        done += n;
    }
    m_heard.total = at;
}

void ToneStage::shapeAndKeep(float* samples, std::size_t count) {
    if (!m_heard.isKept()) {
        for (ShelfFilter& shelf : m_shelves) shelf.process(samples, samples, count);
        m_heard.total += count;
        return;
    }
    // Into the ring at the stream's position, in at most two stretches.
    const auto keep = [this](auto& ring, const auto* from, std::size_t n) {
        const std::size_t at = m_heard.total % ring.size(), first = std::min(n, ring.size() - at);
        std::copy(from, from + first, ring.begin() + long(at));
        std::copy(from + first, from + n, ring.begin());
    };
    for (std::size_t done = 0; done < count;) {
        float* const piece = samples + done;
        const std::size_t n = std::min(kPiece, count - done);
        keep(m_heard.sound[0], piece, n);
        for (std::size_t k = 0; k < kShelfCount; ++k) {
            m_shelves[k].process(piece, piece, n, m_trace.data());
            keep(m_heard.sound[k + 1], piece, n);
            keep(m_heard.glide[k], m_trace.data(), n);
        }
        m_heard.total += n;
        done += n;
    }
}

void ToneStage::process(const float* in, float* out, std::size_t count, double now) {
    if (!m_started) {
        for (ShelfFilter& shelf : m_shelves) shelf.jumpToTarget();
        m_started = true;
    }
    // One sample that is no number, or beyond what a float can hold once boosted, would stay
    // in the shelves' history for good and silence the channel: it is heard as silence.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::abs(in[i]) <= kLoudestSound ? in[i] : 0.0f;
    if (m_rewound) {
        resumeAt(out, count);
        m_rewound = false;
        m_playOffset = kNoClock;
    }
    // No number without a clock; fmin keeps the other.
    m_playOffset = std::fmin(m_playOffset, double(m_heard.total) - m_rate * now);
    // The stretch that sounds as the first pass made it: the history holds it already.
    std::size_t again = 0;
    if (m_heard.total < m_firstPassUntil) {
        again = std::min(count, m_firstPassUntil - m_heard.total);
        for (std::size_t i = 0; i < again; ++i)
            out[i] = m_heard.at(m_heard.sound.back(), m_heard.total + i);
        m_heard.total += again;
        if (m_heard.total == m_firstPassUntil) takeUpShelvesAt(m_heard.total);
    }
    shapeAndKeep(out + again, count - again);
    m_limiter.process(out, count);
}
