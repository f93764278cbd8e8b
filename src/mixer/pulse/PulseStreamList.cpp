/*
 * Keeps a local copy of the server's playing streams, sink names, default sink and stored
 * event-sound volume. When the connection comes up, a set of queries fills that copy, and later
 * events ask only for what they concern. The answers reach static callbacks that get the Impl back
 * from their userdata, update the tables and start one zero-length timer, which emits changed().
 * The setters go the other way: they send a request and leave the copy alone, so a new value shows
 * up only once the server reports it. Answers about the tone filter's stream also pass through
 * hold(), which can send corrections of its own.
 */
#include "mixer/pulse/PulseStreamList.h"

#include <pulse/ext-stream-restore.h>
#include <pulse/pulseaudio.h>

#include <QHash>
#include <QMetaObject>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "mixer/pulse/PulseConnection.h"

namespace {

// The event sounds' entry in the server's stored volumes.
constexpr const char* kEventSounds = "sink-input-by-media-role:event";

// Copies the text, because the property list belongs to libpulse and is only lent for the
// callback. A missing property and an empty one both give an empty string.
QString propertyOf(const pa_proplist* props, const char* name) {
    const char* value = props ? pa_proplist_gets(props, name) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

QList<uint32_t> channelsOf(const pa_cvolume& volume) {
    QList<uint32_t> channels;
    for (unsigned i = 0; i < volume.channels; ++i) channels << volume.values[i];
    return channels;
}

// Cuts the list to the 32 channels a pa_cvolume can hold and each value to PA_VOLUME_MAX. An empty
// list gives zero channels, which pa_cvolume_valid() rejects in setVolume().
pa_cvolume volumeOf(const QList<uint32_t>& channels) {
    pa_cvolume v{};
    v.channels = uint8_t(std::min<qsizetype>(channels.size(), PA_CHANNELS_MAX));
    for (unsigned i = 0; i < v.channels; ++i)
        v.values[i] = std::min<uint32_t>(channels[i], PA_VOLUME_MAX);
    return v;
}

}  // namespace

struct PulseStreamList::Impl : PulseConnection::Listener {
    // Set before the listener is added, since the callbacks reach the signals through it.
    PulseStreamList* q = nullptr;
    std::shared_ptr<PulseConnection> connection;
    QString filterSink, filterStream, filterTarget;

    struct Input {
        ApplicationStream stream;
        // Kept next to the resolved name so that resolve() can look the name up again when the
        // sinks are listed anew.
        uint32_t sinkIndex = PA_INVALID_INDEX;
        uint32_t ownerModule = PA_INVALID_INDEX;
        QString nodeName;  // PipeWire's
        bool isFilter = false;
    };
    struct Sink {
        QString name;
        uint32_t ownerModule = PA_INVALID_INDEX;
    };
    QHash<uint32_t, Input> inputs;
    // A listing arrives one sink per call. It gathers in sinkListing and replaces sinks only when
    // complete, so names are never looked up in half a list.
    QHash<uint32_t, Sink> sinks, sinkListing;
    QString defaultSink;
    std::optional<StoredVolume> eventSounds;
    // The channel layout that came with eventSounds; setSystemSounds() has to send it back with
    // the new volume.
    pa_channel_map eventMap{};
    bool ready = false;

    // The sink the filter's stream played into before its latest move, while it is asked
    // whether that sink is still there (a sink that went took its streams elsewhere by itself).
    uint32_t filterSinkIndex = PA_INVALID_INDEX;
    // The sink the filter's stream went to, held while the server is asked about the one it left.
    // A second move before the answer overwrites it, so the latest one is reported.
    QString movedTo;

    QTimer tell;  // one changed() per turn of the event loop, however many answers came

    void connectionReady() override {
        pa_context* c = connection->context();
        // Sinks are asked for before streams so that take() can already name them; onSink()
        // resolves the known streams again at the end of a listing in any case.
        connection->keep(this, pa_context_get_sink_info_list(c, onSink, this));
        connection->keep(this, pa_context_get_server_info(c, onServer, this));
        connection->keep(this, pa_context_get_sink_input_info_list(c, onInput, this));
        // Subscribed before the first read, so that a change made between the two is not missed.
        pa_ext_stream_restore_set_subscribe_cb(c, onStoredChanged, this);
        connection->keep(this, pa_ext_stream_restore_subscribe(c, 1, nullptr, nullptr));
        readStored();
    }

    void connectionLost() override {
        ready = false;
        inputs.clear();
        sinks.clear();
        sinkListing.clear();
        eventSounds.reset();
        // Indexes do not carry over to a restarted server. With none remembered, hold() takes the
        // filter's first appearance as a start and not as a move.
        filterSinkIndex = PA_INVALID_INDEX;
        tell.start();
    }

    void serverEvent(unsigned facility, unsigned kind, uint32_t index) override {
        pa_context* c = connection->context();
        if (facility == PA_SUBSCRIPTION_EVENT_SINK_INPUT) {
            if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
                if (inputs.remove(index)) tell.start();
            } else {
                // New and changed streams take the same path: take() builds the entry afresh and
                // replaces the one under that index.
                connection->keep(this, pa_context_get_sink_input_info(c, index, onInput, this));
            }
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK) {
            // A sink's volume changes need no new list of names.
            if (kind != PA_SUBSCRIPTION_EVENT_CHANGE)
                connection->keep(this, pa_context_get_sink_info_list(c, onSink, this));
        } else if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            connection->keep(this, pa_context_get_server_info(c, onServer, this));
        }
    }

    void readStored() {
        connection->keep(this, pa_ext_stream_restore_read(connection->context(), onStored, this));
    }

    static void onStoredChanged(pa_context*, void* userdata) {
        static_cast<Impl*>(userdata)->readStored();
    }

    static void onStored(pa_context*, const pa_ext_stream_restore_info* info, int eol,
                         void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol == 0) {
            if (info && info->name && qstrcmp(info->name, kEventSounds) == 0 &&
                info->volume.channels > 0) {
                StoredVolume v{channelsOf(info->volume), info->mute != 0};
                self->eventMap = info->channel_map;
                // An unset eventSounds differs from any value, so the first read is always told.
                if (v != self->eventSounds) {
                    self->eventSounds = std::move(v);
                    self->tell.start();
                }
            }
        }
    }

    static void onServer(pa_context*, const pa_server_info* info, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        const QString def = info && info->default_sink_name
                                ? QString::fromUtf8(info->default_sink_name)
                                : QString();
        if (def == self->defaultSink) return;
        self->defaultSink = def;
        self->tell.start();
    }

    static void onSink(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol == 0) {
            if (info && info->name)
                self->sinkListing.insert(info->index,
                                         {QString::fromUtf8(info->name), info->owner_module});
            return;
        }
        if (eol > 0) {
            self->sinks = std::exchange(self->sinkListing, {});
            for (Input& input : self->inputs) self->resolve(input);
            self->tell.start();
        }
        // Reached with leftovers only after a failed listing (eol < 0): the partial names are
        // dropped and the previous sinks stay in use.
        self->sinkListing.clear();
    }

    uint32_t filterModule() const {
        for (const Sink& s : sinks)
            if (s.name == filterSink) return s.ownerModule;
        return PA_INVALID_INDEX;
    }

    void resolve(Input& input) {
        // A sink not listed yet gives an empty name.
        input.stream.sink = sinks.value(input.sinkIndex).name;
        const uint32_t module = filterModule();
        // Streams and sinks that no module owns both carry PA_INVALID_INDEX. Without the first
        // test, a filter sink with no module would match every such stream and hide it from the
        // window.
        input.isFilter = (module != PA_INVALID_INDEX && input.ownerModule == module) ||
                         (!filterStream.isEmpty() && input.nodeName == filterStream);
    }

    static void onInput(pa_context*, const pa_sink_input_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol != 0) {
            // Told even when no stream is playing and take() never ran. A failed answer (eol < 0),
            // as for a stream that went before it could be read, does not count as a listing.
            if (eol > 0 && !self->ready) {
                self->ready = true;
                self->tell.start();
            }
            return;
        }
        if (!info) return;
        self->take(*info);
    }

    void take(const pa_sink_input_info& info) {
        const pa_proplist* p = info.proplist;
        Input input;
        ApplicationStream& s = input.stream;
        s.index = info.index;
        s.restoreKey = propertyOf(p, "module-stream-restore.id");
        s.applicationName = propertyOf(p, PA_PROP_APPLICATION_NAME);
        s.mediaName = propertyOf(p, PA_PROP_MEDIA_NAME);
        s.iconName = propertyOf(p, PA_PROP_APPLICATION_ICON_NAME);
        s.binary = propertyOf(p, PA_PROP_APPLICATION_PROCESS_BINARY);
        s.role = propertyOf(p, PA_PROP_MEDIA_ROLE);
        s.channels = channelsOf(info.volume);
        s.muted = info.mute != 0;
        // A module's own stream (a loopback, a filter sink's output) has no client on
        // PulseAudio; on PipeWire such streams are one half of a linked pair of nodes.
        s.isVirtual = info.client == PA_INVALID_INDEX ||
                      !propertyOf(p, "node.link-group").isEmpty() ||
                      s.role == QLatin1String("filter") ||
                      propertyOf(p, "node.virtual") == QLatin1String("true");
        input.sinkIndex = info.sink;
        input.ownerModule = info.owner_module;
        input.nodeName = propertyOf(p, "node.name");
        resolve(input);
        // Done before the comparison below, so the filter's stream is checked on every answer,
        // even one that changes nothing listed.
        if (input.isFilter) hold(input, info);

        const auto old = inputs.constFind(info.index);
        if (old != inputs.constEnd() && old->stream == input.stream &&
            old->isFilter == input.isFilter)
            return;
        inputs.insert(info.index, input);
        tell.start();
    }

    // The filter's stream plays at unity, unmuted: the output's volume is the one heard.
    void hold(const Input& input, const pa_sink_input_info& info) {
        pa_context* c = connection->context();
        bool atUnity = true;
        for (uint32_t v : input.stream.channels) atUnity = atUnity && v == PA_VOLUME_NORM;
        // Settles after one correction: a channel at 32768 is set to 65536 (PA_VOLUME_NORM), the
        // server reports the change, and the next pass finds unity and sends nothing.
        if (!atUnity && info.volume_writable) {
            pa_cvolume unity;
            pa_cvolume_set(&unity, info.volume.channels, PA_VOLUME_NORM);
            connection->keep(
                this, pa_context_set_sink_input_volume(c, info.index, &unity, nullptr, nullptr));
        }
        // PulseAudio's filter sink and its stream share one mute, which the window shows as the
        // output's: only PipeWire's filter stream has one of its own.
        if (info.mute && input.nodeName == filterStream)
            connection->keep(this,
                             pa_context_set_sink_input_mute(c, info.index, 0, nullptr, nullptr));

        const uint32_t before = filterSinkIndex;
        filterSinkIndex = info.sink;
        // Not a move by hand: the first sight of the stream, a change that left it on its sink, a
        // sink without a known name, the filter's own move to its target, or no target set at all.
        if (before == PA_INVALID_INDEX || before == info.sink || input.stream.sink.isEmpty() ||
            input.stream.sink == filterTarget || filterTarget.isEmpty())
            return;
        // Moved by hand, unless the sink it played into went and took it elsewhere.
        movedTo = input.stream.sink;
        // Say the stream went from sink 3 to sink 7: if the server still knows 3, someone moved
        // it; if the query fails, 3 went away and nothing is reported.
        connection->keep(this, pa_context_get_sink_info_by_index(c, before, onSinkBefore, this));
    }

    static void onSinkBefore(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        // A sink that is gone answers with eol < 0 and ends here, as does the closing call after a
        // successful answer.
        if (eol != 0 || !info) return;
        const QString sink = std::exchange(self->movedTo, {});
        if (sink.isEmpty() || sink == self->filterTarget) return;
        // Queued, so that the receivers run outside libpulse's callback; with q as the context,
        // the call is dropped if the list is destroyed first.
        QMetaObject::invokeMethod(
            self->q, [q = self->q, sink] { emit q->filterMoved(sink); }, Qt::QueuedConnection);
    }

    // For requests whose result nobody waits for. Dropping the reference does not cancel the
    // operation, and op is null when libpulse could not send it.
    void request(pa_operation* op) {
        if (op) pa_operation_unref(op);
    }
};

PulseStreamList::PulseStreamList(QString filterSink, QString filterStream,
                                 std::shared_ptr<PulseConnection> connection, QObject* parent)
    : StreamList(parent), d(std::make_unique<Impl>()) {
    d->q = this;
    d->connection = connection ? std::move(connection) : std::make_shared<PulseConnection>();
    d->filterSink = std::move(filterSink);
    d->filterStream = std::move(filterStream);
    // Starting a running timer only restarts it, so a burst of answers ends in a single timeout.
    d->tell.setSingleShot(true);
    d->tell.setInterval(0);
    connect(&d->tell, &QTimer::timeout, this, &StreamList::changed);
    d->connection->addListener(d.get(), PA_SUBSCRIPTION_MASK_SINK_INPUT |
                                            PA_SUBSCRIPTION_MASK_SINK |
                                            PA_SUBSCRIPTION_MASK_SERVER);
    d->connection->connect();
}

PulseStreamList::~PulseStreamList() {
    // The callback holds a pointer to the Impl, which is about to be freed while a shared
    // connection may live on.
    if (d->connection->isReady())
        pa_ext_stream_restore_set_subscribe_cb(d->connection->context(), nullptr, nullptr);
    d->connection->removeListener(d.get());
}

QList<ApplicationStream> PulseStreamList::streams() const {
    QList<ApplicationStream> list;
    for (const Impl::Input& input : std::as_const(d->inputs))
        if (!input.isFilter) list << input.stream;
    // QHash has no fixed order; sorting by index keeps the rows from jumping between calls.
    std::sort(list.begin(), list.end(), [](const ApplicationStream& a, const ApplicationStream& b) {
        return a.index < b.index;
    });
    return list;
}

QString PulseStreamList::defaultSink() const {
    return d->defaultSink;
}

std::optional<StoredVolume> PulseStreamList::systemSounds() const {
    return d->eventSounds;
}

bool PulseStreamList::isReady() const {
    return d->ready;
}

void PulseStreamList::setFilterTarget(const QString& sink) {
    // Only stored. hold() and onSinkBefore() both compare with it as answers arrive, so a target
    // set while a question is pending still stops the report.
    d->filterTarget = sink;
}

void PulseStreamList::setVolume(uint32_t index, const QList<uint32_t>& channels) {
    // The stream may have ended since the caller last read the list; an unknown index is ignored.
    if (!d->connection->isReady() || !d->inputs.contains(index)) return;
    const pa_cvolume v = volumeOf(channels);
    if (!pa_cvolume_valid(&v)) return;
    d->request(
        pa_context_set_sink_input_volume(d->connection->context(), index, &v, nullptr, nullptr));
}

void PulseStreamList::setMute(uint32_t index, bool muted) {
    if (!d->connection->isReady() || !d->inputs.contains(index)) return;
    d->request(pa_context_set_sink_input_mute(d->connection->context(), index, muted ? 1 : 0,
                                              nullptr, nullptr));
}

void PulseStreamList::moveTo(uint32_t index, const QString& sink) {
    if (!d->connection->isReady() || !d->inputs.contains(index)) return;
    d->request(pa_context_move_sink_input_by_name(d->connection->context(), index,
                                                  sink.toUtf8().constData(), nullptr, nullptr));
}

void PulseStreamList::setSystemSounds(const StoredVolume& volume) {
    // Until a stored entry has been read there is no channel map to write with, so nothing is
    // sent.
    if (!d->connection->isReady() || !d->eventSounds) return;
    pa_ext_stream_restore_info info{};
    info.name = kEventSounds;
    info.channel_map = d->eventMap;
    info.volume = volumeOf(volume.channels);
    info.mute = volume.muted ? 1 : 0;
    // The volume must fit the stored map: one channel against a stereo map is refused here.
    if (info.channel_map.channels != info.volume.channels) return;
    // PA_UPDATE_REPLACE overwrites this one entry and leaves the other stored ones; the last 1
    // applies it at once to event sounds already playing.
    d->request(pa_ext_stream_restore_write(d->connection->context(), PA_UPDATE_REPLACE, &info, 1, 1,
                                           nullptr, nullptr));
}
