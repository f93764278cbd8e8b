#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

// Runs a command of the rig (xdotool, pactl, xprop, import) and returns its standard output;
// fails the current test when it does not end with exit code 0.
QByteArray RigCommand(const QString& program, const QStringList& args, int timeoutMs = 10000);

// The real quillotrope executable under the rig's X server and sound server, with a settings
// folder of its own that starts empty (or with the file a test puts into it first).
class E2eProgram {
public:
    E2eProgram();
    ~E2eProgram();

    QString ConfigHome() const { return FConfig.path(); }
    QString SettingsFile() const;
    // Path of the first frame's back buffer, written by the program when asked to.
    QString FrameDumpFile() const { return FConfig.filePath("frame.png"); }

    // Starts the program and waits until its 80 x 134 window is mapped; false on time-out.
    // Unless the test asks for the start-up diagnostic (a sound server has no tone controls),
    // "DoNotAsk" is stored first so that it does not stop the start.
    bool Start(const QStringList& extraEnv = {});
    // The same for a program that hides its window right away: waits for the window to exist.
    bool StartHidden();
    // Starts with the diagnostic: waits for it, answers it with Return, then for the window.
    bool StartAnsweringDiagnostic();
    // Waits for the program to end; true when it ended within the time.
    bool WaitForExit(int timeoutMs = 10000);
    void Terminate() { FProcess.terminate(); }  // SIGTERM
    int ExitCode() const { return FProcess.exitCode(); }
    QString Output();

    qulonglong Window() const { return FWindow; }
    QRect Geometry() const;  // the window in root coordinates
    bool IsViewable() const;

    // Pointer actions at window coordinates.
    void Click(QPoint p, int button = 1);
    void Press(QPoint p);
    void MoveTo(QPoint p);
    void Release();

    // The window's pixels as the X server has them (RGB32).
    QImage Grab() const;

private:
    bool Launch(const QStringList& extraEnv);
    bool WaitForWindow(const QString& namePattern, QSize size, bool visible = true);

    QTemporaryDir FConfig;
    QProcess FProcess;
    qulonglong FWindow = 0;
};

// Channel volumes of the rig's null sink in the mixer's 0..65535 convention.
struct SinkVolume {
    int left = -1;
    int right = -1;
};
SinkVolume ReadSinkVolume();
bool ReadSinkMute();
void SetSinkVolume(int left, int right);  // 0..65535 each
void SetSinkMute(bool muted);

// The root window's _NET_WORKAREA for desktop 0.
QRect WorkArea();

// Polls `condition` (processing nothing else) until it is true or the time is up.
template <typename F>
bool WaitUntil(F condition, int timeoutMs = 5000);

#include <QElapsedTimer>
#include <QThread>
template <typename F>
bool WaitUntil(F condition, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(30);
    }
    return true;
}
