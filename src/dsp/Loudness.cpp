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
// The grid of the fit's gains (dB) and how far it reaches.
constexpr double kGridStep = 0.5;
constexpr int kBassSteps = 60;    // up to +30 dB
constexpr int kTrebleSteps = 30;  // up to +15 dB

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

double shelfResponse(bool low, double cornerHz, double slope, double gainDecibels, double hz,
                     double sampleRate) {
    ShelfFilter shelf({low ? ShelfFilter::Kind::Low : ShelfFilter::Kind::High, cornerHz, slope},
                      sampleRate);
    shelf.setTarget(gainDecibels);
    shelf.jumpToTarget();
    return shelf.decibelsAt(hz, sampleRate);
}

namespace {

// The spread of `error` over the fitted bands, and the offset that centres it.
struct Spread {
    double halfWidth, centre;
};
template <typename Error>
Spread spreadOf(Error error) {
    double lowest = 1e9, highest = -1e9;
    for (std::size_t b = kFirstFitted; b < kBandCount; ++b) {
        lowest = std::min(lowest, error(b));
        highest = std::max(highest, error(b));
    }
    return {(highest - lowest) / 2, (highest + lowest) / 2};
}

Shelves withBroadband(double bass, double treble, double sampleRate) {
    const double atKilohertz = shelfResponse(true, kBassHz, kSlope, bass, 1000, sampleRate) +
                               shelfResponse(false, kTrebleHz, kSlope, treble, 1000, sampleRate);
    return {bass, treble, -atKilohertz};
}

}  // namespace

Shelves fit(double phon, double sampleRate) {
    // Each shelf's response at every band, once per gain of the grid; the search only adds.
    std::vector<std::array<double, kBandCount>> bass(kBassSteps + 1), treble(kTrebleSteps + 1);
    for (int g = 0; g <= kBassSteps; ++g)
        for (std::size_t b = 0; b < kBandCount; ++b)
            bass[g][b] =
                shelfResponse(true, kBassHz, kSlope, g * kGridStep, kBandHz[b], sampleRate);
    for (int g = 0; g <= kTrebleSteps; ++g)
        for (std::size_t b = 0; b < kBandCount; ++b)
            treble[g][b] =
                shelfResponse(false, kTrebleHz, kSlope, g * kGridStep, kBandHz[b], sampleRate);
    std::array<double, kBandCount> wanted{};
    for (std::size_t b = 0; b < kBandCount; ++b) wanted[b] = compensation(b, phon);
    double best = 1e9;
    int bestBass = 0, bestTreble = 0;
    for (int gb = 0; gb <= kBassSteps; ++gb)
        for (int gt = 0; gt <= kTrebleSteps; ++gt) {
            const double e = spreadOf([&](std::size_t b) {
                                 return bass[gb][b] + treble[gt][b] - wanted[b];
                             }).halfWidth;
            if (e < best - 1e-9) {
                best = e;
                bestBass = gb;
                bestTreble = gt;
            }
        }
    return withBroadband(bestBass * kGridStep, bestTreble * kGridStep, sampleRate);
}

double fitError(const Shelves& shelves, double phon, double sampleRate) {
    return spreadOf([&](std::size_t b) {
               return shelfResponse(true, kBassHz, kSlope, shelves.bass, kBandHz[b], sampleRate) +
                      shelfResponse(false, kTrebleHz, kSlope, shelves.treble, kBandHz[b],
                                    sampleRate) -
                      compensation(b, phon);
           })
        .halfWidth;
}

Table::Table(double sampleRate) {
    for (int d = 0; d <= kDeepestDecibels; ++d) m_rows[d] = fit(phonAt(d), sampleRate);
}

const Shelves& Table::at(int decibelsBelow) const {
    return m_rows[std::clamp(decibelsBelow, 0, kDeepestDecibels)];
}

}  // namespace Loudness
