#include "SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QVariantMap>

#include "common/FileLock.h"
#include "common/RunningCopy.h"

namespace {

const QString kServiceName = QStringLiteral("org.quillotrope.Quillotrope");
const QString kObjectPath = QStringLiteral("/org/quillotrope/Quillotrope");

// How long a copy that has just taken the lock may take to write its process id into it.
constexpr int kHolderWriteMs = 1000;

// The desktop's standard activation interface, so that launchers that speak it reach us too.
class ApplicationObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    explicit ApplicationObject(SingleInstance* owner) : QObject(owner), m_owner(owner) {}

public slots:
    Q_SCRIPTABLE void Activate(const QVariantMap& platformData) {
        Q_UNUSED(platformData);
        emit m_owner->activationRequested();
    }

private:
    SingleInstance* m_owner;
};

// What a lock file names: a process id (0 for none), and which file it was read from.
struct Holder {
    qint64 pid = 0;
    dev_t device = 0;
    ino_t inode = 0;

    bool exists() const { return inode != 0; }
    bool isFileAt(const QString& path) const {
        struct stat now;
        return ::lstat(QFile::encodeName(path).constData(), &now) == 0 && now.st_dev == device &&
               now.st_ino == inode;
    }
};

Holder holderOf(const QString& lockPath) {
    const QDeadlineTimer deadline(kHolderWriteMs);
    while (true) {
        QFile file(lockPath);
        struct stat st;
        if (!file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &st) != 0) return {};
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty() || deadline.hasExpired())
            return Holder{line.toLongLong(), st.st_dev, st.st_ino};
        QThread::msleep(20);
    }
}

// Removes the lock file that `stale` was read from, unless another start has put its own lock
// in its place meanwhile. The removal has a lock of its own, as a write of the settings has, so
// that of two starts that found the same stale lock only one removes it. A guard that cannot be
// had (a folder we cannot write to) leaves the removal as it would be without one. False when
// the stale lock file stays.
bool clearStale(const QString& lockPath, const Holder& stale) {
    FileLock guard(lockPath + QStringLiteral(".lock"));
    guard.lock();
    return !stale.isFileAt(lockPath) || QFile::remove(lockPath);
}

}  // namespace

SingleInstance::SingleInstance(QString lockFile, QObject* parent)
    : QObject(parent), m_lockPath(std::move(lockFile)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim() {
    const auto didNotAnswer = [this](qint64 pid) {
        m_error = tr("process %1 did not bring its window to the front").arg(pid);
        return Claim::Failed;
    };
    // A second look follows only when a stale lock file was cleared but another start took its
    // place first: that start is the running copy from then on, one that has not answered yet
    // as much as one that answers. Clearing its lock too would make two.
    for (int look = 0; look < 2; ++look) {
        if (holdLock()) return becomeFirst();
        const Holder found = holderOf(m_lockPath);
        switch (RunningCopy::activate(found.pid)) {
            case RunningCopy::Reply::Done:
                return Claim::HandedOver;
            case RunningCopy::Reply::Failed:
                return didNotAnswer(found.pid);
            case RunningCopy::Reply::NotACopy:
                break;
        }
        if (look > 0 && found.exists()) return didNotAnswer(found.pid);
        // Whatever holds the lock does not answer as a copy of ours: the lock is stale.
        if (!clearStale(m_lockPath, found)) break;
    }
    // A lock file that cannot be made or cleared (a folder we cannot write to) leaves nothing to
    // coordinate with.
    return becomeFirst();
}

bool SingleInstance::holdLock() {
    QDir().mkpath(QFileInfo(m_lockPath).path());
    auto lock = std::make_unique<FileLock>(m_lockPath);
    if (!lock->lock(0) || !lock->setContents(QByteArray::number(::getpid()) + '\n')) return false;
    m_lock = std::move(lock);
    return true;
}

SingleInstance::Claim SingleInstance::becomeFirst() {
    registerOnBus();
    return Claim::Primary;
}

void SingleInstance::registerOnBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // The object first: a launcher may call it the moment the name is ours.
    bus.registerObject(kObjectPath, new ApplicationObject(this),
                       QDBusConnection::ExportScriptableSlots);
    const auto reply =
        bus.interface()->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered)
        bus.unregisterObject(kObjectPath);
}

#include "SingleInstance.moc"
