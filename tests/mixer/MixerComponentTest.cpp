// The mixer component's own rules, against the scripted device.

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "MixerTestSupport.h"
#include "ScriptedMixerDevice.h"
#include "mixer/MixerComponent.h"

namespace {

using Op = ScriptedMixerDevice::Op;
using Kind = MixerControlKind;

// Hands the scripted device to a component and keeps a plain pointer to it, so that a test can go
// on scripting and inspecting it. The mixer owns the device from then on: no test deletes it, and
// the pointer must not be used once the mixer is gone.
struct MixerWith {
    MixerComponent mixer;
    ScriptedMixerDevice* device;
    // Set up as the main window's resource does: inactive, device -2.
    explicit MixerWith(ScriptedMixerDevice* d) : device(d) {
        mixer.setDevice(std::unique_ptr<MixerDevice>(d));
        loadAsMainWindowDoes(mixer);
    }
};

// Turns the outcome of a call into text, so that one comparison checks both that something was
// thrown and what it says. The text is copied into a std::string because what() points into the
// exception, which ends with the handler. Something not derived from std::exception passes
// through.
std::string thrownMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

// The cases sit on both sides of each limit: 20 still has a system text and 21 is unknown, 1023 is
// unknown and 1024 is a mixer error, 1026 is a mixer error and 1027 is unknown. Zero and negative
// codes must give the unknown text as well.
TEST(MixerError, MessagesFollowTheCodeTable) {
    struct Case {
        int code;
        const char* operation;
        const char* message;
    };
    const Case cases[] = {
        {2, "mixerOpen", "Multimedia System Error 2 - Device ID out of range in mixerOpen"},
        {1, "mixerOpen", "Multimedia System Error 1 - Unspecified error in mixerOpen"},
        {12, "mixerGetControlDetails",
         "Multimedia System Error 12 - Handle being used simultaneously on another thread (eg "
         "callback) in mixerGetControlDetails"},
        {20, "mixerOpen",
         "Multimedia System Error 20 - Driver does not call DriverCallback in mixerOpen"},
        {1024, "mixerGetLineControls",
         "Multimedia Mixer Error 1024 - Invalid Mixer Line in mixerGetLineControls"},
        {1025, "mixerSetControlDetails",
         "Multimedia Mixer Error 1025 - Invalid Mixer Control in mixerSetControlDetails"},
        {1026, "mixerSetControlDetails",
         "Multimedia Mixer Error 1026 - Invalid Mixer Value in mixerSetControlDetails"},
        {21, "mixerOpen", "Multimedia Unknown Error 21 - Unknown error in mixerOpen"},
        {1023, "mixerOpen", "Multimedia Unknown Error 1023 - Unknown error in mixerOpen"},
        {1027, "mixerOpen", "Multimedia Unknown Error 1027 - Unknown error in mixerOpen"},
        {0, "mixerOpen", "Multimedia Unknown Error 0 - Unknown error in mixerOpen"},
        {-5, "mixerOpen", "Multimedia Unknown Error -5 - Unknown error in mixerOpen"},
    };
    for (const Case& c : cases) {
        // The code is kept as given even when the table has no text for it, so a caller can still
        // tell 21 from 1027.
        MixerError e(c.code, c.operation);
        EXPECT_STREQ(e.what(), c.message);
        EXPECT_EQ(e.code(), c.code);
    }
    // The bare text comes without the prefix, the number or the operation that MixerError puts
    // around it.
    EXPECT_EQ(mmErrorText(19), "Registry value not found");
    EXPECT_EQ(mmErrorText(8), "Function isn't supported");
}

TEST(MixerComponent, OpensTheStandardCardAndReadsAllSixControls) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    const uint32_t vol = device->destinationControl(0, Kind::Volume);
    // Source 1 of the standard card is the synthesizer and source 0 the wave line. Giving the
    // synthesizer its own 300 and 400 shows below which line the MIDI volume was taken from.
    const uint32_t synthVol = device->sourceControl(0, 1, Kind::Volume);
    device->setDeviceValues(vol, {1000, 2000}, false);
    device->setDeviceValues(synthVol, {300, 400}, false);
    MixerWith m(device);

    m.mixer.setActive(true);
    EXPECT_TRUE(m.mixer.active());
    ASSERT_EQ(device->opens.size(), 1u);
    EXPECT_EQ(device->opens[0], std::make_pair(0, false));  // -2: mixer device 0 as a mixer
    // The cast relies on the control types being numbered from 0 without gaps up to
    // kMixerControlCount - 1.
    for (int k = 0; k < kMixerControlCount; ++k)
        EXPECT_TRUE(m.mixer.isPresent(MixerControlType(k)));
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 1000);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 2000);
    EXPECT_EQ(m.mixer.value(MixerControlType::MidiVolume, MixerChannel::Left),
              300);  // the synthesizer, not the wave line
    EXPECT_EQ(m.mixer.value(MixerControlType::MidiVolume, MixerChannel::Right), 400);
    EXPECT_EQ(m.mixer.maximum(MixerControlType::Treble), 65535);
    EXPECT_EQ(m.mixer.maximum(MixerControlType::MasterMute), 1);
    EXPECT_EQ(m.mixer.productName(), "Scripted Mixer");

    // Deactivating closes the device but does not give it up, so the pointer may still be asked
    // whether it is open.
    m.mixer.setActive(false);
    EXPECT_FALSE(m.mixer.active());
    EXPECT_FALSE(device->isOpen());
}

// The component is built without MixerWith here, because the defaults have to be seen before any
// loading changes them.
TEST(MixerComponent, MidiDeviceIdSelectsHowTheDeviceIsOpened) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    MixerComponent mixer;
    mixer.setDevice(std::unique_ptr<MixerDevice>(device));
    // Active is only the starting value at this point and nothing has been opened. Switching off
    // and on brings the first open, which is why the count is still 1 after the same identifier
    // has been set again.
    EXPECT_TRUE(mixer.active());  // default before loading
    EXPECT_EQ(mixer.midiDeviceID(), -1);
    mixer.setActive(false);
    mixer.setActive(true);
    EXPECT_EQ(device->opens.back(), std::make_pair(-1, true));  // the MIDI mapper's mixer

    // Same value: nothing happens.
    mixer.setMidiDeviceID(-1);
    EXPECT_EQ(device->opens.size(), 1u);
    // Another value on an active component closes and re-opens.
    const int closes = device->closes;
    // The close is counted from the number taken just before, so the check does not depend on
    // whether the earlier deactivation counted as a close.
    mixer.setMidiDeviceID(3);
    EXPECT_EQ(device->closes, closes + 1);
    EXPECT_EQ(device->opens.back(), std::make_pair(3, true));
    EXPECT_TRUE(mixer.active());
    // On an inactive one it is only stored.
    mixer.setActive(false);
    mixer.setMidiDeviceID(-2);
    // The two opens are those for -1 and 3; storing -2 while inactive must not add a third.
    EXPECT_EQ(device->opens.size(), 2u);
    EXPECT_EQ(mixer.midiDeviceID(), -2);
    EXPECT_FALSE(mixer.active());
}

TEST(MixerComponent, LoadingRecordsActiveAndLoadedAppliesIt) {
    {
        auto* device = ScriptedMixerDevice::makeStandardCard();
        MixerComponent mixer;
        mixer.setDevice(std::unique_ptr<MixerDevice>(device));
        // From here to loaded() the setters only record. Without that, a device identifier that
        // arrives after the active flag would find the device already opened with the old one.
        mixer.beginLoading();
        mixer.setActive(false);
        mixer.setMidiDeviceID(-2);
        mixer.loaded();
        EXPECT_TRUE(device->opens.empty());
        EXPECT_FALSE(mixer.active());
        // The first open comes only now and uses the identifier recorded during loading: -2
        // becomes device 0 with the flag false.
        mixer.setActive(true);
        ASSERT_EQ(device->opens.size(), 1u);
        EXPECT_EQ(device->opens[0], std::make_pair(0, false));
    }
    {
        auto* device = ScriptedMixerDevice::makeStandardCard();
        MixerComponent mixer;
        mixer.setDevice(std::unique_ptr<MixerDevice>(device));
        mixer.beginLoading();
        mixer.setActive(false);
        mixer.setActive(true);  // recorded only
        EXPECT_TRUE(device->opens.empty());
        // The last recorded value counts, so false followed by true leads to exactly one open
        // here.
        mixer.loaded();
        EXPECT_EQ(device->opens.size(), 1u);
        EXPECT_TRUE(mixer.active());
    }
}

TEST(MixerComponent, OpenFailureRaisesWithTheCodeAndLeavesNothingPresent) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    // The failure can be scripted before the component is set up, because loading it as inactive
    // opens nothing. It therefore meets the setActive call inside thrownMessage and not the
    // constructor.
    device->setResult(Op::Open, 2);
    MixerWith m(device);
    EXPECT_EQ(thrownMessage([&] { m.mixer.setActive(true); }),
              "Multimedia System Error 2 - Device ID out of range in mixerOpen");
    EXPECT_FALSE(m.mixer.active());
    // After a failed open each slot must look absent, with a maximum of 0, so that nothing is left
    // over that a caller could take for a usable control.
    for (int k = 0; k < kMixerControlCount; ++k) {
        EXPECT_FALSE(m.mixer.isPresent(MixerControlType(k)));
        EXPECT_EQ(m.mixer.maximum(MixerControlType(k)), 0);
    }
}

TEST(MixerComponent, MissingSpeakersLineRaisesTheGeneralError) {
    auto* device = new ScriptedMixerDevice;
    device->productName = "Line Only";
    // The only output line is of the headphones type. Its volume control must not be taken for the
    // master volume, since the line is looked up by type and not by position.
    const int d = device->addDestination(MixerLineType::Headphones, 2);
    device->addDestinationControl(d, Kind::Volume, 0, 65535);
    MixerWith m(device);
    // MixerError is caught ahead of std::runtime_error so that it cannot pass for the plain error
    // expected here. A missing line is not a failed device call and carries no code.
    try {
        m.mixer.setActive(true);
        FAIL() << "no exception";
    } catch (const MixerError&) {
        FAIL() << "must not be a multimedia error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Can't find audio output mixer line for Line Only");
    }
    EXPECT_FALSE(m.mixer.active());
    EXPECT_FALSE(m.mixer.isPresent(MixerControlType::MasterVolume));
}

// A card without a synthesizer line is reported through the returned status and not by an
// exception, and the device stays open so that the speakers' controls go on working.
TEST(MixerComponent, WithoutSynthesizerTheSpeakersControlsStayUsable) {
    auto* device = new ScriptedMixerDevice;
    device->productName = "No Synth";
    const int d = device->addDestination(MixerLineType::Speakers, 2);
    const uint32_t vol = device->addDestinationControl(d, Kind::Volume, 0, 65535);
    device->addDestinationControl(d, Kind::Treble, 0, 65535, true);  // no bass, no mute
    // The wave line is there to be passed over: a source of another type must not stand in for the
    // synthesizer.
    device->addSource(d, MixerLineType::WaveOut, 2);
    device->setDeviceValues(vol, {5, 6}, false);
    MixerWith m(device);
    QSignalSpy changes(&m.mixer, &MixerComponent::controlChanged);

    const MixerActivation activation = m.mixer.setActive(true);
    EXPECT_EQ(activation.status, MixerActivation::Status::WithoutSynthesizer);
    EXPECT_EQ(activation.message, "Can't find MIDI output source line for No Synth");
    // active() is false although the master volume can be read and written, so code that wants to
    // know whether a control can be used has to ask isPresent().
    EXPECT_FALSE(m.mixer.active());
    EXPECT_TRUE(m.mixer.isPresent(MixerControlType::MasterVolume));
    EXPECT_TRUE(m.mixer.isPresent(MixerControlType::Treble));
    EXPECT_FALSE(m.mixer.isPresent(MixerControlType::Bass));
    EXPECT_FALSE(m.mixer.isPresent(MixerControlType::MasterMute));
    EXPECT_EQ(m.mixer.maximum(MixerControlType::MasterVolume), 65535);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 6);
    // The MIDI controls are absent because their line is, and bass because the line has no such
    // control. Both cases answer 0 for the range and the values and do not raise.
    for (MixerControlType k :
         {MixerControlType::MidiVolume, MixerControlType::MidiMute, MixerControlType::Bass}) {
        EXPECT_EQ(m.mixer.minimum(k), 0);
        EXPECT_EQ(m.mixer.maximum(k), 0);
        EXPECT_EQ(m.mixer.value(k, MixerChannel::Left), 0);
        EXPECT_EQ(m.mixer.value(k, MixerChannel::Right), 0);
    }

    m.mixer.setValues(MixerControlType::MasterVolume, {100, 200});
    EXPECT_EQ(device->deviceValues(vol), (std::vector<int32_t>{100, 200}));
    device->setDeviceValues(vol, {7, 8});
    // The spy has been watching since before the activation. A count of 1 therefore means that
    // neither the activation nor the component's own write was reported, only the change made on
    // the device.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][1].value<MixerControlType>(), MixerControlType::MasterVolume);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 7);

    // A later activation starts over instead of stacking opens.
    EXPECT_EQ(m.mixer.setActive(true).status, MixerActivation::Status::WithoutSynthesizer);
    // The first activation left the device open even though active() was false, so the second has
    // to close it once before opening it again.
    EXPECT_EQ(device->closes, 1);
}

TEST(MixerComponent, LoadedPassesOnAMissingSynthesizerLine) {
    auto* device = new ScriptedMixerDevice;
    device->productName = "No Synth";
    const int d = device->addDestination(MixerLineType::Speakers, 2);
    device->addDestinationControl(d, Kind::Volume, 0, 65535);
    // MixerWith would record the component as inactive, and loaded() would then have nothing to
    // open. Here the default stays active, so loaded() itself has to hand back the status and the
    // message.
    MixerComponent mixer;
    mixer.setDevice(std::unique_ptr<MixerDevice>(device));
    mixer.beginLoading();
    const MixerActivation activation = mixer.loaded();  // active by default: opens now
    EXPECT_EQ(activation.status, MixerActivation::Status::WithoutSynthesizer);
    EXPECT_EQ(activation.message, "Can't find MIDI output source line for No Synth");
    EXPECT_FALSE(mixer.active());
    EXPECT_TRUE(mixer.isPresent(MixerControlType::MasterVolume));
}

// Codes 1024 and 1025 from the lookup mean that the line has no such control: the slot stays
// absent and the search goes on to bass. The other codes tried, 1 and 1026, end the open with an
// error.
TEST(MixerComponent, FindControlResults) {
    struct Case {
        int code;
        bool throws;
    };
    for (const Case c : {Case{1024, false}, Case{1025, false}, Case{1, true}, Case{1026, true}}) {
        // Each case gets a fresh device and component, so a slot found in one round cannot satisfy
        // a check in the next.
        auto* device = ScriptedMixerDevice::makeStandardCard();
        device->setFindResult(Kind::Treble, c.code);
        MixerWith m(device);
        const std::string message = thrownMessage([&] { m.mixer.setActive(true); });
        if (c.throws) {
            // The expected text is built with MixerError itself, so this checks only the code and
            // the operation; the wording is covered by the table test.
            EXPECT_EQ(message, MixerError(c.code, "mixerGetLineControls").what());
            EXPECT_TRUE(
                m.mixer.isPresent(MixerControlType::MasterMute));     // looked up before treble
            EXPECT_FALSE(m.mixer.isPresent(MixerControlType::Bass));  // open stopped at treble
        } else {
            EXPECT_EQ(message, "(nothing thrown)") << c.code;
            EXPECT_FALSE(m.mixer.isPresent(MixerControlType::Treble));
            EXPECT_EQ(m.mixer.maximum(MixerControlType::Treble), 0);
            EXPECT_TRUE(m.mixer.isPresent(MixerControlType::Bass));
        }
    }
}

TEST(MixerComponent, UniformControlOnTwoChannelLineReadsOneValueAndWritesOne) {
    auto* device = new ScriptedMixerDevice;
    const int d = device->addDestination(MixerLineType::Speakers, 2);
    const uint32_t vol = device->addDestinationControl(d, Kind::Volume, 0, 65535, true);
    // The 111 must never show up: a uniform control has one value for the whole line, so the right
    // channel reads 900 too.
    device->setDeviceValues(vol, {900, 111}, false);
    const int s = device->addSource(d, MixerLineType::Synthesizer, 2);
    device->addSourceControl(d, s, Kind::Volume, 0, 65535);
    MixerWith m(device);
    m.mixer.setActive(true);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 900);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 900);

    m.mixer.setValues(MixerControlType::MasterVolume, {10, 20});
    ASSERT_EQ(device->writes.size(), 1u);
    // Of the 10 and 20 asked for, only the left value goes out. Keeping 20 for the right channel
    // would show something the device never received.
    EXPECT_EQ(device->writes[0].values, std::vector<int32_t>{10});
    // The cache holds what the device got: one value on every channel.
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 10);
}

// A write carries one value for each channel of the line, whatever the caller passed. The
// three-channel speakers and the mono synthesizer lie on either side of the usual two.
TEST(MixerComponent, WritesFollowTheLineChannelCount) {
    auto* device = new ScriptedMixerDevice;
    const int d = device->addDestination(MixerLineType::Speakers, 3);
    const uint32_t vol = device->addDestinationControl(d, Kind::Volume, 0, 65535);
    device->setDeviceValues(vol, {1, 2, 3}, false);
    const int s = device->addSource(d, MixerLineType::Synthesizer, 1);
    const uint32_t synth = device->addSourceControl(d, s, Kind::Volume, 0, 65535);
    device->setDeviceValues(synth, {44}, false);
    MixerWith m(device);
    m.mixer.setActive(true);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 2);
    EXPECT_EQ(m.mixer.value(MixerControlType::MidiVolume, MixerChannel::Left),
              44);  // mono line: both channels the same
    EXPECT_EQ(m.mixer.value(MixerControlType::MidiVolume, MixerChannel::Right), 44);

    m.mixer.setValues(MixerControlType::MasterVolume, {10, 20});
    // Left and right fill the first two places and a further channel gets 0, so the 3 that the
    // device held there is not kept.
    EXPECT_EQ(device->writes.back().values, (std::vector<int32_t>{10, 20, 0}));
    // Changing the right channel makes the pair 44 and 50, but a mono line takes only the first
    // value. The write therefore goes out with 44, and the 50 has no effect on the device.
    m.mixer.setValue(MixerControlType::MidiVolume, MixerChannel::Right, 50);
    EXPECT_EQ(device->writes.back().values, std::vector<int32_t>{44});
}

TEST(MixerComponent, SetValueSkipsUnchangedValuesAndSetValuesAlwaysWrites) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    MixerWith m(device);
    m.mixer.setActive(true);
    m.mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Left, 0);  // already cached
    EXPECT_TRUE(device->writes.empty());
    m.mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Left, 77);
    ASSERT_EQ(device->writes.size(), 1u);
    // Both channels are written even when one changes, and the right one is filled in from the
    // cache, here 0.
    EXPECT_EQ(device->writes[0].values, (std::vector<int32_t>{77, 0}));
    // The pair equals what is cached, yet it is written again. Only setValue compares with the
    // cache first.
    m.mixer.setValues(MixerControlType::MasterVolume, {77, 0});
    EXPECT_EQ(device->writes.size(), 2u);
}

TEST(MixerComponent, ReadAndWriteFailures) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    const uint32_t vol = device->destinationControl(0, Kind::Volume);
    MixerWith m(device);
    m.mixer.setActive(true);
    // This change is read normally and puts 10 in the cache. It comes before the spies are made,
    // so it is not in their counts.
    device->setDeviceValues(vol, {10, 10});
    QSignalSpy errors(&m.mixer, &MixerComponent::exceptionRaised);
    QSignalSpy changes(&m.mixer, &MixerComponent::controlChanged);

    // A failed re-read keeps the cache and reaches the error display, not the caller.
    device->setResult(Op::Read, 5);
    // The device announces the change, but the read that follows fails with code 5. The caller
    // here is the device's notification, which could do nothing with an exception.
    device->setDeviceValues(vol, {20, 20});
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][0].toString(),
              "Multimedia System Error 5 - Device handle is invalid in mixerGetControlDetails");
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 10);
    EXPECT_EQ(changes.count(), 0);

    // A refused write raises; the cache holds what the device holds, read back, or what it
    // held before when the device cannot be read either.
    device->setResult(Op::Read, 0);
    // The device moves to 30 and 40 without telling the component, whose cache still says 10.
    // Finding 30 and 40 after the refused write proves that they were read back.
    device->setDeviceValues(vol, {30, 40}, false);
    device->setResult(Op::Write, 1026);
    EXPECT_EQ(thrownMessage([&] {
                  m.mixer.setValues(MixerControlType::MasterVolume, {1, 2});
              }),
              "Multimedia Mixer Error 1026 - Invalid Mixer Value in mixerSetControlDetails");
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 30);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 40);
    device->setResult(Op::Read, 5);
    // The refusal of writes is still in force and reading fails as well, so nothing can be read
    // back. The cache has to keep its 40 and must not take the 7 that was never accepted.
    EXPECT_THROW(m.mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Right, 7),
                 MixerError);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 40);
    EXPECT_EQ(errors.count(), 1) << "the caller gets the failure, not the error display";
}

TEST(MixerComponent, RereadTakesWhatTheDeviceHoldsAndKeepsWhatCannotBeRead) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    const uint32_t vol = device->destinationControl(0, Kind::Volume);
    const uint32_t bass = device->destinationControl(0, Kind::Bass);
    MixerWith m(device);
    m.mixer.setActive(true);
    m.mixer.setValues(MixerControlType::MasterVolume, {100, 200});
    // The false keeps the device from announcing the change, so the cache still holds 100 and 200
    // until rereadControls() fetches the new values.
    device->setDeviceValues(vol, {150, 150}, false);  // a mono output holds one value
    device->setDeviceValues(bass, {7, 7}, false);
    EXPECT_TRUE(m.mixer.rereadControls());
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 150);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 150);
    EXPECT_EQ(m.mixer.value(MixerControlType::Bass, MixerChannel::Left), 7);

    device->setDeviceValues(vol, {1, 1}, false);
    device->setResult(Op::Read, MixerResult::InvalHandle);
    // False tells the caller that something could not be read. The cached 150 stays, although the
    // device now holds 1.
    EXPECT_FALSE(m.mixer.rereadControls());
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 150);
}

TEST(MixerComponent, NotificationsRereadTheFirstMatchingPresentControl) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    const uint32_t bass = device->destinationControl(0, Kind::Bass);
    // The speakers line has a mute as well, so this one can be told apart only by its identifier,
    // not by its kind.
    const uint32_t synthMute = device->sourceControl(0, 1, Kind::Mute);
    const uint32_t waveVol = device->sourceControl(0, 0, Kind::Volume);
    MixerWith m(device);
    m.mixer.setActive(true);
    QSignalSpy changes(&m.mixer, &MixerComponent::controlChanged);

    device->setDeviceValues(waveVol, {5, 5});  // a control the component does not manage
    device->notify(0);                         // the identifier of absent slots
    device->notify(9999);
    EXPECT_EQ(changes.count(), 0);

    device->setDeviceValues(bass, {4242});
    device->setDeviceValues(synthMute, {1, 1});
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].value<MixerComponent*>(), &m.mixer);
    EXPECT_EQ(changes[0][1].value<MixerControlType>(), MixerControlType::Bass);
    EXPECT_EQ(changes[1][1].value<MixerControlType>(), MixerControlType::MidiMute);
    // Bass was given a single value, which has to be reported for the right channel too.
    EXPECT_EQ(m.mixer.value(MixerControlType::Bass, MixerChannel::Right), 4242);
    EXPECT_EQ(m.mixer.value(MixerControlType::MidiMute, MixerChannel::Left), 1);
}

TEST(MixerComponent, HandlerExceptionsGoToTheErrorDisplay) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    const uint32_t vol = device->destinationControl(0, Kind::Volume);
    MixerWith m(device);
    m.mixer.setActive(true);
    QSignalSpy errors(&m.mixer, &MixerComponent::exceptionRaised);
    // A lambda connected without a receiver object runs directly inside the emit, so what it
    // throws comes back into the component, in the middle of handling the device's notification.
    QObject::connect(
        &m.mixer, &MixerComponent::controlChanged,
        [](MixerComponent*, MixerControlType) { throw std::runtime_error("handler"); });
    device->setDeviceValues(vol, {1, 1});
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][0].toString(), "handler");
    // The handler throws again this time, and the new value must be cached all the same.
    device->setDeviceValues(vol, {2, 2});  // still running
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 2);
}

// The device is scripted to announce a volume change while it closes. That must reach handlers on
// an ordinary close but not when the close comes from the destructor, where a handler would be
// given a component that is half gone.
TEST(MixerComponent, NoEventWhileBeingDestroyed) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    device->notifyOnClose = device->destinationControl(0, Kind::Volume);
    // The counter lives outside the block so that it can be read after the mixer has been
    // destroyed.
    int events = 0;
    {
        MixerWith m(device);
        m.mixer.setActive(true);
        QObject::connect(&m.mixer, &MixerComponent::controlChanged,
                         [&](MixerComponent*, MixerControlType) { ++events; });
        m.mixer.setActive(false);  // a close while running still reports
        EXPECT_EQ(events, 1);
        // Opened again so that the destructor has a device to close, which sets off the second
        // announcement.
        m.mixer.setActive(true);
    }
    EXPECT_EQ(events, 1);
}

}  // namespace

namespace {

TEST(MixerComponent, ALineOfANewShapeIsReadAgainAndTheNextWriteUsesIt) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    const uint32_t vol = device->destinationControl(0, Kind::Volume);
    device->setDeviceValues(vol, {1000, 3000}, false);
    MixerWith m(device);
    m.mixer.setActive(true);
    QSignalSpy lines(&m.mixer, &MixerComponent::lineChanged);
    QSignalSpy changes(&m.mixer, &MixerComponent::controlChanged);

    // From stereo to a mono output and back, named anew each time.
    device->productName = "Mono Output";
    // The new value is set silently, so the one controlChanged seen below comes from the change of
    // shape and not from the value.
    device->setDeviceValues(vol, {2000}, false);
    device->reshapeDestination(0, 1, true);
    EXPECT_EQ(lines.count(), 1);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][1].value<MixerControlType>(), MixerControlType::MasterVolume);
    EXPECT_EQ(m.mixer.productName(), "Mono Output");
    EXPECT_EQ(m.mixer.channelCount(MixerControlType::MasterVolume), 1);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Right), 2000);

    device->productName = "Stereo Output";
    device->reshapeDestination(0, 2, false);
    device->setDeviceValues(vol, {4000, 5000}, false);
    // Clearing the list leaves only the write made by setValues below to be counted.
    device->writes.clear();
    m.mixer.setValues(MixerControlType::MasterVolume, {10000, 30000});
    ASSERT_EQ(device->writes.size(), 1u);
    // Had the component kept the mono shape, only 10000 would have gone out and the right channel
    // would have lost its 30000.
    EXPECT_EQ(device->writes[0].values, (std::vector<int32_t>{10000, 30000}));
    EXPECT_EQ(m.mixer.productName(), "Stereo Output");
}

// Here the device accepts a write and reports its failure only afterwards, through failWrite. By
// then setValues has returned, so the failure cannot be thrown to the caller and needs another way
// out.
TEST(MixerComponent, AWriteThatFailsLaterIsReportedOnceAndTheCacheTakesTheDevicesValue) {
    auto* device = ScriptedMixerDevice::makeStandardCard();
    const uint32_t vol = device->destinationControl(0, Kind::Volume);
    const uint32_t mute = device->destinationControl(0, Kind::Mute);
    device->setDeviceValues(vol, {1000, 1000}, false);
    MixerWith m(device);
    m.mixer.setActive(true);
    QSignalSpy errors(&m.mixer, &MixerComponent::exceptionRaised);
    QSignalSpy changes(&m.mixer, &MixerComponent::controlChanged);

    // Without a handler of its own the failure goes to the error display, after the picture
    // was told to show what the device kept.
    m.mixer.setValues(MixerControlType::MasterVolume, {9000, 9000});
    device->setDeviceValues(vol, {1000, 1000}, false);  // the device kept its old value
    device->failWrite(vol, MixerResult::Error);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][0].toString(),
              "Multimedia System Error 1 - Unspecified error in mixerSetControlDetails");
    // The change is reported although the value is back where it began, because a display that
    // already moved to 9000 has to return to 1000.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(m.mixer.value(MixerControlType::MasterVolume, MixerChannel::Left), 1000);

    // A write's own handler takes the failure instead, once; the next failure of a write
    // without one goes to the display again. Failures of controls not in use are ignored.
    int handled = 0;
    // The handler belongs to this one write. It is used up by the first failure, so the second
    // failure of the same control below raises the error count to 2 while handled stays at 1.
    m.mixer.setValue(MixerControlType::MasterMute, MixerChannel::Left, 1, [&](const MixerError& e) {
        ++handled;
        EXPECT_EQ(e.code(), MixerResult::InvalValue);
    });
    device->failWrite(mute, MixerResult::InvalValue);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(errors.count(), 1);
    device->failWrite(mute, MixerResult::Error);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(errors.count(), 2);
    // No slot has this identifier, so the failure is dropped without reaching a handler or the
    // display.
    device->failWrite(0x7777, MixerResult::Error);
    EXPECT_EQ(errors.count(), 2);
}

}  // namespace
