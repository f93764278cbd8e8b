#pragma once

// libpulse's main loop interface on the Qt event loop of the thread that creates it: I/O events
// on QSocketNotifiers, time events on single-shot QTimers, defer events run before the loop
// next sleeps. No thread of libpulse's, no hand-over, no locks. An event freed inside its own
// callback is released once that callback has returned. After a dispatch, whatever of its own is
// ready at once is dispatched in the same turn of the Qt loop, and only then are the notifiers
// set (libpulse switches its socket's event off and on, or remakes it, around every read).
//
// Only PulseConnection uses it; the libpulse type stays a forward declaration here.

#include <QObject>
#include <functional>
#include <memory>

struct pa_mainloop_api;

class QtPulseMainloop : public QObject {
    Q_OBJECT
public:
    explicit QtPulseMainloop(QObject* parent = nullptr);
    ~QtPulseMainloop() override;

    pa_mainloop_api* api();

    // Dispatches this loop's own events (and nothing else of the Qt event loop) until `done`
    // holds or `timeoutMs` have passed; returns done(). For the moments that must wait for the
    // server, such as opening a connection.
    bool runUntil(const std::function<bool()>& done, int timeoutMs);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
