// Presets against the rig's real PulseAudio server: what a preset stores is what the server
// reports, and recalling it in a later run of the program brings the sink back to it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <memory>

#include "mixer/MixerComponent.h"
#include "mixer/SoundSystem.h"
#include "model/Presets.h"
#include "model/SoundModel.h"
#include "settings/SettingsStore.h"

namespace {

const QString sink = QStringLiteral("quill_null");

QString pactl(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(10000) || p.exitCode() != 0) {
        ADD_FAILURE() << "pactl " << args.join(' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct SinkState {
    int left = -1;
    int right = -1;
    bool muted = false;
    bool operator==(const SinkState&) const = default;
};

std::ostream& operator<<(std::ostream& os, const SinkState& s) {
    return os << "(" << s.left << ", " << s.right << (s.muted ? ", muted)" : ")");
}

SinkState readSink() {
    const QString volume = pactl({"get-sink-volume", sink});
    const QString mute = pactl({"get-sink-mute", sink});
    SinkState s;
    const auto left = QRegularExpression(R"(front-left:\s*(\d+))").match(volume);
    const auto right = QRegularExpression(R"(front-right:\s*(\d+))").match(volume);
    if (left.hasMatch()) s.left = left.captured(1).toInt();
    if (right.hasMatch()) s.right = right.captured(1).toInt();
    s.muted = mute.contains(QStringLiteral("yes"));
    return s;
}

// The sink's state once it equals `want`, or the last state seen after a few seconds.
SinkState waitForSink(const SinkState& want) {
    QDeadlineTimer deadline(5000);
    SinkState s = readSink();
    while (!(s == want) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
        s = readSink();
    }
    return s;
}

// One run of the program's sound side: the mixer on the default sink (the sound system the
// environment names, its software tone off), the model, the presets.
struct Session {
    explicit Session(const QString& settingsPath) : store(settingsPath) {
        ToneFilterStart toneOff;
        toneOff.enabled = false;
        mixer.setDevice(chooseSoundSystem()->createDevice(toneOff));
        mixer.setActive(false);
        mixer.setMidiDeviceID(-2);
        // No synthesizer line on a sound server: the speakers controls stay usable.
        try {
            activationError = mixer.setActive(true).message.toStdString();
        } catch (const std::exception& e) {
            activationError = e.what();
        }
        model.readBounds();
        presets.readPresetNames();
    }
    std::string activationError;
    MixerComponent mixer;
    SoundModel model{mixer};
    SettingsStore store;
    Presets presets{model, store};
};

}  // namespace

TEST(PresetsOnPulseAudio, PresetStoredAndRecalledInALaterRunRestoresTheSink) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("PULSE_SERVER")) << "needs the test rig";
    QTemporaryDir dir;
    const QString settings = dir.filePath("Quillotrope.conf");
    pactl({"set-default-sink", sink});
    pactl({"set-sink-volume", sink, "19661", "45875"});
    pactl({"set-sink-mute", sink, "0"});
    const SinkState stored = readSink();
    ASSERT_EQ(stored, (SinkState{19661, 45875, false}));

    {
        Session first(settings);
        ASSERT_TRUE(first.mixer.isPresent(MixerControlType::MasterVolume)) << first.activationError;
        ASSERT_TRUE(first.mixer.isPresent(MixerControlType::MasterMute));
        first.presets.presetNames[2] = "Quiet left";
        EXPECT_TRUE(first.presets.storePreset(3));
    }

    pactl({"set-sink-volume", sink, "58982", "6554"});
    pactl({"set-sink-mute", sink, "1"});
    ASSERT_EQ(readSink(), (SinkState{58982, 6554, true}));

    Session second(settings);
    EXPECT_EQ(second.presets.presetNames[2], "Quiet left");
    second.presets.recallPreset(3);
    EXPECT_EQ(waitForSink(stored), stored);
    // The controls follow what the mixer now holds: left quieter, so the marker leans right.
    EXPECT_GT(second.model.markerX, 39);
    EXPECT_FALSE(second.model.muted);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
