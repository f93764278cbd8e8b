// The claim on the lock file beside the settings when the lock is stale, against real processes
// (running_copy_helper) in a runtime folder and a settings folder of the test's own, without a
// session bus. The hand-over between copies of the real program is tested on the rig
// (tests/e2e/InstanceE2eTest.cpp).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "RunningCopyFixture.h"
#include "app/SingleInstance.h"
#include "common/FileLock.h"

using Claim = SingleInstance::Claim;

void PrintTo(Claim claim, std::ostream* out) {
    *out << (claim == Claim::Primary      ? "Primary"
             : claim == Claim::HandedOver ? "HandedOver"
                                          : "Failed");
}

namespace {

// A settings folder of the test's own beside the runtime folder.
class SingleInstanceTest : public RunningCopyFixture {
protected:
    QTemporaryDir config;

    static void SetUpTestSuite() {
        // The bus proves nothing either way; without one the test sees only what does.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quill-bus");
    }
    void SetUp() override {
        RunningCopyFixture::SetUp();
        ASSERT_TRUE(config.isValid());
    }

    QString lockFile() const { return config.filePath("instance.lock"); }
    std::string lockContents() const {
        QFile f(lockFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
    // Holds the lock file as a copy of the program holds it, naming `pid`.
    std::unique_ptr<FileLock> holdLock(qint64 pid) {
        auto lock = std::make_unique<FileLock>(lockFile());
        EXPECT_TRUE(lock->lock(0));
        EXPECT_TRUE(lock->setContents(QByteArray::number(pid) + '\n'));
        return lock;
    }
};

// The lock is held by a process that does not answer as a copy (it hangs up once the test has
// acted). Meanwhile another start may clear the stale lock and take its place: then that start
// is the running copy, whether it answers yet or not, and its lock stays.
TEST_F(SingleInstanceTest, AStaleLockIsTakenUnlessAnotherStartTookItsPlaceFirst) {
    struct Case {
        const char* meanwhile;
        std::function<QProcess*()> otherStart;  // the process whose lock takes the place
        Claim expected;
    };
    const Case cases[] = {
        {"no other start", [] { return nullptr; }, Claim::Primary},
        {"a copy took its place", [this] { return &helper({"copy"}); }, Claim::HandedOver},
        {"a start took its place that does not answer yet",
         [this] { return &run("sleep", {"60"}); }, Claim::Failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        QProcess& stale = helper({"hang-up"});
        std::unique_ptr<FileLock> staleLock = holdLock(stale.processId());
        SingleInstance instance(lockFile());
        Claim claim{};
        std::unique_ptr<QThread> thread(QThread::create([&] { claim = instance.claim(); }));
        thread->start();

        const bool asked = waitForLine(stale, "asked\n");
        QProcess* other = asked ? c.otherStart() : nullptr;
        std::unique_ptr<FileLock> otherLock;
        if (other) {
            QFile::remove(lockFile());
            otherLock = holdLock(other->processId());
        }
        stale.write("\n");
        stale.waitForBytesWritten();
        ASSERT_TRUE(thread->wait(10000));
        ASSERT_TRUE(asked) << "the claim did not ask the lock's holder";

        EXPECT_EQ(claim, c.expected) << instance.errorString().toStdString();
        const qint64 owner = other ? other->processId() : ::getpid();
        EXPECT_EQ(lockContents(), std::to_string(owner) + '\n') << "not the lock of " << owner;
        if (c.expected == Claim::HandedOver) {
            EXPECT_TRUE(waitForLine(*other, "activated\n"));
        }
        if (c.expected == Claim::Failed) {
            EXPECT_TRUE(instance.errorString().contains(QStringLiteral("process %1").arg(owner)))
                << instance.errorString().toStdString();
        }
        EXPECT_EQ(QDir(config.path()).entryList(QDir::Files), QStringList{"instance.lock"});
    }
}

// A lock file that cannot be made leaves nothing to coordinate with: the start runs.
TEST_F(SingleInstanceTest, WithNowhereToHoldTheLockTheStartRunsAlone) {
    QFile inTheWay(config.filePath("Quillotrope"));  // a file where the settings folder belongs
    ASSERT_TRUE(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    SingleInstance instance(config.filePath("Quillotrope/instance.lock"));
    EXPECT_EQ(instance.claim(), Claim::Primary);
}

}  // namespace
