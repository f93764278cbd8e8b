#pragma once

// The program's one client connection to the PulseAudio server the environment names (PipeWire's
// too, through pipewire-pulse), on a QtPulseMainloop of its own, shared by everything that talks
// to that server: the backend's device, the output list and the PulseAudio tone filter. Each of
// them is a Listener of the connection: it names the events it subscribes to, hears when the
// connection comes up and when it goes, and gets the events it asked for. While the server is
// away and anyone listens, one new attempt a second later serves them all. Nothing runs while
// connected but the server's own events; the retry timer runs only while the server is away.
//
// A list of another kind of the server's objects (the applications' streams, the sources) is one
// more Listener on it, not one more connection: see "Adding a backend" in CONTRIBUTING.md.
//
// The users' .cpp files call libpulse on context(); the libpulse types stay forward
// declarations here.

#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

#include "mixer/pulse/QtPulseMainloop.h"

struct pa_context;
struct pa_operation;
struct pa_server_info;

class PulseConnection {
public:
    // Called from inside libpulse's callbacks: a listener must not let a signal out there (a
    // handler's own event loop would re-enter libpulse); it posts it to the event loop instead.
    class Listener {
    public:
        // The context is up and subscribed to the listener's events. A listener added while the
        // connection is up hears it at once.
        virtual void connectionReady() = 0;
        // The context failed or ended, or an attempt could not even begin: what was read from
        // the server is stale, and requests on their way are lost without an answer.
        virtual void connectionLost() = 0;
        // A subscribed event: its PA_SUBSCRIPTION_EVENT_ facility and kind, and the object's index.
        virtual void serverEvent(unsigned facility, unsigned kind, uint32_t index) = 0;

    protected:
        ~Listener() = default;
    };

    PulseConnection();
    ~PulseConnection();  // releases

    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Adds a listener for `events` (PA_SUBSCRIPTION_MASK_... bits). While a listener that asks
    // for `autospawn` is there, an attempt may start a server where the system allows it;
    // otherwise none does (a start-up that finds no server must not start one).
    void addListener(Listener* listener, unsigned events, bool autospawn = false);
    // Cancels what the listener asked of the server and is still unanswered (no answer reaches a
    // listener that is gone). Once nobody listens the connection ends, and nothing tries again.
    void removeListener(Listener* listener);
    // Takes a request the listener made (pa_operation, null for none), so that its answer never
    // reaches the listener once it stopped listening.
    void keep(Listener* listener, pa_operation* operation);

    // Begins an attempt unless the connection is up or one is on its way. False when none could
    // begin: the listeners hear connectionLost, and while anyone listens a retry follows.
    bool connect();

    pa_context* context() const { return m_context; }
    bool isReady() const { return m_ready; }
    // Whether the last attempt failed to begin, or its connection failed or ended. A failed
    // context is kept until the next attempt, so that its error can still be read.
    bool hasFailed() const { return m_failed; }

    // Dispatches this connection's events only, until `done` holds or `timeoutMs` have passed:
    // every listener's, whoever waits.
    bool runUntil(const std::function<bool()>& done, int timeoutMs);

    // pipewire-pulse names itself "PulseAudio (on PipeWire x.y.z)".
    static bool isPipeWire(const pa_server_info& info);

private:
    struct Entry {
        Listener* listener;
        unsigned events;
        bool autospawn;
        std::vector<pa_operation*> requests;  // unanswered, as far as last looked
    };
    static void onState(pa_context* context, void* userdata);
    // Detaches the callbacks, disconnects and frees the context.
    void release();
    void lost();
    void subscribe();
    unsigned events() const;
    Entry* entryOf(Listener* listener);
    // Calls `call` on each listener there is, also when one comes or goes meanwhile.
    void forEachListener(const std::function<void(Listener*, unsigned events)>& call);
    static void drop(std::vector<pa_operation*>& requests);

    QtPulseMainloop m_loop;
    QTimer m_retryTimer;
    std::vector<Entry> m_listeners;
    pa_context* m_context = nullptr;
    unsigned m_subscribed = 0;
    int m_dispatching = 0;  // inside a listener's call from libpulse's callback
    bool m_ready = false;
    bool m_failed = false;
};
