#pragma once

// The software tone of one channel: the user's bass and treble shelves, the loudness
// compensation's pair (dsp/Loudness.h), one after another, and the limiter that keeps their
// boost below its ceiling (full scale, or above it by the headroom the real sink's volume
// takes back). Its
// gains may come from any program (a sound server passes control values on as they are), so
// they are held to their range (ToneParameters.h), and a value that is no number at all is
// refused in favour of the last good one. Its samples may come from any program too: one that
// is no sound (no number, or far beyond full scale) is heard as silence. Nothing is allocated
// once the stage is made, except the rewind history, which is made on the host's first rewind
// where the host does not say beforehand that it rewinds.

#include <array>
#include <cstddef>
#include <limits>
#include <vector>

#include "dsp/LookAheadLimiter.h"
#include "dsp/Loudness.h"
#include "dsp/ShelfFilter.h"
#include "dsp/ToneParameters.h"

class ToneStage {
public:
    // The shelves in the order the sound passes them. The user's: bass acts below about 150 Hz
    // and treble above about 5 kHz, so speech in between keeps its level; a slope of 0.7 gives
    // 12 to 13 dB at 60 Hz and 10 kHz at the ends of the range. Then loudness's, whose gains
    // the Loudness parameter picks from the fit and which keep 1 kHz at its level.
    static constexpr std::size_t kShelfCount = 4;
    static constexpr std::array<ShelfFilter::Shape, kShelfCount> kShelves{{
        {ShelfFilter::Kind::Low, 120, 0.7},
        {ShelfFilter::Kind::High, 6000, 0.7},
        Loudness::kBassShelf,
        Loudness::kTrebleShelf,
    }};
    static constexpr double kBassHz = kShelves[0].cornerHz;
    static constexpr double kTrebleHz = kShelves[1].cornerHz;
    // The loudest sample taken as sound, +24 dBFS: more than any mix of streams gives. Beyond it
    // (a fault, or a probe's 3.4e38), or no number at all, a sample is heard as silence: the
    // shelves' history and the limiter stay as they would have been, and the sound after it is
    // the sound it would have been.
    static constexpr float kLoudestSound = 16;

    // Whether the stage keeps what it heard to pick the stream up after a rewind: from the
    // start, or from the host's first rewind on (a host that never rewinds, such as PipeWire,
    // then never pays for it).
    enum class History { Kept, FromTheFirstRewind };

    explicit ToneStage(double sampleRate, History history = History::Kept,
                       double lookAheadSeconds = LookAheadLimiter::kAheadSeconds);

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
    // clock counts (without a clock, the latest). With History::FromTheFirstRewind, the first
    // rewind makes the history (the one allocation after the stage is made) and is itself
    // taken as it comes.
    void rewind(double now = kNoClock);

private:
    // The sound before each shelf and after the last (sound[k] goes into shelf k), and each
    // shelf's glide, over the last seconds, to pick up after a rewind. Empty until kept.
    struct Heard {
        std::array<std::vector<float>, kShelfCount + 1> sound;
        std::array<std::vector<ShelfFilter::Glide>, kShelfCount> glide;
        std::size_t total = 0;  // samples heard in all
        bool isKept() const { return !sound[0].empty(); }
        template <typename T>
        T at(const std::vector<T>& ring, std::size_t sample) const {
            return ring[sample % ring.size()];
        }
    };
    // The stretch of samples the stage works on at a time: what it keeps of the glide and what
    // it replays to the limiter fit in arrays of this size, so no block is too long.
    static constexpr std::size_t kPiece = 256;

    static double held(ToneParameter parameter, double decibels, double lastGood);
    void keepHistory();
    void resumeAt(const float* next, std::size_t count);
    void takeUpShelvesAt(std::size_t sample);
    void shapeAndKeep(float* samples, std::size_t count);

    std::array<ShelfFilter, kShelfCount> m_shelves;
    Loudness::Table m_loudness;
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
    bool m_mayKeepHistory = false;  // on the first rewind
    std::size_t m_replay;           // samples the limiter hears again after a rewind
    std::size_t m_firstPass;        // kFirstPassSeconds in samples
    // Up to here the stream sounds as the stage first made it (none when not past the total).
    std::size_t m_firstPassUntil = 0;
    std::array<ShelfFilter::Glide, kPiece> m_trace{};  // of the piece at hand
    std::array<float, kPiece> m_scratch{};
};
