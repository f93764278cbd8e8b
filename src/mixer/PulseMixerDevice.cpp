/*
 * Controls the volume and mute of one PulseAudio sink through a threaded mainloop. Once connected,
 * the loop thread asks for the server info, then the sink info, and caches the reply; events from
 * the server start the same queries again. Reads are answered from that cache, while writes go to
 * the server and wait for its acknowledgement. The loop lock guards the state shared by the two
 * threads, and change signals are queued to the owner's thread. A lost connection is retried by a
 * timer until the device is closed.
 */
#include "mixer/PulseMixerDevice.h"

#include <pulse/pulseaudio.h>

#include <QMetaObject>
#include <array>
#include <string>

#include "mixer/MixerScaling.h"

namespace {

// How long a call from the UI thread may wait for the server.
constexpr int kOpenTimeoutMs = 3000;
constexpr int kCallTimeoutMs = 2000;
// Pause between re-connect attempts while the server is gone.
constexpr int kRetryMs = 1000;
constexpr int kProductNameLength = 31;

// The component's view of the sink: left and right (or one value for a mono sink), and mute.
struct SinkView {
    int channels = 0;  // 1 or 2
    // A mono sink fills both entries with the same value, so index 1 can be read whatever the
    // channel count.
    std::array<int32_t, 2> volume{};
    bool mute = false;
};

// Centre and low-frequency positions match neither this test nor isRight; writeVolume treats them
// separately.
bool isLeft(pa_channel_position_t p) {
    return p == PA_CHANNEL_POSITION_FRONT_LEFT || p == PA_CHANNEL_POSITION_REAR_LEFT ||
           p == PA_CHANNEL_POSITION_FRONT_LEFT_OF_CENTER || p == PA_CHANNEL_POSITION_SIDE_LEFT ||
           p == PA_CHANNEL_POSITION_TOP_FRONT_LEFT || p == PA_CHANNEL_POSITION_TOP_REAR_LEFT;
}

bool isRight(pa_channel_position_t p) {
    return p == PA_CHANNEL_POSITION_FRONT_RIGHT || p == PA_CHANNEL_POSITION_REAR_RIGHT ||
           p == PA_CHANNEL_POSITION_FRONT_RIGHT_OF_CENTER || p == PA_CHANNEL_POSITION_SIDE_RIGHT ||
           p == PA_CHANNEL_POSITION_TOP_FRONT_RIGHT || p == PA_CHANNEL_POSITION_TOP_REAR_RIGHT;
}

}  // namespace

// PulseAudio holds the loop lock while it runs the callbacks, so they use these fields directly;
// code on the UI thread must take the lock first. The callbacks get a pointer to this object, so
// it has to outlive the loop thread.
struct PulseMixerDevice::Impl {
    PulseMixerDevice* owner;
    pa_threaded_mainloop* loop = nullptr;
    pa_mainloop_api* api = nullptr;
    pa_context* context = nullptr;
    pa_time_event* retry = nullptr;
    bool ready = false;

    // The default sink, as last reported (guarded by the loop lock).
    bool sinkValid = false;
    uint32_t sinkIndex = PA_INVALID_INDEX;
    std::string sinkName;
    std::string sinkDescription;
    std::string followedSink;  // controlled instead of the default sink when not empty
    pa_channel_map channelMap{};
    pa_cvolume sinkVolume{};
    SinkView view;           // what the component sees now
    bool viewKnown = false;  // view holds values reported at least once
    bool openDone = false;   // first sink report after open (or a failure)

    explicit Impl(PulseMixerDevice* o) : owner(o) {}

    // --- loop thread ---------------------------------------------------------------------

    void postChange(uint32_t controlId) {
        // Queued to the owner's thread; dropped if the owner is gone by then.
        PulseMixerDevice* target = owner;
        // Only the control id travels. By the time the slot calls readValues the cache may already
        // hold a newer value.
        QMetaObject::invokeMethod(
            owner, [target, controlId] { emit target->controlChanged(controlId); },
            Qt::QueuedConnection);
    }

    // Reduces any channel layout to two values by taking the first left and the first right
    // position. For a 5.1 sink that starts with front left and front right, channels 0 and 1 are
    // shown and the others don't influence the view.
    static SinkView viewOf(const pa_cvolume& volume, const pa_channel_map& map, bool mute) {
        SinkView v;
        v.mute = mute;
        if (volume.channels <= 1) {
            v.channels = 1;
            v.volume[0] = v.volume[1] = MixerScaling::pulseToMixer(volume.values[0]);
            return v;
        }
        v.channels = 2;
        int left = -1, right = -1;
        for (int i = 0; i < map.channels && i < volume.channels; ++i) {
            if (left < 0 && isLeft(map.map[i])) left = i;
            if (right < 0 && isRight(map.map[i])) right = i;
        }
        // A map that names no left or no right position falls back to channels 0 and 1. Both
        // exist, because sinks with one channel have returned above.
        if (left < 0) left = 0;
        if (right < 0) right = 1;
        v.volume[0] = MixerScaling::pulseToMixer(volume.values[left]);
        v.volume[1] = MixerScaling::pulseToMixer(volume.values[right]);
        return v;
    }

    // The comparison must come before the view is overwritten. The first report after open raises
    // no signal, since viewKnown is still false. The flag survives a lost connection, so a volume
    // that changed during the outage is signalled after the reconnect.
    void applySink(const pa_sink_info* info) {
        const SinkView next = viewOf(info->volume, info->channel_map, info->mute != 0);
        // Compares scaled values, not raw ones: a raw step from 65536 to 72000 reads as 65535 both
        // times and raises no signal.
        const bool volumeChanged = viewKnown && next.volume != view.volume;
        const bool muteChanged = viewKnown && next.mute != view.mute;
        sinkValid = true;
        sinkIndex = info->index;
        sinkName = info->name ? info->name : "";
        sinkDescription = info->description ? info->description : sinkName;
        channelMap = info->channel_map;
        sinkVolume = info->volume;
        view = next;
        viewKnown = true;
        if (volumeChanged) postChange(kVolumeControlId);
        if (muteChanged) postChange(kMuteControlId);
    }

    // Called once with eol 0 for the sink and once more with a non-zero eol to end the list. Only
    // that last call sets openDone and wakes the waiting thread, so applySink has already run when
    // open() looks at the result.
    static void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol == 0 && info) {
            self->applySink(info);
            return;
        }
        if (eol < 0) self->sinkValid = false;  // the sink vanished between event and query
        self->openDone = true;
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    static void onServerInfo(pa_context* c, const pa_server_info* info, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        // A followed sink wins over the server's default. The info pointer is null when the query
        // failed.
        const char* sink = !self->followedSink.empty() ? self->followedSink.c_str()
                           : info                      ? info->default_sink_name
                                                       : nullptr;
        // Having no sink is also an answer: openDone ends the wait in open(), which then fails on
        // sinkValid instead of running into its timeout.
        if (!sink || !*sink) {
            self->sinkValid = false;
            self->openDone = true;
            pa_threaded_mainloop_signal(self->loop, 0);
            return;
        }
        // Dropping the reference doesn't cancel the request; the callback still runs.
        if (pa_operation* op = pa_context_get_sink_info_by_name(c, sink, onSinkInfo, self))
            pa_operation_unref(op);
    }

    // First link of the chain onServerInfo, onSinkInfo, applySink. The caller must hold the loop
    // lock and have a context; the result arrives later.
    void resolveDefaultSink() {
        if (pa_operation* op = pa_context_get_server_info(context, onServerInfo, this))
            pa_operation_unref(op);
    }

    static void onEvent(pa_context* c, pa_subscription_event_type_t type, uint32_t index,
                        void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        // One value packs both what the event concerns and what happened to it, so each part is
        // masked out before comparing.
        const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
        const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            self->resolveDefaultSink();  // the default sink may have changed
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && kind == PA_SUBSCRIPTION_EVENT_CHANGE &&
                   self->sinkValid && index == self->sinkIndex) {
            // The event carries only an index, so the new volume and mute have to be queried.
            if (pa_operation* op = pa_context_get_sink_info_by_index(c, index, onSinkInfo, self)) {
                pa_operation_unref(op);
            }
        }
    }

    static void onState(pa_context* c, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        switch (pa_context_get_state(c)) {
            case PA_CONTEXT_READY: {
                self->ready = true;
                pa_context_set_subscribe_callback(c, onEvent, self);
                // Subscribing before the first query means that a change made after the sink was
                // read still produces an event.
                if (pa_operation* op =
                        pa_context_subscribe(c,
                                             pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK |
                                                                    PA_SUBSCRIPTION_MASK_SERVER),
                                             nullptr, nullptr))
                    pa_operation_unref(op);
                self->resolveDefaultSink();
                break;
            }
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                self->ready = false;
                self->sinkValid = false;
                // Lets open() give up at once when no server is running, rather than after the
                // full 3000 ms.
                self->openDone = true;
                self->scheduleRetry();
                break;
            default:
                break;
        }
        // Wakes waiters on every state change, even the intermediate ones; they test their own
        // condition again and go back to sleep if it doesn't hold.
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    // A second call moves the pending timer instead of adding another, so at most one reconnect is
    // waiting.
    void scheduleRetry() {
        struct timeval tv;
        pa_timeval_add(pa_gettimeofday(&tv), pa_usec_t(kRetryMs) * 1000);
        if (retry)
            api->time_restart(retry, &tv);
        else
            retry = api->time_new(api, &tv, onRetry, this);
    }

    static void onRetry(pa_mainloop_api* a, pa_time_event* e, const struct timeval*, void* ud) {
        auto* self = static_cast<Impl*>(ud);
        // The timer must be freed and forgotten before connect(), which may call scheduleRetry()
        // and would otherwise restart a freed event.
        a->time_free(e);
        self->retry = nullptr;
        self->connect();
    }

    void dropContext() {
        if (!context) return;
        // The callbacks are removed first because disconnecting changes the context's state;
        // onState would take that for a lost connection and schedule a reconnect.
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
        context = nullptr;
        ready = false;
    }

    // Runs on either thread with the loop lock held.
    void connect() {
        // A context can't be connected a second time, so each attempt starts with a new one.
        dropContext();
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Quillotrope");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "org.quillotrope.Quillotrope");
        context = pa_context_new_with_proplist(api, "Quillotrope", props);
        pa_proplist_free(props);
        if (!context) {
            scheduleRetry();
            return;
        }
        pa_context_set_state_callback(context, onState, this);
        // Returns before the connection stands; onState follows its progress. The flag keeps the
        // library from starting a server of its own.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            dropContext();
            scheduleRetry();
        }
    }

    // --- UI thread, loop lock held -------------------------------------------------------

    struct Wait {
        pa_threaded_mainloop* loop;
        bool timedOut = false;
    };

    // The waiting thread wakes only on a signal, so setting the flag alone would not end the wait.
    static void onTimeout(pa_mainloop_api*, pa_time_event*, const struct timeval*, void* ud) {
        auto* w = static_cast<Wait*>(ud);
        w->timedOut = true;
        pa_threaded_mainloop_signal(w->loop, 0);
    }

    // Waits until `done` holds, or the time is up. True when `done` held.
    template <typename Done>
    bool waitFor(Done done, int timeoutMs) {
        // Must not run on the loop thread, which would be waiting for itself. The wait releases
        // the loop lock while it sleeps, so callbacks can change the state meanwhile; anything
        // read before the call may be outdated after it.
        Wait w{loop};
        struct timeval tv;
        pa_timeval_add(pa_gettimeofday(&tv), pa_usec_t(timeoutMs) * 1000);
        pa_time_event* timer = api->time_new(api, &tv, onTimeout, &w);
        while (!done() && !w.timedOut) pa_threaded_mainloop_wait(loop);
        // The timer points to the local w, so it has to go before this function returns.
        api->time_free(timer);
        // Asked once more, so that an answer arriving together with the timeout still counts.
        return done();
    }

    // Runs one operation to its end; true when the server acknowledged it with success.
    bool run(pa_operation* op, const int& success) {
        // The success parameter is a reference because onSuccess fills lastSuccess during the
        // wait; a copy would stay 0. A null operation means the request could not be issued.
        if (!op) return false;
        waitFor([op] { return pa_operation_get_state(op) != PA_OPERATION_RUNNING; },
                kCallTimeoutMs);
        const bool done = pa_operation_get_state(op) == PA_OPERATION_DONE;
        // Keeps onSuccess from running late, when pending may already describe another write.
        if (!done) pa_operation_cancel(op);
        pa_operation_unref(op);
        return done && success > 0;
    }

    // The write in flight. Its values become the known state in the acknowledgement itself, so
    // that replies the server sends after it are compared with them, not with older values.
    struct PendingWrite {
        bool isVolume = false;
        pa_cvolume volume{};
        bool mute = false;
        std::string sink;
    } pending;
    int lastSuccess = 0;

    static void onSuccess(pa_context*, int success, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        self->lastSuccess = success;
        // The controlled sink may have changed while the write was in flight; the written values
        // then say nothing about the new one.
        if (success > 0 && self->sinkValid && self->sinkName == self->pending.sink) {
            if (self->pending.isVolume) {
                self->sinkVolume = self->pending.volume;
                // Storing the written values here keeps the component's own write from coming back
                // as a change. For example, 40000 is sent as 40001, which reads back as 40000, so
                // the sink report that follows finds no difference.
                self->view = viewOf(self->pending.volume, self->channelMap, self->view.mute);
            } else {
                self->view.mute = self->pending.mute;
            }
        }
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    // Needs at least one value, which writeValues checks. Values after the second are ignored.
    int writeVolume(std::span<const int32_t> values) {
        // Starting from the last reported volume keeps the sink's channel count.
        pa_cvolume volume = sinkVolume;
        if (values.size() == 1 || volume.channels <= 1) {
            for (int i = 0; i < volume.channels; ++i)
                volume.values[i] = MixerScaling::mixerToPulse(values[0]);
        } else {
            const uint32_t left = MixerScaling::mixerToPulse(values[0]);
            const uint32_t right = MixerScaling::mixerToPulse(values[1]);
            for (int i = 0; i < volume.channels; ++i) {
                // With more than two channels the position decides. On a 5.1 sink, 20000 and 40000
                // set front and rear left to the first and front and rear right to the second,
                // while centre and low-frequency take the louder, 40000. Different levels within
                // one side are evened out.
                const auto position =
                    i < channelMap.channels ? channelMap.map[i] : PA_CHANNEL_POSITION_INVALID;
                if (volume.channels == 2)
                    volume.values[i] = i == 0 ? left : right;
                else if (isLeft(position))
                    volume.values[i] = left;
                else if (isRight(position))
                    volume.values[i] = right;
                else
                    volume.values[i] = std::max(left, right);
            }
        }
        // Cleared so that the success of an earlier write can't pass for an acknowledgement of
        // this one.
        lastSuccess = 0;
        pending = PendingWrite{true, volume, false, sinkName};
        // On failure the connection decides the code: Error if it still stands, as after a refusal
        // or a timeout, and NoDriver if it was lost.
        if (!run(pa_context_set_sink_volume_by_name(context, sinkName.c_str(), &volume, onSuccess,
                                                    this),
                 lastSuccess))
            return ready ? MixerResult::Error : MixerResult::NoDriver;
        return MixerResult::Ok;
    }

    // Same path as writeVolume; the empty volume is never read, because isVolume is false.
    int writeMute(bool mute) {
        lastSuccess = 0;
        pending = PendingWrite{false, {}, mute, sinkName};
        if (!run(pa_context_set_sink_mute_by_name(context, sinkName.c_str(), mute, onSuccess, this),
                 lastSuccess))
            return ready ? MixerResult::Error : MixerResult::NoDriver;
        return MixerResult::Ok;
    }

    // May be called repeatedly; without a loop it does nothing. The context and the timer are
    // released under the lock because the loop thread is still running. The lock must be given up
    // before the loop is stopped, since stopping waits for that thread, which needs the lock to
    // finish.
    void stop() {
        if (!loop) return;
        pa_threaded_mainloop_lock(loop);
        dropContext();
        if (retry) {
            api->time_free(retry);
            retry = nullptr;
        }
        pa_threaded_mainloop_unlock(loop);
        pa_threaded_mainloop_stop(loop);
        pa_threaded_mainloop_free(loop);
        loop = nullptr;
        api = nullptr;
        // Makes the next open wait for a fresh report and treat it as the first. The followed sink
        // is kept, so it applies again after a re-open.
        sinkValid = viewKnown = openDone = false;
    }
};

namespace {

// Accepts a null loop, so methods can take the lock first and check for a closed device
// afterwards.
class LoopLock {
public:
    explicit LoopLock(pa_threaded_mainloop* loop) : m_loop(loop) {
        if (m_loop) pa_threaded_mainloop_lock(m_loop);
    }
    ~LoopLock() {
        if (m_loop) pa_threaded_mainloop_unlock(m_loop);
    }
    LoopLock(const LoopLock&) = delete;
    LoopLock& operator=(const LoopLock&) = delete;

private:
    pa_threaded_mainloop* m_loop;
};

}  // namespace

PulseMixerDevice::PulseMixerDevice(QObject* parent)
    : MixerDevice(parent), d(std::make_unique<Impl>(this)) {}

PulseMixerDevice::~PulseMixerDevice() {
    // Ends the loop thread before d is destroyed, as its callbacks still point there.
    d->stop();
}

int PulseMixerDevice::open(int id, bool asMidiOut) {
    // Comes before the check of the id, so a bad id also leaves the device closed.
    close();
    // One device: mixer 0, or the mixer of MIDI output 0 or of the mapper.
    if (asMidiOut ? (id != 0 && id != -1) : id != 0) return MixerResult::BadDeviceId;
    d->loop = pa_threaded_mainloop_new();
    if (!d->loop) return MixerResult::NoMem;
    d->api = pa_threaded_mainloop_get_api(d->loop);
    pa_threaded_mainloop_set_name(d->loop, "quill-pulse");
    if (pa_threaded_mainloop_start(d->loop) < 0) {
        // Freed directly rather than through stop(), because there is no running thread to lock
        // out or wait for.
        pa_threaded_mainloop_free(d->loop);
        d->loop = nullptr;
        return MixerResult::NoDriver;
    }
    bool ok;
    {
        // The inner scope releases the lock before the failure path below calls stop().
        LoopLock lock(d->loop);
        d->connect();
        ok = d->waitFor([this] { return d->openDone; }, kOpenTimeoutMs) && d->sinkValid;
    }
    if (!ok) {
        d->stop();
        return MixerResult::NoDriver;
    }
    return MixerResult::Ok;
}

void PulseMixerDevice::close() {
    d->stop();
}

// Stays true while the server is away; isConnected tells whether a sink can be controlled right
// now.
bool PulseMixerDevice::isOpen() const {
    return d->loop != nullptr;
}

bool PulseMixerDevice::isConnected() const {
    LoopLock lock(d->loop);
    return d->loop && d->ready && d->sinkValid;
}

// An empty name returns to the default sink. Without a connection the name is only stored, and
// onServerInfo uses it once the context is ready.
void PulseMixerDevice::setFollowedSink(const QString& sinkName) {
    LoopLock lock(d->loop);
    d->followedSink = sinkName.toStdString();
    if (d->loop && d->ready) d->resolveDefaultSink();
}

MixerCaps PulseMixerDevice::caps() const {
    LoopLock lock(d->loop);
    if (!d->loop) return {};
    return MixerCaps{QString::fromStdString(d->sinkDescription).left(kProductNameLength), 1};
}

// Answers from the last sink seen, even during an outage in which readValues reports NoDriver.
int PulseMixerDevice::destinationLine(int destination, MixerLineInfo& line) {
    LoopLock lock(d->loop);
    if (!d->loop) return MixerResult::InvalHandle;
    if (destination != 0) return MixerResult::InvalLine;
    line = MixerLineInfo{};
    line.type = MixerLineType::Speakers;
    line.lineId = kSpeakersLineId;
    line.channels = d->view.channels;
    line.connections = 0;
    line.controls = 2;
    line.name = QString::fromStdString(d->sinkDescription);
    return MixerResult::Ok;
}

int PulseMixerDevice::sourceLine(int, int, MixerLineInfo&) {
    // The only destination announces 0 connections, so no source index is valid.
    return d->loop ? MixerResult::InvalLine : MixerResult::InvalHandle;
}

int PulseMixerDevice::findControl(uint32_t lineId, MixerControlKind kind,
                                  MixerControlInfo& control) {
    if (!d->loop) return MixerResult::InvalHandle;
    if (lineId != kSpeakersLineId) return MixerResult::InvalLine;
    // Clears old contents first: on InvalidControl the id is left at 0, which no existing control
    // has.
    control = MixerControlInfo{};
    switch (kind) {
        case MixerControlKind::Volume: {
            // Only this case reads the view, which the loop thread may be replacing.
            LoopLock lock(d->loop);
            control.controlId = kVolumeControlId;
            control.uniform = d->view.channels == 1;
            control.maximum = int32_t(MixerScaling::kFull);
            return MixerResult::Ok;
        }
        case MixerControlKind::Mute:
            control.controlId = kMuteControlId;
            control.uniform = true;
            control.maximum = 1;
            return MixerResult::Ok;
        default:
            return MixerResult::InvalControl;
    }
}

// Doesn't ask the server. Volume entries after the second read as 0, while mute is repeated in
// every entry.
int PulseMixerDevice::readValues(uint32_t controlId, std::span<int32_t> values) {
    LoopLock lock(d->loop);
    if (!d->loop) return MixerResult::InvalHandle;
    if (!d->ready || !d->sinkValid) return MixerResult::NoDriver;
    for (size_t i = 0; i < values.size(); ++i) {
        if (controlId == kVolumeControlId)
            values[i] = i < 2 ? d->view.volume[i] : 0;
        else if (controlId == kMuteControlId)
            values[i] = d->view.mute ? 1 : 0;
        else
            return MixerResult::InvalControl;
    }
    return MixerResult::Ok;
}

// Blocks the caller until the server answers, for up to 2000 ms, so a refusal comes back as the
// return value. For mute only the first value counts, and anything but 0 mutes.
int PulseMixerDevice::writeValues(uint32_t controlId, std::span<const int32_t> values) {
    LoopLock lock(d->loop);
    if (!d->loop) return MixerResult::InvalHandle;
    if (values.empty()) return MixerResult::InvalParam;
    if (!d->ready || !d->sinkValid) return MixerResult::NoDriver;
    if (controlId == kVolumeControlId) return d->writeVolume(values);
    if (controlId == kMuteControlId) return d->writeMute(values[0] != 0);
    return MixerResult::InvalControl;
}

// Runs a private loop on the calling thread and touches no device state, so no device has to be
// open. A result of 0 means a server without sinks, -1 that no complete answer came in time.
int PulseMixerDevice::probeSinkCount(int timeoutMs) {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return -1;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Quillotrope");
    struct Probe {
        int sinks = 0;
        bool done = false;
        bool failed = false;
    } probe;
    bool listed = false;
    if (context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0) {
        struct timeval start;
        pa_gettimeofday(&start);
        while (!probe.done && !probe.failed) {
            const pa_context_state_t state = pa_context_get_state(context);
            if (!PA_CONTEXT_IS_GOOD(state)) {
                probe.failed = true;
                break;
            }
            if (state == PA_CONTEXT_READY && !listed) {
                // The loop passes here many times in the ready state, but the list must be
                // requested once or sinks would be counted twice.
                listed = true;
                auto onSink = [](pa_context*, const pa_sink_info* info, int eol, void* ud) {
                    auto* p = static_cast<Probe*>(ud);
                    // An error sets both flags, and failed wins at the end, so a partial count
                    // isn't returned.
                    if (eol < 0) p->failed = true;
                    if (eol != 0)
                        p->done = true;
                    else if (info)
                        ++p->sinks;
                };
                if (pa_operation* op = pa_context_get_sink_info_list(context, onSink, &probe))
                    pa_operation_unref(op);
                else
                    probe.failed = true;
            }
            const pa_usec_t elapsed = pa_timeval_age(&start);
            if (elapsed >= pa_usec_t(timeoutMs) * 1000) {
                probe.failed = true;
                break;
            }
            // Waits only for the time left: with a limit of 500 ms and 120 ms gone, 380000
            // microseconds. The check above keeps this positive, which matters because a negative
            // timeout would wait without limit.
            if (pa_mainloop_prepare(loop, int(pa_usec_t(timeoutMs) * 1000 - elapsed)) < 0 ||
                pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0)
                probe.failed = true;
        }
    } else {
        probe.failed = true;
    }
    if (context) {
        // The context uses the loop's API, so it is released before the loop is freed.
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    return probe.failed ? -1 : probe.sinks;
}
