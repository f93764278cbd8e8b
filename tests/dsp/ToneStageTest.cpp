// The tone stage on buffers: what reaches the speakers at the ends of the sliders (nothing over
// full scale, sines kept sines), what it leaves alone (quiet sound, a flat tone), how a gain
// change sounds while it moves (no step, no click) and what it makes of gains that are no
// sliders' values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "SoundMeasures.h"
#include "dsp/LookAheadLimiter.h"
#include "dsp/ShelfFilter.h"
#include "dsp/ToneStage.h"

namespace {

constexpr double kRate = 48000;
constexpr std::size_t kBlock = 1024;  // a server's cycle

using Samples = std::vector<float>;

double decibels(double amplitude) {
    return 20 * std::log10(amplitude);
}

Samples sine(double hz, double dBFS, double seconds, double rate = kRate) {
    const double amplitude = std::pow(10, dBFS / 20);
    Samples s(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = float(amplitude * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return s;
}

// Runs the stage over `in` one block at a time; `before` may change the gains before a block
// (as a server passes control values once a cycle).
template <typename Before>
Samples run(ToneStage& stage, const Samples& in, Before before, std::size_t block = kBlock) {
    Samples out(in.size());
    for (std::size_t at = 0; at < in.size(); at += block) {
        before(at);
        const std::size_t n = std::min(block, in.size() - at);
        stage.process(in.data() + at, out.data() + at, n);
    }
    return out;
}

Samples run(double bass, double treble, const Samples& in) {
    ToneStage stage(kRate);
    stage.setGains({bass, treble});
    return run(stage, in, [](std::size_t) {});
}

double levelOf(const Samples& s, std::size_t from) {
    return decibels(SoundMeasures::rms(s, from));
}

const std::size_t kSettled = std::size_t(0.2 * kRate);

TEST(ToneStage, AFullScaleSineAtTheTopOfTheRangeStaysBelowFullScaleAndASine) {
    struct Case {
        double hz, bass, treble;
    } cases[] = {{50, 15, 0}, {100, 15, 0}, {1000, 15, 0}, {12000, 0, 15}, {50, 15, 15}};
    for (const Case& c : cases) {
        const Samples in = sine(c.hz, 0, 1);
        const Samples out = run(c.bass, c.treble, in);
        EXPECT_LE(*std::max_element(out.begin(), out.end(),
                                    [](float a, float b) { return std::abs(a) < std::abs(b); }),
                  1.0f)
            << c.hz << " Hz, from the first sample on";
        EXPECT_NEAR(SoundMeasures::crestFactor(out, kSettled), std::numbers::sqrt2,
                    0.05 * std::numbers::sqrt2)
            << c.hz << " Hz: flattened tops";
        EXPECT_GT(levelOf(out, kSettled), decibels(std::numbers::sqrt2 / 2) - 1.5)
            << c.hz << " Hz: turned down far below full scale";
    }
}

TEST(ToneStage, QuietSoundKeepsItsLevelAndItsBoost) {
    // The shelves alone give the boost; the limiter must add nothing below full scale.
    const auto shelvesAlone = [](const Samples& in, double bass) {
        ShelfFilter shelf(ToneStage::kShelves[0], kRate);
        shelf.setTarget(bass);
        shelf.jumpToTarget();
        Samples out(in.size());
        shelf.process(in.data(), out.data(), in.size());
        return out;
    };
    for (const double hz : {50.0, 1000.0}) {
        const Samples in = sine(hz, -20, 0.5);
        const Samples out = run(15, 0, in);
        const Samples expected = shelvesAlone(in, 15);
        ToneStage stage(kRate);
        const std::size_t delay = stage.latency();
        for (std::size_t i = 0; i + delay < in.size(); ++i)
            ASSERT_FLOAT_EQ(out[i + delay], expected[i]) << hz << " Hz, sample " << i;
        const double change = levelOf(out, kSettled) - levelOf(in, kSettled);
        if (hz == 50) {
            EXPECT_GT(change, 11) << "the bass boost";
        } else {
            EXPECT_NEAR(change, 0, 1) << "1 kHz is not the bass";
        }
    }
}

TEST(ToneStage, FlatPassesTheSoundBitForBitOnlyLaterByItsLatency) {
    for (const double rate : {44100.0, 48000.0, 96000.0}) {
        ToneStage stage(rate);
        EXPECT_LE(double(stage.latency()) / rate, 0.010) << rate;
        EXPECT_GT(stage.latency(), 0u) << "the limiter looks ahead";
        const Samples in = sine(1000, -1, 0.3, rate);
        stage.setGains({0, 0});
        const Samples out = run(stage, in, [](std::size_t) {});
        for (std::size_t i = 0; i + stage.latency() < in.size(); ++i)
            ASSERT_EQ(out[i + stage.latency()], in[i]) << rate << " Hz, sample " << i;
    }
}

// A drag of the bass slider while a -20 dBFS 100 Hz sine plays: the gain the server passes on
// changes once a cycle.
struct Drag {
    const char* what;
    std::size_t cycle;    // samples per server cycle
    double stepDecibels;  // per move of the slider
    std::size_t moveEvery;
};

TEST(ToneStage, AGainThatMovesIsHeardWithoutStepsOrClicks) {
    const Samples in = sine(100, -20, 2.5);
    const double boostedStep = SoundMeasures::largestStep(run(15, 0, in), kSettled);
    const Drag drags[] = {
        {"one pixel per 30 ms, 4096-sample cycles", 4096, 1, 1440},
        {"one pixel per 30 ms, 1024-sample cycles", 1024, 1, 1440},
        {"end to end at once (a preset)", 1024, 29, 48000},
    };
    for (const Drag& d : drags) {
        ToneStage stage(kRate);
        stage.setGains({-14, 0});
        double slider = -14;
        std::size_t nextMove = 0;
        const Samples out = run(
            stage, in,
            [&](std::size_t at) {
                while (nextMove <= at && slider < 15) {
                    slider = std::min(15.0, slider + d.stepDecibels);
                    nextMove += d.moveEvery;
                }
                stage.setGains({slider, 0});
            },
            d.cycle);
        ASSERT_EQ(slider, 15) << d.what << ": the drag did not reach the end";
        EXPECT_LE(SoundMeasures::largestStep(out, 0), 3 * boostedStep) << d.what;

        // No 10 ms window whose largest second difference stands out from the others.
        EXPECT_LE(SoundMeasures::clickRatio(std::span(out).subspan(stage.latency()),
                                            std::size_t(0.01 * kRate)),
                  10)
            << d.what;
    }
}

// PulseAudio's LADSPA sink goes back for every new control value and plays the last stretch
// again: what the real sink hears is the first pass up to that point, then the second.
TEST(ToneStage, AStretchPlayedAgainAfterARewindGoesOnWithoutASeam) {
    const Samples in = sine(100, -20, 1);
    const Samples unbroken = run(15, 0, in);
    for (const std::size_t back : {std::size_t(100), std::size_t(1500), std::size_t(30000)}) {
        ToneStage stage(kRate);
        stage.setGains({15, 0});
        const std::size_t at = 40000, played = at - back;  // heard up to `at`, played up to here
        Samples out(in.size());
        for (std::size_t from = 0; from < at; from += kBlock)
            stage.process(in.data() + from, out.data() + from, std::min(kBlock, at - from));
        stage.rewind();
        for (std::size_t from = played; from < in.size(); from += kBlock)
            stage.process(in.data() + from, out.data() + from, std::min(kBlock, in.size() - from));
        for (std::size_t i = 0; i < in.size(); ++i)
            ASSERT_NEAR(out[i], unbroken[i], 1e-6) << back << " samples back, sample " << i;
    }

    // A new gain with the rewind: the glide goes on from the gain heard.
    ToneStage stage(kRate);
    stage.setGains({-14, 0});
    Samples out(in.size());
    stage.process(in.data(), out.data(), 20000);
    stage.setGains({15, 0});
    stage.rewind();
    stage.process(in.data() + 18000, out.data() + 18000, in.size() - 18000);
    EXPECT_LE(SoundMeasures::largestStep(out, 1),
              3 * SoundMeasures::largestStep(unbroken, kSettled));

    // What it never heard (another sound came in meanwhile) is taken as it comes.
    const Samples other = sine(440, -20, 0.2);
    stage.rewind();
    stage.process(other.data(), out.data(), other.size());
    EXPECT_TRUE(std::all_of(out.begin(), out.begin() + long(other.size()),
                            [](float v) { return std::isfinite(v) && std::abs(v) <= 1; }));
}

// A host that plays in real time and goes back for every new gain, as PulseAudio's LADSPA sink
// does on its null sink: it hands the stage 20 ms whenever its buffer runs dry (waking up to
// `late` samples after that), and on a new gain goes back to the sample it plays at that moment.
// A sound card plays each sample as its last pass made it; the null sink's monitor has passed on
// every block as it was handed over, so it keeps each sample's first pass.
struct Heard {
    Samples played, monitored;
};
Heard playGoingBack(ToneStage& stage, const Samples& in, std::size_t late, double slider) {
    constexpr std::size_t kCycle = 960, kMoveEvery = 1440;  // 20 ms; one pixel per 30 ms
    Heard heard{Samples(in.size()), Samples(in.size())};
    Samples block(kCycle);
    std::size_t handed = 0, firstPassEnd = 0;
    const auto hand = [&](std::size_t from, std::size_t played) {
        const std::size_t n = std::min(kCycle, in.size() - from);
        stage.process(in.data() + from, block.data(), n, double(played) / kRate);
        for (std::size_t i = 0; i < n; ++i) {
            heard.played[from + i] = block[i];
            if (from + i >= firstPassEnd) heard.monitored[from + i] = block[i];
        }
        firstPassEnd = std::max(firstPassEnd, from + n);
        return from + n;
    };
    stage.setGains({slider, 0});
    std::size_t nextMove = kMoveEvery, wakes = 0;
    while (handed < in.size()) {
        const std::size_t wake = handed + (wakes * 37) % (late + 1);
        if (slider < 15 && nextMove < wake) {
            stage.setGains({++slider, 0});
            stage.rewind(double(nextMove) / kRate);
            handed = hand(nextMove, nextMove);
            nextMove += kMoveEvery;
        } else {
            handed = hand(handed, wake);
            ++wakes;
        }
    }
    return heard;
}

TEST(ToneStage, AHostThatGoesBackForEveryNewGainPlaysItWithoutSeamsOnACardAndOnItsMonitor) {
    // 100 Hz is 480 samples: every period of the history matches the stretch played again.
    const Samples in = sine(100, -20, 1.5);
    const Samples boosted = run(15, 0, in);
    const double boostedStep = SoundMeasures::largestStep(boosted, kSettled);
    for (const std::size_t late : {std::size_t(0), std::size_t(96)}) {
        ToneStage stage(kRate);
        const Heard heard = playGoingBack(stage, in, late, -14);
        for (const Samples* s : {&heard.played, &heard.monitored}) {
            const char* what = s == &heard.played ? "played" : "on the monitor";
            EXPECT_LE(SoundMeasures::largestStep(*s, 0), 3 * boostedStep)
                << what << ", waking up to " << late << " samples late";
            EXPECT_LE(SoundMeasures::clickRatio(std::span(*s).subspan(stage.latency()),
                                                std::size_t(0.01 * kRate)),
                      10)
                << what << ", waking up to " << late << " samples late";
            EXPECT_NEAR(levelOf(*s, in.size() - kSettled), levelOf(boosted, in.size() - kSettled),
                        0.1)
                << what << ": the drag did not end at the top";
        }
    }
}

// The plugin's stage makes its history on the host's first rewind, which PulseAudio's LADSPA
// sink makes as the first stream arrives, before any sound: the drag that follows has no seam,
// as with a history kept from the start.
TEST(ToneStage, AHistoryMadeOnTheFirstRewindInSilenceGoesOnWithoutSeams) {
    constexpr std::size_t kSilence = 2400;  // the first rewind comes at 1440
    Samples in(kSilence, 0.0f);
    const Samples tone = sine(100, -20, 1.5);
    in.insert(in.end(), tone.begin(), tone.end());
    const Samples boosted = run(15, 0, in);
    const double boostedStep = SoundMeasures::largestStep(boosted, kSilence + kSettled);
    ToneStage stage(kRate, ToneStage::History::FromTheFirstRewind);
    const Heard heard = playGoingBack(stage, in, 0, -14);
    for (const Samples* s : {&heard.played, &heard.monitored}) {
        const char* what = s == &heard.played ? "played" : "on the monitor";
        EXPECT_LE(SoundMeasures::largestStep(*s, 0), 3 * boostedStep) << what;
        EXPECT_LE(SoundMeasures::clickRatio(std::span(*s).subspan(kSilence + stage.latency()),
                                            std::size_t(0.01 * kRate)),
                  10)
            << what;
        EXPECT_NEAR(levelOf(*s, in.size() - kSettled), levelOf(boosted, in.size() - kSettled), 0.1)
            << what << ": the drag did not end at the top";
    }
}

TEST(ToneStage, TheSameSoundAgainAfterANewGainIsHeardAtItNotAsTheFirstTime) {
    // Heard at +15 dB, then a second of silence in the middle of which the gain went to -14 dB
    // (the host going back for it, as PulseAudio does), then the same sound again as a new
    // stream: the host goes back to where it plays to mix it in, and what it plays again matches
    // only the first time, played long before.
    const Samples tone = sine(100, -20, 0.5), silence(std::size_t(kRate / 2), 0.0f);
    ToneStage stage(kRate);
    std::size_t played = 0;
    const auto hand = [&](const Samples& in) {
        Samples out(in.size());
        for (std::size_t i = 0; i < in.size(); i += kBlock)
            stage.process(in.data() + i, out.data() + i, std::min(kBlock, in.size() - i),
                          double(played + i) / kRate);
        played += in.size();
        return out;
    };
    stage.setGains({15, 0});
    hand(tone);
    hand(silence);
    stage.setGains({-14, 0});
    stage.rewind(double(played) / kRate);
    hand(silence);
    stage.rewind(double(played) / kRate);
    const Samples again = hand(tone), cut = run(-14, 0, tone);
    const std::size_t window = std::size_t(0.02 * kRate);
    for (std::size_t from = stage.latency(); from + window <= tone.size(); from += window) {
        const Samples part(again.begin() + long(from), again.begin() + long(from + window));
        ASSERT_LT(levelOf(part, 0), levelOf(cut, kSettled) + 1)
            << "at " << from * 1000 / std::size_t(kRate) << " ms";
    }
}

TEST(ToneStage, AShelfGainArrivesWithinTwoCyclesOfTheLastMove) {
    ShelfFilter bass(ToneStage::kShelves[0], kRate);
    bass.setTarget(-14);
    bass.jumpToTarget();
    bass.setTarget(15);  // the whole range at once: the longest way
    const Samples in = sine(1000, -20, double(kBlock) / kRate);
    Samples out(kBlock);
    bass.process(in.data(), out.data(), 1);
    EXPECT_LT(bass.gain(), -13.9) << "a step, not a glide";
    bass.process(in.data(), out.data(), kBlock - 1);  // one cycle of 21 ms
    EXPECT_NEAR(bass.gain(), 15, 0.1);
    bass.process(in.data(), out.data(), kBlock);
    EXPECT_FALSE(bass.isGliding());
    EXPECT_EQ(bass.gain(), 15);
}

TEST(ToneStage, GainsOutsideTheRangeAreHeldToItAndNonNumbersRefused) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double given, heldAs;
    } cases[] = {{7.5, 7.5}, {1e30, 15}, {-1e30, -14}, {16, 15},
                 {-15, -14}, {inf, 4},   {-inf, 4},    {nan, 4}};
    for (const Case& c : cases) {
        ToneStage stage(kRate);
        stage.setGains({4, 4});  // the last good one
        stage.setGains({c.given, c.given});
        EXPECT_EQ(stage.targets()[ToneParameter::Bass], c.heldAs) << c.given;
        EXPECT_EQ(stage.targets()[ToneParameter::Treble], c.heldAs) << c.given;
        const Samples out = run(stage, sine(50, 0, 0.2), [](std::size_t) {});
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) {
            return std::isfinite(v) && std::abs(v) <= 1;
        })) << c.given;
    }
}

TEST(ToneStage, ASampleThatIsNoNumberIsOneSampleOfSilenceNotSilenceForGood) {
    ToneStage stage(kRate);
    stage.setGains({15, 15});
    Samples in = sine(100, -20, 0.5);
    in[1000] = std::numeric_limits<float>::quiet_NaN();
    in[1001] = std::numeric_limits<float>::infinity();
    const Samples out = run(stage, in, [](std::size_t) {});
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); }));
    EXPECT_GT(levelOf(out, in.size() / 2), -20) << "the tone did not come back";
}

}  // namespace

// Samples a program or a probe may hand the server, at every gain of both shelves: every sample
// written is a number within the limiter's ceiling, and one block after the bad stretch the sound
// is the sound it would have been with silence in its place.
TEST(ToneStage, WhateverSampleArrivesTheStageWritesNumbersWithinItsCeilingAndRecoversInABlock) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float largest = std::numeric_limits<float>::max();
    const struct Hostile {
        const char* what;
        float value;
        std::size_t length;  // samples; a sine of that amplitude when longer than one
    } hostile[] = {
        {"no number", std::numeric_limits<float>::quiet_NaN(), 1},
        {"+inf", inf, 1},
        {"-inf", -inf, 1},
        {"the largest float", largest, 1},
        {"minus the largest float", -largest, 1},
        {"1e20", 1e20f, 1},
        {"1e30", 1e30f, 1},
        {"-1e37", -1e37f, 1},
        {"30 ms of 1e30", 1e30f, 1440},
        {"a sine of amplitude 1e20 for 100 ms", 1e20f, 4800},
    };
    // Quiet sound, which the limiter leaves alone, and loud sound, which it turns down.
    const Samples quiet = sine(100, -20, 0.6);
    Samples loud = sine(80, -3, 0.6);
    const Samples high = sine(7000, -9, 0.6);
    for (std::size_t i = 0; i < loud.size(); ++i) loud[i] += high[i];
    constexpr std::size_t kAt = 10000;
    for (const Samples* clean : {&quiet, static_cast<const Samples*>(&loud)}) {
        for (const Hostile& h : hostile) {
            Samples in = *clean, silenced = *clean;
            for (std::size_t i = 0; i < h.length; ++i) {
                in[kAt + i] =
                    h.length == 1
                        ? h.value
                        : h.value * float(std::sin(2 * std::numbers::pi * 440 * double(i) / kRate));
                silenced[kAt + i] = 0;
            }
            for (int gain = kToneLowestDecibels; gain <= kToneHighestDecibels; ++gain) {
                const Samples out = run(gain, gain, in), expected = run(gain, gain, silenced);
                const char* sound = clean == &quiet ? "quiet" : "loud";
                ASSERT_TRUE(std::all_of(out.begin(), out.end(),
                                        [](float v) {
                                            return std::isfinite(v) &&
                                                   std::abs(v) <= LookAheadLimiter::kCeiling;
                                        }))
                    << h.what << " in " << sound << " sound at " << gain << " dB";
                const std::size_t recovered = kAt + h.length + kBlock + ToneStage(kRate).latency();
                double worst = 0;
                for (std::size_t i = recovered; i < out.size(); ++i)
                    worst = std::max(worst, double(std::abs(out[i] - expected[i])));
                EXPECT_LT(worst, 1e-6) << h.what << " in " << sound << " sound at " << gain
                                       << " dB: not the sound it would have been a block later";
            }
        }
    }
}

namespace {

// The stage's loudness at a depth below the reference, against the compensation it stands for:
// every band within the fit's 1 dB of it, 1 kHz where it was, and what the limiter
// lets through with and without the headroom the real sink takes back.
TEST(ToneStage, LoudnessFollowsTheContoursAndKeeps1kHz) {
    const auto levelAt = [](double hz, double depth, double headroom, double dBFS = -30) {
        ToneStage stage(kRate);
        stage.setGains({0, 0, depth, headroom});
        const Samples out = run(stage, sine(hz, dBFS, 0.6), [](std::size_t) {});
        return levelOf(out, kSettled) - decibels(std::pow(10, dBFS / 20) / std::numbers::sqrt2);
    };
    for (const int depth : {10, 20, 30, 40, 55}) {
        const double phon = Loudness::phonAt(depth);
        EXPECT_NEAR(levelAt(1000, depth, 0), 0, 0.05) << depth << " dB below: 1 kHz";
        for (std::size_t b = 2; b < Loudness::kBandCount; ++b)
            EXPECT_NEAR(levelAt(Loudness::kBandHz[b], depth, 0), Loudness::compensation(b, phon),
                        1.0)
                << depth << " dB below, " << Loudness::kBandHz[b] << " Hz";
    }
    EXPECT_EQ(levelAt(31.5, 0, 0), levelAt(31.5, 0, 40)) << "no loudness, no headroom used";

    // A full-scale bass boosted by 18 dB: held below full scale, or let through by the headroom.
    for (const double headroom : {0.0, 40.0}) {
        ToneStage stage(kRate);
        stage.setGains({0, 0, 40, headroom});
        const Samples out = run(stage, sine(31.5, 0, 1), [](std::size_t) {});
        const double peak = SoundMeasures::truePeak(out, kSettled);
        if (headroom == 0)
            EXPECT_LE(peak, 1.0) << "no headroom";
        else
            EXPECT_GT(decibels(peak), 15) << "the boost passes, for the sink to take back";
    }
}

}  // namespace
