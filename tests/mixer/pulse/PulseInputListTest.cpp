// The sources of a private sound server as inputs: two microphones (remapped from the null
// sink's monitor, which is an output's and never offered) listed by description, a mute and a
// level set from outside arriving, the choice that becomes the default source, a level set in
// proportion, and the streams that record from them.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "PrivatePulseServer.h"
#include "mixer/pulse/PulseInputList.h"

namespace {

QStringList ids(const QList<MixerInput>& inputs) {
    QStringList out;
    for (const MixerInput& i : inputs) out << i.id;
    return out;
}

// Gives a copy, or nothing when the id is not listed. The tests dereference the result unchecked,
// so they first wait until both microphones are there.
std::optional<MixerInput> inputOf(const InputList& list, const QString& id) {
    for (const MixerInput& i : list.inputs())
        if (i.id == id) return i;
    return std::nullopt;
}

// Each test gets a server of its own. As a member it exists before the test body and outlives the
// list made there, so PULSE_SERVER already points at it when the list is constructed.
class PulseSources : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start());
        // A failed ASSERT in the helper returns from the helper only; this wrapper makes it end
        // SetUp() too.
        ASSERT_NO_FATAL_FAILURE(addMicrophones());
    }
    // Modules loaded through pactl are gone with the server, so a test that starts it again has to
    // call this again.
    void addMicrophones() {
        for (const auto& [name, description] :
             {std::pair{"quill_mic", "Desk"}, {"quill_mic2", "Headset"}})
            ASSERT_FALSE(
                server
                    .pactl({"load-module", "module-remap-source",
                            "master=" + server.sinkName() + ".monitor",
                            QStringLiteral("source_name=") + name,
                            QStringLiteral("source_properties=device.description=") + description})
                    .isNull())
                << server.diagnosis().toStdString();
        // Set explicitly, because the tests expect "quill_mic" as the current input.
        ASSERT_FALSE(server.pactl({"set-default-source", "quill_mic"}).isNull());
    }

    PrivatePulseServer server{QStringLiteral("quill_in")};
};

TEST_F(PulseSources, ListsFollowsChoosesMutesAndSetsTheLevel) {
    PulseInputList list;
    // qWaitFor runs the event loop while it waits. Exactly two inputs are expected although the
    // server has a third source, the null sink's monitor.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return list.isReady() && list.inputs().size() == 2 && list.current() == "quill_mic";
        },
        5000))
        << ids(list.inputs()).join(' ').toStdString() << " / " << list.current().toStdString();
    EXPECT_FALSE(ids(list.inputs()).contains("quill_in.monitor")) << "a monitor is no input";
    EXPECT_EQ(inputOf(list, "quill_mic2")->name.toStdString(), "Headset");

    // From outside: the mute and the level arrive.
    server.pactl({"set-source-mute", "quill_mic", "1"});
    server.pactl({"set-source-volume", "quill_mic", "45%"});
    // The mute and the level are two separate changes, so the wait is for the moment when both
    // have arrived.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return list.currentInput() && list.currentInput()->muted &&
                   list.currentInput()->level == 45;
        },
        3000));

    // Our own: the default input, its mute and its level, read back from the server.
    ASSERT_TRUE(list.choose("quill_mic2"));
    // Checked from both sides: the list has to report the change, and pactl has to confirm it on
    // the server.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.current() == "quill_mic2"; }, 3000));
    EXPECT_EQ(server.pactl({"get-default-source"}).trimmed().toStdString(), "quill_mic2");
    ASSERT_TRUE(list.setMuted("quill_mic2", true));
    EXPECT_TRUE(QTest::qWaitFor([&] { return inputOf(list, "quill_mic2")->muted; }, 3000));
    EXPECT_TRUE(server.pactl({"get-source-mute", "quill_mic2"}).contains("yes"));
    // Left at 40% and right at 20%: the level expected is that of the louder channel, 40.
    server.pactl({"set-source-volume", "quill_mic2", "40%", "20%"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return inputOf(list, "quill_mic2")->level == 40; }, 3000));
    ASSERT_TRUE(list.setLevel("quill_mic2", 80));
    EXPECT_TRUE(QTest::qWaitFor([&] { return inputOf(list, "quill_mic2")->level == 80; }, 3000));
    // Going from 40 to 80 doubles both channels, so 40% and 20% become 80% and 40%. Setting both
    // to 80% would lose the 40% looked for here.
    const QString volume = server.pactl({"get-source-volume", "quill_mic2"});
    EXPECT_TRUE(volume.contains("80%") && volume.contains("40%"))
        << "the balance kept: " << volume.toStdString();

    // This source exists on the server but is not offered as an input, so it is refused like the
    // unknown names below.
    EXPECT_FALSE(list.choose("quill_in.monitor"));
    EXPECT_FALSE(list.setMuted("no_such_source", true));
    EXPECT_FALSE(list.setLevel("no_such_source", 10));
}

TEST_F(PulseSources, RecordingsAreListedWithTheirProgramAndInput) {
    PulseInputList list;
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isReady(); }, 5000));
    // Watches before the recorder starts, so that its first signal is counted.
    QSignalSpy recordings(&list, &InputList::recordingsChanged);
    QProcess record;
    record.setProcessEnvironment(server.environment());
    // The client name given here is what the list is expected to show as the program.
    record.start("parecord", {"--device=quill_mic2", "--client-name=quill-recorder", "/dev/null"});
    ASSERT_TRUE(record.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.recordings().size() == 1; }, 5000));
    // The EXPECT above does not end the test, and first() must not be called on an empty list.
    if (!list.recordings().isEmpty()) {
        EXPECT_EQ(list.recordings().first().input.toStdString(), "quill_mic2");
        EXPECT_EQ(list.recordings().first().program.toStdString(), "quill-recorder");
    }
    // One recording may be announced by more than one signal.
    EXPECT_GE(recordings.count(), 1);

    // A recording of an output's monitor records no microphone.
    QProcess monitor;
    monitor.setProcessEnvironment(server.environment());
    monitor.start("parecord", {"--device=quill_in.monitor", "/dev/null"});
    ASSERT_TRUE(monitor.waitForStarted());
    // That something does not appear cannot be waited for, so the event loop gets half a second in
    // which a wrong entry could show up.
    QTest::qWait(500);
    EXPECT_EQ(list.recordings().size(), 1);

    record.kill();
    record.waitForFinished();
    // The monitor's recording still runs at this point, so an empty list shows once more that it
    // is not counted.
    EXPECT_TRUE(QTest::qWaitFor([&] { return list.recordings().isEmpty(); }, 5000));
    monitor.kill();
    monitor.waitForFinished();
}

TEST_F(PulseSources, AServerThatGoesAwayOffersNothingAndIsListedAgainWhenBack) {
    PulseInputList list;
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.inputs().size() == 2; }, 5000));
    // Both the inputs and the current one have to be cleared, not just left at their last known
    // values.
    server.kill();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return list.inputs().isEmpty() && list.current().isEmpty(); }, 5000));
    // Comes back on the same socket path, with the null sink but without microphones. start()
    // blocks this thread, so the list mostly catches up in the wait below.
    ASSERT_TRUE(server.start());
    ASSERT_NO_FATAL_FAILURE(addMicrophones());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return list.inputs().size() == 2 && list.current() == "quill_mic"; }, 8000))
        << ids(list.inputs()).join(' ').toStdString();
}

}  // namespace
