/*
 * Drives the sound model against a scripted mixer device and checks how device values become
 * marker and knob positions, how positions become writes, and what a missing control or a failing
 * write leaves behind. Each test calls Open first, because the model's ranges and steps depend on
 * the controls found there. After that setOnDevice plays a change from outside, positionsFromMixer
 * and positionsToMixer carry values one way or the other, and device->writes and view.calls show
 * what was written and drawn.
 */
#include <QObject>
#include <QPoint>
#include <algorithm>
#include <functional>

#include "ModelFixture.h"

using Values = std::vector<int32_t>;

TEST_F(ModelFixture, BoundsAndStepsOfPresentControlsOnly) {
    // The steps are whole-number quotients: the marker spans 46 positions (16 to 62) and a knob 64
    // (8 to 72), so 65535 / 46 gives 1424 and 65535 / 64 gives 1023. An absent control leaves its
    // step at 0, which must not be used as a divisor.
    Open({.volume = true, .mute = true, .treble = true, .bass = false});
    EXPECT_EQ(model.volumeMax, 65535);
    EXPECT_EQ(model.volumeStep, 1424);
    EXPECT_EQ(model.trebleMax, 65535);
    EXPECT_EQ(model.trebleStep, 1023);
    EXPECT_EQ(model.bassMax, 0);
    EXPECT_EQ(model.bassStep, 0);
}

TEST_F(ModelFixture, PositionsFromTheMixer) {
    Open();
    struct Case {
        Values volume;
        int treble, bass;
        bool reverse;
        int markerX, markerY, trebleX, bassX;
    };
    // A knob stands at 8 + value / step: 32767 / 1023 is 32, giving 40. With the left channel
    // louder the marker goes to its left end, 16, and reverse mirrors it about the centre 39 to
    // 62. Equal channels keep it at 39.
    const Case cases[] = {
        {{65535, 32767}, 0, 65535, false, 16, 71, 8, 72},
        {{65535, 32767}, 0, 65535, true, 62, 71, 8, 72},
        {{0, 0}, 32767, 1023, false, 39, 126, 40, 9},
    };
    for (const Case& c : cases) {
        setOnDevice(volumeId, c.volume);
        setOnDevice(trebleId, {c.treble, c.treble});
        setOnDevice(bassId, {c.bass, c.bass});
        model.reverse = c.reverse;
        model.positionsFromMixer();
        EXPECT_EQ(model.markerX, c.markerX);
        EXPECT_EQ(model.markerY, c.markerY);
        EXPECT_EQ(model.trebleX, c.trebleX);
        EXPECT_EQ(model.bassX, c.bassX);
    }
    setOnDevice(muteId, {1, 1});
    model.positionsFromMixer();
    EXPECT_TRUE(model.muted);
    setOnDevice(muteId, {0, 0});
    model.positionsFromMixer();
    EXPECT_FALSE(model.muted);
}

TEST_F(ModelFixture, PositionsToTheMixerWriteOnlyWhatChanged) {
    Open();
    for (bool reverse : {false, true}) {
        model.reverse = reverse;
        // One position right of the centre 39 makes the right channel louder until reverse swaps
        // the two. Both knob positions are clamped to 8 to 72, so 200 becomes 72 and writes 64 *
        // 1023 = 65472, short of 65535 because the step was rounded down.
        model.setMarkerPosition(40, 94);
        model.setTreblePosition(0);
        model.setBassPosition(200);
        model.positionsToMixer();
        EXPECT_EQ(onDevice(volumeId), reverse ? Values({33764, 31751}) : Values({31751, 33764}));
        EXPECT_EQ(onDevice(trebleId)[0], 0);
        EXPECT_EQ(onDevice(bassId)[0], 64 * 1023);
    }
    // A step of one element writes that element only.
    struct Case {
        const char* name;
        std::function<void()> step;
        uint32_t written;
    };
    // The steps build on each other: each moves one element away from where the earlier code left
    // it, so exactly one value differs when positionsToMixer runs.
    const Case cases[] = {
        {"bass", [&] { model.setBassPosition(60); }, bassId},
        {"treble", [&] { model.setTreblePosition(30); }, trebleId},
        {"marker", [&] { model.setMarkerPosition(45, 90); }, volumeId},
        {"mute", [&] { model.muted = !model.muted; }, muteId},
    };
    for (const Case& c : cases) {
        device->writes.clear();
        c.step();
        model.positionsToMixer();
        ASSERT_EQ(device->writes.size(), 1u) << c.name;
        EXPECT_EQ(device->writes[0].controlId, c.written) << c.name;
    }
    device->writes.clear();
    model.positionsToMixer();
    EXPECT_TRUE(device->writes.empty()) << "nothing moved";
}

TEST_F(ModelFixture, KnobsRoundTripThroughTheDevice) {
    Open();
    for (int x = 8; x <= 72; ++x) {
        model.setTreblePosition(x);
        model.setBassPosition(80 - x);
        model.positionsToMixer();
        // Zero is no valid knob position, so the values checked below can come only from the
        // device.
        model.trebleX = model.bassX = 0;
        model.positionsFromMixer();
        ASSERT_EQ(model.trebleX, x);
        ASSERT_EQ(model.bassX, std::clamp(80 - x, 8, 72));
    }
}

TEST_F(ModelFixture, MissingControlsParkTheirElementsAndAreNeverWritten) {
    Open({.volume = false, .mute = false, .treble = false, .bass = true});
    model.muted = true;
    model.positionsFromMixer();
    EXPECT_EQ(QPoint(model.markerX, model.markerY), QPoint(24, 94));
    EXPECT_EQ(model.trebleX, 40);
    EXPECT_TRUE(model.muted) << "without a mute control FMuted is not read";
    device->writes.clear();
    // The marker moves as well but has no control to write to. toggleMute without a mute control
    // neither writes nor flips muted.
    model.setMarkerPosition(39, 62);
    model.setBassPosition(60);
    model.positionsToMixer();
    model.toggleMute();
    ASSERT_EQ(device->writes.size(), 1u) << "only the bass control";
    EXPECT_EQ(device->writes[0].controlId, bassId);
    EXPECT_TRUE(model.muted);
}

TEST_F(ModelFixture, DeviceChangeRedrawsUnlessTheButtonIsHeld) {
    Open();
    QObject::connect(&mixer, &MixerComponent::controlChanged,
                     [this](MixerComponent*, MixerControlType) { model.mixerControlChange(); });
    model.positionsFromMixer();
    model.buttonHeld = true;
    // With the button held, the notification changes neither the position nor the picture,
    // although the device is now at full volume.
    setOnDevice(volumeId, {65535, 65535});
    EXPECT_EQ(model.markerY, 126);
    EXPECT_TRUE(view.calls.isEmpty());

    model.buttonHeld = false;
    // Releasing the button does not catch up by itself; setting the same values again sends a new
    // notification, and that one moves the marker.
    setOnDevice(volumeId, {65535, 65535});
    EXPECT_EQ(QPoint(model.markerX, model.markerY), QPoint(39, 62));
    EXPECT_EQ(view.calls,
              QStringList({"Treble(1110)", "Bass(1110)", "Marker(1110)", "MuteState", "Repaint"}));
}

TEST_F(ModelFixture, ToggleMuteTwiceRestoresTheControl) {
    Open();
    model.positionsFromMixer();
    model.toggleMute();
    EXPECT_TRUE(model.muted);
    EXPECT_EQ(onDevice(muteId)[0], 1);
    model.toggleMute();
    EXPECT_FALSE(model.muted);
    EXPECT_EQ(onDevice(muteId)[0], 0);
    EXPECT_TRUE(view.calls.isEmpty()) << "the change notification does the drawing";
}

TEST_F(ModelFixture, Normalize) {
    Open();
    struct Case {
        bool treble, bass, balance, volume;
        Values before, after;
    };
    // Volume alone scales both channels by 32767 over their truncated mean and rounds: 20000 and
    // 40000 have the mean 30000 and become 21845 and 43689. Balance alone gives both channels the
    // truncated mean, 40001 / 2 = 20000. For 0 and 1 that mean is 0 and counts as silence; for 0
    // and 3 it is 1, and 3 * 32767 = 98301 is held to 65535.
    const Case cases[] = {
        {true, true, true, true, {20000, 40000}, {32767, 32767}},
        {false, false, false, true, {20000, 40000}, {21845, 43689}},
        {false, false, true, false, {10000, 30001}, {20000, 20000}},
        // Silence has no proportion to keep: both channels go to half the range.
        {false, false, false, true, {0, 0}, {32767, 32767}},
        {false, false, false, true, {0, 1}, {32767, 32767}},
        // The truncated mean would push the louder channel past the maximum.
        {false, false, false, true, {0, 3}, {0, 65535}},
    };
    for (const Case& c : cases) {
        setOnDevice(volumeId, c.before);
        setOnDevice(trebleId, {1000, 1000});
        setOnDevice(bassId, {2000, 2000});
        model.normalizeSwitches.treble = c.treble;
        model.normalizeSwitches.bass = c.bass;
        model.normalizeSwitches.balance = c.balance;
        model.normalizeSwitches.volume = c.volume;
        model.normalize();
        EXPECT_EQ(onDevice(volumeId), c.after) << c.before[0] << "," << c.before[1];
        EXPECT_EQ(onDevice(trebleId)[0], c.treble ? 32767 : 1000);
        EXPECT_EQ(onDevice(bassId)[0], c.bass ? 32767 : 2000);
    }
    model.normalizeSwitches.treble = model.normalizeSwitches.bass = false;
    model.normalizeSwitches.balance = model.normalizeSwitches.volume = false;
    device->writes.clear();
    model.normalize();
    EXPECT_TRUE(device->writes.empty());
}

TEST_F(ModelFixture, WriteErrorsReachTheCaller) {
    Open();
    device->setResult(ScriptedMixerDevice::Op::Write, MixerResult::InvalValue);
    EXPECT_THROW(model.positionsToMixer(), MixerError);
    EXPECT_THROW(model.toggleMute(), MixerError);
    device->writes.clear();
    EXPECT_THROW(model.normalize(), MixerError);
    // The device records a write even when it answers with an error, so one entry means the first
    // step was tried and the second never began.
    EXPECT_EQ(device->writes.size(), 1u) << "steps after the failing one are not performed";
}

TEST_F(ModelFixture, NormalizeFailingPartWayShowsWhatWasWrittenBeforeTheError) {
    Open();
    setOnDevice(trebleId, {0, 0});
    setOnDevice(bassId, {0, 0});
    setOnDevice(volumeId, {20000, 40000});
    model.positionsFromMixer();
    view.calls.clear();
    device->setWriteResult(volumeId, MixerResult::InvalHandle);  // the third step fails
    EXPECT_THROW(model.normalize(), MixerError);
    EXPECT_EQ(onDevice(trebleId)[0], 32767);
    EXPECT_EQ(onDevice(bassId)[0], 32767);
    // Treble and bass at their middle, the marker where the device still holds it.
    EXPECT_EQ(model.trebleX, 40);
    EXPECT_EQ(model.bassX, 40);
    EXPECT_EQ(mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 20000);
    const auto marker = QPoint(model.markerX, model.markerY);
    // Reading again must not move the marker, since normalize has already taken the positions from
    // the device after the error. This read draws nothing, so the calls below are those of
    // normalize alone.
    model.positionsFromMixer();
    EXPECT_EQ(QPoint(model.markerX, model.markerY), marker);
    EXPECT_EQ(view.calls,
              QStringList({"Treble(1110)", "Bass(1110)", "Marker(1110)", "MuteState", "Repaint"}));
}

TEST_F(ModelFixture, ToneRangeBelowItsDivisorNeverDividesByZero) {
    // 30 / 64 truncates to 0, so value / step cannot be used here; the end positions must still
    // reach the ends of the range, 30 and 0.
    Open({.toneMax = 30});
    ASSERT_EQ(model.trebleStep, 0);
    setOnDevice(trebleId, {30, 30});
    model.positionsFromMixer();
    EXPECT_GE(model.trebleX, 8);
    EXPECT_LE(model.trebleX, 72);
    model.setTreblePosition(72);
    model.positionsToMixer();
    EXPECT_EQ(onDevice(trebleId)[0], 30);
    model.setTreblePosition(8);
    model.positionsToMixer();
    EXPECT_EQ(onDevice(trebleId)[0], 0);
}
