#include <QObject>
#include <QPoint>
#include <algorithm>

#include "ModelFixture.h"

using Values = std::vector<int32_t>;

TEST_F(ModelFixture, BoundsAndStepsOfPresentControlsOnly) {
    Open({.volume = true, .mute = true, .treble = true, .bass = false});
    EXPECT_EQ(model.VolumeMax, 65535);
    EXPECT_EQ(model.VolumeStep, 1424);
    EXPECT_EQ(model.TrebleMax, 65535);
    EXPECT_EQ(model.TrebleStep, 1023);
    EXPECT_EQ(model.BassMax, 0);
    EXPECT_EQ(model.BassStep, 0);
}

TEST_F(ModelFixture, PositionsFromTheMixer) {
    Open();
    struct Case {
        Values volume;
        int treble, bass;
        bool reverse;
        int markerX, markerY, trebleX, bassX;
    };
    const Case cases[] = {
        {{65535, 32767}, 0, 65535, false, 16, 71, 8, 72},
        {{65535, 32767}, 0, 65535, true, 62, 71, 8, 72},
        {{0, 0}, 32767, 1023, false, 39, 126, 40, 9},
    };
    for (const Case& c : cases) {
        SetOnDevice(volumeId, c.volume);
        SetOnDevice(trebleId, {c.treble, c.treble});
        SetOnDevice(bassId, {c.bass, c.bass});
        model.FReverse = c.reverse;
        model.PositionsFromMixer();
        EXPECT_EQ(model.MarkerX, c.markerX);
        EXPECT_EQ(model.MarkerY, c.markerY);
        EXPECT_EQ(model.TrebleX, c.trebleX);
        EXPECT_EQ(model.BassX, c.bassX);
    }
    SetOnDevice(muteId, {1, 1});
    model.PositionsFromMixer();
    EXPECT_TRUE(model.FMuted);
    SetOnDevice(muteId, {0, 0});
    model.PositionsFromMixer();
    EXPECT_FALSE(model.FMuted);
}

TEST_F(ModelFixture, PositionsToTheMixerWriteEachControlOnceAndMuteOnlyWhenChanged) {
    Open();
    for (bool reverse : {false, true}) {
        model.FReverse = reverse;
        model.SetMarkerPosition(40, 94);
        model.SetTreblePosition(0);
        model.SetBassPosition(200);
        device->writes.clear();
        model.PositionsToMixer();
        EXPECT_EQ(OnDevice(volumeId), reverse ? Values({33764, 31751}) : Values({31751, 33764}));
        EXPECT_EQ(OnDevice(trebleId)[0], 0);
        EXPECT_EQ(OnDevice(bassId)[0], 64 * 1023);
        EXPECT_EQ(device->writes.size(), 3u) << "treble, bass, volume; mute unchanged";
    }
    model.FMuted = true;
    model.PositionsToMixer();
    EXPECT_EQ(OnDevice(muteId)[0], 1);
    EXPECT_EQ(WritesTo(muteId), 1u);
}

TEST_F(ModelFixture, KnobsRoundTripThroughTheDevice) {
    Open();
    for (int x = 8; x <= 72; ++x) {
        model.SetTreblePosition(x);
        model.SetBassPosition(80 - x);
        model.PositionsToMixer();
        model.TrebleX = model.BassX = 0;
        model.PositionsFromMixer();
        ASSERT_EQ(model.TrebleX, x);
        ASSERT_EQ(model.BassX, std::clamp(80 - x, 8, 72));
    }
}

TEST_F(ModelFixture, MissingControlsParkTheirElementsAndAreNeverWritten) {
    Open({.volume = false, .mute = false, .treble = false, .bass = true});
    model.FMuted = true;
    model.PositionsFromMixer();
    EXPECT_EQ(QPoint(model.MarkerX, model.MarkerY), QPoint(24, 94));
    EXPECT_EQ(model.TrebleX, 40);
    EXPECT_TRUE(model.FMuted) << "without a mute control FMuted is not read";
    device->writes.clear();
    model.SetMarkerPosition(39, 62);
    model.PositionsToMixer();
    model.ToggleMute();
    ASSERT_EQ(device->writes.size(), 1u) << "only the bass control";
    EXPECT_EQ(device->writes[0].controlId, bassId);
    EXPECT_TRUE(model.FMuted);
}

TEST_F(ModelFixture, DeviceChangeRedrawsUnlessTheButtonIsHeld) {
    Open();
    QObject::connect(&mixer, &TMidiMixer::OnControlChange,
                     [this](TMidiMixer*, TMixerControlType) { model.MixerControlChange(); });
    model.PositionsFromMixer();
    model.ButtonHeld = true;
    SetOnDevice(volumeId, {65535, 65535});
    EXPECT_EQ(model.MarkerY, 126);
    EXPECT_TRUE(view.calls.isEmpty());

    model.ButtonHeld = false;
    SetOnDevice(volumeId, {65535, 65535});
    EXPECT_EQ(QPoint(model.MarkerX, model.MarkerY), QPoint(39, 62));
    EXPECT_EQ(view.calls,
              QStringList({"Treble(1110)", "Bass(1110)", "Marker(1110)", "MuteState", "Repaint"}));
}

TEST_F(ModelFixture, ToggleMuteTwiceRestoresTheControl) {
    Open();
    model.PositionsFromMixer();
    model.ToggleMute();
    EXPECT_TRUE(model.FMuted);
    EXPECT_EQ(OnDevice(muteId)[0], 1);
    model.ToggleMute();
    EXPECT_FALSE(model.FMuted);
    EXPECT_EQ(OnDevice(muteId)[0], 0);
    EXPECT_TRUE(view.calls.isEmpty()) << "the change notification does the drawing";
}

TEST_F(ModelFixture, Normalize) {
    Open();
    struct Case {
        bool treble, bass, balance, volume;
        Values before, after;
    };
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
        SetOnDevice(volumeId, c.before);
        SetOnDevice(trebleId, {1000, 1000});
        SetOnDevice(bassId, {2000, 2000});
        model.FNormalizeTreble = c.treble;
        model.FNormalizeBass = c.bass;
        model.FNormalizeBalance = c.balance;
        model.FNormalizeVolume = c.volume;
        model.Normalize();
        EXPECT_EQ(OnDevice(volumeId), c.after) << c.before[0] << "," << c.before[1];
        EXPECT_EQ(OnDevice(trebleId)[0], c.treble ? 32767 : 1000);
        EXPECT_EQ(OnDevice(bassId)[0], c.bass ? 32767 : 2000);
    }
    model.FNormalizeTreble = model.FNormalizeBass = false;
    model.FNormalizeBalance = model.FNormalizeVolume = false;
    device->writes.clear();
    model.Normalize();
    EXPECT_TRUE(device->writes.empty());
}

TEST_F(ModelFixture, WriteErrorsReachTheCaller) {
    Open();
    device->setResult(ScriptedMixerDevice::Op::Write, MixerResult::InvalValue);
    EXPECT_THROW(model.PositionsToMixer(), EMMError);
    EXPECT_THROW(model.ToggleMute(), EMMError);
    device->writes.clear();
    EXPECT_THROW(model.Normalize(), EMMError);
    EXPECT_EQ(device->writes.size(), 1u) << "steps after the failing one are not performed";
}

TEST_F(ModelFixture, ToneRangeBelowItsDivisorNeverDividesByZero) {
    Open({.toneMax = 30});
    ASSERT_EQ(model.TrebleStep, 0);
    SetOnDevice(trebleId, {30, 30});
    model.PositionsFromMixer();
    EXPECT_GE(model.TrebleX, 8);
    EXPECT_LE(model.TrebleX, 72);
    model.SetTreblePosition(72);
    model.PositionsToMixer();
    EXPECT_EQ(OnDevice(trebleId)[0], 30);
    model.SetTreblePosition(8);
    model.PositionsToMixer();
    EXPECT_EQ(OnDevice(trebleId)[0], 0);
}
