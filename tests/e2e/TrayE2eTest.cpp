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
struct TrayIcon {
    qulonglong window = 0;
    QRect geometry;
};

// The program's viewable windows (the rig runs one program at a time).
QList<TrayIcon> visibleWindows() {
    QList<TrayIcon> windows;
    QProcess search;
    search.start("xdotool", {"search", "--onlyvisible", "--class", "^quillotrope$"});
    search.waitForFinished(5000);
    for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
        const qulonglong id = line.trimmed().toULongLong();
        if (!id) continue;
        const QRect r = windowGeometry(id);
        if (!r.isEmpty()) windows.append({id, r});
    }
    return windows;
}

std::optional<TrayIcon> findTrayIcon() {
    for (const TrayIcon& w : visibleWindows())
        if (w.geometry.width() <= 64 && w.geometry.height() <= 64) return w;
    return std::nullopt;
}

bool mainWindowShown() {
    for (const TrayIcon& w : visibleWindows())
        if (w.geometry.size() == QSize(80, 134)) return true;
    return false;
}

// A shell script of the given lines, made executable in `dir`; its path, or empty on failure.
QString writeScript(const QTemporaryDir& dir, const QString& name, const QByteArray& lines) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("#!/bin/sh\n" + lines + "\n") < 0 ||
        !f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return {};
    return path;
}

QByteArray iconPixels(const TrayIcon& icon) {
    return rigCommand("import", {"-window", QString::number(icon.window), "-depth", "8", "rgb:-"});
}

class TrayE2e : public E2eTest {
protected:
    TrayE2e() : E2eTest({.sinkVolume = std::nullopt}) {}

    // Starts the program and waits for its icon in the tray. E2eProgram::Start waits for the
    // window to show, which a start into the tray does not keep up: it then gives up.
    void start(E2eProgram& program, bool shown = true, const QStringList& env = {}) {
        const bool started = program.start(env);
        if (shown) {
            ASSERT_TRUE(started) << program.Output().toStdString();
        }
        ASSERT_TRUE(waitUntil([&] { return (icon = findTrayIcon()).has_value(); }))
            << "no tray icon";
        QThread::msleep(300);  // the tray host lays the icon out
        icon = findTrayIcon();
        ASSERT_TRUE(icon.has_value());
    }
    void clickIcon(const QStringList& click = {"click", "1"}) {
        const QPoint c = icon->geometry.center();
        rigCommand(
            "xdotool",
            QStringList{"mousemove", QString::number(c.x()), QString::number(c.y())} + click);
    }
    // Right-click menu of the tray icon; "Exit" is its last item.
    void exitThroughTrayMenu(const E2eProgram& program) {
        ASSERT_TRUE(openMenu(program, [&] { clickIcon({"click", "3"}); }));
        rigCommand("xdotool", {"key", "--delay", "100", "Up", "Return"});
    }

    std::optional<TrayIcon> icon;
};

TEST_F(TrayE2e, ClickHidesSecondClickShowsAndTheTrayStateSurvivesARestart) {
    {
        E2eProgram program;
        ASSERT_NO_FATAL_FAILURE(start(program));
        ASSERT_TRUE(program.isViewable());
        clickIcon();
        EXPECT_TRUE(waitUntil([&] { return !program.isViewable(); }, 3000)) << "still shown";
        clickIcon();
        EXPECT_TRUE(waitUntil([&] { return program.isViewable(); }, 3000)) << "still hidden";

        // Into the tray again and out of the program from the tray menu.
        clickIcon();
        ASSERT_TRUE(waitUntil([&] { return !program.isViewable(); }, 3000));
        exitThroughTrayMenu(program);
        ASSERT_TRUE(program.waitForExit());
        EXPECT_EQ(program.exitCode(), 0);
        SettingsStore store(program.settingsFile());
        EXPECT_EQ(store.readBool("", "FStartMinimized"), true);

        // The next start goes to the tray right away; one click brings the window back.
        E2eProgram next;
        QDir().mkpath(QFileInfo(next.settingsFile()).path());
        ASSERT_TRUE(QFile::copy(program.settingsFile(), next.settingsFile()));
        ASSERT_NO_FATAL_FAILURE(start(next, false));
        EXPECT_FALSE(mainWindowShown()) << "not minimized";
        clickIcon();
        EXPECT_TRUE(waitUntil(mainWindowShown, 3000));
    }
}

TEST_F(TrayE2e, IconFollowsTheSinksMuteFromAnyProgram) {
    E2eProgram program;
    ASSERT_NO_FATAL_FAILURE(start(program));
    const QByteArray unmuted = iconPixels(*icon);
    ASSERT_FALSE(unmuted.isEmpty());

    setSinkMute(true);  // another program mutes the output
    EXPECT_TRUE(waitUntil([&] { return iconPixels(*icon) != unmuted; }, 3000));
    const QByteArray muted = iconPixels(*icon);
    setSinkMute(false);
    EXPECT_TRUE(waitUntil([&] { return iconPixels(*icon) == unmuted; }, 3000));

    // The window's own mute button switches the icon as well.
    program.click({68, 66});
    EXPECT_TRUE(waitUntil([&] { return readSinkMute(); }, 3000));
    EXPECT_TRUE(waitUntil([&] { return iconPixels(*icon) == muted; }, 3000));
}

TEST_F(TrayE2e, DoubleClickMutesOrLaunchesAsConfigured) {
    // FDoubleClickMute on: a double click mutes the sink, the window stays.
    {
        E2eProgram program;
        SettingsStore(program.settingsFile()).writeBool("", "FDoubleClickMute", true);
        ASSERT_NO_FATAL_FAILURE(start(program));
        clickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
        EXPECT_TRUE(waitUntil([&] { return readSinkMute(); }, 3000));
        QThread::msleep(800);
        EXPECT_TRUE(program.isViewable());
    }
    setSinkMute(false);

    // Off: the configured program starts, with its arguments and nothing interpreted.
    QTemporaryDir dir;
    const QString script = writeScript(
        dir, "record", "printf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"");
    ASSERT_FALSE(script.isEmpty());
    E2eProgram program;
    SettingsStore(program.settingsFile())
        .writeString("", "DefaultPopupMenuCommand", script + " one \"two words\" ;id");
    ASSERT_NO_FATAL_FAILURE(start(program));
    clickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(script + ".args"); }, 5000)) << "not started";
    QFile args(script + ".args");
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll(), QByteArray("one\ntwo words\n;id\n"));
    EXPECT_TRUE(program.isViewable());
    EXPECT_FALSE(readSinkMute());
}

// Started as on a Wayland desktop, where the program picks the X11 platform for itself: what it
// launches still gets exactly the environment the program was started with.
TEST_F(TrayE2e, LaunchedProgramsGetTheEnvironmentTheProgramWasStartedWith) {
    QTemporaryDir dir;
    const QString script =
        writeScript(dir, "record-env", "env -0 > \"$0.tmp\" && mv \"$0.tmp\" \"$0.env\"");
    ASSERT_FALSE(script.isEmpty());
    E2eProgram program;
    SettingsStore(program.settingsFile()).writeString("", "DefaultPopupMenuCommand", script);
    ASSERT_NO_FATAL_FAILURE(start(program, true,
                                  {"QT_QPA_PLATFORM", "XDG_SESSION_TYPE=wayland",
                                   "WAYLAND_DISPLAY=quill-no-such-wayland-socket"}));
    clickIcon({"click", "--repeat", "2", "--delay", "80", "1"});
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(script + ".env"); }, 5000)) << "not started";

    // Both environments as sorted "NAME=value" lines, less what the shell sets for itself.
    const auto lines = [](QStringList entries) {
        std::vector<std::string> kept;
        entries.sort();
        for (const QString& kv : entries) {
            const QString name = kv.section(u'=', 0, 0);
            if (!name.isEmpty() && !QStringList{"PWD", "OLDPWD", "SHLVL", "_"}.contains(name))
                kept.push_back(kv.toStdString());
        }
        return kept;
    };
    QFile recorded(script + ".env");
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QStringList seen = QString::fromLocal8Bit(recorded.readAll()).split(u'\0');
    EXPECT_EQ(lines(seen), lines(program.environment().toStringList()));
    EXPECT_TRUE(seen.contains("XDG_SESSION_TYPE=wayland"));
}

// The tray menu's Output submenu on a server with two outputs: choosing the second makes it the
// default sink; when it goes away while listed, the program carries on with the one left.
TEST_F(TrayE2e, OutputChosenFromTheTrayMenuBecomesTheDefaultSink) {
    const QString module = addSink("quill_e2e_second", "Second");
    ASSERT_FALSE(module.isEmpty());
    // With the tone filter the default stays the filter, which plays into the chosen output.
    const auto defaultSink = [] { return heardSink().toStdString(); };
    ASSERT_EQ(defaultSink(), "quill_null");
    E2eProgram program;
    ASSERT_NO_FATAL_FAILURE(start(program));
    QThread::msleep(500);  // the list of outputs arrives after start-up
    const QByteArray unmuted = iconPixels(*icon);

    // Tray menu: Minimize, Mute, Loudness, Output; the submenu lists the sinks in the server's
    // order.
    ASSERT_TRUE(openMenu(program, [&] { clickIcon({"click", "3"}); }));
    rigCommand("xdotool", {"key", "--delay", "150", "Down", "Down", "Down", "Down", "Right", "Down",
                           "Return"});
    EXPECT_TRUE(waitUntil([&] { return defaultSink() == "quill_e2e_second"; }, 5000))
        << defaultSink();
    EXPECT_EQ(SettingsStore(program.settingsFile()).readString("", "FOutput").value_or(""),
              "quill_e2e_second");

    rigCommand("pactl", {"unload-module", module});
    EXPECT_TRUE(waitUntil([&] { return defaultSink() == "quill_null"; }, 5000));
    setSinkMute(true);  // the program still follows the sink that is left
    EXPECT_TRUE(waitUntil([&] { return iconPixels(*icon) != unmuted; }, 3000));
    exitThroughTrayMenu(program);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
    rigCommand("pactl", {"set-default-sink", "quill_null"});
}

}  // namespace
