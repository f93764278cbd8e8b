/*
 * Starts programs, opens documents and addresses, and finds a mixer or sound settings program on
 * the running desktop. Results are numbers in the Windows manner, where more than 32 means success
 * and the rest name a failure. Open tries its readings of the text in a fixed order: mixer alias,
 * existing path, address, command line. The two entry points that report to the user turn a
 * failure into a message and pass it to the notifier.
 */
#include "ui/Launcher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "ui/DesktopAssociations.h"

namespace {

struct TCandidate {
    // Has to be in lower case, because it is compared with the lowered names from the environment.
    const char* Desktop;  // the XDG_CURRENT_DESKTOP name it belongs to, or "" for any
    // The program comes first and its arguments follow; the list must not be empty.
    QStringList Command;
};

// The first installed candidate: those of the running desktop, then those of any desktop,
// then those made for another desktop.
QStringList FirstInstalled(const QList<TCandidate>& candidates) {
    const QStringList current =
        qEnvironmentVariable("XDG_CURRENT_DESKTOP").toLower().split(u':', Qt::SkipEmptyParts);
    const auto rank = [&](const TCandidate& c) {
        if (!*c.Desktop) return 1;
        return current.contains(QLatin1String(c.Desktop)) ? 0 : 2;
    };
    // One pass per rank keeps the order of the list within each rank. On KDE the sound settings
    // try systemsettings first, then the pavucontrol family, and the tools of other desktops last.
    for (int pass = 0; pass < 3; ++pass) {
        for (const TCandidate& c : candidates) {
            if (rank(c) != pass) continue;
            const QString program = QStandardPaths::findExecutable(c.Command.first());
            if (program.isEmpty()) continue;
            QStringList command = c.Command;
            // The full path found replaces the bare name, so the program that was found is the one
            // started; the arguments stay as they are.
            command.first() = program;
            return command;
        }
    }
    return {};
}

bool IsMixerAlias(const QString& path) {
    // Only the bare name counts, in any letter case and with spaces around it; with a folder or
    // arguments it is an ordinary command.
    const QString p = path.trimmed();
    return p.compare(QLatin1String("SNDVOL32.EXE"), Qt::CaseInsensitive) == 0 ||
           p.compare(QLatin1String("SNDVOL32"), Qt::CaseInsensitive) == 0;
}

// Works on its own copy of the list, which must hold at least the program. Success means that the
// program was started, not that it ended well.
int StartDetached(QStringList command) {
    const QString program = command.takeFirst();
    return QProcess::startDetached(program, command) ? TLauncher::kSuccess
                                                     : TLauncher::kBadExecutable;
}

// Opens an existing file or folder: programs run, everything else goes to its handler.
int OpenLocal(const QFileInfo& info) {
    // Folders usually carry the execute permission too, so isFile() is needed to keep them from
    // being run.
    if (info.isFile() && info.isExecutable()) return StartDetached({info.absoluteFilePath()});
    // Asked before the file is handed over, so a type without an application is reported as
    // kNoAssociation without involving the desktop.
    if (!TDesktopAssociations::HasApplicationFor(QMimeDatabase().mimeTypeForFile(info)))
        return TLauncher::kNoAssociation;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()))
               ? TLauncher::kSuccess
               : TLauncher::kNoAssociation;
}

// "https://...", "mailto:...": a scheme of two letters or more (one letter would be a drive).
bool IsAddress(const QString& path) {
    // "mailto:" fits, while "C:" has just one letter before the colon and does not. Text with a
    // space in it is not an address but a command line.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:\\S+$"));
    return scheme.match(path).hasMatch();
}

}  // namespace

TLauncher::TLauncher(TNotifier notifier) : FNotify(std::move(notifier)) {
    // Without a notifier the messages appear as message boxes. The button pressed is not passed
    // on, so Cancel has the same effect as OK.
    if (!FNotify) {
        FNotify = [](const TMessage& m) {
            QMessageBox box(m.WithCancel ? QMessageBox::NoIcon : QMessageBox::Information,
                            m.Caption, m.Text,
                            m.WithCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
            box.exec();
        };
    }
}

void TLauncher::LaunchApplication(const QString& path) const {
    const int code = Open(path);
    // Any code up to 32 is a failure and is explained to the user.
    if (code > 32) return;
    FNotify({QStringLiteral("Information"),
             QStringLiteral("Can't execute ") + path + QStringLiteral("\n\r") + FailureText(code)});
}

void TLauncher::OpenControlPanel() const {
    const QStringList command = SoundSettings();
    // The empty check must come first, since StartDetached takes the first element without
    // looking.
    if (!command.isEmpty() && StartDetached(command) > 32) return;
    FNotify({QStringLiteral("Quillotrope"), QStringLiteral("Can not execute Control Panel Applet"),
             true});
}

int TLauncher::Open(const QString& path) {
    if (path.trimmed().isEmpty()) return kFileNotFound;
    // Handled before any file lookup, so the alias leads to a mixer of this desktop whether or not
    // a file of that name exists.
    if (IsMixerAlias(path)) {
        const QStringList mixer = DesktopMixer();
        return mixer.isEmpty() ? kFileNotFound : StartDetached(mixer);
    }
    // A whole path first, since a file name may well contain spaces. Bare names are looked
    // up on PATH only, never in whatever folder the program happens to run in.
    const QFileInfo whole(path);
    if (path.contains(u'/') && whole.exists()) return OpenLocal(whole);
    if (IsAddress(path)) {
        const QUrl url(path);
        // A file address is treated like a typed path, so one that names an executable file runs
        // it.
        if (url.isLocalFile()) {
            const QFileInfo local(url.toLocalFile());
            return local.exists() ? OpenLocal(local) : kFileNotFound;
        }
        return url.isValid() && QDesktopServices::openUrl(url) ? kSuccess : kNoAssociation;
    }

    // Quotes keep a path with spaces together: "/opt/My App/run" --fast gives two parts.
    QStringList command = QProcess::splitCommand(path);
    if (command.isEmpty()) return kFileNotFound;
    QFileInfo program(command.first());
    if (command.first().contains(u'/')) {
        // The folder decides the code: a missing file in an existing folder is kFileNotFound, a
        // missing folder is kPathNotFound.
        if (!program.exists()) return program.dir().exists() ? kFileNotFound : kPathNotFound;
    } else {
        const QString found = QStandardPaths::findExecutable(command.first());
        if (found.isEmpty()) return kFileNotFound;
        program.setFile(found);
    }
    if (command.size() == 1 && !(program.isFile() && program.isExecutable()))
        return OpenLocal(program);  // a quoted document name
    // A document or folder followed by arguments cannot be run, and OpenLocal has no use for
    // arguments.
    if (!program.isFile() || !program.isExecutable()) return kAccessDenied;
    // The absolute path makes sure that the file checked above is the one started.
    command.first() = program.absoluteFilePath();
    return StartDetached(command);
}

// Codes without an entry give an empty text, so the message of LaunchApplication then ends after
// the path and its line break.
QString TLauncher::FailureText(int code) {
    switch (code) {
        case 0:
            return QStringLiteral("The operating system is out of memory or resources");
        case 2:
            return QStringLiteral("The specified file was not found");
        case 3:
            return QStringLiteral("The specified path was not found");
        case 5:
            return QStringLiteral("The operating system denied access to the specified file");
        case 8:
            return QStringLiteral("There was not enough memory to complete the operation");
        case 11:
            return QStringLiteral(
                "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)");
        case 26:
            return QStringLiteral("A sharing violation occurred");
        case 27:
            return QStringLiteral("The filename association is incomplete or invalid");
        case 28:
            return QStringLiteral(
                "The DDE transaction could not be completed because the request timed out");
        case 29:
            return QStringLiteral("The DDE transaction failed");
        case 30:
            return QStringLiteral(
                "The DDE transaction could not be completed because other DDE transactions were "
                "being processed");
        case 31:
            return QStringLiteral(
                "There is no application associated with the given filename extension");
        case 32:
            return QStringLiteral("The specified dynamic-link library was not found");
        default:
            return {};
    }
}

QStringList TLauncher::DesktopMixer() {
    // None of these is tied to a desktop, so the first one installed in this order wins.
    return FirstInstalled({
        {"", {QStringLiteral("pavucontrol")}},
        {"", {QStringLiteral("pavucontrol-qt")}},
        {"", {QStringLiteral("pwvucontrol")}},
        {"", {QStringLiteral("qasmixer")}},
        {"", {QStringLiteral("gnome-alsamixer")}},
    });
}

QStringList TLauncher::SoundSettings() {
    // The entries of the running desktop go first wherever they stand in the list; order matters
    // only among entries of equal rank.
    return FirstInstalled({
        {"gnome", {QStringLiteral("gnome-control-center"), QStringLiteral("sound")}},
        {"kde", {QStringLiteral("systemsettings"), QStringLiteral("kcm_pulseaudio")}},
        {"x-cinnamon", {QStringLiteral("cinnamon-settings"), QStringLiteral("sound")}},
        {"mate", {QStringLiteral("mate-volume-control")}},
        {"", {QStringLiteral("pavucontrol"), QStringLiteral("--tab=3")}},
        {"", {QStringLiteral("pavucontrol-qt")}},
        {"", {QStringLiteral("pwvucontrol")}},
    });
}
