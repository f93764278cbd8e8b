#pragma once

#include <QObject>
#include <QString>
#include <memory>

class FileLock;
class QLocalServer;

// The proof that a process is a running copy of this program of this user, more than a live
// process id: each copy holds the lock "<pid>.lock" in the user's runtime folder and answers on
// the local socket "<pid>.socket" beside it, and the kernel names the process and the user at
// the socket's other end. A later start finds the copy to hand over to this way, and the tone
// filter tells its own leftovers from those of a copy that still runs.
class RunningCopy : public QObject {
    Q_OBJECT

public:
    enum class Reply {
        NotACopy,  // nothing answers for that process as a copy of ours: whatever it left is stale
        Done,      // the copy answered and did what it was asked
        Failed     // the copy is there but did not do what it was asked
    };

    explicit RunningCopy(QObject* parent = nullptr);
    ~RunningCopy() override;

    // Starts answering for this process. False, with the reason in errorString(), when the
    // runtime folder is unusable or the socket cannot be made.
    bool listen();
    QString errorString() const { return m_error; }

    // Whether `pid` is a running copy of this program of this user.
    static bool isRunning(qint64 pid);
    // Asks the copy `pid` to bring its window to the front.
    static Reply activate(qint64 pid);

    // $XDG_RUNTIME_DIR/quillotrope, or without a runtime folder one in the temporary folder
    // named after the user: made if missing, and used only while it is a folder of this user's
    // own with mode 0700. Empty, with the reason in `error`, otherwise.
    static QString folder(QString* error = nullptr);

signals:
    void activationRequested();

private:
    void answer();

    std::unique_ptr<FileLock> m_lock;
    QLocalServer* m_server = nullptr;
    QString m_error;
};
