/*
 * Starts the real program as a child process and drives it from outside through command-line tools
 * such as xdotool, xprop and pactl. A start method seeds the settings file where it needs to,
 * launches the process, then polls until the wanted window appears and keeps its id in m_window.
 * Clicks, drags, geometry and grabs address that id, so they need a successful start first.
 * Commands that must succeed go through rigCommand, which fails the test, while polling uses
 * tryCommand, where a failure only means "not yet". The free functions read and set the sink, the
 * window stack and the tray icon, and the fixture puts the sink into a known state around each
 * test.
 */
#include "E2eProgram.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>

#include "settings/SettingsStore.h"

// The failure is recorded with EXPECT, so the test goes on and the caller still gets whatever was
// written to standard output, possibly nothing. Callers that parse the result must cope with empty
// text.
QByteArray rigCommand(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    const bool finished = p.waitForFinished(timeoutMs);
    const QByteArray out = p.readAllStandardOutput();
    EXPECT_TRUE(finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        << program.toStdString() << " " << args.join(' ').toStdString() << ": "
        << p.readAllStandardError().toStdString();
    return out;
}

// When the default sink is the tone filter, follows the filter's own stream to the sink it plays
// into. The stream gives only an index, so a second listing turns that into a name. If either step
// finds nothing, the default sink's name is returned.
QString heardSink() {
    const QString sink = QString::fromUtf8(rigCommand("pactl", {"get-default-sink"}).trimmed());
    if (sink != QLatin1String("quillotrope_tone")) return sink;
    // The filter's own stream: PulseAudio's LADSPA sink input, or PipeWire's output node.
    static const QRegularExpression sinkOf(R"(\n\s*Sink: (\d+)\n)");
    QString target;
    // Splitting at the heading leaves one stream per piece, so the "Sink:" line matched below
    // belongs to the same stream as the driver or node name.
    for (const QString& input :
         QString::fromUtf8(rigCommand("pactl", {"list", "sink-inputs"})).split("Sink Input #")) {
        if (input.contains("Driver: module-ladspa-sink.c") ||
            input.contains(R"(node.name = "quillotrope_tone.output")"))
            target = sinkOf.match(input).captured(1);
    }
    // Short lists: a sink's index is its first field, its name the second.
    for (const QString& line :
         QString::fromUtf8(rigCommand("pactl", {"list", "short", "sinks"})).split('\n')) {
        const QStringList f = line.split('\t');
        if (f.size() > 1 && f[0] == target) return f[1];
    }
    return sink;
}

namespace {

// The same command, for polling: no test failure when it fails.
std::optional<QByteArray> tryCommand(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(5000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput();
}

// Rounds to nearest and caps at 65535, as PulseAudio volumes may exceed 65536, its 100 %. For
// example, 65536 gives 65535 and 32769 gives 32768.
int pulseToMixer(long long pa) {
    return int(std::min<long long>(65535, (pa * 65535 + 32768) / 65536));
}
// Rounds to nearest, so that pulseToMixer gives back the value put in: 32768 becomes 32769 here
// and 32768 again on the way back. 65535 becomes 65536, exactly 100 %.
long long mixerToPulse(int u) {
    return (static_cast<long long>(u) * 65536 + 32767) / 65535;
}

}  // namespace

E2eProgram::E2eProgram() : m_program(QStringLiteral(QUILL_BINARY_DIR "/src/app/quillotrope")) {
    // Standard error joins standard output, so Output() returns both from a single read.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

// Asks the program to end first and kills it only after three seconds. The last wait lets the
// killed process be collected before m_process is destroyed.
E2eProgram::~E2eProgram() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

// Lies below the directory that launch() passes as XDG_CONFIG_HOME, so a test can write settings
// before the start and read them after the exit.
QString E2eProgram::settingsFile() const {
    return m_config.filePath(QStringLiteral("Quillotrope/Quillotrope.conf"));
}

bool E2eProgram::launch(const QStringList& extraEnv) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("QUILLOTROPE_MIXER"), QStringLiteral("pulse"));
    env.insert(QStringLiteral("QUILLOTROPE_DUMP_FRAME"), frameDumpFile());
    // The tests read the English texts, whatever the language of the machine running them.
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    // Applied last, so a test can override the values above. "NAME=value" sets a variable,
    // splitting at the first '=' only ("A=b=c" sets A to "b=c"), and a bare "NAME" removes it.
    for (const QString& kv : extraEnv) {
        const qsizetype eq = kv.indexOf('=');
        if (eq < 0)
            env.remove(kv);
        else
            env.insert(kv.left(eq), kv.mid(eq + 1));
    }
    m_process.setProcessEnvironment(env);
    m_process.start(m_program, m_arguments);
    return m_process.waitForStarted(5000);
}

// Leaves the first window that fits in m_window, or 0 on failure. An empty pattern accepts any
// name and an invalid size any size; with visible false, unmapped windows count too.
bool E2eProgram::waitForWindow(const QString& namePattern, QSize size, bool visible) {
    const QString pid = QString::number(m_process.processId());
    m_window = 0;
    const bool found = waitUntil(
        [&] {
            // A dead process ends the polling at once instead of using up the ten seconds;
            // m_window is still 0 then, so the result is false.
            if (m_process.state() == QProcess::NotRunning) return true;
            QStringList args = {"search", "--all", "--pid", pid};  // pid and name, not either
            if (visible) args << "--onlyvisible";
            if (!namePattern.isEmpty()) args << "--name" << namePattern;
            const auto ids = tryCommand("xdotool", args);
            if (!ids) return false;
            for (const QByteArray& id : ids->split('\n')) {
                if (id.trimmed().isEmpty()) continue;
                // Set before the size check because geometry() asks about m_window. If no
                // candidate fits, it is cleared again below.
                m_window = id.trimmed().toULongLong();
                if (!size.isValid() || geometry().size() == size) return true;
            }
            m_window = 0;
            return false;
        },
        10000);
    return found && m_window != 0;
}

// The setting has to be written before launch(), as the program is a separate process. The size 80
// x 134 tells the main window from the process's other windows.
bool E2eProgram::start(const QStringList& extraEnv) {
    SettingsStore(settingsFile()).writeBool(SettingsStore::mainKey(), "DoNotAsk", true);
    return launch(extraEnv) && waitForWindow({}, QSize(80, 134));
}

// Differs from start() in also accepting a window that is not visible, so success says nothing
// about the window being on screen.
bool E2eProgram::startHidden() {
    SettingsStore(settingsFile()).writeBool(SettingsStore::mainKey(), "DoNotAsk", true);
    return launch({}) && waitForWindow({}, QSize(80, 134), false);
}

bool E2eProgram::startAsIs() {
    return launch({}) && waitForWindow({}, QSize(80, 134));
}

bool E2eProgram::startAnsweringDiagnostic() {
    return startToDiagnostic() && answerDiagnostic();
}

bool E2eProgram::startToDiagnostic() {
    // The diagnostic is for a sound server without tone controls: the program's own are off.
    SettingsStore(settingsFile()).writeInteger(SettingsStore::mainKey(), "FSoftwareTone", 0);
    return startAsIsToDiagnostic();
}

bool E2eProgram::startAsIsToDiagnostic() {
    return launch({}) && waitForWindow(QStringLiteral("diagnostic"), QSize());
}

// Needs m_window to be the dialog, as startToDiagnostic() leaves it; on success m_window is the
// main window. The outcome of the focus wait is not checked: Return is sent either way, and the
// wait for the main window decides the result.
bool E2eProgram::answerDiagnostic() {
    // The modal dialog has the keyboard once the window manager has mapped and focused it.
    const QString dialog = QString::number(m_window);
    waitUntil([&] {
        const auto focused = tryCommand("xdotool", {"getwindowfocus"});
        return focused && focused->trimmed() == dialog.toLatin1();
    });
    rigCommand("xdotool", {"key", "Return"});
    return waitForWindow({}, QSize(80, 134));
}

// Returns how many dialogs were answered before the main window came, or -1 if the launch failed,
// the program ended or time ran out. Two message boxes followed by the main window give 2, and a
// start without dialogs gives 0.
int E2eProgram::startAnsweringDialogs(const QStringList& extraEnv) {
    if (!launch(extraEnv)) return -1;
    const QString pid = QString::number(m_process.processId());
    int answered = 0;
    qulonglong dialog = 0;
    const bool up = waitUntil(
        [&] {
            if (m_process.state() == QProcess::NotRunning) return true;
            const auto ids = tryCommand("xdotool", {"search", "--onlyvisible", "--pid", pid});
            if (!ids) return false;
            for (const QByteArray& line : ids->split('\n')) {
                m_window = line.trimmed().toULongLong();
                if (m_window == 0) continue;
                const QSize size = geometry().size();
                if (size == QSize(80, 134)) return true;
                // Larger than a tray icon: a message box or a dialog. Answer it once it has
                // the keyboard.
                if (size.width() < 48 || size.height() < 48 || m_window == dialog) continue;
                const auto focused = tryCommand("xdotool", {"getwindowfocus"});
                if (!focused || focused->trimmed().toULongLong() != m_window) continue;
                tryCommand("xdotool", {"key", "Return"});
                // Remembered so that a dialog still on screen while it closes is not answered and
                // counted twice.
                dialog = m_window;
                ++answered;
            }
            m_window = 0;
            return false;
        },
        20000);
    return up && m_window != 0 ? answered : -1;
}

bool E2eProgram::waitForExit(int timeoutMs) {
    return m_process.waitForFinished(timeoutMs);
}

QString E2eProgram::Output() {
    // The tests turn no event loop: take what the pipe holds by now.
    while (m_process.waitForReadyRead(0)) {
    }
    return QString::fromLocal8Bit(m_process.readAll());
}

QRect E2eProgram::geometry() const {
    return windowGeometry(m_window);
}

// Uses tryCommand, so a window that no longer exists reads as not viewable rather than failing the
// test.
bool E2eProgram::isViewable() const {
    const auto out = tryCommand("xwininfo", {"-id", QString::number(m_window)});
    return out && out->contains("IsViewable");
}

// The point is relative to the window's top left corner, not to the screen.
void E2eProgram::click(QPoint p, int button) {
    rigCommand("xdotool",
               {"mousemove", "--window", QString::number(m_window), QString::number(p.x()),
                QString::number(p.y()), "click", QString::number(button)});
}

// Leaves the button held down. A drag is press(), one or more moveTo() calls, then release().
void E2eProgram::press(QPoint p) {
    rigCommand("xdotool", {"mousemove", "--window", QString::number(m_window),
                           QString::number(p.x()), QString::number(p.y()), "mousedown", "1"});
}

void E2eProgram::moveTo(QPoint p) {
    rigCommand("xdotool", {"mousemove", "--window", QString::number(m_window),
                           QString::number(p.x()), QString::number(p.y())});
}

void E2eProgram::release() {
    rigCommand("xdotool", {"mouseup", "1"});
}

QImage E2eProgram::grab() const {
    const QByteArray rgb =
        rigCommand("import", {"-window", QString::number(m_window), "-depth", "8", "rgb:-"});
    const QRect g = geometry();
    // Three bytes per pixel, so 80 x 134 needs 32160 bytes. Any other length, as after a failed
    // command or a resize between the two calls, gives a null image.
    if (rgb.size() != qsizetype(g.width()) * g.height() * 3) return {};
    // The line length is passed because the data is packed, while QImage would otherwise assume
    // lines padded to four bytes. This image only borrows the buffer of rgb; the conversion below
    // makes a copy that can outlive it.
    QImage img(reinterpret_cast<const uchar*>(rgb.constData()), g.width(), g.height(),
               g.width() * 3, QImage::Format_RGB888);
    return img.convertToFormat(QImage::Format_RGB32);
}

// Reads the raw number after each channel name and converts it to the 0 to 65535 scale. A channel
// missing from the output keeps the default of SinkVolume.
SinkVolume readSinkVolume() {
    const QString out = QString::fromUtf8(rigCommand("pactl", {"get-sink-volume", "quill_null"}));
    static const QRegularExpression re(QStringLiteral("front-(left|right):\\s*(\\d+)"));
    SinkVolume v;
    for (auto it = re.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        (m.captured(1) == "left" ? v.left : v.right) = pulseToMixer(m.captured(2).toLongLong());
    }
    return v;
}

bool readSinkMute() {
    return rigCommand("pactl", {"get-sink-mute", "quill_null"}).contains("yes");
}

void setSinkVolume(int left, int right) {
    rigCommand("pactl", {"set-sink-volume", "quill_null", QString::number(mixerToPulse(left)),
                         QString::number(mixerToPulse(right))});
}

void setSinkMute(bool muted) {
    rigCommand("pactl", {"set-sink-mute", "quill_null", muted ? "1" : "0"});
}

// Returns what pactl prints on loading, the index of the new module, by which it can be unloaded.
QString addSink(const QString& name, const QString& description) {
    return QString::fromUtf8(
        rigCommand("pactl", {"load-module", "module-null-sink", "sink_name=" + name,
                             "sink_properties=device.description=" + description})
            .trimmed());
}

QRect workArea() {
    const QString out = QString::fromUtf8(rigCommand("xprop", {"-root", "_NET_WORKAREA"}));
    // The property holds x, y, width and height for each desktop in turn; only the first four
    // numbers, the first desktop's, are used.
    const QStringList nums = out.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (nums.size() < 4) return {};
    return QRect(nums[0].trimmed().toInt(), nums[1].trimmed().toInt(), nums[2].trimmed().toInt(),
                 nums[3].trimmed().toInt());
}

// Returns an empty rectangle when the query fails, which the size checks of the callers reject.
// Moving an edge keeps the size and setting a size keeps the corner, so the order of the lines
// does not matter.
QRect windowGeometry(qulonglong id) {
    const auto out = tryCommand("xdotool", {"getwindowgeometry", "--shell", QString::number(id)});
    QRect r;
    for (const QByteArray& kv : out.value_or(QByteArray()).split('\n')) {
        const QList<QByteArray> p = kv.split('=');
        if (p.size() != 2) continue;
        if (p[0] == "X") r.moveLeft(p[1].toInt());
        if (p[0] == "Y") r.moveTop(p[1].toInt());
        if (p[0] == "WIDTH") r.setWidth(p[1].toInt());
        if (p[0] == "HEIGHT") r.setHeight(p[1].toInt());
    }
    return r;
}

// The pattern is a regular expression that matches anywhere in a title, so callers anchor it with
// ^ and $ for an exact one. Of several matches the first is returned, and 0 means none.
qulonglong findWindowByName(const QString& namePattern) {
    const auto out = tryCommand("xdotool", {"search", "--onlyvisible", "--name", namePattern});
    return out ? out->split('\n').first().trimmed().toULongLong() : 0;
}

bool openMenu(const E2eProgram& program, const std::function<void()>& open, int timeoutMs) {
    // A popup menu is a viewable window of the program's process that was not there before: a
    // count would miss it when the icon's tooltip, shown while the pointer rested there, goes
    // as the menu comes.
    const auto visibleWindows = [&] {
        const auto out = tryCommand(
            "xdotool",
            {"search", "--all", "--pid", QString::number(program.processId()), "--onlyvisible"});
        const QList<QByteArray> ids = out ? out->trimmed().split('\n') : QList<QByteArray>();
        return QSet<QByteArray>(ids.begin(), ids.end());
    };
    // Must be taken before open() runs, or the menu itself could count as already there.
    const QSet<QByteArray> before = visibleWindows();
    open();
    if (!waitUntil([&] { return !visibleWindows().subtract(before).isEmpty(); }, timeoutMs))
        return false;
    QThread::msleep(100);  // the menu takes the keyboard right after it is mapped
    return true;
}

// The geometry is read again after the pause, since the place first seen may not be final and
// callers click at its centre. The second reading can still be empty if the icon has gone.
std::optional<QRect> waitForTrayIcon(const E2eProgram& program) {
    if (!waitUntil([&] { return trayIconGeometry(program).has_value(); })) return std::nullopt;
    QThread::msleep(300);  // the tray host lays the icon out
    return trayIconGeometry(program);
}

std::optional<QRect> trayIconGeometry(const E2eProgram& program) {
    const auto out = tryCommand("xdotool", {"search", "--onlyvisible", "--class", "^quillotrope$"});
    for (const QByteArray& line : out.value_or(QByteArray()).split('\n')) {
        const qulonglong id = line.trimmed().toULongLong();
        // Passes over blank lines and the window the program object is tracking; of the rest, the
        // first non-empty one of at most 64 x 64 is taken as the icon.
        if (!id || id == program.window()) continue;
        const QRect r = windowGeometry(id);
        if (!r.isEmpty() && r.width() <= 64 && r.height() <= 64) return r;
    }
    return std::nullopt;
}

// Lists the managed windows from bottom to top, so a higher index means further up. The ids follow
// the '#' in hexadecimal, and "0x1a" becomes 26; without the property the list is empty.
QList<qulonglong> stackingOrder() {
    const QString out =
        QString::fromUtf8(rigCommand("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
    QList<qulonglong> ids;
    for (const QString& id : out.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << id.trimmed().toULongLong(nullptr, 16);
    return ids;
}

void E2eTest::SetUp() {
    // The skip also returns from here, so no command is run against a missing display or sound
    // server.
    if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        GTEST_SKIP() << "needs a test rig (ctest gives each case one; by hand: scripts/rig run)";
    if (m_start.unmuted) setSinkMute(false);
    if (m_start.sinkVolume) setSinkVolume(*m_start.sinkVolume, *m_start.sinkVolume);
    if (m_start.pointerInCorner) rigCommand("xdotool", {"mousemove", "0", "0"});
}

// Runs before the fixture's members are destroyed, so a program held by the fixture may still be
// running while the sink is reset. A skipped test changed nothing and has no server to talk to.
void E2eTest::TearDown() {
    if (IsSkipped()) return;
    if (m_start.unmuted) setSinkMute(false);
    if (m_start.sinkVolume) setSinkVolume(*m_start.sinkVolume, *m_start.sinkVolume);
}
