// SIGTERM, as a logout without a session manager sends it, ends the program whatever it shows.
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include "Drill.h"
#include "settings/SettingsStore.h"

namespace {

using SignalDrill = Drill;

// The visible windows of a process, but for those in `known`.
QList<qulonglong> visibleWindows(const QString& pid, const QList<qulonglong>& known) {
    QProcess p;
    p.start("xdotool", {"search", "--onlyvisible", "--pid", pid});
    p.waitForFinished(5000);
    QList<qulonglong> ids;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (const qulonglong id = line.trimmed().toULongLong(); id && !known.contains(id))
            ids << id;
    return ids;
}

TEST_F(SignalDrill, SigtermWithTheExitFailureBoxOpenEnds) {
    E2eProgram program;
    ASSERT_TRUE(program.start(programEnv())) << program.Output().toStdString();
    const QString pid = windowPid(program.window());
    const QList<qulonglong> known = visibleWindows(pid, {});  // the window and the tray icon
    // Another copy holds the lock for longer than a write waits: the exit save fails.
    QProcess holder;
    holder.start("flock", {"-o", program.settingsFile() + ".lock", "sleep", "60"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(program.settingsFile() + ".lock"); }));
    QThread::msleep(200);

    closeThroughWindowManager({program.window()});
    QList<qulonglong> box;
    ASSERT_TRUE(waitUntil([&] { return !(box = visibleWindows(pid, known)).isEmpty(); }, 15000))
        << "no report of the failed save";
    program.terminate();
    EXPECT_TRUE(program.waitForExit(10000)) << "still waiting on " << describe(box).toStdString();
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(sanitizerReport(program.Output()), QString());
}

TEST_F(SignalDrill, SigtermDuringTheStartUpDiagnosticSavesAndEnds) {
    E2eProgram program;
    ASSERT_TRUE(program.startToDiagnostic()) << program.Output().toStdString();
    program.terminate();
    ASSERT_TRUE(program.waitForExit(10000)) << "the diagnostic dialog kept the program alive";
    const QString output = program.Output();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();
    SettingsStore after(program.settingsFile());
    EXPECT_TRUE(after.readInteger(SettingsStore::mainKey(), "X").has_value())
        << "ended without its exit save";
    EXPECT_EQ(after.readBool(SettingsStore::mainKey(), "DoNotAsk"), false);
}

}  // namespace
