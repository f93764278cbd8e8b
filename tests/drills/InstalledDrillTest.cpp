// The installed program starts from its menu entry, as a desktop's launcher would start it.
#include <QProcess>
#include <QStandardPaths>

#include "Drill.h"
#include "InstallTree.h"
#include "settings/SettingsStore.h"

namespace {

using InstalledDrill = Drill;

TEST_F(InstalledDrill, MenuEntryStartsTheInstalledProgram) {
    const InstallTree tree;
    ASSERT_TRUE(tree.installed()) << tree.log().toStdString();
    const QString exec =
        InstallTree::entryValue(tree.path("share/applications/quillotrope.desktop"), "Exec");
    ASSERT_FALSE(exec.isEmpty());

    QTemporaryDir config;
    // The settings must be on disk before the start, under the folder that XDG_CONFIG_HOME names
    // below.
    SettingsStore(config.filePath("Quillotrope/Quillotrope.conf"))
        .writeBool(SettingsStore::mainKey(), "DoNotAsk", true);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The installed bin folder comes first, so another copy further along PATH cannot be the one
    // found.
    env.insert("PATH", tree.path("bin") + ":" + env.value("PATH"));
    env.insert("XDG_CONFIG_HOME", config.path());
    env.insert("QT_QPA_PLATFORM", "xcb");
    // These come last and override the entries above where they share a name. Only the first '='
    // splits, so "A=b=c" sets A to "b=c".
    for (const QString& kv : programEnv()) env.insert(kv.section('=', 0, 0), kv.section('=', 1));

    // The launcher looks the command up on the session's PATH.
    const QStringList words = exec.split(' ', Qt::SkipEmptyParts);
    const QString command = QStandardPaths::findExecutable(words[0], env.value("PATH").split(':'));
    ASSERT_EQ(command, tree.path("bin/quillotrope"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(command, words.mid(1));
    ASSERT_TRUE(program.waitForStarted(5000));

    qulonglong window = 0;
    const QString pid = QString::number(program.processId());
    // A process can own several visible windows, so each poll measures every match and takes the
    // first whose geometry text contains 80x134. The lambda searches afresh each time, because the
    // window may appear, or reach its size, only after the first tries.
    EXPECT_TRUE(waitUntil(
        [&] {
            QProcess search;
            search.start("xdotool", {"search", "--onlyvisible", "--pid", pid});
            search.waitForFinished(5000);
            for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
                const QString id = QString::fromUtf8(line.trimmed());
                // The output ends in a newline, so the split yields an empty last piece.
                if (id.isEmpty()) continue;
                if (rigCommand("xdotool", {"getwindowgeometry", id}).contains("80x134")) {
                    window = id.toULongLong();
                    return true;
                }
            }
            return false;
        },
        10000))
        << "no window from the installed program";
    // With no window found there is nothing to close; the expectation above has failed already,
    // and the wait below then runs out unless the program ends by itself.
    if (window) closeThroughWindowManager({window});
    EXPECT_TRUE(program.waitForFinished(10000));
    // Read after the wait, so that what the program prints while it exits is part of the sanitizer
    // check.
    const QString output = QString::fromLocal8Bit(program.readAll());
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();
}

}  // namespace
