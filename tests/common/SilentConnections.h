#pragma once

// Plain connections to a running copy's socket, as a client that sends nothing, or anything,
// would make them: for the tests of what a copy does with a flood or an endless line.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <vector>

// A connection to the socket at `path`; -1 when none was made (errno says why).
inline int connectTo(const QString& path, int flags = 0) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    if (size_t(native.size()) >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

// Up to `count` connections that say nothing, made as fast as the copy's queue takes them
// within `ms`; the caller closes them.
inline std::vector<int> floodWithSilentConnections(const QString& path, int count, int ms) {
    std::vector<int> flood;
    const QDeadlineTimer deadline(ms);
    for (int tries = 0; tries < count && !deadline.hasExpired();) {
        const int fd = connectTo(path, SOCK_NONBLOCK);
        if (fd >= 0) {
            flood.push_back(fd);
            ++tries;
        } else if (errno == EAGAIN) {
            QThread::msleep(1);  // the queue is full: the flood goes on as it is taken
        } else {
            ++tries;
        }
    }
    return flood;
}
