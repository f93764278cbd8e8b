// The real program started from a console: what it prints, and that it never needs a display
// for --help and --version, nor aborts when there is none.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>

namespace {

struct Outcome {
    int status = -1;
    QString out, err;
};

Outcome runCommand(const QString& command, const QStringList& args, const QStringList& env) {
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    // English, whatever the language of the desktop running the tests.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                             "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        e.remove(name);
    for (const QString& kv : env) e.insert(kv.section('=', 0, 0), kv.section('=', 1));
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(command, args);
    Outcome run;
    if (!p.waitForFinished(20000)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    if (p.exitStatus() == QProcess::NormalExit) run.status = p.exitCode();
    run.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(p.readAllStandardError());
    return run;
}

Outcome runProgram(const QStringList& args, const QStringList& env) {
    return runCommand(QStringLiteral(QUILL_BINARY_DIR "/src/app/quillotrope"), args, env);
}

const QString kNoSession = QStringLiteral(
    "Quillotrope is a desktop program and needs a graphical session (DISPLAY or "
    "WAYLAND_DISPLAY).\n");

TEST(ProgramConsole, HelpAndVersionPrintAndExitWithoutADisplay) {
    const Outcome help = runProgram({"--help"}, {});
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: quillotrope [options]")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--mixer <system>"));
    EXPECT_EQ(help.err, QString());

    // Also where a display is named but unreachable: nothing is opened.
    const Outcome version = runProgram({"--version"}, {"DISPLAY=:4711"});
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    // The version the about box shows.
    EXPECT_EQ(version.out.toStdString(), "Quillotrope 1.07c\n");
}

TEST(ProgramConsole, WithoutAGraphicalSessionOneLineAndStatusOne) {
    const struct {
        const char* what;
        QStringList env;
    } cases[] = {
        {"nothing named", {}},
        {"a display that does not answer", {"DISPLAY=:4711"}},
        {"xcb asked for with nothing named", {"QT_QPA_PLATFORM=xcb"}},
        {"a platform without a plugin and nothing named", {"QT_QPA_PLATFORM=bogus"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = runProgram({}, c.env);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, kNoSession);
        EXPECT_EQ(run.out, QString());
    }
    // The run command says it before it installs or builds anything.
    const Outcome script = runCommand(QStringLiteral(QUILL_SOURCE_DIR "/scripts/run"), {}, {});
    EXPECT_EQ(script.status, 1);
    EXPECT_EQ(script.err, kNoSession);
}

// With a display named, a platform chosen by a name Qt has no plugin for is said as such, with
// the names it has; the display itself is never reached.
TEST(ProgramConsole, AMissingDisplayPlatformIsNamedWithTheAvailableOnes) {
    const QRegularExpression said(
        R"(^Quillotrope: the display platform "bogus" is not available \(available: (.*)\)\.\n$)");
    const struct {
        const char* what;
        QStringList args, env;
    } cases[] = {
        {"-platform", {"-platform", "bogus"}, {"DISPLAY=:4711"}},
        {"QT_QPA_PLATFORM", {}, {"DISPLAY=:4711", "QT_QPA_PLATFORM=bogus"}},
        {"the argument over the environment",
         {"-platform", "bogus"},
         {"WAYLAND_DISPLAY=wayland-4711", "QT_QPA_PLATFORM=xcb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome run = runProgram(c.args, c.env);
        EXPECT_EQ(run.status, 1);
        const auto m = said.match(run.err);
        ASSERT_TRUE(m.hasMatch()) << run.err.toStdString();
        const QStringList available = m.captured(1).split(", ");
        EXPECT_TRUE(available.contains("xcb") && available.contains("offscreen"))
            << m.captured(1).toStdString();
        EXPECT_FALSE(available.contains("bogus"));
    }
}

TEST(ProgramConsole, AWrongCommandLineIsAUsageError) {
    for (const QStringList& args : {QStringList{"--mixer", "oss"}, QStringList{"--frobnicate"}}) {
        const Outcome run = runProgram(args, {"DISPLAY=:4711"});
        EXPECT_EQ(run.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith("quillotrope: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("--help")) << run.err.toStdString();
    }
}

// What the console shows comes in the language LANGUAGE asks for, Qt's own words of the help
// included; a language without a translation leaves it English.
TEST(ProgramConsole, SpeaksTheLanguageAskedFor) {
    const QString noSessionDe = QStringLiteral(
        "Quillotrope ist ein Desktop-Programm und benötigt eine grafische Sitzung (DISPLAY oder "
        "WAYLAND_DISPLAY).\n");
    const QString noSessionFr = QStringLiteral(
        "Quillotrope est un programme de bureau et a besoin d’une session graphique (DISPLAY ou "
        "WAYLAND_DISPLAY).\n");
    const struct {
        QStringList args, env;
        int status;
        QStringList inOut;  // each found in what it prints on standard output
        QString err;        // its whole standard error; null: not looked at
    } cases[] = {
        {{"--help"},
         {"LANGUAGE=de"},
         0,
         {"Aufruf: quillotrope [Optionen]", "Diese Hilfe anzeigen und beenden.",
          "--mixer <System>"},
         ""},
        {{"--help"},
         {"LANGUAGE=fr", "LANG=de_DE.UTF-8"},
         0,
         {"Affiche cette aide et quitte.", "--mixer <système>"},
         ""},
        {{"--mixer", "oss"},
         {"LANGUAGE=fr", "DISPLAY=:4711"},
         2,
         {},
         // French typography: non-breaking spaces inside the quotes and before the colon.
         QStringLiteral("quillotrope: Système audio inconnu «\u00a0oss\u00a0»\u00a0: utilisez "
                        "pulse, alsa ou alsa:PÉRIPHÉRIQUE.\nEssayez «\u00a0quillotrope "
                        "--help\u00a0».\n")},
        {{}, {"LANGUAGE=de"}, 1, {}, noSessionDe},
        // Said while Qt makes the application object, as the display fails to open.
        {{}, {"LANGUAGE=fr", "DISPLAY=:4711"}, 1, {}, noSessionFr},
        {{"--help"},
         {"LANGUAGE=xx"},
         0,
         {"Usage: quillotrope [options]", "Show this help and exit.", "--mixer <system>"},
         ""},
        {{}, {"LANGUAGE=en", "LANG=de_DE.UTF-8"}, 1, {}, kNoSession},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.env.join(' ') + u' ' + c.args.join(' ')).toStdString());
        const Outcome run = runProgram(c.args, c.env);
        EXPECT_EQ(run.status, c.status) << run.err.toStdString();
        for (const QString& text : c.inOut)
            EXPECT_TRUE(run.out.contains(text)) << text.toStdString() << " in\n"
                                                << run.out.toStdString();
        if (!c.err.isNull()) {
            EXPECT_EQ(run.err.toStdString(), c.err.toStdString());
        }
    }
}

}  // namespace
