#pragma once

#include <QObject>
#include <QString>
#include <memory>

class FileLock;

// One running copy per settings file: two copies would fight over one file and show two windows
// for one sound card. The first copy holds the lock file next to the settings, with its process
// id in it; a later start asks that process to bring its window to the front and ends. Whether
// the process is a running copy at all is RunningCopy's proof alone: a lock whose holder is
// proven no copy is stale, and one whose holder may be a copy that does not answer is not. The
// first copy also owns org.quillotrope.Quillotrope on the session bus, for launchers that activate
// programs there; a later start does not look there.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        Primary,     // this is the running copy now
        HandedOver,  // another copy runs and was asked to come to the front
        Failed       // another copy runs but could not be reached
    };

    explicit SingleInstance(QString lockFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Call once this process answers as a running copy, so that the copy named in the lock file
    // can be reached.
    Claim claim();
    // Why the hand-over failed, for the message on standard error.
    QString errorString() const { return m_error; }

signals:
    void activationRequested();

private:
    bool holdLock();
    Claim becomeFirst();
    void registerOnBus();

    QString m_lockPath;
    std::unique_ptr<FileLock> m_lock;
    QString m_error;
};
