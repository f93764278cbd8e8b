#pragma once

// One client connection to the PulseAudio server the environment names (PipeWire's too, through
// pipewire-pulse), on a QtPulseMainloop of its own: the context, the subscription to the events
// its user asks for, and while the server is away a new attempt a second after the user asks for
// one. Nothing runs while connected but the server's own events; the retry timer runs only
// while the server is away.
//
// Used by the PulseAudio backend, its output list and the PulseAudio tone filter, whose .cpp
// files call libpulse on context(); the libpulse types stay forward declarations here.

#include <QTimer>
#include <cstdint>
#include <functional>

#include "mixer/pulse/QtPulseMainloop.h"

struct pa_context;
struct pa_server_info;

class PulseConnection {
public:
    struct Setup {
        const char* name;                     // the client's name, as the server lists it
        unsigned events;                      // the PA_SUBSCRIPTION_MASK_... bits
        bool autospawn = false;               // whether connecting may start a server
        const char* applicationId = nullptr;  // PA_PROP_APPLICATION_ID when set
    };
    // `ready` and `lost` are called from inside libpulse's state callback: they must neither
    // release the connection nor let a signal out there (a handler's own event loop would
    // re-enter libpulse). `retry` runs a second after retryLater(); a user with a retry timer
    // of its own leaves it empty.
    struct Handlers {
        std::function<void()> ready;  // the context is up and subscribed
        std::function<void()> lost;   // the context failed or ended
        // A subscribed event: its PA_SUBSCRIPTION_EVENT_ facility and kind, and the object's index.
        std::function<void(unsigned facility, unsigned kind, uint32_t index)> event;
        std::function<void()> retry;
    };

    PulseConnection(const Setup& setup, Handlers handlers);
    ~PulseConnection();  // releases

    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Releases the context there is and starts a new one. False when no attempt could start; a
    // context whose connect call failed is kept (with its error) until release().
    bool connect();
    // Detaches the callbacks, disconnects and frees the context. A context that failed is kept
    // until then, so that its error can still be read.
    void release();

    void retryLater();
    void cancelRetry();

    pa_context* context() const { return m_context; }
    bool isReady() const { return m_ready; }
    // Whether the last attempt failed to start or its connection failed or ended.
    bool hasFailed() const { return m_failed; }

    // Dispatches this connection's events only, until `done` holds or `timeoutMs` have passed.
    bool runUntil(const std::function<bool()>& done, int timeoutMs);

    // pipewire-pulse names itself "PulseAudio (on PipeWire x.y.z)".
    static bool isPipeWire(const pa_server_info& info);

private:
    static void onState(pa_context* context, void* userdata);

    Setup m_setup;
    Handlers m_handlers;
    QtPulseMainloop m_loop;
    QTimer m_retryTimer;
    pa_context* m_context = nullptr;
    bool m_ready = false;
    bool m_failed = false;
};
