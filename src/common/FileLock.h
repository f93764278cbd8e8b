#pragma once

#include <QByteArray>
#include <QString>

// An exclusive lock between processes, held on a lock file beside the file it guards.
//
// The kernel lets go of the lock when its holder dies, so a lock file left by a crash, one with
// anything written in it, or an empty folder in its place never holds anybody up. Only a live
// holder is waited for, and not for long: the window must not stall.
class FileLock {
public:
    explicit FileLock(QString path) : m_path(std::move(path)) {}
    ~FileLock() { unlock(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // How long lock() waits for a live holder by default.
    static constexpr int kDefaultWaitMs = 1000;

    // False when another process still holds it after waitMs, or the lock file cannot be made.
    bool lock(int waitMs = kDefaultWaitMs);
    // Replaces what the held lock file says (who holds it, for those who find it held).
    bool setContents(const QByteArray& bytes);
    void unlock();

private:
    QString m_path;
    int m_fd = -1;
};
