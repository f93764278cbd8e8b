#include "GraphicalSession.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "Translations.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    QString text;
    int line;
    QByteArray file, function, category;  // copies: the context's strings may not outlive it
};

QtMessageHandler gPrevious = nullptr;
QList<HeldMessage> gHeld;
QString gPlatform;

// The platforms that Qt's platform plugins offer, sorted.
QStringList availablePlatforms() {
    // Where Qt looks for them, read from each plugin's description without loading it.
    QStringList folders = QCoreApplication::libraryPaths();
    for (QString& f : folders) f += QLatin1String("/platforms");
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders.prepend(own);
    QStringList names;
    for (const QString& folder : std::as_const(folders)) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
            if (!meta.value(QLatin1String("IID"))
                     .toString()
                     .startsWith(QLatin1String(
                         "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface")))
                continue;
            const QJsonArray keys = meta.value(QLatin1String("MetaData"))
                                        .toObject()
                                        .value(QLatin1String("Keys"))
                                        .toArray();
            for (const auto& key : keys)
                if (!names.contains(key.toString())) names << key.toString();
        }
    }
    names.sort();
    return names;
}

// These lines are printed while Qt makes the application object, before any translator is
// installed: they are asked of the translation itself.
QString translated(const char* text) {
    QTranslator translator;
    const QString translation = Translations::loadProgram(translator)
                                    ? translator.translate("GraphicalSession", text)
                                    : QString();
    return translation.isEmpty() ? QString::fromUtf8(text) : translation;
}

QString unavailablePlatformMessage(const QString& platform, const QStringList& available) {
    //: %1 is the platform asked for, %2 the list of those that are available
    return translated(QT_TRANSLATE_NOOP("GraphicalSession",
                                        "Quillotrope: the display platform \"%1\" is not "
                                        "available (available: %2)."))
        .arg(platform, available.join(QLatin1String(", ")));
}

bool displayNamed() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// Qt's platform names may come as a list to try in turn ("wayland;xcb"), each with options
// after a colon: none of them has a plugin.
bool noneAvailable(const QString& platform, const QStringList& available) {
    for (const QString& entry : platform.split(u';', Qt::SkipEmptyParts))
        if (available.contains(entry.section(u':', 0, 0), Qt::CaseInsensitive)) return false;
    return true;
}

void holdOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // Looked into only now: a start that works never reads the plugins' descriptions.
        const QStringList available =
            gPlatform.isEmpty() || !displayNamed() ? QStringList() : availablePlatforms();
        if (!available.isEmpty() && noneAvailable(gPlatform, available))
            std::fprintf(stderr, "%s\n",
                         qPrintable(unavailablePlatformMessage(gPlatform, available)));
        else
            std::fprintf(stderr, "%s\n", qPrintable(noGraphicalSessionMessage()));
        std::fflush(stderr);
        std::_Exit(1);
    }
    gHeld.append({type, text, context.line, context.file, context.function, context.category});
}

}  // namespace

QString noGraphicalSessionMessage() {
    return translated(QT_TRANSLATE_NOOP("GraphicalSession",
                                        "Quillotrope is a desktop program and needs a graphical "
                                        "session (DISPLAY or WAYLAND_DISPLAY)."));
}

QString chosenPlatform(const QStringList& arguments) {
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i)
        if (arguments[i] == QLatin1String("-platform") ||
            arguments[i] == QLatin1String("--platform"))
            return arguments[i + 1];
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}

bool lacksGraphicalSession() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsServer =
        platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    return needsServer && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

DisplayFailureGuard::DisplayFailureGuard(const QString& platform) {
    gPlatform = platform;
    gPrevious = qInstallMessageHandler(holdOrFail);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    qInstallMessageHandler(gPrevious);
    for (const HeldMessage& m : std::exchange(gHeld, {})) {
        const auto text = [](const QByteArray& s) { return s.isEmpty() ? nullptr : s.constData(); };
        qt_message_output(m.type, {text(m.file), m.line, text(m.function), text(m.category)},
                          m.text);
    }
}
