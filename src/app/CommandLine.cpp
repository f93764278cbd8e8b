#include "CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// Options that QGuiApplication and QApplication take from the command line themselves (a
// session manager restarts the program with -session, for one).
QList<QCommandLineOption> qtOptions() {
    QList<QCommandLineOption> options;
    for (const char* name : {"platform", "platformpluginpath", "platformtheme", "plugin",
                             "qwindowgeometry", "qwindowicon", "qwindowtitle", "display", "session",
                             "name", "title", "style", "stylesheet"})
        options.append(QCommandLineOption(QString::fromLatin1(name), {}, QStringLiteral("value")));
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"})
        options.append(QCommandLineOption(QString::fromLatin1(name)));
    for (QCommandLineOption& o : options) o.setFlags(QCommandLineOption::HiddenFromHelp);
    return options;
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-platform xcb" is one option, as Qt reads it, not -p -l -a ...
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral(
        "Sets volume, balance, treble and bass from a small skinned window or the tray."));
    const QCommandLineOption help({"h", "help"}, QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({"v", "version"},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption mixer(
        "mixer",
        QStringLiteral("Use this sound system: pulse, alsa or alsa:DEVICE (as the "
                       "QUILLOTROPE_MIXER environment variable does)."),
        QStringLiteral("system"));
    const QCommandLineOption newInstance(
        "new-instance",
        QStringLiteral("Start another copy even when one is running (by default a second start "
                       "brings the running copy's window to the front)."));
    parser.addOptions({help, version, mixer, newInstance});
    parser.addOptions(qtOptions());

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.action = Action::Fail;
        result.text = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.action = Action::PrintHelp;
        const QString name = arguments.isEmpty() ? QStringLiteral("quillotrope")
                                                 : QFileInfo(arguments.first()).fileName();
        result.text = parser.helpText().replace(QLatin1String("<executable_name>"), name);
        return result;
    }
    if (parser.isSet(version)) {
        result.action = Action::PrintVersion;
        result.text = QStringLiteral("Quillotrope " QUILL_VERSION "\n");
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.action = Action::Fail;
        result.text =
            QStringLiteral("Unexpected argument: %1").arg(parser.positionalArguments().first());
        return result;
    }
    if (parser.isSet(mixer)) {
        result.mixer = parseMixerBackend(parser.value(mixer));
        if (!result.mixer) {
            result.action = Action::Fail;
            result.text = QStringLiteral(
                              "Unknown sound system \"%1\": use pulse, alsa or "
                              "alsa:DEVICE.")
                              .arg(parser.value(mixer));
            return result;
        }
    }
    result.newInstance = parser.isSet(newInstance);
    return result;
}
