#include "common/RunningCopy.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "common/FileLock.h"

namespace {

// A copy that takes longer than this to answer is as good as none: a start must not hang on it.
// A connection to a copy lasts no longer either.
constexpr int kAnswerMs = 2000;

constexpr char kQuestion[] = "quillotrope?\n";
constexpr char kActivate[] = "activate\n";
constexpr char kActivated[] = "activated\n";
// The longest question and answer, newline included: a longer line is refused.
constexpr qint64 kLongestQuestion = std::max(sizeof kQuestion, sizeof kActivate) - 1;
constexpr qint64 kLongestAnswer = 32;  // "quillotrope <pid>\n"
// What a socket reads ahead at most, so that an endless line costs no memory.
constexpr qint64 kReadAhead = 64;

// Connections a copy holds at once; more wait in the kernel's queue until one ends, so that a
// flood of connections that say nothing never uses up the process's descriptors.
constexpr int kMostHeld = 16;
constexpr int kBacklog = 64;
// Descriptors a copy leaves free for the rest of the program: a connection that would take one
// of them is refused.
constexpr int kSpareDescriptors = 8;
// After an accept that failed for want of memory, the next try.
constexpr int kAcceptRetryMs = 200;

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
bool peerIs(qintptr fd, qint64 pid) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(int(fd), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == ::geteuid() && (pid == 0 || peer.pid == pid);
}

// A folder of this user's own with mode 0700, itself no link.
bool isOwnFolder(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 07777) == 0700;
}

// The runtime folder, where it is the user's own and closed to others: else anyone who can
// change it could put a folder of theirs in place of ours.
QString runtimeFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    struct stat st;
    if (runtime.isEmpty() || ::lstat(QFile::encodeName(runtime).constData(), &st) != 0 ||
        !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0)
        return {};
    return runtime + QStringLiteral("/quillotrope");
}

QString sharedTempName() {
    return QStringLiteral("quillotrope-%1").arg(::geteuid());
}

// The folders a copy takes before it makes one of its own, in that order.
QStringList namedFolders() {
    QStringList named;
    if (const QString runtime = runtimeFolder(); !runtime.isEmpty()) named << runtime;
    named << QDir(QDir::tempPath()).filePath(sharedTempName());
    return named;
}

// The folders of the user's own made where the named ones were taken.
QStringList ownTempFolders() {
    const QDir temp(QDir::tempPath());
    QStringList found;
    for (const QString& name :
         temp.entryList({sharedTempName() + QStringLiteral(".*")},
                        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
        if (isOwnFolder(temp.filePath(name))) found << temp.filePath(name);
    return found;
}

// Reads one line within the deadline: empty when none comes or it is longer than `longest`.
QByteArray readLine(QLocalSocket& socket, const QDeadlineTimer& deadline, qint64 longest) {
    while (!socket.canReadLine()) {
        if (socket.bytesAvailable() >= longest) return {};
        const qint64 left = deadline.remainingTime();
        if (left <= 0 || !socket.waitForReadyRead(int(left))) return {};
    }
    const QByteArray line = socket.readLine(longest + 1);
    return line.endsWith('\n') ? line : QByteArray();
}

// Connects to copy `pid` and checks that it is one: its lock is held, the kernel says the socket
// is that process's and this user's, and it answers as this program. The socket stays open for
// a request.
bool reach(QLocalSocket& socket, qint64 pid, const QDeadlineTimer& deadline) {
    if (pid <= 0) return false;
    QString folder;
    for (const QString& candidate : RunningCopy::folders())
        if (QFile::exists(lockPath(candidate, pid))) folder = candidate;
    if (folder.isEmpty()) return false;
    {
        FileLock probe(lockPath(folder, pid));
        if (probe.lock(0)) {
            // Nobody holds it: what the process left is stale (the probe takes its lock file).
            QFile::remove(socketPath(folder, pid));
            return false;
        }
    }
    socket.setReadBufferSize(kReadAhead);
    socket.connectToServer(socketPath(folder, pid));
    if (!socket.waitForConnected(int(std::max<qint64>(deadline.remainingTime(), 1))) ||
        !peerIs(socket.socketDescriptor(), pid))
        return false;
    socket.write(kQuestion);
    return socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1))) &&
           readLine(socket, deadline, kLongestAnswer) == greeting(pid);
}

// The kernel keeps this much of a program's name for each process.
constexpr qsizetype kShortNameLength = 15;

// What the kernel says of a process, which no other user can make it say otherwise.
enum class Process {
    Gone,          // none of that id, or a zombie
    AnotherUsers,  // its effective user is not ours
    OtherProgram,  // ours, running another program (or none: a kernel thread)
    ThisProgram,   // ours, running a program of this one's name
    Unreadable     // ours, but what it runs cannot be read
};

QString executableName(const QString& link) {
    QByteArray target(4096, '\0');
    const ssize_t size =
        ::readlink(QFile::encodeName(link).constData(), target.data(), size_t(target.size()));
    if (size < 0) return {};
    target.truncate(size);
    // A program replaced on disk (an upgrade) is still the same program.
    static const QByteArray deleted = " (deleted)";
    if (target.endsWith(deleted)) target.chop(deleted.size());
    return QFileInfo(QFile::decodeName(target)).fileName();
}

Process lookAt(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return Process::Gone;
    if (::kill(pid_t(pid), 0) != 0) return errno == EPERM ? Process::AnotherUsers : Process::Gone;
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    QFile status(proc + QStringLiteral("status"));
    if (!status.open(QIODevice::ReadOnly))
        return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH ? Process::Gone : Process::Unreadable;
    bool uidRead = false;
    QByteArray name;
    for (const QByteArray& line : status.readAll().split('\n')) {  // a /proc file has no size
        if (line.startsWith("Name:")) {
            name = line.mid(5).trimmed();
        } else if (line.startsWith("State:")) {
            const QByteArray state = line.mid(6).trimmed();
            if (state.startsWith('Z') || state.startsWith('X')) return Process::Gone;
        } else if (line.startsWith("Uid:")) {
            // real, effective, saved, file system: the effective one is whose it is
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool ok = false;
            const uint effective = ids.value(1).toUInt(&ok);
            if (!ok) return Process::Unreadable;
            if (effective != ::geteuid()) return Process::AnotherUsers;
            uidRead = true;
        }
    }
    if (!uidRead) return Process::Unreadable;
    static const QString own = executableName(QStringLiteral("/proc/self/exe"));
    if (const QString program = executableName(proc + QStringLiteral("exe")); !program.isEmpty())
        return program == own ? Process::ThisProgram : Process::OtherProgram;
    if (errno == ENOENT) return Process::OtherProgram;  // a kernel thread runs no program
    // A process that keeps its program to itself still has the kernel's short name for it.
    if (name.isEmpty()) return Process::Unreadable;
    return name == QFile::encodeName(own).left(kShortNameLength) ? Process::ThisProgram
                                                                 : Process::OtherProgram;
}

// After a copy did not answer: whether it may be one all the same.
bool mayBeACopy(qint64 pid) {
    const Process p = lookAt(pid);
    return p == Process::ThisProgram || p == Process::Unreadable;
}

}  // namespace

RunningCopy::RunningCopy(QObject* parent) : QObject(parent) {}

RunningCopy::~RunningCopy() {
    delete std::exchange(m_acceptable, nullptr);
    if (m_reserve >= 0) ::close(m_reserve);
    if (m_listener >= 0) {
        ::close(m_listener);
        QFile::remove(m_socketPath);  // the socket goes before the lock
    }
}

QString RunningCopy::folder(QString* error) {
    const QStringList named = namedFolders();
    for (const QString& path : named) {
        ::mkdir(QFile::encodeName(path).constData(), 0700);
        // Anyone who could write in it could stand in for a copy: only our own, closed to others.
        if (isOwnFolder(path)) return path;
    }
    if (const QStringList own = ownTempFolders(); !own.isEmpty()) return own.first();
    QByteArray pattern =
        QFile::encodeName(QDir(QDir::tempPath()).filePath(sharedTempName() + ".XXXXXX"));
    if (::mkdtemp(pattern.data())) return QFile::decodeName(pattern);
    if (error)
        *error = tr("%1 is not a folder of this user's own with mode 0700").arg(named.join(", "));
    return {};
}

QStringList RunningCopy::folders() {
    QStringList all;
    for (const QString& path : namedFolders())
        if (isOwnFolder(path)) all << path;
    return all + ownTempFolders();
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
    const QString path = socketPath(dir, pid);
    const QByteArray native = QFile::encodeName(path);
    ::unlink(native.constData());
    // Accepted here rather than by QLocalServer, which stops listening for good after one accept
    // that fails (a process out of descriptors), and takes every connection it is offered.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    const bool fits = size_t(native.size()) < sizeof address.sun_path;
    if (fits) std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    if (fd < 0 || !fits || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(native.constData(), 0600) != 0 || ::listen(fd, kBacklog) != 0) {
        m_error =
            tr("cannot listen on %1 (%2)").arg(path, qt_error_string(fits ? errno : ENAMETOOLONG));
        if (fd >= 0) ::close(fd);
        ::unlink(native.constData());
        m_lock.reset();
        return false;
    }
    m_listener = fd;
    m_socketPath = path;
    m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    m_acceptable = new QSocketNotifier(fd, QSocketNotifier::Read);
    connect(m_acceptable, &QSocketNotifier::activated, this, &RunningCopy::acceptPending);
    return true;
}

void RunningCopy::acceptPending() {
    // No more than a queue's worth at a time, so that the connections held get their turn.
    for (int taken = 0; taken < kBacklog && m_held < kMostHeld; ++taken) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) return;
            // Out of descriptors: the descriptor kept in reserve takes the connection, which is
            // closed at once, so that the queue never stands still on it.
            if ((errno == EMFILE || errno == ENFILE) && m_reserve >= 0) {
                ::close(m_reserve);
                const int refused = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (refused >= 0) ::close(refused);
                m_reserve = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
                if (refused < 0) return;  // none was waiting
                continue;
            }
            // Out of memory, or the reserve gone: the connection waits in the queue meanwhile.
            m_acceptable->setEnabled(false);
            QTimer::singleShot(kAcceptRetryMs, this, [this] {
                m_acceptable->setEnabled(m_held < kMostHeld);
                acceptPending();
            });
            return;
        }
        // Another user gets not a word; nor does a connection that would leave the program
        // short of descriptors (the lowest free one is what accept gives).
        rlimit limit{};
        const bool crowded = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 &&
                             limit.rlim_cur != RLIM_INFINITY &&
                             rlim_t(fd) + kSpareDescriptors >= limit.rlim_cur;
        if (crowded || !peerIs(fd, 0)) {
            ::close(fd);
            continue;
        }
        auto* socket = new QLocalSocket(this);
        if (!socket->setSocketDescriptor(fd)) {
            ::close(fd);
            delete socket;
            continue;
        }
        ++m_held;
        connect(socket, &QObject::destroyed, this, &RunningCopy::closed);
        answer(socket);
    }
    // At the most held, the rest wait in the queue until one ends; else the notifier comes back
    // for them.
    if (m_held >= kMostHeld) m_acceptable->setEnabled(false);
}

void RunningCopy::closed() {
    --m_held;
    if (m_acceptable && !m_acceptable->isEnabled()) {
        m_acceptable->setEnabled(true);
        acceptPending();
    }
}

void RunningCopy::answer(QLocalSocket* socket) {
    const auto drop = [socket] {
        socket->abort();
        socket->deleteLater();
    };
    socket->setReadBufferSize(kReadAhead);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kAnswerMs, socket, drop);
    const auto read = [this, socket, drop] {
        while (socket->canReadLine()) {
            const QByteArray line = socket->readLine(kLongestQuestion + 1);
            if (line == kQuestion) {
                socket->write(greeting(::getpid()));
            } else if (line == kActivate) {
                socket->write(kActivated);
                emit activationRequested();
            } else {
                return drop();
            }
        }
        if (socket->bytesAvailable() >= kLongestQuestion) drop();  // no question is this long
    };
    connect(socket, &QLocalSocket::readyRead, this, read);
    if (socket->bytesAvailable() > 0) read();
}

RunningCopy::Proof RunningCopy::prove(qint64 pid) {
    const Process before = lookAt(pid);
    if (before == Process::Gone || before == Process::AnotherUsers) return Proof::Gone;
    QLocalSocket socket;
    if (reach(socket, pid, QDeadlineTimer(kAnswerMs))) return Proof::Running;
    return mayBeACopy(pid) ? Proof::CannotTell : Proof::Gone;
}

RunningCopy::Reply RunningCopy::activate(qint64 pid) {
    const QDeadlineTimer deadline(kAnswerMs);
    QLocalSocket socket;
    if (!reach(socket, pid, deadline)) return mayBeACopy(pid) ? Reply::Failed : Reply::NotACopy;
    socket.write(kActivate);
    socket.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 1)));
    return readLine(socket, deadline, kLongestAnswer) == kActivated ? Reply::Done : Reply::Failed;
}
