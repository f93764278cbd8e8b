#pragma once

#include <functional>

// Turns SIGTERM, SIGINT and SIGHUP (a session ending without a session manager, Ctrl+C, a
// closed terminal) into a call on the event loop's thread, so the program ends the way "Exit"
// ends it and saves its settings. Install once, after the application object exists.
void onTerminationSignal(std::function<void()> handler);
