#include "common/RunningCopy.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>

#include "common/FileLock.h"

namespace {

// A copy that takes longer than this to answer is as good as none: a start must not hang on it.
constexpr int kAnswerMs = 2000;

constexpr char kQuestion[] = "quillotrope?\n";
constexpr char kActivate[] = "activate\n";
constexpr char kActivated[] = "activated\n";

QByteArray greeting(qint64 pid) {
    return "quillotrope " + QByteArray::number(pid) + '\n';
}

QString lockPath(const QString& folder, qint64 pid) {
    return QStringLiteral("%1/%2.lock").arg(folder).arg(pid);
}

QString socketPath(const QString& folder, qint64 pid) {
    return QStringLiteral("%1/%2.socket").arg(folder).arg(pid);
}

// The process and the user at the other end of a local socket, as the kernel knows them.
bool peerIs(const QLocalSocket& socket, qint64 pid) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) ==
               0 &&
           peer.uid == ::geteuid() && (pid == 0 || peer.pid == pid);
}

// Reads one line within the deadline.
QByteArray readLine(QLocalSocket& socket, const QDeadlineTimer& deadline) {
    while (!socket.canReadLine()) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || !socket.waitForReadyRead(int(left))) return {};
    }
    return socket.readLine();
}

// Connects to copy `pid` and checks that it is one: its lock is held, the kernel says the socket
// is that process's and this user's, and it answers as this program. The socket stays open for
// a request.
bool reach(QLocalSocket& socket, qint64 pid, const QDeadlineTimer& deadline) {
    const QString folder = RunningCopy::folder();
    if (pid <= 0 || folder.isEmpty()) return false;
    {
        FileLock probe(lockPath(folder, pid));
        if (probe.lock(0)) {
            // Nobody holds it: what the process left is stale (the probe takes its lock file).
            QFile::remove(socketPath(folder, pid));
            return false;
        }
    }
    socket.connectToServer(socketPath(folder, pid));
    if (!socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 1))) ||
        !peerIs(socket, pid))
        return false;
    socket.write(kQuestion);
    return socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1))) &&
           readLine(socket, deadline) == greeting(pid);
}

}  // namespace

RunningCopy::RunningCopy(QObject* parent) : QObject(parent) {}

RunningCopy::~RunningCopy() {
    if (m_server) m_server->close();  // removes the socket before the lock goes
}

QString RunningCopy::folder(QString* error) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString path =
        runtime.isEmpty()
            ? QStringLiteral("%1/quillotrope-%2").arg(QDir::tempPath()).arg(::geteuid())
            : runtime + QStringLiteral("/quillotrope");
    const QByteArray native = QFile::encodeName(path);
    ::mkdir(native.constData(), 0700);
    // Anyone who could write in it could stand in for a copy: only our own, closed to others.
    struct stat st;
    if (::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 07777) == 0700)
        return path;
    if (error) *error = tr("%1 is not a folder of this user's own with mode 0700").arg(path);
    return {};
}

bool RunningCopy::listen() {
    const QString dir = folder(&m_error);
    if (dir.isEmpty()) return false;
    const qint64 pid = ::getpid();
    m_lock = std::make_unique<FileLock>(lockPath(dir, pid));
    if (!m_lock->lock(0)) {
        m_error = tr("cannot hold the lock %1").arg(lockPath(dir, pid));
        m_lock.reset();
        return false;
    }
    // The lock is ours, so a socket of this name is a dead process's with the same id.
    QLocalServer::removeServer(socketPath(dir, pid));
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &RunningCopy::answer);
    if (m_server->listen(socketPath(dir, pid))) return true;
    m_error = tr("cannot listen on %1 (%2)").arg(socketPath(dir, pid), m_server->errorString());
    delete m_server;
    m_server = nullptr;
    m_lock.reset();
    return false;
}

void RunningCopy::answer() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIs(*socket, 0)) {  // another user: not a word
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (line == kQuestion) {
                    socket->write(greeting(::getpid()));
                } else if (line == kActivate) {
                    socket->write(kActivated);
                    emit activationRequested();
                } else {
                    socket->abort();
                    return;
                }
            }
        });
    }
}

bool RunningCopy::isRunning(qint64 pid) {
    QLocalSocket socket;
    return reach(socket, pid, QDeadlineTimer(kAnswerMs));
}

RunningCopy::Reply RunningCopy::activate(qint64 pid) {
    const QDeadlineTimer deadline(kAnswerMs);
    QLocalSocket socket;
    if (!reach(socket, pid, deadline)) return Reply::NotACopy;
    socket.write(kActivate);
    socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1)));
    return readLine(socket, deadline) == kActivated ? Reply::Done : Reply::Failed;
}
