// A message box over the program's stay-on-top window, with a text far longer than a screen.
#include <QProcess>
#include <QThread>

#include "Drill.h"
#include "settings/SettingsStore.h"

namespace {

using MessageBoxDrill = Drill;

// Client windows from the bottom of the stack to the top, as the window manager keeps them.
QList<qulonglong> stackingOrder() {
    const QString out =
        QString::fromUtf8(rigCommand("xprop", {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"}));
    QList<qulonglong> ids;
    for (const QString& part : out.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << part.trimmed().toULongLong(nullptr, 16);
    return ids;
}

TEST_F(MessageBoxDrill, AHundredKilobyteCommandGivesABoxOnScreenAboveTheWindow) {
    E2eProgram program;
    const QString command = "/nonexistent/" + QString(100 * 1024, 'x');
    SettingsStore(program.settingsFile())
        .writeString(SettingsStore::mainKey(), "DefaultPopupMenuCommand", command);
    ASSERT_TRUE(program.start(programEnv())) << program.Output().toStdString();
    const QList<qulonglong> known = otherWindows(program.window());

    // The menu's launch item, fifth from the bottom: it fails with the command in its text.
    program.click({40, 5}, 3);
    QThread::msleep(300);
    rigCommand("xdotool", {"key", "--delay", "100", "Up", "Up", "Up", "Up", "Up", "Return"});
    QList<qulonglong> box;
    ASSERT_TRUE(waitUntil([&] {
        return (box = otherWindows(program.window(), known)).size() == 1;
    })) << describe(otherWindows(program.window(), known)).toStdString();
    QThread::msleep(300);  // placed and stacked by the window manager

    const QRect screen(0, 0, 1024, 768);
    const QRect g = windowGeometry(box.front());
    EXPECT_TRUE(screen.contains(g))
        << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    const QList<qulonglong> stack = stackingOrder();
    ASSERT_TRUE(stack.contains(program.window()) && stack.contains(box.front()));
    EXPECT_GT(stack.indexOf(box.front()), stack.indexOf(program.window()))
        << "the box is under the window";

    rigCommand("xdotool", {"key", "Return"});
    ASSERT_TRUE(waitUntil([&] { return otherWindows(program.window(), known).isEmpty(); }));
    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(sanitizerReport(program.Output()), QString());
}

}  // namespace
