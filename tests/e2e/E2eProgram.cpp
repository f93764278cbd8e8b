#include "E2eProgram.h"

#include <gtest/gtest.h>

#include <QProcessEnvironment>
#include <QRegularExpression>

#include "settings/SettingsStore.h"

QByteArray RigCommand(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    const bool finished = p.waitForFinished(timeoutMs);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_TRUE(finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << program.toStdString() << " " << args.join(' ').toStdString() << ": "
        << p.readAllStandardError().toStdString();
    return out;
}

namespace {

// The same command, for polling: no test failure when it fails.
std::optional<QByteArray> TryCommand(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

int PulseToMixer(long long pa) {
    return int(std::min<long long>(65535, (pa * 65535 + 32768) / 65536));
}
long long MixerToPulse(int u) {
    return (static_cast<long long>(u) * 65536 + 32767) / 65535;
}

}  // namespace

E2eProgram::E2eProgram() {
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
}

E2eProgram::~E2eProgram() {
    if (FProcess.state() != QProcess::NotRunning) {
        FProcess.terminate();
        if (!FProcess.waitForFinished(3000)) {
            FProcess.kill();
            FProcess.waitForFinished(3000);
        }
    }
}

QString E2eProgram::SettingsFile() const {
    return FConfig.filePath(QStringLiteral("Quillotrope/Quillotrope.conf"));
}

bool E2eProgram::Launch(const QStringList& extraEnv) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), FConfig.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QUILLOTROPE_MIXER"), QStringLiteral("pulse"));
    env.insert(QStringLiteral("QUILLOTROPE_DUMP_FRAME"), FrameDumpFile());
    for (const QString& kv : extraEnv) {
        const qsizetype eq = kv.indexOf('=');
        env.insert(kv.left(eq), kv.mid(eq + 1));
    }
    FProcess.setProcessEnvironment(env);
    FProcess.start(QStringLiteral(QUILL_BINARY_DIR "/src/app/quillotrope"), {});
    return FProcess.waitForStarted(5000);
}

bool E2eProgram::WaitForWindow(const QString& namePattern, QSize size, bool visible) {
    const QString pid = QString::number(FProcess.processId());
    FWindow = 0;
    const bool found = WaitUntil(
        [&] {
            if (FProcess.state() == QProcess::NotRunning) return true;
            QStringList args = {"search", "--pid", pid};
            if (visible) args << "--onlyvisible";
            if (!namePattern.isEmpty()) args << "--name" << namePattern;
            const auto ids = TryCommand("xdotool", args);
            if (!ids) return false;
            for (const QByteArray& id : ids->split('\n')) {
                if (id.trimmed().isEmpty()) continue;
                FWindow = id.trimmed().toULongLong();
                if (!size.isValid() || Geometry().size() == size) return true;
            }
            FWindow = 0;
            return false;
        },
        10000);
    return found && FWindow != 0;
}

bool E2eProgram::Start(const QStringList& extraEnv) {
    SettingsStore(SettingsFile()).writeBool(SettingsStore::mainKey(), "DoNotAsk", true);
    return Launch(extraEnv) && WaitForWindow({}, QSize(80, 134));
}

bool E2eProgram::StartHidden() {
    SettingsStore(SettingsFile()).writeBool(SettingsStore::mainKey(), "DoNotAsk", true);
    return Launch({}) && WaitForWindow({}, QSize(80, 134), false);
}

bool E2eProgram::StartAnsweringDiagnostic() {
    if (!Launch({}) || !WaitForWindow(QStringLiteral("diagnostic"), QSize())) return false;
    // The modal dialog has the keyboard once the window manager has mapped and focused it.
    const QString dialog = QString::number(FWindow);
    WaitUntil([&] {
        const auto focused = TryCommand("xdotool", {"getwindowfocus"});
        return focused && focused->trimmed() == dialog.toLatin1();
    });
    RigCommand("xdotool", {"key", "Return"});
    return WaitForWindow({}, QSize(80, 134));
}

bool E2eProgram::WaitForExit(int timeoutMs) {
    return FProcess.waitForFinished(timeoutMs);
}

QString E2eProgram::Output() {
    return QString::fromLocal8Bit(FProcess.readAll());
}

QRect E2eProgram::Geometry() const {
    const auto out =
        TryCommand("xdotool", {"getwindowgeometry", "--shell", QString::number(FWindow)});
    if (!out) return {};
    QRect r;
    for (const QByteArray& line : out->split('\n')) {
        const QList<QByteArray> kv = line.split('=');
        if (kv.size() != 2) continue;
        const int v = kv[1].toInt();
        if (kv[0] == "X") r.moveLeft(v);
        if (kv[0] == "Y") r.moveTop(v);
        if (kv[0] == "WIDTH") r.setWidth(v);
        if (kv[0] == "HEIGHT") r.setHeight(v);
    }
    return r;
}

bool E2eProgram::IsViewable() const {
    const auto out = TryCommand("xwininfo", {"-id", QString::number(FWindow)});
    return out && out->contains("IsViewable");
}

void E2eProgram::Click(QPoint p, int button) {
    RigCommand("xdotool",
               {"mousemove", "--window", QString::number(FWindow), QString::number(p.x()),
                QString::number(p.y()), "click", QString::number(button)});
}

void E2eProgram::Press(QPoint p) {
    RigCommand("xdotool", {"mousemove", "--window", QString::number(FWindow),
                           QString::number(p.x()), QString::number(p.y()), "mousedown", "1"});
}

void E2eProgram::MoveTo(QPoint p) {
    RigCommand("xdotool", {"mousemove", "--window", QString::number(FWindow),
                           QString::number(p.x()), QString::number(p.y())});
}

void E2eProgram::Release() {
    RigCommand("xdotool", {"mouseup", "1"});
}

QImage E2eProgram::Grab() const {
    const QByteArray rgb =
        RigCommand("import", {"-window", QString::number(FWindow), "-depth", "8", "rgb:-"});
    const QRect g = Geometry();
    if (rgb.size() != qsizetype(g.width()) * g.height() * 3) return {};
    QImage img(reinterpret_cast<const uchar*>(rgb.constData()), g.width(), g.height(),
               g.width() * 3, QImage::Format_RGB888);
    return img.convertToFormat(QImage::Format_RGB32);
}

SinkVolume ReadSinkVolume() {
    const QString out = QString::fromUtf8(RigCommand("pactl", {"get-sink-volume", "quill_null"}));
    static const QRegularExpression re(QStringLiteral("front-(left|right):\\s*(\\d+)"));
    SinkVolume v;
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        (m.captured(1) == "left" ? v.left : v.right) = PulseToMixer(m.captured(2).toLongLong());
    }
    return v;
}

bool ReadSinkMute() {
    return RigCommand("pactl", {"get-sink-mute", "quill_null"}).contains("yes");
}

void SetSinkVolume(int left, int right) {
    RigCommand("pactl", {"set-sink-volume", "quill_null", QString::number(MixerToPulse(left)),
                         QString::number(MixerToPulse(right))});
}

void SetSinkMute(bool muted) {
    RigCommand("pactl", {"set-sink-mute", "quill_null", muted ? "1" : "0"});
}

QRect WorkArea() {
    const QString out = QString::fromUtf8(RigCommand("xprop", {"-root", "_NET_WORKAREA"}));
    const QStringList nums = out.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (nums.size() < 4) return {};
    return QRect(nums[0].trimmed().toInt(), nums[1].trimmed().toInt(), nums[2].trimmed().toInt(),
                 nums[3].trimmed().toInt());
}
