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
