#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

#include "mixer/SoundSystemChoice.h"

// What the command line asks for. Parsing needs no application object and no display, so that
// --help and --version work on a console without a graphical session.
struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Action { Run, PrintHelp, PrintVersion, Fail };

    Action action = Action::Run;
    std::optional<MixerBackendChoice> mixer;  // --mixer
    bool newInstance = false;                 // --new-instance
    QString text;  // the help or version text to print, or the error message

    // `arguments` as main() receives them, the program's name first. Qt's own options
    // (-platform, -display, -session ...) are accepted and left for the application object.
    static CommandLine parse(const QStringList& arguments);
};
