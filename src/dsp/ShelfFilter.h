#pragma once

// A second-order shelving filter (bass below its corner, or treble above it) whose gain glides to
// a new target within the audio: two one-pole smoothers in a row move it over a few
// milliseconds with no corner in its course, so a drag of the slider is heard as a smooth
// change and not as a step at each block. While it glides, the coefficients follow the gain
// once per chunk of at most kChunk samples; a shelf at rest is a plain biquad loop. One
// channel, plain arithmetic, no allocation.

#include <cstddef>

class ShelfFilter {
public:
    enum class Kind { Low, High };
    // Which side it acts on, where it reaches half its gain, and its slope (1 is the steepest
    // without overshoot).
    // `unityHz`, when given, is a frequency the shelf leaves at its level whatever its gain
    // (the shelf's whole response moves instead): loudness keeps 1 kHz where the volume puts it.
    struct Shape {
        Kind kind;
        double cornerHz;
        double slope;
        double unityHz = 0;
    };
    // The longest stretch a gliding gain plays on one set of coefficients: 0.7 ms at 48 kHz, so
    // the coefficients move in steps far finer than the glide's own course.
    static constexpr std::size_t kChunk = 32;

    ShelfFilter(Shape shape, double sampleRate);

    // Where the gain glides to, in dB; taken as it is (the caller keeps it in range).
    void setTarget(double decibels);
    // Takes the target at once, as a stream's first gain.
    void jumpToTarget();
    double gain() const { return m_slow; }
    bool isGliding() const { return m_slow != m_target; }

    // Where the glide stands, sample by sample.
    struct Glide {
        double fast, slow;
    };
    // `in` and `out` may be the same buffer; `trace`, when given, gets the glide after each
    // sample.
    void process(const float* in, float* out, std::size_t count, Glide* trace = nullptr);
    // Its gain (dB) at `hz` of a stream at `sampleRate`, on the coefficients as they stand.
    double decibelsAt(double hz, double sampleRate) const;
    // Forgets the sound so far (a new stream).
    void clearHistory();
    // Takes up the sound as if the last two samples in and out had been these (newest first)
    // and the glide had stood here.
    void resumeAfter(float in1, float in2, float out1, float out2, Glide glide);

private:
    void setCoefficients(double decibels);
    // The magnitude of the response at the angle with this cosine and sine.
    double magnitudeAt(double cos, double sin) const;
    // The biquad on the coefficients as they stand.
    void filter(const float* in, float* out, std::size_t count);

    Kind m_kind;
    double m_slope;
    double m_cos, m_sin;                    // of the corner frequency
    double m_unityCos = 0, m_unitySin = 0;  // of the frequency kept at its level
    bool m_keepsUnity = false;
    double m_step;  // each smoother's share of the way, per sample
    double m_target = 0, m_fast = 0, m_slow = 0;
    bool m_flat = true;  // the coefficients are those of 0 dB: the sound passes bit for bit
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};
