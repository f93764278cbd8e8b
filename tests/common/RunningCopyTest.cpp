#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "RunningCopyFixture.h"
#include "SilentConnections.h"
#include "common/RunningCopy.h"

namespace {

class RunningCopyTest : public RunningCopyFixture {
protected:
    QString folder() const { return runtime.filePath("quillotrope"); }
};

TEST_F(RunningCopyTest, ACopyIsProvenAndComesToTheFrontWithoutDyingAndIsGoneOnceKilled) {
    QProcess& copy = helper({"copy"});
    const qint64 pid = copy.processId();
    EXPECT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Running);
    EXPECT_EQ(RunningCopy::activate(pid), RunningCopy::Reply::Done);
    ASSERT_TRUE(copy.canReadLine() || copy.waitForReadyRead(5000));
    EXPECT_EQ(copy.readLine(), "activated\n");
    EXPECT_EQ(copy.state(), QProcess::Running) << "the hand-over ended the copy";

    copy.kill();  // as a crash: its lock and socket stay behind
    copy.waitForFinished();
    EXPECT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Gone);
    EXPECT_EQ(RunningCopy::activate(pid), RunningCopy::Reply::NotACopy);
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "the dead copy's files stayed";
}

TEST_F(RunningCopyTest, ACopyThatDoesNotComeToTheFrontIsACopyThatFailed) {
    const qint64 pid = helper({"deaf"}).processId();
    EXPECT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Running);
    EXPECT_EQ(RunningCopy::activate(pid), RunningCopy::Reply::Failed);
}

TEST_F(RunningCopyTest, NoOtherProcessCountsAsACopyAndNoneIsHarmed) {
    const struct {
        const char* what;
        std::function<qint64()> process;
    } cases[] = {
        {"the init process", [] { return qint64(1); }},
        {"a process of this user that does not answer",
         [this] { return run("sleep", {"60"}).processId(); }},
        {"a process that answers as another program",
         [this] { return helper({"wrong-answer"}).processId(); }},
        {"a process whose socket another process holds",
         [this] {
             const qint64 pid = run("sleep", {"60"}).processId();
             helper({"other-pid", QString::number(pid)});
             return pid;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 pid = c.process();
        EXPECT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Gone);
        EXPECT_EQ(RunningCopy::activate(pid), RunningCopy::Reply::NotACopy);
    }
    for (auto& p : processes) EXPECT_EQ(p->state(), QProcess::Running) << "a stranger died";
}

// What another copy of this program says of `pid`, where the kernel's word decides.
QByteArray provenBySameProgram(QProcess& asker) {
    asker.waitForFinished(10000);
    return asker.readAllStandardOutput();
}

// A process that does not answer is gone only where the kernel says so: it is no more, or it is
// another user's, or it runs another program. A copy of this program that is stopped or has no
// socket is not gone.
TEST_F(RunningCopyTest, WhatDoesNotAnswerIsGoneOnlyOnTheKernelsWord) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quill-bus");
    const auto prove = [this](qint64 pid) {
        return provenBySameProgram(run(RUNNING_COPY_HELPER, {"prove", QString::number(pid)}));
    };
    QProcess& stopped = helper({"copy"});
    ASSERT_EQ(::kill(pid_t(stopped.processId()), SIGSTOP), 0);
    QThread::msleep(2000);
    EXPECT_EQ(prove(stopped.processId()), "cannot tell\n") << "a stopped copy";
    ASSERT_EQ(::kill(pid_t(stopped.processId()), SIGCONT), 0);
    EXPECT_EQ(prove(stopped.processId()), "running\n") << "a copy that was stopped";

    EXPECT_EQ(prove(helper({"idle"}).processId()), "cannot tell\n") << "a copy with no socket";
    EXPECT_EQ(prove(run("sleep", {"60"}).processId()), "gone\n") << "another program";
    QProcess& killed = helper({"copy"});
    const qint64 killedPid = killed.processId();
    killed.kill();
    killed.waitForFinished();
    EXPECT_EQ(prove(killedPid), "gone\n") << "a copy that was killed";
    if (::geteuid() == 0) {  // only root can run a process as another user
        QProcess& stranger = run("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups",
                                             RUNNING_COPY_HELPER, "idle"});
        ASSERT_TRUE(waitForLine(stranger, "ready\n"));
        EXPECT_EQ(prove(stranger.processId()), "gone\n") << "this program run by another user";
    }
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
}

// A flood of connections that say nothing holds the copy up only while it lasts: at the
// desktop's usual descriptor limit, and with fewer descriptors than the connections it would
// hold.
TEST_F(RunningCopyTest, ACopyAnswersAgainOnceAFloodOfSilentConnectionsEnds) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 4096);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    ASSERT_GE(limit.rlim_cur, 1200u);
    const struct {
        const char* limit;
        int descriptors;
    } cases[] = {{"the desktop's", 1024}, {"fewer than the connections it holds", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        QProcess& copy =
            run("sh", {"-c", QStringLiteral("ulimit -n %1 && exec \"$0\" copy").arg(c.descriptors),
                       RUNNING_COPY_HELPER});
        ASSERT_TRUE(waitForLine(copy, "ready\n"));
        const qint64 pid = copy.processId();
        const std::vector<int> flood = floodWithSilentConnections(
            QStringLiteral("%1/%2.socket").arg(folder()).arg(pid), 1100, 4000);
        for (const int fd : flood) ::close(fd);
        EXPECT_GT(flood.size(), 80u) << "the flood did not reach the copy";
        EXPECT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Running)
            << "after " << flood.size() << " silent connections";
        EXPECT_EQ(RunningCopy::activate(pid), RunningCopy::Reply::Done);
    }
}

// A copy with no descriptor left to accept with refuses each connection at once rather than
// leaving the queue full, and answers again once it has descriptors.
TEST_F(RunningCopyTest, ACopyOutOfDescriptorsRefusesAtOnceAndAnswersOnceItHasSome) {
    QProcess& copy = helper({"crowded"});
    const qint64 pid = copy.processId();
    const QString socket = QStringLiteral("%1/%2.socket").arg(folder()).arg(pid);
    for (int i = 0; i < 3 * 64; ++i) {  // more than the queue holds
        const int fd = connectTo(socket);
        ASSERT_GE(fd, 0) << "connection " << i << ": " << std::strerror(errno);
        ::close(fd);
    }
    const int asked = connectTo(socket);
    ASSERT_GE(asked, 0);
    const timeval patience{5, 0};
    ::setsockopt(asked, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    char byte;
    EXPECT_EQ(::recv(asked, &byte, 1, 0), 0) << "not refused";  // the copy hung up
    ::close(asked);
    copy.write("\n");
    ASSERT_TRUE(waitForLine(copy, "uncrowded\n"));
    EXPECT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Running);
}

// A line longer than any question ends the connection before it costs memory.
TEST_F(RunningCopyTest, AnEndlessLineIsRefusedWithoutCostingMemory) {
    QProcess& copy = helper({"copy"});
    const qint64 pid = copy.processId();
    const auto residentKb = [pid] {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly)) return -1LL;
        for (QByteArray line; !(line = status.readLine()).isEmpty();)
            if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ')[0].toLongLong();
        return -1LL;
    };
    // Measured once the copy has answered, so that what answering costs counts before.
    ASSERT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Running);
    const long long before = residentKb();

    const int fd = connectTo(QStringLiteral("%1/%2.socket").arg(folder()).arg(pid));
    ASSERT_GE(fd, 0);
    const timeval patience{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
    const std::vector<char> block(1 << 20, 'q');  // 1 MB, no newline
    qint64 sent = 0;
    bool refused = false;
    for (int i = 0; i < 64 && !refused; ++i) {
        const ssize_t n = ::send(fd, block.data(), block.size(), MSG_NOSIGNAL);
        refused = n < 0 && (errno == EPIPE || errno == ECONNRESET);
        if (n > 0) sent += n;
    }
    ::close(fd);
    EXPECT_TRUE(refused) << "the copy read " << sent << " bytes of one line";
    const long long after = residentKb();
    EXPECT_LT(after - before, 1024) << before << " kB before, " << after << " kB after";
    EXPECT_EQ(RunningCopy::prove(pid), RunningCopy::Proof::Running);
}

// A folder another user could change, or could have made, is passed over: the copy answers from
// a folder of the user's own and is found there.
TEST_F(RunningCopyTest, AFolderThatIsNotTheUsersOwnIsPassedOverForOneOfItsOwn) {
    const QByteArray runtimeDir = runtime.path().toLocal8Bit();
    const auto give = [](const QString& path) {
        ASSERT_EQ(::chown(QFile::encodeName(path), 65534, 65534), 0);
    };
    struct Case {
        const char* what;
        std::function<void(const QString& runtimeDir, const QString& temp)> prepare;
        bool withRuntime = true;
        // The folder passed over: the runtime folder's, or the shared temporary one.
        enum { Runtime, Shared, None } passedOver = Runtime;
    };
    const QString shared = QStringLiteral("quillotrope-%1").arg(::geteuid());
    std::vector<Case> cases = {
        {"the folder open to others",
         [](const QString& r, const QString&) {
             ::mkdir(QFile::encodeName(r + "/quillotrope"), 0755);
         }},
        {"the folder a link to a folder of ours",
         [](const QString& r, const QString& t) { QFile::link(t, r + "/quillotrope"); }},
        {"the runtime folder open to all",
         [](const QString& r, const QString&) { ::chmod(QFile::encodeName(r), 0777); }},
        {"the runtime folder a link to a folder of ours",
         [](const QString& r, const QString& t) {
             QDir(r).removeRecursively();
             QFile::link(t, r);
         }},
        {"the runtime folder a file",
         [](const QString& r, const QString&) {
             QDir(r).removeRecursively();
             QFile f(r);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         }},
        // (root writes in a read-only folder all the same)
        {"the runtime folder read-only",
         [](const QString& r, const QString&) { ::chmod(QFile::encodeName(r), 0500); }, true,
         ::geteuid() == 0 ? Case::None : Case::Runtime},
        {"no runtime folder and the shared temporary one open to all",
         [shared](const QString&, const QString& t) {
             ::mkdir(QFile::encodeName(t + "/" + shared), 0777);
             ::chmod(QFile::encodeName(t + "/" + shared), 0777);
         },
         false, Case::Shared},
    };
    if (::geteuid() == 0) {  // only root can give a folder away
        cases.push_back({"the runtime folder another user's",
                         [give](const QString& r, const QString&) { give(r); }});
        cases.push_back({"the folder another user's", [give](const QString& r, const QString&) {
                             ::mkdir(QFile::encodeName(r + "/quillotrope"), 0700);
                             give(r + "/quillotrope");
                         }});
        cases.push_back({"no runtime folder and the shared temporary one made by another user",
                         [give, shared](const QString&, const QString& t) {
                             ::mkdir(QFile::encodeName(t + "/" + shared), 0700);
                             give(t + "/" + shared);
                         },
                         false, Case::Shared});
    }
    QTemporaryDir places;  // each case's runtime folder and temporary folder
    ASSERT_TRUE(places.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir place(places.filePath("case-XXXXXX"));
        const QString runtimePath = place.filePath("runtime"), temp = place.filePath("tmp");
        ASSERT_TRUE(QDir().mkpath(runtimePath) && QDir().mkpath(temp));
        ::chmod(QFile::encodeName(runtimePath), 0700);
        c.prepare(runtimePath, temp);
        if (c.withRuntime)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimePath));
        else
            qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", QFile::encodeName(temp));

        const QString used = RunningCopy::folder();
        struct stat st;
        ASSERT_EQ(::lstat(QFile::encodeName(used), &st), 0) << used.toStdString();
        EXPECT_TRUE(S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700)
            << used.toStdString();
        if (c.passedOver == Case::Runtime) {
            EXPECT_NE(used, runtimePath + "/quillotrope");
        } else if (c.passedOver == Case::Shared) {
            EXPECT_NE(used, temp + "/" + shared);
        }
        QProcess& copy = helper({"copy"});
        EXPECT_EQ(RunningCopy::prove(copy.processId()), RunningCopy::Proof::Running);
        EXPECT_EQ(RunningCopy::activate(copy.processId()), RunningCopy::Reply::Done);
        copy.kill();
        copy.waitForFinished();
        ::chmod(QFile::encodeName(runtimePath), 0700);  // so that the case's folder goes
    }
    qunsetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", runtimeDir);
}

// The folders that are fine are used as they are: the runtime folder's, else the shared
// temporary one.
TEST_F(RunningCopyTest, TheUsersOwnFoldersAreUsedAsTheyAre) {
    EXPECT_EQ(RunningCopy::folder(), folder());
    QTemporaryDir elsewhere;
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", elsewhere.path().toLocal8Bit());
    const QString fallback = elsewhere.filePath(QStringLiteral("quillotrope-%1").arg(::geteuid()));
    EXPECT_EQ(RunningCopy::folder(), fallback);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(fallback), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    qunsetenv("TMPDIR");
}

}  // namespace
