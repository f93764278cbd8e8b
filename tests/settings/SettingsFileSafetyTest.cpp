// The settings file in hostile places: pipes, devices, folders, links, files of other users,
// unreadable files, locks left behind, and a crash in the middle of the exit save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "ExitSaveValues.h"
#include "TestFiles.h"
#include "mixer/MixerComponent.h"
#include "model/Presets.h"
#include "model/SoundModel.h"
#include "settings/MainSettings.h"
#include "settings/SettingsStore.h"

namespace {

// Each test gets its own temporary folder, and path names a file in it that does not exist until
// the test creates something there. There is no shared store: the object at path has to be in
// place first, so stores are built inside the tests.
class SettingsFileSafetyTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Must stay below dir, because members are initialized in declaration order and this one calls
    // dir.filePath().
    QString path = dir.filePath(QStringLiteral("Quillotrope.conf"));

    bool runAsRootOnly() const { return ::geteuid() == 0; }
    // System is needed on top of AllEntries: without it pipes, devices and dangling links would be
    // missing from the list.
    QStringList entries() const {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

QString helper() {
    return QStringLiteral(SETTINGS_WRITER_HELPER);
}

TEST_F(SettingsFileSafetyTest, WhatIsNoFileIsNeitherReadNorReplaced) {
    const struct {
        const char* what;
        std::function<bool(const QString&)> make;
        const char* words;
    } cases[] = {
        {"named pipe", [](const QString& p) { return ::mkfifo(qPrintable(p), 0600) == 0; },
         "a named pipe"},
        {"link to /dev/zero", [](const QString& p) { return QFile::link("/dev/zero", p); },
         "a device"},
        {"folder", [](const QString& p) { return QDir().mkdir(p); }, "a folder"},
        {"dangling link",
         [](const QString& p) { return QFile::link(p + QStringLiteral(".gone"), p); }, "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the case before: the first call clears a folder, the second a pipe or a link.
        // mkfifo(), mkdir() and link() all fail on a name that is taken.
        QDir(path).removeRecursively();
        QFile::remove(path);
        ASSERT_TRUE(c.make(path));
        // Taken once the object exists, so the comparison at the end also catches a lock, a
        // temporary file or a kept-aside copy left by the store.
        const QStringList before = entries();
        SettingsStore store(path);
        MainSettings s;
        readMainSettings(store, s);  // a pipe would block here, a device would read forever
        EXPECT_EQ(s.idleTime, 5);
        const QString notice = store.takeDamageNotice();
        EXPECT_TRUE(notice.contains(QLatin1String(c.words)) && notice.contains(path))
            << notice.toStdString();
        // "damaged" is kept for content that was read and moved aside; here nothing was read and
        // nothing moved.
        EXPECT_FALSE(notice.contains(QLatin1String("damaged"))) << notice.toStdString();
        readMainSettings(store, s);
        EXPECT_EQ(store.takeDamageNotice(), QString()) << "said once";

        EXPECT_TRUE(store.refusesSaving());
        EXPECT_FALSE(store.writeInteger(QString(), QStringLiteral("X"), 1));
        // The result carries the text of a failure to report. Nothing is saved here, yet it stays
        // empty because the notice taken above has already told the user.
        EXPECT_EQ(writeExitSettings(store, 1, 2, s), std::nullopt) << "nothing more to say";
        EXPECT_EQ(entries(), before);
        // isFile() follows links, hence the second half: the check fails only if a regular file
        // now stands at path itself.
        EXPECT_FALSE(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink());
    }
}

// Renaming a new file over path would turn the link into a plain file and leave the target stale,
// so the write has to land on the target.
TEST_F(SettingsFileSafetyTest, LinkToOwnFileIsWrittenThroughKeepingLinkAndMode) {
    const QString target = dir.filePath(QStringLiteral("dotfiles/quill.conf"));
    ASSERT_TRUE(putBytes(target, "# mine\nFIdleTime=int:9\n"));
    ASSERT_TRUE(
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(target, path));
    SettingsStore store(path);
    EXPECT_EQ(store.readInteger(QString(), QStringLiteral("FIdleTime")), 9);
    ASSERT_TRUE(store.writeInteger(QString(), QStringLiteral("X"), 5));
    EXPECT_TRUE(QFileInfo(path).isSymLink());
    EXPECT_EQ(fileBytes(target), "# mine\nFIdleTime=int:9\nX=int:5\n");
    // Three flags were set and five come back: Qt reports the owner's rights a second time as
    // those of the current user, who owns this file.
    EXPECT_EQ(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                              QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(store.takeDamageNotice(), QString());
}

TEST_F(SettingsFileSafetyTest, LinkToAnotherUsersFileIsReadButNeverReplaced) {
    if (!runAsRootOnly()) GTEST_SKIP() << "needs root to give a file to another user";
    const QString target = dir.filePath(QStringLiteral("theirs.conf"));
    const QByteArray bytes = "FIdleTime=int:9\nFReverse=int:1\n";
    ASSERT_TRUE(putBytes(target, bytes));
    ASSERT_EQ(::chown(qPrintable(target), 65534, 65534), 0);
    ASSERT_TRUE(QFile::link(target, path));

    SettingsStore store(path);
    MainSettings s;
    readMainSettings(store, s);
    EXPECT_EQ(s.idleTime, 9);
    EXPECT_TRUE(s.reverse);
    const QString notice = store.takeDamageNotice();
    // The notice has to name the target, not the link, since the target is what belongs to someone
    // else.
    EXPECT_TRUE(notice.contains(QLatin1String("another user")) && notice.contains(target))
        << notice.toStdString();
    EXPECT_EQ(writeExitSettings(store, 1, 2, s), std::nullopt);
    EXPECT_FALSE(store.writeInteger(QString(), QStringLiteral("X"), 1));
    // Bytes and owner are both checked: a file swapped for an identical copy would pass the first
    // test but belong to root.
    EXPECT_EQ(fileBytes(target), bytes);
    EXPECT_EQ(QFileInfo(target).ownerId(), 65534u);
    EXPECT_TRUE(QFileInfo(path).isSymLink());
}

// Root reads every file; a user who cannot read the file runs the start-up and the exit save.
TEST_F(SettingsFileSafetyTest, UnreadableFileIsReportedAsSuchAndLeftAlone) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (!runAsRootOnly() || setpriv.isEmpty()) GTEST_SKIP() << "needs root and setpriv";
    const QByteArray bytes = "FIdleTime=int:9\n";
    ASSERT_TRUE(putBytes(path, bytes));
    // An empty set is mode 0, which shuts out everyone but root.
    ASSERT_TRUE(QFile::setPermissions(path, {}));
    // The other user may enter and write the folder, so a missing save comes from the store's
    // refusal and not from the folder's rights.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                      QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::WriteOther | QFile::ExeOther));
    QProcess p;
    p.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", helper(), "probe", path});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString out =
        QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains("idle=5\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("not readable")) << out.toStdString();
    EXPECT_FALSE(out.contains("damaged")) << out.toStdString();
    // The helper prints an empty "failed" when writeExitSettings() returns nothing, so this pair
    // means refused, but not reported a second time.
    EXPECT_TRUE(out.contains("refuses=1\nfailed=\n")) << out.toStdString();
    EXPECT_EQ(fileBytes(path), bytes);
    EXPECT_EQ(entries(), QStringList{"Quillotrope.conf"});
}

TEST_F(SettingsFileSafetyTest, LocksLeftBehindDoNotHoldUpAWrite) {
    const QString lock = path + QStringLiteral(".lock");
    const struct {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        {"lock of a dead process",
         [&] {
             // The process id is far above what Linux hands out, so no running process can own
             // this lock.
             return putBytes(
                 lock, "2147480000\nquillotrope\n" + QSysInfo::machineHostName().toUtf8() + "\n");
         }},
        {"garbage", [&] { return putBytes(lock, QByteArray("\xff\x00\x13zz", 5)); }},
        {"empty folder", [&] { return QDir().mkdir(lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.make());
        SettingsStore store(path);
        QElapsedTimer t;
        t.start();
        EXPECT_TRUE(store.writeInteger(QString(), QStringLiteral("X"), 7));
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_EQ(SettingsStore(path).readInteger(QString(), QStringLiteral("X")), 7);
        // Also clears the way for the next case, whose mkdir() would fail if the lock were still
        // there.
        EXPECT_FALSE(QFileInfo::exists(lock));
    }
}

TEST_F(SettingsFileSafetyTest, ALiveLockIsWaitedForAboutASecondThenTheWriteFails) {
    const QString lock = path + QStringLiteral(".lock");
    QProcess holder;  // another copy in the middle of a write that takes too long
    // With -o the sleep does not inherit the lock. Only the flock process holds it, so killing
    // that one process below frees it at once; otherwise sleep would keep it for its 30 seconds.
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), lock, QStringLiteral("sleep"), QStringLiteral("30")});
    ASSERT_TRUE(holder.waitForStarted());
    // Tries the lock on a descriptor of its own without blocking. If it gets the lock, close()
    // gives it back; a lock file that does not exist yet counts as not held.
    const auto held = [&] {
        const int fd = ::open(qPrintable(lock), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool busy = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return busy;
    };
    // A started flock process may not have the lock yet, so this polls for up to 500 * 10 ms = 5
    // seconds.
    for (int i = 0; i < 500 && !held(); ++i) QThread::msleep(10);
    ASSERT_TRUE(held());
    SettingsStore store(path);
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(store.writeInteger(QString(), QStringLiteral("X"), 7));
    EXPECT_GE(t.elapsed(), 800);
    EXPECT_LT(t.elapsed(), 3000);
    holder.kill();
    holder.waitForFinished();
    EXPECT_TRUE(store.writeInteger(QString(), QStringLiteral("X"), 7));
}

// Killed at any moment of its exit save, a process leaves the old file or the new one.
TEST_F(SettingsFileSafetyTest, ExitSaveKilledAtRandomMomentsLeavesOldOrNew) {
    {
        // The old file must already hold every key the helper's start-up would create. Otherwise
        // the helper would change the file before its exit save, and a kill could leave a third
        // content that is neither old nor new.
        SettingsStore seed(path);
        const ExitSave old = exitSaveValues(false);
        MainSettings s;
        // The keys the start-up creates are there, as after any earlier run.
        MixerComponent mixer;
        SoundModel model(mixer);
        Presets(model, seed).readPresetNames();
        readColorScheme(seed, s);
        s.schemeName = old.schemeName;
        s.idleTime = old.idleTime;
        ASSERT_EQ(writeExitSettings(seed, old.x, old.y, s), std::nullopt);
        ASSERT_TRUE(seed.writeString(SettingsStore::presetKey(1), QStringLiteral("Name"), "Jazz"));
    }
    const QByteArray oldBytes = fileBytes(path);

    // Puts the old file back, starts the helper and waits for its "ready" line, so the delay
    // counts from the start of the exit save. A negative delay lets the helper finish.
    const auto run = [&](int killAfterUs) {
        ASSERT_TRUE(putBytes(path, oldBytes));
        QProcess p;
        p.start(helper(), {QStringLiteral("exitsave"), path});
        ASSERT_TRUE(p.waitForStarted());
        while (!p.canReadLine()) ASSERT_TRUE(p.waitForReadyRead(10000));
        if (killAfterUs >= 0) {
            QThread::usleep(ulong(killAfterUs));
            ::kill(pid_t(p.processId()), SIGKILL);
        }
        // Needed after a kill too: once the process is gone, the file can no longer change while
        // it is compared.
        ASSERT_TRUE(p.waitForFinished(10000));
    };
    QElapsedTimer whole;
    whole.start();
    run(-1);
    // Covers the whole run, process start included, so it overstates the save and some kills come
    // after its end. A run of 45 ms gives delays from 0 to 44999 microseconds.
    const qint64 saveUs = std::max<qint64>(whole.nsecsElapsed() / 1000, 2000);
    const QByteArray newBytes = fileBytes(path);
    // With equal contents the check in the loop could not tell a finished save from an untouched
    // file.
    ASSERT_NE(newBytes, oldBytes);

    // The fixed seed repeats the same draws, though the moment a kill lands still depends on
    // scheduling.
    QRandomGenerator random(20261221);
    int olds = 0, news = 0;
    for (int i = 0; i < 200; ++i) {
        run(int(random.bounded(saveUs)));
        const QByteArray bytes = fileBytes(path);
        ASSERT_TRUE(bytes == oldBytes || bytes == newBytes) << "run " << i << ":\n"
                                                            << bytes.constData();
        (bytes == oldBytes ? olds : news)++;
        // A killed process cannot tidy up, so names such as Quillotrope.conf.lock are allowed.
        // run() resets only the settings file, so the next run has to cope with these leftovers.
        for (const QString& e : entries())
            ASSERT_TRUE(e == "Quillotrope.conf" || e.startsWith("Quillotrope.conf."))
                << e.toStdString();
    }
    // Recorded and not asserted, because the split depends on the speed of the machine.
    RecordProperty("old", olds);
    RecordProperty("new", news);
}

}  // namespace
