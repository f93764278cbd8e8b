#include "SingleInstance.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QVariantMap>
#include <csignal>

namespace {

const QString kServiceName = QStringLiteral("org.quillotrope.Quillotrope");
const QString kObjectPath = QStringLiteral("/org/quillotrope/Quillotrope");
const QString kInterface = QStringLiteral("org.freedesktop.Application");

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

int gRaisePipe[2] = {-1, -1};

void writeRaiseByte(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(gRaisePipe[1], &byte, 1);
}

// Whether `pid` is a copy of this program, so that a lock file left by someone else never
// makes us signal an unrelated process.
bool isOurProgram(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) return false;
    QFile own(QStringLiteral("/proc/self/comm"));
    return own.open(QIODevice::ReadOnly) && comm.readAll() == own.readAll();
}

}  // namespace

SingleInstance::SingleInstance(QString lockFile, QObject* parent)
    : QObject(parent), m_lockPath(std::move(lockFile)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Claim SingleInstance::claim() {
    if (QDBusConnection::sessionBus().isConnected()) return claimOnBus();
    return claimLockFile();
}

SingleInstance::Claim SingleInstance::claimOnBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The object first: a second copy may call it the moment the name is ours.
    bus.registerObject(kObjectPath, new ApplicationObject(this),
                       QDBusConnection::ExportScriptableSlots);
    const auto reply =
        bus.interface()->registerService(kServiceName, QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered)
        return Claim::Primary;
    bus.unregisterObject(kObjectPath);

    QDBusMessage call =
        QDBusMessage::createMethodCall(kServiceName, kObjectPath, kInterface, "Activate");
    call << QVariantMap();
    const QDBusMessage answer = bus.call(call, QDBus::Block, 5000);
    if (answer.type() == QDBusMessage::ReplyMessage) return Claim::HandedOver;
    m_error = answer.errorMessage();
    return Claim::Failed;
}

SingleInstance::Claim SingleInstance::claimLockFile() {
    QDir().mkpath(QFileInfo(m_lockPath).path());
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Only a lock whose process is gone is stale, however long the copy has run.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listenForSignal();
        return Claim::Primary;
    }
    // A folder we cannot write to leaves nothing to coordinate with: run rather than refuse.
    if (m_lock->error() != QLockFile::LockFailedError) return Claim::Primary;
    qint64 pid = 0;
    QString host, app;
    if (m_lock->getLockInfo(&pid, &host, &app) && pid > 0 && isOurProgram(pid) &&
        ::kill(pid_t(pid), SIGUSR1) == 0)
        return Claim::HandedOver;
    m_error = tr("cannot use the lock file %1").arg(m_lockPath);
    return Claim::Failed;
}

// Without a bus a later copy knocks with SIGUSR1; the handler only writes a byte, and the
// event loop does the rest.
void SingleInstance::listenForSignal() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gRaisePipe) != 0) return;
    auto* notifier = new QSocketNotifier(gRaisePipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        [[maybe_unused]] const ssize_t n = ::read(gRaisePipe[0], &byte, 1);
        emit activationRequested();
    });
    struct sigaction action = {};
    action.sa_handler = writeRaiseByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGUSR1, &action, nullptr);
}

#include "SingleInstance.moc"
