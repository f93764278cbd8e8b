/*
 * Drives the program from outside through xdotool, for drills that run against a sound server of
 * their own. SetUp starts that server, and programEnv then hands its address to the program. The
 * window helpers build on one another: a process id leads to its visible windows, and what remains
 * after leaving out the known ones counts as a box to answer.
 */
#include "Drill.h"

#include <QRegularExpression>
#include <QThread>

void Drill::SetUp() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs the test rig (scripts/rig start)";
    ASSERT_TRUE(m_server.start()) << "the drill's own sound server did not start";
    rigCommand("xdotool", {"mousemove", "0", "0"});
}

QStringList Drill::programEnv() const {
    return {"PULSE_SERVER=" + m_server.serverAddress(), "QUILLOTROPE_MIXER=pulse"};
}

// Scales 0..65535 to 0..65536, rounding to nearest: 64974 gives 64975, and 65535 gives exactly
// 65536. The product outgrows 32 bits, hence the long long.
uint32_t pulseVolume(int u) {
    return uint32_t((static_cast<long long>(u) * 65536 + 32767) / 65535);
}

QString windowPid(qulonglong window) {
    return QString::fromUtf8(rigCommand("xdotool", {"getwindowpid", QString::number(window)}))
        .trimmed();
}

QList<qulonglong> otherWindows(qulonglong main, const QList<qulonglong>& known) {
    QProcess p;
    p.start("xdotool", {"search", "--onlyvisible", "--pid", windowPid(main)});
    p.waitForFinished(5000);
    QList<qulonglong> ids;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const qulonglong id = line.trimmed().toULongLong();
        // The empty piece after the last newline converts to 0 and is dropped here.
        if (id != 0 && id != main && !known.contains(id)) ids << id;
    }
    return ids;
}

QString describe(const QList<qulonglong>& windows) {
    QStringList parts;
    for (const qulonglong w : windows) {
        QProcess p;
        p.start("xdotool", {"getwindowname", QString::number(w)});
        p.waitForFinished(5000);
        parts << QStringLiteral("%1 \"%2\"")
                     .arg(w)
                     .arg(QString::fromUtf8(p.readAllStandardOutput()).trimmed());
    }
    return parts.join(", ");
}

void answerTheOnlyBox(qulonglong main, const QList<qulonglong>& known) {
    QThread::msleep(1000);
    const QList<qulonglong> boxes = otherWindows(main, known);
    // Ends only this function, before boxes[0] is read; callers need ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_EQ(boxes.size(), 1) << describe(boxes).toStdString();
    rigCommand("xdotool", {"windowactivate", "--sync", QString::number(boxes[0])});
    rigCommand("xdotool", {"key", "Return"});
    EXPECT_TRUE(waitUntil([&] { return otherWindows(main, known).isEmpty(); }));
}

void closeThroughWindowManager(const QList<qulonglong>& windows) {
    QStringList ids;
    for (const qulonglong w : windows) ids << QString::number(w);
    rigCommand(QStringLiteral(QUILL_DRILL_WM_CLOSE), ids);
}

void exitThroughMenu(E2eProgram& program) {
    ASSERT_TRUE(openMenu(program, [&] { program.click({40, 5}, 3); }));
    // Up in a freshly opened menu wraps round to the last item.
    rigCommand("xdotool", {"key", "--delay", "100", "Up", "Return"});
}

QString sanitizerReport(const QString& output) {
    static const QRegularExpression report(
        QStringLiteral("^.*(ERROR: (Address|Leak)Sanitizer|runtime error:).*$"),
        QRegularExpression::MultilineOption);
    // Without a match, captured(0) is an empty string.
    return report.match(output).captured(0);
}
