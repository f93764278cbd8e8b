// The limiter's look-ahead against the headroom it keeps, on buffers: for look-aheads of 1 to
// 4 ms, full-scale sines at the top of the range (the loudest sample, the crest factor against a
// sine's, the level kept) and a quiet one (its boost kept), the cases of the headroom tests; and
// what the look-ahead changes, the onset of a loud sound: a 100 Hz sine that jumps from -20 to
// 0 dBFS with the bass at +15 dB (its largest step, against the loud sine's held: the gain falls
// within the look-ahead, so a shorter one steepens the wave).
// Prints a table for bench/RESULTS.md.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "SoundMeasures.h"
#include "dsp/ToneStage.h"

namespace {

constexpr double kRate = 48000;
constexpr std::size_t kBlock = 1024;

std::vector<float> sine(double hz, double dBFS, double seconds) {
    std::vector<float> s(std::size_t(seconds * kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = float(std::pow(10, dBFS / 20) *
                     std::sin(2 * std::numbers::pi * hz * double(i) / kRate));
    return s;
}

std::vector<float> through(double lookAhead, double bass, double treble,
                           const std::vector<float>& in) {
    ToneStage stage(kRate, ToneStage::History::FromTheFirstRewind, lookAhead);
    stage.setGains({bass, treble});
    std::vector<float> out(in.size());
    for (std::size_t at = 0; at < in.size(); at += kBlock)
        stage.process(in.data() + at, out.data() + at, std::min(kBlock, in.size() - at));
    return out;
}

// From half the stretch on (the limiter settled), as the headroom tests measure.
double rms(const std::vector<float>& s) {
    double sum = 0;
    for (std::size_t i = s.size() / 2; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(s.size() - s.size() / 2));
}
double peak(const std::vector<float>& s) {
    double p = 0;
    for (const float v : s) p = std::max(p, double(std::abs(v)));
    return p;
}

}  // namespace

int main() {
    std::printf(
        "| look-ahead, ms | loudest sample, dBFS | largest crest factor error, %% | "
        "lowest level, dB from a full-scale sine | quiet 50 Hz boost, dB | "
        "onset: largest step over the loud sine's |\n");
    std::printf("|---|---|---|---|---|---|\n");
    const struct {
        double hz, bass, treble;
    } loud[] = {{50, 15, 0}, {100, 15, 0}, {1000, 15, 0}, {12000, 0, 15}, {50, 15, 15}};
    for (const double ms : {1.0, 2.0, 3.0, 4.0}) {
        double loudest = 0, crestError = 0, lowest = 0;
        for (const auto& c : loud) {
            const std::vector<float> out = through(ms / 1000, c.bass, c.treble, sine(c.hz, 0, 1));
            loudest = std::max(loudest, peak(out));
            const double crest = SoundMeasures::crestFactor(out, out.size() / 2);
            crestError =
                std::max(crestError, std::abs(crest - std::numbers::sqrt2) / std::numbers::sqrt2);
            lowest = std::min(lowest, 20 * std::log10(rms(out) / (std::numbers::sqrt2 / 2)));
        }
        const std::vector<float> quiet = sine(50, -20, 0.5);
        const double boost = 20 * std::log10(rms(through(ms / 1000, 15, 0, quiet)) / rms(quiet));
        std::vector<float> onset = sine(100, -20, 1);
        const std::vector<float> full = sine(100, 0, 1);
        std::copy(full.begin() + 24000, full.end(), onset.begin() + 24000);
        const std::vector<float> jumped = through(ms / 1000, 15, 0, onset);
        const std::vector<float> held = through(ms / 1000, 15, 0, full);
        const double step = SoundMeasures::largestStep(jumped, 12000) /
                            SoundMeasures::largestStep(held, held.size() / 2);
        std::printf("| %.0f | %.2f | %.2f | %.2f | %.2f | %.2f |\n", ms, 20 * std::log10(loudest),
                    100 * crestError, lowest, boost, step);
    }
}
