/*
 * Drives one libpulse context through its life and passes what happens on it to the registered
 * listeners. connect() starts an attempt and libpulse reports its progress to onState, which ends
 * in connectionReady for the listeners or in lost(), which arms the retry timer. Unanswered
 * requests are held per listener, so that they can be cancelled when that listener or the
 * connection goes. Listeners may come and go during a call, which is why calls work from a
 * snapshot and freeing the context can be postponed.
 */
#include "mixer/pulse/PulseConnection.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>

namespace {
// Pause between attempts while the server is away.
constexpr int kRetryMs = 1000;
// How the server lists the program's one client.
constexpr const char* kClientName = "Quillotrope";
constexpr const char* kApplicationId = "org.quillotrope.Quillotrope";
}  // namespace

PulseConnection::PulseConnection() {
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(kRetryMs);
    QObject::connect(&m_retryTimer, &QTimer::timeout, &m_retryTimer, [this] {
        if (!m_listeners.empty()) connect();
    });
}

PulseConnection::~PulseConnection() {
    release();
}

void PulseConnection::addListener(Listener* listener, unsigned events, bool autospawn) {
    m_listeners.push_back({listener, events, autospawn, {}});
    // Adding a listener begins no attempt by itself; that takes connect(). Until the context is up
    // the entry just waits, and onState subscribes for it and calls it.
    if (!m_ready) return;
    subscribe();
    listener->connectionReady();
}

// The result points into m_listeners, so adding or removing a listener leaves it dangling. Look
// the entry up again after any call that may do so.
PulseConnection::Entry* PulseConnection::entryOf(Listener* listener) {
    const auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                                 [listener](const Entry& e) { return e.listener == listener; });
    return it == m_listeners.end() ? nullptr : &*it;
}

void PulseConnection::drop(std::vector<pa_operation*>& requests) {
    for (pa_operation* op : requests) {
        pa_operation_cancel(op);
        pa_operation_unref(op);
    }
    requests.clear();
}

void PulseConnection::keep(Listener* listener, pa_operation* operation) {
    if (!operation) return;
    Entry* entry = entryOf(listener);
    // With no entry to hold it, nothing could cancel this request later, so it is cancelled now.
    if (!entry) {
        std::vector<pa_operation*> stray{operation};
        drop(stray);
        return;
    }
    auto& requests = entry->requests;
    // Finished requests give up their reference here, whenever a new one is kept, so the vector
    // does not grow with every request ever made.
    const auto answered = std::remove_if(requests.begin(), requests.end(), [](pa_operation* op) {
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING) return false;
        pa_operation_unref(op);
        return true;
    });
    requests.erase(answered, requests.end());
    requests.push_back(operation);
}

void PulseConnection::removeListener(Listener* listener) {
    Entry* entry = entryOf(listener);
    if (!entry) return;
    drop(entry->requests);
    m_listeners.erase(m_listeners.begin() + (entry - m_listeners.data()));
    if (!m_listeners.empty()) return;
    m_retryTimer.stop();
    // Not from inside libpulse's own callback: the context is freed here.
    if (m_dispatching == 0)
        release();
    else
        QTimer::singleShot(0, &m_retryTimer, [this] {
            // A new listener may have arrived before the event loop got here, and then the context
            // stays. With m_retryTimer as the receiver, the call is dropped if the connection is
            // destroyed first.
            if (m_listeners.empty()) release();
        });
}

bool PulseConnection::connect() {
    if (m_context && !m_failed) return true;  // up, or on its way
    release();
    m_retryTimer.stop();
    // Cleared before the attempt, so that the check at the end can tell whether lost() already ran
    // from inside pa_context_connect.
    m_failed = false;
    pa_proplist* props = pa_proplist_new();
    pa_proplist_sets(props, PA_PROP_APPLICATION_ID, kApplicationId);
    m_context = pa_context_new_with_proplist(m_loop.api(), kClientName, props);
    pa_proplist_free(props);
    if (m_context) {
        pa_context_set_state_callback(m_context, onState, this);
        const bool autospawn = std::any_of(m_listeners.begin(), m_listeners.end(),
                                           [](const Entry& e) { return e.autospawn; });
        const auto flags = autospawn ? PA_CONTEXT_NOFLAGS : PA_CONTEXT_NOAUTOSPAWN;
        if (pa_context_connect(m_context, nullptr, flags, nullptr) >= 0) return true;
    }
    if (!m_failed) lost();  // a refusal on the spot has told the listeners already
    return false;
}

void PulseConnection::release() {
    m_ready = false;
    m_subscribed = 0;
    for (Entry& e : m_listeners) drop(e.requests);
    if (!m_context) return;
    // Disconnecting ends the context, which libpulse reports as a state change. With the callback
    // still set, onState would run lost() and start a retry for a connection ended on purpose.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
}

bool PulseConnection::runUntil(const std::function<bool()>& done, int timeoutMs) {
    return m_loop.runUntil(done, timeoutMs);
}

bool PulseConnection::isPipeWire(const pa_server_info& info) {
    return info.server_name && std::strstr(info.server_name, "PipeWire");
}

unsigned PulseConnection::events() const {
    unsigned events = 0;
    for (const Entry& e : m_listeners) events |= e.events;
    return events;
}

void PulseConnection::subscribe() {
    // The mask grows with the listeners and never shrinks: events nobody asked for are dropped.
    const unsigned wanted = m_subscribed | events();
    // A new mask replaces the server's old one, so the union is sent: when sources are subscribed
    // and a listener adds sinks, both bits go out. A listener that adds nothing new causes no
    // request.
    if (!m_ready || wanted == m_subscribed) return;
    m_subscribed = wanted;
    if (pa_operation* op =
            pa_context_subscribe(m_context, pa_subscription_mask_t(wanted), nullptr, nullptr))
        pa_operation_unref(op);
}

void PulseConnection::forEachListener(const std::function<void(Listener*, unsigned)>& call) {
    ++m_dispatching;
    std::vector<Listener*> listeners;
    for (const Entry& e : m_listeners) listeners.push_back(e.listener);
    // Looked up again before each call, as an earlier call may have removed this listener. One
    // added meanwhile is not in the snapshot.
    for (Listener* listener : listeners)
        if (const Entry* entry = entryOf(listener)) call(listener, entry->events);
    --m_dispatching;
}

void PulseConnection::lost() {
    m_ready = false;
    m_failed = true;
    m_subscribed = 0;
    for (Entry& e : m_listeners) drop(e.requests);  // never answered now
    forEachListener([](Listener* l, unsigned) { l->connectionLost(); });
    // Checked after the calls, since the last listener may have left during them.
    if (!m_listeners.empty()) m_retryTimer.start();
}

void PulseConnection::onState(pa_context* context, void* userdata) {
    auto* self = static_cast<PulseConnection*>(userdata);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY) {
        // Set before subscribe(), which sends nothing while m_ready is false.
        self->m_ready = true;
        pa_context_set_subscribe_callback(
            context,
            [](pa_context*, pa_subscription_event_type_t type, uint32_t index, void* userdata) {
                static_cast<PulseConnection*>(userdata)->forEachListener(
                    [&](Listener* l, unsigned events) {
                        if (pa_subscription_match_flags(events, type))
                            l->serverEvent(type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK,
                                           type & PA_SUBSCRIPTION_EVENT_TYPE_MASK, index);
                    });
            },
            self);
        self->subscribe();
        self->forEachListener([](Listener* l, unsigned) { l->connectionReady(); });
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        self->lost();
    }
}
