// The ALSA backend against a user-space card (tests/mixer/alsa/fixture) whose values are
// shared between processes, so that amixer can play the other program: the device contract on
// the full card, and what is the ALSA backend's own.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QSignalSpy>
#include <QTemporaryFile>
#include <cstdio>

#include "AlsaTestCard.h"
#include "MixerDeviceContract.h"
#include "MixerTestSupport.h"
#include "mixer/MixerComponent.h"
#include "mixer/MixerScaling.h"
#include "mixer/SoundSystem.h"
#include "mixer/SoundSystemChoice.h"
#include "mixer/alsa/AlsaMixerDevice.h"

// The full card for the device contract: its state file is what the card holds (in the card's
// steps: Master and Synth 0..31, the tone 0..15, switches 1 for sound on), amixer the other
// program. Sources: PCM (0), Synth (1).
class AlsaCardHarness {
public:
    using Kind = MixerControlKind;
    static constexpr int kGoneResult = MixerResult::InvalHandle;
    static constexpr const char* kGoneMessage =
        "Multimedia System Error 5 - Device handle is invalid in mixerSetControlDetails";
    static constexpr int kSynth = 1;

    // Nothing is left to start here: the card member has written the configuration and plugged the
    // cards in by the time the harness exists, so create() can open quill_full straight away.
    bool start() { return true; }
    std::unique_ptr<MixerDevice> create() { return std::make_unique<AlsaMixerDevice>(kCard); }

    // Each row holds the values written, then the steps the card must hold, on the speakers line
    // unless kSynth is named. A volume is scaled and rounded to the nearest step: 30000 * 31 /
    // 65535 is 14.2 and lands on 14, while 2000 gives 0.95 and lands on 1. Mute is the inverse of
    // the switch, so mute 1 is held as 0.
    std::vector<ContractWrite> writes() {
        return {
            {Kind::Volume, {30000, 65535}, {14, 31}},
            {Kind::Volume, {1000, 2000}, {0, 1}},  // fewer steps than values: read as written
            {Kind::Mute, {1}, {0, 0}},             // every channel of the switch
            {Kind::Mute, {0}, {1, 1}},
            {Kind::Treble, {65535}, {15}},
            {Kind::Treble, {0}, {0}},
            {Kind::Bass, {0}, {0}},
            {Kind::Bass, {40000}, {9}},
            {Kind::Volume, {65535, 0}, {31, 0}, kSynth},
            {Kind::Mute, {1}, {0, 0}, kSynth},
        };
    }
    // Values beyond the range are clamped, not refused, and each channel for itself: 90000 becomes
    // the top step and -3 becomes 0. For mute, 5 counts as on and -1 as off, so the switch goes to
    // 0 and to 1.
    std::vector<ContractWrite> outOfRange() {
        return {
            {Kind::Volume, {90000, -3}, {31, 0}},
            {Kind::Volume, {-3, 90000}, {0, 31}},
            {Kind::Mute, {5}, {0, 0}},
            {Kind::Mute, {-1}, {1, 1}},
            {Kind::Treble, {70000}, {15}},
            {Kind::Bass, {-5}, {0}},
        };
    }
    // The other direction: steps set by amixer, then the two values the device must read. A mono
    // element gives its one value for both channels, so Treble 15 reads as {65535, 65535}. Each
    // row differs from the card's defaults (Master 20, tone 8, switches 1), because writing a
    // value the card already holds leaves the state file alone and raises no event.
    std::vector<ContractChange> changes() {
        return {
            {Kind::Volume, {7, 31}, {MixerScaling::rawToMixer(7, 0, 31), 65535}},
            {Kind::Mute, {0, 0}, {1, 1}},
            {Kind::Bass, {0}, {0, 0}},
            {Kind::Treble, {15}, {65535, 65535}},
            {Kind::Mute, {0, 0}, {1, 1}, kSynth},
        };
    }
    // The steps are joined with a comma, one per channel: {7, 31} for the speakers' volume becomes
    // cset "name=Master Playback Volume" "7,31".
    bool change(const ContractChange& c) {
        QStringList values;
        for (long v : c.set) values << QString::number(v);
        return card.amixer(
            {"-D", kCard, "cset", "name=" + element(c.kind, c.line), values.join(',')});
    }
    // Read afresh from the state file, so it shows what reached the card and not what the device
    // remembers. An element the file does not have gives an empty vector.
    std::vector<long> held(Kind kind, int line) { return card.state(kCard)[element(kind, line)]; }
    // plug() deletes the state file, so a value set before the card was pulled out is back at its
    // default when the card returns.
    bool keptWhileAway(Kind) { return false; }
    void vanish() { card.unplug(kCard); }
    bool comeBack() {
        card.plug(kCard);  // with its default values
        return true;
    }

private:
    static constexpr const char* kCard = "quill_full";
    // The tone elements exist once per card, so the line plays no part for them. A line that is
    // neither the speakers nor Synth is taken as PCM, which has a volume but no switch on this
    // card, so a row must not ask for its mute.
    static QString element(Kind kind, int line) {
        if (kind == Kind::Treble) return QStringLiteral("Tone Control - Treble");
        if (kind == Kind::Bass) return QStringLiteral("Tone Control - Bass");
        const QString name = line == kSpeakersLine ? QStringLiteral("Master")
                             : line == kSynth      ? QStringLiteral("Synth")
                                                   : QStringLiteral("PCM");
        return name + (kind == Kind::Mute ? " Playback Switch" : " Playback Volume");
    }
    AlsaTestCard card;
};

INSTANTIATE_TYPED_TEST_SUITE_P(AlsaBackend, MixerDeviceContract, AlsaCardHarness);

namespace {

using Kind = MixerControlKind;

// gtest builds a new fixture for every test, so each one starts with all cards plugged in at their
// default values, and what one test leaves on a card does not reach the next.
class AlsaBackend : public ::testing::Test {
protected:
    AlsaTestCard card;

    // The identifier of a control on a line, failing the test when it is missing.
    static uint32_t control(AlsaMixerDevice& device, uint32_t lineId, Kind kind,
                            MixerControlInfo* info = nullptr) {
        MixerControlInfo c;
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. The
        // test therefore runs on after a missing control, and later failures may only follow from
        // this one.
        EXPECT_EQ(device.findControl(lineId, kind, c), MixerResult::Ok);
        if (info) *info = c;
        return c.controlId;
    }
    static std::array<int32_t, 2> read2(AlsaMixerDevice& device, uint32_t id) {
        // -1 lies outside 0..65535, so a channel that readValues leaves unwritten shows up in the
        // comparison.
        std::array<int32_t, 2> v{-1, -1};
        EXPECT_EQ(device.readValues(id, v), MixerResult::Ok);
        return v;
    }
};

TEST(MixerScaling, RawValuesRoundTripAndEndsMapToEnds) {
    struct Range {
        long minimum, maximum;
    };
    for (const Range r :
         {Range{0, 15}, Range{0, 31}, Range{0, 255}, Range{-46, 0}, Range{0, 127}, Range{0, 1}}) {
        // Every step must survive the way out and back, or a volume would shift just by being read
        // and written again. The ranges include one with a negative minimum and the two values of
        // a switch.
        for (long raw = r.minimum; raw <= r.maximum; ++raw) {
            const int32_t u = MixerScaling::rawToMixer(raw, r.minimum, r.maximum);
            ASSERT_EQ(MixerScaling::mixerToRaw(u, r.minimum, r.maximum), raw) << r.maximum;
        }
        EXPECT_EQ(MixerScaling::rawToMixer(r.minimum, r.minimum, r.maximum), 0);
        EXPECT_EQ(MixerScaling::rawToMixer(r.maximum, r.minimum, r.maximum), 65535);
        // Input outside 0..65535 lands on the nearer end, also where the minimum is itself
        // negative: in -46..0, -5 gives -46 and 70000 gives 0.
        EXPECT_EQ(MixerScaling::mixerToRaw(70000, r.minimum, r.maximum), r.maximum);
        EXPECT_EQ(MixerScaling::mixerToRaw(-5, r.minimum, r.maximum), r.minimum);
    }
    // An empty range never divides.
    EXPECT_EQ(MixerScaling::rawToMixer(3, 3, 3), 0);
    // With minimum and maximum equal, the result is that one step, whatever value is asked for.
    EXPECT_EQ(MixerScaling::mixerToRaw(100, 3, 3), 3);
    // The server has one step more than 0..65535: what we write must read back unchanged.
    for (int32_t u = 0; u <= 65535; ++u)
        ASSERT_EQ(MixerScaling::pulseToMixer(MixerScaling::mixerToPulse(u)), u);
    // The top ends must meet although the two scales differ by one. Anything louder than 65536 is
    // capped on the way back, as 98304 is here.
    EXPECT_EQ(MixerScaling::mixerToPulse(65535), 65536u);
    EXPECT_EQ(MixerScaling::pulseToMixer(98304), 65535);  // 150%
}

TEST_F(AlsaBackend, FullCardLinesAndControls) {
    AlsaMixerDevice device("quill_full");
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    EXPECT_EQ(device.caps().productName, "Quill Test Card");
    EXPECT_EQ(device.caps().destinations, 1);

    MixerLineInfo speakers;
    ASSERT_EQ(device.destinationLine(0, speakers), MixerResult::Ok);
    EXPECT_EQ(speakers.type, MixerLineType::Speakers);
    EXPECT_EQ(speakers.name, "Master");
    EXPECT_EQ(speakers.channels, 2);
    // ASSERT, because the two source lines read next have to exist.
    ASSERT_EQ(speakers.connections, 2);
    MixerLineInfo pcm, synth;
    ASSERT_EQ(device.sourceLine(0, 0, pcm), MixerResult::Ok);
    ASSERT_EQ(device.sourceLine(0, 1, synth), MixerResult::Ok);
    EXPECT_EQ(pcm.type, MixerLineType::WaveOut);
    EXPECT_EQ(synth.type, MixerLineType::Synthesizer);
    EXPECT_EQ(synth.channels, 2);
    // Sources count from 0, so index 2 is the first one past PCM and Synth.
    EXPECT_EQ(device.sourceLine(0, 2, synth), MixerResult::InvalLine);

    MixerControlInfo info;
    // info is shared by the calls below and each one overwrites it, so the expectations have to
    // stay directly under the call they belong to.
    const uint32_t volume = control(device, speakers.lineId, Kind::Volume, &info);
    EXPECT_FALSE(info.uniform);
    EXPECT_EQ(info.maximum, 65535);
    control(device, speakers.lineId, Kind::Mute, &info);
    EXPECT_EQ(info.maximum, 1);
    EXPECT_TRUE(info.uniform) << "mute is one value, whatever the switch looks like";
    const uint32_t bass = control(device, speakers.lineId, Kind::Bass, &info);
    EXPECT_TRUE(info.uniform);  // a mono element
    control(device, speakers.lineId, Kind::Treble, &info);
    EXPECT_TRUE(info.uniform);
    // PCM has neither tone controls nor a switch on this card. A known line without the control
    // gives InvalControl, an unknown line InvalLine.
    EXPECT_EQ(device.findControl(pcm.lineId, Kind::Treble, info), MixerResult::InvalControl);
    EXPECT_EQ(device.findControl(pcm.lineId, Kind::Mute, info), MixerResult::InvalControl);
    EXPECT_EQ(device.findControl(12345, Kind::Volume, info), MixerResult::InvalLine);

    // Card defaults: Master 20 of 31, both switches on, Bass 8 of 15.
    EXPECT_EQ(read2(device, volume), (std::array<int32_t, 2>{MixerScaling::rawToMixer(20, 0, 31),
                                                             MixerScaling::rawToMixer(20, 0, 31)}));
    // Both switch channels hold 1, sound on, which reads as mute 0.
    EXPECT_EQ(read2(device, control(device, speakers.lineId, Kind::Mute)),
              (std::array<int32_t, 2>{0, 0}));
    // Bass is mono, so the first value is enough: step 8 of 15 is 8 * 4369 = 34952.
    EXPECT_EQ(read2(device, bass)[0], MixerScaling::rawToMixer(8, 0, 15));
}

TEST_F(AlsaBackend, VariantsWithoutToneOrSynthesizer) {
    {
        AlsaMixerDevice device("quill_notone");
        ASSERT_EQ(device.open(0, false), MixerResult::Ok);
        MixerLineInfo speakers;
        ASSERT_EQ(device.destinationLine(0, speakers), MixerResult::Ok);
        MixerControlInfo info;
        EXPECT_EQ(device.findControl(speakers.lineId, Kind::Treble, info),
                  MixerResult::InvalControl);
        EXPECT_EQ(device.findControl(speakers.lineId, Kind::Bass, info), MixerResult::InvalControl);
    }
    MixerComponent mixer;
    mixer.setDevice(std::make_unique<AlsaMixerDevice>("quill_nosynth"));
    loadAsMainWindowDoes(mixer);
    // The missing Synth element does not stop the activation: it comes back as a status of its own
    // with a message naming the card, and the other four controls stay usable.
    const MixerActivation activation = mixer.setActive(true);
    EXPECT_EQ(activation.status, MixerActivation::Status::WithoutSynthesizer);
    EXPECT_EQ(activation.message, "Can't find MIDI output source line for Quill Test Card");
    for (MixerControlType k : {MixerControlType::MasterVolume, MixerControlType::MasterMute,
                               MixerControlType::Treble, MixerControlType::Bass}) {
        EXPECT_TRUE(mixer.isPresent(k)) << int(k);
        EXPECT_GT(mixer.maximum(k), 0) << int(k);
    }
    EXPECT_FALSE(mixer.isPresent(MixerControlType::MidiVolume));
    // Being present is not enough, so one control is also written. Bass starts at 8, so the 0 in
    // the state file shows that the write arrived.
    mixer.setValues(MixerControlType::Bass, {0, 0});
    EXPECT_EQ(card.state("quill_nosynth")["Tone Control - Bass"], std::vector<long>{0});
}

TEST_F(AlsaBackend, ComponentOnTheFullCard) {
    MixerComponent mixer;
    mixer.setDevice(std::make_unique<AlsaMixerDevice>("quill_full"));
    loadAsMainWindowDoes(mixer);
    mixer.setActive(true);
    for (int k = 0; k < kMixerControlCount; ++k) EXPECT_TRUE(mixer.isPresent(MixerControlType(k)));
    EXPECT_EQ(mixer.value(MixerControlType::MidiVolume, MixerChannel::Left),
              MixerScaling::rawToMixer(25, 0, 31));
    EXPECT_EQ(mixer.value(MixerControlType::MasterMute, MixerChannel::Right), 0);

    // Made after setActive(), so that signals sent while activating are not recorded.
    QSignalSpy changes(&mixer, &MixerComponent::controlChanged);
    ASSERT_TRUE(card.amixer({"-D", "quill_full", "cset", "name=Synth Playback Volume", "3,4"}));
    // amixer() blocks without running the event loop, so the change is first noticed inside wait()
    // and its signal cannot slip by before it.
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(changes[0][1].value<MixerControlType>(), MixerControlType::MidiVolume);
    EXPECT_EQ(mixer.value(MixerControlType::MidiVolume, MixerChannel::Right),
              MixerScaling::rawToMixer(4, 0, 31));

    // The switch has two channels that are not joined: muting silences both.
    mixer.setValue(MixerControlType::MasterMute, MixerChannel::Left, 1);
    EXPECT_EQ(card.state("quill_full")["Master Playback Switch"], (std::vector<long>{0, 0}));
}

TEST_F(AlsaBackend, MuteSwitchesEveryChannelAndReadsMutedOnlyWhenAllAre) {
    // The raw switch values for both states. Their number differs by card: two on quill_full, one
    // on quill_monoswitch, where the stereo volume shares a single switch.
    struct Case {
        const char* card;
        std::vector<long> muted, unmuted;
    };
    for (const Case& c : {Case{"quill_full", {0, 0}, {1, 1}}, Case{"quill_monoswitch", {0}, {1}}}) {
        SCOPED_TRACE(c.card);
        MixerComponent mixer;
        mixer.setDevice(std::make_unique<AlsaMixerDevice>(c.card));
        loadAsMainWindowDoes(mixer);
        mixer.setActive(true);
        ASSERT_TRUE(mixer.isPresent(MixerControlType::MasterMute));
        const auto muteOf = [&mixer] {
            return std::array<int32_t, 2>{
                mixer.value(MixerControlType::MasterMute, MixerChannel::Left),
                mixer.value(MixerControlType::MasterMute, MixerChannel::Right)};
        };

        mixer.setValue(MixerControlType::MasterMute, MixerChannel::Left, 1);
        EXPECT_EQ(card.state(c.card)["Master Playback Switch"], c.muted);
        mixer.setValue(MixerControlType::MasterMute, MixerChannel::Left, 0);
        EXPECT_EQ(card.state(c.card)["Master Playback Switch"], c.unmuted);
        mixer.setValues(MixerControlType::MasterMute, {1, 0});  // one value: the first
        EXPECT_EQ(card.state(c.card)["Master Playback Switch"], c.muted);
        // The 0 given for the right channel is dropped: both channels read the one mute value.
        EXPECT_EQ(muteOf(), (std::array<int32_t, 2>{1, 1}));
    }

    // Another program silences one speaker only: the sound is still on.
    MixerComponent mixer;
    // The loop's last write to this card was a mute and nothing has plugged it in afresh, so do
    // not count on the default {1, 1} here.
    mixer.setDevice(std::make_unique<AlsaMixerDevice>("quill_full"));
    loadAsMainWindowDoes(mixer);
    mixer.setActive(true);
    QSignalSpy changes(&mixer, &MixerComponent::controlChanged);
    ASSERT_TRUE(card.amixer({"-D", "quill_full", "cset", "name=Master Playback Switch", "off,on"}));
    // A fixed pause instead of a wait for a signal, since it is the value afterwards that counts.
    // It also takes in any signal from this step, so that the wait below sees the one for
    // "off,off".
    settle(500);
    EXPECT_EQ(mixer.value(MixerControlType::MasterMute, MixerChannel::Left), 0);
    EXPECT_EQ(mixer.value(MixerControlType::MasterMute, MixerChannel::Right), 0);
    ASSERT_TRUE(
        card.amixer({"-D", "quill_full", "cset", "name=Master Playback Switch", "off,off"}));
    ASSERT_TRUE(changes.wait(5000));
    EXPECT_EQ(changes.last()[1].value<MixerControlType>(), MixerControlType::MasterMute);
    EXPECT_EQ(mixer.value(MixerControlType::MasterMute, MixerChannel::Right), 1);
}

TEST_F(AlsaBackend, ABurstOfOutsideChangesIsReadAsOneUpdate) {
    AlsaMixerDevice device("quill_full");
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    MixerLineInfo speakers;
    ASSERT_EQ(device.destinationLine(0, speakers), MixerResult::Ok);
    const uint32_t volume = control(device, speakers.lineId, Kind::Volume);
    QSignalSpy changes(&device, &MixerDevice::controlChanged);
    // The changes pile up while this process is busy elsewhere.
    for (int raw = 1; raw <= 8; ++raw) {
        // Runs from "1,30" to "8,23", so both channels move each time. amixer() does not run the
        // event loop, so no event is handled between the writes.
        const QString values = QStringLiteral("%1,%2").arg(raw).arg(31 - raw);
        ASSERT_TRUE(
            card.amixer({"-D", "quill_full", "cset", "name=Master Playback Volume", values}));
    }
    ASSERT_TRUE(waitForControl(changes, volume));
    settle();
    // settle() has given a second signal time to arrive, so a count of one means that the eight
    // writes were merged. The values read next must be those of the last write, 8 and 23.
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(read2(device, volume), (std::array<int32_t, 2>{MixerScaling::rawToMixer(8, 0, 31),
                                                             MixerScaling::rawToMixer(23, 0, 31)}));
}

TEST_F(AlsaBackend, AVanishedCardIsLookedForOnlyUntilItIsBack) {
    AlsaMixerDevice device("quill_full");
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    card.unplug("quill_full");
    settle(300);
    // The old handle has hung up and cannot announce the card's return, so a timer has to do the
    // looking.
    EXPECT_TRUE(hasActiveTimer(&device)) << "nothing looks for the card";
    card.plug("quill_full");
    // plug() makes a new FIFO and the old handle stays dead, so the card has to be opened anew.
    // The timer must be gone within 2.5 seconds, or an idle program would keep waking up.
    EXPECT_TRUE(waitUntil([&] { return !hasActiveTimer(&device); }, 2500));
}

TEST_F(AlsaBackend, AnUnpluggedCardDoesNotOpen) {
    // Without its FIFO the card is still in the configuration, but the plugin refuses to open it
    // with -ENODEV.
    card.unplug("quill_notone");
    AlsaMixerDevice device("quill_notone");
    EXPECT_NE(device.open(0, false), MixerResult::Ok);
    EXPECT_FALSE(device.isOpen());
    // The timer is for a card that was open and got lost. A failed open() must not start one; the
    // caller tries again, as below, with the same object.
    EXPECT_FALSE(hasActiveTimer(&device));
    card.plug("quill_notone");
    EXPECT_EQ(device.open(0, false), MixerResult::Ok);
}

TEST_F(AlsaBackend, MissingDeviceFailsQuietly) {
    // alsa-lib would complain on stderr about the unknown device; none of it may show.
    fflush(stderr);
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    // A second descriptor for the real stderr, needed to put it back later. The switch is made at
    // descriptor level because alsa-lib is C code in this process and does not write through Qt.
    const int saved = dup(2);
    dup2(capture.handle(), 2);
    AlsaMixerDevice device("no_such_card");
    // No ASSERT may stand between the two dup2 calls: it would leave the test with stderr still
    // redirected.
    const int result = device.open(0, false);
    fflush(stderr);
    dup2(saved, 2);
    ::close(saved);
    EXPECT_EQ(result, MixerResult::BadDeviceId);
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(capture.readAll(), QByteArray());
    MixerLineInfo line;
    // A device that failed to open answers queries with InvalHandle.
    EXPECT_EQ(device.destinationLine(0, line), MixerResult::InvalHandle);
    EXPECT_EQ(device.open(1, false), MixerResult::BadDeviceId);
}

TEST_F(AlsaBackend, BackendChoiceFromTheEnvironment) {
    struct Case {
        const char* text;
        bool valid;
        MixerBackend backend;
        const char* device;
    };
    // Upper case and outer blanks are accepted, and the text is split at the first colon alone, so
    // "ALSA:hw:1" gives the device "hw:1". A missing device means "default", but a colon with
    // nothing after it is refused.
    const Case cases[] = {
        {"pulse", true, MixerBackend::Pulse, "default"},
        {"alsa", true, MixerBackend::Alsa, "default"},
        {"ALSA:hw:1", true, MixerBackend::Alsa, "hw:1"},
        {" alsa:quill_full ", true, MixerBackend::Alsa, "quill_full"},
        {"alsa:", false, MixerBackend::Alsa, ""},
        {"oss", false, MixerBackend::Alsa, ""},
        {"", false, MixerBackend::Alsa, ""},
    };
    for (const Case& c : cases) {
        const auto choice = parseMixerBackend(c.text);
        ASSERT_EQ(choice.has_value(), c.valid) << c.text;
        // The backend and device in the rows marked false are fillers and are not compared.
        if (!choice) continue;
        EXPECT_EQ(choice->backend, c.backend) << c.text;
        EXPECT_EQ(choice->alsaDevice, c.device) << c.text;
    }

    const QByteArray saved = qgetenv("QUILLOTROPE_MIXER");
    qputenv("QUILLOTROPE_MIXER", "alsa:quill_nosynth");
    // The variable is read anew by each call of chooseSoundSystem(), which lets one test go
    // through several settings.
    auto device = chooseSoundSystem()->createDevice({});
    auto* alsa = qobject_cast<AlsaMixerDevice*>(device.get());
    ASSERT_NE(alsa, nullptr);
    EXPECT_EQ(alsa->deviceName(), "quill_nosynth");
    EXPECT_EQ(chooseSoundSystem()->outputCount(), 1);
    qputenv("QUILLOTROPE_MIXER", "alsa:no_such_card");
    // An unknown card still gives a sound system, one with no outputs.
    EXPECT_EQ(chooseSoundSystem()->outputCount(), 0);
    qputenv("QUILLOTROPE_MIXER", "alsa");  // the default device is the plugin card
    EXPECT_EQ(chooseSoundSystem()->outputCount(), 1);
    // qgetenv() returns a null array for an unset variable, so unset and set but empty are told
    // apart and put back as they were.
    if (saved.isNull())
        qunsetenv("QUILLOTROPE_MIXER");
    else
        qputenv("QUILLOTROPE_MIXER", saved);
}

}  // namespace
