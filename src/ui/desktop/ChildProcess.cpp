#include "ui/desktop/ChildProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <vector>

extern char** environ;

namespace {

// Exits come through a pidfd, which reads as ready once the child has ended: no SIGCHLD
// handler to share with Qt's own, and no polling.
class ChildWatch : public QObject {
public:
    ChildWatch(pid_t pid, int pidfd, int watchMs, std::function<void(int)> onEnded)
        : QObject(QCoreApplication::instance()),
          m_pid(pid),
          m_pidfd(pidfd),
          m_watchMs(watchMs),
          m_onEnded(std::move(onEnded)),
          m_notifier(pidfd, QSocketNotifier::Read, this) {
        m_since.start();
        connect(&m_notifier, &QSocketNotifier::activated, this, &ChildWatch::onEnded);
    }
    ~ChildWatch() override { ::close(m_pidfd); }

private:
    void onEnded() {
        m_notifier.setEnabled(false);
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid && m_onEnded &&
            m_since.elapsed() <= m_watchMs)
            m_onEnded(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        deleteLater();
    }

    pid_t m_pid;
    int m_pidfd;
    int m_watchMs;
    std::function<void(int)> m_onEnded;
    QSocketNotifier m_notifier;
    QElapsedTimer m_since;
};

}  // namespace

bool ChildProcess::start(const QStringList& command, int watchMs,
                         std::function<void(int exitCode)> onEnded) {
    if (command.isEmpty()) return false;
    std::vector<QByteArray> args;
    for (const QString& a : command) args.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child starts with no signal blocked and every signal at its default action.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int failed = ::posix_spawn(&pid, argv[0], nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (failed) return false;

    // By its system call: the C library header of this release lacks C linkage.
    const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0) return true;  // a kernel without pidfds: started, but not watched
    new ChildWatch(pid, pidfd, watchMs, std::move(onEnded));
    return true;
}
