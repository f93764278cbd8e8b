#pragma once

#include <QCoreApplication>
#include <QString>

// The desktop's "start on login" entry for this program: an XDG autostart file
// $XDG_CONFIG_HOME/autostart/quillotrope.desktop (~/.config when the variable is unset or not
// absolute). Plain file logic, no window.
class Autostart {
    Q_DECLARE_TR_FUNCTIONS(Autostart)

public:
public:
    // configHome empty: the user's XDG config folder. programPath empty: this process's own
    // executable.
    explicit Autostart(QString configHome = {}, QString programPath = {});

    QString entryPath() const;
    // True when the entry exists and the desktop would run it (not "Hidden", not switched off).
    bool isEnabled() const;
    // Writes the entry (atomically) or removes it. False, with a message in *error, when the
    // file could not be written or removed.
    bool setEnabled(bool enabled, QString* error = nullptr) const;

    // The entry's text for a program at `programPath`.
    static QByteArray entryText(const QString& programPath);
    // `path` as one argument of a desktop entry's Exec key: quoted when it needs to be, with
    // the characters the quoting reserves escaped, and "%" doubled.
    static QString execArgument(const QString& path);

private:
    QString m_configHome;
    QString m_programPath;
};
