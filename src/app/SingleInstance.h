#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

// One running copy per user: two copies would fight over one settings file and show two
// windows for one sound card. The first copy owns the name org.quillotrope.Quillotrope on the
// session bus; without a session bus it holds a lock file next to the settings instead. A later
// start asks the running copy to bring its window to the front and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        Primary,     // this is the running copy now
        HandedOver,  // another copy runs and was asked to come to the front
        Failed       // another copy runs but could not be reached
    };

    // `lockFile` is used only when there is no session bus.
    explicit SingleInstance(QString lockFile, QObject* parent = nullptr);
    ~SingleInstance() override;

    Claim claim();
    // Why the hand-over failed, for the message on standard error.
    QString errorString() const { return m_error; }

signals:
    void activationRequested();

private:
    Claim claimOnBus();
    Claim claimLockFile();
    void listenForSignal();

    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QString m_error;
};
