// The X server going away ends the program as any exit does: the settings saved and the default
// output given back (the tone filter gone), on either sound server, and a non-zero status. The
// X server is one of the drill's own, so that it may be killed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

#include "E2eProgram.h"
#include "PrivatePulseServer.h"
#include "settings/SettingsStore.h"

namespace {

using Kind = PrivatePulseServer::Kind;

const QString kOwnSink = QStringLiteral("quillotrope_tone");

// An X server of the test's own, on a display number it picks itself.
class PrivateXServer {
public:
    bool start() {
        m_process.start("Xvfb",
                        {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        if (!m_process.waitForStarted()) return false;
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(10000)) return false;
        m_display = ":" + QString::fromUtf8(m_process.readLine()).trimmed();
        return m_display.size() > 1;
    }
    void kill() {
        m_process.kill();
        m_process.waitForFinished();
    }
    ~PrivateXServer() { kill(); }
    QString display() const { return m_display; }

    // Runs an X tool on this display; its standard output.
    QByteArray run(const QString& program, const QStringList& args) const {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        p.setProcessEnvironment(env);
        p.start(program, args);
        p.waitForFinished(5000);
        return p.readAllStandardOutput();
    }

private:
    QProcess m_process;
    QString m_display;
};

class DisplayLostDrill : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "needs the test rig (scripts/rig start)";
        ASSERT_TRUE(server.start());
        ASSERT_TRUE(display.start());
    }

    QString defaultSink() const { return server.pactl({"get-default-sink"}).trimmed(); }
    // The default the user configured, as PipeWire keeps it (it may name a sink that is gone).
    QString configuredDefault() const {
        QProcess p;
        p.setProcessEnvironment(server.environment());
        p.start("pw-metadata", {"-n", "default", "0", "default.configured.audio.sink"});
        p.waitForFinished(5000);
        static const QRegularExpression name(R"re("name":\s*"([^"]*)")re");
        return name.match(QString::fromUtf8(p.readAllStandardOutput())).captured(1);
    }

    PrivatePulseServer server{QStringLiteral("quill_drill"), GetParam()};
    PrivateXServer display;
};

TEST_P(DisplayLostDrill, TheDefaultIsGivenBackAndTheSettingsSavedWhenTheXServerDies) {
    E2eProgram program;
    SettingsStore(program.settingsFile()).writeBool(SettingsStore::mainKey(), "DoNotAsk", true);
    ASSERT_TRUE(
        program.launch({"DISPLAY=" + display.display(), "PULSE_SERVER=" + server.serverAddress()}));
    ASSERT_TRUE(waitUntil(
        [&] {
            return display.run("xdotool", {"search", "--onlyvisible", "--name", "Quillotrope"})
                       .trimmed()
                       .size() > 0;
        },
        15000))
        << "no window: " << program.Output().toStdString();
    ASSERT_TRUE(waitUntil([&] { return defaultSink() == kOwnSink; }, 10000))
        << program.Output().toStdString();

    display.kill();
    ASSERT_TRUE(program.waitForExit(10000)) << "the program outlived its display";
    const QString output = program.Output();
    EXPECT_NE(program.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(waitUntil([&] { return defaultSink() == "quill_drill"; }))
        << "the filter stayed the default";
    if (server.isPipeWire()) {
        EXPECT_EQ(configuredDefault(), "quill_drill") << "the default names a sink that is gone";
    } else {
        const QString modules = server.pactl({"list", "short", "modules"});
        EXPECT_FALSE(modules.contains("module-ladspa-sink")) << modules.toStdString();
        EXPECT_FALSE(modules.contains("module-dbus-protocol")) << modules.toStdString();
    }
    SettingsStore after(program.settingsFile());
    EXPECT_TRUE(after.readInteger(SettingsStore::mainKey(), "X").has_value())
        << "ended without its exit save: " << output.toStdString();
    EXPECT_EQ(after.readString(SettingsStore::mainKey(), "FToneUserDefaultSink"), "")
        << "the exit save does not know the default was given back";
}

INSTANTIATE_TEST_SUITE_P(Servers, DisplayLostDrill,
                         testing::Values(Kind::PipeWire, Kind::PulseAudio),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::PipeWire ? "PipeWire" : "PulseAudio";
                         });

}  // namespace
