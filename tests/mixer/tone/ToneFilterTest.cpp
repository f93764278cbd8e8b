#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <iostream>
#include <limits>
#include <numbers>

#include "PrivatePulseServer.h"
#include "SoundMeasures.h"
#include "ToneListening.h"
#include "dsp/Loudness.h"
#include "mixer/pulse/PulseMixerDevice.h"
#include "mixer/tone/PipeWireToneFilter.h"
#include "mixer/tone/PulseToneFilter.h"
#include "mixer/tone/ToneFilterMixerDevice.h"
#include "mixer/tone/TonePlugin.h"
#include "mixer/tone/ToneRouting.h"

namespace {

const QString kOwnSink = QStringLiteral("quillotrope_tone");
constexpr int kLow = 50;
constexpr int kHigh = 12000;
constexpr int32_t kFlat = 32767;
constexpr int32_t kMax = 65535;

// Runs Qt's event loop (where the filter lives) until `done` holds or the time is up.
bool serveUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

using Kind = PrivatePulseServer::Kind;

class ToneFilterFixture : public ::testing::Test {
protected:
    explicit ToneFilterFixture(Kind kind) : server(QStringLiteral("quill_test"), kind) {}

    PrivatePulseServer server;
    std::unique_ptr<ToneFilterMixerDevice> device;
    QStringList keptSinks;  // what the device asked to keep, in order

    void SetUp() override { ASSERT_TRUE(server.start()); }
    void TearDown() override { device.reset(); }

    void open(ToneFilterStart start = {}) {
        device =
            std::make_unique<ToneFilterMixerDevice>(std::make_unique<PulseMixerDevice>(), start);
        QObject::connect(device.get(), &ToneFilterMixerDevice::userSinkChanged,
                         [this](const QString& s) { keptSinks << s; });
        ASSERT_EQ(device->open(0, false), MixerResult::Ok);
        ASSERT_TRUE(device->isToneActive());
        ASSERT_TRUE(serveUntil([this] { return defaultSink() == kOwnSink; }))
            << "the filter did not become the default sink";
    }

    QString defaultSink() const { return server.pactl({"get-default-sink"}).trimmed(); }

    // Runs a PipeWire tool while Qt's event loop serves the filter (which may have to answer).
    QString tool(const QString& program, const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(server.environment());
        p.start(program, args);
        serveUntil([&] { return p.state() == QProcess::NotRunning; });
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The default the user configured, as the server keeps it (it may name a missing sink).
    QString configuredDefault() {
        static const QRegularExpression name(R"re("name":\s*"([^"]*)")re");
        return name
            .match(tool("pw-metadata", {"-n", "default", "0", "default.configured.audio.sink"}))
            .captured(1);
    }
    void configureDefault(const QString& sink) {
        tool("pw-metadata", {"-n", "default", "0", "default.configured.audio.sink",
                             QStringLiteral(R"({ "name": "%1" })").arg(sink), "Spa:String:JSON"});
    }

    void setTone(int32_t treble, int32_t bass) {
        const int32_t t[] = {treble}, b[] = {bass};
        ASSERT_EQ(device->writeValues(ToneFilterMixerDevice::kTrebleControlId, t), MixerResult::Ok);
        ASSERT_EQ(device->writeValues(ToneFilterMixerDevice::kBassControlId, b), MixerResult::Ok);
        serveUntil([] { return false; }, 200);
    }

    // The tone played through the default sink (the filter), heard on the real sink.
    double heard(int hz, const QString& sink = QStringLiteral("quill_test")) {
        return toneLevel(server.environment(), hz, sink);
    }
    double unfiltered(int hz) {
        return toneLevel(server.environment(), hz, "quill_test", "quill_test");
    }

    int32_t value(uint32_t controlId) {
        int32_t v[1] = {-1};
        EXPECT_EQ(device->readValues(controlId, v), MixerResult::Ok);
        return v[0];
    }
};

class ToneFilterOnPipeWire : public ToneFilterFixture {
protected:
    ToneFilterOnPipeWire() : ToneFilterFixture(Kind::PipeWire) {}
};

// What the filter does is the same on either server: PipeWire's filter-chain, or PulseAudio's
// LADSPA sink.
class ToneFilterOnEitherServer : public ToneFilterFixture,
                                 public testing::WithParamInterface<Kind> {
protected:
    ToneFilterOnEitherServer() : ToneFilterFixture(GetParam()) {}
};

INSTANTIATE_TEST_SUITE_P(Servers, ToneFilterOnEitherServer,
                         testing::Values(Kind::PipeWire, Kind::PulseAudio),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::PipeWire ? "PipeWire" : "PulseAudio";
                         });

TEST_P(ToneFilterOnEitherServer, EachShelfMovesItsOwnBandAndFlatLeavesTheSoundAlone) {
    const double low = unfiltered(kLow), high = unfiltered(kHigh);
    ASSERT_GT(low, -30);
    ASSERT_GT(high, -30);
    open();

    MixerControlInfo treble, bass;
    ASSERT_EQ(
        device->findControl(PulseMixerDevice::kSpeakersLineId, MixerControlKind::Treble, treble),
        MixerResult::Ok);
    ASSERT_EQ(device->findControl(PulseMixerDevice::kSpeakersLineId, MixerControlKind::Bass, bass),
              MixerResult::Ok);
    EXPECT_EQ(treble.maximum, 65535);
    EXPECT_EQ(value(treble.controlId), kFlat);  // a first start is flat

    struct Case {
        const char* what;
        int32_t treble, bass;
        double lowMin, lowMax, highMin, highMax;  // change against the unfiltered level, dB
    } cases[] = {
        {"flat", kFlat, kFlat, -0.3, 0.3, -0.3, 0.3},
        {"bass at its maximum", kFlat, kMax, 10, 16, -1, 1},
        {"treble at its maximum", kMax, kFlat, -1, 1, 10, 16},
        {"both at their minimum", 0, 0, -15, -10, -15, -10},
    };
    for (const Case& c : cases) {
        setTone(c.treble, c.bass);
        EXPECT_EQ(value(treble.controlId), c.treble) << c.what;  // read back unchanged
        const double dLow = heard(kLow) - low, dHigh = heard(kHigh) - high;
        EXPECT_GE(dLow, c.lowMin) << c.what;
        EXPECT_LE(dLow, c.lowMax) << c.what;
        EXPECT_GE(dHigh, c.highMin) << c.what;
        EXPECT_LE(dHigh, c.highMax) << c.what;
    }
}

// The same sound a second time, soon after a new gain (a notification played twice, or the
// listening of these tests): on PulseAudio the server goes back to mix the new stream in, and what
// it plays again sounds like the first time, which it had played long before. Nothing of the
// first time may be heard again.
TEST_P(ToneFilterOnEitherServer, TheSameSoundPlayedAgainAfterANewGainIsHeardAtItFromTheStart) {
    open();
    setTone(kFlat, kMax);
    const double boosted = heard(kLow);
    setTone(kFlat, 0);
    EXPECT_LT(heard(kLow) - boosted, -20);  // +15 dB to -14 dB
}

TEST_P(ToneFilterOnEitherServer, VolumeActsOnTheRealSinkAndTheDefaultComesBackOnClose) {
    open();
    EXPECT_EQ(keptSinks, QStringList{"quill_test"});  // kept before the default changed hands
    const int32_t half[] = {32768, 32768};
    ASSERT_EQ(device->writeValues(PulseMixerDevice::kVolumeControlId, half), MixerResult::Ok);
    EXPECT_TRUE(serveUntil([this] { return server.sinkVolumes("quill_test").value(0) == 32769; }));
    // One volume: the default sink (the filter's) reads what the real sink holds.
    EXPECT_TRUE(serveUntil([this] { return server.sinkVolumes(kOwnSink).value(0) == 32769; }))
        << server.pactl({"get-sink-volume", kOwnSink}).toStdString();

    device->close();
    EXPECT_EQ(defaultSink(), "quill_test");
    EXPECT_EQ(keptSinks.value(1, "(none)"), "") << "the kept sink was not emptied";
    EXPECT_TRUE(server.pactl({"list", "short", "sinks"}).indexOf(kOwnSink) < 0);
}

TEST_P(ToneFilterOnEitherServer, TheOptionSwitchedOffAndOnRemovesAndBringsBackTheFilter) {
    open();
    setTone(kFlat, kMax);
    QSignalSpy lines(device.get(), &MixerDevice::lineChanged);
    MixerControlInfo control;

    device->setToneEnabled(false);
    EXPECT_EQ(lines.count(), 1);
    EXPECT_EQ(defaultSink(), "quill_test");  // at once
    EXPECT_EQ(keptSinks.last(), "");
    EXPECT_EQ(
        device->findControl(PulseMixerDevice::kSpeakersLineId, MixerControlKind::Bass, control),
        MixerResult::InvalControl);
    EXPECT_LT(heard(kLow) - unfiltered(kLow), 0.3);

    device->setToneEnabled(true);
    EXPECT_EQ(lines.count(), 2);
    ASSERT_TRUE(serveUntil([this] { return defaultSink() == kOwnSink; }));
    EXPECT_EQ(
        device->findControl(PulseMixerDevice::kSpeakersLineId, MixerControlKind::Bass, control),
        MixerResult::Ok);
    EXPECT_GT(heard(kLow) - unfiltered(kLow), 10) << "the gain did not come back";
}

// What reaches a real sink at its full volume and at half, heard after the sink's volume (on
// PipeWire a null sink's monitor leaves the volume out unless it is made to keep it).
class ToneFilterHeadroom : public ToneFilterOnEitherServer {
protected:
    const QString sink = QStringLiteral("quill_heard");

    void SetUp() override {
        ToneFilterOnEitherServer::SetUp();
        ASSERT_FALSE(server
                         .pactl({"load-module", "module-null-sink", "sink_name=" + sink,
                                 "sink_properties='device.description=" + sink +
                                     " monitor.channel-volumes=true'"})
                         .isNull());
        ASSERT_TRUE(server.setDefaultSink(sink));
    }
    void setVolume(const char* percent) {
        ASSERT_FALSE(server.pactl({"set-sink-volume", sink, percent}).isNull());
    }
    std::vector<float> heardSine(int hz, double dBFS, const QString& playTo = QString()) {
        if (!playTo.isEmpty()) return heardSineDirect(hz, dBFS, playTo);
        return recordSine(server.environment(), hz, dBFS, sink, 600);
    }
    // Straight into the real sink, past the filter.
    std::vector<float> heardSineDirect(int hz, double dBFS, const QString& into) {
        QProcessEnvironment env = server.environment();
        env.insert("PULSE_SINK", into);
        return recordSine(env, hz, dBFS, sink, 600);
    }
    static double level(const std::vector<float>& s) {
        return 20 * std::log10(SoundMeasures::rms(s));
    }
};

INSTANTIATE_TEST_SUITE_P(Servers, ToneFilterHeadroom,
                         testing::Values(Kind::PipeWire, Kind::PulseAudio),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::PipeWire ? "PipeWire" : "PulseAudio";
                         });

TEST_P(ToneFilterHeadroom, FullScaleSinesAtTheTopOfTheRangeReachTheSinkUnclippedAndSines) {
    open();
    const struct {
        int hz;
        int32_t treble, bass;
    } cases[] = {{50, kFlat, kMax}, {100, kFlat, kMax}, {1000, kFlat, kMax}, {12000, kMax, kFlat}};
    for (const char* volume : {"100%", "50%"}) {
        setVolume(volume);
        for (const auto& c : cases) {
            setTone(c.treble, c.bass);
            const std::vector<float> heard = heardSine(c.hz, 0);
            ASSERT_GT(heard.size(), 20000u) << c.hz << " Hz at " << volume;
            const auto over = std::count_if(heard.begin(), heard.end(),
                                            [](float v) { return !(std::abs(v) <= 1.0f); });
            EXPECT_EQ(over, 0) << c.hz << " Hz at " << volume << ": samples beyond full scale";
            // The shape once the limiter has settled: the onset's overshoot takes the gain down
            // for a few of its 100 ms release times, which is no flattened top.
            EXPECT_NEAR(SoundMeasures::crestFactor(heard, heard.size() / 2), std::numbers::sqrt2,
                        0.05 * std::numbers::sqrt2)
                << c.hz << " Hz at " << volume << ": not the shape of a sine";
            std::cout << c.hz << " Hz at " << volume << ": loudest sample "
                      << 20 * std::log10(std::abs(*std::max_element(
                                  heard.begin(), heard.end(),
                                  [](float a, float b) { return std::abs(a) < std::abs(b); })))
                      << " dBFS, crest factor "
                      << SoundMeasures::crestFactor(heard, heard.size() / 2) / std::numbers::sqrt2
                      << " times a sine's\n";
        }
    }
}

TEST_P(ToneFilterHeadroom, QuietSoundKeepsItsLevelAndItsBoostAndFlatChangesNothing) {
    open();
    const double direct = level(heardSine(1000, -1, "quill_heard"));
    ASSERT_GT(direct, -10) << "the direct path is silent";
    EXPECT_NEAR(level(heardSine(1000, -1)), direct, 0.1) << "flat, through the filter";
    const double low = level(heardSine(50, -20)), middle = level(heardSine(1000, -20));
    setTone(kFlat, kMax);
    EXPECT_NEAR(level(heardSine(1000, -20)), middle, 1) << "1 kHz is not the bass";
    const double boost = level(heardSine(50, -20)) - low;
    std::cout << "the bass boost of quiet sound: " << boost << " dB\n";
    EXPECT_GT(boost, 11) << "the bass boost of quiet sound";
    EXPECT_LT(boost, 14) << "more than the shelf gives";
}

// A probe's stream: sines with one sample of the largest float between them, then a 1e30 spike
// and a sample that is no number, with both shelves at +15 dB. PipeWire mixes floats as they
// come, so the filter gets them as they are; the real sink must get no sample beyond full scale
// or that is no number, the sound goes on after each, and a second stream started later is
// heard as it is alone.
TEST_F(ToneFilterOnPipeWire, OneHugeSampleSilencesNoOneAndNothingPassesFullScale) {
    open();
    setTone(kMax, kMax);
    const auto sine = [](int hz, double seconds) {
        std::vector<float> s(std::size_t(seconds * 48000));
        for (std::size_t i = 0; i < s.size(); ++i)
            s[i] = float(0.1 * std::sin(2 * std::numbers::pi * hz * double(i) / 48000));
        return s;
    };
    std::vector<float> probe = sine(200, 2);
    probe[24000] = std::numeric_limits<float>::max();
    probe[48000] = 1e30f;
    probe[72000] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> second = sine(1000, 3);
    const double alone =
        20 *
        std::log10(SoundMeasures::rms(recordSine(server.environment(), 1000, -20, "quill_test")));
    ASSERT_GT(alone, -30) << "the second stream alone is not heard";

    const std::vector<float> heard =
        recordStreams(server.environment(), probe, second, 500, "quill_test");
    const auto loud = [](float v) { return std::abs(v) > 1e-3f; };
    const auto start = std::find_if(heard.begin(), heard.end(), loud);
    const auto end = std::find_if(heard.rbegin(), heard.rend(), loud).base();
    ASSERT_GT(end - start, 3 * 48000) << "the streams were not heard";
    EXPECT_EQ(
        std::count_if(heard.begin(), heard.end(), [](float v) { return !(std::abs(v) <= 1); }), 0)
        << "samples beyond full scale or no number";
    // From 450 ms of sound on: the first bad sample comes at 500 ms, and the graph may stall
    // once as a stream starts (300 ms after the first block on the rig, with either plugin).
    long quiet = 0, longestQuiet = 0;
    for (auto i = start + 48000 * 45 / 100; i < end; ++i)
        longestQuiet = std::max(longestQuiet, quiet = loud(*i) ? 0 : quiet + 1);
    std::cout << "longest silence after the start: " << longestQuiet << " samples\n";
    EXPECT_LT(longestQuiet, 48000 / 100) << "samples of silence in a row while the streams played";
    // The last second but 100 ms: only the second stream plays.
    const std::vector<float> last(end - 48000, end - 4800);
    EXPECT_NEAR(20 * std::log10(SoundMeasures::rms(last)), alone, 1)
        << "the second stream is not heard as it is alone";
}

// Loudness on the real sink's volume, heard after it: the real sink at `d` dB below the
// reference, a sine at each band compared with the same sine played straight into the sink.
class ToneFilterLoudness : public ToneFilterHeadroom {
protected:
    void openWithLoudness(bool on = true) {
        ToneFilterStart start;
        start.loudness = on;
        open(start);
    }
    // The real sink at `below` dB (the servers' cubic curve, as a raw volume: pactl takes "-20dB"
    // as a step down from where the sink stands), and the compensation following it.
    void setDepth(int below) {
        const long raw = std::lround(65536 * std::pow(10, -below / 60.0));
        setVolume(QByteArray::number(qint64(raw)).constData());
        serveUntil([] { return false; }, 300);
    }
    // A -30 dBFS sine through the filter, against the sink's own level at 1 kHz.
    double gainAt(int hz, double direct) { return level(heardSine(hz, -30)) - direct; }
    double direct() { return level(heardSineDirect(1000, -30, sink)); }
};

INSTANTIATE_TEST_SUITE_P(Servers, ToneFilterLoudness,
                         testing::Values(Kind::PipeWire, Kind::PulseAudio),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::PipeWire ? "PipeWire" : "PulseAudio";
                         });

TEST_P(ToneFilterLoudness, SinesBelowTheReferenceAreHeardWithTheContoursCompensation) {
    openWithLoudness();
    // The octaves, and 5 and 10 kHz, where the shelves stray furthest from the contours.
    const double bandHz[] = {31.5, 63, 125, 250, 500, 1000, 2000, 4000, 5000, 8000, 10000, 12500};
    for (const int below : {0, 10, 20, 30, 40}) {
        setDepth(below);
        const double atKilohertz = direct();
        ASSERT_GT(atKilohertz, -90) << "silent at " << below << " dB below";
        double worst = 0;
        QString table;
        for (const double hz : bandHz) {
            std::size_t band = 0;
            while (Loudness::kBandHz[band] != hz) ++band;
            const double wanted = Loudness::compensation(band, Loudness::phonAt(below));
            const double gain = gainAt(int(std::lround(hz)), atKilohertz);
            table +=
                QStringLiteral(" %1:%2/%3").arg(hz).arg(gain, 0, 'f', 1).arg(wanted, 0, 'f', 1);
            if (hz == 1000) {
                EXPECT_NEAR(gain, 0, 0.5) << below << " dB below: 1 kHz";
            }
            if (below == 0) {
                EXPECT_NEAR(gain, 0, 0.1) << hz << " Hz at the reference";
            }
            worst = std::max(worst, std::abs(gain - wanted));
        }
        std::printf("%d dB below (heard/wanted):%s, worst %.2f dB\n", below, qPrintable(table),
                    worst);
        // Every band as the compensation has it against the 1 kHz the volume gives: no offset.
        EXPECT_LE(worst, 1.5) << below << " dB below:" << qPrintable(table);
    }
}

TEST_P(ToneFilterLoudness, SwitchedOffOrAtTheReferenceTheSoundIsAsWithout) {
    openWithLoudness(false);
    setDepth(40);
    const double atKilohertz = direct();
    for (const int hz : {32, 1000, 12500})
        EXPECT_NEAR(gainAt(hz, atKilohertz), 0, 0.1) << hz << " Hz, loudness off";
    device->setLoudness(true, 1);  // the reference far below: the sink stands above it
    serveUntil([] { return false; }, 300);
    for (const int hz : {32, 1000, 12500})
        EXPECT_NEAR(gainAt(hz, atKilohertz), 0, 0.1) << hz << " Hz, above the reference";
    device->setLoudness(true, 100);
    serveUntil([] { return false; }, 300);
    EXPECT_GT(gainAt(32, atKilohertz), 10) << "switched on, at 40 dB below";
}

// Full-scale pink noise and low sines never go beyond full scale on the real sink, and
// music-level noise is not squashed: what the limiter takes is the difference between the noise
// and the same noise 20 dB quieter, which no limiter touches, less 20 dB.
TEST_P(ToneFilterLoudness, LoudSoundStaysBelowFullScaleAndMusicLevelSoundIsNotLimited) {
    openWithLoudness();
    const auto overs = [](const std::vector<float>& s) {
        return std::count_if(s.begin(), s.end(), [](float v) { return !(std::abs(v) <= 1.0f); });
    };
    for (const int below : {10, 20, 30, 40}) {
        setDepth(below);
        const std::vector<float> loud = recordPinkNoise(server.environment(), 0, sink);
        ASSERT_GT(loud.size(), 20000u);
        EXPECT_EQ(overs(loud), 0) << "0 dBFS pink noise at " << below << " dB below";
        for (const int hz : {32, 50, 100}) {
            const std::vector<float> sine = heardSine(hz, 0);
            EXPECT_EQ(overs(sine), 0) << hz << " Hz at 0 dBFS, " << below << " dB below";
        }
        // About -20 dBFS RMS (its peak at -7 dBFS), and 20 dB quieter.
        const double music = level(recordPinkNoise(server.environment(), -7, sink));
        const double quiet = level(recordPinkNoise(server.environment(), -27, sink));
        std::printf("%d dB below: pink noise limited by %.2f dB\n", below, quiet + 20 - music);
        // PulseAudio converts the stage's output to the real sink's sample format (16 bits
        // here) before its volume, so the stage has no headroom there: the boost fits below
        // full scale down to 30 dB below the reference, and the limiter takes what is beyond.
        if (server.isPipeWire() || below <= 30) {
            EXPECT_LE(quiet + 20 - music, 1.0) << "limited, " << below << " dB below";
        }
    }
}

// The compensation follows a volume set by another program while a 63 Hz sine plays: its level
// settles at the new volume's within one graph cycle (at most 4096 samples here) and 50 ms of
// the change, counted from before pactl even runs.
TEST_P(ToneFilterLoudness, AVolumeSetByPactlWhileASinePlaysIsFollowedAtOnce) {
    constexpr double kAllowedMs = 4096 * 1000.0 / 48000 + 50;
    constexpr std::size_t kWindow = 48 * 32;  // two periods of 63 Hz
    openWithLoudness();
    setDepth(10);
    const QString down = QString::number(std::lround(65536 * std::pow(10, -30 / 60.0)));
    const std::vector<float> heard = recordSine(server.environment(), 63, -30, sink, 1500, [&] {
        tool("pactl", {"set-sink-volume", sink, down});
    });
    ASSERT_GT(heard.size(), 48000u);
    const auto levelAt = [&](std::size_t from) {
        return 20 *
               std::log10(SoundMeasures::rms(std::span<const float>(heard).subspan(from, kWindow)));
    };
    const double end = levelAt(heard.size() - kWindow);
    // The first window from which every later one is within 0.5 dB of the end.
    std::size_t settled = heard.size() - kWindow;
    while (settled >= kWindow / 4 && std::abs(levelAt(settled - kWindow / 4) - end) < 0.5)
        settled -= kWindow / 4;
    const double settledMs = double(settled + kWindow) * 1000 / 48000;
    std::printf("settled %.0f ms after the change began\n", settledMs);
    EXPECT_LE(settledMs, kAllowedMs);
    // And where it settled: 30 dB below, with the stage's shelves for 30 dB below at 63 Hz.
    const Loudness::Shelves thirty = Loudness::Table(48000).at(30);
    const double shelves = Loudness::response(thirty, 63, 48000);
    EXPECT_NEAR(end, 20 * std::log10(std::pow(10, -30 / 20.0) / std::numbers::sqrt2) - 30 + shelves,
                0.5);
}

// Switched while a sine plays, the compensation glides in: no step over three times the largest
// of the sine held at the end, no 10 ms window whose largest second difference is over ten times
// the median window's.
TEST_P(ToneFilterLoudness, SwitchedWhileASinePlaysItGlidesWithoutAClick) {
    openWithLoudness(false);
    setDepth(40);
    for (const bool on : {true, false}) {
        const std::vector<float> heard = recordSine(server.environment(), 63, -20, sink, 1500,
                                                    [&] { device->setLoudness(on, 100); });
        ASSERT_GT(heard.size(), 48000u);
        const std::size_t endState = heard.size() - 9600;
        const double held = SoundMeasures::largestStep(heard, endState);
        EXPECT_LE(SoundMeasures::largestStep(heard), 3 * held) << (on ? "on" : "off");
        EXPECT_LE(SoundMeasures::clickRatio(heard, 480), 10) << (on ? "on" : "off");
    }
}

TEST_F(ToneFilterOnPipeWire, GainsSetByAnotherProgramReachTheControls) {
    open();
    QSignalSpy changes(device.get(), &MixerDevice::controlChanged);
    setTone(ToneRouting::valueOfDecibels(4), kFlat);  // our own change comes back unreported
    EXPECT_EQ(changes.count(), 0);

    tool("pw-cli", {"set-param", kOwnSink, "Props",
                    R"({ params = [ "tone:Bass" 6.0 "tone:Treble" -3.0 ] })"});
    ASSERT_TRUE(serveUntil([&] { return changes.count() >= 2; }));
    EXPECT_EQ(ToneRouting::decibelsOfValue(value(ToneFilterMixerDevice::kBassControlId)), 6);
    EXPECT_EQ(ToneRouting::decibelsOfValue(value(ToneFilterMixerDevice::kTrebleControlId)), -3);
}

TEST_F(ToneFilterOnPipeWire, GainsNoSliderCanSetAreHeldToTheRangeOnTheFilterAndShown) {
    open();
    setTone(kFlat, ToneRouting::valueOfDecibels(4));
    // The gains the filter's node holds, as another program reads them.
    const auto held = [this](const char* port) {
        const QRegularExpression value(
            QStringLiteral(R"re("tone:%1"\s+Float\s+(\S+))re").arg(port));
        return value.match(tool("pw-cli", {"enum-params", kOwnSink, "Props"}))
            .captured(1)
            .toDouble();
    };
    const struct {
        const char* what;
        const char* bass;
        const char* treble;
        int bassHeld, trebleHeld;  // what the stage applies and the window shows after it
    } cases[] = {
        // pw-cli reads only digits: 1e999 is infinite once read as a float. Refused, so the
        // last good gains stay (no number at all is refused alike, on buffers in ToneStageTest).
        {"infinite", "1e999", "-1e999", 4, 0},
        {"far beyond the range", "1e30", "-1e30", 15, -14},
        {"just beyond it", "-15.0", "16.0", -14, 15},
    };
    for (const auto& c : cases) {
        tool("pw-cli", {"set-param", kOwnSink, "Props",
                        QStringLiteral(R"({ params = [ "tone:Bass" %1 "tone:Treble" %2 ] })")
                            .arg(c.bass, c.treble)});
        const auto shown = [&] {
            return ToneRouting::decibelsOfValue(value(ToneFilterMixerDevice::kBassControlId)) ==
                       c.bassHeld &&
                   ToneRouting::decibelsOfValue(value(ToneFilterMixerDevice::kTrebleControlId)) ==
                       c.trebleHeld;
        };
        EXPECT_TRUE(serveUntil([&] { return shown() && held("Bass") == c.bassHeld; }, 3000))
            << c.what << ": the window shows "
            << ToneRouting::decibelsOfValue(value(ToneFilterMixerDevice::kBassControlId)) << "/"
            << ToneRouting::decibelsOfValue(value(ToneFilterMixerDevice::kTrebleControlId))
            << ", the node holds " << held("Bass") << "/" << held("Treble");
        EXPECT_EQ(held("Treble"), c.trebleHeld) << c.what;

        const std::vector<float> heard = recordSine(server.environment(), kLow, 0, "quill_test");
        ASSERT_GT(heard.size(), 20000u) << c.what;
        EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](float v) {
            return std::isfinite(v) && std::abs(v) <= 1;
        })) << c.what;
        EXPECT_GT(20 * std::log10(SoundMeasures::rms(heard)), -20) << c.what << ": silenced";
    }
}

TEST_P(ToneFilterOnEitherServer, AnotherDefaultChosenByTheUserIsWhereTheFilterPlays) {
    ASSERT_TRUE(server.addSink("quill_other"));
    open();
    setTone(kFlat, kMax);
    const double before = heard(kLow, "quill_other");

    ASSERT_FALSE(server.pactl({"set-default-sink", "quill_other"}).isNull());
    ASSERT_TRUE(serveUntil([this] { return keptSinks.endsWith("quill_other"); }));
    ASSERT_TRUE(serveUntil([this] { return defaultSink() == kOwnSink; }))
        << "the filter did not take the default back";
    EXPECT_GT(heard(kLow, "quill_other") - before, 30) << "nothing reached the new sink";
    EXPECT_GT(heard(kLow, "quill_other") - unfiltered(kLow), 10) << "the bass boost was lost";

    const int32_t quiet[] = {16384, 16384};
    ASSERT_EQ(device->writeValues(PulseMixerDevice::kVolumeControlId, quiet), MixerResult::Ok);
    EXPECT_TRUE(serveUntil([this] { return server.sinkVolumes("quill_other").value(0) < 20000; }));
    device->close();
    EXPECT_EQ(defaultSink(), "quill_other");
}

TEST_F(ToneFilterOnPipeWire, TheFilterComesBackWithItsGainsWhenTheServerRestarts) {
    open();
    setTone(kFlat, kMax);
    const double boosted = unfiltered(kLow) + 10;
    for (const char* program : {"pipewire-pulse", "pipewire"}) {
        ASSERT_TRUE(server.restart(program)) << program;
        ASSERT_TRUE(serveUntil([this] { return defaultSink() == kOwnSink; }, 20000)) << program;
        EXPECT_GT(heard(kLow), boosted) << program;
        EXPECT_EQ(value(ToneFilterMixerDevice::kBassControlId), kMax) << program;
    }
    device->close();
    EXPECT_EQ(defaultSink(), "quill_test");
}

TEST_F(ToneFilterOnPipeWire, ADefaultLeftByACrashIsGivenBack) {
    // What a killed run leaves: the default names the filter's sink, which is gone.
    configureDefault(kOwnSink);
    ASSERT_EQ(configuredDefault(), kOwnSink);

    EXPECT_TRUE(PipeWireToneFilter::restoreStaleDefault("quill_test"));
    EXPECT_EQ(configuredDefault(), "quill_test");

    // A start with the filter after such a crash plays into the kept sink.
    ASSERT_TRUE(server.addSink("quill_other"));
    configureDefault(kOwnSink);
    open({kFlat, kFlat, "quill_other"});
    EXPECT_EQ(device->playingSink(), "quill_other");
    device->close();
    EXPECT_EQ(configuredDefault(), "quill_other");
}

// A folder with every PipeWire module but the filter-chain, as on a system without it.
class WithoutFilterChain {
public:
    WithoutFilterChain() {
        const QDir modules("/usr/lib/x86_64-linux-gnu/pipewire-0.3");
        for (const QString& f : modules.entryList({"libpipewire-module-*.so"}, QDir::Files))
            if (!f.contains("filter-chain"))
                QFile::link(modules.filePath(f), QDir(m_dir.path()).filePath(f));
        m_saved = qgetenv("PIPEWIRE_MODULE_DIR");
        qputenv("PIPEWIRE_MODULE_DIR", m_dir.path().toLocal8Bit());
    }
    ~WithoutFilterChain() {
        if (m_saved.isNull())
            qunsetenv("PIPEWIRE_MODULE_DIR");
        else
            qputenv("PIPEWIRE_MODULE_DIR", m_saved);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// Where the filter cannot run, the device is the plain PulseAudio backend and says why once.
void expectHardwareBehaviour(PrivatePulseServer& server, const char* why) {
    ToneFilterMixerDevice device(std::make_unique<PulseMixerDevice>(), {});
    testing::internal::CaptureStderr();
    ASSERT_EQ(device.open(0, false), MixerResult::Ok) << why;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(device.isToneActive()) << why;
    MixerControlInfo control;
    EXPECT_EQ(
        device.findControl(PulseMixerDevice::kSpeakersLineId, MixerControlKind::Treble, control),
        MixerResult::InvalControl)
        << why;
    EXPECT_EQ(
        device.findControl(PulseMixerDevice::kSpeakersLineId, MixerControlKind::Volume, control),
        MixerResult::Ok)
        << why;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << why << ": " << err;
    EXPECT_NE(err.find("software treble and bass are off"), std::string::npos) << err;
    EXPECT_EQ(server.pactl({"get-default-sink"}).trimmed(), "quill_test") << why;
}

TEST_F(ToneFilterOnPipeWire, WithoutTheFilterChainModuleTheControlsAreTheHardwares) {
    WithoutFilterChain missing;
    expectHardwareBehaviour(server, "no filter-chain module");
}

class ToneFilterOnPulseAudio : public ToneFilterFixture {
protected:
    ToneFilterOnPulseAudio() : ToneFilterFixture(Kind::PulseAudio) {}

    QString modules() const { return server.pactl({"list", "short", "modules"}); }
    // What a run killed while the filter played leaves on the server: its LADSPA sink, loaded
    // and the default, and the D-Bus module it loaded. With `owner`, the filter names that
    // process as the one that loaded it.
    void leaveFilterOfKilledRun(qint64 owner = 0, const QString& master = "quill_test") {
        const QString dbusModule = server.pactl({"load-module", "module-dbus-protocol"}).trimmed();
        ASSERT_FALSE(dbusModule.isEmpty());
        ASSERT_FALSE(server
                         .pactl({"load-module", "module-ladspa-sink", "sink_name=" + kOwnSink,
                                 "sink_master=" + master, "plugin=" + TonePlugin::path(),
                                 "label=quillotrope_tone", "control=0,0,0,0",
                                 QStringLiteral("sink_properties='quillotrope.process.id=%1 "
                                                "quillotrope.dbus.module=%2'")
                                     .arg(owner)
                                     .arg(dbusModule)})
                         .isNull());
        ASSERT_TRUE(server.setDefaultSink(kOwnSink));
    }
};

TEST_P(ToneFilterOnEitherServer, VolumeAndMuteSetOnTheDefaultSinkAreTheOutputsHeardAndShown) {
    constexpr int kMid = 1000;  // where the shelves change nothing
    const auto read = [this](uint32_t control) {
        int32_t v[2] = {-1, -1};
        return device->readValues(control, v) == MixerResult::Ok ? v[0] : -1;
    };
    ASSERT_FALSE(server.pactl({"set-sink-volume", "quill_test", "30%"}).isNull());
    const double atThirty = unfiltered(kMid);
    ASSERT_FALSE(server.pactl({"set-sink-volume", "quill_test", "100%"}).isNull());
    open();

    tool("pactl", {"set-sink-volume", "@DEFAULT_SINK@", "30%"});
    EXPECT_TRUE(serveUntil([&] { return read(PulseMixerDevice::kVolumeControlId) == 19660; }))
        << read(PulseMixerDevice::kVolumeControlId);
    EXPECT_NEAR(heard(kMid), atThirty, 1.0) << "a stage stays turned down, or none is";
    EXPECT_EQ(server.sinkVolumes(kOwnSink), server.sinkVolumes("quill_test"));
    if (server.isPipeWire()) {
        // Turned down on the filter sink alone, with the volume it shows left as it is.
        tool("pw-cli", {"set-param", kOwnSink, "Props", "{ softVolumes = [ 0.5 0.5 ] }"});
        EXPECT_NEAR(heard(kMid), atThirty, 1.0) << "a stage stays turned down out of sight";
    }
    // A balance set there reads the same on both.
    tool("pactl", {"set-sink-volume", "@DEFAULT_SINK@", "20%", "30%"});
    EXPECT_TRUE(serveUntil([&] {
        return server.sinkVolumes("quill_test") == QList<uint32_t>{13107, 19660};
    })) << server.pactl({"get-sink-volume", "quill_test"}).toStdString();
    EXPECT_EQ(server.sinkVolumes(kOwnSink), server.sinkVolumes("quill_test"));
    tool("pactl", {"set-sink-volume", "@DEFAULT_SINK@", "30%"});
    EXPECT_TRUE(serveUntil([&] { return read(PulseMixerDevice::kVolumeControlId) == 19660; }));
    // From the window: the default sink reads what the output holds.
    const int32_t half[] = {32768, 32768};
    ASSERT_EQ(device->writeValues(PulseMixerDevice::kVolumeControlId, half), MixerResult::Ok);
    EXPECT_TRUE(serveUntil([&] { return server.sinkVolumes(kOwnSink).value(0) == 32769; }))
        << server.pactl({"get-sink-volume", kOwnSink}).toStdString();
    const int32_t thirty[] = {19660, 19660};
    ASSERT_EQ(device->writeValues(PulseMixerDevice::kVolumeControlId, thirty), MixerResult::Ok);
    EXPECT_TRUE(serveUntil([&] { return server.sinkVolumes(kOwnSink).value(0) == 19660; }))
        << server.pactl({"get-sink-volume", kOwnSink}).toStdString();

    // Muted by anyone on the default sink: the output is muted, and the window shows it.
    tool("pactl", {"set-sink-mute", "@DEFAULT_SINK@", "1"});
    EXPECT_TRUE(serveUntil([&] { return read(PulseMixerDevice::kMuteControlId) == 1; }));
    EXPECT_TRUE(server.sinkMuted("quill_test"));
    EXPECT_LT(heard(kMid), -100);
    // Unmuted from the window: the default sink is unmuted as well, and the sound is back.
    const int32_t unmute[] = {0, 0};
    ASSERT_EQ(device->writeValues(PulseMixerDevice::kMuteControlId, unmute), MixerResult::Ok);
    EXPECT_TRUE(serveUntil([&] { return !server.sinkMuted(kOwnSink); }))
        << "the default sink stayed muted";
    EXPECT_NEAR(heard(kMid), atThirty, 1.0);
}

// Another program turns the default sink down and up while a tone plays: the level heard goes
// to the output's level at each value without falling more than 3 dB below it on the way for
// longer than one graph cycle (at most 4096 samples here) and 50 ms.
TEST_P(ToneFilterOnEitherServer, AVolumeSetOnTheDefaultSinkIsHeardWithoutADipOnTheWay) {
    constexpr double kAllowedMs = 4096 * 1000.0 / 48000 + 50;
    ASSERT_FALSE(server.pactl({"set-sink-volume", "quill_test", "100%"}).isNull());
    open();
    const auto set = [this](const char* percent) {
        return [this, percent] { tool("pactl", {"set-sink-volume", "@DEFAULT_SINK@", percent}); };
    };
    const struct {
        const char* percent;
        double decibels;  // the output's level at that value against 100 %
    } steps[] = {{"30%", -31.4}, {"100%", 0}, {"50%", -18.1}};
    const ToneRecording heard =
        recordTone(server.environment(), 1000, "quill_test",
                   {set(steps[0].percent), set(steps[1].percent), set(steps[2].percent)});
    ASSERT_EQ(heard.changedAtMs.size(), 3);
    ASSERT_GT(heard.spans.value(0), -30) << "the tone did not arrive";
    const auto at = [&](int k) {
        return k < heard.changedAtMs.size()
                   ? qsizetype(heard.changedAtMs[k] / ToneRecording::kEnvelopeMs)
                   : qsizetype(heard.envelope.size());
    };
    for (int k = 0; k < 3; ++k) {
        const auto from = heard.envelope.begin() + at(k), to = heard.envelope.begin() + at(k + 1);
        // The level it settles at: the median of the span's second half.
        std::vector<double> settled(from + (to - from) / 2, to);
        ASSERT_FALSE(settled.empty());
        std::nth_element(settled.begin(), settled.begin() + settled.size() / 2, settled.end());
        const double target = settled[settled.size() / 2];
        EXPECT_NEAR(target - heard.spans[0], steps[k].decibels, 1.0) << steps[k].percent;
        const double belowMs =
            double(std::count_if(from, to, [&](double level) { return level < target - 3; })) *
            ToneRecording::kEnvelopeMs;
        EXPECT_LT(belowMs, kAllowedMs) << "to " << steps[k].percent;
    }
}

// A slider dragged fast: the filter takes the gains at its server's pace, and the last one is
// heard soon after the last move, whichever came in between.
TEST_P(ToneFilterOnEitherServer, GainsInQuickSuccessionEndAtTheLastOneSoonAfterIt) {
    // A change heard without a dip takes this long (see the volume's test above); the last of
    // the run waits at most the longest spacing, 150 ms.
    constexpr double kAllowedMs = 4096 * 1000.0 / 48000 + 50 + 150;
    open();
    std::vector<qint64> runMs;  // how long each run of moves took
    const auto drag = [&](int32_t from, int32_t to) {
        return [&, from, to] {
            QElapsedTimer clock;
            clock.start();
            constexpr int kMoves = 30;
            for (int k = 1; k <= kMoves; ++k) {
                const int32_t v[] = {from + (to - from) * k / kMoves};
                ASSERT_EQ(device->writeValues(ToneFilterMixerDevice::kBassControlId, v),
                          MixerResult::Ok);
                QEventLoop loop;
                QTimer::singleShot(2, &loop, &QEventLoop::quit);
                loop.exec();
            }
            runMs.push_back(clock.elapsed());
        };
    };
    // 100 Hz: its level is the same in every 5 ms of the envelope, half a period.
    const ToneRecording heard =
        recordTone(server.environment(), 100, "quill_test", {drag(0, kMax), drag(kMax, 0)});
    ASSERT_EQ(heard.changedAtMs.size(), 2);
    ASSERT_EQ(runMs.size(), 2u);
    ASSERT_GT(heard.spans.value(0), -30) << "the tone did not arrive";
    EXPECT_GT(heard.spans[1] - heard.spans[0], 8) << "the last gain, the top, was not heard";
    EXPECT_LT(heard.spans[2] - heard.spans[1], -10) << "the last gain, the bottom, was not heard";
    for (int k = 0; k < 2; ++k) {
        const auto at = [&](int change) {
            return change < heard.changedAtMs.size()
                       ? qsizetype(heard.changedAtMs[change] / ToneRecording::kEnvelopeMs)
                       : qsizetype(heard.envelope.size());
        };
        const auto from = heard.envelope.begin() + at(k), to = heard.envelope.begin() + at(k + 1);
        std::vector<double> settled(from + (to - from) / 2, to);
        ASSERT_FALSE(settled.empty());
        std::nth_element(settled.begin(), settled.begin() + settled.size() / 2, settled.end());
        const double target = settled[settled.size() / 2];
        // The first time it is there to stay, from the run's first move.
        auto last = to;
        while (last != from && std::abs(*(last - 1) - target) <= 3) --last;
        const double reachedMs = double(last - from) * ToneRecording::kEnvelopeMs;
        EXPECT_LT(reachedMs, double(runMs[size_t(k)]) + kAllowedMs) << "run " << k;
    }
}

TEST_F(ToneFilterOnPulseAudio, AGainChangedWhileATonePlaysIsHeardAtOnceWithoutAGap) {
    open();
    const auto write = [this](int32_t bass) {
        const int32_t v[] = {bass};
        ASSERT_EQ(device->writeValues(ToneFilterMixerDevice::kBassControlId, v), MixerResult::Ok);
    };
    const ToneRecording heard = recordTone(server.environment(), kLow, "quill_test",
                                           {[&] { write(kMax); }, [&] { write(0); }});
    ASSERT_EQ(heard.spans.size(), 3);
    EXPECT_GT(heard.spans[0], -30) << "the tone did not arrive";
    EXPECT_GT(heard.spans[1] - heard.spans[0], 10) << "the boost came late or not at all";
    EXPECT_LT(heard.spans[2] - heard.spans[0], -10) << "the cut came late or not at all";
    EXPECT_LT(heard.longestQuietMs, 2) << "the sound broke off";
}

TEST_F(ToneFilterOnPulseAudio, TheFilterComesBackWithItsGainsWhenTheServerRestarts) {
    open();
    setTone(kFlat, kMax);
    const double boosted = unfiltered(kLow) + 10;
    server.kill();
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(serveUntil([this] { return defaultSink() == kOwnSink; }, 20000));
    EXPECT_GT(heard(kLow), boosted);
    device->close();
    EXPECT_EQ(defaultSink(), "quill_test");
    EXPECT_FALSE(modules().contains("module-ladspa-sink")) << modules().toStdString();
    EXPECT_FALSE(modules().contains("module-dbus-protocol")) << "ours was left loaded";
}

// A leftover is ours to remove whatever process has its id now, unless a running copy of the
// program owns it: the next start removes the filter and the D-Bus module its run loaded.
TEST_F(ToneFilterOnPulseAudio, TheFilterOfAKilledRunIsRemovedWhateverProcessHasItsIdNow) {
    QProcess stranger;  // a live process of this user that is no copy of the program
    stranger.start("sleep", {"60"});
    ASSERT_TRUE(stranger.waitForStarted());
    const struct {
        const char* owner;
        qint64 pid;
    } cases[] = {{"a process that ended", 0},
                 {"the init process", 1},
                 {"a live stranger", stranger.processId()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner);
        leaveFilterOfKilledRun(c.pid);
        EXPECT_TRUE(PulseToneFilter::restoreStaleDefault("quill_test"));
        EXPECT_EQ(defaultSink(), "quill_test");
        EXPECT_FALSE(modules().contains("module-ladspa-sink"));
        EXPECT_FALSE(modules().contains("module-dbus-protocol")) << "the killed run's stayed";

        // A start with the filter after such a run has one filter, its own, and leaves nothing.
        leaveFilterOfKilledRun(c.pid);
        open({kFlat, kMax, "quill_test"});
        EXPECT_EQ(server.pactl({"list", "short", "sinks"}).count(kOwnSink), 1);
        EXPECT_GT(heard(kLow) - unfiltered(kLow), 10);
        EXPECT_EQ(modules().count("module-dbus-protocol"), 1) << modules().toStdString();
        device.reset();
        EXPECT_EQ(defaultSink(), "quill_test");
        EXPECT_FALSE(modules().contains("module-ladspa-sink")) << modules().toStdString();
        EXPECT_FALSE(modules().contains("module-dbus-protocol")) << modules().toStdString();
    }
    stranger.kill();
    stranger.waitForFinished();
}

TEST_F(ToneFilterOnPulseAudio, TheFilterOfAnotherRunningCopyIsLeftAlone) {
    QProcess other;  // the other copy: it answers as one
    other.start(RUNNING_COPY_HELPER, {"copy"});
    ASSERT_TRUE(other.waitForReadyRead(5000));
    ASSERT_EQ(other.readLine(), "ready\n");
    leaveFilterOfKilledRun(other.processId());

    ToneFilterMixerDevice second(std::make_unique<PulseMixerDevice>(), {});
    testing::internal::CaptureStderr();
    ASSERT_EQ(second.open(0, false), MixerResult::Ok);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(second.isToneActive());
    EXPECT_NE(err.find(QStringLiteral("another copy of Quillotrope (process %1) runs its filter")
                           .arg(other.processId())
                           .toStdString()),
              std::string::npos)
        << err;
    EXPECT_EQ(defaultSink(), kOwnSink) << "the other copy's filter lost the default";
    EXPECT_EQ(server.pactl({"list", "short", "sinks"}).count(kOwnSink), 1);
    EXPECT_EQ(modules().count("module-dbus-protocol"), 1) << "the other copy's module went";
    EXPECT_TRUE(second.isToneInAnotherCopy());
    other.kill();
    other.waitForFinished();
}

// A copy of the program that cannot answer is not gone: a stopped one (with no session bus),
// and one whose runtime folder another user could change, which answers from a folder of its
// own. Its filter stays, and one line says why; once it is killed, its filter is a leftover.
TEST_F(ToneFilterOnPulseAudio, TheFilterOfACopyNotProvenGoneIsLeftAlone) {
    // The helper under this program's name, as another copy of it.
    QTemporaryDir bin;
    const QString self = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    const QString copyProgram = bin.filePath(self);
    ASSERT_TRUE(QFile::copy(RUNNING_COPY_HELPER, copyProgram));
    ASSERT_TRUE(QFile::setPermissions(copyProgram, QFile::ReadOwner | QFile::ExeOwner));
    QTemporaryDir runtime;
    ::chmod(QFile::encodeName(runtime.path()), 0777);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR"),
                     savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quill-bus");
    const struct {
        const char* copy;
        QByteArray runtimeFolder;
        bool stopped;
        const char* why;
    } cases[] = {
        {"stopped", savedRuntime, true, "runs but does not answer"},
        {"with a runtime folder open to all", runtime.path().toLocal8Bit(), false,
         "runs its filter"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        qputenv("XDG_RUNTIME_DIR", c.runtimeFolder);
        QProcess other;
        other.start(copyProgram, {"copy"});
        ASSERT_TRUE(other.waitForReadyRead(5000));
        ASSERT_EQ(other.readLine(), "ready\n");
        leaveFilterOfKilledRun(other.processId());
        if (c.stopped) {
            ASSERT_EQ(::kill(pid_t(other.processId()), SIGSTOP), 0);
            QThread::msleep(2000);
        }

        ToneFilterMixerDevice second(std::make_unique<PulseMixerDevice>(), {});
        testing::internal::CaptureStderr();
        ASSERT_EQ(second.open(0, false), MixerResult::Ok);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(second.isToneActive());
        EXPECT_TRUE(second.isToneInAnotherCopy());
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find(QStringLiteral("(process %1)").arg(other.processId()).toStdString()),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find(c.why), std::string::npos) << err;
        EXPECT_EQ(defaultSink(), kOwnSink) << "the other copy's filter lost the default";
        EXPECT_EQ(server.pactl({"list", "short", "sinks"}).count(kOwnSink), 1);
        EXPECT_EQ(modules().count("module-dbus-protocol"), 1) << "the other copy's module went";
        second.close();

        other.kill();
        other.waitForFinished();
        EXPECT_TRUE(PulseToneFilter::restoreStaleDefault("quill_test"));
        EXPECT_FALSE(modules().contains("module-ladspa-sink")) << "the killed copy's stayed";
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);
}

// A leftover that was the default played into the user's output: with no sink kept by an
// earlier run, that output is the user's, played into and the default again at the exit,
// rather than the sink the server picks once the leftover has gone.
TEST_F(ToneFilterOnPulseAudio, TheOutputALeftoverPlayedIntoIsTheUsersAtTheExit) {
    ASSERT_TRUE(server.addSink("quill_other"));
    leaveFilterOfKilledRun(0, "quill_other");
    open({kFlat, kMax, QString()});
    EXPECT_EQ(device->playingSink(), "quill_other");
    EXPECT_EQ(keptSinks.value(0), "quill_other");
    EXPECT_GT(heard(kLow, "quill_other"), -30) << "the tone did not arrive on the user's output";
    device.reset();
    EXPECT_EQ(defaultSink(), "quill_other");
}

TEST_F(ToneFilterOnPulseAudio, WithoutTheLadspaSinkModuleTheControlsAreTheHardwares) {
    // A folder with every module of the server but the LADSPA sink, as on a system without it.
    const QStringList installed = QDir("/usr/lib").entryList({"pulse-*"}, QDir::Dirs);
    ASSERT_FALSE(installed.isEmpty());
    const QDir system("/usr/lib/" + installed.first() + "/modules");
    QTemporaryDir folder;
    for (const QString& f : system.entryList({"*.so"}, QDir::Files))
        if (!f.contains("ladspa")) QFile::link(system.filePath(f), QDir(folder.path()).filePath(f));
    server.kill();
    server.setModuleFolder(folder.path());
    ASSERT_TRUE(server.start());
    expectHardwareBehaviour(server, "no module-ladspa-sink");
    EXPECT_FALSE(modules().contains("module-dbus-protocol")) << "ours was left loaded";
}

// A restart of the sound server, after which the sinks come back one by one: "quill_test" (made
// again by the server fixture) before the user's own "quill_other".
struct Restart {
    Kind kind;
    const char* program;  // PipeWire's program that is killed and started again
    const char* name;
};

class ToneFilterThroughRestarts : public ToneFilterFixture,
                                  public testing::WithParamInterface<Restart> {
protected:
    ToneFilterThroughRestarts() : ToneFilterFixture(GetParam().kind) {}

    bool restartServer() {
        if (server.isPipeWire()) return server.restart(GetParam().program);
        server.kill();
        return server.start();
    }
    bool playsInto(const QString& sink) {
        return serveUntil(
            [&] { return device->playingSink() == sink && defaultSink() == kOwnSink; }, 20000);
    }
};

INSTANTIATE_TEST_SUITE_P(Servers, ToneFilterThroughRestarts,
                         testing::Values(Restart{Kind::PipeWire, "pipewire-pulse", "PipewirePulse"},
                                         Restart{Kind::PipeWire, "pipewire", "WholePipeWire"},
                                         Restart{Kind::PulseAudio, nullptr, "PulseAudio"}),
                         [](const testing::TestParamInfo<Restart>& info) {
                             return info.param.name;
                         });

TEST_P(ToneFilterThroughRestarts, TheChosenSinkStaysChosenWhileAwayAndIsFollowedWhenItReturns) {
    ASSERT_TRUE(server.addSink("quill_other"));
    const double flat = unfiltered(kLow);
    open();
    setTone(kFlat, kMax);
    ASSERT_FALSE(server.pactl({"set-default-sink", "quill_other"}).isNull());
    ASSERT_TRUE(playsInto("quill_other"));
    ASSERT_EQ(keptSinks.last(), "quill_other");
    keptSinks.clear();

    ASSERT_TRUE(restartServer());
    ASSERT_TRUE(playsInto("quill_test")) << "no fallback while the chosen sink is away";
    EXPECT_GT(heard(kLow) - flat, 10) << "the fallback plays unfiltered";
    EXPECT_EQ(keptSinks, QStringList()) << "the fallback was kept as the user's choice";

    ASSERT_TRUE(server.addSink("quill_other"));
    ASSERT_TRUE(playsInto("quill_other")) << "the chosen sink was not followed on its return";
    EXPECT_GT(heard(kLow, "quill_other") - flat, 10);
    EXPECT_FALSE(keptSinks.contains("quill_test")) << keptSinks.join(' ').toStdString();

    // Away at exit: the server has it to give back when it returns.
    ASSERT_TRUE(restartServer());
    ASSERT_TRUE(playsInto("quill_test"));
    device->close();
    // PipeWire names no default for a moment once the filter has gone, until its session
    // manager has picked the sink that is there.
    EXPECT_TRUE(serveUntil([this] { return defaultSink() == "quill_test"; }))
        << defaultSink().toStdString();
    if (server.isPipeWire()) {
        EXPECT_EQ(configuredDefault(), "quill_other");
        ASSERT_TRUE(server.addSink("quill_other"));
        EXPECT_TRUE(serveUntil([this] { return defaultSink() == "quill_other"; }))
            << "the server did not give the user's sink back";
    }
}

TEST_F(ToneFilterOnPipeWire, RoutingGainsAndTheHandBackWorkAfterEachSessionManagerRestart) {
    ASSERT_TRUE(server.addSink("quill_other"));
    const double flat = unfiltered(kLow);
    open();
    const QString outputs[] = {"quill_other", "quill_test"};
    for (int round = 0; round < 5; ++round) {
        ASSERT_TRUE(server.restart("wireplumber", {"quill_other"})) << round;
        // The user picks an output, and a new bass, after the session manager came back.
        const QString& output = outputs[round % 2];
        tool("pactl", {"set-default-sink", output});
        ASSERT_TRUE(serveUntil(
            [&] { return device->playingSink() == output && defaultSink() == kOwnSink; }, 20000))
            << round << " " << defaultSink().toStdString();
        setTone(kFlat, round % 2 ? kMax : 0);
        const double change = heard(kLow, output) - flat;
        EXPECT_GT(round % 2 ? change : -change, 10) << round;
        EXPECT_LT(std::abs(change), 16) << round << ": nothing heard";
    }
    device->close();
    EXPECT_EQ(defaultSink(), outputs[0]);
    EXPECT_EQ(configuredDefault(), outputs[0]);
}

}  // namespace
