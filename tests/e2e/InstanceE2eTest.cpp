// One running copy: a second start brings the running copy's window back to the front and
// ends with status 0, without touching the settings, whether the copies have a session bus or
// not; a process that the lock file names but that is no copy of ours is never touched; a
// launcher on the session bus brings the window to the front too.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QVariantMap>
#include <csignal>
#include <vector>

#include "E2eProgram.h"

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(InstanceE2e, ASecondStartBringsTheRunningWindowToTheFrontAndEnds) {
    const QStringList noBus{"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/quill-bus"};
    const struct {
        const char* how;
        QStringList firstEnv, secondEnv;
    } cases[] = {
        {"session bus", {}, {}},
        {"without a bus", noBus, noBus},
        {"a copy on the bus, a start without", {}, noBus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        E2eProgram first;
        ASSERT_TRUE(first.start(c.firstEnv)) << first.Output().toStdString();
        first.click({70, 7});  // the minimize button: into the tray
        ASSERT_TRUE(waitUntil([&] { return !first.isViewable(); }));
        const QByteArray settings = contents(first.settingsFile());
        const QDateTime written = QFileInfo(first.settingsFile()).lastModified();

        E2eProgram second;
        ASSERT_TRUE(
            second.launch(c.secondEnv + QStringList{"XDG_CONFIG_HOME=" + first.configHome()}));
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
        folder.removeAll("instance.lock");  // held by the first copy
        EXPECT_EQ(folder, QStringList{"Quillotrope.conf"});
        EXPECT_TRUE(QDir(second.configHome()).isEmpty());

        first.terminate();
        ASSERT_TRUE(first.waitForExit());
        EXPECT_EQ(first.exitCode(), 0) << first.Output().toStdString();
    }
}

// The name on the session bus is what launchers look for: its Activate brings the window back
// to the front, as a later start does.
TEST(InstanceE2e, ALauncherOnTheSessionBusBringsTheWindowToTheFront) {
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    program.click({70, 7});  // the minimize button: into the tray
    ASSERT_TRUE(waitUntil([&] { return !program.isViewable(); }));
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString name = QStringLiteral("org.quillotrope.Quillotrope");
    ASSERT_EQ(bus.interface()->servicePid(name).value(), uint(program.processId()))
        << "the program does not own " << name.toStdString();

    QDBusMessage activate = QDBusMessage::createMethodCall(
        name, "/org/quillotrope/Quillotrope", "org.freedesktop.Application", "Activate");
    activate << QVariantMap();
    const QDBusMessage reply = bus.call(activate, QDBus::Block, 5000);
    EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_TRUE(waitUntil([&] { return program.isViewable(); })) << "the window stayed in the tray";
    program.terminate();
    EXPECT_TRUE(program.waitForExit());
}

// A lock file left behind that names a live process which is no copy of ours (a harmless
// program that only carries the name, of another user or of this one): the start leaves it
// alone and runs as the first copy.
TEST(InstanceE2e, AStrangerNamedInTheLockFileIsLeftAloneAndTheStartRuns) {
    QTemporaryDir bin;  // where another user may run the stranger from
    ASSERT_TRUE(bin.isValid());
    QFile::setPermissions(bin.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther | QFileDevice::ReadGroup |
                                          QFileDevice::ExeGroup);
    const QString stranger = bin.filePath("quillotrope");
    ASSERT_TRUE(QFile::copy("/bin/sleep", stranger));

    struct Case {
        const char* who;
        QStringList command;
    };
    std::vector<Case> cases = {{"this user's", {stranger, "60"}}};
    if (::geteuid() == 0)
        cases.push_back(
            {"another user's",
             {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", stranger, "60"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        QProcess sleeper;
        sleeper.start(c.command.first(), c.command.mid(1));
        ASSERT_TRUE(sleeper.waitForStarted());
        E2eProgram program;
        const QString lockFile = QFileInfo(program.settingsFile()).dir().filePath("instance.lock");
        QDir().mkpath(QFileInfo(lockFile).path());
        QFile lock(lockFile);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(QByteArray::number(sleeper.processId()) + "\nquillotrope\n\n");
        lock.close();

        EXPECT_TRUE(program.start({"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/quill-bus"}))
            << "the start did not run as the first copy: " << program.Output().toStdString();
        EXPECT_EQ(sleeper.state(), QProcess::Running) << "the stranger was signalled";
        EXPECT_FALSE(sleeper.waitForFinished(500)) << "exit status " << sleeper.exitCode();
        program.terminate();
        EXPECT_TRUE(program.waitForExit());
        sleeper.kill();
        sleeper.waitForFinished();
    }
}

// A copy that answers as one but does not come to the front: the new start says so and ends
// with status 1, and the copy lives on.
TEST(InstanceE2e, ACopyThatDoesNotComeToTheFrontIsSaidAndTheStartEndsWithStatusOne) {
    QProcess deaf;
    deaf.start(RUNNING_COPY_HELPER, {"deaf"});
    ASSERT_TRUE(deaf.waitForReadyRead(5000));
    ASSERT_EQ(deaf.readLine(), "ready\n");
    E2eProgram program;
    const QString lockFile = QFileInfo(program.settingsFile()).dir().filePath("instance.lock");
    QDir().mkpath(QFileInfo(lockFile).path());
    QProcess holder;  // holds the lock file that names the copy, as the copy itself would
    holder.start("flock", {lockFile, "sleep", "60"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return QFileInfo::exists(lockFile); }));
    QFile lock(lockFile);
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(QByteArray::number(deaf.processId()) + "\n");
    lock.close();

    ASSERT_TRUE(program.launch({"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/quill-bus"}));
    ASSERT_TRUE(program.waitForExit(15000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(program.Output().contains(
        QStringLiteral("a copy is already running but does not answer (process %1 did not bring "
                       "its window to the front)")
            .arg(deaf.processId())));
    EXPECT_EQ(deaf.state(), QProcess::Running);
    deaf.kill();
    deaf.waitForFinished();
    holder.kill();
    holder.waitForFinished();
}

// A copy that is stopped cannot answer, but it is no less running: a new start does not take
// its lock and run beside it, it says so and ends with status 1.
TEST(InstanceE2e, AStoppedCopyIsNotTakenForGone) {
    const QStringList noBus{"DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/quill-bus"};
    E2eProgram first;
    ASSERT_TRUE(first.start(noBus)) << first.Output().toStdString();
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);
    QThread::msleep(2000);

    E2eProgram second;
    ASSERT_TRUE(second.launch(noBus + QStringList{"XDG_CONFIG_HOME=" + first.configHome()}));
    ASSERT_TRUE(second.waitForExit(15000));
    EXPECT_EQ(second.exitCode(), 1) << second.Output().toStdString();
    EXPECT_TRUE(second.Output().contains(
        QStringLiteral("process %1 did not bring its window to the front").arg(first.processId())))
        << second.Output().toStdString();

    ASSERT_EQ(::kill(pid_t(first.processId()), SIGCONT), 0);
    first.terminate();
    ASSERT_TRUE(first.waitForExit());
    EXPECT_EQ(first.exitCode(), 0) << first.Output().toStdString();
}

}  // namespace
