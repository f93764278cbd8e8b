#pragma once

#include <functional>

// SIGTERM, SIGINT and SIGHUP (a session ending without a session manager, Ctrl+C, a closed
// terminal) end the program the way "Exit" ends it, with its settings saved, and without
// waiting for anybody: every dialog or message box that is open, or that opens from then on,
// closes as its close box would close it. A second signal ends the program at once.
//
// Install right after the application object exists, before the first dialog can open.
void installTerminationSignals();
// True once a signal has come.
bool terminationRequested();
// What ends the program, called on the event loop's thread when a signal comes (at once when
// one came already).
void onTerminationSignal(std::function<void()> handler);

// Qt ends the program from inside the event loop, with exit() and a non-zero status, as soon as
// its connection to the X server breaks: the display server went away. While one of these
// lives, such an end runs `handler` on the way out (no event loop turns any more), so that it
// saves and gives the sound back as any other exit does; the status stays Qt's. The program
// ending on its own ends the guard first.
class UnexpectedExitGuard {
public:
    explicit UnexpectedExitGuard(std::function<void()> handler);
    ~UnexpectedExitGuard();
    UnexpectedExitGuard(const UnexpectedExitGuard&) = delete;
    UnexpectedExitGuard& operator=(const UnexpectedExitGuard&) = delete;

private:
    std::function<void()> m_handler;
};
