/*
 * Finds out what stands at a path and reads size-limited regular files without hanging on a pipe
 * or device. probeFile and fileStamp only look at file metadata, while readRegularFile checks the
 * type by path, opens the file, checks the open descriptor again and then reads. Failures come
 * back in the result structs, with system error text where there is some.
 */
#include "settings/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

QString errorText(int code) {
    // strerror gives text in the locale's encoding. Callers pass errno before another call can
    // change it.
    return QString::fromLocal8Bit(std::strerror(code));
}

FileProbe::Stamp stampOf(const struct stat& st) {
    // The cast comes before the multiplication so that it runs in 64 bits: 1 s and 5 ns give
    // 1000000005.
    return {st.st_dev, st.st_ino, st.st_size,
            qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

QString describeKind(mode_t mode) {
    if (S_ISDIR(mode)) return QCoreApplication::translate("RegularFile", "a folder");
    if (S_ISFIFO(mode)) return QCoreApplication::translate("RegularFile", "a named pipe");
    if (S_ISSOCK(mode)) return QCoreApplication::translate("RegularFile", "a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("RegularFile", "a device");
    return QCoreApplication::translate("RegularFile", "not a regular file");
}

}  // namespace

FileProbe probeFile(const QString& path) {
    FileProbe probe;
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // lstat looks at the link itself, which lets a dangling link be told from a missing path.
    if (::lstat(native.constData(), &st) != 0) {
        // These two codes mean that the name, or a folder on the way to it, is not there; the
        // probe then stays Missing.
        if (errno != ENOENT && errno != ENOTDIR) {
            probe.kind = FileProbe::Kind::Unreachable;
            probe.error = errorText(errno);
        }
        return probe;
    }
    if (S_ISLNK(st.st_mode)) {
        probe.isLink = true;
        probe.target = QFileInfo(path).symLinkTarget();
        // Overwrites st with the link's target, so the owner, stamp and kind below describe the
        // target.
        if (::stat(native.constData(), &st) != 0) {
            probe.kind = errno == ENOENT || errno == ENOTDIR ? FileProbe::Kind::DanglingLink
                                                             : FileProbe::Kind::Unreachable;
            probe.error = errorText(errno);
            return probe;
        }
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // The link's direct target stays when the full path cannot be resolved.
        if (!canonical.isEmpty()) probe.target = canonical;
    }
    probe.owner = st.st_uid;
    probe.stamp = stampOf(st);
    if (S_ISREG(st.st_mode)) {
        probe.kind = FileProbe::Kind::Regular;
    } else {
        probe.kind = FileProbe::Kind::NotRegular;
        probe.whatItIs = describeKind(st.st_mode);
    }
    return probe;
}

FileProbe::Stamp fileStamp(const QString& path) {
    struct stat st;
    // The default stamp has size -1, so it differs from that of an empty file.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
    return stampOf(st);
}

RegularFileRead readRegularFile(const QString& path, qint64 maxSize) {
    RegularFileRead result;
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    if (::stat(native.constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = RegularFileRead::Status::Unreadable;
        result.error = errorText(errno);
        return result;
    }
    if (!S_ISREG(st.st_mode)) {
        result.status = RegularFileRead::Status::NotRegular;
        return result;
    }
    // Non-blocking, in case a pipe took the file's place since the look above.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? RegularFileRead::Status::Missing
                                        : RegularFileRead::Status::Unreadable;
        result.error = errorText(errno);
        return result;
    }
    // Checks the file actually opened, since the path may have been replaced after the first stat.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        result.status = RegularFileRead::Status::NotRegular;
        return result;
    }
    // The extra byte leaves room to notice end of file, or a file over the limit, without growing
    // the buffer.
    QByteArray bytes(qsizetype(std::min<qint64>(st.st_size, maxSize) + 1), Qt::Uninitialized);
    qint64 got = 0;
    while (got <= maxSize) {
        // Reached when the file is longer than stat reported. With maxSize 100 and a reported size
        // of 10, the buffer goes 11, 22, 44, 88, 101, and the loop stops once 101 bytes are in.
        if (got == bytes.size()) bytes.resize(qsizetype(std::min<qint64>(got * 2, maxSize + 1)));
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        // A signal interrupted the read before any data arrived, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result.status = RegularFileRead::Status::Unreadable;
            result.error = errorText(errno);
            ::close(fd);
            return result;
        }
        if (n == 0) break;
        got += n;
    }
    ::close(fd);
    bytes.truncate(qsizetype(got));
    // TooBig still hands over the bytes read; readSchemeFile relies on this to take the first
    // record of a longer file.
    result.status = got > maxSize ? RegularFileRead::Status::TooBig : RegularFileRead::Status::Ok;
    result.bytes = std::move(bytes);
    return result;
}
