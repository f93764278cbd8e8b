/*
 * Keeps a copy of the server's sources, default source and recording streams, and turns choices,
 * mutes and levels into requests to the server. A refresh is a chain of three requests, answered
 * in onSource, onServer and onStream, which fills the "listed" fields; the copy that callers read
 * is replaced when the last one ends. Writes leave that copy alone: the server's change event
 * starts a refresh that brings the result. Signals are queued, so their handlers find the new copy
 * in place.
 */
#include "mixer/pulse/PulseInputList.h"

#include <pulse/pulseaudio.h>

#include <QHash>
#include <QMetaObject>
#include <QSet>
#include <algorithm>
#include <utility>

#include "mixer/pulse/PulseConnection.h"

namespace {

int percentOf(const pa_cvolume& volume) {
    // Takes the loudest channel and rounds to the nearest percent, so that a level set comes back
    // as the same number. Setting 70 stores 45875 of 65536, which is 69.9997 percent: adding half
    // of PA_VOLUME_NORM gives 70, where plain division would give 69. An amplified source can read
    // above 100.
    return int((uint64_t(pa_cvolume_max(&volume)) * 100 + PA_VOLUME_NORM / 2) / PA_VOLUME_NORM);
}

QString programOf(const pa_source_output_info& info) {
    // Tried in order, an empty value counting as missing; the stream's own name is the last
    // resort, and the result may be empty.
    for (const char* key : {PA_PROP_APPLICATION_NAME, PA_PROP_APPLICATION_PROCESS_BINARY}) {
        const char* value = pa_proplist_gets(info.proplist, key);
        if (value && *value) return QString::fromUtf8(value);
    }
    return info.name ? QString::fromUtf8(info.name) : QString();
}

}  // namespace

// Serves as the connection's listener and as the userdata of the listing requests, so it has to
// stay at one address and leave the connection before it is destroyed.
struct PulseInputList::Impl : PulseConnection::Listener {
    PulseInputList* q = nullptr;
    std::shared_ptr<PulseConnection> connection;

    QList<MixerInput> inputs;
    QString current;
    QList<MixerRecording> recordings;
    QHash<QString, pa_cvolume> volumes;  // by source name, for a level set in proportion
    // The monitors' indexes: an output's volume changes its monitor too, and none is an input.
    QSet<uint32_t> monitors;
    // Set by the first complete listing, not by the connection coming up, and cleared when the
    // connection is lost.
    bool ready = false;

    // One listing at a time (sources, the default, then the streams, which name sources by
    // index); a change during it asks for another one after it.
    QList<MixerInput> listing;
    // Source names by server index, needed because a recording stream gives its source as an index
    // while the rest of the list goes by name.
    QHash<uint32_t, QString> listedIndexes;
    QHash<QString, pa_cvolume> listedVolumes;
    QSet<uint32_t> listedMonitors;
    QString listedDefault;
    QList<MixerRecording> listedRecordings;
    bool listingRunning = false;
    bool listAgain = false;

    void connectionReady() override { list(); }

    void serverEvent(unsigned facility, unsigned kind, uint32_t index) override {
        // Every write of an output's volume changes its monitor as well (on PipeWire): a change
        // there alters no input. A monitor's index stays one until it is removed.
        if (facility == PA_SUBSCRIPTION_EVENT_SOURCE && monitors.contains(index)) {
            if (kind == PA_SUBSCRIPTION_EVENT_CHANGE) return;
            if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) monitors.remove(index);
        }
        if (facility == PA_SUBSCRIPTION_EVENT_SOURCE ||
            facility == PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT ||
            facility == PA_SUBSCRIPTION_EVENT_SERVER)
            list();
    }

    void connectionLost() override {
        // The connection has cancelled the requests on their way, so no answer will reset
        // listingRunning. Left set, it would make list() put off every later refresh.
        listingRunning = listAgain = ready = false;
        const bool hadInputs = !inputs.isEmpty() || !current.isEmpty();
        const bool hadRecordings = !recordings.isEmpty();
        inputs.clear();
        current.clear();
        recordings.clear();
        volumes.clear();
        monitors.clear();
        post(hadInputs, hadRecordings);
    }

    // Signals leave through the event loop, never from inside libpulse's callbacks.
    void post(bool inputsChanged, bool recordingsChanged) {
        // With q as the receiver, Qt drops the queued call if the list is destroyed before it
        // runs.
        if (inputsChanged)
            QMetaObject::invokeMethod(
                q, [q = q] { emit q->changed(); }, Qt::QueuedConnection);
        if (recordingsChanged)
            QMetaObject::invokeMethod(
                q, [q = q] { emit q->recordingsChanged(); }, Qt::QueuedConnection);
    }

    void list() {
        if (!connection->isReady()) return;
        if (listingRunning) {
            listAgain = true;
            return;
        }
        listing.clear();
        listedIndexes.clear();
        listedVolumes.clear();
        listedMonitors.clear();
        listedRecordings.clear();
        // When no request can be made, listingRunning stays false, so the next event can start a
        // listing.
        if (!request(pa_context_get_source_info_list(connection->context(), onSource, this)))
            return;
        listingRunning = true;
    }

    bool request(pa_operation* op) {
        if (!op) return false;
        connection->keep(this, op);  // a list that is gone hears no answer
        return true;
    }

    // Gives up a listing halfway. The published copy keeps its last complete state, and a new
    // listing starts now if a change came in meanwhile, otherwise with the next event.
    void failed() {
        listingRunning = false;
        if (std::exchange(listAgain, false)) list();
    }

    static void onSource(pa_context* c, const pa_source_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        // libpulse calls this once per source with eol 0, then once more without a source:
        // positive at the end of the list, negative on an error.
        if (eol == 0) {
            // A monitor records what an output plays, not a microphone.
            if (info && info->monitor_of_sink != PA_INVALID_INDEX)
                self->listedMonitors.insert(info->index);
            if (info && info->name && info->monitor_of_sink == PA_INVALID_INDEX) {
                const QString name = QString::fromUtf8(info->name);
                const QString description = info->description && *info->description
                                                ? QString::fromUtf8(info->description)
                                                : name;
                self->listing.append({name, description, info->mute != 0, percentOf(info->volume)});
                self->listedIndexes.insert(info->index, name);
                self->listedVolumes.insert(name, info->volume);
            }
            return;
        }
        // The next request goes out when the source list is complete, since onStream looks its
        // sources up in listedIndexes.
        if (eol < 0 || !self->request(pa_context_get_server_info(c, onServer, self)))
            self->failed();
    }

    static void onServer(pa_context* c, const pa_server_info* info, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        self->listedDefault = info && info->default_source_name
                                  ? QString::fromUtf8(info->default_source_name)
                                  : QString();
        if (!self->request(pa_context_get_source_output_info_list(c, onStream, self)))
            self->failed();
    }

    static void onStream(pa_context*, const pa_source_output_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol == 0) {
            // A stream that records from a monitor finds no entry here and is left out, as its
            // source is no input.
            if (info && self->listedIndexes.contains(info->source))
                self->listedRecordings.append(
                    {info->index, programOf(*info), self->listedIndexes.value(info->source)});
            return;
        }
        if (eol < 0) {
            self->failed();
            return;
        }
        self->listingRunning = false;
        // The first listing after a connection signals even if it found nothing, so that whoever
        // waits for isReady() hears of it.
        const bool inputsChanged =
            self->listing != self->inputs || self->listedDefault != self->current || !self->ready;
        const bool recordingsChanged = self->listedRecordings != self->recordings || !self->ready;
        // The whole copy is replaced before anything is posted, so inputs, default and volumes
        // come from the same listing.
        self->inputs = std::exchange(self->listing, {});
        self->current = std::exchange(self->listedDefault, {});
        self->recordings = std::exchange(self->listedRecordings, {});
        self->volumes = std::exchange(self->listedVolumes, {});
        self->monitors = std::exchange(self->listedMonitors, {});
        self->ready = true;
        self->post(inputsChanged, recordingsChanged);
        // However many changes came during the listing, one more covers them, as it reads
        // everything afresh.
        if (std::exchange(self->listAgain, false)) self->list();
    }

    // Guards each write: the context is usable and the id is a source of the last listing, so a
    // monitor or an unknown name is refused.
    bool offered(const QString& id) const {
        return connection->isReady() &&
               std::any_of(inputs.cbegin(), inputs.cend(),
                           [&](const MixerInput& i) { return i.id == id; });
    }

    // What the server answers comes back as a change of the source or the server, which lists
    // again and moves the menu's check.
    static bool sent(pa_operation* op) {
        // True means that the request went out, not that the server accepted it. Dropping the
        // reference does not cancel it, and with no callback set there is no answer to keep from a
        // destroyed list.
        if (!op) return false;
        pa_operation_unref(op);
        return true;
    }
};

PulseInputList::PulseInputList(std::shared_ptr<PulseConnection> connection, QObject* parent)
    : InputList(parent), d(std::make_unique<Impl>()) {
    d->q = this;
    d->connection = connection ? std::move(connection) : std::make_shared<PulseConnection>();
    // If the connection is already up, this calls connectionReady and so list() at once, which is
    // why q and connection are set first. Listening before connect() also means that a failed
    // first attempt is heard here and retried.
    d->connection->addListener(d.get(), PA_SUBSCRIPTION_MASK_SOURCE |
                                            PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT |
                                            PA_SUBSCRIPTION_MASK_SERVER);
    d->connection->connect();
}

PulseInputList::~PulseInputList() {
    // Must come before d is destroyed: it cancels the requests that carry the Impl as their
    // userdata.
    d->connection->removeListener(d.get());
}

QList<MixerInput> PulseInputList::inputs() const {
    return d->inputs;
}

QString PulseInputList::current() const {
    return d->current;
}

QList<MixerRecording> PulseInputList::recordings() const {
    return d->recordings;
}

bool PulseInputList::isReady() const {
    return d->ready;
}

// Does not change current() itself; the new default shows after the server's event has led to a
// listing.
bool PulseInputList::choose(const QString& id) {
    if (!d->offered(id)) return false;
    return Impl::sent(pa_context_set_default_source(d->connection->context(),
                                                    id.toUtf8().constData(), nullptr, nullptr));
}

bool PulseInputList::setMuted(const QString& id, bool muted) {
    if (!d->offered(id)) return false;
    return Impl::sent(pa_context_set_source_mute_by_name(
        d->connection->context(), id.toUtf8().constData(), muted ? 1 : 0, nullptr, nullptr));
}

bool PulseInputList::setLevel(const QString& id, int percent) {
    if (!d->offered(id) || !d->volumes.contains(id)) return false;
    // A copy is scaled so that its loudest channel gets the level and the balance stays: channels
    // at 40000 and 20000 set to 50 percent become 32768 and 16384. If all channels are at zero
    // there is no balance to keep, and each gets the level.
    pa_cvolume volume = d->volumes.value(id);
    // Clamped, so a level set here never amplifies: 150 is sent as 100 percent, and a negative
    // number as 0.
    const auto level = pa_volume_t(uint64_t(std::clamp(percent, 0, 100)) * PA_VOLUME_NORM / 100);
    if (!pa_cvolume_scale(&volume, level)) return false;
    return Impl::sent(pa_context_set_source_volume_by_name(
        d->connection->context(), id.toUtf8().constData(), &volume, nullptr, nullptr));
}
