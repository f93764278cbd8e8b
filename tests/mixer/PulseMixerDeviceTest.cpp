// The PulseAudio backend against real servers: a private one per test (so that sinks can be
// added, defaults changed and the server killed), and the rig's own for start-up.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>

#include "MixerTestSupport.h"
#include "PrivatePulseServer.h"
#include "mixer/MixerBackends.h"
#include "mixer/MixerComponent.h"
#include "mixer/PulseMixerDevice.h"

namespace {

// Local names for the two fixed control ids, so that the tests read the same whether they name a
// control to the device or look for it in a notification.
constexpr uint32_t kVolume = PulseMixerDevice::kVolumeControlId;
constexpr uint32_t kMute = PulseMixerDevice::kMuteControlId;

// Both channels start at -1, a value no volume has, so a failed read or a channel left unfilled
// shows up in the caller's comparison. EXPECT is used because googletest's ASSERT macros return
// without a value and cannot stand in a function that returns one.
std::array<int32_t, 2> readStereo(PulseMixerDevice& device) {
    std::array<int32_t, 2> v{-1, -1};
    EXPECT_EQ(device.readValues(kVolume, v), MixerResult::Ok);
    return v;
}

class PulseBackend : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs against a server
    // that is not there. The fixture is built anew for each test, and the server, being its
    // member, outlives the devices that a test body declares.
    void SetUp() override { ASSERT_TRUE(server.start()) << "private pulseaudio did not start"; }
    PrivatePulseServer server;
};

TEST_F(PulseBackend, OffersTheDefaultSinkAsSpeakersLine) {
    PulseMixerDevice device;
    // The refused ids come before the good one, so the open that succeeds also shows that a failed
    // open leaves the object usable.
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
    // With one destination, index 1 is the first one past the end.
    EXPECT_EQ(device.destinationLine(1, line), MixerResult::InvalLine);

    MixerControlInfo control;
    ASSERT_EQ(device.findControl(line.lineId, MixerControlKind::Volume, control), MixerResult::Ok);
    EXPECT_EQ(control.controlId, kVolume);
    EXPECT_FALSE(control.uniform);
    EXPECT_EQ(control.maximum, 65535);
    ASSERT_EQ(device.findControl(line.lineId, MixerControlKind::Mute, control), MixerResult::Ok);
    EXPECT_TRUE(control.uniform);
    EXPECT_EQ(control.maximum, 1);
    // A valid line without the wanted control gives InvalControl, while an unknown line id gives
    // InvalLine. Callers can thus tell a missing tone control from a wrong line.
    EXPECT_EQ(device.findControl(line.lineId, MixerControlKind::Treble, control),
              MixerResult::InvalControl);
    EXPECT_EQ(device.findControl(line.lineId, MixerControlKind::Bass, control),
              MixerResult::InvalControl);
    EXPECT_EQ(device.findControl(77, MixerControlKind::Volume, control), MixerResult::InvalLine);
    // The line reported no connections, so even source 0 is out of range.
    EXPECT_EQ(device.sourceLine(0, 0, line), MixerResult::InvalLine);
}

TEST_F(PulseBackend, WritesReachTheServerAndReadBackUnchanged) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    // The spy is attached before the first write, so that an echo of any write below would be
    // counted.
    QSignalSpy changes(&device, &MixerDevice::controlChanged);

    struct Case {
        int32_t left, right;
        uint32_t paLeft, paRight;
    };
    // The mixer scale ends at 65535 and the server's at 65536, so the expected numbers are v *
    // 65536 / 65535, rounded. This adds one from 32768 upwards: 54321 becomes 54322, while 12345
    // stays. The values at both ends and around the middle show that the way back loses nothing.
    for (const Case c :
         {Case{65535, 32768, 65536, 32769}, Case{0, 1, 0, 1}, Case{12345, 54321, 12345, 54322}}) {
        const int32_t values[] = {c.left, c.right};
        ASSERT_EQ(device.writeValues(kVolume, values), MixerResult::Ok);
        EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{c.paLeft, c.paRight}));
        EXPECT_EQ(readStereo(device), (std::array<int32_t, 2>{c.left, c.right}));
    }
    // Mute is a uniform control, so one value is written for the whole line, and only the first
    // element is checked when it is read back.
    const int32_t one[] = {1};
    ASSERT_EQ(device.writeValues(kMute, one), MixerResult::Ok);
    EXPECT_TRUE(server.sinkMuted("quill_test"));
    int32_t mute[2] = {};
    ASSERT_EQ(device.readValues(kMute, mute), MixerResult::Ok);
    EXPECT_EQ(mute[0], 1);

    // Our own writes come back from the server unchanged: no notification.
    settle(200);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(PulseBackend, ChangesByOthersArriveAsNotifications) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    QSignalSpy changes(&device, &MixerDevice::controlChanged);

    // Success is tested with isNull because only a failed pactl gives a null string; a command
    // that succeeds without printing anything gives an empty one.
    ASSERT_FALSE(server.pactl({"set-sink-volume", "quill_test", "32768", "16384"}).isNull());
    ASSERT_TRUE(waitForControl(changes, kVolume));
    EXPECT_EQ(readStereo(device), (std::array<int32_t, 2>{32768, 16384}));
    EXPECT_FALSE(waitForControl(changes, kMute, 0));

    // Without this, the volume notification of the first step would still be in the spy, and the
    // check below that a mute change reports no volume change would fail.
    changes.clear();
    ASSERT_FALSE(server.pactl({"set-sink-mute", "quill_test", "1"}).isNull());
    ASSERT_TRUE(waitForControl(changes, kMute));
    EXPECT_FALSE(waitForControl(changes, kVolume, 0));

    // Louder than 100% reads as the maximum.
    ASSERT_FALSE(server.pactl({"set-sink-volume", "quill_test", "150%"}).isNull());
    // The spy holds no volume entry at this point, so the wait can end only on the new change.
    // 150% is 98304 on the server's scale, beyond what the mixer's 65535 can express.
    ASSERT_TRUE(waitForControl(changes, kVolume));
    EXPECT_EQ(readStereo(device), (std::array<int32_t, 2>{65535, 65535}));

    // A change on another sink is not ours.
    ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=other"}).isNull());
    // Cleared after the sink is loaded, so that only the volume change on the other sink is
    // judged.
    changes.clear();
    ASSERT_FALSE(server.pactl({"set-sink-volume", "other", "10%"}).isNull());
    settle(300);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(PulseBackend, FollowsTheDefaultSink) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    QSignalSpy changes(&device, &MixerDevice::controlChanged);
    ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=second"}).isNull());
    // The volumes are set while the first sink is still the default. Reading 6554 and 13107
    // afterwards therefore proves that the device took the new sink's state when the default
    // moved.
    ASSERT_FALSE(server.pactl({"set-sink-volume", "second", "6554", "13107"}).isNull());
    ASSERT_FALSE(server.pactl({"set-default-sink", "second"}).isNull());

    ASSERT_TRUE(waitForControl(changes, kVolume));
    EXPECT_EQ(readStereo(device), (std::array<int32_t, 2>{6554, 13107}));
    const int32_t values[] = {30000, 40000};
    ASSERT_EQ(device.writeValues(kVolume, values), MixerResult::Ok);
    EXPECT_EQ(server.sinkVolumes("second"), (QList<uint32_t>{30000, 40001}));
    // The first sink keeps its full volume, so the write went to the new default alone.
    EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{65536, 65536}));
}

TEST_F(PulseBackend, AHungServerCostsAWriteNoMoreThanItsTimeLimit) {
    PulseMixerDevice device;
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    server.pause();
    QElapsedTimer timer;
    timer.start();
    const int32_t values[] = {1000, 1000};
    // Between pause and resume the checks are EXPECT, since a fatal failure would leave the test
    // with the server still stopped. The result is Error here, not the NoDriver that a lost
    // connection gives.
    EXPECT_EQ(device.writeValues(kVolume, values), MixerResult::Error);
    EXPECT_LT(timer.elapsed(), 3000);
    server.resume();
    // The same device object works again without a new open, so a timed-out write does not end the
    // connection.
    EXPECT_EQ(device.writeValues(kVolume, values), MixerResult::Ok);
    EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{1000, 1000}));
}

TEST_F(PulseBackend, SurvivesAServerRestart) {
    MixerComponent mixer;
    mixer.setDevice(std::make_unique<PulseMixerDevice>());
    loadAsMainWindowDoes(mixer);
    // Activation throws over the missing synthesizer line, yet the speakers controls found before
    // that stay present and are used in the rest of the test.
    EXPECT_ANY_THROW(mixer.setActive(true));  // no synthesizer line
    ASSERT_TRUE(mixer.isPresent(MixerControlType::MasterVolume));
    QSignalSpy changes(&mixer, &MixerComponent::onControlChange);
    // The mixer owns the device; this pointer is only for asking about the connection and is good
    // as long as the mixer keeps that device.
    auto* device = static_cast<PulseMixerDevice*>(mixer.device());

    server.kill();
    QElapsedTimer timer;
    timer.start();
    // The wait is bounded, so a loss that goes unnoticed fails the assertion below instead of
    // hanging the test.
    while (device->isConnected() && timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    ASSERT_FALSE(device->isConnected());
    try {
        mixer.setValues(MixerControlType::MasterVolume, {100, 100});
        // Reached only when setValues does not throw.
        ADD_FAILURE() << "a write to a dead server succeeded";
    } catch (const MixerError& e) {
        EXPECT_EQ(e.code(), MixerResult::NoDriver);
    }
    // While the server is away the re-connect attempts cost next to nothing.
    const double before = cpuSeconds();
    QThread::msleep(1500);
    // A tenth of a second of processor time in 1.5 seconds is under 7 percent of one core, which a
    // loop retrying without a pause would exceed.
    EXPECT_LT(cpuSeconds() - before, 0.1);

    ASSERT_TRUE(server.start());
    timer.restart();
    // Nobody calls open again: the device has to find the restarted server by itself.
    while (!device->isConnected() && timer.elapsed() < 8000) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    ASSERT_TRUE(device->isConnected());
    // Drops whatever the loss and the return of the connection reported, so that the wait below is
    // for the change made by pactl.
    changes.clear();
    ASSERT_FALSE(server.pactl({"set-sink-volume", "quill_test", "20000", "10000"}).isNull());
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(changes.last()[1].value<MixerControlType>(), MixerControlType::MasterVolume);
    EXPECT_EQ(mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 20000);
    EXPECT_EQ(mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 10000);
    mixer.setValues(MixerControlType::MasterVolume, {50000, 50000});
    EXPECT_EQ(server.sinkVolumes("quill_test"), (QList<uint32_t>{50001, 50001}));
}

// Restores an environment variable when it goes out of scope.
struct SavedEnv {
    // Must stay ahead of the value, whose initializer reads it; members are initialized in the
    // order of their declaration.
    const char* name;
    QByteArray value = qgetenv(name);
    ~SavedEnv() {
        // A null value means the variable did not exist, so it is removed again instead of being
        // left set to an empty string.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
};

TEST_F(PulseBackend, ChosenWhenTheServerAnswersAndCountsItsSinks) {
    // The local name hides the fixture's server, which is why pactl is called through this->
    // below. These objects are destroyed when the body ends, before the fixture's server.
    SavedEnv a{"QUILLOTROPE_MIXER"}, b{"QUILL_MIXER"}, server{"PULSE_SERVER"};
    qunsetenv("QUILLOTROPE_MIXER");
    qunsetenv("QUILL_MIXER");
    EXPECT_EQ(chooseMixerBackend().backend, MixerBackend::Pulse);
    EXPECT_NE(qobject_cast<PulseMixerDevice*>(createMixerDevice().get()), nullptr);
    EXPECT_EQ(playbackDeviceCount(), 1);
    ASSERT_FALSE(this->server.pactl({"load-module", "module-null-sink", "sink_name=b"}).isNull());
    EXPECT_EQ(playbackDeviceCount(), 2);

    // No server: ALSA, unless the environment insists.
    qputenv("PULSE_SERVER", "unix:/nonexistent/quill/native");
    // A server that cannot be reached gives -1, which keeps it apart from a server with no sinks.
    EXPECT_EQ(PulseMixerDevice::probeSinkCount(), -1);
    EXPECT_EQ(chooseMixerBackend().backend, MixerBackend::Alsa);
    // With the backend forced there is no fall back to ALSA, so the failure surfaces when the
    // mixer is opened, and the device count is 0.
    qputenv("QUILLOTROPE_MIXER", "pulse");
    MixerComponent mixer;
    loadAsMainWindowDoes(mixer);
    try {
        mixer.setActive(true);
        ADD_FAILURE() << "opened a missing server";
    } catch (const MixerError& e) {
        EXPECT_STREQ(e.what(), "Multimedia System Error 6 - No device driver present in mixerOpen");
    }
    EXPECT_EQ(playbackDeviceCount(), 0);
}

// Start-up on the rig's own server: the speakers controls are found and their bounds read even
// though the server has no synthesizer line. Only reads: other tests share this server.
TEST(PulseBackendOnRig, StartUpFindsTheSpeakersControls) {
    if (qEnvironmentVariableIsEmpty("QUILL_RIG_DIR")) GTEST_SKIP() << "needs the test rig";
    {
        MixerComponent mixer;
        mixer.setDevice(std::make_unique<PulseMixerDevice>());
        loadAsMainWindowDoes(mixer);
        try {
            mixer.setActive(true);
            ADD_FAILURE() << "the server has no synthesizer line";
        } catch (const MixerError& e) {
            // A MixerError would mean that the mixer calls themselves failed. The one accepted
            // outcome is the runtime_error about the missing source line, which comes after the
            // speakers controls were found.
            ADD_FAILURE() << e.what();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Can't find MIDI output source line for quill_null");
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
