// The PulseAudio backend against real servers: a private one per test (so that sinks can be
// added, defaults changed and the server killed), and the rig's own for start-up. The device
// contract runs on the private one.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>

#include "MixerTestSupport.h"
#include "PrivatePulseServer.h"
#include "PulseServerHarness.h"
#include "mixer/MixerComponent.h"
#include "mixer/pulse/PulseMixerDevice.h"

namespace {

// The tests write and read by these ids directly. OffersTheDefaultSinkAsSpeakersLine checks that
// findControl hands out the same id for the volume.
constexpr uint32_t kVolume = PulseMixerDevice::kVolumeControlId;
constexpr uint32_t kMute = PulseMixerDevice::kMuteControlId;

// Both slots start at -1, which lies outside the 0..65535 scale, so a slot the device leaves
// unfilled shows up in the caller's comparison. It asks for two values even when the line has one
// channel. The check is an EXPECT because googletest's ASSERT macros need a function that returns
// void.
std::array<int32_t, 2> readStereo(PulseMixerDevice& device) {
    std::array<int32_t, 2> v{-1, -1};
    EXPECT_EQ(device.readValues(kVolume, v), MixerResult::Ok);
    return v;
}

// Writes never wait: runs the event loop until the server answered every write.
bool answered(const PulseMixerDevice& device, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!device.writesSettled() && t.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    // Asks the device once more instead of reporting the timeout, so an answer read in the last
    // turn still counts. Callers assert on it, because the server's volumes mean nothing while a
    // write is still on its way.
    return device.writesSettled();
}

// The server's volume for a value of the 0..65535 scale.
uint32_t pa(int32_t u) {
    // Rounds to the nearest step: 32767 is half the divisor. Up to 32767 the value stays as it is,
    // and from 32768 on it gains one: 20000 stays 20000, 40000 gives 40001 and 65535 gives 65536.
    // The product needs 64 bits, since 65535 * 65536 does not fit in an int32_t.
    return uint32_t((int64_t(u) * 65536 + 32767) / 65535);
}

// googletest names these tests PulseBackend/MixerDeviceContract/..., so they stay apart from the
// fixture of the same name below. They use the server inside PulseServerHarness, not the
// fixture's.
INSTANTIATE_TYPED_TEST_SUITE_P(PulseBackend, MixerDeviceContract, PulseServerHarness);

// googletest builds a new fixture for each test, so sinks, defaults and volumes never carry over.
// A device declared in a test body is destroyed before the server member, so it closes while its
// server object still exists.
class PulseBackend : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so the tests can take a running
    // server for granted.
    void SetUp() override { ASSERT_TRUE(server.start()) << "private pulseaudio did not start"; }
    PrivatePulseServer server;
};

TEST_F(PulseBackend, OffersTheDefaultSinkAsSpeakersLine) {
    PulseMixerDevice device;
    // Refused ids must leave the device usable: the same object opens as device 0 right after
    // them.
    EXPECT_EQ(device.open(1, false), MixerResult::BadDeviceId);
    EXPECT_EQ(device.open(5, true), MixerResult::BadDeviceId);
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    EXPECT_EQ(device.caps().productName, "quill_test");
    EXPECT_EQ(device.caps().destinations, 1);

    MixerLineInfo line;
    ASSERT_EQ(device.destinationLine(0, line), MixerResult::Ok);
    EXPECT_EQ(line.type, MixerLineType::Speakers);
    EXPECT_EQ(line.channels, 2);
    EXPECT_EQ(line.connections, 0);
    EXPECT_EQ(device.destinationLine(1, line), MixerResult::InvalLine);

    MixerControlInfo control;
    ASSERT_EQ(device.findControl(line.lineId, MixerControlKind::Volume, control), MixerResult::Ok);
    EXPECT_EQ(control.controlId, kVolume);
    // Not uniform means a value for each channel; the mute below is one value for the whole line.
    EXPECT_FALSE(control.uniform);
    EXPECT_EQ(control.maximum, 65535);
    ASSERT_EQ(device.findControl(line.lineId, MixerControlKind::Mute, control), MixerResult::Ok);
    EXPECT_TRUE(control.uniform);
    EXPECT_EQ(control.maximum, 1);
    EXPECT_EQ(device.findControl(line.lineId, MixerControlKind::Treble, control),
              MixerResult::InvalControl);
    EXPECT_EQ(device.findControl(line.lineId, MixerControlKind::Bass, control),
              MixerResult::InvalControl);
    // The volume kind does exist, so it is the unknown line id alone that decides the result. On
    // the real line, a kind that is not offered gives InvalControl instead.
    EXPECT_EQ(device.findControl(77, MixerControlKind::Volume, control), MixerResult::InvalLine);
    EXPECT_EQ(device.sourceLine(0, 0, line), MixerResult::InvalLine);
}

TEST_F(PulseBackend, AChangeOnAnotherSinkIsNotOurs) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=other"}).isNull());
    // Created after the module is loaded, so it counts nothing that was reported before the two
    // changes below.
    QSignalSpy changes(&device, &MixerDevice::controlChanged);
    ASSERT_FALSE(server.pactl({"set-sink-volume", "other", "10%"}).isNull());
    ASSERT_FALSE(server.pactl({"set-sink-mute", "other", "1"}).isNull());
    // A signal that must not come can't be waited for, so a late report gets 300 ms to show
    // itself.
    settle(300);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(PulseBackend, FollowsTheDefaultSink) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    QSignalSpy changes(&device, &MixerDevice::controlChanged);
    QSignalSpy lines(&device, &MixerDevice::lineChanged);

    // A sink of the same shape (two identical outputs): its values are a change. One with
    // another name is a new line.
    ASSERT_FALSE(server
                     .pactl({"load-module", "module-null-sink", "sink_name=twin",
                             "sink_properties=device.description=quill_test"})
                     .isNull());
    ASSERT_FALSE(server
                     .pactl({"load-module", "module-null-sink", "sink_name=second",
                             "sink_properties=device.description=Second"})
                     .isNull());
    // Set while twin is not yet the default, so the values reach the device through the switch.
    // Both are below 32768, where the server's number and the device's are the same.
    ASSERT_FALSE(server.pactl({"set-sink-volume", "twin", "6554", "13107"}).isNull());
    ASSERT_TRUE(server.setDefaultSink("twin"));
    ASSERT_TRUE(waitForControl(changes, kVolume));
    EXPECT_EQ(readStereo(device), (std::array<int32_t, 2>{6554, 13107}));
    EXPECT_EQ(lines.count(), 0);

    ASSERT_TRUE(server.setDefaultSink("second"));
    ASSERT_TRUE(lines.wait(5000));
    EXPECT_EQ(device.caps().productName, "Second");
    const int32_t values[] = {30000, 40000};
    ASSERT_EQ(device.writeValues(kVolume, values), MixerResult::Ok);
    ASSERT_TRUE(answered(device));
    // 40000 is stored as 40001, as pa() works out. The two checks after it show that the sinks
    // followed earlier keep what they had.
    EXPECT_EQ(server.sinkVolumes("second"), (QList<uint32_t>{30000, 40001}));
    EXPECT_EQ(server.sinkVolumes("twin"), (QList<uint32_t>{6554, 13107}));
    EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{65536, 65536}));
}

// Loudness's headroom needs samples above full scale to reach the sink's software volume as
// they are: PipeWire's graph is floating point up to it, PulseAudio converts to the sink's own
// format before it, which keeps them only when that format is floating point.
TEST_F(PulseBackend, SamplesAboveFullScaleReachTheVolumeOnlyWhereNothingConvertsThemFirst) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    // The search covers the text for all sinks, so it speaks for the default sink only while no
    // other sink is listed in that format.
    const bool fixedPoint = server.pactl({"list", "sinks"}).contains("s16le");
    EXPECT_EQ(device.keepsSamplesAboveFullScale(), server.isPipeWire() || !fixedPoint);
    QSignalSpy lines(&device, &MixerDevice::lineChanged);
    ASSERT_FALSE(server
                     .pactl({"load-module", "module-null-sink", "sink_name=floating",
                             "format=float32le", "sink_properties=device.description=Floating"})
                     .isNull());
    ASSERT_TRUE(server.setDefaultSink("floating"));
    ASSERT_TRUE(lines.wait(5000));
    EXPECT_TRUE(device.keepsSamplesAboveFullScale());
}

TEST_F(PulseBackend, AChangeOfTheOldSinkOnTheWayDoesNotTakeTheSpeakersLineBack) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=followed"}).isNull());
    settle(200);

    // The old sink changes before the server has answered which sink is followed now: its
    // report comes after that answer and must not be taken for the followed sink.
    device.setFollowedSink(QStringLiteral("followed"));
    ASSERT_FALSE(server.pactl({"set-sink-volume", "quill_test", "50000"}).isNull());
    settle(300);
    // Differs from the 50000 just given to the old sink, so the volumes tell which sink took the
    // write. Had the late report won the line back, quill_test would hold 30000.
    const int32_t values[] = {30000, 30000};
    ASSERT_EQ(device.writeValues(kVolume, values), MixerResult::Ok);
    ASSERT_TRUE(answered(device));
    EXPECT_EQ(server.sinkVolumes("followed"), (QList<uint32_t>{30000, 30000}));
    EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{50000, 50000}));
}

TEST_F(PulseBackend, AHungServerNeverHoldsAWriteAndItsFailureComesOnceAfterTheTimeLimit) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    QSignalSpy failures(&device, &MixerDevice::writeFailed);
    server.pause();
    QElapsedTimer timer;
    timer.start();
    // A drag's worth of writes: each returns at once; the later ones wait behind the first.
    for (int32_t v = 1000; v <= 20000; v += 1000) {
        const int32_t values[] = {v, v};
        EXPECT_EQ(device.writeValues(kVolume, values), MixerResult::Ok);
        QCoreApplication::processEvents();
    }
    EXPECT_LT(timer.elapsed(), 500);
    ASSERT_TRUE(failures.wait(4000));
    // Measured from before the first write, so the limit has to be close to two seconds or longer;
    // failures.wait() above bounds it from the other side.
    EXPECT_GE(timer.elapsed(), 1900);
    settle(300);
    // Fatal, because the next lines index the first entry. The 300 ms before it give a second
    // failure time to appear: twenty writes must end in one report.
    ASSERT_EQ(failures.count(), 1);
    EXPECT_EQ(failures[0][0].value<uint32_t>(), kVolume);
    EXPECT_EQ(failures[0][1].toInt(), MixerResult::Error);

    server.resume();
    // The drag wrote equal pairs, so unequal channels on the sink can only come from this write,
    // not from one left over from the pause.
    const int32_t values[] = {1000, 3000};
    EXPECT_EQ(device.writeValues(kVolume, values), MixerResult::Ok);
    ASSERT_TRUE(answered(device));
    EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{1000, 3000}));
    EXPECT_EQ(failures.count(), 1);
}

TEST_F(PulseBackend, TheLastOfAFastRunOfWritesIsWhatTheSinkKeeps) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    QSignalSpy changes(&device, &MixerDevice::controlChanged);
    // 401 writes with no turn of the event loop asked for in between. The channels run in opposite
    // directions and end exactly on 60000 and 0, so a stale value shows in either one.
    for (int32_t v = 0; v <= 60000; v += 150) {
        const int32_t values[] = {v, 60000 - v};
        ASSERT_EQ(device.writeValues(kVolume, values), MixerResult::Ok);
    }
    ASSERT_TRUE(answered(device));
    // The sink holds 60001 for 60000, and the read below must turn that back into 60000.
    EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{pa(60000), pa(0)}));
    EXPECT_EQ(readStereo(device), (std::array<int32_t, 2>{60000, 0}));
    // The server's reports of the values it passed through are not changes by someone else.
    settle(300);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(PulseBackend, LeftAndRightGoByChannelPositionOnEverySinkShape) {
    struct Case {
        const char* sink;
        QStringList module;
        int channels;            // as the line offers it
        QList<uint32_t> stored;  // the sink's channels after writing left 20000, right 50000
    };
    const uint32_t l = pa(20000), r = pa(50000);
    // With left 20000 and right 50000 the server's steps are 20000 and 50001. The swapped sink's
    // first channel is front-right, so 50001 comes first. Sinks with no left or right position
    // offer one channel, whose value goes to all of theirs. On the surround sink the rear pair
    // follows its sides, while centre and lfe take 50001.
    const Case cases[] = {
        {"swapped",
         {"module-remap-sink", "sink_name=swapped", "master=quill_test", "channels=2",
          "channel_map=front-right,front-left", "master_channel_map=front-left,front-right"},
         2,
         {r, l}},
        {"mono", {"module-null-sink", "sink_name=mono", "channels=1", "channel_map=mono"}, 1, {l}},
        {"aux",
         {"module-null-sink", "sink_name=aux", "channels=4", "channel_map=aux0,aux1,aux2,aux3"},
         1,
         {l, l, l, l}},
        {"surround",
         {"module-null-sink", "sink_name=surround", "channels=6",
          "channel_map=front-left,front-right,front-center,lfe,rear-left,rear-right"},
         2,
         {l, r, r, r, l, r}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sink);
        ASSERT_FALSE(server.pactl(QStringList{"load-module"} + c.module).isNull());
        ASSERT_TRUE(server.setDefaultSink(c.sink));
        // Opened after the default is set and new for each case, so the shape is found by open()
        // and not by following a change.
        PulseMixerDevice device;
        ASSERT_EQ(device.open(0, false), MixerResult::Ok);
        MixerLineInfo line;
        ASSERT_EQ(device.destinationLine(0, line), MixerResult::Ok);
        EXPECT_EQ(line.channels, c.channels);
        MixerControlInfo control;
        ASSERT_EQ(device.findControl(line.lineId, MixerControlKind::Volume, control),
                  MixerResult::Ok);
        EXPECT_EQ(control.uniform, c.channels == 1);

        const int32_t stereo[] = {20000, 50000};
        // The span is cut to the line's channel count: a line with one channel is given just the
        // 20000.
        ASSERT_EQ(device.writeValues(kVolume, std::span(stereo, size_t(c.channels))),
                  MixerResult::Ok);
        ASSERT_TRUE(answered(device));
        EXPECT_EQ(server.sinkVolumes(c.sink), c.stored);
        // readStereo() asks for two values, and a line with one channel must answer with the same
        // value in both.
        const std::array<int32_t, 2> shown =
            c.channels == 2 ? std::array<int32_t, 2>{20000, 50000} : std::array{20000, 20000};
        EXPECT_EQ(readStereo(device), shown);
    }

    // Read by position too: the swapped sink's first channel is the right one.
    ASSERT_TRUE(server.setDefaultSink("swapped"));
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    QSignalSpy changes(&device, &MixerDevice::controlChanged);
    // pactl takes volumes in the sink's channel order: 10000 goes to front-right and 60001 to
    // front-left, so left must read 60000 and right 10000.
    ASSERT_FALSE(server
                     .pactl({"set-sink-volume", "swapped", QString::number(pa(10000)),
                             QString::number(pa(60000))})
                     .isNull());
    ASSERT_TRUE(waitForControl(changes, kVolume));
    EXPECT_EQ(readStereo(device), (std::array<int32_t, 2>{60000, 10000}));
}

TEST_F(PulseBackend, ANewDefaultSinkOfAnotherShapeReachesTheComponent) {
    ASSERT_FALSE(server
                     .pactl({"load-module", "module-null-sink", "sink_name=mono", "channels=1",
                             "channel_map=mono", "sink_properties=device.description=Mono"})
                     .isNull());
    ASSERT_TRUE(server.setDefaultSink("mono"));
    MixerComponent mixer;
    mixer.setDevice(std::make_unique<PulseMixerDevice>());
    loadAsMainWindowDoes(mixer);
    EXPECT_EQ(mixer.setActive(true).status, MixerActivation::Status::WithoutSynthesizer);
    // The cast holds because setDevice() was given a PulseMixerDevice above; answered() needs that
    // type.
    auto* device = static_cast<PulseMixerDevice*>(mixer.device());
    ASSERT_EQ(mixer.channelCount(MixerControlType::MasterVolume), 1);
    EXPECT_EQ(mixer.productName(), "Mono");

    QSignalSpy lines(&mixer, &MixerComponent::lineChanged);
    QSignalSpy changes(&mixer, &MixerComponent::controlChanged);
    // Changed while mono is still the default, so these values can reach the component only with
    // the switch.
    ASSERT_FALSE(server
                     .pactl({"set-sink-volume", "quill_test", QString::number(pa(40000)),
                             QString::number(pa(10000))})
                     .isNull());
    ASSERT_TRUE(server.setDefaultSink("quill_test"));
    ASSERT_TRUE(lines.wait(5000));
    EXPECT_EQ(mixer.channelCount(MixerControlType::MasterVolume), 2);
    EXPECT_EQ(mixer.productName(), "quill_test");
    EXPECT_EQ(mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 40000);
    EXPECT_EQ(mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 10000);
    ASSERT_GE(changes.count(), 1);

    // The first write after the change takes the balance to the new sink as it is set.
    mixer.setValues(MixerControlType::MasterVolume, {15000, 45000});
    ASSERT_TRUE(answered(*device));
    EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{pa(15000), pa(45000)}));
    EXPECT_EQ(server.sinkVolumes("mono"), (QList<uint32_t>{65536}));
}

// Start-up on the rig's own server: the speakers controls are found and their bounds read even
// though the server has no synthesizer line. Only reads: other tests share this server.
TEST(PulseBackendOnRig, StartUpFindsTheSpeakersControls) {
    if (qEnvironmentVariableIsEmpty("QUILL_RIG_DIR")) GTEST_SKIP() << "needs the test rig";
    {
        MixerComponent mixer;
        mixer.setDevice(std::make_unique<PulseMixerDevice>());
        loadAsMainWindowDoes(mixer);
        // An exception is recorded as a failure instead of ending the test, so the checks after it
        // still tell which controls were found.
        try {
            const MixerActivation activation = mixer.setActive(true);
            EXPECT_EQ(activation.status, MixerActivation::Status::WithoutSynthesizer);
            EXPECT_EQ(activation.message, "Can't find MIDI output source line for quill_null");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        EXPECT_TRUE(mixer.isPresent(MixerControlType::MasterVolume));
        EXPECT_TRUE(mixer.isPresent(MixerControlType::MasterMute));
        EXPECT_FALSE(mixer.isPresent(MixerControlType::Treble));
        EXPECT_FALSE(mixer.isPresent(MixerControlType::Bass));
        EXPECT_EQ(mixer.maximum(MixerControlType::MasterVolume), 65535);
        EXPECT_EQ(mixer.maximum(MixerControlType::MasterMute), 1);
        EXPECT_EQ(mixer.channelCount(MixerControlType::MasterVolume), 2);
    }
}

}  // namespace
