#include "SingleInstance.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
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
const QString kInterface = QStringLiteral("org.freedesktop.Application");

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

}  // namespace

SingleInstance::SingleInstance(QString lockFile, QObject* parent)
    : QObject(parent), m_lockPath(std::move(lockFile)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim() {
    if (holdLock()) {
        registerOnBus();
        return Claim::Primary;
    }
    const qint64 pid = holder();
    switch (RunningCopy::activate(pid)) {
        case RunningCopy::Reply::Done:
            return Claim::HandedOver;
        case RunningCopy::Reply::Failed:
            m_error = tr("process %1 did not bring its window to the front").arg(pid);
            return Claim::Failed;
        case RunningCopy::Reply::NotACopy:
            break;
    }
    // A copy on the bus that cannot be reached through its socket is still a copy.
    if (QDBusConnection::sessionBus().isConnected() &&
        QDBusConnection::sessionBus().interface()->isServiceRegistered(kServiceName))
        return activateOnBus();
    // Whatever holds the lock does not answer as a copy of ours: the lock is stale, and this is
    // the first copy. A folder we cannot write to leaves nothing to coordinate with either.
    QFile::remove(m_lockPath);
    holdLock();
    registerOnBus();
    return Claim::Primary;
}

bool SingleInstance::holdLock() {
    QDir().mkpath(QFileInfo(m_lockPath).path());
    auto lock = std::make_unique<FileLock>(m_lockPath);
    if (!lock->lock(0) || !lock->setContents(QByteArray::number(::getpid()) + '\n')) return false;
    m_lock = std::move(lock);
    return true;
}

// The process id that the lock file names; 0 for none.
qint64 SingleInstance::holder() const {
    const QDeadlineTimer deadline(kHolderWriteMs);
    while (true) {
        QFile file(m_lockPath);
        if (!file.open(QIODevice::ReadOnly)) return 0;
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty() || deadline.hasExpired()) return line.toLongLong();
        QThread::msleep(20);
    }
}

SingleInstance::Claim SingleInstance::activateOnBus() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface, "Activate");
    call << QVariantMap();
    const QDBusMessage answer = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (answer.type() == QDBusMessage::ReplyMessage) return Claim::HandedOver;
    m_error = answer.errorMessage();
    return Claim::Failed;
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
