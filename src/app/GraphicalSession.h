#pragma once

#include <QString>

// Quillotrope shows a window: started from a console without a graphical session it says so in
// one line and ends with status 1, instead of Qt's abort and its advice to reinstall. So does a
// display platform chosen by name that Qt has no plugin for, naming the ones it has.

#include <QString>

// The line printed (without the newline), in the user's language: it is also printed while the
// application object is still being made.
QString noGraphicalSessionMessage();

// The display platform chosen for this run, as Qt reads it: the -platform argument, else
// QT_QPA_PLATFORM; empty when neither names one.
QString chosenPlatform(const QStringList& arguments);

// True when the window would go to a display server and the environment names none (no
// DISPLAY, no WAYLAND_DISPLAY). A platform chosen by QT_QPA_PLATFORM that needs no display
// server (offscreen, vnc ...) counts as a session.
bool lacksGraphicalSession();

// While it lives, a display that cannot be opened ends the program with the line and status 1;
// with a display named, a chosen platform that has no plugin ends it with that message
// instead. Qt's messages from that time are held back and passed on when it ends, unless the
// display failed (they would only repeat the line in Qt's words).
class DisplayFailureGuard {
public:
    explicit DisplayFailureGuard(const QString& platform);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};
