// The tray host ends while the window is hidden in it.
#include <signal.h>

#include <QFile>
#include <QProcess>

#include "Drill.h"
#include "settings/SettingsStore.h"

namespace {

using TrayLostDrill = Drill;

// The rig's tray host, by the PID the rig saved.
qint64 rigTrayerPid() {
    QFile pids(qEnvironmentVariable("QUILL_RIG_DIR") + "/pids");
    if (!pids.open(QIODevice::ReadOnly)) return 0;
    qint64 pid = 0;
    for (const QByteArray& line : pids.readAll().split('\n'))
        if (line.endsWith(" trayer")) pid = line.split(' ').front().toLongLong();
    return pid;
}

bool trayOwned() {
    QProcess p;
    p.start(qEnvironmentVariable("QUILL_RIG_DIR") + "/selection_owner", {"_NET_SYSTEM_TRAY_S0"});
    return p.waitForFinished(5000) && p.exitCode() == 0;
}

// Starts the tray host again as the rig does, and tells the rig, so that its stop ends it.
void restartTrayer() {
    const QString dir = qEnvironmentVariable("QUILL_RIG_DIR");
    qint64 pid = 0;
    QProcess trayer;
    trayer.setProgram("trayer");
    trayer.setArguments({"--edge", "bottom", "--align", "right", "--widthtype", "pixel", "--width",
                         "240", "--heighttype", "pixel", "--height", "32", "--SetDockType", "true",
                         "--SetPartialStrut", "true", "--expand", "true"});
    trayer.setStandardOutputFile(dir + "/log/trayer.log", QIODevice::Append);
    trayer.setStandardErrorFile(dir + "/log/trayer.log", QIODevice::Append);
    ASSERT_TRUE(trayer.startDetached(&pid));
    QFile pids(dir + "/pids");
    ASSERT_TRUE(pids.open(QIODevice::Append));
    pids.write(QByteArray::number(pid) + " trayer\n");
    pids.close();
    ASSERT_TRUE(waitUntil(trayOwned, 20000)) << "the tray host did not come back";
}

TEST_F(TrayLostDrill, AWindowHiddenInAVanishedTrayComesBackAndTheIconReturns) {
    const qint64 trayer = rigTrayerPid();
    if (trayer == 0 || !trayOwned()) GTEST_SKIP() << "needs the rig's tray host";
    E2eProgram program;
    SettingsStore(program.settingsFile())
        .writeBool(SettingsStore::mainKey(), "FStartMinimized", true);
    ASSERT_TRUE(program.startHidden()) << program.Output().toStdString();
    ASSERT_TRUE(waitUntil([&] { return !program.isViewable(); })) << "did not start in the tray";

    ASSERT_EQ(::kill(pid_t(trayer), SIGTERM), 0);
    ASSERT_TRUE(waitUntil([] { return !trayOwned(); }));
    const bool back = waitUntil([&] { return program.isViewable(); }, 5000);
    restartTrayer();
    EXPECT_TRUE(back) << "the window stayed hidden with no tray to bring it back";

    // The icon is embedded in the new tray: a small window of the program's is shown again.
    EXPECT_TRUE(waitUntil(
        [&] {
            for (const qulonglong w : otherWindows(program.window()))
                if (windowGeometry(w).width() <= 48) return true;
            return false;
        },
        10000))
        << describe(otherWindows(program.window())).toStdString();
    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(sanitizerReport(program.Output()), QString());
}

}  // namespace
