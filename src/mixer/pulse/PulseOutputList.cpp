#include "mixer/pulse/PulseOutputList.h"

#include <pulse/pulseaudio.h>

#include <QMetaObject>
#include <utility>

#include "mixer/pulse/PulseConnection.h"

struct PulseOutputList::Impl : PulseConnection::Listener {
    PulseOutputList* q = nullptr;
    std::shared_ptr<PulseConnection> connection;

    QList<MixerOutput> outputs;
    QString current;
    QString filterSink;    // the tone filter's own sink
    QString defaultSink;   // the server's, which may be the tone filter's own sink
    QString filterTarget;  // the real sink the tone filter plays into
    bool ready = false;

    // One listing at a time; a change during it asks for another one after it.
    QList<MixerOutput> listing;
    bool listingRunning = false;
    bool listAgain = false;

    void connectionReady() override { list(); }

    void serverEvent(unsigned facility, unsigned kind, uint32_t) override {
        onEvent(facility, kind);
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

    void onEvent(unsigned facility, unsigned kind) {
        // A sink's volume changes come as sink changes too: those need no new list.
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER ||
            (facility == PA_SUBSCRIPTION_EVENT_SINK && kind != PA_SUBSCRIPTION_EVENT_CHANGE))
            list();
    }

    void list() {
        if (!connection->isReady()) return;
        if (listingRunning) {
            listAgain = true;
            return;
        }
        listing.clear();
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
                self->listing.append({name, description});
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
        self->outputs = std::exchange(self->listing, {});
        self->current = std::move(def);
        self->ready = true;
        if (changed) emit self->q->changed();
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

void PulseOutputList::setFilterTarget(const QString& sink) {
    d->filterTarget = sink;
    if (!d->ready || d->defaultSink != d->filterSink || d->current == sink) return;
    d->current = sink;
    emit changed();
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
