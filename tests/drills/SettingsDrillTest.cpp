// The settings file under stress from outside: replaced with garbage while the program runs,
// and written by two copies of the program that exit at the same moment.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include "Drill.h"
#include "settings/SettingsStore.h"

namespace {

using SettingsDrill = Drill;

// Every value the exit save writes, with what it must hold.
void expectWholeExitSave(const QString& file, QPoint position, int idleTime, bool reverse,
                         bool normalizeBass) {
    SettingsStore store(file);
    // readInteger returns an optional, so a key that the save left out fails the comparison
    // instead of passing as 0.
    const QString main = SettingsStore::mainKey();
    EXPECT_EQ(store.readInteger(main, "X"), position.x());
    EXPECT_EQ(store.readInteger(main, "Y"), position.y());
    EXPECT_EQ(store.readString(main, "FSchemeName"), QString());
    EXPECT_EQ(store.readInteger(main, "FIdleTime"), idleTime);
    EXPECT_EQ(store.readBool(main, "FReverse"), reverse);
    EXPECT_EQ(store.readBool(main, "FNormalizeBass"), normalizeBass);
    for (const char* name :
         {"FIdleMinimize", "FHideIfNotInUse", "FDoubleClickMute", "FStartMinimized"})
        EXPECT_EQ(store.readBool(main, name), false) << name;
    for (const char* name : {"FAlwaysOnTop", "FMinimizeInTray", "FNormalizeTreble",
                             "FNormalizeBalance", "FNormalizeVolume"})
        EXPECT_EQ(store.readBool(main, name), true) << name;
}

// Hidden files are listed too, so a leftover of any name upsets the exact lists the tests expect.
// Sorting by name puts Quillotrope.conf before the longer Quillotrope.conf.damaged names.
QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST_F(SettingsDrill, GarbageWrittenWhileRunningIsKeptAsideAndTheExitSaveIsWhole) {
    E2eProgram program;
    {
        // The garbage later wipes these three from the file, so finding 17, true and false after
        // the exit shows that the running program still held them. The block ends the store's life
        // before the program starts.
        SettingsStore seed(program.settingsFile());
        seed.writeInteger(SettingsStore::mainKey(), "FIdleTime", 17);
        seed.writeBool(SettingsStore::mainKey(), "FReverse", true);
        seed.writeBool(SettingsStore::mainKey(), "FNormalizeBass", false);
    }
    ASSERT_TRUE(program.start(programEnv())) << program.Output().toStdString();
    // Taken while the window still exists; the exit save must hold this same position.
    const QPoint position = program.geometry().topLeft();

    QByteArray garbage(5000, '\0');
    // A fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(20261220);
    for (char& c : garbage) c = char(random.bounded(256));
    // Nine bytes replace nine, so the size stays 5000. The header lacks its closing bracket.
    garbage.replace(0, 9, "[General\n");  // looks like the start of a settings file
    {
        // The block closes the file, which flushes the garbage to disk before the program is told
        // to exit.
        QFile file(program.settingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(garbage), garbage.size());
    }

    closeThroughWindowManager({program.window()});
    ASSERT_TRUE(program.waitForExit()) << "the window manager's close did not end the program";
    const QString output = program.Output();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();

    const QString folder = QFileInfo(program.settingsFile()).absolutePath();
    const QStringList entries = folderEntries(folder);
    // Exactly the new settings file and one damaged copy; the indexes below rely on this count and
    // on the name order.
    ASSERT_EQ(entries.size(), 2) << entries.join(' ').toStdString();
    EXPECT_EQ(entries[0], "Quillotrope.conf");
    ASSERT_TRUE(entries[1].startsWith("Quillotrope.conf.damaged")) << entries[1].toStdString();
    QFile kept(folder + "/" + entries[1]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), garbage) << "the damaged file was not kept byte for byte";
    expectWholeExitSave(program.settingsFile(), position, 17, true, false);
}

// Both copies read, create keys and write the one file; whatever the interleaving, the file
// stays valid and complete, and nothing stored before is lost.
TEST_F(SettingsDrill, TwoCopiesExitingTogetherLeaveACompleteFile) {
    // One folder for all rounds, declared outside the loop so that it outlives every program that
    // writes to it.
    QTemporaryDir config;
    const QString file = config.filePath("Quillotrope/Quillotrope.conf");
    {
        SettingsStore seed(file);
        // The colour, the preset name and DoNotAsk are not among the values expectWholeExitSave
        // checks, so the end of each round looks at them separately. FIdleTime is one of those
        // values and must come back as 9.
        seed.writeBool(SettingsStore::mainKey(), "DoNotAsk", true);
        seed.writeInteger(SettingsStore::colorsKey(), "FBkgColor", 0x123456);
        seed.writeString(SettingsStore::presetKey(2), "Name", "Evening");
        seed.writeInteger(SettingsStore::mainKey(), "FIdleTime", 9);
    }
    const QStringList env = programEnv() << "XDG_CONFIG_HOME=" + config.path();
    // Each round starts from the file the last one left, so a loss in any round shows. The target
    // moves along too: (100, 80), then (150, 110), then (200, 140).
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        E2eProgram first, second;
        // Two copies on purpose: without it the second would hand over to the first.
        first.setArguments({"--new-instance"});
        second.setArguments({"--new-instance"});
        ASSERT_TRUE(first.start(env)) << first.Output().toStdString();
        ASSERT_TRUE(second.start(env)) << second.Output().toStdString();
        // Apart, so that each copy has a position of its own to save.
        const QPoint away(100 + 50 * round, 80 + 30 * round);
        rigCommand("xdotool", {"windowmove", QString::number(first.window()),
                               QString::number(away.x()), QString::number(away.y())});
        // The window manager moves the window in its own time; reading the position earlier could
        // record one that the program never saves.
        ASSERT_TRUE(waitUntil([&] { return first.geometry().topLeft() == away; }));
        const QPoint a = first.geometry().topLeft(), b = second.geometry().topLeft();

        // Both windows go in one call, so that the two exit saves come as close together as
        // possible.
        closeThroughWindowManager({first.window(), second.window()});
        for (E2eProgram* p : {&first, &second}) {
            ASSERT_TRUE(p->waitForExit());
            const QString output = p->Output();
            EXPECT_EQ(p->exitCode(), 0) << output.toStdString();
            EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();
        }

        // Checked once both copies have ended, since files they use during a save may rightly
        // exist until then.
        EXPECT_EQ(folderEntries(config.filePath("Quillotrope")), QStringList{"Quillotrope.conf"});
        SettingsStore store(file);
        const auto x = store.readInteger(SettingsStore::mainKey(), "X");
        const auto y = store.readInteger(SettingsStore::mainKey(), "Y");
        // Both are dereferenced below, so a missing key has to end the test here.
        ASSERT_TRUE(x && y);
        // Either copy may write last, and X and Y are compared separately, so X from one copy with
        // Y from the other passes.
        EXPECT_TRUE(*x == a.x() || *x == b.x()) << *x;
        EXPECT_TRUE(*y == a.y() || *y == b.y()) << *y;
        // The position passed in was just read from the same file, so this call really tests the
        // other values. FReverse and FNormalizeBass were not seeded here, hence false and true,
        // the reverse of the test above.
        expectWholeExitSave(file, QPoint(*x, *y), 9, false, true);
        EXPECT_EQ(store.readBool(SettingsStore::mainKey(), "DoNotAsk"), true);
        EXPECT_EQ(store.readInteger(SettingsStore::colorsKey(), "FBkgColor"), 0x123456);
        EXPECT_EQ(store.readString(SettingsStore::presetKey(2), "Name"), "Evening");
    }
}

}  // namespace
