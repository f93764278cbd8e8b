#include "common/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <algorithm>
#include <cerrno>

namespace {

// True when fd is still the file at path: a holder removes the lock file before letting go,
// and a lock taken on the removed file guards nothing.
bool isCurrent(int fd, const QByteArray& path) {
    struct stat held, current;
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &current) == 0 &&
           held.st_dev == current.st_dev && held.st_ino == current.st_ino;
}

}  // namespace

bool FileLock::lock(int waitMs) {
    if (m_fd >= 0) return true;
    const QByteArray path = QFile::encodeName(m_path);
    const QDeadlineTimer deadline(waitMs);
    int pauseMs = 1;
    bool clearedInTheWay = false;
    while (true) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A folder or a link where the lock file belongs is nobody's lock: clear it once.
            if ((errno == EISDIR || errno == ELOOP) && !clearedInTheWay) {
                clearedInTheWay = true;
                if (::rmdir(path.constData()) == 0 || ::unlink(path.constData()) == 0) continue;
            }
            return false;
        }
        int rc;
        while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EWOULDBLOCK &&
               !deadline.hasExpired()) {
            QThread::msleep(ulong(pauseMs));
            pauseMs = std::min(pauseMs * 2, 2);
        }
        if (rc != 0) {
            ::close(fd);
            return false;
        }
        if (isCurrent(fd, path)) {
            m_fd = fd;
            return true;
        }
        ::close(fd);  // its holder removed it meanwhile: take the new one
        if (deadline.hasExpired()) return false;
    }
}

bool FileLock::setContents(const QByteArray& bytes) {
    return m_fd >= 0 && ::ftruncate(m_fd, 0) == 0 &&
           ::pwrite(m_fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
}

void FileLock::unlock() {
    if (m_fd < 0) return;
    // A lock file that another process put in its place is that process's own.
    const QByteArray path = QFile::encodeName(m_path);
    if (isCurrent(m_fd, path)) ::unlink(path.constData());
    ::close(m_fd);
    m_fd = -1;
}
