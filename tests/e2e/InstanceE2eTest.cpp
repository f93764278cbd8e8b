// One running copy: a second start brings the running copy's window back to the front and
// ends with status 0, without touching the settings; on the session bus, and through the lock
// file next to the settings where there is no bus.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "E2eProgram.h"

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(InstanceE2e, ASecondStartBringsTheRunningWindowToTheFrontAndEnds) {
    const struct {
        const char* how;
        QStringList env;
    } cases[] = {
        {"session bus", {}},
        {"lock file", {"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/quill-bus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        E2eProgram first;
        ASSERT_TRUE(first.start(c.env)) << first.Output().toStdString();
        first.click({70, 7});  // the minimize button: into the tray
        ASSERT_TRUE(waitUntil([&] { return !first.isViewable(); }));
        const QByteArray settings = contents(first.settingsFile());
        const QDateTime written = QFileInfo(first.settingsFile()).lastModified();

        E2eProgram second;
        ASSERT_TRUE(second.launch(c.env + QStringList{"XDG_CONFIG_HOME=" + first.configHome()}));
        ASSERT_TRUE(second.waitForExit(15000));
        EXPECT_EQ(second.exitCode(), 0) << second.Output().toStdString();

        EXPECT_TRUE(waitUntil([&] { return first.isViewable(); }))
            << "the window stayed in the tray";
        const QList<QByteArray> stacking =
            rigCommand("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).trimmed().split(' ');
        ASSERT_FALSE(stacking.isEmpty());
        EXPECT_EQ(stacking.last().toULongLong(nullptr, 16), first.window()) << "not on top";

        // Only the running copy's settings file, as it was: the second copy wrote nothing.
        EXPECT_EQ(contents(first.settingsFile()), settings);
        EXPECT_EQ(QFileInfo(first.settingsFile()).lastModified(), written);
        QStringList folder = QDir(QFileInfo(first.settingsFile()).path())
                                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        folder.removeAll("instance.lock");  // held by the first copy where there is no bus
        EXPECT_EQ(folder, QStringList{"Quillotrope.conf"});
        EXPECT_TRUE(QDir(second.configHome()).isEmpty());

        first.terminate();
        ASSERT_TRUE(first.waitForExit());
        EXPECT_EQ(first.exitCode(), 0) << first.Output().toStdString();
    }
}

}  // namespace
