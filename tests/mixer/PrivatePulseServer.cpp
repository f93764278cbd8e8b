#include "PrivatePulseServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

PrivatePulseServer::PrivatePulseServer(QString sinkName) : FSinkName(std::move(sinkName)) {
    QDir(FDir.path()).mkpath("pulse");
    QDir(FDir.path()).mkpath("runtime");
    QDir(FDir.path()).mkpath("home");
    QFile::setPermissions(FDir.path() + "/pulse",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(FDir.path() + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    FSavedServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
    FProcess.setProcessEnvironment(environment());
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.setStandardOutputFile(FDir.path() + "/pulseaudio.log", QIODevice::Append);
}

PrivatePulseServer::~PrivatePulseServer() {
    kill();
    if (FSavedServer.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", FSavedServer);
}

QString PrivatePulseServer::serverAddress() const {
    return "unix:" + FDir.path() + "/pulse/native";
}

QProcessEnvironment PrivatePulseServer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_RUNTIME_PATH", FDir.path() + "/pulse");
    env.insert("PULSE_SERVER", serverAddress());
    env.insert("XDG_RUNTIME_DIR", FDir.path() + "/runtime");
    env.insert("HOME", FDir.path() + "/home");
    env.insert("LC_ALL", "C");
    // A second server on the same session bus would find the bus name taken and quit.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("DISPLAY");
    return env;
}

bool PrivatePulseServer::start() {
    const QString socket = FDir.path() + "/pulse/native";
    QFile::remove(socket);
    FProcess.start("pulseaudio",
                   {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                    "--use-pid-file=no", "--log-target=stderr", "-L",
                    "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                    QString("module-null-sink sink_name=%1 sink_properties=device.description=%1")
                        .arg(FSinkName),
                    "-L", "module-always-sink"});
    if (!FProcess.waitForStarted(5000)) return false;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (FProcess.state() != QProcess::Running) return false;
        if (pactl({"get-default-sink"}).trimmed() == FSinkName) return true;
        QThread::msleep(50);
    }
    return false;
}

void PrivatePulseServer::kill() {
    if (FProcess.state() == QProcess::NotRunning) return;
    resume();
    FProcess.kill();
    FProcess.waitForFinished(5000);
}

QString PrivatePulseServer::pactl(const QStringList& arguments) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start("pactl", arguments);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return out.isNull() ? QStringLiteral("") : out;  // success with no output is not null
}

QList<uint32_t> PrivatePulseServer::sinkVolumes(const QString& sink) const {
    // "Volume: front-left: 65536 / 100% / 0,00 dB,   front-right: ..."
    QList<uint32_t> volumes;
    static const QRegularExpression channel(R"(:\s*(\d+)\s*/\s*\d+%)");
    auto it = channel.globalMatch(pactl({"get-sink-volume", sink}).section('\n', 0, 0));
    while (it.hasNext()) volumes << it.next().captured(1).toUInt();
    return volumes;
}

bool PrivatePulseServer::sinkMuted(const QString& sink) const {
    return pactl({"get-sink-mute", sink}).contains("yes");
}

void PrivatePulseServer::pause() {
    if (FProcess.state() == QProcess::Running) ::kill(pid_t(FProcess.processId()), SIGSTOP);
}

void PrivatePulseServer::resume() {
    if (FProcess.state() == QProcess::Running) ::kill(pid_t(FProcess.processId()), SIGCONT);
}
