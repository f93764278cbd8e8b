#pragma once

// The control values of a PulseAudio module-ladspa-sink, set while it plays: through the server's
// D-Bus protocol module, on a peer connection to the server's own D-Bus socket (no bus daemon in
// between). The module takes new values at once, without reloading, so without a gap.

#include <QList>
#include <QObject>
#include <QString>

class LadspaSinkBus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LadspaSinkBus() override;

    // Connects to the D-Bus socket of the server whose native socket is `server` (as libpulse
    // names it), or else the one the session bus names, and checks that it answers for the sink
    // `sinkName` at `sinkIndex`. False when none does.
    bool connectTo(const QString& server, uint32_t sinkIndex, const QString& sinkName);
    void disconnect();
    bool isConnected() const { return !m_name.isEmpty(); }

    // Sent without waiting; a refusal comes back through refused().
    void setControls(const QList<double>& values);

signals:
    void refused(const QString& message);

private:
    bool tryAddress(const QString& address, uint32_t sinkIndex, const QString& sinkName);

    QString m_name;  // the peer connection
    QString m_path;  // the sink's object there
};
