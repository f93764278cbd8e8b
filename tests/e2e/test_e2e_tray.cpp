// The real program's tray icon under the rig's tray host: clicks on the embedded icon, the
// icon following the sink's mute state, and the state kept across a restart.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "E2eProgram.h"
#include "settings/SettingsStore.h"

namespace {

// The program's embedded tray icon: its one small viewable window besides the main window.
struct TTrayIcon {
    qulonglong Window = 0;
    QRect Geometry;
};

// The program's viewable windows (the rig runs one program at a time).
QList<TTrayIcon> VisibleWindows() {
    QList<TTrayIcon> windows;
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--class", "^quillotrope$"});
    search.waitForFinished(5000);
    for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
        const qulonglong id = line.trimmed().toULongLong();
        if (!id) continue;
        QProcess geometry;
        geometry.start("xdotool", {"getwindowgeometry", "--shell", QString::number(id)});
        geometry.waitForFinished(5000);
        QRect r;
        for (const QByteArray& kv : geometry.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> p = kv.split('=');
            if (p.size() != 2) continue;
            if (p[0] == "X") r.moveLeft(p[1].toInt());
            if (p[0] == "Y") r.moveTop(p[1].toInt());
            if (p[0] == "WIDTH") r.setWidth(p[1].toInt());
            if (p[0] == "HEIGHT") r.setHeight(p[1].toInt());
        }
        if (!r.isEmpty()) windows.append({id, r});
    }
    return windows;
}

std::optional<TTrayIcon> FindTrayIcon() {
    for (const TTrayIcon& w : VisibleWindows())
        if (w.Geometry.width() <= 64 && w.Geometry.height() <= 64) return w;
    return std::nullopt;
}

bool MainWindowShown() {
    for (const TTrayIcon& w : VisibleWindows())
        if (w.Geometry.size() == QSize(80, 134)) return true;
    return false;
}

QByteArray IconPixels(const TTrayIcon& icon) {
    return RigCommand("import", {"-window", QString::number(icon.Window), "-depth", "8", "rgb:-"});
}

class TrayE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "needs the test rig (scripts/rig start)";
        SetSinkMute(false);
        RigCommand("xdotool", {"mousemove", "0", "0"});
    }
    void TearDown() override { SetSinkMute(false); }

    // Starts the program and waits for its icon in the tray. E2eProgram::Start waits for the
    // window to show, which a start into the tray does not keep up: it then gives up.
    void Start(E2eProgram& program, bool shown = true) {
        const bool started = program.Start();
        if (shown) {
            ASSERT_TRUE(started) << program.Output().toStdString();
        }
        ASSERT_TRUE(WaitUntil([&] { return (icon = FindTrayIcon()).has_value(); }))
            << "no tray icon";
        QThread::msleep(300);  // the tray host lays the icon out
        icon = FindTrayIcon();
        ASSERT_TRUE(icon.has_value());
    }
    void ClickIcon(const QStringList& click = {"click", "1"}) {
        const QPoint c = icon->Geometry.center();
        RigCommand(
            "xdotool",
            QStringList{"mousemove", QString::number(c.x()), QString::number(c.y())} + click);
    }
    // Right-click menu of the tray icon; "Exit" is its last item.
    void ExitThroughTrayMenu() {
        ClickIcon({"click", "3"});
        QThread::msleep(400);
        RigCommand("xdotool", {"key", "--delay", "100", "Up", "Return"});
    }

    std::optional<TTrayIcon> icon;
};

TEST_F(TrayE2e, ClickHidesSecondClickShowsAndTheTrayStateSurvivesARestart) {
    {
        E2eProgram program;
        ASSERT_NO_FATAL_FAILURE(Start(program));
        ASSERT_TRUE(program.IsViewable());
        ClickIcon();
        EXPECT_TRUE(WaitUntil([&] { return !program.IsViewable(); }, 3000)) << "still shown";
        ClickIcon();
        EXPECT_TRUE(WaitUntil([&] { return program.IsViewable(); }, 3000)) << "still hidden";

        // Into the tray again and out of the program from the tray menu.
        ClickIcon();
        ASSERT_TRUE(WaitUntil([&] { return !program.IsViewable(); }, 3000));
        ExitThroughTrayMenu();
        ASSERT_TRUE(program.WaitForExit());
        EXPECT_EQ(program.ExitCode(), 0);
        SettingsStore store(program.SettingsFile());
        EXPECT_EQ(store.readBool("", "FStartMinimized"), true);

        // The next start goes to the tray right away; one click brings the window back.
        E2eProgram next;
        QDir().mkpath(QFileInfo(next.SettingsFile()).path());
        ASSERT_TRUE(QFile::copy(program.SettingsFile(), next.SettingsFile()));
        ASSERT_NO_FATAL_FAILURE(Start(next, false));
        EXPECT_FALSE(MainWindowShown()) << "not minimized";
        ClickIcon();
        EXPECT_TRUE(WaitUntil(MainWindowShown, 3000));
    }
}

TEST_F(TrayE2e, IconFollowsTheSinksMuteFromAnyProgram) {
    E2eProgram program;
    ASSERT_NO_FATAL_FAILURE(Start(program));
    const QByteArray unmuted = IconPixels(*icon);
    ASSERT_FALSE(unmuted.isEmpty());

    SetSinkMute(true);  // another program mutes the output
    EXPECT_TRUE(WaitUntil([&] { return IconPixels(*icon) != unmuted; }, 3000));
    const QByteArray muted = IconPixels(*icon);
    SetSinkMute(false);
    EXPECT_TRUE(WaitUntil([&] { return IconPixels(*icon) == unmuted; }, 3000));

    // The window's own mute button switches the icon as well.
    program.Click({68, 66});
    EXPECT_TRUE(WaitUntil([&] { return ReadSinkMute(); }, 3000));
    EXPECT_TRUE(WaitUntil([&] { return IconPixels(*icon) == muted; }, 3000));
}

TEST_F(TrayE2e, DoubleClickMutesOrLaunchesAsConfigured) {
    // FDoubleClickMute on: a double click mutes the sink, the window stays.
    {
        E2eProgram program;
        SettingsStore(program.SettingsFile()).writeBool("", "FDoubleClickMute", true);
        ASSERT_NO_FATAL_FAILURE(Start(program));
        ClickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
        EXPECT_TRUE(WaitUntil([&] { return ReadSinkMute(); }, 3000));
        QThread::msleep(800);
        EXPECT_TRUE(program.IsViewable());
    }
    SetSinkMute(false);

    // Off: the configured program starts, with its arguments and nothing interpreted.
    QTemporaryDir dir;
    const QString script = dir.filePath("record");
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n");
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    E2eProgram program;
    SettingsStore(program.SettingsFile())
        .writeString("", "DefaultPopupMenuCommand", script + " one \"two words\" ;id");
    ASSERT_NO_FATAL_FAILURE(Start(program));
    ClickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(script + ".args"); }, 5000)) << "not started";
    QFile args(script + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("one\ntwo words\n;id\n"));
    EXPECT_TRUE(program.IsViewable());
    EXPECT_FALSE(ReadSinkMute());
}

}  // namespace
