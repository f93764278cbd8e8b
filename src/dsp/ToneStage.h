#pragma once

// The software treble and bass of one channel: a bass shelf, a treble shelf and the limiter
// that keeps their boost below full scale. Its gains may come from any program (a sound server
// passes control values on as they are), so they are held to their range (ToneParameters.h),
// and a value that is no number at all is refused in favour of the last good one.

#include <cstddef>
#include <limits>
#include <vector>

#include "dsp/LookAheadLimiter.h"
#include "dsp/ShelfFilter.h"
#include "dsp/ToneParameters.h"

class ToneStage {
public:
    // Where the shelves reach half their gain: bass acts below about 150 Hz and treble above
    // about 5 kHz, so speech in between keeps its level.
    static constexpr double kBassHz = 120;
    static constexpr double kTrebleHz = 6000;

    explicit ToneStage(double sampleRate);

    // The gains to glide to, in dB. Before the first block they are taken at once.
    using Gains = ToneValues<double>;
    void setGains(const Gains& decibels);
    const Gains& targets() const { return m_targets; }

    // No clock: see process().
    static constexpr double kNoClock = std::numeric_limits<double>::quiet_NaN();

    // `in` and `out` may be the same buffer; the sound comes out latency() samples later.
    // `now` is the host's clock in seconds as it hands the block over, from a host that plays
    // in real time (PulseAudio): it tells where the host goes back to on a rewind.
    void process(const float* in, float* out, std::size_t count, double now = kNoClock);
    std::size_t latency() const { return m_limiter.latency(); }
    // A new stream: no history, and the next gains are taken at once.
    void restart();
    // The host goes back in time and plays a stretch of the stream again, from a point it does
    // not say (PulseAudio's LADSPA sink does so for every new control value). The next block
    // is found in what the stage heard and the stage picks up from there, so the sound goes on
    // without a seam; a block it never heard is taken as it comes. A steady tone sounds the
    // same at every period: of the places that match, the one the host played at `now` by its
    // clock counts (without a clock, the latest).
    void rewind(double now = kNoClock);

private:
    // What went in and out of each part over the last seconds, to pick up after a rewind.
    struct Heard {
        std::vector<float> in, afterBass, shaped;
        std::vector<ShelfFilter::Glide> bassGlide, trebleGlide;
        std::size_t total = 0;  // samples heard in all
        template <typename T>
        T at(const std::vector<T>& ring, std::size_t sample) const {
            return ring[sample % ring.size()];
        }
    };

    static double held(ToneParameter parameter, double decibels, double lastGood);
    void resumeAt(const float* next, std::size_t count);
    void takeUpShelvesAt(std::size_t sample);

    ShelfFilter m_bass, m_treble;
    LookAheadLimiter m_limiter;
    Gains m_targets{};
    bool m_started = false;
    bool m_rewound = false;
    double m_rewoundAt = kNoClock;
    double m_rate;
    // The stream's position that the host plays at its clock's zero: the host is handed each
    // block no later than it plays it, so the least of (position - rate * clock) over the
    // blocks since the stream started or was last picked up. No number while unknown.
    double m_playOffset = kNoClock;
    Heard m_heard;
    std::size_t m_replay;     // samples the limiter hears again after a rewind
    std::size_t m_firstPass;  // kFirstPassSeconds in samples
    // Up to here the stream sounds as the stage first made it (none when not past the total).
    std::size_t m_firstPassUntil = 0;
    std::vector<ShelfFilter::Glide> m_bassTrace, m_trebleTrace;  // of the block at hand
};
