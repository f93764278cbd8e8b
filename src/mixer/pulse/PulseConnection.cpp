/*
 * Keeps at most one libpulse context at a time and turns its callbacks into the user's handlers.
 * connect replaces any earlier context and returns before the server has answered; onState later
 * subscribes and calls ready, or marks the failure and calls lost. Retrying is left to the user,
 * who calls retryLater and then connects again from the retry handler.
 */
#include "mixer/pulse/PulseConnection.h"

#include <pulse/pulseaudio.h>

#include <cstring>

namespace {
// Pause between attempts while the server is away.
constexpr int kRetryMs = 1000;
}  // namespace

PulseConnection::PulseConnection(const Setup& setup, Handlers handlers)
    : m_setup(setup), m_handlers(std::move(handlers)) {
    // One request gives one attempt; a further attempt needs another retryLater call.
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryMs);
    QObject::connect(&m_retryTimer, &QTimer::timeout, &m_retryTimer,
                     [this] { m_handlers.retry(); });
}

PulseConnection::~PulseConnection() {
    // The context runs on the api of m_loop, so it must be gone before that member is destroyed.
    release();
}

bool PulseConnection::connect() {
    release();
    m_failed = false;
    pa_proplist* props = pa_proplist_new();
    if (m_setup.applicationId)
        pa_proplist_sets(props, PA_PROP_APPLICATION_ID, m_setup.applicationId);
    m_context = pa_context_new_with_proplist(m_loop.api(), m_setup.name, props);
    // The context keeps its own copy of the properties.
    pa_proplist_free(props);
    if (m_context) {
        pa_context_set_state_callback(m_context, onState, this);
        const auto flags = m_setup.autospawn ? PA_CONTEXT_NOFLAGS : PA_CONTEXT_NOAUTOSPAWN;
        if (pa_context_connect(m_context, nullptr, flags, nullptr) >= 0) return true;
    }
    m_failed = true;
    return false;
}

void PulseConnection::release() {
    m_ready = false;
    if (!m_context) return;
    // Disconnecting ends the context and would report that through the state callback, so the
    // callbacks go first; otherwise a deliberate release would call lost.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

void PulseConnection::retryLater() {
    // Starting a running timer restarts it, so repeated calls postpone the attempt instead of
    // adding more.
    m_retryTimer.start();
}

void PulseConnection::cancelRetry() {
    m_retryTimer.stop();
}

bool PulseConnection::runUntil(const std::function<bool()>& done, int timeoutMs) {
    return m_loop.runUntil(done, timeoutMs);
}

bool PulseConnection::isPipeWire(const pa_server_info& info) {
    return info.server_name && std::strstr(info.server_name, "PipeWire");
}

void PulseConnection::onState(pa_context* context, void* userdata) {
    auto* self = static_cast<PulseConnection*>(userdata);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        self->m_ready = true;
        pa_context_set_subscribe_callback(
            context,
            [](pa_context*, pa_subscription_event_type_t type, uint32_t index, void* userdata) {
                // Facility and kind share one number: a changed sink input arrives as 0x12 and is
                // split into 0x02 and 0x10.
                static_cast<PulseConnection*>(userdata)->m_handlers.event(
                    type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK,
                    type & PA_SUBSCRIPTION_EVENT_TYPE_MASK, index);
            },
            self);
        const auto events = pa_subscription_mask_t(self->m_setup.events);
        // Dropping the reference does not cancel the request; its outcome is not waited for.
        if (pa_operation* op = pa_context_subscribe(context, events, nullptr, nullptr))
            pa_operation_unref(op);
        self->m_handlers.ready();
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        self->m_ready = false;
        // Both flags are set before the handler runs, so it already sees the connection as failed.
        self->m_failed = true;
        self->m_handlers.lost();
    }
}
