#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "CommandLine.h"
#include "GraphicalSession.h"
#include "SingleInstance.h"
#include "TerminationSignals.h"
#include "Translations.h"
#include "common/RunningCopy.h"
#include "mixer/SoundSystemChoice.h"
#include "settings/SettingsStore.h"
#include "ui/window/MainWindow.h"

namespace {

// The window places, shapes and moves itself, which Wayland does not allow a client to do:
// run through XWayland there unless the user chose a platform. The choice is an argument for
// this process alone; in the environment it would reach every program launched from here.
std::vector<char*> withPlatformArgument(int argc, char** argv, bool chosen) {
    std::vector<char*> args(argv, argv + argc);
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                         qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland");
    static char platform[] = "-platform", xcb[] = "xcb";
    if (wayland && !chosen) args.insert(args.begin() + std::min(argc, 1), {platform, xcb});
    args.push_back(nullptr);  // argv[argc] is null, as Qt may expect
    return args;
}

// Answers --help, --version and a wrong command line; the exit status, or -1 to run.
int answerCommandLine(const CommandLine& command) {
    switch (command.action) {
        case CommandLine::Action::Run:
            return -1;
        case CommandLine::Action::PrintHelp:
        case CommandLine::Action::PrintVersion:
            std::fputs(qPrintable(command.text), stdout);
            return 0;
        case CommandLine::Action::Fail:
            std::fprintf(
                stderr, "quillotrope: %s\n%s\n", qPrintable(command.text),
                qPrintable(QCoreApplication::translate("main", "Try 'quillotrope --help'.")));
            return 2;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = CommandLine::parse(arguments);
    if (command.action != CommandLine::Action::Run) {
        // Answered in the user's language, without a display; Qt's translators (its own texts
        // of the help included) need an application object, parsing again fills the texts.
        int consoleArgCount = argc;
        QCoreApplication console(consoleArgCount, argv);
        Translations::install();
        return answerCommandLine(CommandLine::parse(arguments));
    }
    if (command.mixer) setMixerBackendOverride(*command.mixer);
    if (lacksGraphicalSession()) {
        std::fprintf(stderr, "%s\n", qPrintable(noGraphicalSessionMessage()));
        return 1;
    }

    const QString platform = chosenPlatform(arguments);
    std::vector<char*> qtArgs = withPlatformArgument(argc, argv, !platform.isEmpty());
    int qtArgCount = int(qtArgs.size()) - 1;
    auto displayGuard = std::make_unique<DisplayFailureGuard>(platform);
    // X shared memory makes every repaint wait for the server to finish reading the last
    // one (a round trip and two thread wake-ups); the window's pixels are few enough to go
    // through the socket instead. Qt reads this while it connects; programs launched from
    // here must not inherit it.
    const bool ownShmChoice = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
    if (ownShmChoice) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(qtArgCount, qtArgs.data());
    if (ownShmChoice) qunsetenv("QT_XCB_NO_MITSHM");
    displayGuard.reset();
    Translations::install();
    QApplication::setApplicationName(QStringLiteral("Quillotrope"));
    // No display name of its own: Qt would append it to every dialog's title, and the
    // dialogs already say whose they are.
    // The window hides to the tray and dialogs come and go: only "Exit" (closing the main
    // window) ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // Every copy answers as one, so that later starts and the tone filter's leftover check can
    // tell it from a stranger.
    RunningCopy copy;
    if (!copy.listen())
        std::fprintf(stderr, "quillotrope: %s\n",
                     qPrintable(QCoreApplication::translate(
                                    "main", "later starts cannot reach this copy (%1)")
                                    .arg(copy.errorString())));
    SingleInstance instance(QFileInfo(SettingsStore::defaultFilePath())
                                .dir()
                                .filePath(QStringLiteral("instance.lock")));
    if (!command.newInstance) {
        switch (instance.claim()) {
            case SingleInstance::Claim::Primary:
                break;
            case SingleInstance::Claim::HandedOver:
                return 0;
            case SingleInstance::Claim::Failed:
                std::fprintf(
                    stderr, "quillotrope: %s\n",
                    qPrintable(QCoreApplication::translate(
                                   "main", "a copy is already running but does not answer (%1)")
                                   .arg(instance.errorString())));
                return 1;
        }
    }

    installTerminationSignals();  // a signal during a start-up dialog still saves
    MainWindow window;
    if (!window.startedUp()) return 1;     // "Sound card not found" was shown
    if (terminationRequested()) return 0;  // the window saves as it goes
    const auto bringToFront = [&window] { window.bringToFront(); };
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, bringToFront);
    QObject::connect(&copy, &RunningCopy::activationRequested, &window, bringToFront);
    onTerminationSignal([&window] { window.close(); });
    window.show();
    const UnexpectedExitGuard displayLost([&window] { window.endWithoutDisplay(); });
    return app.exec();
}
