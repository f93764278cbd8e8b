// The sound system as start-up chooses it and the window gets it. On a private server: PulseAudio
// when it answers, counting its sinks; the tone filter's device and control, outputs that show
// the real sink behind the filter as it moves, and all of it (the stale default's give-back too)
// on the one connection that chose the system. On ALSA: the named device or the cards, and a
// device for each output chosen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "MixerTestSupport.h"
#include "PrivatePulseServer.h"
#include "mixer/SoundSystem.h"
#include "mixer/SoundSystemChoice.h"
#include "mixer/alsa/AlsaMixerDevice.h"
#include "mixer/alsa/AlsaSoundSystem.h"
#include "mixer/pulse/PulseMixerDevice.h"
#include "mixer/tone/PulseSoundSystem.h"
#include "mixer/tone/ToneFilterMixerDevice.h"

namespace {

const QString kFilterSink = QStringLiteral("quillotrope_tone");

QStringList ids(const OutputList& list) {
    QStringList out;
    for (const MixerOutput& o : list.outputs()) out << o.id;
    return out;
}

// The server's default sink, asked while Qt's event loop serves the filter: PipeWire's server
// waits for the filter in this process before it answers.
QString defaultSink(const PrivatePulseServer& server) {
    QProcess p;
    p.setProcessEnvironment(server.environment());
    p.start("pactl", {"get-default-sink"});
    if (!QTest::qWaitFor([&] { return p.state() == QProcess::NotRunning; }, 5000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Restores an environment variable when it goes out of scope.
struct SavedEnv {
    const char* name;
    QByteArray value = qgetenv(name);
    ~SavedEnv() {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
};

// No override: the choice is the program's own.
struct NoOverride {
    SavedEnv a{"QUILLOTROPE_MIXER"}, b{"QUILL_MIXER"};
    NoOverride() {
        qunsetenv("QUILLOTROPE_MIXER");
        qunsetenv("QUILL_MIXER");
    }
};

TEST(SoundSystem, OutputsShowTheSinkBehindTheToneFilterAndFollowIt) {
    const NoOverride noOverride;
    PrivatePulseServer server(QStringLiteral("quill_first"));
    ASSERT_TRUE(server.start());
    ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=quill_second"})
                     .trimmed()
                     .isEmpty());

    QStringList kept;  // what the window would store
    std::unique_ptr<SoundSystem> system = chooseSoundSystem();
    ASSERT_NE(dynamic_cast<PulseSoundSystem*>(system.get()), nullptr);
    ToneFilterStart start;
    start.userSinkChanged = [&](const QString& sink) { kept << sink; };
    std::unique_ptr<MixerDevice> device = system->createDevice(start);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->open(0, false), MixerResult::Ok);
    ASSERT_TRUE(system->tone() && system->tone()->isToneActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return defaultSink(server) == kFilterSink; }, 10000))
        << defaultSink(server).toStdString();

    std::unique_ptr<OutputList> outputs = system->createOutputs();
    ASSERT_TRUE(outputs);
    OutputList& list = *outputs;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ids(list).size() == 2; }, 5000));
    EXPECT_FALSE(ids(list).contains(kFilterSink));
    EXPECT_EQ(list.current().toStdString(), "quill_first");
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(kept.last().toStdString(), "quill_first");

    // The user's choice becomes the default, which the device follows by itself; the filter
    // plays into it and takes the default back.
    EXPECT_EQ(system->deviceForOutput("quill_second"), nullptr);
    ASSERT_TRUE(list.choose("quill_second"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !kept.isEmpty() && kept.last() == "quill_second"; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return defaultSink(server) == kFilterSink; }, 10000))
        << defaultSink(server).toStdString();
    QTest::qWait(300);  // the list's report of the server's change
    EXPECT_EQ(list.current().toStdString(), "quill_second");

    device.reset();
    EXPECT_EQ(system->tone(), nullptr) << "no control outlives its device";
}

TEST(SoundSystem, OnAlsaAChosenOutputIsItsDeviceAndANamedDeviceHasNoList) {
    SavedEnv saved{"QUILLOTROPE_MIXER"};
    struct Case {
        const char* mixer;
        const char* device;
        bool listed;
    };
    for (const Case& c : {Case{"alsa", "default", true}, Case{"alsa:hw:7", "hw:7", false}}) {
        qputenv("QUILLOTROPE_MIXER", c.mixer);
        std::unique_ptr<SoundSystem> system = chooseSoundSystem();
        ASSERT_NE(dynamic_cast<AlsaSoundSystem*>(system.get()), nullptr) << c.mixer;
        const std::unique_ptr<MixerDevice> device = system->createDevice({});
        const auto* alsa = qobject_cast<const AlsaMixerDevice*>(device.get());
        ASSERT_NE(alsa, nullptr) << c.mixer;
        EXPECT_EQ(alsa->deviceName(), c.device);
        EXPECT_EQ(system->tone(), nullptr) << c.mixer;
        EXPECT_EQ(system->createOutputs() != nullptr, c.listed) << c.mixer;
        // The default device's capture controls are the machine's (tests/mixer/alsa has the
        // inputs on a card of the test's own); a device that does not open has none.
        if (!c.listed) {
            EXPECT_EQ(system->createInputs(), nullptr) << c.mixer;
        }
        const std::unique_ptr<MixerDevice> chosen = system->deviceForOutput("hw:3");
        const auto* other = qobject_cast<const AlsaMixerDevice*>(chosen.get());
        ASSERT_NE(other, nullptr) << c.mixer;
        EXPECT_EQ(other->deviceName(), "hw:3");
    }
}

TEST(SoundSystemChoice, PulseAudioWhenAServerAnswersAndItsSinksAreCounted) {
    const NoOverride noOverride;
    SavedEnv address{"PULSE_SERVER"};
    PrivatePulseServer server;
    ASSERT_TRUE(server.start());
    std::unique_ptr<SoundSystem> system = chooseSoundSystem();
    ASSERT_NE(dynamic_cast<PulseSoundSystem*>(system.get()), nullptr);
    const std::unique_ptr<MixerDevice> device = system->createDevice({});
    const auto* tone = qobject_cast<const ToneFilterMixerDevice*>(device.get());
    ASSERT_NE(tone, nullptr);
    EXPECT_NE(qobject_cast<const PulseMixerDevice*>(&tone->inner()), nullptr);
    EXPECT_EQ(system->outputCount(), 1);
    ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=b"}).isNull());
    EXPECT_EQ(system->outputCount(), 2);

    // No server: ALSA, unless the environment insists.
    qputenv("PULSE_SERVER", "unix:/nonexistent/quill/native");
    EXPECT_EQ(PulseSoundSystem().sinkCount(), -1);
    EXPECT_NE(dynamic_cast<AlsaSoundSystem*>(chooseSoundSystem().get()), nullptr);
    qputenv("QUILLOTROPE_MIXER", "pulse");
    system = chooseSoundSystem();
    ASSERT_NE(dynamic_cast<PulseSoundSystem*>(system.get()), nullptr);
    MixerComponent mixer;
    loadAsMainWindowDoes(mixer);
    mixer.setDevice(system->createDevice({}));
    try {
        mixer.setActive(true);
        ADD_FAILURE() << "opened a missing server";
    } catch (const MixerError& e) {
        EXPECT_STREQ(e.what(), "Multimedia System Error 6 - No device driver present in mixerOpen");
    }
    EXPECT_EQ(system->outputCount(), 0);
}

// The index the server gives its next client: every connection takes one.
int nextClientIndex(const PrivatePulseServer& server) {
    static const QRegularExpression index(R"(Client Index: (\d+))");
    return index.match(server.pactl({"info"})).captured(1).toInt() + 1;
}

// Start-up, step by step as the window takes it: choose, count the outputs, open the device
// (the tone off: a default left by an earlier run is given back), switch the tone on, list the
// outputs, the inputs and the applications' streams. Every step talks on the connection the
// choice opened.
TEST(SoundSystemChoice, StartUpConnectsOnce) {
    const NoOverride noOverride;
    PrivatePulseServer server;
    ASSERT_TRUE(server.start());
    const int before = nextClientIndex(server);
    {
        std::unique_ptr<SoundSystem> system = chooseSoundSystem();
        EXPECT_EQ(system->outputCount(), 1);
        MixerComponent mixer;
        loadAsMainWindowDoes(mixer);
        ToneFilterStart start;
        start.enabled = false;
        start.savedUserSink = server.sinkName();
        mixer.setDevice(system->createDevice(start));
        EXPECT_EQ(mixer.setActive(true).status, MixerActivation::Status::WithoutSynthesizer);
        EXPECT_TRUE(mixer.isPresent(MixerControlType::MasterVolume));
        ASSERT_TRUE(system->tone());
        system->tone()->setToneEnabled(true);
        ASSERT_TRUE(system->tone()->isToneActive());
        std::unique_ptr<OutputList> outputs = system->createOutputs();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return ids(*outputs) == QStringList{"quill_test"}; }, 5000));
        std::unique_ptr<InputList> inputs = system->createInputs();
        ASSERT_TRUE(inputs);
        QSignalSpy inputsRead(inputs.get(), &InputList::changed);
        ASSERT_TRUE(inputsRead.wait(5000));
        // The applications' streams: one more list on the same connection.
        std::unique_ptr<StreamList> streams = system->createStreams();
        ASSERT_TRUE(streams);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !streams->defaultSink().isEmpty(); }, 5000));

        QStringList ours;
        int dbus = 0;
        for (const PrivatePulseServer::Client& c : server.clients()) {
            if (c.pulseProtocol && c.processId == getpid()) ours << c.name;
            if (c.driver == "module-dbus-protocol.c") ++dbus;
        }
        EXPECT_EQ(ours, QStringList{"Quillotrope"});
        // On PulseAudio the filter's gains go through the server's D-Bus protocol, one peer.
        EXPECT_EQ(dbus, server.isPipeWire() ? 0 : 1);
    }
    // PipeWire numbers its other objects alongside its clients; on PulseAudio, what came and
    // went counts too: the one connection, the D-Bus peer and the two pactl before this one.
    if (!server.isPipeWire()) {
        EXPECT_EQ(nextClientIndex(server) - before, 4);
    }
}

}  // namespace
