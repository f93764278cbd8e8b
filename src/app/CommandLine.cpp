/*
 * Turns the argument list into a CommandLine: what to do, the text to print, and the choices for a
 * normal run. The options are registered first, Qt's among them, and then the whole list is parsed
 * in one go. The checks that follow run in a fixed order, and the first that applies returns its
 * result at once, so later ones are not reached. Nothing here prints or exits; the caller acts on
 * the returned action and text.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Options that QGuiApplication and QApplication take from the command line themselves (a
// session manager restarts the program with -session, for one).
QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> options;
    // These take a value: without a value name, the "xcb" of "-platform xcb" would be left as a
    // positional argument and refused by parse().
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "display", "session",
                             "name", "title", "style", "stylesheet"})
        options.append(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    // Still accepted, but left out of the --help text.
    for (QCommandLineOption& o : options) o.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    // This mode also rules out bundled short options: "-vh" is one unknown option, while "-v" and
    // "-h" work as names of their own.
    QCommandLineParser parser;
    // "-platform xcb" is one option, as Qt reads it, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        tr("Sets volume, balance, treble and bass from a small skinned window or the tray."));
    const QCommandLineOption help({"h", "help"}, tr("Show this help and exit."));
    const QCommandLineOption version({"v", "version"}, tr("Show the version and exit."));
    const QCommandLineOption mixer("mixer",
                                   tr("Use this sound system: pulse, alsa or alsa:DEVICE (as the "
                                      "QUILLOTROPE_MIXER environment variable does)."),
                                   //: the value of --mixer in the help: pulse, alsa or alsa:DEVICE
                                   tr("system"));
    const QCommandLineOption newInstance(
        "new-instance", tr("Start another copy even when one is running (by default a second start "
                           "brings the running copy's window to the front)."));
    parser.addOptions({help, version, mixer, newInstance});
    parser.addOptions(qtOptions());

    CommandLine result;
    // An unknown option or a missing value ends here, even when --help is given too.
    if (!parser.parse(arguments)) {
        result.action = Action::Fail;
        result.text = parser.errorText();
        return result;
    }
    // Help comes before the checks below, so "--help --mixer=nonsense" still prints the help.
    if (parser.isSet(help)) {
        result.action = Action::PrintHelp;
        const QString name = arguments.isEmpty() ? QStringLiteral("quillotrope")
                                                 : QFileInfo(arguments.first()).fileName();
        // Qt names the program by its whole path when an application object exists.
        const QString placeholder = QCoreApplication::instance()
                                        ? QCoreApplication::arguments().constFirst()
                                        : QStringLiteral("<executable_name>");
        // The usage line then shows "quillotrope" for a start as "/usr/bin/quillotrope".
        result.text = parser.helpText().replace(placeholder, name);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::PrintVersion;
        // QUILL_VERSION must be a string literal, since it is joined to its neighbours at compile
        // time.
        result.text = QStringLiteral("Quillotrope " QUILL_VERSION "\n");
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = Action::Fail;
        result.text = tr("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return result;
    }
    if (parser.isSet(mixer)) {
        // When --mixer is repeated, value() gives the last one. Without the option, result.mixer
        // stays empty, which tells the caller that nothing was chosen here.
        result.mixer = parseMixerBackend(parser.value(mixer));
        if (!result.mixer) {
            result.action = Action::Fail;
            result.text = tr("Unknown sound system \"%1\": use pulse, alsa or "
                             "alsa:DEVICE.")
                              .arg(parser.value(mixer));
            return result;
        }
    }
    result.newInstance = parser.isSet(newInstance);
    return result;
}
