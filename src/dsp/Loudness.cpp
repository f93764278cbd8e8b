#include "dsp/Loudness.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dsp/ShelfFilter.h"

namespace Loudness {

namespace {

// ISO 226:2023, Table 1: the exponent for loudness perception, the magnitude of the linear
// transfer function normalised at 1 kHz (dB) and the threshold of hearing (dB), by band.
struct Row {
    double alpha, transfer, threshold;
};
constexpr std::array<Row, kBandCount> kTable{{
    {0.635, -31.5, 78.1}, {0.602, -27.2, 68.7}, {0.569, -23.1, 59.5}, {0.537, -19.3, 51.1},
    {0.509, -16.1, 44.0}, {0.482, -13.1, 37.5}, {0.456, -10.4, 31.5}, {0.433, -8.2, 26.5},
    {0.412, -6.3, 22.1},  {0.391, -4.6, 17.9},  {0.373, -3.2, 14.4},  {0.357, -2.1, 11.4},
    {0.343, -1.2, 8.6},   {0.330, -0.5, 6.2},   {0.320, 0.0, 4.4},    {0.311, 0.4, 3.0},
    {0.303, 0.5, 2.2},    {0.300, 0.0, 2.4},    {0.295, -2.7, 3.5},   {0.292, -4.2, 1.7},
    {0.290, -1.2, -1.3},  {0.290, 1.4, -4.2},   {0.289, 2.3, -6.0},   {0.289, 1.0, -5.4},
    {0.289, -2.3, -1.5},  {0.293, -7.2, 6.0},   {0.303, -11.2, 12.6}, {0.323, -10.9, 13.9},
    {0.354, -3.5, 12.3},
}};
constexpr std::size_t kOneKilohertz = 17;
// The bands the fit and the promise cover: 31.5 Hz to 12.5 kHz.
constexpr std::size_t kFirstFitted = 2;
// The grid of the fit's gains (dB) and how far it reaches; the search walks it five steps at a
// time, then step by step around the best it found.
constexpr double kGridStep = 0.1;
constexpr int kBassSteps = 350;    // up to +35 dB
constexpr int kTrebleSteps = 160;  // up to +16 dB
constexpr int kCoarse = 5;

}  // namespace

const std::array<double, kBandCount> kBandHz{
    20,  25,  31.5, 40,   50,   63,   80,   100,  125,  160,  200,  250,  315,   400,  500,
    630, 800, 1000, 1250, 1600, 2000, 2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500};

double equalLoudnessLevel(std::size_t band, double phon) {
    const Row& r = kTable[band];
    const double excitation =
        std::pow(4e-10, 0.3 - r.alpha) * (std::pow(10, 0.03 * phon) - std::pow(10, 0.072)) +
        std::pow(10, r.alpha * (r.threshold + r.transfer) / 10);
    return 10 / r.alpha * std::log10(excitation) - r.transfer;
}

double compensation(std::size_t band, double phon, double referencePhon) {
    return (equalLoudnessLevel(band, phon) - equalLoudnessLevel(kOneKilohertz, phon)) -
           (equalLoudnessLevel(band, referencePhon) -
            equalLoudnessLevel(kOneKilohertz, referencePhon));
}

double phonAt(double decibelsBelow) {
    return kReferencePhon - std::clamp(decibelsBelow, 0.0, double(kDeepestDecibels));
}

namespace {

// A loudness shelf's gain (dB) at each band, as the stage's filter has it at rest.
std::array<double, kBandCount> bandsOf(bool low, double gainDecibels, double sampleRate) {
    ShelfFilter shelf(low ? kBassShelf : kTrebleShelf, sampleRate);
    shelf.setTarget(gainDecibels);
    shelf.jumpToTarget();
    std::array<double, kBandCount> bands{};
    for (std::size_t b = 0; b < kBandCount; ++b)
        bands[b] = shelf.decibelsAt(kBandHz[b], sampleRate);
    return bands;
}

// The largest difference at the fitted bands between the two shelves and `wanted`, given up
// as soon as it reaches `enough`.
double worstOf(const std::array<double, kBandCount>& bass,
               const std::array<double, kBandCount>& treble,
               const std::array<double, kBandCount>& wanted, double enough = 1e9) {
    double worst = 0;
    for (std::size_t b = kFirstFitted; b < kBandCount && worst < enough; ++b)
        worst = std::max(worst, std::abs(bass[b] + treble[b] - wanted[b]));
    return worst;
}

// Each shelf's response at every band, once per gain of the grid: the search only adds.
struct Grid {
    explicit Grid(double sampleRate) : bass(kBassSteps + 1), treble(kTrebleSteps + 1) {
        for (int g = 0; g <= kBassSteps; ++g) bass[g] = bandsOf(true, g * kGridStep, sampleRate);
        for (int g = 0; g <= kTrebleSteps; ++g)
            treble[g] = bandsOf(false, g * kGridStep, sampleRate);
    }
    std::vector<std::array<double, kBandCount>> bass, treble;
};

Shelves fitOn(const Grid& grid, double phon) {
    std::array<double, kBandCount> wanted{};
    for (std::size_t b = 0; b < kBandCount; ++b) wanted[b] = compensation(b, phon);
    double best = 1e9;
    int bestBass = 0, bestTreble = 0;
    const auto search = [&](int reach, int step) {
        const int fromBass = bestBass, fromTreble = bestTreble;
        for (int gb = std::max(0, fromBass - reach); gb <= std::min(kBassSteps, fromBass + reach);
             gb += step)
            for (int gt = std::max(0, fromTreble - reach);
                 gt <= std::min(kTrebleSteps, fromTreble + reach); gt += step) {
                const double e = worstOf(grid.bass[gb], grid.treble[gt], wanted, best);
                if (e < best - 1e-9) {
                    best = e;
                    bestBass = gb;
                    bestTreble = gt;
                }
            }
    };
    search(std::max(kBassSteps, kTrebleSteps), kCoarse);
    search(kCoarse, 1);
    return {bestBass * kGridStep, bestTreble * kGridStep};
}

}  // namespace

Shelves fit(double phon, double sampleRate) {
    return fitOn(Grid(sampleRate), phon);
}

double response(const Shelves& shelves, double hz, double sampleRate) {
    ShelfFilter low(kBassShelf, sampleRate), high(kTrebleShelf, sampleRate);
    low.setTarget(shelves.bass);
    low.jumpToTarget();
    high.setTarget(shelves.treble);
    high.jumpToTarget();
    return low.decibelsAt(hz, sampleRate) + high.decibelsAt(hz, sampleRate);
}

double fitError(const Shelves& shelves, double phon, double sampleRate) {
    std::array<double, kBandCount> wanted{};
    for (std::size_t b = 0; b < kBandCount; ++b) wanted[b] = compensation(b, phon);
    return worstOf(bandsOf(true, shelves.bass, sampleRate),
                   bandsOf(false, shelves.treble, sampleRate), wanted);
}

Table::Table(double sampleRate) {
    const Grid grid(sampleRate);
    for (int d = 0; d <= kDeepestDecibels; ++d) m_rows[d] = fitOn(grid, phonAt(d));
}

const Shelves& Table::at(int decibelsBelow) const {
    return m_rows[std::clamp(decibelsBelow, 0, kDeepestDecibels)];
}

}  // namespace Loudness
