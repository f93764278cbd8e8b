#pragma once

// A sound server of the test's own, in a temporary folder, with one null sink as the default:
// PulseAudio, or PipeWire with WirePlumber and pipewire-pulse (on a session bus of its own)
// when the rig runs in its PipeWire mode (QUILL_RIG_SOUND=pipewire). It can be killed and
// started again on the same socket, and it points this process's PULSE_SERVER (and for PipeWire
// PIPEWIRE_RUNTIME_DIR) at itself while it lives. A test can also ask for one kind of server.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

class PrivatePulseServer {
public:
    enum class Kind { Rig, PulseAudio, PipeWire };
    explicit PrivatePulseServer(QString sinkName = QStringLiteral("quill_test"),
                                Kind kind = Kind::Rig);
    ~PrivatePulseServer();

    // Starts the server and waits until it names its sink as the default; false on failure.
    bool start();
    // Starts it as start() does, as a new server: what PipeWire's session manager saved of the
    // last one (the volumes it restores when a sink of the same name comes) is forgotten, as a
    // PulseAudio server started again keeps nothing.
    bool startAnew();
    // Kills the server (SIGKILL, as a crash would) and waits for it to end.
    void kill();
    // Stops and continues the process that answers the PulseAudio protocol, as a hung server
    // would behave.
    void pause();
    void resume();
    // PipeWire only: kills one of its programs ("pipewire-pulse"; "wireplumber", which takes
    // pipewire-pulse along; or "pipewire", which takes both) and starts what it took down
    // again, with the null sink (a module of pipewire-pulse, so it goes with any of them) and
    // then `otherSinks`, made like it.
    bool restart(const QString& program, const QStringList& otherSinks = {});

    // Adds another null sink, made like the first one; false on failure.
    bool addSink(const QString& name) const;
    // Runs pactl against this server; the output, or a null string when pactl failed.
    QString pactl(const QStringList& arguments) const;
    // Why the server answers no more, for a failure message: whether the process that answers
    // the protocol still runs (or how it ended), what pactl says to it, and the end of its log.
    QString diagnosis() const;
    // The raw channel volumes of a sink (65536 = 100%), as pactl reports them.
    QList<uint32_t> sinkVolumes(const QString& sink) const;
    bool sinkMuted(const QString& sink) const;
    // Makes a sink the default and waits until the server names it so: PipeWire takes a new
    // sink and a new default in its own time, after pactl has returned.
    bool setDefaultSink(const QString& sink) const;

    // A client of the server, as `pactl list clients` lists it.
    struct Client {
        QString name;                // application.name
        QString driver;              // "protocol-native.c", "module-dbus-protocol.c", "PipeWire"
        qint64 processId = 0;        // application.process.id, where the client gives one
        bool pulseProtocol = false;  // talks the PulseAudio protocol (pipewire-pulse lists
                                     // PipeWire's own clients too)
    };
    QList<Client> clients() const;

    // PulseAudio only, for the next start: the folder its modules are loaded from.
    void setModuleFolder(const QString& folder) { m_moduleFolder = folder; }

    QString sinkName() const { return m_sinkName; }
    QString serverAddress() const;
    bool isPipeWire() const { return m_pipeWire; }
    // What the server's own programs run with (for the tools a test runs against it).
    QProcessEnvironment environment() const;

private:
    QProcess* spawn(const QString& program, const QStringList& arguments);
    bool startPulseAudio();
    bool startPipeWire();
    bool startGraph();  // pipewire, WirePlumber, pipewire-pulse and the null sink
    bool addNullSink();
    bool waitUntil(const std::function<bool()>& ready) const;
    void pause(int ms) const;

    QString m_sinkName;
    bool m_pipeWire;
    QString m_moduleFolder;
    QTemporaryDir m_dir;
    // In starting order; the last one answers the PulseAudio protocol.
    std::vector<std::unique_ptr<QProcess>> m_processes;
    QByteArray m_savedServer;
    QByteArray m_savedPipeWireDir;
    bool m_restarting = false;
};
