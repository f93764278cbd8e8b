// The settings file where it does not belong or in a state nobody planned for: a pipe, a
// device, a link to another user's file, a link to nowhere, a file of 20,000 sections, a file
// deleted while the program runs, and lock files left behind.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "Drill.h"
#include "settings/SettingsStore.h"

namespace {

using HostileSettingsDrill = Drill;

constexpr uid_t kNobody = 65534;

// Closes the window as the taskbar would and expects a clean end with no box at exit.
void closeAndExpectCleanExit(E2eProgram& program) {
    closeThroughWindowManager({program.window()});
    ASSERT_TRUE(program.waitForExit()) << "the program did not end after its window was closed";
    // Read after the end, because a leak report is printed only as the process exits.
    const QString output = program.Output();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();
}

TEST_F(HostileSettingsDrill, WhatIsNoFileOfOursIsReportedOnceAndLeftAsItIs) {
    // If the program reads this file, DoNotAsk leaves the notice as the single dialog and the
    // window stands at 300, 200; both are checked below.
    const QByteArray theirs = "X=int:300\nY=int:200\nDoNotAsk=int:1\n";
    const struct {
        const char* what;
        std::function<bool(const QString& file, const QString& folder)> make;
        std::function<void(const QString& file, const QString& folder)> check;
        // Left at 0, 0 the point counts as null and the two checks on what was read are skipped,
        // so a case cannot expect the window in that very corner.
        QPoint storedPosition;  // where the window must stand when the file was read
    } cases[] = {
        {"named pipe",
         [](const QString& f, const QString&) { return ::mkfifo(qPrintable(f), 0600) == 0; },
         [](const QString& f, const QString&) {
             // lstat() looks at the path itself without opening it; opening a pipe for reading
             // would block until a writer came. A save that put a regular file in the pipe's place
             // fails here.
             struct stat st;
             ASSERT_EQ(::lstat(qPrintable(f), &st), 0);
             EXPECT_TRUE(S_ISFIFO(st.st_mode));
         },
         {}},
        {"link to /dev/zero",
         [](const QString& f, const QString&) { return QFile::link("/dev/zero", f); },
         [](const QString& f, const QString&) {
             // Had a save replaced the link with a regular file, there would be no link target to
             // read.
             EXPECT_EQ(QFileInfo(f).symLinkTarget(), "/dev/zero");
         },
         {}},
        {"link to nowhere",
         [](const QString& f, const QString& d) { return QFile::link(d + "/gone.conf", f); },
         [](const QString& f, const QString& d) {
             // Two ways to go wrong are told apart: a save that replaces the link, and one that
             // writes through it and so creates the missing target.
             EXPECT_TRUE(QFileInfo(f).isSymLink());
             EXPECT_FALSE(QFileInfo::exists(d + "/gone.conf"));
         },
         {}},
        {"link to another user's file",
         [&](const QString& f, const QString& d) {
             const QString target = d + "/theirs.conf";
             QFile t(target);
             // The order matters: write() may only have filled the buffer, so close() puts the
             // bytes on disk while the file is still ours, and only then is it given away and
             // linked. Giving a file away needs root; without it this returns false and the test
             // stops at the assertion on make().
             return t.open(QIODevice::WriteOnly) && t.write(theirs) == theirs.size() &&
                    (t.close(), ::chown(qPrintable(target), kNobody, kNobody) == 0) &&
                    QFile::link(target, f);
         },
         [&](const QString& f, const QString& d) {
             EXPECT_TRUE(QFileInfo(f).isSymLink());
             QFile t(d + "/theirs.conf");
             ASSERT_TRUE(t.open(QIODevice::ReadOnly));
             EXPECT_EQ(t.readAll(), theirs);
             // The owner is checked as well as the content, because a new file put in its place
             // could hold the same bytes.
             EXPECT_EQ(QFileInfo(t).ownerId(), kNobody);
         },
         {300, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        E2eProgram program;
        const QString file = program.settingsFile();
        const QString folder = QFileInfo(file).absolutePath();
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(c.make(file, folder));

        const int answered = program.startAnsweringDialogs(programEnv());
        // At least one dialog must have been answered, the notice about the settings file. Where
        // no stored DoNotAsk could be read, further questions may follow it, so an exact count is
        // asked for only in the case with a stored position.
        ASSERT_GE(answered, 1) << "no notice, or no window: " << program.Output().toStdString();
        if (!c.storedPosition.isNull()) {
            EXPECT_EQ(answered, 1) << "the stored DoNotAsk was not read";
            EXPECT_EQ(program.geometry().topLeft(), c.storedPosition);
        }
        closeAndExpectCleanExit(program);
        // Looked at only after the program has ended, so that the save at exit has had its chance
        // to do harm.
        c.check(file, folder);
        EXPECT_TRUE(QDir(folder).entryList({"*.damaged*"}, QDir::AllEntries).isEmpty());
    }
}

TEST_F(HostileSettingsDrill, TwentyThousandSectionsStartAtOnceAndAreKept) {
    E2eProgram program;
    QByteArray bytes = "DoNotAsk=int:1\nX=int:250\nY=int:150\n";
    for (int i = 0; i < 20000; ++i) bytes += "[S" + QByteArray::number(i) + "]\n";
    // The file comes to 168925 bytes: 35 for the three keys, 80000 for the brackets, letters and
    // newlines of the sections and 88890 for their digits. Above the limit the test would be about
    // the file's size and no longer about the number of sections.
    ASSERT_LT(bytes.size(), SettingsStore::kMaxFileSize);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(program.settingsFile()).absolutePath()));
    {
        // The inner block closes the file, and so writes out its buffer, before the program
        // starts.
        QFile f(program.settingsFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
    }
    QElapsedTimer t;
    t.start();
    // No dialog at all means that the stored DoNotAsk was read and that nothing about the file was
    // reported.
    ASSERT_EQ(program.startAnsweringDialogs(programEnv()), 0) << program.Output().toStdString();
    RecordProperty("startMs", int(t.elapsed()));
    EXPECT_EQ(program.geometry().topLeft(), QPoint(250, 150));
    closeAndExpectCleanExit(program);
    QFile f(program.settingsFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray after = f.readAll();
    // The sections are empty, so a save that kept only sections with keys would lose them. Finding
    // neighbours at both ends also shows that their order held and that nothing was put between
    // them.
    EXPECT_TRUE(after.contains("\n[S0]\n[S1]\n") && after.contains("\n[S19998]\n[S19999]\n"))
        << after.right(200).constData();
}

TEST_F(HostileSettingsDrill, FileDeletedWhileRunningComesBackWhole) {
    E2eProgram program;
    {
        // The values are spread over the main section, the colours and a preset, so that a save
        // which writes back only some of them is caught.
        SettingsStore seed(program.settingsFile());
        seed.writeString(SettingsStore::mainKey(), "DefaultPopupMenuCommand", "my-mixer --big");
        seed.writeString(SettingsStore::mainKey(), "PopupMenuName", "Big mixer");
        seed.writeInteger(SettingsStore::colorsKey(), "FBkgColor", 0x102030);
        seed.writeInteger(SettingsStore::colorsKey(), "FTrayIconMuted", 2);
        seed.writeString(SettingsStore::presetKey(3), "Name", "Night");
        seed.writeInteger(SettingsStore::presetKey(3), "LeftVolume", 1234);
        seed.writeInteger(SettingsStore::mainKey(), "FIdleTime", 17);
    }
    ASSERT_TRUE(program.start(programEnv())) << program.Output().toStdString();
    // Removed only once the program is up, so what the save at exit writes has to come from
    // memory. The assertion also makes sure there was a file to lose.
    ASSERT_TRUE(QFile::remove(program.settingsFile()));
    closeAndExpectCleanExit(program);

    SettingsStore after(program.settingsFile());
    const QString main = SettingsStore::mainKey();
    EXPECT_EQ(after.readBool(main, "DoNotAsk"), true);
    EXPECT_EQ(after.readString(main, "DefaultPopupMenuCommand"), "my-mixer --big");
    EXPECT_EQ(after.readString(main, "PopupMenuName"), "Big mixer");
    EXPECT_EQ(after.readInteger(main, "FIdleTime"), 17);
    EXPECT_EQ(after.readInteger(SettingsStore::colorsKey(), "FBkgColor"), 0x102030);
    EXPECT_EQ(after.readInteger(SettingsStore::colorsKey(), "FTrayIconMuted"), 2);
    EXPECT_EQ(after.readString(SettingsStore::presetKey(3), "Name"), "Night");
    EXPECT_EQ(after.readInteger(SettingsStore::presetKey(3), "LeftVolume"), 1234);
    // X was not among the seeded values, so it shows that the program's own save wrote this file.
    EXPECT_TRUE(after.readInteger(main, "X").has_value());
}

TEST_F(HostileSettingsDrill, LocksLeftBehindHoldUpNeitherStartNorExit) {
    const struct {
        const char* what;
        std::function<bool(const QString& lock)> make;
    } cases[] = {
        {"lock of a dead process",
         [](const QString& lock) {
             QFile f(lock);
             // Process id, program name and host name, one to a line, as QLockFile lays them out.
             // The id is above the highest that Linux gives out, 4194304, so no live process can
             // have it, and the host is this machine, where that can be looked up.
             return f.open(QIODevice::WriteOnly) &&
                    f.write("2147480000\nquillotrope\n" + QSysInfo::machineHostName().toUtf8() +
                            "\n") > 0;
         }},
        {"garbage in the lock file",
         [](const QString& lock) {
             QFile f(lock);
             return f.open(QIODevice::WriteOnly) && f.write("\x13\xfe not a lock") > 0;
         }},
        {"a folder in the lock's place", [](const QString& lock) { return QDir().mkdir(lock); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        E2eProgram program;
        const QString file = program.settingsFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(c.make(file + ".lock"));
        QElapsedTimer t;
        t.start();
        // A first start: the keys are created while reading, so start-up writes too.
        const int answered = program.startAnsweringDialogs(programEnv());
        ASSERT_GE(answered, 0) << program.Output().toStdString();
        // Taken while the window still exists; after the exit there is nothing left to ask.
        const QPoint position = program.geometry().topLeft();
        closeAndExpectCleanExit(program);
        // The diagnostic's answer is the one pause a user makes; everything else is quick.
        EXPECT_LT(t.elapsed(), 8000);
        SettingsStore after(file);
        // Speed alone would not do: a program that gave up on the lock and skipped its save would
        // be quick too. The saved position shows that the write went through.
        EXPECT_EQ(after.readInteger(SettingsStore::mainKey(), "X"), position.x());
        EXPECT_FALSE(QFileInfo::exists(file + ".lock"));
    }
}

}  // namespace
