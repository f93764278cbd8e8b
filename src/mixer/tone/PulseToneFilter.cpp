#include "mixer/tone/PulseToneFilter.h"

#include <pulse/pulseaudio.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "common/RunningCopy.h"
#include "mixer/pulse/PulseConnection.h"
#include "mixer/tone/LadspaSinkBus.h"
#include "mixer/tone/TonePlugin.h"

namespace {

constexpr const char* kDbusModule = "module-dbus-protocol";
// Every new gain makes the LADSPA sink rewind and play again all it has rendered ahead (its
// latency) through the plugin: about 4 ms of the server's CPU for the two seconds a sink renders
// ahead while no stream asks for less. A drag sends a gain at most once in twice the latency,
// which bounds that cost whatever the latency, and at least every kLongestGainSpacingMs.
constexpr int kLongestGainSpacingMs = 150;
constexpr int kShortestGainSpacingMs = 10;
// The filter sink names the process that loaded it, so that a filter left by a run that ended
// can be told from one that another running copy of the program owns, and the D-Bus module
// that process loaded for it, so that the run that removes a leftover removes that module too.
constexpr const char* kOwnerProperty = "quillotrope.process.id";
constexpr const char* kDbusModuleProperty = "quillotrope.dbus.module";

const QString& ownSink() {
    return ToneFilter::sinkName();
}

// The plugin's controls in port order, which is the table's.
QList<double> controlsOf(const ToneFilter::Gains& gains) {
    return QList<double>(gains.begin(), gains.end());
}

// A module argument's value as one word, whatever the path holds.
QString quotedArgument(QString value) {
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + value + QLatin1Char('"');
}

struct Ack {
    bool done = false;
    bool ok = false;
};

}  // namespace

struct PulseToneFilter::Impl : PulseConnection::Listener, ToneFilter::Server {
    PulseToneFilter* q;
    // Shared with the device and the output list: while the server is away, the connection's
    // one retry serves the filter too, and its ready() brings the filter back.
    std::shared_ptr<PulseConnection> connection;
    bool attached = false;  // a listener of the connection: from connect() to disconnect()

    struct Sink {
        QString name;
        uint32_t ownerModule = PA_INVALID_INDEX;
        qint64 ownerProcess = 0;                 // for a filter sink: the program that loaded it
        uint32_t dbusModule = PA_INVALID_INDEX;  // and the D-Bus module it loaded
        QString master;                          // and the sink it plays into
        bool mute = false;
    };
    std::map<uint32_t, Sink> sinks;  // by index, ours included
    QString current;                 // the server's default sink
    // The user's choice as the server shows it: its default at the first look, then each real
    // sink that takes over the default from the filter's while that stays (the server moves the
    // default on by itself only when the default sink goes).
    QString configured;
    // The default at the first look was a leftover filter: what the server picks once it is
    // removed is no choice of the user's, and the sink the leftover played into stands for it.
    bool defaultWasLeftover = false;
    int queries = 0;      // first looks still on their way
    bool synced = false;  // the first looks came back: the picture is complete
    bool pipeWire = false;

    std::set<uint32_t> dbusModules;  // the D-Bus protocol modules loaded, by whomever
    bool dbusLoading = false;
    uint32_t ourDbusModule = PA_INVALID_INDEX;  // loaded by us, so removed by us
    uint32_t module = PA_INVALID_INDEX;         // our module-ladspa-sink
    bool loading = false;
    // A leftover's modules until the server reports them gone: it acknowledges an unload before
    // the module has gone, and refuses to load a second D-Bus module meanwhile.
    std::set<uint32_t> removingLeftover;
    std::deque<uint32_t> unloadsAsked;  // the leftover's unloads not answered yet, in order
    QString loadedMaster;               // the sink the filter plays into, as last asked
    QString plugin;                     // the file the module was asked to load
    LadspaSinkBus bus;                  // connected once it answers for our sink
    int cleanup = 0;                    // what a failure undoes, still on its way to the server

    Impl(PulseToneFilter* owner, std::shared_ptr<PulseConnection> shared)
        : q(owner), connection(shared ? std::move(shared) : std::make_shared<PulseConnection>()) {
        QObject::connect(&bus, &LadspaSinkBus::refused, q, [this](const QString& message) {
            fail(QCoreApplication::translate("PulseToneFilter",
                                             "PulseAudio refused the tone filter's gains (%1)")
                     .arg(message));
        });
    }

    ~Impl() {
        if (attached) connection->removeListener(this);
    }

    // --- connection ------------------------------------------------------------------------

    // The connection's context while the filter listens to it; null otherwise, so that nothing
    // is asked of the server on the filter's behalf after it let go.
    pa_context* context() const { return attached ? connection->context() : nullptr; }
    bool ready() const { return attached && connection->isReady(); }
    // For requests whose answer nobody waits for: it never reaches a filter that let go.
    void keep(pa_operation* op) { connection->keep(this, op); }

    // The spacing of the next gains, by what the filter sink has rendered ahead now.
    void paceByLatency() {
        const uint32_t own = ownSinkIndex();
        if (!attached || own == PA_INVALID_INDEX) return;
        keep(pa_context_get_sink_info_by_index(
            context(), own,
            [](pa_context*, const pa_sink_info* info, int eol, void* data) {
                if (eol != 0 || !info) return;
                const auto ms = int(std::min<pa_usec_t>(2 * info->latency / 1000, 1000));
                static_cast<Impl*>(data)->q->m_gainSend.setSpacing(
                    ms > 0 ? std::clamp(ms, kShortestGainSpacingMs, kLongestGainSpacingMs)
                           : kLongestGainSpacingMs);
            },
            this));
    }

    // Listens to the connection (hearing ready() at once when it is up) and asks for it when it
    // is not. The filter may start a server, as a sound server's own clients do.
    bool connect() {
        if (!attached) {
            attached = true;
            connection->addListener(this,
                                    PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER |
                                        PA_SUBSCRIPTION_MASK_MODULE,
                                    true);
        }
        return connection->connect();
    }

    // Forgets what the server had; the filter's module is the server's and goes with it.
    void forget() {
        bus.disconnect();
        sinks.clear();
        current.clear();
        configured.clear();
        defaultWasLeftover = false;
        synced = dbusLoading = loading = false;
        dbusModules.clear();
        queries = 0;
        removingLeftover.clear();
        unloadsAsked.clear();
        module = ourDbusModule = PA_INVALID_INDEX;
        loadedMaster.clear();
    }

    void disconnect() {
        forget();
        if (std::exchange(attached, false)) connection->removeListener(this);
    }

    void connectionReady() override { up(); }

    void serverEvent(unsigned facility, unsigned kind, uint32_t index) override {
        onEvent(facility, kind, index);
    }

    // A running filter stays a listener and is loaded again once the connection is back; a start
    // or a stop under way sees the failure and lets go itself.
    void connectionLost() override { forget(); }

    void up() {
        queries = 3;
        keep(pa_context_get_server_info(context(), onServerInfo, this));
        keep(pa_context_get_sink_info_list(context(), onSinkInfo, this));
        keep(pa_context_get_module_info_list(context(), onModuleInfo, this));
    }

    void looked() {
        if (queries > 0 && --queries == 0) synced = true;
        route();
    }

    static void onServerInfo(pa_context*, const pa_server_info* info, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (info) {
            const QString before =
                std::exchange(self->current, QString::fromUtf8(info->default_sink_name));
            self->pipeWire = PulseConnection::isPipeWire(*info);
            if ((self->q->m_firstLook && !self->defaultWasLeftover) ||
                (before == ownSink() && self->ownSinkIndex() != PA_INVALID_INDEX))
                self->configured = self->current;
        }
        self->looked();
    }

    static void onSinkInfo(pa_context*, const pa_sink_info* info, int eol, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (eol == 0 && info) {
            const auto number = [info](const char* key) -> std::optional<qint64> {
                bool ok = false;
                const qint64 n = QByteArray(pa_proplist_gets(info->proplist, key)).toLongLong(&ok);
                return ok ? std::optional(n) : std::nullopt;
            };
            self->sinks[info->index] = Sink{
                QString::fromUtf8(info->name),
                info->owner_module,
                number(kOwnerProperty).value_or(0),
                uint32_t(number(kDbusModuleProperty).value_or(PA_INVALID_INDEX)),
                QString::fromUtf8(pa_proplist_gets(info->proplist, PA_PROP_DEVICE_MASTER_DEVICE)),
                info->mute != 0};
            return;
        }
        self->looked();
    }

    static void onModuleInfo(pa_context*, const pa_module_info* info, int eol, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (eol == 0 && info) {
            if (std::strcmp(info->name, kDbusModule) == 0) self->dbusModules.insert(info->index);
            return;
        }
        self->looked();
    }

    void onEvent(unsigned facility, unsigned kind, uint32_t index) {
        const bool removed = kind == PA_SUBSCRIPTION_EVENT_REMOVE;
        if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
            keep(pa_context_get_server_info(context(), onServerInfo, this));
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && removed) {
            sinkRemoved(index);
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && kind == PA_SUBSCRIPTION_EVENT_CHANGE &&
                   (index == ownSinkIndex() || index == indexOf(loadedMaster))) {
            keep(pa_context_get_sink_info_by_index(context(), index, onSinkChanged, this));
        } else if (facility == PA_SUBSCRIPTION_EVENT_SINK && kind == PA_SUBSCRIPTION_EVENT_NEW) {
            // A sink's name and owner never change: only new ones are looked at. One that comes
            // while the first looks are out is waited for like them.
            if (queries > 0) ++queries;
            keep(pa_context_get_sink_info_by_index(context(), index, onSinkInfo, this));
        } else if (facility == PA_SUBSCRIPTION_EVENT_MODULE && removed &&
                   removingLeftover.erase(index)) {
            if (removingLeftover.empty()) route();
        } else if (facility == PA_SUBSCRIPTION_EVENT_MODULE && removed &&
                   dbusModules.erase(index)) {
            if (index == ourDbusModule) ourDbusModule = PA_INVALID_INDEX;
            if (dbusModules.empty()) bus.disconnect();
            route();
        }
    }

    // The filter sink shares its volume with the output it plays into, but not its mute: a mute
    // set on either (the default sink muted by the desktop, or the output by the window) is set
    // on the other too, so that every program reads the same and the sound is silent.
    static void onSinkChanged(pa_context*, const pa_sink_info* info, int eol, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (eol != 0 || !info) return;
        const auto it = self->sinks.find(info->index);
        if (it == self->sinks.end() || it->second.mute == (info->mute != 0)) return;
        it->second.mute = info->mute != 0;
        const uint32_t own = self->ownSinkIndex();
        self->mirrorMute(info->index, info->index == own ? self->indexOf(self->loadedMaster) : own);
    }

    void mirrorMute(uint32_t from, uint32_t to) {
        const auto source = sinks.find(from), target = sinks.find(to);
        if (source == sinks.end() || target == sinks.end() || from == to ||
            source->second.mute == target->second.mute)
            return;
        keep(pa_context_set_sink_mute_by_index(context(), to, source->second.mute, nullptr,
                                               nullptr));
    }

    void sinkRemoved(uint32_t index) {
        const auto it = sinks.find(index);
        if (it == sinks.end()) return;
        const uint32_t owner = it->second.ownerModule;
        sinks.erase(it);
        // A filter sink ends with its master (and with its module): it is loaded again in
        // front of the sink the user means now. The server reports the filter gone before
        // its master: the next look at the server comes after both.
        if (owner == module && module != PA_INVALID_INDEX) {
            module = PA_INVALID_INDEX;
            loadedMaster.clear();
            bus.disconnect();
            keep(pa_context_get_server_info(context(), onServerInfo, this));
            return;
        }
        if (synced) route();
    }

    // --- the rule, as the server reports and takes it ----------------------------------------

    void route() { q->route(*this); }

    Report report() const override {
        QStringList names;
        for (const auto& [index, sink] : sinks) names.append(sink.name);
        return {names, configured, current};
    }

    bool mayRoute() override {
        if (!synced || !ready() || loading || !removingLeftover.empty()) return false;
        if (pipeWire) {
            fail(QCoreApplication::translate("PulseToneFilter",
                                             "the server is PipeWire, not PulseAudio"));
            return false;
        }
        return !removeLeftover() && q->m_wantFilter;
    }

    // module-ladspa-sink plays into the master it is loaded with.
    bool loadsWithoutSink() const override { return false; }

    bool loaded(const QString& sink) override {
        if (dbusModules.empty()) {
            loadDbusModule();
            return false;
        }
        if (module == PA_INVALID_INDEX) {
            load(sink);
            return false;
        }
        const uint32_t own = ownSinkIndex();
        if (own == PA_INVALID_INDEX) return false;  // its sink is on its way
        if (!bus.isConnected()) {
            if (!bus.connectTo(QString::fromUtf8(pa_context_get_server(context())), own,
                               ownSink())) {
                fail(QCoreApplication::translate(
                    "PulseToneFilter", "the PulseAudio server's D-Bus socket does not answer"));
                return false;
            }
            mirrorMute(indexOf(sink), own);  // a new filter sink takes its output's mute
        }
        return true;
    }

    void playInto(const QString& sink) override {
        if (sink == loadedMaster) return;
        moveTo(sink);
        mirrorMute(indexOf(sink), ownSinkIndex());
    }

    void makeDefault() override {
        if (current != ownSink()) setDefault(ownSink());
    }

    uint32_t indexOf(const QString& name) const {
        for (const auto& [index, sink] : sinks)
            if (sink.name == name) return index;
        return PA_INVALID_INDEX;
    }

    uint32_t ownSinkIndex() const {
        for (const auto& [index, sink] : sinks)
            if (sink.name == ownSink() && sink.ownerModule == module) return index;
        return PA_INVALID_INDEX;
    }

    // A filter sink that an earlier run left (a crash, or a program killed, whatever process has
    // its id now): removed, with the D-Bus module that run loaded, so that ours is the only one.
    // One that a running copy of the program owns, or may own, is left alone: two filters would
    // take the default from each other, and the first one keeps it. True while that is on its
    // way.
    bool removeLeftover() {
        std::vector<const Sink*> leftovers;
        for (const auto& [index, sink] : sinks) {
            if (sink.name != ownSink() || sink.ownerModule == module) continue;
            if (sink.ownerModule == PA_INVALID_INDEX) {
                fail(ToneFilter::sinkOfAnotherProgram());
                return true;
            }
            if (sink.ownerProcess != getpid()) {
                switch (RunningCopy::prove(sink.ownerProcess)) {
                    case RunningCopy::Proof::Gone:
                        break;
                    case RunningCopy::Proof::Running:
                        q->m_inAnotherCopy = true;
                        fail(ToneFilter::filterOfAnotherCopy(sink.ownerProcess));
                        return true;
                    case RunningCopy::Proof::CannotTell:
                        q->m_inAnotherCopy = true;
                        fail(ToneFilter::filterOfSilentCopy(sink.ownerProcess));
                        return true;
                }
            }
            leftovers.push_back(&sink);
        }
        for (const Sink* sink : leftovers) {
            if (sink->name == current && q->m_firstLook) {
                // A sink kept by an earlier run is the user's; without one, the sink the
                // leftover played into is.
                defaultWasLeftover = true;
                configured = q->m_chosen.isEmpty() ? sink->master : QString();
            }
            unloadLeftover(sink->ownerModule);
            // Gone from our count at once: the filter must not count on it meanwhile.
            if (dbusModules.erase(sink->dbusModule)) unloadLeftover(sink->dbusModule);
        }
        return !leftovers.empty();
    }

    void unloadLeftover(uint32_t index) {
        removingLeftover.insert(index);
        unloadsAsked.push_back(index);
        keep(pa_context_unload_module(context(), index, onLeftoverUnloaded, this));
    }

    // The server answers in the order it was asked. A refused unload (the module went
    // meanwhile) brings no removal to wait for.
    static void onLeftoverUnloaded(pa_context*, int success, void* data) {
        auto* self = static_cast<Impl*>(data);
        const uint32_t index = self->unloadsAsked.front();
        self->unloadsAsked.pop_front();
        if (!success && self->removingLeftover.erase(index) && self->removingLeftover.empty())
            self->route();
    }

    void loadDbusModule() {
        if (dbusLoading) return;
        dbusLoading = true;
        keep(pa_context_load_module(context(), kDbusModule, "", onDbusLoaded, this));
    }

    static void onDbusLoaded(pa_context*, uint32_t index, void* data) {
        auto* self = static_cast<Impl*>(data);
        self->dbusLoading = false;
        if (index == PA_INVALID_INDEX)
            return self->fail(QCoreApplication::translate(
                "PulseToneFilter",
                "the PulseAudio server cannot load module-dbus-protocol, which changes the gains"));
        self->ourDbusModule = index;
        self->dbusModules.insert(index);
        self->route();
    }

    void load(const QString& master) {
        plugin = TonePlugin::path();
        if (plugin.isEmpty()) return fail(TonePlugin::missingReason());
        QStringList values;
        for (double v : controlsOf(q->m_gains)) values << QString::number(v);
        // The master is named by its index, so no sink name is ever read as module arguments.
        const QByteArray args =
            QStringLiteral(
                "sink_name=%1 sink_master=%2 plugin=%3 label=%4 control=%5 "
                "sink_properties=\"device.description='Quillotrope tone' %6=%7%8\"")
                .arg(ownSink())
                .arg(indexOf(master))
                .arg(quotedArgument(plugin), QLatin1String(TonePlugin::kLabel),
                     values.join(QLatin1Char(',')), QLatin1String(kOwnerProperty))
                .arg(getpid())
                .arg(ourDbusModule == PA_INVALID_INDEX
                         ? QString()
                         : QStringLiteral(" %1=%2")
                               .arg(QLatin1String(kDbusModuleProperty))
                               .arg(ourDbusModule))
                .toUtf8();
        loading = true;
        loadedMaster = master;
        keep(pa_context_load_module(context(), "module-ladspa-sink", args.constData(), onLoaded,
                                    this));
    }

    static void onLoaded(pa_context*, uint32_t index, void* data) {
        auto* self = static_cast<Impl*>(data);
        self->loading = false;
        if (index == PA_INVALID_INDEX && self->indexOf(self->loadedMaster) == PA_INVALID_INDEX) {
            // The master went while the filter was on its way: in front of the next one.
            self->loadedMaster.clear();
            return self->route();
        }
        if (index == PA_INVALID_INDEX)
            return self->fail(
                QCoreApplication::translate(
                    "PulseToneFilter",
                    "the PulseAudio server cannot load module-ladspa-sink with the tone plugin %1")
                    .arg(self->plugin));
        self->module = index;
        self->route();
    }

    // Moves the filter's own stream into another master.
    void moveTo(const QString& master) {
        loadedMaster = master;
        keep(pa_context_get_sink_input_info_list(context(), onSinkInput, this));
    }

    static void onSinkInput(pa_context* c, const pa_sink_input_info* info, int eol, void* data) {
        auto* self = static_cast<Impl*>(data);
        if (eol != 0 || !info || info->owner_module != self->module) return;
        self->keep(pa_context_move_sink_input_by_name(
            c, info->index, self->loadedMaster.toUtf8().constData(), nullptr, nullptr));
    }

    void setDefault(const QString& sink) {
        keep(pa_context_set_default_sink(context(), sink.toUtf8().constData(), nullptr, nullptr));
    }

    void fail(const QString& reason) {
        if (!q->noteFailure(reason)) return;
        bus.disconnect();
        if (context() && ready()) {
            const auto undo = [this](pa_operation* op) {
                if (!op) return;
                ++cleanup;
                keep(op);
            };
            if (current == ownSink() && !q->m_playing.isEmpty())
                undo(pa_context_set_default_sink(context(), q->m_playing.toUtf8().constData(),
                                                 onCleaned, this));
            for (uint32_t* m : {&module, &ourDbusModule}) {
                if (*m != PA_INVALID_INDEX)
                    undo(pa_context_unload_module(context(), *m, onCleaned, this));
                *m = PA_INVALID_INDEX;
            }
        }
        if (q->m_running) {
            QTimer::singleShot(0, q, [this] {
                finishCleanup();
                disconnect();
            });
            q->setPlayingSink(QString());  // the volume follows the default sink again
            emit q->failed(reason);
        }
    }

    static void onCleaned(pa_context*, int, void* data) { --static_cast<Impl*>(data)->cleanup; }

    // Lets the server have what a failure undoes before the connection goes.
    void finishCleanup() {
        connection->runUntil([this] { return cleanup <= 0 || !ready(); }, kStopTimeoutMs);
        cleanup = 0;
    }

    // --- waiting ---------------------------------------------------------------------------

    static void onAck(pa_context*, int success, void* data) {
        auto* ack = static_cast<Ack*>(data);
        ack->done = true;
        ack->ok = success != 0;
    }

    bool await(pa_operation* op, Ack& ack) {
        if (!op) return false;
        connection->runUntil([&] { return ack.done || !ready(); }, kStopTimeoutMs);
        if (!ack.done) pa_operation_cancel(op);
        pa_operation_unref(op);
        return ack.ok;
    }
};

PulseToneFilter::PulseToneFilter(std::shared_ptr<PulseConnection> connection, QObject* parent)
    : ToneFilter(kLongestGainSpacingMs, parent),
      d(std::make_unique<Impl>(this, std::move(connection))) {}

PulseToneFilter::~PulseToneFilter() {
    stop();
}

bool PulseToneFilter::restoreStaleDefault(const QString& savedUserSink,
                                          std::shared_ptr<PulseConnection> connection) {
    PulseToneFilter probe(std::move(connection));
    return probe.giveBackStaleDefault(savedUserSink);
}

bool PulseToneFilter::connectServer() {
    if (d->connect()) return true;
    m_error = QCoreApplication::translate("PulseToneFilter", "no PulseAudio server answers");
    return false;
}

bool PulseToneFilter::awaitFilter(int timeoutMs) {
    if (d->connection->runUntil(
            [this] {
                return !m_playing.isEmpty() || m_failedForGood || d->connection->hasFailed();
            },
            timeoutMs) &&
        !m_playing.isEmpty())
        return true;
    if (m_error.isEmpty())
        m_error =
            d->ready()
                ? QCoreApplication::translate("PulseToneFilter",
                                              "PulseAudio did not set up the filter in time")
                : QCoreApplication::translate("PulseToneFilter", "no PulseAudio server answers");
    return false;
}

bool PulseToneFilter::awaitSinks(int timeoutMs) {
    return d->connection->runUntil([this] { return d->synced || d->connection->hasFailed(); },
                                   timeoutMs) &&
           d->synced;
}

bool PulseToneFilter::giveBackStale(const QString& savedUserSink) {
    const bool stale = d->current == ownSink();
    d->connection->runUntil([this] { return d->removingLeftover.empty() || !d->ready(); },
                            kStopTimeoutMs);
    bool done = d->ready() && !m_failedForGood;
    if (done && stale && d->indexOf(savedUserSink) != PA_INVALID_INDEX) {
        Ack ack;
        done = d->await(pa_context_set_default_sink(
                            d->context(), savedUserSink.toUtf8().constData(), Impl::onAck, &ack),
                        ack);
    }
    return done;
}

bool PulseToneFilter::handBack() {
    if (!d->ready()) return false;
    bool gaveBack = false;
    // The user's sink becomes the default first, so that the streams follow it there before the
    // filter goes; whatever is left on the filter the server moves on. A chosen sink that is
    // away is the server's to pick a default for.
    if (!m_chosen.isEmpty() && d->indexOf(m_chosen) != PA_INVALID_INDEX) {
        Ack ack;
        gaveBack = d->await(pa_context_set_default_sink(d->context(), m_chosen.toUtf8().constData(),
                                                        Impl::onAck, &ack),
                            ack);
    }
    if (d->module != PA_INVALID_INDEX) {
        Ack ack;
        const bool removed =
            d->await(pa_context_unload_module(d->context(), d->module, Impl::onAck, &ack), ack);
        gaveBack = gaveBack || (removed && !m_playing.isEmpty());
    }
    if (d->ourDbusModule != PA_INVALID_INDEX) {
        d->bus.disconnect();
        Ack ack;
        d->await(pa_context_unload_module(d->context(), d->ourDbusModule, Impl::onAck, &ack), ack);
    }
    return gaveBack;
}

void PulseToneFilter::finishUndoing() {
    d->finishCleanup();
}

void PulseToneFilter::shutDown() {
    d->disconnect();
}

bool PulseToneFilter::hasContext() const {
    return d->attached;
}

void PulseToneFilter::applyGains() {
    d->bus.setControls(controlsOf(m_gains));  // while the server is away, the next load has them
    d->paceByLatency();
}
