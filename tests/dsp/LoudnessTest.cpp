// The compensation the stage's loudness follows: the contours against the standard's own
// checks, the compensation against its table, the listening level a volume stands for, and the
// shelves fitted to it, measured on the stage's own filter.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "dsp/Loudness.h"
#include "dsp/ShelfFilter.h"
#include "dsp/ToneStage.h"

namespace {

constexpr double kRate = 48000;

std::size_t band(double hz) {
    for (std::size_t b = 0; b < Loudness::kBandCount; ++b)
        if (Loudness::kBandHz[b] == hz) return b;
    ADD_FAILURE() << hz << " Hz is no band";
    return 0;
}

TEST(Loudness, ContoursMatchTheStandardsChecks) {
    EXPECT_NEAR(Loudness::equalLoudnessLevel(band(31.5), 40), 88.2, 0.05);
    EXPECT_NEAR(Loudness::equalLoudnessLevel(band(100), 40), 64.2, 0.05);
    EXPECT_NEAR(Loudness::equalLoudnessLevel(band(4000), 40), 36.7, 0.05);
    // A 1 kHz tone of L phon is L dB SPL, by the phon's definition.
    for (const double phon : {20.0, 40.0, 60.0, 80.0})
        EXPECT_NEAR(Loudness::equalLoudnessLevel(band(1000), phon), phon, 0.05) << phon;
}

TEST(Loudness, CompensationMatchesTheTable) {
    const double hz[] = {31.5, 63, 125, 250, 500, 2000, 4000, 8000, 12500};
    const struct {
        double phon;
        double gains[9];
    } rows[] = {
        {70, {4.7, 3.7, 2.7, 1.6, 0.6, -0.4, -0.4, 0.1, 1.5}},
        {60, {9.4, 7.5, 5.3, 3.1, 1.2, -0.7, -0.8, 0.2, 3.0}},
        {50, {14.0, 11.1, 7.9, 4.6, 1.8, -1.1, -1.2, 0.2, 4.4}},
        {40, {18.5, 14.6, 10.4, 6.0, 2.3, -1.5, -1.7, 0.3, 5.7}},
    };
    for (const auto& row : rows)
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(Loudness::compensation(band(hz[i]), row.phon), row.gains[i], 0.051)
                << row.phon << " phon at " << hz[i] << " Hz";
    for (std::size_t b = 0; b < Loudness::kBandCount; ++b) {
        EXPECT_NEAR(Loudness::compensation(b, 80), 0, 1e-9) << "none at the reference";
        EXPECT_NEAR(Loudness::compensation(band(1000), 40), 0, 1e-9) << "1 kHz stays";
    }
}

TEST(Loudness, VolumeBelowTheReferenceIsTheListeningLevel) {
    const struct {
        double below, phon;
    } cases[] = {{-6, 80}, {0, 80}, {10, 70}, {20.5, 59.5}, {40, 40}, {55, 40}, {1e9, 40}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(Loudness::phonAt(c.below), c.phon) << c.below;
}

// Heard at every band within 1.5 dB of the compensation, less a margin for the servers (which
// agree with these buffers within 0.4 dB), with 1 kHz at its level: the strict reading, no
// broadband offset to take up the error.
constexpr double kWithin = 1.0;

TEST(Loudness, ShelvesKeepTheBalanceDownTo40Phon) {
    // The bass gains the fit finds.
    const struct {
        double phon, bassNear;
    } rows[] = {{70, 5.1}, {60, 10.5}, {50, 16.4}, {40, 22.1}};
    for (const auto& row : rows) {
        const Loudness::Shelves s = Loudness::fit(row.phon, kRate);
        EXPECT_NEAR(s.bass, row.bassNear, 0.5) << row.phon;
        EXPECT_GT(s.treble, 0) << row.phon;
    }
    for (const double rate : {44100.0, 48000.0}) {
        const Loudness::Table table(rate);
        for (int d = 0; d <= Loudness::kDeepestDecibels; ++d) {
            EXPECT_LE(Loudness::fitError(table.at(d), Loudness::phonAt(d), rate), kWithin)
                << d << " dB below, at " << rate;
            EXPECT_NEAR(Loudness::response(table.at(d), 1000, rate), 0, 1e-9) << d;
        }
        EXPECT_EQ(table.at(0).bass, 0);
        EXPECT_EQ(table.at(0).treble, 0);
        EXPECT_EQ(table.at(60).bass, table.at(40).bass) << "no more boost below 40 dB";
    }
}

// The shelves' response, as the fit reckons it, is what the stage's loudness shelves do to a
// sine, 1 kHz included.
TEST(Loudness, FittedResponseIsTheFiltersOwn) {
    const Loudness::Shelves s = Loudness::Table(kRate).at(40);
    for (const double hz : {31.5, 200.0, 1000.0, 3150.0, 10000.0, 12500.0}) {
        ShelfFilter low(ToneStage::kShelves[2], kRate);  // the stage's loudness shelves
        ShelfFilter high(ToneStage::kShelves[3], kRate);
        low.setTarget(s.bass);
        low.jumpToTarget();
        high.setTarget(s.treble);
        high.jumpToTarget();
        std::vector<float> x(48000);
        for (std::size_t i = 0; i < x.size(); ++i)
            x[i] = float(0.1 * std::sin(2 * std::numbers::pi * hz * double(i) / kRate));
        low.process(x.data(), x.data(), x.size());
        high.process(x.data(), x.data(), x.size());
        double energy = 0;
        for (std::size_t i = x.size() / 2; i < x.size(); ++i) energy += double(x[i]) * x[i];
        const double measured =
            20 * std::log10(std::sqrt(energy / double(x.size() / 2)) / (0.1 / std::sqrt(2.0)));
        EXPECT_NEAR(measured, Loudness::response(s, hz, kRate), 0.05) << hz;
    }
}

}  // namespace
