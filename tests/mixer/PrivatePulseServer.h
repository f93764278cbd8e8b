#pragma once

// A PulseAudio server of the test's own, in a temporary folder, with one null sink as the
// default. It can be killed and started again on the same socket, and it points this process's
// PULSE_SERVER at itself while it lives.

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

class PrivatePulseServer {
public:
    explicit PrivatePulseServer(QString sinkName = QStringLiteral("quill_test"));
    ~PrivatePulseServer();

    // Starts the server and waits until it names its sink as the default; false on failure.
    bool start();
    // Kills the server (SIGKILL, as a crash would) and waits for it to end.
    void kill();
    // Stops and continues the server process, as a hung server would behave.
    void pause();
    void resume();

    // Runs pactl against this server; the output, or a null string when pactl failed.
    QString pactl(const QStringList& arguments) const;
    // The raw channel volumes of a sink (65536 = 100%), as pactl reports them.
    QList<uint32_t> sinkVolumes(const QString& sink) const;
    bool sinkMuted(const QString& sink) const;

    QString sinkName() const { return m_sinkName; }
    QString serverAddress() const;

private:
    QProcessEnvironment environment() const;

    QString m_sinkName;
    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_savedServer;
};
