/*
 * Runs a PulseAudio server or a PipeWire stack as child processes in a temporary folder and
 * questions it through pactl. start() ends what still runs, spawns the programs one after another
 * into m_processes, and polls through waitUntil() until pactl reports the expected state. The
 * order of m_processes matters: the program that answers the PulseAudio protocol comes last, so
 * pause(), resume() and diagnosis() work on the back, and killing goes from the back to the front.
 * pactl and the spawned programs share environment(), which keeps them on the temporary folder's
 * sockets and home.
 */
#include "PrivatePulseServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>
#include <csignal>

PrivatePulseServer::PrivatePulseServer(QString sinkName, Kind kind)
    : m_sinkName(std::move(sinkName)),
      m_pipeWire(kind == Kind::Rig ? qgetenv("QUILL_RIG_SOUND") == "pipewire"
                                   : kind == Kind::PipeWire) {
    // Open to the owner alone, as a runtime folder has to be; a parent stands before its child in
    // the list.
    for (const char* sub : {"pulse", "runtime", "runtime/pulse", "home"}) {
        QDir(m_dir.path()).mkpath(sub);
        QFile::setPermissions(m_dir.path() + "/" + sub,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A null array means the variable was not set, an empty one that it was set to nothing. The
    // destructor relies on that difference to unset or restore it.
    m_savedServer = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", serverAddress().toLocal8Bit());
    // Saved for both kinds, so the destructor can restore it without asking which one ran.
    m_savedPipeWireDir = qgetenv("PIPEWIRE_RUNTIME_DIR");
    if (m_pipeWire) qputenv("PIPEWIRE_RUNTIME_DIR", (m_dir.path() + "/runtime").toLocal8Bit());
}

PrivatePulseServer::~PrivatePulseServer() {
    // The programs end before the members go, and with them the temporary folder they write to.
    kill();
    if (m_savedServer.isNull())
        qunsetenv("PULSE_SERVER");
    else
        qputenv("PULSE_SERVER", m_savedServer);
    if (m_savedPipeWireDir.isNull())
        qunsetenv("PIPEWIRE_RUNTIME_DIR");
    else
        qputenv("PIPEWIRE_RUNTIME_DIR", m_savedPipeWireDir);
}

// Callers that need the bare socket path cut off the five characters of "unix:" with mid(5):
// "unix:/tmp/x/pulse/native" becomes "/tmp/x/pulse/native".
QString PrivatePulseServer::serverAddress() const {
    // pipewire-pulse listens in its runtime folder, pulseaudio where it is told.
    return "unix:" + m_dir.path() + (m_pipeWire ? "/runtime/pulse/native" : "/pulse/native");
}

QProcessEnvironment PrivatePulseServer::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_RUNTIME_PATH", m_dir.path() + (m_pipeWire ? "/runtime/pulse" : "/pulse"));
    env.insert("PULSE_SERVER", serverAddress());
    env.insert("XDG_RUNTIME_DIR", m_dir.path() + "/runtime");
    env.insert("HOME", m_dir.path() + "/home");
    env.insert("XDG_CONFIG_HOME", m_dir.path() + "/home/.config");
    // WirePlumber keeps its saved state below this folder, which is where startAnew() deletes it.
    env.insert("XDG_STATE_HOME", m_dir.path() + "/home/.state");
    // The parsers here look for English words such as "yes" and "Driver:", which pactl would
    // translate in another locale.
    env.insert("LC_ALL", "C");
    env.remove("DISPLAY");
    // A second PulseAudio on the rig's session bus would find the bus name taken and quit;
    // WirePlumber cannot do without a bus, so PipeWire gets one of its own.
    if (m_pipeWire)
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dir.path() + "/bus");
    else
        env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}

// Only a program that has started enters m_processes. The pointer returned does not own it and is
// good until the entry is popped; callers use it merely as success or failure.
QProcess* PrivatePulseServer::spawn(const QString& program, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setProcessChannelMode(QProcess::MergedChannels);
    // Appended, so the log of an earlier run survives a restart. Standard error lands here too,
    // through the merged channels, and diagnosis() finds the file by the same name.
    process->setStandardOutputFile(m_dir.path() + "/" + program + ".log", QIODevice::Append);
    process->start(program, arguments);
    if (!process->waitForStarted(5000)) return nullptr;
    return m_processes.emplace_back(std::move(process)).get();
}

void PrivatePulseServer::pause(int ms) const {
    // While a restart brings the session manager back, it waits for the clients it sets up (a
    // tone filter in this process among them) before the server answers: their events are
    // served meanwhile. Otherwise a test's signals stay for it to see.
    if (m_restarting) QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    // The full sleep follows even when events were served, so a round can take longer than ms.
    QThread::msleep(ms);
}

// Polls every 20 ms for up to 20 s and gives up early once a process object reports that its
// program no longer runs. The deadline is looked at between rounds only: a round begun at 19.9 s
// still finishes, with whatever time its pactl calls take.
bool PrivatePulseServer::waitUntil(const std::function<bool()>& ready) const {
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        for (const auto& p : m_processes)
            if (p->state() != QProcess::Running) return false;
        if (ready()) return true;
        pause(20);
    }
    return false;
}

bool PrivatePulseServer::setDefaultSink(const QString& sink) const {
    return waitUntil([&] {
        // Asked again each round: a sink that PipeWire has not made yet is refused.
        pactl({"set-default-sink", sink});
        // Only this answer decides; the result of the request above is dropped. pactl ends the
        // name with a newline, hence the trim.
        return pactl({"get-default-sink"}).trimmed() == sink;
    });
}

// After a failure the programs that did start stay in m_processes, so diagnosis() can still
// describe them; the next kill() or the destructor ends them.
bool PrivatePulseServer::start() {
    kill();
    // A server ended by SIGKILL leaves its socket file behind.
    QFile::remove(serverAddress().mid(5));
    if (!(m_pipeWire ? startPipeWire() : startPulseAudio())) return false;
    return waitUntil([this] { return pactl({"get-default-sink"}).trimmed() == m_sinkName; });
}

bool PrivatePulseServer::startAnew() {
    // Killed before the folder is removed, or a session manager still running could write its
    // state again.
    kill();
    QDir(m_dir.path() + "/home/.state/wireplumber").removeRecursively();
    return start();
}

// The server stays in the foreground, so the process id held here is the server's own and signals
// reach it. The null sink is loaded before module-always-sink, which adds a dummy sink only when
// there is no other.
bool PrivatePulseServer::startPulseAudio() {
    QStringList args = {
        "-n",
        "--daemonize=no",
        "--exit-idle-time=-1",
        "--disallow-exit",
        "--use-pid-file=no",
        "--log-target=stderr",
        "-L",
        "module-native-protocol-unix socket=" + serverAddress().mid(5) + " auth-anonymous=1",
        "-L",
        QString("module-null-sink sink_name=%1 sink_properties=device.description=%1")
            .arg(m_sinkName),
        "-L",
        "module-always-sink"};
    if (!m_moduleFolder.isEmpty()) args << "--dl-search-path=" + m_moduleFolder;
    return spawn("pulseaudio", args);
}

bool PrivatePulseServer::startPipeWire() {
    const QString bus = m_dir.path() + "/bus";
    // The file's existence is the sign that the bus is up, so one left by an earlier run would end
    // the wait too soon.
    QFile::remove(bus);
    if (!spawn("dbus-daemon", {"--session", "--nofork", "--address=unix:path=" + bus}) ||
        !waitUntil([&] { return QFile::exists(bus); }))
        return false;
    // Kept apart from the bus, so restart() can bring the graph back on the bus that still runs.
    return startGraph();
}

bool PrivatePulseServer::startGraph() {
    // A socket left by a graph that was killed must not pass for the new one's.
    const QString graph = m_dir.path() + "/runtime/pipewire-0";
    QFile::remove(graph);
    if (!spawn("pipewire", {}) || !waitUntil([&] { return QFile::exists(graph); })) return false;
    if (!spawn("wireplumber", {}) || !spawn("pipewire-pulse", {})) return false;
    // pipewire-pulse names its server "PulseAudio (on PipeWire ...)". The null sink is loaded
    // through it, so it has to answer first.
    if (!waitUntil([this] { return pactl({"info"}).contains("on PipeWire"); })) return false;
    return addNullSink();
}

bool PrivatePulseServer::addNullSink() {
    return addSink(m_sinkName);
}

// True means that pactl accepted the module, not that the sink is listed yet. The name also serves
// as the description and goes in unquoted, so it must not contain a space.
bool PrivatePulseServer::addSink(const QString& name) const {
    // PipeWire's null sink leaves its volume out of its monitor unless asked: with it, the
    // monitor is what the speakers would get, as on PulseAudio.
    const QString volumes = m_pipeWire ? QStringLiteral(" monitor.channel-volumes=true") : "";
    return !pactl({"load-module", "module-null-sink", "sink_name=" + name,
                   "sink_properties=device.description=" + name + volumes})
                .isNull();
}

bool PrivatePulseServer::restart(const QString& program, const QStringList& otherSinks) {
    // Needs the complete set of four programs, since the counting below goes by position.
    if (!m_pipeWire || m_processes.size() < 4) return false;
    m_restarting = true;
    // Resets the flag on every way out, the early failures included.
    const auto done = qScopeGuard([this] { m_restarting = false; });
    // In starting order: dbus-daemon, pipewire, wireplumber, pipewire-pulse.
    const size_t keep = program == QLatin1String("pipewire")      ? 1
                        : program == QLatin1String("wireplumber") ? 2
                                                                  : 3;
    // keep is how many programs survive, counted from the front. "wireplumber" gives 2:
    // pipewire-pulse and then WirePlumber are killed, the bus and pipewire stay. A name that is
    // neither of the two compared gives 3, so pipewire-pulse alone is replaced.
    while (m_processes.size() > keep) {
        m_processes.back()->kill();
        m_processes.back()->waitForFinished(5000);
        m_processes.pop_back();
    }
    // startGraph() loads the null sink itself. The other branch spawns WirePlumber, if it was
    // killed, ahead of pipewire-pulse, so the latter is again the last entry.
    if (keep == 1) {
        if (!startGraph()) return false;
    } else if ((keep == 2 && !spawn("wireplumber", {})) || !spawn("pipewire-pulse", {}) ||
               !waitUntil([this] { return pactl({"info"}).contains("on PipeWire"); }) ||
               !addNullSink()) {
        return false;
    }
    for (const QString& sink : otherSinks)
        if (!addSink(sink)) return false;
    // Waits for the first sink only; for the others, success of their pactl call is enough.
    return waitUntil([this] { return pactl({"list", "short", "sinks"}).contains(m_sinkName); });
}

// Does nothing when no program was started, so start() and the destructor call it unconditionally.
void PrivatePulseServer::kill() {
    resume();
    while (!m_processes.empty()) {
        QProcess& p = *m_processes.back();
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(5000);
        }
        m_processes.pop_back();
    }
}

// Polls instead of blocking, so that pause(5) can serve this process's events during a restart.
// Running past 5 s, crashing or a nonzero exit code all give a null string.
QString PrivatePulseServer::pactl(const QStringList& arguments) const {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start("pactl", arguments);
    const QDeadlineTimer deadline(5000);
    while (!p.waitForFinished(0) && !deadline.hasExpired()) pause(5);
    if (p.state() != QProcess::NotRunning || p.exitStatus() != QProcess::NormalExit ||
        p.exitCode() != 0)
        return QString();
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    return out.isNull() ? QStringLiteral("") : out;  // success with no output is not null
}

QList<uint32_t> PrivatePulseServer::sinkVolumes(const QString& sink) const {
    // "Volume: front-left: 65536 / 100% / 0,00 dB,   front-right: ..."
    QList<uint32_t> volumes;
    // Needs digits right after the colon, so "Volume: front-left" is passed over. "front-left:
    // 65536 / 100%, front-right: 32768 / 50%" gives 65536 and 32768. When pactl fails, the list is
    // empty.
    static const QRegularExpression channel(R"(:\s*(\d+)\s*/\s*\d+%)");
    auto it = channel.globalMatch(pactl({"get-sink-volume", sink}).section('\n', 0, 0));
    while (it.hasNext()) volumes << it.next().captured(1).toUInt();
    return volumes;
}

QList<PrivatePulseServer::Client> PrivatePulseServer::clients() const {
    static const QRegularExpression driver(R"(^\s*Driver: (.*)$)",
                                           QRegularExpression::MultilineOption);
    // The delimiter "re" is needed because the pattern itself contains a parenthesis followed by a
    // quote, which would end a plain raw string.
    static const QRegularExpression property(R"re(^\s*([\w.]+) = "(.*)"$)re",
                                             QRegularExpression::MultilineOption);
    QList<Client> clients;
    for (const QString& block : pactl({"list", "clients"}).split("Client #")) {
        const QString kind = driver.match(block).captured(1).trimmed();
        // Also drops the piece before the first "Client #", which has no driver.
        if (kind.isEmpty()) continue;
        // On PulseAudio the driver tells who speaks the protocol; on PipeWire the client.api
        // property below does.
        Client client{{}, kind, 0, kind == QLatin1String("protocol-native.c")};
        for (auto it = property.globalMatch(block); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1) == "application.name") client.name = m.captured(2);
            if (m.captured(1) == "application.process.id")
                client.processId = m.captured(2).toLongLong();
            if (m.captured(1) == "client.api" && m.captured(2) == "pipewire-pulse")
                client.pulseProtocol = true;
        }
        clients << client;
    }
    return clients;
}

// A failed pactl reads as not muted.
bool PrivatePulseServer::sinkMuted(const QString& sink) const {
    return pactl({"get-sink-mute", sink}).contains("yes");
}

// The leading :: below selects the system call; a plain kill would find the member that ends the
// whole server.
void PrivatePulseServer::pause() {
    if (!m_processes.empty() && m_processes.back()->state() == QProcess::Running)
        ::kill(pid_t(m_processes.back()->processId()), SIGSTOP);
}

void PrivatePulseServer::resume() {
    if (!m_processes.empty() && m_processes.back()->state() == QProcess::Running)
        ::kill(pid_t(m_processes.back()->processId()), SIGCONT);
}

QString PrivatePulseServer::diagnosis() const {
    if (m_processes.empty()) return QStringLiteral("no server started");
    const QProcess& server = *m_processes.back();
    const QString program = server.program().section(u'/', -1);
    // Read from /proc: the process object learns of an end only in its thread's event loop.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(server.processId()));
    const QByteArray line = stat.open(QIODevice::ReadOnly) ? stat.readAll() : QByteArray();
    // "pid (name) S ...": the state follows the name's closing parenthesis.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
    // The first field here is the third of the stat line, as the process id and name were cut off.
    const QByteArray state = fields.value(0);
    QString text = program + (state.isEmpty() ? QStringLiteral(" is gone")
                              : state == "T"  ? QStringLiteral(" is stopped")
                              : state != "Z"  ? QStringLiteral(" runs")
                                              : QString());
    if (state == "Z") {  // the wait status of an ended process is its stat's last field
        // Index 0 is field 3, so index 49 is field 52. The low seven bits hold the signal, the
        // next byte the exit code: 9 reads as killed by signal 9, 256 as ended with status 1.
        const int status = fields.value(49).toInt();
        text += (status & 0x7f) ? QStringLiteral(" was killed by signal %1").arg(status & 0x7f)
                                : QStringLiteral(" ended with status %1").arg(status >> 8);
    }
    // Not the pactl() method, which gives only a null string on failure: here the error text is
    // wanted, so both channels are merged.
    QProcess p;
    p.setProcessEnvironment(environment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("pactl", {"info"});
    p.waitForFinished(5000);
    text += QStringLiteral("; pactl info: ") +
            QString::fromLocal8Bit(p.readAll()).section(u'\n', 0, 2).trimmed();
    QFile log(m_dir.path() + u'/' + program + QStringLiteral(".log"));
    if (log.open(QIODevice::ReadOnly)) {
        const QByteArray all = log.readAll();
        // The last 3000 bytes, which can reach back into an earlier run.
        text += QStringLiteral("\nend of its log:\n") + QString::fromLocal8Bit(all.right(3000));
    }
    return text;
}
