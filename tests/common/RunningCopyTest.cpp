#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

#include "RunningCopyFixture.h"
#include "common/RunningCopy.h"

namespace {

class RunningCopyTest : public RunningCopyFixture {
protected:
    QString folder() const { return runtime.filePath("quillotrope"); }
};

TEST_F(RunningCopyTest, ACopyIsProvenAndComesToTheFrontWithoutDyingAndIsGoneOnceKilled) {
    QProcess& copy = helper({"copy"});
    const qint64 pid = copy.processId();
    EXPECT_TRUE(RunningCopy::isRunning(pid));
    EXPECT_EQ(RunningCopy::activate(pid), RunningCopy::Reply::Done);
    ASSERT_TRUE(copy.canReadLine() || copy.waitForReadyRead(5000));
    EXPECT_EQ(copy.readLine(), "activated\n");
    EXPECT_EQ(copy.state(), QProcess::Running) << "the hand-over ended the copy";

    copy.kill();  // as a crash: its lock and socket stay behind
    copy.waitForFinished();
    EXPECT_FALSE(RunningCopy::isRunning(pid));
    EXPECT_EQ(RunningCopy::activate(pid), RunningCopy::Reply::NotACopy);
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
        << "the dead copy's files stayed";
}

TEST_F(RunningCopyTest, ACopyThatDoesNotComeToTheFrontIsACopyThatFailed) {
    const qint64 pid = helper({"deaf"}).processId();
    EXPECT_TRUE(RunningCopy::isRunning(pid));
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
        EXPECT_FALSE(RunningCopy::isRunning(pid));
        EXPECT_EQ(RunningCopy::activate(pid), RunningCopy::Reply::NotACopy);
    }
    for (auto& p : processes) EXPECT_EQ(p->state(), QProcess::Running) << "a stranger died";
}

TEST_F(RunningCopyTest, TheFolderIsTheUsersOwnWithMode0700OrNone) {
    QTemporaryDir elsewhere;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool usable;
    };
    std::vector<Case> cases = {
        {"missing: made", [] {}, true},
        {"open to others", [this] { ::mkdir(QFile::encodeName(folder()), 0755); }, false},
        {"a link to a folder of ours", [&] { QFile::link(elsewhere.path(), folder()); }, false},
    };
    if (::geteuid() == 0)  // only root can give a folder away
        cases.push_back({"another user's",
                         [this] {
                             ::mkdir(QFile::encodeName(folder()), 0700);
                             ASSERT_EQ(::chown(QFile::encodeName(folder()), 65534, 65534), 0);
                         },
                         false});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder());
        QDir(folder()).removeRecursively();
        c.prepare();
        QString error;
        EXPECT_EQ(RunningCopy::folder(&error), c.usable ? folder() : QString());
        RunningCopy copy;
        EXPECT_EQ(copy.listen(), c.usable) << copy.errorString().toStdString();
        if (!c.usable) {
            EXPECT_TRUE(error.contains("mode 0700")) << error.toStdString();
        }
    }

    // Without a runtime folder: one of the user's own in the temporary folder.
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
