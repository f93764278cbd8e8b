#include "mixer/pulse/PulseOutputList.h"

#include <pulse/pulseaudio.h>

#include <QHash>
#include <QMetaObject>
#include <QSet>
#include <algorithm>
#include <utility>

#include "mixer/pulse/PulseConnection.h"

namespace {

// A sink that plays into another one (another program's filter, a remapped or combined sink)
// is no output of its own: PulseAudio's modules mark it with its master device and the filter
// class, PipeWire's as virtual, in a link group with the stream that carries it on.
bool isOutputOfItsOwn(const pa_proplist* props) {
    const auto has = [props](const char* name) { return pa_proplist_contains(props, name) == 1; };
    const char* deviceClass = pa_proplist_gets(props, PA_PROP_DEVICE_CLASS);
    const char* isVirtual = pa_proplist_gets(props, "node.virtual");
    return !(deviceClass && qstrcmp(deviceClass, "filter") == 0) &&
           !(isVirtual && qstrcmp(isVirtual, "true") == 0) && !has(PA_PROP_DEVICE_MASTER_DEVICE) &&
           !has("node.link-group");
}

// The active port, and its description where there is a choice of ports to tell apart.
void readPort(const pa_sink_info* info, MixerOutput& output) {
    output.port.clear();
    output.portName.clear();
    if (!info->active_port) return;
    output.port = QString::fromUtf8(info->active_port->name);
    if (info->n_ports > 1 && info->active_port->description)
        output.portName = QString::fromUtf8(info->active_port->description);
}

}  // namespace

struct PulseOutputList::Impl : PulseConnection::Listener {
    PulseOutputList* q = nullptr;
    std::shared_ptr<PulseConnection> connection;

    QList<MixerOutput> outputs;
    QString current;
    QString filterSink;                 // the tone filter's own sink
    QString defaultSink;                // the server's, which may be the tone filter's own sink
    QString filterTarget;               // the real sink the tone filter plays into
    QString filterChoice;               // the user's sink that the tone filter stands in for
    QHash<QString, QString> namesSeen;  // the description last seen of each sink
    bool ready = false;

    // One listing at a time; a change during it asks for another one after it.
    QList<MixerOutput> listing;
    QSet<QString> listingOfTheirOwn;  // the sinks of the listing that are outputs of their own
    // Set from sending the sink query until the server info answer arrives or either query fails.
    bool listingRunning = false;
    bool listAgain = false;

    void connectionReady() override { list(); }

    void serverEvent(unsigned facility, unsigned kind, uint32_t index) override {
        onEvent(facility, kind, index);
    }

    // A listing on its way is lost with the connection; the connection tries again. The
    // signal leaves through the event loop, not from inside libpulse's state callback.
    void connectionLost() override {
        listingRunning = listAgain = ready = false;
        if (!outputs.isEmpty() || !current.isEmpty()) {
            outputs.clear();
            current.clear();
            QMetaObject::invokeMethod(
                q, [q = q] { emit q->changed(); }, Qt::QueuedConnection);
        }
    }

    void onEvent(unsigned facility, unsigned kind, uint32_t index) {
        // A sink's volume changes come as sink changes too: those need no new list, only a
        // look at the one sink's active port (headphones plugged into its jack).
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER ||
            (facility == PA_SUBSCRIPTION_EVENT_SINK && kind != PA_SUBSCRIPTION_EVENT_CHANGE))
            list();
        else if (facility == PA_SUBSCRIPTION_EVENT_SINK && ready)
            readPortOf(index);
    }

    void readPortOf(uint32_t index) {
        if (!connection->isReady()) return;
        if (pa_operation* op = pa_context_get_sink_info_by_index(connection->context(), index,
                                                                 onSinkChanged, this))
            connection->keep(this, op);
    }

    static void onSinkChanged(pa_context*, const pa_sink_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol != 0 || !info || !info->name) return;
        const QString name = QString::fromUtf8(info->name);
        for (MixerOutput& output : self->outputs) {
            if (output.id != name) continue;
            MixerOutput now = output;
            readPort(info, now);
            if (now == output) return;
            output = now;
            emit self->q->changed();
            return;
        }
    }

    void list() {
        if (!connection->isReady()) return;
        if (listingRunning) {
            listAgain = true;
            return;
        }
        listing.clear();
        listingOfTheirOwn.clear();
        pa_operation* op = pa_context_get_sink_info_list(connection->context(), onSink, this);
        if (!op) return;
        connection->keep(this, op);  // a list that is gone hears no answer
        listingRunning = true;
    }

    static void onSink(pa_context* c, const pa_sink_info* info, int eol, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        if (eol == 0) {
            if (info && info->name) {
                const QString name = QString::fromUtf8(info->name);
                if (name == self->filterSink) return;
                const QString description = info->description && *info->description
                                                ? QString::fromUtf8(info->description)
                                                : name;
                MixerOutput output{name, description};
                readPort(info, output);
                self->listing.append(output);
                self->namesSeen.insert(name, description);
                if (isOutputOfItsOwn(info->proplist)) self->listingOfTheirOwn.insert(name);
            }
            return;
        }
        if (eol < 0) {
            self->listingRunning = false;
            return;
        }
        if (pa_operation* op = pa_context_get_server_info(c, onServer, self))
            self->connection->keep(self, op);
        else
            self->listingRunning = false;
    }

    static void onServer(pa_context*, const pa_server_info* info, void* userdata) {
        auto* self = static_cast<Impl*>(userdata);
        self->listingRunning = false;
        QString def = info && info->default_sink_name ? QString::fromUtf8(info->default_sink_name)
                                                      : QString();
        self->defaultSink = def;
        if (def == self->filterSink) def = self->filterTarget;
        const bool changed = self->listing != self->outputs || def != self->current || !self->ready;
        // What was there when the list came up (the first listing of a connection, also after
        // a server restart) was not connected now.
        QStringList connected;
        if (self->ready) {
            for (const MixerOutput& o : std::as_const(self->listing)) {
                const bool before = std::any_of(self->outputs.cbegin(), self->outputs.cend(),
                                                [&](const MixerOutput& b) { return b.id == o.id; });
                if (!before && self->listingOfTheirOwn.contains(o.id)) connected.append(o.id);
            }
        }
        self->outputs = std::exchange(self->listing, {});
        self->current = std::move(def);
        self->ready = true;
        if (changed) emit self->q->changed();
        for (const QString& id : std::as_const(connected)) emit self->q->connected(id);
        if (std::exchange(self->listAgain, false)) self->list();
    }
};

PulseOutputList::PulseOutputList(QString filterSink, std::shared_ptr<PulseConnection> connection,
                                 QObject* parent)
    : OutputList(parent), d(std::make_unique<Impl>()) {
    d->q = this;
    d->connection = connection ? std::move(connection) : std::make_shared<PulseConnection>();
    d->filterSink = std::move(filterSink);
    d->connection->addListener(d.get(), PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
    d->connection->connect();
}

PulseOutputList::~PulseOutputList() {
    d->connection->removeListener(d.get());
}

QList<MixerOutput> PulseOutputList::outputs() const {
    return d->outputs;
}

QString PulseOutputList::current() const {
    return d->current;
}

// The target is stored even while another sink is the default, because onServer() needs it once
// the filter's sink becomes the default.
void PulseOutputList::setFilterTarget(const QString& sink) {
    d->filterTarget = sink;
    if (!d->ready || d->defaultSink != d->filterSink || d->current == sink) return;
    d->current = sink;
    emit changed();
}

void PulseOutputList::setFilterChoice(const QString& sink) {
    if (d->filterChoice == sink) return;
    d->filterChoice = sink;
    if (d->ready) emit changed();
}

QString PulseOutputList::chosen() const {
    // While the filter is the default, the choice is the sink it stands in for: the sink it
    // plays into may be another for a moment.
    if (d->defaultSink == d->filterSink && !d->filterChoice.isEmpty()) return d->filterChoice;
    return d->current;
}

MixerOutput PulseOutputList::awayChoice() const {
    const QString& chosen = d->filterChoice;
    if (chosen.isEmpty() || chosen == d->current || chosen == d->filterSink) return {};
    for (const MixerOutput& o : std::as_const(d->outputs))
        if (o.id == chosen) return {};  // there: the filter plays into it in a moment
    return {chosen, d->namesSeen.value(chosen, chosen)};
}

bool PulseOutputList::isReady() const {
    return d->ready;
}

bool PulseOutputList::choose(const QString& id) {
    bool offered = false;
    for (const MixerOutput& o : std::as_const(d->outputs)) offered = offered || o.id == id;
    if (!offered || !d->connection->isReady()) return false;
    // The server's answer comes as a server change, which lists again and moves the check.
    pa_operation* op = pa_context_set_default_sink(d->connection->context(),
                                                   id.toUtf8().constData(), nullptr, nullptr);
    if (!op) return false;
    pa_operation_unref(op);
    return true;
}
