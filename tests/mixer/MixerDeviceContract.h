#pragma once

// What every device backend does (src/mixer/MixerDevice.h), as one typed test suite that each
// backend's test runs on the backend's real system: a user-space card, a private sound server.
//  - Writes reach the system and read back as written; the device's own writes are no change.
//  - A value out of range is clamped to the control's range.
//  - A change made by another process arrives once, for its control only; the same value set
//    again is no change.
//  - A vanished system (a card pulled out, a killed server) fails writes with its code, costs no
//    processor time while it is away and comes back by itself: the component shows what the
//    system holds then, and writes and changes by others reach it again.
//
// A backend joins with a harness (DeviceHarness below: its system, its factory, and tables of
// what to write and what others change) and one line in its own test file:
//   INSTANTIATE_TYPED_TEST_SUITE_P(AlsaBackend, MixerDeviceContract, AlsaCardHarness);

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <array>
#include <concepts>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "MixerTestSupport.h"
#include "common/EnumArray.h"
#include "mixer/MixerComponent.h"
#include "mixer/MixerDevice.h"

// The speakers line; a source line is named by its place (0-based) among the line's sources.
inline constexpr int kSpeakersLine = -1;

// A write, and what the system then holds in its own units (card steps, the server's volume,
// decibels; a switch's channels, or a muted flag).
struct ContractWrite {
    MixerControlKind kind;
    std::vector<int32_t> values;  // one value sets every channel
    std::vector<long> held;
    int line = kSpeakersLine;
};

// A change made by another process, in the system's units, and what the device reads then.
struct ContractChange {
    MixerControlKind kind;
    std::vector<long> set;
    std::array<int32_t, 2> read;
    int line = kSpeakersLine;
};

template <typename H>
concept DeviceHarness = std::default_initializable<H> &&
    requires(H h, MixerControlKind kind, int line, ContractChange change) {
    // What a write returns while the system is away, and what the component says of it.
    { H::kGoneResult } -> std::convertible_to<int>;
    { H::kGoneMessage } -> std::convertible_to<const char*>;
    // Starts the system of the test's own; false when it cannot.
    { h.start() } -> std::same_as<bool>;
    // The backend under test, not yet open: the one place that makes it.
    { h.create() } -> std::same_as<std::unique_ptr<MixerDevice>>;
    // Writes of every control, each one changing what the system holds from what the one before
    // left (from a fresh system for the first of each control): in range, and out of it.
    { h.writes() } -> std::same_as<std::vector<ContractWrite>>;
    { h.outOfRange() } -> std::same_as<std::vector<ContractWrite>>;
    // Changes made by another process, each one showing on the device; and making one.
    { h.changes() } -> std::same_as<std::vector<ContractChange>>;
    { h.change(change) } -> std::same_as<bool>;
    // What the system holds, read by another process (or another client of the server).
    { h.held(kind, line) } -> std::same_as<std::vector<long>>;
    // Whether a write of the control while the system is away is kept for its return (values
    // that are the program's own, as the tone filter's gains) rather than failed.
    { h.keptWhileAway(kind) } -> std::same_as<bool>;
    // Takes the system away, and brings it back as a new one (a card's defaults, a new server).
    h.vanish();
    { h.comeBack() } -> std::same_as<bool>;
};

// By MixerControlKind: its name in a failure message, and the component's control of that kind.
inline constexpr EnumArray<MixerControlKind, const char*, 4> kKindNames{
    {"volume", "mute", "treble", "bass"}};
inline constexpr EnumArray<MixerControlKind, MixerControlType, 4> kComponentTypes{
    {MixerControlType::MasterVolume, MixerControlType::MasterMute, MixerControlType::Treble,
     MixerControlType::Bass}};

// Values for a failure message: "{20, 31}".
template <typename T>
std::string listed(const T& values) {
    std::ostringstream out;
    out << '{';
    for (auto it = std::begin(values); it != std::end(values); ++it)
        out << (it == std::begin(values) ? "" : ", ") << *it;
    out << '}';
    return out.str();
}

template <DeviceHarness H>
class MixerDeviceContract : public ::testing::Test {
protected:
    using Kind = MixerControlKind;

    void SetUp() override { ASSERT_TRUE(system.start()) << "the system under test did not start"; }

    std::unique_ptr<MixerDevice> openDevice() {
        std::unique_ptr<MixerDevice> device = system.create();
        EXPECT_EQ(device->open(0, false), MixerResult::Ok);
        return device;
    }

    // The control on its line, on the mixer's scale (0..65535, mute 0..1).
    static MixerControlInfo control(MixerDevice& device, Kind kind, int line) {
        MixerLineInfo info;
        EXPECT_EQ(line == kSpeakersLine ? device.destinationLine(0, info)
                                        : device.sourceLine(0, line, info),
                  MixerResult::Ok);
        MixerControlInfo c;
        EXPECT_EQ(device.findControl(info.lineId, kind, c), MixerResult::Ok) << kKindNames[kind];
        EXPECT_EQ(c.maximum, kind == Kind::Mute ? 1 : 65535) << kKindNames[kind];
        return c;
    }

    static std::array<int32_t, 2> read(MixerDevice& device, uint32_t controlId) {
        std::array<int32_t, 2> v{-1, -1};
        EXPECT_EQ(device.readValues(controlId, v), MixerResult::Ok);
        return v;
    }

    // What a write reads back as: its values held to the control's range, one for every channel.
    static std::array<int32_t, 2> readBackOf(const ContractWrite& w, int32_t maximum) {
        const auto held = [maximum](int32_t v) { return std::clamp(v, 0, maximum); };
        return {held(w.values.at(0)), held(w.values.at(w.values.size() > 1 ? 1 : 0))};
    }

    // Each write reaches the system and reads back; none of them is reported as a change.
    void expectWritesHeld(const std::vector<ContractWrite>& writes) {
        const std::unique_ptr<MixerDevice> device = openDevice();
        QSignalSpy changes(device.get(), &MixerDevice::controlChanged);
        for (const ContractWrite& w : writes) {
            SCOPED_TRACE(testing::Message() << kKindNames[w.kind] << " of line " << w.line << " to "
                                            << listed(w.values));
            const MixerControlInfo c = control(*device, w.kind, w.line);
            ASSERT_NE(system.held(w.kind, w.line), w.held) << "the write would show nothing";
            ASSERT_EQ(device->writeValues(c.controlId, w.values), MixerResult::Ok);
            EXPECT_TRUE(waitUntil([&] { return system.held(w.kind, w.line) == w.held; }))
                << "the system holds " << listed(system.held(w.kind, w.line)) << ", not "
                << listed(w.held);
            EXPECT_EQ(read(*device, c.controlId), readBackOf(w, c.maximum));
        }
        settle(300);
        EXPECT_EQ(changes.count(), 0) << "the device's own writes came back as changes";
    }

    H system;
};

TYPED_TEST_SUITE_P(MixerDeviceContract);

TYPED_TEST_P(MixerDeviceContract, WritesReachTheSystemAndReadBackAsWritten) {
    this->expectWritesHeld(this->system.writes());
}

TYPED_TEST_P(MixerDeviceContract, AValueOutOfRangeIsClampedToTheControlsRange) {
    this->expectWritesHeld(this->system.outOfRange());
}

TYPED_TEST_P(MixerDeviceContract, AChangeByAnotherProcessArrivesOnceForItsControlOnly) {
    const std::unique_ptr<MixerDevice> device = this->openDevice();
    QSignalSpy changes(device.get(), &MixerDevice::controlChanged);
    const auto reported = [&changes] {
        std::vector<uint32_t> ids;
        for (const auto& args : changes) ids.push_back(args[0].value<uint32_t>());
        return ids;
    };
    for (const ContractChange& c : this->system.changes()) {
        SCOPED_TRACE(testing::Message()
                     << kKindNames[c.kind] << " of line " << c.line << " set to " << listed(c.set));
        const uint32_t id = this->control(*device, c.kind, c.line).controlId;
        ASSERT_NE(this->read(*device, id), c.read) << "the change would show nothing";
        changes.clear();
        ASSERT_TRUE(this->system.change(c));
        ASSERT_TRUE(waitForControl(changes, id));
        settle(300);
        EXPECT_EQ(reported(), std::vector<uint32_t>{id}) << "reported for " << id << " alone, once";
        EXPECT_EQ(this->read(*device, id), c.read);

        changes.clear();
        ASSERT_TRUE(this->system.change(c));
        settle(300);
        EXPECT_EQ(reported(), std::vector<uint32_t>()) << "the same value again is no change";
    }
}

TYPED_TEST_P(MixerDeviceContract, AVanishedSystemFailsWritesWithoutSpinningAndComesBackByItself) {
    using H = TypeParam;
    H& system = this->system;
    MixerComponent mixer;
    mixer.setDevice(system.create());
    loadAsMainWindowDoes(mixer);
    mixer.setActive(true);
    const bool active = mixer.active();  // false where the device has no synthesizer line
    EXPECT_FALSE(hasActiveTimer(mixer.device())) << "a timer runs while the system is there";
    const auto valueOf = [&mixer](MixerControlKind kind) {
        const MixerControlType type = kComponentTypes[kind];
        return std::array<int32_t, 2>{mixer.value(type, MixerChannel::Left),
                                      mixer.value(type, MixerChannel::Right)};
    };
    const auto set = [&mixer](const ContractWrite& w) {
        mixer.setValues(kComponentTypes[w.kind], {w.values.at(0), w.values.back()});
    };

    // The speakers line's first two writes of each control: the first sets it away from what a
    // fresh system holds (so that the return shows), the second is made while it is away (and
    // the volume's once it is back).
    std::map<MixerControlKind, std::vector<ContractWrite>> writes;
    for (const ContractWrite& w : system.writes())
        if (w.line == kSpeakersLine && writes[w.kind].size() < 2) writes[w.kind].push_back(w);
    std::map<MixerControlKind, std::array<int32_t, 2>> fresh;
    for (const auto& [kind, two] : writes) {
        SCOPED_TRACE(kKindNames[kind]);
        ASSERT_EQ(two.size(), 2u);
        ASSERT_TRUE(mixer.isPresent(kComponentTypes[kind]));
        fresh[kind] = valueOf(kind);
        set(two[0]);
        ASSERT_TRUE(waitUntil([&] { return system.held(kind, kSpeakersLine) == two[0].held; }))
            << "the system holds " << listed(system.held(kind, kSpeakersLine)) << ", not "
            << listed(two[0].held);
        ASSERT_NE(valueOf(kind), fresh[kind]);
    }

    system.vanish();
    const double before = cpuSeconds();
    settle(1500);  // the device notices, and looks for the system once or twice
    EXPECT_LT(cpuSeconds() - before, 0.1) << "it spins while the system is away";
    for (const auto& [kind, two] : writes) {
        SCOPED_TRACE(kKindNames[kind]);
        if (system.keptWhileAway(kind)) {
            EXPECT_NO_THROW(set(two[1]));
            continue;
        }
        try {
            set(two[1]);
            ADD_FAILURE() << "a write to a vanished system succeeded";
        } catch (const MixerError& e) {
            EXPECT_EQ(e.code(), H::kGoneResult);
            EXPECT_STREQ(e.what(), H::kGoneMessage);
        }
    }
    EXPECT_EQ(mixer.active(), active) << "the component let go of the device";

    // Back as a new system: the component shows what it holds without being asked, and what
    // was kept meanwhile reaches it.
    QSignalSpy changes(&mixer, &MixerComponent::controlChanged);
    ASSERT_TRUE(system.comeBack());
    QElapsedTimer waited;
    waited.start();
    const auto showsFresh = [&] {
        for (const auto& [kind, values] : fresh)
            if (!system.keptWhileAway(kind) && valueOf(kind) != values) return false;
        return true;
    };
    EXPECT_TRUE(waitUntil(showsFresh, 8000)) << [&] {
        std::string shown;
        for (const auto& [kind, values] : fresh)
            if (!system.keptWhileAway(kind))
                shown += std::string(kKindNames[kind]) + " " + listed(valueOf(kind)) +
                         " (fresh " + listed(values) + ") ";
        return shown;
    }();
    EXPECT_LT(waited.elapsed(), 2500) << "it came back late";
    for (const auto& [kind, two] : writes) {
        if (!system.keptWhileAway(kind)) continue;
        EXPECT_TRUE(
            waitUntil([&] { return system.held(kind, kSpeakersLine) == two[1].held; }, 8000))
            << kKindNames[kind] << ": what was written while away did not reach the system";
        EXPECT_EQ(valueOf(kind), this->readBackOf(two[1], mixer.maximum(kComponentTypes[kind])))
            << kKindNames[kind];
    }
    EXPECT_FALSE(hasActiveTimer(mixer.device())) << "a timer still runs";

    // Writes and changes by others reach it again.
    const ContractWrite& w = writes.at(MixerControlKind::Volume)[1];
    ASSERT_NE(system.held(w.kind, kSpeakersLine), w.held) << "the write would show nothing";
    set(w);
    EXPECT_TRUE(waitUntil([&] { return system.held(w.kind, kSpeakersLine) == w.held; }))
        << "the system holds " << listed(system.held(w.kind, kSpeakersLine)) << ", not "
        << listed(w.held);
    const std::vector<ContractChange> outside = system.changes();
    const auto c = std::find_if(outside.begin(), outside.end(),
                                [](const ContractChange& c) { return c.line == kSpeakersLine; });
    ASSERT_NE(c, outside.end());
    const MixerControlType type = kComponentTypes[c->kind];
    changes.clear();
    ASSERT_TRUE(system.change(*c));
    EXPECT_TRUE(waitUntil([&] {
        return std::any_of(changes.begin(), changes.end(), [type](const QList<QVariant>& args) {
            return args[1].value<MixerControlType>() == type;
        });
    })) << kKindNames[c->kind]
        << ": a change by another process did not arrive";
    EXPECT_EQ(valueOf(c->kind), c->read) << kKindNames[c->kind];

    // And it can go away again.
    system.vanish();
    settle(500);
    EXPECT_THROW(set(writes.at(MixerControlKind::Volume)[0]), MixerError);
}

REGISTER_TYPED_TEST_SUITE_P(MixerDeviceContract, WritesReachTheSystemAndReadBackAsWritten,
                            AValueOutOfRangeIsClampedToTheControlsRange,
                            AChangeByAnotherProcessArrivesOnceForItsControlOnly,
                            AVanishedSystemFailsWritesWithoutSpinningAndComesBackByItself);
