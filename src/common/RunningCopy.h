#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class FileLock;
class QLocalSocket;
class QSocketNotifier;

// The proof that a process is a running copy of this program of this user, more than a live
// process id: each copy holds the lock "<pid>.lock" in the user's runtime folder and answers on
// the local socket "<pid>.socket" beside it, and the kernel names the process and the user at
// the socket's other end. A later start finds the copy to hand over to this way, and the tone
// filter tells its own leftovers from those of a copy that still runs.
//
// A copy that does not answer (stopped, flooded, or with no folder to listen in) is not taken
// for gone: only the kernel's word that the process is no more, or is another user's, or runs
// another program, proves that.
class RunningCopy : public QObject {
    Q_OBJECT

public:
    enum class Reply {
        NotACopy,  // the process is proven no copy of ours: whatever it left is stale
        Done,      // the copy answered and did what it was asked
        Failed     // the copy is there, or may be, but did not do what it was asked
    };
    enum class Proof {
        Gone,       // no process of that id, or one of another user or another program
        Running,    // it answered as a copy of ours
        CannotTell  // a process of this user running this program that did not answer
    };

    explicit RunningCopy(QObject* parent = nullptr);
    ~RunningCopy() override;

    // Starts answering for this process. False, with the reason in errorString(), when no
    // folder of the user's own can be had or the socket cannot be made.
    bool listen();
    QString errorString() const { return m_error; }

    // Whether `pid` is a running copy of this program of this user.
    static Proof prove(qint64 pid);
    // Asks the copy `pid` to bring its window to the front.
    static Reply activate(qint64 pid);

    // The folder this process answers in: $XDG_RUNTIME_DIR/quillotrope while the runtime folder
    // is the user's own and closed to others, else quillotrope-<uid> in the temporary folder,
    // and where that one is taken (another user made it first, or it is open to others) a
    // folder of the user's own beside it, quillotrope-<uid>.XXXXXX. Each is made if missing and
    // used only while it is a folder of this user's own with mode 0700. Empty, with the reason
    // in `error`, when none can be had.
    static QString folder(QString* error = nullptr);
    // Every folder a copy of this user may answer in, as folder() would choose them.
    static QStringList folders();

signals:
    void activationRequested();

private:
    void acceptPending();
    void answer(QLocalSocket* socket);
    void closed();

    std::unique_ptr<FileLock> m_lock;
    int m_listener = -1;
    int m_reserve = -1;  // a descriptor kept for refusing a connection when none is left
    QString m_socketPath;
    QSocketNotifier* m_acceptable = nullptr;
    int m_held = 0;  // connections open now
    QString m_error;
};
