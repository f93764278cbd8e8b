#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QString>

// What stands at a path, looked at without opening it: opening a pipe blocks, and a device can
// be read without end.
struct FileProbe {
    enum class Kind { Missing, Regular, DanglingLink, NotRegular, Unreachable };
    Kind kind = Kind::Missing;
    bool isLink = false;
    QString target;    // the resolved path when the path is a symbolic link
    QString whatItIs;  // for NotRegular: "a named pipe", "a device", "a folder", ...
    QString error;     // for Unreachable: why the path could not be looked at
    uid_t owner = 0;   // of the file (the link's target), when there is one
    // Changes whenever the file is replaced or rewritten.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    } stamp;
};

FileProbe probeFile(const QString& path);
// Only the stamp (one stat call); a missing file has the default stamp.
FileProbe::Stamp fileStamp(const QString& path);

struct RegularFileRead {
    enum class Status { Ok, Missing, NotRegular, Unreadable, TooBig };
    Status status = Status::Missing;
    QByteArray bytes;  // at most maxSize bytes; maxSize + 1 when TooBig
    QString error;     // for Unreadable, e.g. "Permission denied"
};

// Reads a regular file of at most maxSize bytes; never blocks on a pipe and never reads more
// than maxSize + 1 bytes of anything.
RegularFileRead readRegularFile(const QString& path, qint64 maxSize);
