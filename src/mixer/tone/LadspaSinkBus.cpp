/*
 * Finds the D-Bus socket of one particular sound server and writes a sink's plugin control values
 * there as a property. Connecting tries up to two addresses and blocks while each peer is asked
 * for the sink's name; the first that gives the expected one is kept. The connection's name
 * doubles as the connected state: it is set only after that check, and while it is empty setting
 * controls does nothing. Writes are asynchronous, and their errors come back as a signal.
 */
#include "mixer/tone/LadspaSinkBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>

#include "common/DBusStruct.h"

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// The module's AlgorithmParameters: the control values and, for each, whether to use the
// plugin's default instead.
struct LadspaParameters {
    QList<double> values;
    QList<bool> useDefault;
};

QDBusArgument& operator<<(QDBusArgument& a, const LadspaParameters& p) {
    return writeDBusStruct(a, p.values, p.useDefault);
}

const QDBusArgument& operator>>(const QDBusArgument& a, LadspaParameters& p) {
    return readDBusStruct(a, p.values, p.useDefault);
}

// The D-Bus protocol module listens beside the native socket, in the server's runtime folder.
QString addressBesideSocket(QString server) {
    // "unix:/run/user/1000/pulse/native" becomes "unix:path=/run/user/1000/pulse/dbus-socket". A
    // server that is not an absolute path after the prefix is cut, such as a TCP one, gives an
    // empty address, which tryAddress turns down.
    if (server.startsWith(QLatin1String("unix:"))) server = server.mid(5);
    if (!QDir::isAbsolutePath(server)) return QString();
    return QLatin1String("unix:path=") + QFileInfo(server).dir().filePath("dbus-socket");
}

// On a desktop the session bus tells too (it may know another server than ours).
QString addressOfSession() {
    QDBusMessage lookup = QDBusMessage::createMethodCall(
        QStringLiteral("org.PulseAudio1"), QStringLiteral("/org/pulseaudio/server_lookup1"),
        kProperties, QStringLiteral("Get"));
    lookup << QStringLiteral("org.PulseAudio.ServerLookup1") << QStringLiteral("Address");
    // Blocks the caller for at most half a second; an error or a timeout gives an empty address.
    const QDBusMessage reply = QDBusConnection::sessionBus().call(lookup, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return QString();
    return reply.arguments().first().value<QDBusVariant>().variant().toString();
}

}  // namespace

Q_DECLARE_METATYPE(LadspaParameters)

LadspaSinkBus::~LadspaSinkBus() {
    disconnect();
}

bool LadspaSinkBus::connectTo(const QString& server, uint32_t sinkIndex, const QString& sinkName) {
    disconnect();
    const QString beside = addressBesideSocket(server);
    if (tryAddress(beside, sinkIndex, sinkName)) return true;
    const QString session = addressOfSession();
    // When both lookups give the same address, it has already failed and is not tried again.
    return session != beside && tryAddress(session, sinkIndex, sinkName);
}

bool LadspaSinkBus::tryAddress(const QString& address, uint32_t sinkIndex,
                               const QString& sinkName) {
    if (address.isEmpty()) return false;
    // Qt keeps peer connections by name in a table for the whole process, so each attempt needs a
    // name of its own.
    static int serial = 0;
    const QString name = QStringLiteral("quillotrope-ladspa-%1").arg(++serial);
    const QString path = QStringLiteral("/org/pulseaudio/core1/sink%1").arg(sinkIndex);
    QDBusConnection bus = QDBusConnection::connectToPeer(address, name);
    // The peer must answer for our sink: an address may belong to another server.
    QDBusMessage get =
        QDBusMessage::createMethodCall(QString(), path, kProperties, QStringLiteral("Get"));
    get << QStringLiteral("org.PulseAudio.Core1.Device") << QStringLiteral("Name");
    // Without a connection the reply stays an invalid message, which fails the check below.
    const QDBusMessage reply =
        bus.isConnected() ? bus.call(get, QDBus::Block, 1000) : QDBusMessage();
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
        reply.arguments().first().value<QDBusVariant>().variant().toString() == sinkName) {
        m_name = name;
        m_path = path;
        return true;
    }
    // The name is registered even when the attempt fails, so it is released here.
    QDBusConnection::disconnectFromPeer(name);
    return false;
}

void LadspaSinkBus::disconnect() {
    if (m_name.isEmpty()) return;
    QDBusConnection::disconnectFromPeer(m_name);
    m_name.clear();
}

void LadspaSinkBus::setControls(const QList<double>& values) {
    if (m_name.isEmpty()) return;
    static const bool registered = (qDBusRegisterMetaType<LadspaParameters>(), true);
    (void)registered;
    QDBusMessage set =
        QDBusMessage::createMethodCall(QString(), m_path, kProperties, QStringLiteral("Set"));
    // One false for each value, so that all the given values count: two values go out with {false,
    // false}.
    set << QStringLiteral("org.PulseAudio.Ext.Ladspa1") << QStringLiteral("AlgorithmParameters")
        << QVariant::fromValue(QDBusVariant(
               QVariant::fromValue(LadspaParameters{values, QList<bool>(values.size(), false)})));
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection(m_name).asyncCall(set), this);
    // The name is captured at sending; as names don't repeat, a late error from an earlier
    // connection can't pass for one of the present connection.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, name = m_name] {
        watcher->deleteLater();
        // A connection dropped meanwhile (the server went) is no refusal.
        if (watcher->isError() && name == m_name) emit refused(watcher->error().message());
    });
}
