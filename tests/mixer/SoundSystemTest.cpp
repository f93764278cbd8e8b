// The sound system as the window gets it, wired together: on a private server the tone filter's
// device and control, and outputs that show the real sink behind the filter as it moves; on ALSA
// a list only where no device was named.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTest>

#include "PrivatePulseServer.h"
#include "mixer/SoundSystem.h"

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

TEST(SoundSystem, OutputsShowTheSinkBehindTheToneFilterAndFollowIt) {
    PrivatePulseServer server(QStringLiteral("quill_first"));
    ASSERT_TRUE(server.start());
    ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=quill_second"})
                     .trimmed()
                     .isEmpty());

    QStringList kept;  // what the window would store
    SoundSystem system =
        SoundSystem::choose(ToneFilterStart{}, [&](const QString& sink) { kept << sink; });
    std::unique_ptr<MixerDevice> device = system.takeDevice();
    ASSERT_TRUE(device);
    ASSERT_EQ(device->open(0, false), MixerResult::Ok);
    ASSERT_TRUE(system.tone() && system.tone()->isToneActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return defaultSink(server) == kFilterSink; }, 10000))
        << defaultSink(server).toStdString();

    SoundOutputs outputs = system.createOutputs();
    ASSERT_TRUE(outputs.list);
    EXPECT_FALSE(outputs.alsa);
    OutputList& list = *outputs.list;
    ASSERT_TRUE(QTest::qWaitFor([&] { return ids(list).size() == 2; }, 5000));
    EXPECT_FALSE(ids(list).contains(kFilterSink));
    EXPECT_EQ(list.current().toStdString(), "quill_first");
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_EQ(kept.last().toStdString(), "quill_first");

    // The user's choice becomes the default; the filter plays into it and takes the default back.
    ASSERT_TRUE(list.choose("quill_second"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !kept.isEmpty() && kept.last() == "quill_second"; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return defaultSink(server) == kFilterSink; }, 10000))
        << defaultSink(server).toStdString();
    QTest::qWait(300);  // the list's report of the server's change
    EXPECT_EQ(list.current().toStdString(), "quill_second");

    device.reset();
    EXPECT_EQ(system.tone(), nullptr) << "no control outlives its device";
}

TEST(SoundSystem, OnAlsaTheMixerOpensTheDeviceAndANamedDeviceHasNoList) {
    struct Case {
        const char* mixer;
        bool listed;
    };
    for (const Case& c : {Case{"alsa", true}, Case{"alsa:hw:7", false}}) {
        qputenv("QUILLOTROPE_MIXER", c.mixer);
        SoundSystem system = SoundSystem::choose(ToneFilterStart{}, [](const QString&) {});
        EXPECT_EQ(system.takeDevice(), nullptr) << c.mixer;
        EXPECT_EQ(system.tone(), nullptr) << c.mixer;
        const SoundOutputs outputs = system.createOutputs();
        EXPECT_EQ(outputs.list != nullptr, c.listed) << c.mixer;
        EXPECT_EQ(outputs.alsa, c.listed) << c.mixer;
    }
    qunsetenv("QUILLOTROPE_MIXER");
}

}  // namespace
