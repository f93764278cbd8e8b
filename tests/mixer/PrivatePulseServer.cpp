/*
 * Runs a pulseaudio process of its own with a single null sink, keeping its socket, home and log
 * in a private folder. Construction prepares the folders and points this process's PULSE_SERVER at
 * the socket, but the server runs only after start(), which waits until the sink answers. The
 * server and each pactl call share one environment, so the queries reach this server and no other.
 * Destruction kills the server and puts the old variable back.
 */
#include "PrivatePulseServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>
#include <csignal>

PrivatePulseServer::PrivatePulseServer(QString sinkName) : m_sinkName(std::move(sinkName)) {
    QDir(m_dir.path()).mkpath("pulse");
    QDir(m_dir.path()).mkpath("runtime");
    QDir(m_dir.path()).mkpath("home");
    QFile::setPermissions(m_dir.path() + "/pulse",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(m_dir.path() + "/runtime",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_savedServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
    m_process.setProcessEnvironment(environment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(m_dir.path() + "/pulseaudio.log", QIODevice::Append);
}

PrivatePulseServer::~PrivatePulseServer() {
    kill();
    // A null array means that the variable was not set before, so it is removed again and not left
    // behind empty.
    if (m_savedServer.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", m_savedServer);
}

QString PrivatePulseServer::serverAddress() const {
    return "unix:" + m_dir.path() + "/pulse/native";
}

QProcessEnvironment PrivatePulseServer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_RUNTIME_PATH", m_dir.path() + "/pulse");
    env.insert("PULSE_SERVER", serverAddress());
    env.insert("XDG_RUNTIME_DIR", m_dir.path() + "/runtime");
    env.insert("HOME", m_dir.path() + "/home");
    // Fixes the language of pactl's output, since sinkMuted() looks for the English word "yes".
    env.insert("LC_ALL", "C");
    // A second server on the same session bus would find the bus name taken and quit.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("DISPLAY");
    return env;
}

bool PrivatePulseServer::start() {
    const QString socket = m_dir.path() + "/pulse/native";
    // A killed server cannot remove its own socket, so a restart clears it first.
    QFile::remove(socket);
    m_process.start("pulseaudio",
                    {"-n", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit",
                     "--use-pid-file=no", "--log-target=stderr", "-L",
                     "module-native-protocol-unix socket=" + socket + " auth-anonymous=1", "-L",
                     QString("module-null-sink sink_name=%1 sink_properties=device.description=%1")
                         .arg(m_sinkName),
                     "-L", "module-always-sink"});
    if (!m_process.waitForStarted(5000)) return false;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (m_process.state() != QProcess::Running) return false;
        // Asking for the default sink shows that the server answers and has loaded its modules,
        // which the mere presence of the socket would not. A failed pactl gives a null string and
        // leads to another round.
        if (pactl({"get-default-sink"}).trimmed() == m_sinkName) return true;
        QThread::msleep(50);
    }
    return false;
}

void PrivatePulseServer::kill() {
    if (m_process.state() == QProcess::NotRunning) return;
    resume();
    m_process.kill();
    m_process.waitForFinished(5000);
}

// A null string means that pactl failed or took over five seconds; an empty one means success.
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
    // Only the first line is searched. Each channel gives its raw number, so "front-left: 65536 /
    // 100%" yields 65536, and a failed pactl yields an empty list.
    auto it = channel.globalMatch(pactl({"get-sink-volume", sink}).section('\n', 0, 0));
    while (it.hasNext()) volumes << it.next().captured(1).toUInt();
    return volumes;
}

bool PrivatePulseServer::sinkMuted(const QString& sink) const {
    return pactl({"get-sink-mute", sink}).contains("yes");
}

// A stopped process keeps its socket but answers nothing, and QProcess still counts it as running,
// so resume() can reach it.
void PrivatePulseServer::pause() {
    if (m_process.state() == QProcess::Running) ::kill(pid_t(m_process.processId()), SIGSTOP);
}

void PrivatePulseServer::resume() {
    if (m_process.state() == QProcess::Running) ::kill(pid_t(m_process.processId()), SIGCONT);
}
