#pragma once

// Quillotrope shows a window: started from a console without a graphical session it says so in
// one line and ends with status 1, instead of Qt's abort and its advice to reinstall.

// The line printed (without the newline).
const char* noGraphicalSessionMessage();

// True when the window would go to a display server and the environment names none (no
// DISPLAY, no WAYLAND_DISPLAY). A platform chosen by QT_QPA_PLATFORM that needs no display
// server (offscreen, vnc ...) counts as a session.
bool lacksGraphicalSession();

// While it lives, a display that cannot be opened ends the program with the line and status 1.
// Qt's messages from that time are held back and passed on when it ends, unless the display
// failed (they would only repeat the line in Qt's words).
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};
