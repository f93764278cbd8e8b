#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <optional>

// Runs a command of the rig (xdotool, pactl, xprop, import) and returns its standard output;
// fails the current test when it does not end with exit code 0.
QByteArray rigCommand(const QString& program, const QStringList& args, int timeoutMs = 10000);

// The rig's sink that the sound reaches: the default sink, or while the program's tone filter
// is the default, the sink it plays into.
QString heardSink();

// The real quillotrope executable under the rig's X server and sound server, with a settings
// folder of its own that starts empty (or with the file a test puts into it first).
class E2eProgram {
public:
    E2eProgram();
    ~E2eProgram();

    QString configHome() const { return m_config.path(); }
    // Another executable than the build's (an unpacked package), and command-line arguments.
    void setProgram(const QString& path) { m_program = path; }
    void setArguments(const QStringList& args) { m_arguments = args; }
    QString settingsFile() const;
    // Path of the first frame's back buffer, written by the program when asked to.
    QString frameDumpFile() const { return m_config.filePath("frame.png"); }

    // Starts the program and waits until its 80 x 134 window is mapped; false on time-out.
    // Unless the test asks for the start-up diagnostic (a sound server has no tone controls),
    // "doNotAsk" is stored first so that it does not stop the start. extraEnv entries are
    // "NAME=value", or a bare "NAME" to leave that variable out.
    bool start(const QStringList& extraEnv = {});
    // The same for a program that hides its window right away: waits for the window to exist.
    bool startHidden();
    // Starts with the diagnostic: waits for it, answers it with Return, then for the window.
    bool startAnsweringDiagnostic();
    // The same in two steps: window() is the diagnostic after the first.
    bool startToDiagnostic();
    bool answerDiagnostic();
    // Starts with the settings folder as it is and waits for the diagnostic, for a start that
    // has no tone controls whatever the options say.
    bool startAsIsToDiagnostic();
    // Starts without storing anything first, answers with Return every message box or dialog
    // that comes before the window, and waits for the window. -1 on time-out, else how many
    // were answered.
    int startAnsweringDialogs(const QStringList& extraEnv = {});
    // Starts the program and waits for nothing (a copy that is to hand over and end).
    bool launch(const QStringList& extraEnv = {});
    // Starts with the settings folder as it is, "doNotAsk" not stored: where the sound server
    // has tone controls no diagnostic may stand in the way of the window.
    bool startAsIs();
    // Waits for the program to end; true when it ended within the time.
    bool waitForExit(int timeoutMs = 10000);
    void terminate() { m_process.terminate(); }  // SIGTERM
    void kill() { m_process.kill(); }            // SIGKILL, as a crash
    qint64 processId() const { return m_process.processId(); }
    int exitCode() const { return m_process.exitCode(); }
    // The environment the program was started with.
    QProcessEnvironment environment() const { return m_process.processEnvironment(); }
    QString Output();

    qulonglong window() const { return m_window; }
    QRect geometry() const;  // the window in root coordinates
    bool isViewable() const;

    // Pointer actions at window coordinates.
    void click(QPoint p, int button = 1);
    void press(QPoint p);
    void moveTo(QPoint p);
    void release();

    // The window's pixels as the X server has them (RGB32).
    QImage grab() const;

private:
    bool waitForWindow(const QString& namePattern, QSize size, bool visible = true);

    QTemporaryDir m_config;
    QString m_program;
    QStringList m_arguments;
    QProcess m_process;
    qulonglong m_window = 0;
};

// Channel volumes of the rig's null sink in the mixer's 0..65535 convention.
struct SinkVolume {
    int left = -1;
    int right = -1;
};
SinkVolume readSinkVolume();
bool readSinkMute();
void setSinkVolume(int left, int right);  // 0..65535 each
void setSinkMute(bool muted);
// Another null sink on the rig's sound server; the index of its module, or empty on failure.
QString addSink(const QString& name, const QString& description);

// The root window's _NET_WORKAREA for desktop 0.
QRect workArea();

// A window's geometry in root coordinates, as xdotool reports it (empty when it is gone).
QRect windowGeometry(qulonglong id);
// The first viewable window whose name matches the pattern, or 0.
qulonglong findWindowByName(const QString& namePattern);
// The program's embedded tray icon: its one small viewable window besides its main window.
std::optional<QRect> trayIconGeometry(const E2eProgram& program);
// Waits until the program's tray icon is there and the tray host has laid it out; where it is,
// or none when it did not come.
std::optional<QRect> waitForTrayIcon(const E2eProgram& program);
// Runs `open` (a click that opens one of the program's menus) and waits until the menu is on
// the screen, so that keys sent next reach it however busy the machine is.
bool openMenu(const E2eProgram& program, const std::function<void()>& open, int timeoutMs = 5000);
// The window manager's client windows from bottom to top (_NET_CLIENT_LIST_STACKING).
QList<qulonglong> stackingOrder();

// The fixture of the tests that drive the program on the rig, skipped without one. A case starts
// with the pointer in the screen's corner, away from the window and the tray, and starts and
// ends with the rig's sink unmuted at the volume given (both sides, 0..65535), so that the next
// case on the same rig finds it so too. Each part can be left as the rig has it.
class E2eTest : public ::testing::Test {
protected:
    struct Start {
        bool unmuted = true;
        std::optional<int> sinkVolume = 32768;
        bool pointerInCorner = true;
    };
    E2eTest() : E2eTest(Start{}) {}
    explicit E2eTest(Start start) : m_start(start) {}

    void SetUp() override;
    void TearDown() override;

private:
    Start m_start;
};

// Polls `condition` (processing nothing else) until it is true or the time is up.
template <typename F>
bool waitUntil(F condition, int timeoutMs = 5000);

#include <QElapsedTimer>
#include <QThread>
template <typename F>
bool waitUntil(F condition, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > timeoutMs) return false;
        QThread::msleep(30);
    }
    return true;
}
