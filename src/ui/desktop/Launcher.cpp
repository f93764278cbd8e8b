/*
 * Turns a configured path, an address or a request for sound settings into a started program, and
 * a failure into a message. open() sorts its input into mixer alias, existing path, address or
 * command line, in that order, and either starts a program detached or passes the item to
 * openUrl(). Codes above 32 mean success throughout. A failure can arrive in two ways, as the
 * returned code or later through the LateFailure callback when an opener exits with an error;
 * launchApplication() sends both through the same notifier. The programs themselves are picked by
 * firstInstalled() from ordered candidate lists.
 */
#include "ui/desktop/Launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "ui/MessageBox.h"
#include "ui/desktop/ChildProcess.h"
#include "ui/desktop/DesktopAssociations.h"

namespace {

// The desktop name must be in lower case, because it is compared with the lowercased environment
// variable. The command starts with a bare program name, which firstInstalled() replaces with the
// full path it finds.
struct Candidate {
    const char* desktop;  // the XDG_CURRENT_DESKTOP name it belongs to, or "" for any
    QStringList command;
};

// The first installed candidate: those of the running desktop, then those of any desktop,
// then those made for another desktop.
QStringList firstInstalled(const QList<Candidate>& candidates) {
    const QStringList current =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
    // Ranks run from 0 for the running desktop through 1 for any desktop to 2 for another one, and
    // each pass of the loop takes one rank; within a rank the list order decides. For
    // soundSettings() under KDE this tries systemsettings first, then pavucontrol and the other
    // general mixers, and gnome-control-center only after those.
    const auto rank = [&](const Candidate& c) {
        if (!*c.desktop) return 1;
        return current.contains(QLatin1String(c.desktop)) ? 0 : 2;
    };
    for (int pass = 0; pass < 3; ++pass) {
        for (const Candidate& c : candidates) {
            if (rank(c) != pass) continue;
            const QString program = QStandardPaths::findExecutable(c.command.first());
            if (program.isEmpty()) continue;
            QStringList command = c.command;
            command.first() = program;
            return command;
        }
    }
    return {};
}

// The whole text has to be the alias, apart from case and outer spaces. "sndvol32" matches, while
// "SNDVOL32.EXE /r" does not and is treated as an ordinary command.
bool isMixerAlias(const QString& path) {
    const QString p = path.trimmed();
    return p.compare(QLatin1String("SNDVOL32.EXE"), Qt::CaseInsensitive) == 0 ||
           p.compare(QLatin1String("SNDVOL32"), Qt::CaseInsensitive) == 0;
}

// The command must not be empty, since takeFirst() needs an element; callers check this
// beforehand. The list is taken by value, so removing the program leaves the caller's copy alone.
int startDetached(QStringList command) {
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command) ? Launcher::kSuccess
                                                     : Launcher::kBadExecutable;
}

// Opens an existing file or folder: programs run, everything else goes to its handler.
int openLocal(const QFileInfo& info, const Launcher::LateFailure& onLateFailure) {
    // isFile() is needed as well, because folders normally carry the execute permission too and
    // would otherwise be started as programs. A document marked executable is run, not opened.
    if (info.isFile() && info.isExecutable()) return startDetached({info.absoluteFilePath()});
    return Launcher::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()), onLateFailure);
}

// An opener's exit status as a launch code (xdg-open: 2 a missing file, 3 no tool for it).
int openerFailure(int exitCode) {
    switch (exitCode) {
        case 2:
            return Launcher::kFileNotFound;
        case 3:
            return Launcher::kNoAssociation;
        // Also covers -1, which ChildProcess passes for an opener killed by a signal.
        default:
            return Launcher::kBadAssociation;
    }
}

// "https://...", "mailto:...": a scheme of two letters or more (one letter would be a drive).
bool isAddress(const QString& path) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:\\S+$"));
    return scheme.match(path).hasMatch();
}

}  // namespace

Launcher::Launcher(Notifier notifier) : m_notify(std::move(notifier)) {
    if (!m_notify) {
        // The button pressed is ignored: Cancel changes what the dialog offers, not what happens
        // next.
        m_notify = [](const Message& m) {
            MessageBox::exec(
                m.withCancel ? QMessageBox::NoIcon : QMessageBox::Information, m.caption, m.text,
                m.withCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
        };
    }
}

void Launcher::launchApplication(const QString& path) const {
    // The notifier and path are captured by value because an opener's failure may be reported
    // seconds later, when this call has returned and the Launcher itself may be gone.
    const auto report = [notify = m_notify, path](int code) {
        //: a message box's title
        const QString caption = tr("Information");
        //: %1 is the command; the reason follows on the next line
        const QString text = tr("Can't execute %1").arg(path);
        notify({caption, text + QStringLiteral("\n\r") + failureText(code)});
    };
    const int code = open(path, report);
    // A launch gives one message at most: an opener is watched only if it was started, and then
    // the code is 33 and nothing is reported here.
    if (code <= 32) report(code);
}

void Launcher::openControlPanel() const {
    const QStringList command = soundSettings();
    if (!command.isEmpty() && startDetached(command) > 32) return;
    m_notify({QStringLiteral("Quillotrope"), tr("Can not execute Control Panel Applet"), true});
}

int Launcher::openUrl(const QUrl& url, LateFailure onLateFailure) {
    if (!url.isValid()) return kNoAssociation;
    // Asking first lets a missing association be reported at once, rather than through an opener's
    // exit later on. Local files are judged by their MIME type, other addresses by their scheme.
    const bool handled = url.isLocalFile()
                             ? DesktopAssociations::hasApplicationFor(
                                   QMimeDatabase().mimeTypeForFile(QFileInfo(url.toLocalFile())))
                             : DesktopAssociations::hasHandlerForScheme(url.scheme());
    QStringList command = desktopOpener();
    if (!handled || command.isEmpty()) return kNoAssociation;
    // The opener takes the address as one argument, never through a shell.
    command << QString::fromUtf8(url.toEncoded());
    const bool started = ChildProcess::start(
        command, kOpenerWatchMs, [onLateFailure = std::move(onLateFailure)](int exitCode) {
            // Runs after openUrl() has returned, and only if the opener ends within
            // kOpenerWatchMs. An exit status of 0 stays silent.
            if (exitCode != 0 && onLateFailure) onLateFailure(openerFailure(exitCode));
        });
    return started ? kSuccess : kNoAssociation;
}

QStringList Launcher::desktopOpener() {
    return firstInstalled({
        {"", {QStringLiteral("xdg-open")}},
        {"", {QStringLiteral("gio"), QStringLiteral("open")}},
    });
}

int Launcher::open(const QString& path, LateFailure onLateFailure) {
    if (path.trimmed().isEmpty()) return kFileNotFound;
    // Comes before the path and PATH lookups, so the alias is never searched for as a real
    // program.
    if (isMixerAlias(path)) {
        const QStringList mixer = desktopMixer();
        return mixer.isEmpty() ? kFileNotFound : startDetached(mixer);
    }
    // A whole path first, since a file name may well contain spaces. Bare names are looked
    // up on PATH only, never in whatever folder the program happens to run in.
    const QFileInfo whole(path);
    if (path.contains(u'/') && whole.exists()) return openLocal(whole, onLateFailure);
    if (isAddress(path)) {
        const QUrl url(path);
        // A file address takes the same route as a plain path, so one that names an executable
        // file starts it instead of going to the opener.
        if (url.isLocalFile()) {
            const QFileInfo local(url.toLocalFile());
            return local.exists() ? openLocal(local, onLateFailure) : kFileNotFound;
        }
        return openUrl(url, std::move(onLateFailure));
    }

    // Quotes keep spaces together: "/opt/My App/run" in double quotes followed by -x gives two
    // elements, the program path and "-x".
    QStringList command = QProcess::splitCommand(path);
    if (command.isEmpty()) return kFileNotFound;
    QFileInfo program(command.first());
    if (command.first().contains(u'/')) {
        // Tells a missing file from a missing folder: for "/opt/app/run" the code is 2 if /opt/app
        // exists and 3 if it does not.
        if (!program.exists()) return program.dir().exists() ? kFileNotFound : kPathNotFound;
    } else {
        const QString found = QStandardPaths::findExecutable(command.first());
        if (found.isEmpty()) return kFileNotFound;
        program.setFile(found);
    }
    if (command.size() == 1 && !(program.isFile() && program.isExecutable()))
        return openLocal(program, onLateFailure);  // a quoted document name
    // Reached with arguments after something that cannot be run, such as a folder or a document.
    // Openers take no such arguments, so this is refused with code 5.
    if (!program.isFile() || !program.isExecutable()) return kAccessDenied;
    command.first() = program.absoluteFilePath();
    return startDetached(command);
}

// The code in this file produces 2, 3, 5, 11, 27 and 31 as failures; the other cases complete the
// classic set. Success (33) and unlisted codes give an empty text.
QString Launcher::failureText(int code) {
    switch (code) {
        case 0:
            return tr("The operating system is out of memory or resources");
        case 2:
            return tr("The specified file was not found");
        case 3:
            return tr("The specified path was not found");
        case 5:
            return tr("The operating system denied access to the specified file");
        case 8:
            return tr("There was not enough memory to complete the operation");
        case 11:
            return tr("The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)");
        case 26:
            return tr("A sharing violation occurred");
        case 27:
            return tr("The filename association is incomplete or invalid");
        case 28:
            return tr("The DDE transaction could not be completed because the request timed out");
        case 29:
            return tr("The DDE transaction failed");
        case 30:
            return tr(
                "The DDE transaction could not be completed because other DDE transactions were "
                "being processed");
        case 31:
            return tr("There is no application associated with the given filename extension");
        case 32:
            return tr("The specified dynamic-link library was not found");
        default:
            return {};
    }
}

// None of these is tied to a desktop, so they share one rank and the first one installed wins.
QStringList Launcher::desktopMixer() {
    return firstInstalled({
        {"", {QStringLiteral("pavucontrol")}},
        {"", {QStringLiteral("pavucontrol-qt")}},
        {"", {QStringLiteral("pwvucontrol")}},
        {"", {QStringLiteral("qasmixer")}},
        {"", {QStringLiteral("gnome-alsamixer")}},
    });
}

QString Launcher::mixerAliasHint(const QString& path) {
    if (!isMixerAlias(path)) return {};
    // Asks the same function as open(), so the hint names the program that a launch would start at
    // that moment. Its first element is a full path, of which only the file name is shown.
    const QStringList mixer = desktopMixer();
    if (mixer.isEmpty()) return tr("This desktop has no sound mixer for it to start.");
    //: %1 is the program's file name, such as pavucontrol
    return tr("On this desktop it starts the sound mixer %1.")
        .arg(QFileInfo(mixer.first()).fileName());
}

// The entries tied to a desktop open its own sound page; the general mixers follow for desktops
// without one. On GNOME without gnome-control-center, an installed pavucontrol is chosen before
// another desktop's settings program.
QStringList Launcher::soundSettings() {
    return firstInstalled({
        {"gnome", {QStringLiteral("gnome-control-center"), QStringLiteral("sound")}},
        {"kde", {QStringLiteral("systemsettings"), QStringLiteral("kcm_pulseaudio")}},
        {"x-cinnamon", {QStringLiteral("cinnamon-settings"), QStringLiteral("sound")}},
        {"mate", {QStringLiteral("mate-volume-control")}},
        {"", {QStringLiteral("pavucontrol"), QStringLiteral("--tab=3")}},
        {"", {QStringLiteral("pavucontrol-qt")}},
        {"", {QStringLiteral("pwvucontrol")}},
    });
}
