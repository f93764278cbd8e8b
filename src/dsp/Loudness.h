#pragma once

// Loudness compensation: the ear hears bass and the highest treble less as the sound gets
// quieter (the equal-loudness contours of ISO 226:2023). Listening `d` dB below a loud
// reference is taken as listening at 80 - d phon against 80, and the stage gives back the
// balance heard at the reference with a bass shelf and a treble shelf whose gains are fitted to
// the contours, both keeping 1 kHz where the volume puts it: loudness changes the balance, not
// the volume. Plain C++.

#include <array>
#include <cstddef>

#include "dsp/ShelfFilter.h"
#include "dsp/ToneParameters.h"

namespace Loudness {

// The contours' reference, and how far below it the compensation goes (no more boost below).
inline constexpr double kReferencePhon = 80;
inline constexpr int kDeepestDecibels = kLoudnessDeepestDecibels;

// The one-third-octave frequencies of the standard's table, 20 Hz to 12.5 kHz.
inline constexpr std::size_t kBandCount = 29;
extern const std::array<double, kBandCount> kBandHz;

// The sound pressure level (dB) of a tone at one of the table's frequencies that sounds as
// loud as a 1 kHz tone of `phon`; `band` indexes kBandHz.
double equalLoudnessLevel(std::size_t band, double phon);
// The gain (dB) at that frequency that keeps the balance heard at `referencePhon` when
// listening at `phon`, 1 kHz unchanged.
double compensation(std::size_t band, double phon, double referencePhon = kReferencePhon);

// The listening level `decibelsBelow` dB below the reference: held to the reference above it
// and to 40 dB below it beneath.
double phonAt(double decibelsBelow);

struct Shelves {
    double bass = 0, treble = 0;  // the shelves' gains, dB
};
// The shelves' corners and slopes, chosen offline as the pair whose fitted gains follow the
// contours closest at every depth with 1 kHz held at its level (within 0.56 dB at 48 kHz;
// shelves at 200 Hz and 10 kHz, slope 0.5, reach only 1.7 dB): a gentle bass shelf, whose
// reach above its corner dips the upper middle as the contours do, and a steep treble one.
inline constexpr ShelfFilter::Shape kBassShelf{ShelfFilter::Kind::Low, 150, 0.4, 1000};
inline constexpr ShelfFilter::Shape kTrebleShelf{ShelfFilter::Kind::High, 12000, 1.0, 1000};
// The shelves' gains (on a 0.1 dB grid) whose response follows compensation() at `phon`
// closest at every band from 31.5 Hz to 12.5 kHz, at `sampleRate`.
Shelves fit(double phon, double sampleRate);
// The largest difference, at those bands, between the shelves' response and compensation().
double fitError(const Shelves& shelves, double phon, double sampleRate);
// The shelves' gain (dB) at `hz`, 1 kHz at 0: the stage's loudness shelves', at rest there.
double response(const Shelves& shelves, double hz, double sampleRate);

// fit() for every whole decibel from the reference down to 40 dB below it, made once per rate.
class Table {
public:
    explicit Table(double sampleRate);
    const Shelves& at(int decibelsBelow) const;

private:
    std::array<Shelves, kDeepestDecibels + 1> m_rows{};
};

}  // namespace Loudness
