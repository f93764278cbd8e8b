#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>

class QUrl;

// Starts the configured outside application and the desktop's sound settings.
//
// Programs start detached, with the command line split into arguments by
// QProcess::splitCommand and never handed to a shell, so a path can never run more than the
// program it names. Documents and addresses go to the desktop's opener (xdg-open, else
// gio open) once the desktop has a program for their type or scheme; an opener that fails
// is a failure too, reported when it ends. Results use the codes of the classic shell "open"
// call, where a number above 32 means success, so that the failure texts users know stay the
// same: failureText() maps a code to its text.
//
// The command "SNDVOL32.EXE" (the default launch path) stands for the desktop's sound mixer
// and "CONTROL.EXE MMSYS.CPL" for its sound settings; both resolve to the first such program
// found on PATH.
class Launcher {
    Q_DECLARE_TR_FUNCTIONS(Launcher)

public:
public:
    // A message for the user. Tests replace the notifier to read it without a dialog.
    struct Message {
        QString caption;
        QString text;
        bool withCancel = false;  // OK and Cancel instead of OK alone
    };
    using Notifier = std::function<void(const Message&)>;

    // Shell result codes used here.
    static constexpr int kFileNotFound = 2;
    static constexpr int kPathNotFound = 3;
    static constexpr int kAccessDenied = 5;
    static constexpr int kBadExecutable = 11;
    static constexpr int kBadAssociation = 27;
    static constexpr int kNoAssociation = 31;
    static constexpr int kSuccess = 33;

    // The default notifier shows a QMessageBox.
    explicit Launcher(Notifier notifier = {});

    // Opens path; on failure tells the user "Can't execute <path>" followed by a line feed,
    // a carriage return and the failure text.
    void launchApplication(const QString& path) const;
    // Opens the desktop's sound settings; on failure tells the user so.
    void openControlPanel() const;

    // Called with the failure code of an opener that failed after open() had returned.
    using LateFailure = std::function<void(int code)>;
    // How long an opener is watched: long enough for it to find and start its program, while
    // a browser it waits for is not taken for a failure when it closes.
    static constexpr int kOpenerWatchMs = 10000;

    // Opens a program (with arguments), document, folder or address; returns the code.
    static int open(const QString& path, LateFailure onLateFailure = {});
    // Hands a document or an address to the desktop's opener; returns the code.
    static int openUrl(const QUrl& url, LateFailure onLateFailure = {});
    // The installed opener (program and arguments), or an empty list.
    static QStringList desktopOpener();
    // The failure text of a code; empty for codes without one.
    static QString failureText(int code);
    // The installed program (and arguments) that stands for the desktop mixer or the sound
    // settings, or an empty list when none is installed.
    static QStringList desktopMixer();
    // What the options dialog shows under a launch path that stands for the desktop's mixer:
    // "On this desktop it starts the sound mixer pavucontrol-qt.", or that there is none to
    // start. Empty for any other path.
    static QString mixerAliasHint(const QString& path);
    static QStringList soundSettings();

private:
    Notifier m_notify;
};
