// Outputs that come and go, on the rig's real sound server (PulseAudio, or PipeWire with
// QUILL_RIG_SOUND=pipewire), heard on each null sink's monitor: the tone of each output across
// switches made in the Output submenu and by another program, the tone of any other output, a
// preset recalled on each output, and new null sinks followed while sound plays (with the option
// on; not with it off) and left in turn as they go. Null sinks have no ports: the port rule is
// ToneForEachOutputTest's.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <iostream>

#include "ToneListening.h"
#include "settings/SettingsStore.h"
#include "ui/tray/TrayMenu.h"
#include "ui/window/MainWindow.h"

namespace {

const QString kOwnSink = QStringLiteral("quillotrope_tone");
const QString kFirst = QStringLiteral("quill_null");

// Mixer values that read as these whole decibels (the readout's and the filter's steps).
constexpr int32_t valueOfDecibels(int decibels) {
    return (decibels + 14) * 2259 + 2259 / 2;
}
constexpr int decibelsOf(int32_t value) {
    return value / 2259 - 14;
}

// What the server had buffered for the sink before a switch plays out first (three quarters of
// a second of a stream of the default latency on PulseAudio): what follows is listened to.
void settle() {
    QTest::qWait(1000);
}

class OutputToneRig : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString settingsPath = dir.filePath("Quillotrope.conf");
    QStringList messages;
    std::unique_ptr<MainWindow> window;
    QMap<QString, QString> modules;  // the sinks this test made, by name
    QProcess player;                 // sound that plays all along

    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "needs the test rig";
    }
    void TearDown() override {
        window.reset();
        player.kill();
        player.waitForFinished();
        for (const QString& module : std::as_const(modules)) pactl({"unload-module", module});
    }

    // The window's own connections to the server are served while pactl runs: on PipeWire the
    // server may wait for them to answer before it answers pactl.
    static QByteArray pactl(const QStringList& args) {
        QProcess p;
        p.start("pactl", args);
        const bool ended = QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000);
        return ended ? p.readAllStandardOutput() : QByteArray("(pactl did not end)");
    }
    static QString defaultSink() {
        return QString::fromUtf8(pactl({"get-default-sink"}).trimmed());
    }
    void makeSink(const QString& name) {
        const QByteArray module = pactl({"load-module", "module-null-sink", "sink_name=" + name,
                                         "sink_properties=device.description=" + name});
        ASSERT_FALSE(module.trimmed().isEmpty());
        modules.insert(name, QString::fromUtf8(module.trimmed()));
    }
    void removeSink(const QString& name) { pactl({"unload-module", modules.take(name)}); }

    void start(const SettingsStore::Values& settings) {
        SettingsStore(settingsPath).writeValues("", settings);
        MainWindowEnvironment env;
        env.settingsPath = settingsPath;
        env.showMessage = [this](const QString& text, const QString&) { messages << text; };
        env.askDiagnose = [](bool) { return true; };
        window = std::make_unique<MainWindow>(env);
        ASSERT_TRUE(window->startedUp());
        ASSERT_TRUE(QTest::qWaitFor([&] { return defaultSink() == kOwnSink; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !inUse().isEmpty(); }, 5000));
    }

    // The output the Output submenu checks.
    QString inUse() {
        for (QAction* a : window->tray().menu().outputMenu()->actions())
            if (a->isChecked()) return a->text();
        return {};
    }
    void chooseInMenu(const QString& name) {
        for (QAction* a : window->tray().menu().outputMenu()->actions())
            if (a->text() == name) return a->trigger();
        ADD_FAILURE() << "no " << name.toStdString() << " in the menu";
    }
    // Waits until the Output submenu shows `name` in use; how long it took, -1 when it did not.
    qint64 waitForInUse(const QString& name, int timeoutMs = 5000) {
        QElapsedTimer clock;
        clock.start();
        if (!QTest::qWaitFor([&] { return inUse() == name; }, timeoutMs)) return -1;
        return clock.elapsed();
    }
    int32_t bass() {
        return window->model().mixer.value(MixerControlType::Bass, MixerChannel::Left);
    }
    int32_t treble() {
        return window->model().mixer.value(MixerControlType::Treble, MixerChannel::Left);
    }
    // What is heard of a tone played into the default sink (the filter) on `sink`'s monitor.
    double heard(int hz, const QString& sink) {
        return toneLevel(QProcessEnvironment::systemEnvironment(), hz, sink);
    }
    // Changes the output as `change` does and says how long the window took to set its tone.
    qint64 toneTime(const std::function<void()>& change, int32_t bassWanted) {
        QElapsedTimer clock;
        clock.start();
        change();
        if (!QTest::qWaitFor([&] { return bass() == bassWanted; }, 5000)) return -1;
        return clock.elapsed();
    }
};

TEST_F(OutputToneRig, EachOutputIsHeardWithItsOwnToneAndAnyOtherWithTheOneTone) {
    makeSink("quill_two");
    makeSink("quill_three");
    ASSERT_EQ(defaultSink(), kFirst);
    using Value = SettingsDocument::Value;
    const int32_t anyOtherBass = valueOfDecibels(-8);
    start({{"FToneForEachOutput", Value(1)},
           {"FToneTreble", Value(valueOfDecibels(0))},
           {"FToneBass", Value(anyOtherBass)}});
    EXPECT_EQ(inUse(), kFirst);
    const double lowOther = heard(50, kFirst);
    ASSERT_GT(lowOther, -45) << "the tone did not reach the sink";

    window->setControlValue(WindowControl::Bass, 12);  // the first sink's own
    const int32_t firstBass = bass();
    const double lowFirst = heard(50, kFirst);
    EXPECT_GT(lowFirst - lowOther, 15);  // -8 dB to +12 dB

    // Chosen in the Output submenu: any other output's tone.
    std::cout << "the tone set " << toneTime([&] { chooseInMenu("quill_two"); }, anyOtherBass)
              << " ms after the choice\n";
    ASSERT_GE(waitForInUse("quill_two"), 0);
    settle();
    EXPECT_NEAR(heard(50, "quill_two"), lowOther, 1.5);
    const double highFlat = heard(8000, "quill_two");
    window->setControlValue(WindowControl::Treble, -10);  // the second sink's own
    const int32_t secondTreble = treble();
    // The treble shelf (6 kHz, slope 0.7) at -10 dB takes 6.98 dB off 8 kHz.
    EXPECT_NEAR(heard(8000, "quill_two") - highFlat, -6.98, 1);

    // Another program's choice: the first sink's own tone, within 100 ms of the switch.
    const qint64 ms = toneTime([&] { pactl({"set-default-sink", kFirst}); }, firstBass);
    std::cout << "the tone set " << ms << " ms after pactl set-default-sink returned\n";
    EXPECT_GE(ms, 0);
    EXPECT_LT(ms, 100);
    EXPECT_EQ(waitForInUse(kFirst), 0);
    EXPECT_EQ(decibelsOf(treble()), 0);
    settle();
    EXPECT_NEAR(heard(50, kFirst), lowFirst, 1.5);
    EXPECT_NEAR(heard(8000, kFirst), highFlat, 1.5);

    // A third one, never tuned: any other output's tone, which tuning the others left as it was.
    toneTime([&] { pactl({"set-default-sink", "quill_three"}); }, anyOtherBass);
    EXPECT_GE(waitForInUse("quill_three"), 0);
    EXPECT_EQ(bass(), anyOtherBass);
    settle();
    EXPECT_NEAR(heard(50, "quill_three"), lowOther, 1.5);
    toneTime([&] { chooseInMenu("quill_two"); }, anyOtherBass);
    EXPECT_GE(waitForInUse("quill_two"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return treble() == secondTreble; }, 1000));
    settle();
    EXPECT_NEAR(heard(8000, "quill_two") - highFlat, -6.98, 1);

    window.reset();
    const SettingsStore store(settingsPath);
    EXPECT_EQ(store.readInteger("", "FToneBass"), anyOtherBass);
    EXPECT_EQ(store.readString("", "FOutputTones").value_or("").count('\n'), 2);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(OutputToneRig, APresetRecalledOnEachOutputBecomesThatOutputsTone) {
    makeSink("quill_two");
    using Value = SettingsDocument::Value;
    SettingsStore(settingsPath)
        .writeValues("Preset1", {{"Treble", Value(valueOfDecibels(0))},
                                 {"Bass", Value(valueOfDecibels(10))},
                                 {"LeftVolume", Value(65535)},
                                 {"RightVolume", Value(65535)},
                                 {"Mute", Value(1)}});  // stored as "sound on"
    SettingsStore(settingsPath)
        .writeValues("Preset2", {{"Treble", Value(valueOfDecibels(0))},
                                 {"Bass", Value(valueOfDecibels(-10))},
                                 {"LeftVolume", Value(65535)},
                                 {"RightVolume", Value(65535)},
                                 {"Mute", Value(1)}});  // stored as "sound on"
    start({{"FToneForEachOutput", Value(1)}});
    const double flat = heard(50, kFirst);
    ASSERT_GT(flat, -45) << "the tone did not reach the sink";

    window->pressControl(WindowControl::Preset1);
    EXPECT_EQ(bass(), valueOfDecibels(10));
    EXPECT_GT(heard(50, kFirst) - flat, 8);
    chooseInMenu("quill_two");
    ASSERT_GE(waitForInUse("quill_two"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return decibelsOf(bass()) == 0; }, 1000));
    window->pressControl(WindowControl::Preset2);
    settle();
    EXPECT_LT(heard(50, "quill_two") - flat, -8);

    pactl({"set-default-sink", kFirst});
    ASSERT_GE(waitForInUse(kFirst), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bass() == valueOfDecibels(10); }, 1000));
    settle();
    EXPECT_GT(heard(50, kFirst) - flat, 8);
    pactl({"set-default-sink", "quill_two"});
    ASSERT_GE(waitForInUse("quill_two"), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bass() == valueOfDecibels(-10); }, 1000));
    settle();
    EXPECT_LT(heard(50, "quill_two") - flat, -8);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(OutputToneRig, NewSinksAreFollowedWhileSoundPlaysAndLeftInTurnOnlyWithTheOption) {
    using Value = SettingsDocument::Value;
    start({{"FFollowNewOutput", Value(1)}, {"FToneBass", Value(valueOfDecibels(12))}});
    // Sound that plays all along, into the filter.
    const QString sine = dir.filePath("sine.wav");
    ASSERT_EQ(QProcess::execute("sox", {"-n", "-r", "48000", "-c", "2", "-b", "16", sine, "synth",
                                        "60", "sine", "50", "vol", "0.1"}),
              0);
    // A short latency: a null sink renders a stream of the default two seconds in blocks that
    // long, and its monitor's recorder then gets nothing for a second or more.
    player.start("paplay", {"--latency-msec=30", sine});
    ASSERT_TRUE(player.waitForStarted());
    const auto env = QProcessEnvironment::systemEnvironment();
    const auto level = [&](const QString& sink) { return sinkLevel(env, sink, 600); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return level(kFirst) > -40; }, 5000));
    const double boosted = level(kFirst);  // +12 dB of bass
    // Heard on `sink` with the tone, once what the server had buffered elsewhere played out (on
    // PulseAudio a filter whose sink went away is loaded again).
    double last = 0;
    const auto hearsTone = [&](const QString& sink) {
        return QTest::qWaitFor([&] { return std::abs((last = level(sink)) - boosted) < 1.5; },
                               4000);
    };

    // Two, then three sinks: each new one is the output within 500 ms, the tone going with it.
    QStringList before = {kFirst};
    for (const QString& name : {QStringLiteral("quill_two"), QStringLiteral("quill_three")}) {
        QElapsedTimer clock;
        clock.start();
        makeSink(name);
        const qint64 ms = waitForInUse(name);
        const qint64 total = ms < 0 ? -1 : clock.elapsed();
        std::cout << name.toStdString() << " followed " << total << " ms after it was made\n";
        EXPECT_GE(ms, 0);
        EXPECT_LT(total, 500);
        EXPECT_TRUE(hearsTone(name))
            << name.toStdString() << ": " << last << " dB, not " << boosted;
        EXPECT_LT(level(before.last()), -60) << "still heard on " << before.last().toStdString();
        before.append(name);
    }
    // Removed in turn: back to the one before each time.
    removeSink("quill_three");
    EXPECT_GE(waitForInUse("quill_two"), 0);
    EXPECT_TRUE(hearsTone("quill_two")) << last << " dB, not " << boosted;
    removeSink("quill_two");
    EXPECT_GE(waitForInUse(kFirst), 0);
    EXPECT_TRUE(hearsTone(kFirst)) << last << " dB, not " << boosted;

    // A choice of the user's in between: it stays when the new one goes. Each step waits until
    // the filter plays there: on PulseAudio a default set by another program while the filter
    // takes the default back from the one before is lost to the filter's own.
    makeSink("quill_two");
    ASSERT_GE(waitForInUse("quill_two"), 0);
    EXPECT_TRUE(hearsTone("quill_two")) << last << " dB, not " << boosted;
    makeSink("quill_three");
    ASSERT_GE(waitForInUse("quill_three"), 0);
    EXPECT_TRUE(hearsTone("quill_three")) << last << " dB, not " << boosted;
    chooseInMenu("quill_two");
    ASSERT_GE(waitForInUse("quill_two"), 0);
    EXPECT_TRUE(hearsTone("quill_two")) << last << " dB, not " << boosted;
    removeSink("quill_three");
    QTest::qWait(500);
    EXPECT_EQ(inUse(), "quill_two");
    EXPECT_TRUE(hearsTone("quill_two")) << last << " dB, not " << boosted;
    pactl({"set-default-sink", kFirst});
    ASSERT_GE(waitForInUse(kFirst), 0);
    removeSink("quill_two");

    // Off: nothing moves.
    window->editOptions([](Options& o) { o.followNewOutput = false; });
    makeSink("quill_four");
    QTest::qWait(1000);
    EXPECT_EQ(inUse(), kFirst);
    EXPECT_LT(level("quill_four"), -60);
    EXPECT_TRUE(hearsTone(kFirst)) << last << " dB, not " << boosted;
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(OutputToneRig, TheUsersChoiceAwayIsMarkedWhileTheSoundPlaysOnAnother) {
    makeSink("quill_two");
    start({});
    chooseInMenu("quill_two");
    ASSERT_GE(waitForInUse("quill_two"), 0);
    const auto menu = [&] {
        QStringList texts;
        for (QAction* a : window->tray().menu().outputMenu()->actions())
            texts << a->text() + (a->isChecked() ? " *" : "") + (a->isEnabled() ? "" : " (off)");
        return texts;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu().size() == 2; }, 2000));
    removeSink("quill_two");
    const QStringList away = {kFirst + " *", "quill_two (your choice, not connected) (off)"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu() == away; }, 5000))
        << menu().join(", ").toStdString();
    makeSink("quill_two");
    const QStringList back = {kFirst, "quill_two *"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu() == back; }, 5000))
        << menu().join(", ").toStdString();
}

}  // namespace
