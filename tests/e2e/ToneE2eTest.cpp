// The software treble and bass of the real program, on the rig's PipeWire (the rig started with
// --pipewire) or PulseAudio, heard on the null sink "quill_null".
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <csignal>
#include <iostream>
#include <vector>

#include "E2eProgram.h"
#include "SilentConnections.h"
#include "SoundMeasures.h"
#include "ToneListening.h"
#include "common/RunningCopy.h"
#include "settings/SettingsStore.h"

namespace {

const QString kOwnSink = QStringLiteral("quillotrope_tone");
const QString kRealSink = QStringLiteral("quill_null");
const QPoint kBassKnob(40, 53);  // the middle of the bass track

class ToneE2e : public E2eTest {
protected:
    ToneE2e() : E2eTest({.unmuted = false, .sinkVolume = std::nullopt}) {}
    void SetUp() override {
        E2eTest::SetUp();
        if (IsSkipped()) return;
        rigCommand("pactl", {"set-default-sink", kRealSink});
        // PipeWire takes the new default in its own time.
        ASSERT_TRUE(waitUntil([] { return defaultSink() == kRealSink; }, 5000));
        rigCommand("pactl", {"set-sink-volume", kRealSink, "100%"});
    }

    static QString defaultSink() { return rigCommand("pactl", {"get-default-sink"}).trimmed(); }
    static QString configuredDefault() {
        return rigCommand("pw-metadata", {"-n", "default", "0", "default.configured.audio.sink"});
    }
    static double heard(int hz) {
        return toneLevel(QProcessEnvironment::systemEnvironment(), hz, kRealSink);
    }
    void dragTheBassOverASine(E2eProgram& program, const SineFormat& format, int pixelMs,
                              bool andBack);
    static QString keptSink(const E2eProgram& program) {
        return SettingsStore(program.settingsFile())
            .readString(SettingsStore::mainKey(), "FToneUserDefaultSink")
            .value_or("(none)");
    }
};

TEST_F(ToneE2e, DraggingTheBassKnobRaisesTheBassAndTheExitGivesTheDefaultBack) {
    E2eProgram program;
    ASSERT_TRUE(program.startAsIs()) << program.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));
    EXPECT_EQ(keptSink(program), kRealSink);
    const double flat = heard(50);
    ASSERT_GT(flat, -40) << "the tone did not reach the real sink";

    program.press(kBassKnob);
    for (int x = 45; x <= 78; x += 3) program.moveTo({x, kBassKnob.y()});
    program.release();
    EXPECT_GT(heard(50) - flat, 10);

    program.terminate();
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(defaultSink(), kRealSink);
    EXPECT_EQ(keptSink(program), "");
    EXPECT_EQ(SettingsStore(program.settingsFile())
                  .readInteger(SettingsStore::mainKey(), "FToneBass")
                  .value_or(0),
              65472);  // the knob's right end, kept for the next start
}

// The bass dragged on the window from the track's left end to its right end (and back, with
// `andBack`), one pixel per `pixelMs`, while a sine of 100 Hz at -20 dBFS plays, recorded from
// the real sink's monitor as `format` says; held: the same sine with the bass at its top.
void ToneE2e::dragTheBassOverASine(E2eProgram& program, const SineFormat& format, int pixelMs,
                                   bool andBack) {
    ASSERT_TRUE(program.startAsIs()) << program.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));
    const auto env = QProcessEnvironment::systemEnvironment();

    constexpr int kLeft = 5, kRight = 78;
    std::vector<int> track;
    for (int x = kLeft + 1; x <= kRight; ++x) track.push_back(x);
    for (int x = kRight - 1; andBack && x >= kLeft; --x) track.push_back(x);
    program.press({kLeft, kBassKnob.y()});
    QThread::msleep(300);  // the bass at its bottom before the tone starts
    const std::vector<float> dragged = recordSine(
        env, 100, -20, kRealSink, 200,
        [&] {
            QElapsedTimer clock;
            clock.start();
            for (size_t k = 0; k < track.size(); ++k) {
                const qint64 due = qint64(k + 1) * pixelMs;
                if (clock.elapsed() < due) QThread::msleep(due - clock.elapsed());
                program.moveTo({track[k], kBassKnob.y()});
            }
        },
        format);
    if (andBack) {  // the held sine is the boosted one
        program.moveTo({kRight, kBassKnob.y()});
        QThread::msleep(100);
    }
    program.release();
    const std::vector<float> held = recordSine(env, 100, -20, kRealSink, 600, {}, format);
    ASSERT_GT(held.size(), 20000u) << "the tone did not reach the real sink";
    ASSERT_GT(dragged.size(), held.size()) << "the drag was not recorded";

    // The boosted sine's own largest step is the measure: the drag may not step beyond three
    // of it, nor make any 10 ms stand out in its second difference (PulseAudio plays the last
    // stretch again for every new gain, and its null sink's monitor keeps what it first heard of
    // it: a stage that started afresh stepped 40 to 70 times the sine's step, one that took the
    // new gain from the point gone back to left a second-difference ratio near 100).
    const double step = SoundMeasures::largestStep(held);
    EXPECT_LE(SoundMeasures::largestStep(dragged), 3 * step);
    const double clicks = SoundMeasures::clickRatio(dragged, 480);
    EXPECT_LE(clicks, 10);
    std::cout << "largest step " << SoundMeasures::largestStep(dragged) / step
              << " times the held sine's, click ratio " << clicks << "\n";
    EXPECT_GT(SoundMeasures::rms(held), 2 * SoundMeasures::rms({dragged.data(), 4800}))
        << "the drag did not raise the bass";
}

TEST_F(ToneE2e, DraggingTheBassEndToEndWhileASinePlaysIsHeardWithoutClicks) {
    E2eProgram program;
    dragTheBassOverASine(program, {}, 30, false);
}

// As a recorder that asks for no latency of its own hears it (screen recorders, call programs):
// PulseAudio's null sink then renders about two seconds ahead, and every new gain makes the
// filter sink play all of that again.
TEST_F(ToneE2e,
       DraggingTheBassEndToEndAndBackUnderAMonoSineIsHeardWithoutClicksByADefaultRecorder) {
    E2eProgram program;
    dragTheBassOverASine(program, {.channels = 1, .recordLatencyMs = 0}, 35, true);
}

// The filter's look-ahead delays what it plays, and the server reports none of that. One stream
// of clicks played through a combined sink goes both through the filter and straight into the
// real sink, so each click arrives twice: the second arrival's delay is what the filter adds.
TEST_F(ToneE2e, AClickThroughTheFilterArrivesAtMostTenMillisecondsAfterTheDirectOne) {
    E2eProgram program;
    ASSERT_TRUE(program.startAsIs()) << program.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));
    const QString both = QStringLiteral("quill_both");
    const QString module = QString::fromUtf8(
        rigCommand("pactl", {"load-module", "module-combine-sink", "sink_name=" + both,
                             "slaves=" + kOwnSink + "," + kRealSink})
            .trimmed());
    ASSERT_FALSE(module.isEmpty()) << "no combined sink";
    const auto unload = qScopeGuard([&] { rigCommand("pactl", {"unload-module", module}); });
    ASSERT_TRUE(waitUntil([&] {
        return rigCommand("pactl", {"list", "short", "sinks"}).contains(both.toUtf8());
    }));

    constexpr int kClicks = 5;
    const std::vector<float> heard =
        recordClicks(QProcessEnvironment::systemEnvironment(), both, kRealSink, kClicks);
    // An arrival starts with a sample over half the click's height after 0.5 ms below it; the
    // arrivals of one click lie within 100 ms (the clicks are 300 ms apart).
    constexpr double kRate = 48000;
    std::vector<std::vector<std::size_t>> clicks;
    std::size_t lastLoud = 0;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        if (std::abs(heard[i]) < 0.3f) continue;
        if (clicks.empty() || i > clicks.back().front() + std::size_t(0.1 * kRate))
            clicks.push_back({i});
        else if (i > lastLoud + std::size_t(0.0005 * kRate))
            clicks.back().push_back(i);
        lastLoud = i;
    }
    ASSERT_EQ(clicks.size(), std::size_t(kClicks)) << "the clicks were not heard";
    for (const auto& arrivals : clicks) {
        ASSERT_EQ(arrivals.size(), 2u) << "a click did not arrive both ways";
        const double addedMs = double(arrivals[1] - arrivals[0]) * 1000 / kRate;
        EXPECT_LE(addedMs, 10);
        RecordProperty("AddedLatencyMs", std::to_string(addedMs));
        std::cout << "the filter adds " << addedMs << " ms\n";
    }
}

TEST_F(ToneE2e, AStreamPlaysOnWhenTheProgramIsKilledAndTheNextStartGivesTheDefaultBack) {
    E2eProgram program;
    ASSERT_TRUE(program.startAsIs()) << program.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));

    QProcess stream;  // a long tone, played to the default sink: the filter
    stream.start("paplay",
                 {"--raw", "--rate=48000", "--channels=2", "--format=s16le", "/dev/urandom"});
    ASSERT_TRUE(stream.waitForStarted());
    QThread::msleep(500);
    program.kill();
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(keptSink(program), kRealSink) << "the user's sink must survive the crash";
    EXPECT_TRUE(waitUntil([] {
        return rigCommand("pactl", {"list", "short", "sink-inputs"}).contains("\t");
    }));
    // The stream goes on, through the real sink.
    EXPECT_TRUE(waitUntil(
        [] { return sinkLevel(QProcessEnvironment::systemEnvironment(), kRealSink, 300) > -60; },
        15000));
    stream.kill();
    stream.waitForFinished();

    E2eProgram next;
    QFile::copy(program.settingsFile(), next.settingsFile());
    ASSERT_TRUE(next.startAsIs()) << next.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));
    next.terminate();
    ASSERT_TRUE(next.waitForExit());
    if (qgetenv("QUILL_RIG_SOUND") == "pipewire") {
        EXPECT_TRUE(configuredDefault().contains(kRealSink)) << configuredDefault().toStdString();
    }
    EXPECT_EQ(defaultSink(), kRealSink);
}

TEST_F(ToneE2e, AKillIsFollowedByRunsThatLeaveNothingBehind) {
    const auto modules = [] { return rigCommand("pactl", {"list", "short", "modules"}); };
    const bool dbusBefore = modules().contains("module-dbus-protocol");
    E2eProgram killed;
    ASSERT_TRUE(killed.startAsIs()) << killed.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));
    killed.kill();
    ASSERT_TRUE(killed.waitForExit());

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        E2eProgram next;
        QFile::copy(killed.settingsFile(), next.settingsFile());
        ASSERT_TRUE(next.startAsIs()) << next.Output().toStdString();
        ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));
        next.terminate();
        ASSERT_TRUE(next.waitForExit());
        EXPECT_EQ(next.exitCode(), 0) << next.Output().toStdString();
        EXPECT_EQ(defaultSink(), kRealSink);
        EXPECT_FALSE(rigCommand("pactl", {"list", "short", "sinks"}).contains(kOwnSink.toUtf8()));
        EXPECT_FALSE(modules().contains("module-ladspa-sink")) << modules().toStdString();
        EXPECT_EQ(modules().contains("module-dbus-protocol"), dbusBefore)
            << modules().toStdString();
    }
}

// Loudness on, 40 dB below the reference: a kill leaves the sound no louder than the volume
// shown (the stage held none of the volume), and the next run and its exit leave the output as
// the user set it. Heard on a sink whose monitor keeps its volume, the rig's only real sink.
TEST_F(ToneE2e, AKillWithLoudnessOnFarBelowTheReferenceLeavesTheSoundNoLouder) {
    const QString sink = QStringLiteral("quill_loud");
    rigCommand("pactl",
               {"load-module", "module-null-sink", "sink_name=" + sink,
                "sink_properties='device.description=" + sink + " monitor.channel-volumes=true'"});
    rigCommand("pactl", {"set-default-sink", sink});
    ASSERT_TRUE(waitUntil([&] { return defaultSink() == sink; }, 5000));
    const QString modules = QString::fromUtf8(rigCommand("pactl", {"list", "short", "modules"}));
    for (const QString& line : modules.split('\n'))
        if (line.contains("sink_name=" + kRealSink))
            rigCommand("pactl", {"unload-module", line.section('\t', 0, 0)});
    const QString below40 = QString::number(std::lround(65536 * std::pow(10, -40 / 60.0)));
    const auto volume = [&] {
        return QString::fromUtf8(rigCommand("pactl", {"get-sink-volume", sink}))
            .section('/', 0, 0)
            .section(':', 2)
            .trimmed();
    };
    rigCommand("pactl", {"set-sink-volume", sink, below40});
    const QString shown = volume();

    E2eProgram program;
    SettingsStore(program.settingsFile()).writeInteger(SettingsStore::mainKey(), "FLoudness", 1);
    ASSERT_TRUE(program.startAsIs()) << program.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));
    QThread::msleep(300);
    const auto level = [&](int hz) {
        return toneLevel(QProcessEnvironment::systemEnvironment(), hz, sink);
    };
    const double low = level(63), middle = level(1000);
    EXPECT_GT(low - middle, 10) << "loudness was not on";
    program.kill();
    ASSERT_TRUE(program.waitForExit());
    QThread::msleep(500);
    const double lowAfter = level(63), middleAfter = level(1000);
    std::cout << "1 kHz " << middle << " dB before the kill, " << middleAfter << " dB after; 63 Hz "
              << low << " and " << lowAfter << "\n";
    EXPECT_GT(middleAfter, -90) << "nothing heard after the kill";
    EXPECT_LE(middleAfter - middle, 1.0) << "louder after the kill";
    EXPECT_LE(lowAfter - low, 1.0) << "the bass louder after the kill";
    EXPECT_EQ(volume(), shown);

    E2eProgram next;
    QFile::copy(program.settingsFile(), next.settingsFile());
    ASSERT_TRUE(next.startAsIs()) << next.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));
    next.terminate();
    ASSERT_TRUE(next.waitForExit());
    EXPECT_TRUE(waitUntil([&] { return defaultSink() == sink; }, 5000))
        << defaultSink().toStdString();
    EXPECT_EQ(volume(), shown) << "the output is not as the user set it";
    EXPECT_NEAR(level(1000), middle, 0.5) << "the exit left the output otherwise";
}

// A second copy (started with --new-instance) leaves the first copy's filter the default and
// says why it has no software tone, in the same words on either server, and in its start-up
// diagnostic (which DiagnosticDialog's own tests read for this cause).
TEST_F(ToneE2e, ASecondCopyLeavesTheFirstCopysFilterAndSaysWhy) {
    E2eProgram first;
    ASSERT_TRUE(first.startAsIs()) << first.Output().toStdString();
    ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }));

    E2eProgram second;
    second.setArguments({"--new-instance"});
    ASSERT_TRUE(second.startAsIsToDiagnostic()) << second.Output().toStdString();
    ASSERT_TRUE(second.answerDiagnostic()) << second.Output().toStdString();
    EXPECT_EQ(rigCommand("pactl", {"list", "short", "sinks"}).count(kOwnSink.toUtf8()), 1);
    EXPECT_EQ(defaultSink(), kOwnSink) << "the first copy's filter lost the default";

    second.terminate();
    ASSERT_TRUE(second.waitForExit());
    const QString said = second.Output();
    EXPECT_EQ(defaultSink(), kOwnSink) << "the second copy gave away the first copy's default";
    EXPECT_TRUE(said.contains(
        QStringLiteral("software treble and bass are off: another copy of Quillotrope "
                       "(process %1) runs its filter")
            .arg(first.processId())))
        << said.toStdString();

    first.terminate();
    ASSERT_TRUE(first.waitForExit());
    EXPECT_EQ(defaultSink(), kRealSink);
}

// The ways a running copy could be taken for gone, each followed by a second copy: the first
// copy flooded with silent connections at the desktop's descriptor limit, stopped for 2 s with
// no session bus, or with its folder in the runtime folder taken by another user. The second copy
// leaves the first copy's filter the default, and the first copy answers again afterwards.
TEST_F(ToneE2e, ASecondCopyLeavesTheFilterOfACopyThatCannotBeProvenGone) {
    // A runtime folder whose quillotrope folder another user made first (or, where the test
    // cannot act as another user, one open to all).
    QTemporaryDir runtime;
    const QByteArray taken = QFile::encodeName(runtime.filePath("quillotrope"));
    ASSERT_EQ(::mkdir(taken.constData(), 0777), 0);
    if (::geteuid() == 0)
        ASSERT_EQ(::chown(taken.constData(), 65534, 65534), 0);
    else
        ::chmod(taken.constData(), 0777);
    QStringList withTakenRuntime = {"XDG_RUNTIME_DIR=" + runtime.path()};
    // PipeWire's socket stays where it is.
    if (const QString pipeWire =
            qEnvironmentVariable("PIPEWIRE_RUNTIME_DIR", qEnvironmentVariable("XDG_RUNTIME_DIR"));
        !pipeWire.isEmpty())
        withTakenRuntime << "PIPEWIRE_RUNTIME_DIR=" + pipeWire;
    rlimit usual{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &usual), 0);
    const struct {
        const char* way;
        QStringList environment;
        bool flood, stop;
    } cases[] = {
        {"a flood of silent connections", {}, true, false},
        {"stopped with no session bus",
         {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus"},
         false,
         true},
        {"a runtime folder whose own folder another user made", withTakenRuntime, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        E2eProgram first;
        rlimit desktop = usual;
        desktop.rlim_cur = std::min<rlim_t>(1024, usual.rlim_max);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &desktop), 0);  // the first copy inherits it
        SettingsStore(first.settingsFile()).writeBool(SettingsStore::mainKey(), "DoNotAsk", true);
        const bool launched = first.launch(c.environment);
        ::setrlimit(RLIMIT_NOFILE, &usual);
        ASSERT_TRUE(launched);
        ASSERT_TRUE(waitUntil([] { return defaultSink() == kOwnSink; }))
            << first.Output().toStdString();
        const qint64 pid = first.processId();

        std::vector<int> flood;
        if (c.flood) {
            QString socket;
            for (const QString& folder : RunningCopy::folders())
                if (QFile::exists(QStringLiteral("%1/%2.socket").arg(folder).arg(pid)))
                    socket = QStringLiteral("%1/%2.socket").arg(folder).arg(pid);
            ASSERT_FALSE(socket.isEmpty()) << "the first copy's socket is nowhere";
            flood = floodWithSilentConnections(socket, 1100, 3000);
        }
        if (c.stop) {
            ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
            QThread::msleep(2000);
        }

        E2eProgram second;
        second.setArguments({"--new-instance"});
        ASSERT_TRUE(second.start(c.environment)) << second.Output().toStdString();
        EXPECT_EQ(rigCommand("pactl", {"list", "short", "sinks"}).count(kOwnSink.toUtf8()), 1);
        EXPECT_EQ(defaultSink(), kOwnSink) << "the first copy's filter lost the default";
        second.terminate();
        ASSERT_TRUE(second.waitForExit());
        const QString said = second.Output();
        EXPECT_TRUE(said.contains(QStringLiteral("(process %1)").arg(pid))) << said.toStdString();
        EXPECT_FALSE(said.contains("module-dbus-protocol")) << said.toStdString();
        EXPECT_EQ(defaultSink(), kOwnSink) << "the second copy gave away the first copy's default";

        if (c.stop) ::kill(pid_t(pid), SIGCONT);
        for (const int fd : flood) ::close(fd);
        EXPECT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Running) << "the first copy is deaf";
        first.terminate();
        ASSERT_TRUE(first.waitForExit());
        EXPECT_EQ(defaultSink(), kRealSink);
        EXPECT_FALSE(first.Output().contains("software treble and bass are off"))
            << "the first copy lost its filter: " << first.Output().toStdString();
    }
}

}  // namespace
