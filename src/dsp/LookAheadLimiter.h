#pragma once

// The last stage of the tone: keeps every sample below full scale whatever the shelves added,
// without changing the shape of the sound. It looks a few milliseconds ahead, so the gain is
// already down when a peak arrives, holds it for the longest half wave of the bass, so a steady
// tone meets one steady gain (a sine stays a sine), and lets it back up slowly. Below its ceiling
// it passes the sound unchanged, bit for bit. One channel, plain arithmetic.

#include <cstddef>
#include <vector>

class LookAheadLimiter {
public:
    // The loudest sample it lets through: just below full scale, so that the conversion to a
    // 16-bit sink cannot clip either.
    static constexpr float kCeiling = 0.966f;  // -0.3 dBFS
    // How far it looks ahead, the latency it adds: its gain falls over this much before a peak.
    // 1 ms keeps every sample below the ceiling and a sine's shape as 2 to 4 ms do, on buffers
    // and on both servers (bench/RESULTS.md); only a sudden loud onset is steepened a little.
    static constexpr double kAheadSeconds = 0.001;

    explicit LookAheadLimiter(double sampleRate, double aheadSeconds = kAheadSeconds);

    // Lets samples up to this many decibels above the ceiling through: the real sink
    // attenuates by at least as much after the stage, so they still end below full scale.
    void setCeilingAbove(double decibels);

    // In place; the sound comes out latency() samples later, every sample a number within the
    // ceiling when every sample given is a number.
    void process(float* samples, std::size_t count);
    std::size_t latency() const { return m_ahead.size(); }
    // Forgets the sound so far (a new stream).
    void clearHistory();

private:
    // The loudest sample among the last `window` ones, one sample at a time: a falling run of
    // candidates, each with the time it leaves the window.
    struct RunningPeak {
        std::vector<float> level;
        std::vector<std::size_t> leaves;
        std::size_t head = 0, size = 0, window = 0;
    };

    std::vector<float> m_ahead;   // the delay line
    std::vector<double> m_gains;  // the gains the output's gain is the mean of
    std::size_t m_at = 0;         // where both are written next
    double m_gainSum = 0;
    double m_release;   // the share of the way back to 1 per sample
    double m_gain = 1;  // after the hold and the release
    float m_ceiling = kCeiling;
    std::size_t m_now = 0;
    RunningPeak m_peak;
};
