/*
 * Makes the program start with the desktop session through an entry in the user's autostart
 * folder. The file itself is the only record of the setting: isEnabled reads it afresh at each
 * call, and setEnabled writes or removes it, so changes made by other tools are seen. On writing,
 * the program path goes through execArgument for quoting and then entryText for the whole file.
 */
#include "ui/desktop/Autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString userConfigHome() {
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG base directory rules say to ignore a relative path, so it is treated like an unset
    // variable.
    if (config.isEmpty() || QDir::isRelativePath(config))
        return QDir::homePath() + QStringLiteral("/.config");
    return config;
}

// Reads "Key=value" lines of the [Desktop Entry] group; the desktop's own rules are this
// simple, and QSettings would rewrite the keys' case and escapes.
QString entryValue(const QByteArray& text, const QByteArray& key) {
    bool inEntry = false;
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        if (!inEntry) continue;
        const qsizetype eq = line.indexOf('=');
        // The first match wins. " Hidden = true" yields "true", while "#Hidden=true" has the key
        // "#Hidden" and does not match.
        if (eq > 0 && line.left(eq).trimmed() == key)
            return QString::fromUtf8(line.mid(eq + 1).trimmed());
    }
    return {};
}

}  // namespace

// An empty argument selects the default. The default program path needs the QCoreApplication to
// exist already.
Autostart::Autostart(QString configHome, QString programPath)
    : m_configHome(configHome.isEmpty() ? userConfigHome() : std::move(configHome)),
      m_programPath(programPath.isEmpty() ? QCoreApplication::applicationFilePath()
                                          : std::move(programPath)) {}

QString Autostart::entryPath() const {
    return m_configHome + QStringLiteral("/autostart/quillotrope.desktop");
}

bool Autostart::isEnabled() const {
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Only the first 64 KiB are looked at. An entry with neither key below counts as enabled.
    const QByteArray text = file.read(64 * 1024);
    if (entryValue(text, "Hidden").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return false;
    if (entryValue(text, "X-GNOME-Autostart-enabled")
            .compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    return true;
}

bool Autostart::setEnabled(bool enabled, QString* error) const {
    const QString path = entryPath();
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!enabled) {
        // exists() follows links and is false for a dangling one, so the link test is needed to
        // get that removed too. Turning off what is already off succeeds.
        if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) return true;
        if (!QFile::remove(path))
            return fail(tr("The start-up entry %1 could not be removed.").arg(path));
        return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return fail(tr("The folder for %1 could not be created.").arg(path));
    // QSaveFile replaces the entry only at commit(), so a failed write leaves the previous one
    // intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(entryText(m_programPath)) < 0 ||
        !file.commit())
        return fail(
            tr("The start-up entry %1 could not be written: %2").arg(path, file.errorString()));
    return true;
}

QString Autostart::execArgument(const QString& path) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool quote = false;
    // Settled before the escaping pass, since backslash escapes belong only inside a quoted
    // argument.
    for (const QChar c : path)
        if (reserved.contains(c)) quote = true;
    QString arg;
    for (const QChar c : path) {
        // A single '%' begins a field code in Exec, so a literal one is doubled, quoted or not.
        if (c == '%') {
            arg += QStringLiteral("%%");
        } else if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) {
            arg += '\\';
            arg += c;
        } else {
            arg += c;
        }
    }
    // For the path /opt/My $App this gives "/opt/My \$App", and the doubling below turns it into
    // "/opt/My \\$App".
    if (quote) arg = '"' + arg + '"';
    // The file's string escapes come on top of the Exec quoting: every backslash doubles.
    arg.replace('\\', QStringLiteral("\\\\"));
    return arg;
}

QByteArray Autostart::entryText(const QString& programPath) {
    QString text = QStringLiteral(
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Quillotrope\n"
        "Comment=Volume, balance, treble and bass from a small window and the tray\n"
        "Exec=%1\n"
        "Icon=quillotrope\n"
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n");
    // A line break in the path would start a new key; the path is the program's own, but keep
    // the file well-formed whatever it holds.
    QString exec = execArgument(programPath);
    // Comes after execArgument has doubled the backslashes; the other way round, the one in \n
    // would be doubled as well.
    exec.replace('\n', QStringLiteral("\\n")).replace('\r', QStringLiteral("\\r"));
    return text.arg(exec).toUtf8();
}
