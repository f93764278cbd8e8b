#include "mixer/tone/PipeWireToneFilter.h"

#include <pipewire/extensions/metadata.h>
#include <pipewire/impl-module.h>
#include <pipewire/pipewire.h>
#include <spa/param/props.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <utility>

#include "mixer/tone/ToneFilterFormat.h"
#include "mixer/tone/TonePlugin.h"

namespace {

constexpr size_t kMaxEchoes = 32;
// Each new gain or shown volume passes from this program through the daemon to the session
// manager and pipewire-pulse, about a millisecond of their CPU: sent at most about once in
// two graph cycles of 1024 frames at 48 kHz (the stage glides to it in a few ms anyway).
constexpr int kSendSpacingMs = 30;

constexpr const char* kDefaultSinkKey = "default.audio.sink";
constexpr const char* kConfiguredSinkKey = "default.configured.audio.sink";

const QString kOwnSink = ToneFilter::sinkName();

QString lookup(const spa_dict* props, const char* key) {
    const char* v = props ? spa_dict_lookup(props, key) : nullptr;
    return v ? QString::fromUtf8(v) : QString();
}

QString refusedReason(int code) {
    return QCoreApplication::translate("PipeWireToneFilter",
                                       "PipeWire's filter-chain module refused the filter (%1)")
        .arg(QString::fromLocal8Bit(strerror(code)));
}

}  // namespace

struct PipeWireToneFilter::Impl : ToneFilter::Server {
    PipeWireToneFilter* q;

    pw_loop* loop = nullptr;
    pw_context* context = nullptr;
    QSocketNotifier* notifier = nullptr;
    pw_core* core = nullptr;
    spa_hook coreHook{};
    pw_registry* registry = nullptr;
    spa_hook registryHook{};
    pw_metadata* metadata = nullptr;
    spa_hook metadataHook{};
    uint32_t metadataId = SPA_ID_INVALID;
    // A node named like one of ours, bound to read its full properties (the registry does not
    // list the link group): ours when the link group is this process's.
    struct NamedNode {
        Impl* self;
        uint32_t id;
        bool capture;
        pw_node* proxy = nullptr;
        spa_hook hook{};
        bool known = false;        // its properties came
        QString otherOwner;        // a link group that is not ours: another program's node
        uint32_t formatFlags = 0;  // how its info last listed its format
    };
    std::list<NamedNode> namedNodes;
    NamedNode* capture = nullptr;  // the filter's input, where its gains are set
    uint32_t playbackId = SPA_ID_INVALID;
    pw_impl_module* module = nullptr;
    spa_hook moduleHook{};
    QString pluginFile;        // the plugin the loaded filter runs
    uint32_t checkedRate = 0;  // the rate it was last found to give an instance at
    int formatSeq = -1;        // the latest ask for the filter's format

    std::map<uint32_t, QString> sinks;  // the server's sinks by id, ours included
    QString configured, current;        // the default sinks the metadata names
    QString loadedTarget;
    const QString linkGroup = QStringLiteral("quillotrope-tone-%1").arg(getpid());

    std::deque<Gains> echoes;  // states we set that the node may still report back
    // The real sink's volume as last shown on the filter sink (none yet: the node's own volume
    // is not the user's), and what it may still report back of what was shown.
    std::optional<SinkVolume> shownVolume;
    std::deque<SinkVolume> volumeEchoes;
    bool volumeShown = false;  // the filter node reported a volume shown on it
    bool startReported = false;  // the node's first report, of what it held when bound, came
    int syncSeq = -1;
    bool synced = false;  // the latest round trip came back: the picture is complete

    explicit Impl(PipeWireToneFilter* owner) : q(owner) {}

    // --- the loop on Qt's event loop -------------------------------------------------------

    bool createContext() {
        static const bool initialised = (pw_init(nullptr, nullptr), true);
        (void)initialised;
        loop = pw_loop_new(nullptr);
        if (!loop) return false;
        context = pw_context_new(loop,
                                 pw_properties_new(PW_KEY_APP_NAME, "Quillotrope",
                                                   PW_KEY_CONFIG_NAME, "client.conf", nullptr),
                                 0);
        if (!context) return false;
        pw_loop_enter(loop);
        notifier = new QSocketNotifier(pw_loop_get_fd(loop), QSocketNotifier::Read, q);
        QObject::connect(notifier, &QSocketNotifier::activated, q,
                         [this] { pw_loop_iterate(loop, 0); });
        return true;
    }

    void destroyContext() {
        disconnect();
        delete notifier;
        notifier = nullptr;
        if (context) {
            pw_context_destroy(context);
            context = nullptr;
        }
        if (loop) {
            pw_loop_leave(loop);
            pw_loop_destroy(loop);
            loop = nullptr;
        }
    }

    template <typename Done>
    bool waitUntil(Done done, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0 || !core) return done();
            pw_loop_iterate(loop, int(left));
        }
        return true;
    }

    bool roundTrip(int timeoutMs) {
        if (!core) return false;
        synced = false;
        syncSeq = pw_core_sync(core, PW_ID_CORE, syncSeq);
        return waitUntil([this] { return synced; }, timeoutMs);
    }

    // --- connection ------------------------------------------------------------------------

    bool connect() {
        core = pw_context_connect(context, nullptr, 0);
        if (!core) return false;
        static const pw_core_events coreEvents = [] {
            pw_core_events e{};
            e.version = PW_VERSION_CORE_EVENTS;
            e.done = onDone;
            e.error = onError;
            return e;
        }();
        pw_core_add_listener(core, &coreHook, &coreEvents, this);
        registry = pw_core_get_registry(core, PW_VERSION_REGISTRY, 0);
        static const pw_registry_events registryEvents = {
            .version = PW_VERSION_REGISTRY_EVENTS,
            .global = onGlobal,
            .global_remove = onGlobalRemove,
        };
        pw_registry_add_listener(registry, &registryHook, &registryEvents, this);
        synced = false;
        syncSeq = pw_core_sync(core, PW_ID_CORE, 0);
        return true;
    }

    void unloadModule() {
        if (!module) return;
        spa_hook_remove(&moduleHook);
        pw_impl_module* m = module;
        module = nullptr;
        pw_impl_module_destroy(m);
    }

    void disconnect() {
        unloadModule();
        while (!namedNodes.empty()) dropNamedNode(namedNodes.begin());
        dropMetadata();
        if (registry) {
            spa_hook_remove(&registryHook);
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(registry));
            registry = nullptr;
        }
        if (core) {
            spa_hook_remove(&coreHook);
            pw_core_disconnect(core);
            core = nullptr;
        }
        sinks.clear();
        playbackId = SPA_ID_INVALID;
        synced = false;
    }

    // The session manager went away (it restarts): the filter is made again, so that the next
    // one finds it new and links it as it links any new sink; a filter it adopted from the one
    // before is left unlinked.
    void lostSessionManager() {
        dropMetadata();
        unloadModule();
        if (synced) route();
    }

    // What the session manager's defaults said and what the filter asked of them are
    // forgotten; the next defaults object is bound when it comes.
    void dropMetadata() {
        if (metadata) {
            spa_hook_remove(&metadataHook);
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(metadata));
            metadata = nullptr;
        }
        metadataId = SPA_ID_INVALID;
        configured.clear();
        current.clear();
        loadedTarget.clear();
    }

    void lostServer() {
        disconnect();
        if (!q->m_stopping && !q->m_failedForGood) q->m_retry.start();
    }

    static void onDone(void* data, uint32_t id, int seq) {
        auto* self = static_cast<Impl*>(data);
        if (id != PW_ID_CORE || seq != self->syncSeq) return;
        self->synced = true;
        self->route();
    }

    static void onError(void* data, uint32_t id, int seq, int res, const char* message) {
        auto* self = static_cast<Impl*>(data);
        if (id == PW_ID_CORE && res == -EPIPE) {
            // Not from inside the core's own callback: the core goes with the connection.
            QTimer::singleShot(0, self->q, [self] { self->lostServer(); });
        } else if (self->capture && seq != self->formatSeq &&  // a format gone meanwhile
                   id == pw_proxy_get_id(reinterpret_cast<pw_proxy*>(self->capture->proxy))) {
            const QString reason =
                QCoreApplication::translate("PipeWireToneFilter",
                                            "PipeWire refused the tone filter's gains (%1)")
                    .arg(QString::fromUtf8(message ? message : strerror(-res)));
            QTimer::singleShot(0, self->q, [self, reason] { self->fail(reason); });
        }
    }

    void fail(const QString& reason) {
        if (!q->noteFailure(reason)) return;
        giveBack();
        disconnect();
        emit q->failed(reason);
    }

    // --- what the server has ---------------------------------------------------------------

    static void onGlobal(void* data, uint32_t id, uint32_t, const char* type, uint32_t,
                         const spa_dict* props) {
        auto* self = static_cast<Impl*>(data);
        if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0) {
            self->addNode(id, props);
        } else if (std::strcmp(type, PW_TYPE_INTERFACE_Metadata) == 0 &&
                   lookup(props, PW_KEY_METADATA_NAME) == QLatin1String("default") &&
                   !self->metadata) {
            self->bindMetadata(id);
        } else if (std::strcmp(type, PW_TYPE_INTERFACE_Link) == 0) {
            self->addLink(props);
        }
    }

    // A link from the filter's output into another sink than the one it plays into, which is
    // still there: someone moved the stream (a sink that went takes its links along first).
    void addLink(const spa_dict* props) {
        bool ok = false;
        const uint32_t from = lookup(props, PW_KEY_LINK_OUTPUT_NODE).toUInt(&ok);
        if (!ok || from != playbackId || q->m_playing.isEmpty()) return;
        const auto into = sinks.find(lookup(props, PW_KEY_LINK_INPUT_NODE).toUInt());
        if (into == sinks.end() || into->second == q->m_playing) return;
        bool playingThere = false;
        for (const auto& [sinkId, name] : sinks)
            playingThere = playingThere || name == q->m_playing;
        if (!playingThere) return;
        QTimer::singleShot(0, q, [q = q, sink = into->second] {
            if (sink != q->m_playing) emit q->movedElsewhere(sink);
        });
    }

    void addNode(uint32_t id, const spa_dict* props) {
        const QString name = lookup(props, PW_KEY_NODE_NAME);
        if (name == kOwnSink || name == ToneFilterFormat::outputName(kOwnSink))
            bindNamedNode(id, name == kOwnSink);
        if (lookup(props, PW_KEY_MEDIA_CLASS) != QLatin1String("Audio/Sink")) return;
        sinks[id] = name;
        if (synced) route();
    }

    static void onGlobalRemove(void* data, uint32_t id) {
        auto* self = static_cast<Impl*>(data);
        if (id == self->metadataId) return self->lostSessionManager();
        if (id == self->playbackId) self->playbackId = SPA_ID_INVALID;
        for (auto it = self->namedNodes.begin(); it != self->namedNodes.end(); ++it) {
            if (it->id == id) {
                self->dropNamedNode(it);
                break;
            }
        }
        if (self->sinks.erase(id) && self->synced) self->route();
    }

    void bindNamedNode(uint32_t id, bool isCapture) {
        auto* proxy = static_cast<pw_node*>(
            pw_registry_bind(registry, id, PW_TYPE_INTERFACE_Node, PW_VERSION_NODE, 0));
        if (!proxy) return;
        NamedNode& n =
            namedNodes.emplace_back(NamedNode{this, id, isCapture, proxy, {}, false, {}});
        static const pw_node_events events = [] {
            pw_node_events e{};
            e.version = PW_VERSION_NODE_EVENTS;
            e.info = onNodeInfo;
            e.param = onParam;
            return e;
        }();
        pw_node_add_listener(proxy, &n.hook, &events, &n);
    }

    void dropNamedNode(std::list<NamedNode>::iterator it) {
        if (capture == &*it) capture = nullptr;
        spa_hook_remove(&it->hook);
        pw_proxy_destroy(reinterpret_cast<pw_proxy*>(it->proxy));
        namedNodes.erase(it);
    }

    static void onNodeInfo(void* data, const pw_node_info* info) {
        auto* n = static_cast<NamedNode*>(data);
        Impl* self = n->self;
        if (!info) return;
        if (n->known && n->otherOwner.isEmpty() && (info->change_mask & PW_NODE_CHANGE_MASK_PARAMS))
            self->askFormat(*n, *info);
        if (!(info->change_mask & PW_NODE_CHANGE_MASK_PROPS)) return;
        n->known = true;
        if (const QString group = lookup(info->props, PW_KEY_NODE_LINK_GROUP);
            group != self->linkGroup) {
            n->otherOwner = group.isEmpty() ? QStringLiteral("?") : group;
            if (self->synced) self->route();
            return;
        }
        if (!n->capture) {
            self->playbackId = n->id;
            if (self->q->m_playing != self->loadedTarget) self->setTarget(self->q->m_playing);
        } else if (!self->capture) {
            self->capture = n;
            uint32_t ids[] = {SPA_PARAM_Props};
            pw_node_subscribe_params(n->proxy, ids, 1);
            if (self->echoes.empty() || !(self->echoes.back() == self->q->m_gains))
                self->sendGains();
            // What it reports first is its own start; what the node before it was shown it
            // never reports.
            self->volumeShown = self->startReported = false;
            self->volumeEchoes.clear();
            if (self->shownVolume) self->sendVolume(*self->shownVolume);
        }
    }

    void bindMetadata(uint32_t id) {
        metadataId = id;
        metadata = static_cast<pw_metadata*>(
            pw_registry_bind(registry, id, PW_TYPE_INTERFACE_Metadata, PW_VERSION_METADATA, 0));
        if (!metadata) return;
        static const pw_metadata_events events = {
            .version = PW_VERSION_METADATA_EVENTS,
            .property = onProperty,
        };
        pw_metadata_add_listener(metadata, &metadataHook, &events, this);
        // The decisions wait for its properties: one more round trip.
        synced = false;
        syncSeq = pw_core_sync(core, PW_ID_CORE, syncSeq);
    }

    static int onProperty(void* data, uint32_t subject, const char* key, const char*,
                          const char* value) {
        auto* self = static_cast<Impl*>(data);
        if (subject != PW_ID_CORE) return 0;
        if (!key) {  // all cleared
            self->configured.clear();
            self->current.clear();
        } else if (std::strcmp(key, kConfiguredSinkKey) == 0) {
            self->configured = ToneFilterFormat::sinkOfDefault(value);
        } else if (std::strcmp(key, kDefaultSinkKey) == 0) {
            self->current = ToneFilterFormat::sinkOfDefault(value);
        } else {
            return 0;
        }
        if (self->synced) self->route();
        return 0;
    }

    void setConfigured(const QString& sink) {
        if (!metadata) return;
        if (sink.isEmpty()) {
            pw_metadata_set_property(metadata, PW_ID_CORE, kConfiguredSinkKey, nullptr, nullptr);
            return;
        }
        pw_metadata_set_property(metadata, PW_ID_CORE, kConfiguredSinkKey, "Spa:String:JSON",
                                 ToneFilterFormat::defaultOfSink(sink).constData());
    }

    void setTarget(const QString& sink) {
        if (!metadata || playbackId == SPA_ID_INVALID || sink.isEmpty()) return;
        loadedTarget = sink;
        pw_metadata_set_property(metadata, playbackId, "target.object", nullptr,
                                 sink.toUtf8().constData());
    }

    // --- the rule, as the server reports and takes it ----------------------------------------

    void route() { q->route(*this); }

    // Only the configured default is the user's: the server's own pick, while the chosen sink
    // is away, is never taken for their choice.
    Report report() const override {
        QStringList names;
        for (const auto& [id, name] : sinks) names.append(name);
        return {names, configured, current};
    }

    bool mayRoute() override {
        if (!synced || !q->m_wantFilter) return false;
        if (!module && !namedNodesKnown()) return false;  // whose they are decides
        bool anotherCopy = false;
        if (const QString why = whyNotOurs(&anotherCopy); !module && !why.isEmpty()) {
            // Nothing of ours is loaded yet and the default is the other filter's to keep.
            if (q->noteFailure(why)) q->m_inAnotherCopy = anotherCopy;
            if (q->m_running) emit q->failed(why);
            return false;
        }
        return true;
    }

    // filter-chain's output without a target plays where the session manager links it.
    bool loadsWithoutSink() const override { return true; }

    bool loaded(const QString& sink) override {
        if (module || load(sink)) return true;
        giveBack();
        q->m_failedForGood = true;
        if (q->m_running) emit q->failed(q->m_error);
        return false;
    }

    void playInto(const QString& sink) override {
        if (sink != loadedTarget) setTarget(sink);
    }

    void makeDefault() override {
        if (metadata && configured != kOwnSink) setConfigured(kOwnSink);
    }

    bool namedNodesKnown() const {
        return std::all_of(namedNodes.begin(), namedNodes.end(),
                           [](const NamedNode& n) { return n.known; });
    }

    // Why a sink of our name is not ours to filter with: another copy of the program runs its
    // filter there (its link group names it), or it is someone else's. Empty when none is there.
    // A node lives only as long as its program: on PipeWire a filter is never left behind.
    QString whyNotOurs(bool* anotherCopy = nullptr) const {
        static const QString prefix = QStringLiteral("quillotrope-tone-");
        for (const NamedNode& n : namedNodes) {
            if (!n.capture || n.otherOwner.isEmpty()) continue;
            if (anotherCopy) *anotherCopy = n.otherOwner.startsWith(prefix);
            return n.otherOwner.startsWith(prefix)
                       ? ToneFilter::filterOfAnotherCopy(
                             n.otherOwner.mid(prefix.size()).toLongLong())
                       : ToneFilter::sinkOfAnotherProgram();
        }
        return {};
    }

    // Makes the user's sink the configured default again when the filter's is (a sink that is
    // away the server gives back when it returns; with none chosen the server picks). True
    // when the user's sink is the default now (or was never taken).
    bool giveBack() {
        if (!metadata) return false;
        if (configured == kOwnSink) setConfigured(q->m_chosen);
        return true;
    }

    bool load(const QString& target) {
        const QString plugin = TonePlugin::path();
        if (plugin.isEmpty()) {
            q->m_error = TonePlugin::missingReason();
            return false;
        }
        const QString args =
            ToneFilterFormat::moduleArguments(kOwnSink, linkGroup, target, plugin, q->m_gains);
        errno = 0;
        module = pw_context_load_module(context, "libpipewire-module-filter-chain",
                                        args.toUtf8().constData(), nullptr);
        if (!module) {
            const int code = errno;
            q->m_error = code == ENOENT
                             ? QCoreApplication::translate(
                                   "PipeWireToneFilter", "PipeWire has no filter-chain module here")
                             : refusedReason(code ? code : EINVAL);
            return false;
        }
        static const pw_impl_module_events events = [] {
            pw_impl_module_events e{};
            e.version = PW_VERSION_IMPL_MODULE_EVENTS;
            e.destroy = onModuleDestroy;
            return e;
        }();
        pw_impl_module_add_listener(module, &moduleHook, &events, this);
        loadedTarget = target;
        pluginFile = plugin;
        checkedRate = 0;
        echoes.assign(1, q->m_gains);
        return true;
    }

    static void onModuleDestroy(void* data) {
        // The module ends itself when its own connection to the server breaks.
        auto* self = static_cast<Impl*>(data);
        spa_hook_remove(&self->moduleHook);
        self->module = nullptr;
    }

    // --- the gains -------------------------------------------------------------------------

    void sendGains() {
        if (!capture) return;
        const QByteArray param = ToneFilterFormat::gainsParam(q->m_gains);
        pw_node_set_param(capture->proxy, SPA_PARAM_Props, 0,
                          reinterpret_cast<const spa_pod*>(param.constData()));
        echoes.push_back(q->m_gains);
        if (echoes.size() > kMaxEchoes) echoes.pop_front();
    }

    // --- the volume ------------------------------------------------------------------------

    void sendVolume(const SinkVolume& volume) {
        shownVolume = volume;
        if (!capture) return;
        const QByteArray param = ToneFilterFormat::volumeParam(volume);
        pw_node_set_param(capture->proxy, SPA_PARAM_Props, 0,
                          reinterpret_cast<const spa_pod*>(param.constData()));
        volumeEchoes.push_back(volume);
        if (volumeEchoes.size() > kMaxEchoes) volumeEchoes.pop_front();
    }

    void reportedVolume(const ToneFilterFormat::ReportedVolume& r) {
        const SinkVolume& now = r.shown;
        // Its own start may equal a volume shown after the one it reports next, which would
        // then be taken for another program's.
        if (!std::exchange(startReported, true)) return;
        // What we show comes back one by one, never applied by the filter sink itself.
        for (auto it = volumeEchoes.begin(); it != volumeEchoes.end() && !r.applied; ++it) {
            if (it->sameAs(now)) {
                volumeEchoes.erase(volumeEchoes.begin(), it);
                volumeShown = true;
                return;
            }
        }
        if (!volumeShown) return;  // its own start, before what we show arrives
        const bool moved = !shownVolume->sameAs(now);
        // Set by another program on the default sink (even to the value it shows), and applied
        // by the filter sink meanwhile: back to unity at once, and on to the real sink.
        if (moved || r.applied) sendVolume(now);
        if (!moved) return;
        // Not from inside PipeWire's callback: a handler's own event loop would re-enter it.
        QMetaObject::invokeMethod(
            q, [q = q, now] { emit q->volumeSetOnFilter(now); }, Qt::QueuedConnection);
    }

    // The format of one of the filter's nodes (both run at their graph's rate), asked for when
    // it is new: before the node has one, or subscribed to, it is an error. The output's is
    // listed even when the input cannot start.
    void askFormat(NamedNode& n, const pw_node_info& info) {
        for (uint32_t i = 0; i < info.n_params; ++i) {
            const spa_param_info& p = info.params[i];
            if (p.id != SPA_PARAM_Format || p.flags == std::exchange(n.formatFlags, p.flags))
                continue;
            if (p.flags & SPA_PARAM_INFO_READ)
                formatSeq = pw_node_enum_params(n.proxy, 0, SPA_PARAM_Format, 0, 1, nullptr);
        }
    }

    static void onParam(void* data, int, uint32_t id, uint32_t, uint32_t, const spa_pod* param) {
        auto* n = static_cast<NamedNode*>(data);
        Impl* self = n->self;
        if (!param) return;
        const QByteArrayView bytes(reinterpret_cast<const char*>(param), SPA_POD_SIZE(param));
        if (id == SPA_PARAM_Format) return self->formatSet(bytes);  // asked of our own nodes
        if (self->capture != n || id != SPA_PARAM_Props) return;
        if (const auto volume = ToneFilterFormat::volumeOfParam(bytes))
            self->reportedVolume(*volume);
        if (const auto now = ToneFilterFormat::gainsOfParam(bytes, self->q->m_gains))
            self->reported(*now);
    }

    // filter-chain makes the stage only when the filter starts, at the rate its graph runs; a
    // stage it cannot make leaves the filter sink swallowing all that plays into it, and the
    // server is never told. The same plugin, asked here at that rate, says whether it can.
    void formatSet(QByteArrayView format) {
        const std::optional<uint32_t> rate = ToneFilterFormat::rateOfFormat(format);
        if (!rate || *rate == checkedRate) return;
        checkedRate = *rate;
        if (TonePlugin::instantiates(pluginFile, *rate)) return;
        const QString reason = refusedReason(ENOMEM);
        // Not from inside PipeWire's callback: the failure unloads the module.
        QTimer::singleShot(0, q, [this, reason] { fail(reason); });
    }

    void reported(const ToneFilterFormat::ReportedGains& r) {
        const Gains now = r.applied;
        if (!r.asSet) {
            // Another program set what the tone stage does not take as it stands: the node is
            // given what the stage applies, and the window shows it.
            if (!(now == q->m_gains)) {
                q->m_gains = now;
                emit q->gainsChanged(now);
            }
            echoes.clear();
            sendGains();
            return;
        }
        // Our own settings come back one by one; anything else was set by someone else.
        for (auto it = echoes.begin(); it != echoes.end(); ++it) {
            if (*it == now) {
                echoes.erase(echoes.begin(), it);
                return;
            }
        }
        echoes.assign(1, now);
        if (now == q->m_gains) return;
        q->m_gains = now;
        emit q->gainsChanged(now);
    }
};

PipeWireToneFilter::PipeWireToneFilter(QObject* parent)
    : ToneFilter(kSendSpacingMs, parent),
      d(std::make_unique<Impl>(this)),
      m_volumeSend(kSendSpacingMs, [this] {
          if (m_volumeOwed) d->sendVolume(*m_volumeOwed);
          m_volumeOwed.reset();
      }) {}

PipeWireToneFilter::~PipeWireToneFilter() {
    stop();
}

bool PipeWireToneFilter::restoreStaleDefault(const QString& savedUserSink) {
    PipeWireToneFilter probe;
    return probe.giveBackStaleDefault(savedUserSink);
}

bool PipeWireToneFilter::connectServer() {
    if (!d->createContext()) {
        m_error = QCoreApplication::translate("PipeWireToneFilter",
                                              "PipeWire could not be set up in this program");
        return false;
    }
    if (!d->connect()) {
        m_error = QCoreApplication::translate("PipeWireToneFilter", "no PipeWire server answers");
        return false;
    }
    return true;
}

void PipeWireToneFilter::reconnect() {
    if (!d->connect()) m_retry.start();
}

bool PipeWireToneFilter::awaitFilter(int timeoutMs) {
    if (d->waitUntil([this] { return d->module || m_failedForGood; }, timeoutMs) && d->module)
        return true;
    if (m_error.isEmpty())
        m_error =
            QCoreApplication::translate("PipeWireToneFilter", "PipeWire did not answer in time");
    return false;
}

bool PipeWireToneFilter::awaitSinks(int timeoutMs) {
    return d->waitUntil([this] { return d->synced && d->namedNodesKnown(); }, timeoutMs);
}

bool PipeWireToneFilter::giveBackStale(const QString&) {
    // While another copy's filter is the default, the default is not stale.
    return d->whyNotOurs().isEmpty() && d->giveBack() && d->roundTrip(kStopTimeoutMs);
}

bool PipeWireToneFilter::handBack() {
    // Only a run whose filter played took the default.
    return d->core && !m_playing.isEmpty() && d->giveBack() && d->roundTrip(kStopTimeoutMs);
}

void PipeWireToneFilter::shutDown() {
    d->destroyContext();
}

bool PipeWireToneFilter::hasContext() const {
    return d->context != nullptr;
}

void PipeWireToneFilter::showVolume(const SinkVolume& volume) {
    const SinkVolume* last = m_volumeOwed     ? &*m_volumeOwed
                             : d->shownVolume ? &*d->shownVolume
                                              : nullptr;
    if (last && last->sameAs(volume)) return;
    m_volumeOwed = volume;
    m_volumeSend.request();
}

void PipeWireToneFilter::applyGains() {
    d->sendGains();
}
