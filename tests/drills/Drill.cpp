#include "Drill.h"

#include <QRegularExpression>
#include <QThread>

void Drill::SetUp() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "needs the test rig (scripts/rig start)";
    ASSERT_TRUE(FServer.start()) << "the drill's own sound server did not start";
    RigCommand("xdotool", {"mousemove", "0", "0"});
}

QStringList Drill::ProgramEnv() const {
    return {"PULSE_SERVER=" + FServer.serverAddress(), "QUILLOTROPE_MIXER=pulse"};
}

uint32_t PulseVolume(int u) {
    return uint32_t((static_cast<long long>(u) * 65536 + 32767) / 65535);
}

QString WindowPid(qulonglong window) {
    return QString::fromUtf8(RigCommand("xdotool", {"getwindowpid", QString::number(window)}))
        .trimmed();
}

QList<qulonglong> OtherWindows(qulonglong main, const QList<qulonglong>& known) {
    QProcess p;
    p.start("xdotool", {"search", "--onlyvisible", "--pid", WindowPid(main)});
    p.waitForFinished(5000);
    QList<qulonglong> ids;
    for (const QByteArray& line : p.readAllStandardOutput().split('\n')) {
        const qulonglong id = line.trimmed().toULongLong();
        if (id != 0 && id != main && !known.contains(id)) ids << id;
    }
    return ids;
}

QRect WindowGeometry(qulonglong window) {
    const QString out = QString::fromUtf8(
        RigCommand("xdotool", {"getwindowgeometry", "--shell", QString::number(window)}));
    QRect r;
    for (const QString& line : out.split('\n')) {
        const int v = line.section('=', 1).toInt();
        const QString key = line.section('=', 0, 0);
        if (key == "X") r.moveLeft(v);
        if (key == "Y") r.moveTop(v);
        if (key == "WIDTH") r.setWidth(v);
        if (key == "HEIGHT") r.setHeight(v);
    }
    return r;
}

QString Describe(const QList<qulonglong>& windows) {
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

void CloseThroughWindowManager(const QList<qulonglong>& windows) {
    QStringList ids;
    for (const qulonglong w : windows) ids << QString::number(w);
    RigCommand(QStringLiteral(QUILL_DRILL_WM_CLOSE), ids);
}

void ExitThroughMenu(E2eProgram& program) {
    program.Click({40, 5}, 3);
    QThread::msleep(300);
    RigCommand("xdotool", {"key", "--delay", "100", "Up", "Return"});
}

QString SanitizerReport(const QString& output) {
    static const QRegularExpression report(
        QStringLiteral("^.*(ERROR: (Address|Leak)Sanitizer|runtime error:).*$"),
        QRegularExpression::MultilineOption);
    return report.match(output).captured(0);
}
