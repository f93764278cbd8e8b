#include "mixer/pulse/PulseMixerDevice.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <array>
#include <string>

#include "mixer/MixerScaling.h"
#include "mixer/pulse/PulseConnection.h"

namespace {

// Opening may wait this long for the server; writes never wait, but one that is not answered
// within the write time limit counts as failed.
constexpr int kOpenTimeoutMs = 3000;
constexpr int kWriteTimeoutMs = 2000;
// Writes of one control in quick succession (a drag) go at most this often: each one costs the
// server a change of the sink, and on PipeWire of its monitor and of the filter shown on it, with
// an event for each to every client; the last value still lands at most this late.
constexpr int kWriteSpacingMs = 30;
constexpr int kProductNameLength = 31;

using Pair = std::array<int32_t, 2>;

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

pa_channel_position_t positionOf(const pa_channel_map& map, int i) {
    return i < map.channels ? map.map[i] : PA_CHANNEL_POSITION_INVALID;
}

// The component's view of a sink: its shape, left and right (or one value), and mute.
struct SinkView {
    int channels = 0;  // 2: left and right by position; 1: one value for every channel
    Pair volume{};
    bool beyondFull = false;  // louder than 100 %: the louder channel reads full
    bool mute = false;
    std::string description;

    bool sameShape(const SinkView& o) const {
        return channels == o.channels && description == o.description;
    }
};

SinkView viewOf(const pa_sink_info& info) {
    SinkView v;
    v.mute = info.mute != 0;
    v.description = info.description && *info.description ? info.description
                    : info.name                           ? info.name
                                                          : "";
    const pa_cvolume& cv = info.volume;
    int left = -1, right = -1;
    for (int i = 0; i < cv.channels; ++i) {
        if (left < 0 && isLeft(positionOf(info.channel_map, i))) left = i;
        if (right < 0 && isRight(positionOf(info.channel_map, i))) right = i;
    }
    if (left < 0 || right < 0) {
        // Mono, or no sides at all (aux channels): one value, the loudest channel's.
        v.channels = 1;
        v.beyondFull = pa_cvolume_max(&cv) > PA_VOLUME_NORM;
        const int32_t u = MixerScaling::pulseToMixer(pa_cvolume_max(&cv));
        v.volume = {u, u};
        return v;
    }
    v.channels = 2;
    const uint32_t l = cv.values[left], r = cv.values[right];
    const uint32_t louder = std::max(l, r);
    v.beyondFull = louder > PA_VOLUME_NORM;
    if (louder > PA_VOLUME_NORM) {
        // Above full volume: the louder side reads full, the other keeps the balance.
        const auto share = [louder](uint32_t x) {
            return int32_t((int64_t(x) * MixerScaling::kFull + louder / 2) / louder);
        };
        v.volume = {share(l), share(r)};
    } else {
        v.volume = {MixerScaling::pulseToMixer(l), MixerScaling::pulseToMixer(r)};
    }
    return v;
}

// The sink's channel volumes for left and right (0..65535), placed by position: left-side
// positions take the left value, right-side ones the right, every other position the louder.
// A one-channel view sets every channel to the left value.
pa_cvolume placeVolume(pa_cvolume volume, const pa_channel_map& map, int viewChannels, Pair v) {
    const uint32_t left = MixerScaling::mixerToPulse(v[0]);
    const uint32_t right = MixerScaling::mixerToPulse(v[1]);
    for (int i = 0; i < volume.channels; ++i) {
        const pa_channel_position_t p = positionOf(map, i);
        volume.values[i] = viewChannels == 1 ? left
                           : isLeft(p)       ? left
                           : isRight(p)      ? right
                                             : std::max(left, right);
    }
    return volume;
}

}  // namespace

struct PulseMixerDevice::Impl : PulseConnection::Listener {
    PulseMixerDevice* owner;
    std::shared_ptr<PulseConnection> connection;
    bool listening = false;    // between open() and close(): the connection serves the device
    bool resolved = false;     // the sink was looked up since the context came up
    bool opened = false;       // open() succeeded and close() was not called since
    std::string followedSink;  // controlled instead of the default sink when not empty
    std::string wantedSink;    // the name of the sink looked up last; others' reports are stale
    QString server;            // the address of the server last connected to
    bool pipeWire = false;     // that server is pipewire-pulse
    QString lastError;         // the server's words for the failure that ended the last open

    // The sink, as the server last reported it.
    bool sinkValid = false;
    bool viewKnown = false;  // view describes some sink (kept while re-connecting)
    uint32_t sinkIndex = PA_INVALID_INDEX;
    pa_channel_map channelMap{};
    pa_cvolume sinkVolume{};
    bool hardwareVolume = false;  // the sink's volume is the card's
    bool floatSamples = false;    // the sink takes floating-point samples
    SinkView view;

    // One control's writes: the one on its way and the latest value waiting behind it.
    struct Write {
        Write(Impl* i, uint32_t id) : impl(i), controlId(id) {}
        Impl* impl;
        uint32_t controlId;
        pa_operation* op = nullptr;
        QTimer deadline;
        QTimer spacing;  // runs from a send for kWriteSpacingMs; a write meanwhile waits for it
        bool queued = false;
        pa_cvolume volume{};
        bool mute = false;
        Pair shown{};  // what the component was last told the control holds

        // On its way, or waiting to be sent.
        bool pending() const { return op || queued; }
    };
    Write volumeWrite{this, kVolumeControlId};
    Write muteWrite{this, kMuteControlId};

    Impl(PulseMixerDevice* o, std::shared_ptr<PulseConnection> shared)
        : owner(o), connection(shared ? std::move(shared) : std::make_shared<PulseConnection>()) {
        for (Write* w : {&volumeWrite, &muteWrite}) {
            w->deadline.setSingleShot(true);
            QObject::connect(&w->deadline, &QTimer::timeout, owner,
                             [this, w] { fail(*w, MixerResult::Error); });
            w->spacing.setSingleShot(true);
            w->spacing.setTimerType(Qt::PreciseTimer);  // a coarse timer may end it early
            w->spacing.setInterval(kWriteSpacingMs);
            QObject::connect(&w->spacing, &QTimer::timeout, owner, [this, w] {
                if (w->queued && !w->op) sendQueued(*w);
            });
        }
    }

    ~Impl() { stopListening(); }

    // Signals leave through the event loop, never from inside a libpulse callback: a handler
    // may show a message box, whose own event loop must not re-enter libpulse.
    template <typename F>
    void post(F f) {
        QMetaObject::invokeMethod(owner, std::move(f), Qt::QueuedConnection);
    }
    void postChange(uint32_t id) {
        post([o = owner, id] { emit o->controlChanged(id); });
    }

    // The connection's context while the device listens to it (open); null otherwise.
    pa_context* context() const { return listening ? connection->context() : nullptr; }
    // For requests whose answer nobody waits for: it never reaches a device that closed.
    void keep(pa_operation* op) { connection->keep(this, op); }

    Pair valueOf(const Write& w) const {
        return &w == &volumeWrite ? view.volume : Pair{view.mute, view.mute};
    }

    // --- the sink ------------------------------------------------------------------------

    void applySink(const pa_sink_info& info) {
        const SinkView next = viewOf(info);
        const bool reshaped = viewKnown && !next.sameShape(view);
        sinkValid = viewKnown = true;
        sinkIndex = info.index;
        channelMap = info.channel_map;
        sinkVolume = info.volume;
        hardwareVolume = (info.flags & PA_SINK_HW_VOLUME_CTRL) != 0;
        floatSamples = info.sample_spec.format == PA_SAMPLE_FLOAT32LE ||
                       info.sample_spec.format == PA_SAMPLE_FLOAT32BE;
        view = next;
        if (!opened) return;
        if (reshaped) {
            volumeWrite.shown = valueOf(volumeWrite);
            muteWrite.shown = valueOf(muteWrite);
            post([o = owner] { emit o->lineChanged(); });
            return;
        }
        // Values of a control whose writes are still on their way are compared once the last
        // one is answered: the reports in between are the server catching up with them.
        for (Write* w : {&volumeWrite, &muteWrite}) {
            if (w->pending() || valueOf(*w) == w->shown) continue;
            w->shown = valueOf(*w);
            postChange(w->controlId);
        }
    }

    static void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol == 0 && info) {
            // A report asked for before the sink changed hands arrives after the new one's.
            if (info->name && self->wantedSink != info->name) return;
            self->applySink(*info);
            return;
        }
        if (eol < 0) self->sinkValid = false;  // the sink vanished between event and query
        self->resolved = true;
    }

    static void onServerInfo(pa_context* c, const pa_server_info* info, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        const char* sink = info ? info->default_sink_name : nullptr;
        if (info && info->server_name) self->pipeWire = PulseConnection::isPipeWire(*info);
        if (sink) self->wantedSink = sink;
        pa_operation* op =
            sink && *sink ? pa_context_get_sink_info_by_name(c, sink, onSinkInfo, self) : nullptr;
        if (op) {
            self->keep(op);
        } else {
            self->sinkValid = false;
            self->resolved = true;
        }
    }

    void resolveSink() {
        if (!followedSink.empty()) wantedSink = followedSink;
        pa_operation* op = followedSink.empty()
                               ? pa_context_get_server_info(context(), onServerInfo, this)
                               : pa_context_get_sink_info_by_name(context(), followedSink.c_str(),
                                                                  onSinkInfo, this);
        keep(op);
    }

    void onEvent(unsigned facility, unsigned kind, uint32_t index) {
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER ||
            (facility == PA_SUBSCRIPTION_EVENT_SINK && kind == PA_SUBSCRIPTION_EVENT_NEW &&
             !sinkValid)) {
            resolveSink();  // the default sink may have changed, or ours came back
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && kind == PA_SUBSCRIPTION_EVENT_CHANGE &&
                   sinkValid && index == sinkIndex) {
            keep(pa_context_get_sink_info_by_index(context(), index, onSinkInfo, this));
        }
    }

    // --- the connection ------------------------------------------------------------------

    void connectionReady() override { resolveSink(); }

    void serverEvent(unsigned facility, unsigned kind, uint32_t index) override {
        onEvent(facility, kind, index);
    }

    // The server went away: writes on their way are lost, and the connection tries again.
    void connectionLost() override {
        sinkValid = resolved = false;
        for (Write* w : {&volumeWrite, &muteWrite})
            if (w->pending()) fail(*w, MixerResult::NoDriver);
    }

    void listen() {
        if (listening) return;
        listening = true;
        connection->addListener(this, PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
    }

    void stopListening() {
        for (Write* w : {&volumeWrite, &muteWrite}) settle(*w);
        if (!std::exchange(listening, false)) return;
        connection->removeListener(this);
    }

    // --- writes --------------------------------------------------------------------------

    // Forgets the write on its way (its answer no longer matters) and the one waiting.
    void settle(Write& w) {
        w.deadline.stop();
        w.spacing.stop();
        w.queued = false;
        if (!w.op) return;
        pa_operation_cancel(w.op);
        pa_operation_unref(w.op);
        w.op = nullptr;
    }

    void fail(Write& w, int code) {
        settle(w);
        // The component re-reads what the server holds when it hears of the failure.
        w.shown = valueOf(w);
        post([o = owner, id = w.controlId, code] { emit o->writeFailed(id, code); });
    }

    static void onWriteDone(pa_context*, int success, void* userdata) {
        Write& w = *static_cast<Write*>(userdata);
        if (!w.op) return;
        pa_operation_unref(w.op);
        w.op = nullptr;
        w.deadline.stop();
        if (!success) {
            w.impl->fail(w, MixerResult::Error);
        } else if (w.queued) {
            if (!w.spacing.isActive()) w.impl->sendQueued(w);  // else its end sends it
        } else {
            w.impl->confirm(w);
        }
    }

    void sendQueued(Write& w) {
        w.queued = false;
        if (!send(w)) fail(w, MixerResult::Error);
    }

    // The server took the last write: it holds what was written (its report follows).
    void confirm(const Write& w) {
        if (&w == &volumeWrite) {
            sinkVolume = w.volume;
            view.volume = w.shown;
        } else {
            view.mute = w.mute;
        }
    }

    bool send(Write& w) {
        w.op = &w == &volumeWrite ? pa_context_set_sink_volume_by_index(context(), sinkIndex,
                                                                        &w.volume, onWriteDone, &w)
                                  : pa_context_set_sink_mute_by_index(context(), sinkIndex, w.mute,
                                                                      onWriteDone, &w);
        if (!w.op) return false;
        w.deadline.start(kWriteTimeoutMs);
        w.spacing.start();
        return true;
    }

    // Sends the write, or lets it wait behind the one on its way or for the end of the spacing
    // (replacing any waiting one).
    int submit(Write& w, Pair shown) {
        w.shown = shown;
        if (w.op || w.spacing.isActive()) {
            w.queued = true;
            return MixerResult::Ok;
        }
        return send(w) ? MixerResult::Ok : MixerResult::Error;
    }
};

PulseMixerDevice::PulseMixerDevice(std::shared_ptr<PulseConnection> connection, QObject* parent)
    : MixerDevice(parent), d(std::make_unique<Impl>(this, std::move(connection))) {}

PulseMixerDevice::~PulseMixerDevice() = default;

int PulseMixerDevice::open(int id, bool asMidiOut) {
    if (d->opened) close();
    // One device: mixer 0, or the mixer of MIDI output 0 or of the mapper.
    if (asMidiOut ? (id != 0 && id != -1) : id != 0) return MixerResult::BadDeviceId;
    // A connection that is up already (the one that chose the sound system) is used as it is;
    // otherwise connect now. Either way, wait for the sink.
    PulseConnection& connection = *d->connection;
    d->resolved = false;
    d->listen();
    connection.connect();
    connection.runUntil(
        [&] { return connection.hasFailed() || (connection.isReady() && d->resolved); },
        kOpenTimeoutMs);
    if (!connection.isReady() || !d->sinkValid) {
        const int err = d->context() ? pa_context_errno(d->context()) : PA_ERR_CONNECTIONREFUSED;
        d->lastError = QString::fromUtf8(pa_strerror(err ? err : PA_ERR_NOENTITY));
        close();
        return MixerResult::NoDriver;
    }
    if (const char* server = pa_context_get_server(d->context()))
        d->server = QString::fromUtf8(server);
    d->opened = true;
    d->volumeWrite.shown = d->valueOf(d->volumeWrite);
    d->muteWrite.shown = d->valueOf(d->muteWrite);
    return MixerResult::Ok;
}

bool PulseMixerDevice::isPipeWireServer() const {
    return d->pipeWire;
}

bool PulseMixerDevice::keepsSamplesAboveFullScale() const {
    // PipeWire's graph is floating point up to the sink's own volume; PulseAudio converts a
    // stream to the sink's format before it applies the volume. A card's volume comes after
    // the conversion to what the card takes, on either server.
    return d->sinkValid && !d->hardwareVolume && (d->pipeWire || d->floatSamples);
}

QString PulseMixerDevice::description() const {
    const QString server =
        !d->server.isEmpty() ? d->server
        : qEnvironmentVariableIsSet("PULSE_SERVER")
            ? qEnvironmentVariable("PULSE_SERVER")
            : QCoreApplication::translate("PulseMixerDevice", "the default server");
    const QString output = QString::fromStdString(d->view.description);
    return output.isEmpty()
               ? QCoreApplication::translate("PulseMixerDevice", "PulseAudio, %1").arg(server)
               : QCoreApplication::translate("PulseMixerDevice", "PulseAudio, output \"%1\" on %2")
                     .arg(output, server);
}

QString PulseMixerDevice::lastErrorString() const {
    if (d->context()) {
        if (const int err = pa_context_errno(d->context()))
            return QString::fromUtf8(pa_strerror(err));
    }
    return d->lastError;
}

void PulseMixerDevice::close() {
    d->opened = false;
    d->stopListening();
    d->sinkValid = d->viewKnown = d->resolved = false;
}

bool PulseMixerDevice::isOpen() const {
    return d->opened;
}

bool PulseMixerDevice::isConnected() const {
    return d->connection->isReady() && d->sinkValid;
}

bool PulseMixerDevice::writesSettled() const {
    return !d->volumeWrite.pending() && !d->muteWrite.pending();
}

void PulseMixerDevice::setFollowedSink(const QString& sinkName) {
    d->followedSink = sinkName.toStdString();
    if (d->listening && d->connection->isReady()) d->resolveSink();
}

MixerCaps PulseMixerDevice::caps() const {
    if (!d->opened) return {};
    return MixerCaps{QString::fromStdString(d->view.description).left(kProductNameLength), 1};
}

int PulseMixerDevice::destinationLine(int destination, MixerLineInfo& line) {
    if (!d->opened) return MixerResult::InvalHandle;
    if (destination != 0) return MixerResult::InvalLine;
    line = MixerLineInfo{};
    line.type = MixerLineType::Speakers;
    line.lineId = kSpeakersLineId;
    line.channels = d->view.channels;
    line.connections = 0;
    line.controls = 2;
    line.name = QString::fromStdString(d->view.description);
    return MixerResult::Ok;
}

int PulseMixerDevice::sourceLine(int, int, MixerLineInfo&) {
    return d->opened ? MixerResult::InvalLine : MixerResult::InvalHandle;
}

int PulseMixerDevice::findControl(uint32_t lineId, MixerControlKind kind,
                                  MixerControlInfo& control) {
    if (!d->opened) return MixerResult::InvalHandle;
    if (lineId != kSpeakersLineId) return MixerResult::InvalLine;
    control = MixerControlInfo{};
    switch (kind) {
        case MixerControlKind::Volume:
            control.controlId = kVolumeControlId;
            control.uniform = d->view.channels == 1;
            control.maximum = int32_t(MixerScaling::kFull);
            return MixerResult::Ok;
        case MixerControlKind::Mute:
            control.controlId = kMuteControlId;
            control.uniform = true;
            control.maximum = 1;
            return MixerResult::Ok;
        default:
            return MixerResult::InvalControl;
    }
}

int PulseMixerDevice::readValues(uint32_t controlId, std::span<int32_t> values) {
    if (!d->opened) return MixerResult::InvalHandle;
    if (!d->connection->isReady() || !d->sinkValid) return MixerResult::NoDriver;
    Impl::Write* w = controlId == kVolumeControlId ? &d->volumeWrite
                     : controlId == kMuteControlId ? &d->muteWrite
                                                   : nullptr;
    if (!w) return MixerResult::InvalControl;
    // While writes are on their way, the latest of them is what the control holds.
    if (!w->pending()) w->shown = d->valueOf(*w);
    for (size_t i = 0; i < values.size(); ++i) values[i] = i < 2 ? w->shown[i] : 0;
    return MixerResult::Ok;
}

bool PulseMixerDevice::beyondMaximum(uint32_t controlId) const {
    // While a write of ours is on its way, what it writes is what the control holds.
    return controlId == kVolumeControlId && d->sinkValid && d->view.beyondFull &&
           !d->volumeWrite.op && !d->volumeWrite.queued;
}

int PulseMixerDevice::writeValues(uint32_t controlId, std::span<const int32_t> values) {
    if (!d->opened) return MixerResult::InvalHandle;
    if (values.empty()) return MixerResult::InvalParam;
    if (!d->connection->isReady() || !d->sinkValid) return MixerResult::NoDriver;
    if (controlId == kVolumeControlId) {
        const auto clamped = [](int32_t v) {
            return std::clamp<int32_t>(v, 0, int32_t(MixerScaling::kFull));
        };
        const Pair v{clamped(values[0]),
                     clamped(values.size() > 1 && d->view.channels == 2 ? values[1] : values[0])};
        d->volumeWrite.volume = placeVolume(d->sinkVolume, d->channelMap, d->view.channels, v);
        d->view.beyondFull = false;  // what is written is at most full; the server's report follows
        return d->submit(d->volumeWrite, v);
    }
    if (controlId == kMuteControlId) {
        d->muteWrite.mute = values[0] > 0;
        return d->submit(d->muteWrite, {values[0] > 0, values[0] > 0});
    }
    return MixerResult::InvalControl;
}

std::shared_ptr<PulseConnection> PulseMixerDevice::connection() const {
    return d->connection;
}
