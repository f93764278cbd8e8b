/*
 * Plays real tones through a tone filter on a private sound server and measures what reaches the
 * sink behind it. The fixture starts the server; open() puts the filter in front of the sink and
 * waits until it is the default. Levels are compared with a direct, unfiltered measurement, so a
 * test has to take that reference for itself. The filter needs Qt's event loop in this process, so
 * waits run the loop instead of sleeping.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <functional>

#include "PrivatePulseServer.h"
#include "ToneListening.h"
#include "mixer/PulseMixerDevice.h"
#include "mixer/ToneFilterMixerDevice.h"
#include "mixer/ToneRouting.h"

namespace {

const QString kOwnSink = QStringLiteral("quillotrope_tone");
constexpr int kLow = 50;
constexpr int kHigh = 12000;
// Midpoint of the 0..65535 control range, rounded down, where a shelf neither boosts nor cuts.
constexpr int32_t kFlat = 32767;
constexpr int32_t kMax = 65535;

// Runs Qt's event loop (where the filter lives) until `done` holds or the time is up.
bool serveUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    // The condition is tested before the deadline, so it gets at least one try, and one more after
    // the last 50 ms slice.
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

class ToneFilterOnPipeWire : public ::testing::Test {
protected:
    PrivatePulseServer server{QStringLiteral("quill_test"), PrivatePulseServer::Kind::PipeWire};
    std::unique_ptr<ToneFilterMixerDevice> device;
    QStringList keptSinks;  // what the device asked to keep, in order

    void SetUp() override { ASSERT_TRUE(server.start()); }
    // The device must go before the members do: keptSinks is destroyed ahead of it, and a late
    // signal would append to a dead list. With a failed SetUp the pointer is still null and the
    // reset does nothing.
    void TearDown() override { device.reset(); }

    void open(ToneFilterStart start = {}) {
        device =
            std::make_unique<ToneFilterMixerDevice>(std::make_unique<PulseMixerDevice>(), start);
        // Connected before open(), because the sink to keep is announced while the device opens.
        QObject::connect(device.get(), &ToneFilterMixerDevice::userSinkChanged,
                         [this](const QString& s) { keptSinks << s; });
        ASSERT_EQ(device->open(0, false), MixerResult::Ok);
        ASSERT_TRUE(device->isToneActive());
        ASSERT_TRUE(serveUntil([this] { return defaultSink() == kOwnSink; }))
            << "the filter did not become the default sink";
    }

    QString defaultSink() const { return server.pactl({"get-default-sink"}).trimmed(); }

    void setTone(int32_t treble, int32_t bass) {
        const int32_t t[] = {treble}, b[] = {bass};
        ASSERT_EQ(device->writeValues(ToneFilterMixerDevice::kTrebleControlId, t), MixerResult::Ok);
        ASSERT_EQ(device->writeValues(ToneFilterMixerDevice::kBassControlId, b), MixerResult::Ok);
        // A condition that never holds turns this into a plain 200 ms wait for the new setting to
        // reach the sound.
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
        // The start value -1 lies outside the range, so an untouched entry can't pass for a
        // reading.
        int32_t v[1] = {-1};
        EXPECT_EQ(device->readValues(controlId, v), MixerResult::Ok);
        return v[0];
    }
};

TEST_F(ToneFilterOnPipeWire, EachShelfMovesItsOwnBandAndFlatLeavesTheSoundAlone) {
    const double low = unfiltered(kLow), high = unfiltered(kHigh);
    // A sine with peak 0.1 has an RMS of 0.0707, about -23 dB. A failed measurement gives -200 and
    // stops here instead of spoiling the differences below.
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
        // Subtracting dB values gives the gain: -11 heard against -23 unfiltered is +12, inside
        // 10..16.
        const double dLow = heard(kLow) - low, dHigh = heard(kHigh) - high;
        EXPECT_GE(dLow, c.lowMin) << c.what;
        EXPECT_LE(dLow, c.lowMax) << c.what;
        EXPECT_GE(dHigh, c.highMin) << c.what;
        EXPECT_LE(dHigh, c.highMax) << c.what;
    }
}

TEST_F(ToneFilterOnPipeWire, VolumeActsOnTheRealSinkAndTheDefaultComesBackOnClose) {
    open();
    EXPECT_EQ(keptSinks, QStringList{"quill_test"});  // kept before the default changed hands
    const int32_t half[] = {32768, 32768};
    ASSERT_EQ(device->writeValues(PulseMixerDevice::kVolumeControlId, half), MixerResult::Ok);
    // 32768 * 65536 / 65535 is about 32768.5, which the server holds as 32769.
    EXPECT_TRUE(serveUntil([this] { return server.sinkVolumes("quill_test").value(0) == 32769; }));
    EXPECT_EQ(server.sinkVolumes(kOwnSink).value(0), 65536u) << "the filter's own volume moved";

    device->close();
    EXPECT_EQ(defaultSink(), "quill_test");
    EXPECT_EQ(keptSinks.value(1, "(none)"), "") << "the kept sink was not emptied";
    EXPECT_TRUE(server.pactl({"list", "short", "sinks"}).indexOf(kOwnSink) < 0);
}

}  // namespace
