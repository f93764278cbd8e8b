#include "mixer/pulse/QtPulseMainloop.h"

#include <poll.h>
#include <pulse/mainloop-api.h>
#include <pulse/timeval.h>

#include <QAbstractEventDispatcher>
#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <vector>

// The three event kinds libpulse asks for. A freed event is only marked dead while a dispatch
// is running, so that a callback that frees its own event (or another one) never pulls the
// ground from under the loop; the loop releases it when the outermost dispatch ends.

// The notifiers of one descriptor. libpulse frees its I/O event whenever its socket is both
// readable and writable and makes a new one right after the read: the new one takes over the
// notifiers of the one just freed, so that Qt polls the same as before and is not woken.
struct IoWatch {
    IoWatch(int fd) : read(fd, QSocketNotifier::Read), write(fd, QSocketNotifier::Write) {}
    QSocketNotifier read;
    QSocketNotifier write;
    pa_io_event* event = nullptr;  // the live event it serves; null while spare
};

struct pa_io_event {
    pa_io_event(QtPulseMainloop::Impl* l, int f, pa_io_event_cb_t cb, void* ud)
        : loop(l), fd(f), callback(cb), userdata(ud) {}
    QtPulseMainloop::Impl* loop;
    int fd;
    pa_io_event_flags_t events = PA_IO_EVENT_NULL;
    pa_io_event_cb_t callback;
    void* userdata;
    pa_io_event_destroy_cb_t destroy = nullptr;
    IoWatch* watch = nullptr;
    bool dead = false;
};

struct pa_time_event {
    pa_time_event(QtPulseMainloop::Impl* l, pa_time_event_cb_t cb, void* ud)
        : loop(l), callback(cb), userdata(ud) {}
    QtPulseMainloop::Impl* loop;
    pa_time_event_cb_t callback;
    void* userdata;
    pa_time_event_destroy_cb_t destroy = nullptr;
    QTimer timer;
    // The due time on the wall clock, handed to the callback and compared by runUntil(), which
    // does not depend on the Qt timer.
    timeval when{};
    // Cleared when the event fires, so that the Qt timer and runUntil() cannot both deliver the
    // same expiry.
    bool armed = false;
    bool dead = false;
};

struct pa_defer_event {
    pa_defer_event(QtPulseMainloop::Impl* l, pa_defer_event_cb_t cb, void* ud)
        : loop(l), callback(cb), userdata(ud) {}
    QtPulseMainloop::Impl* loop;
    pa_defer_event_cb_t callback;
    void* userdata;
    pa_defer_event_destroy_cb_t destroy = nullptr;
    // A new defer event is due without a call to deferEnable().
    bool enabled = true;
    bool dead = false;
};

struct QtPulseMainloop::Impl {
    QtPulseMainloop* owner;
    pa_mainloop_api api{};
    std::vector<pa_io_event*> ios;
    std::vector<std::unique_ptr<IoWatch>> watches;
    std::vector<pa_time_event*> times;
    std::vector<pa_defer_event*> defers;
    // Runs the defer events on the next turn of the loop when nothing made it block first.
    QTimer deferTimer;
    int depth = 0;  // dispatches running
    bool anyDead = false;
    bool notifiersStale = false;  // an I/O event changed during a dispatch
    // Rounds of what is ready at once after a dispatch; more waits for the notifiers.
    static constexpr int kSettleRounds = 32;

    explicit Impl(QtPulseMainloop* o) : owner(o) {
        api.userdata = this;
        api.io_new = ioNew;
        api.io_enable = ioEnable;
        api.io_free = ioFree;
        api.io_set_destroy = [](pa_io_event* e, pa_io_event_destroy_cb_t cb) { e->destroy = cb; };
        api.time_new = timeNew;
        api.time_restart = timeRestart;
        api.time_free = timeFree;
        api.time_set_destroy = [](pa_time_event* e, pa_time_event_destroy_cb_t cb) {
            e->destroy = cb;
        };
        api.defer_new = deferNew;
        api.defer_enable = deferEnable;
        api.defer_free = deferFree;
        api.defer_set_destroy = [](pa_defer_event* e, pa_defer_event_destroy_cb_t cb) {
            e->destroy = cb;
        };
        api.quit = [](pa_mainloop_api*, int) {};  // the Qt event loop is not ours to end
        deferTimer.setSingleShot(true);
        deferTimer.setInterval(0);
        QObject::connect(&deferTimer, &QTimer::timeout, owner, [this] { runDefers(); });
        // Running the defer events just before the loop blocks saves waiting for the timer. A
        // thread without a dispatcher at this point relies on deferTimer alone.
        if (auto* dispatcher = QAbstractEventDispatcher::instance(owner->thread()))
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, owner,
                             [this] { runDefers(); });
    }

    ~Impl() {
        // libpulse frees its events before the loop goes; whatever is left goes now.
        for (auto* e : ios) release(e);
        for (auto* e : times) release(e);
        for (auto* e : defers) release(e);
    }

    static Impl* of(pa_mainloop_api* a) { return static_cast<Impl*>(a->userdata); }

    // --- dispatching ---------------------------------------------------------------------

    struct Dispatch {
        Impl* loop;
        explicit Dispatch(Impl* l) : loop(l) { ++loop->depth; }
        ~Dispatch() {
            if (loop->depth == 1) loop->settle();
            if (--loop->depth > 0) return;
            if (loop->anyDead) loop->collect();
            if (loop->notifiersStale) loop->applyNotifiers();
        }
    };

    // libpulse reads a packet's header and its body in two reads, and switches its input off
    // and on around each one: left to the notifiers, every piece of every answer would cost a
    // turn of the Qt event loop and two changes of what it polls (each of which wakes it). So
    // after a dispatch the loop goes on with what is ready now, without waiting, and only then
    // hands the notifiers what libpulse wants.
    void settle() {
        for (int round = 0; round < kSettleRounds; ++round) {
            const bool deferred = anyDeferEnabled();
            if (deferred) runDefers();
            const std::vector<pa_io_event*> watched = ios;
            std::vector<pollfd> fds;
            for (pa_io_event* e : watched) {
                const short events = wantedPoll(e);
                fds.push_back(pollfd{events ? e->fd : -1, events, 0});  // -1: not polled
            }
            bool ran = deferred;
            if (::poll(fds.data(), fds.size(), 0) > 0) {
                for (size_t i = 0; i < fds.size(); ++i) {
                    const short r = fds[i].revents;
                    if (r & (POLLIN | POLLHUP | POLLERR))
                        ran = dispatchIo(watched[i], PA_IO_EVENT_INPUT) || ran;
                    if (r & POLLOUT) ran = dispatchIo(watched[i], PA_IO_EVENT_OUTPUT) || ran;
                }
            }
            if (!ran) return;
        }
    }

    static short wantedPoll(const pa_io_event* e) {
        short events = 0;
        if (!e->dead && (e->events & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP))) events |= POLLIN;
        if (!e->dead && (e->events & PA_IO_EVENT_OUTPUT)) events |= POLLOUT;
        return events;
    }

    bool anyDeferEnabled() const {
        return std::any_of(defers.begin(), defers.end(),
                           [](const pa_defer_event* e) { return !e->dead && e->enabled; });
    }

    // The notifiers as the live events want them; watches no event took over go.
    void applyNotifiers() {
        notifiersStale = false;
        std::erase_if(watches, [](const std::unique_ptr<IoWatch>& w) { return !w->event; });
        for (const auto& w : watches) {
            w->read.setEnabled(w->event->events & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP));
            w->write.setEnabled(w->event->events & PA_IO_EVENT_OUTPUT);
        }
    }

    bool dispatchIo(pa_io_event* e, pa_io_event_flags_t flags) {
        if (e->dead || !(e->events & flags)) return false;
        Dispatch guard(this);
        e->callback(&api, e, e->fd, flags, e->userdata);
        return true;
    }

    void fireTime(pa_time_event* e) {
        if (e->dead || !e->armed) return;
        Dispatch guard(this);
        // Disarmed before the callback, so that a callback which restarts its own event keeps the
        // new time.
        e->armed = false;
        e->timer.stop();
        e->callback(&api, e, &e->when, e->userdata);
    }

    void runDefers() {
        if (!anyDeferEnabled()) {  // before every sleep of the Qt event loop: mostly nothing
            deferTimer.stop();
            return;
        }
        Dispatch guard(this);
        deferTimer.stop();
        // Callbacks may add or free defer events: walk a copy (dead ones stay until collected).
        const std::vector<pa_defer_event*> current = defers;
        for (pa_defer_event* e : current)
            if (!e->dead && e->enabled) e->callback(&api, e, e->userdata);
    }

    void wakeDefers() {
        if (!deferTimer.isActive()) deferTimer.start();
    }

    // The destroy callback comes first because it receives the event, which must still exist.
    template <typename Event>
    void release(Event* e) {
        if (e->destroy) e->destroy(&api, e, e->userdata);
        delete e;
    }

    template <typename Event>
    void collectFrom(std::vector<Event*>& list) {
        // A partition keeps the dead pointers at the end of the list, where they can be collected;
        // std::remove_if would leave unspecified values there. Dead events leave the list before
        // they are released, since a destroy callback may add or free events and so change the
        // list.
        auto dead =
            std::stable_partition(list.begin(), list.end(), [](Event* e) { return !e->dead; });
        std::vector<Event*> gone(dead, list.end());
        list.erase(dead, list.end());
        for (Event* e : gone) release(e);
    }

    void collect() {
        // Cleared first, because a destroy callback that frees another event sets it again and
        // starts a nested collect().
        anyDead = false;
        collectFrom(ios);
        collectFrom(times);
        collectFrom(defers);
    }

    // Outside a dispatch the event is deleted before this returns, so callers must not touch it
    // afterwards.
    template <typename Event>
    void retire(Event* e) {
        e->dead = true;
        anyDead = true;
        if (depth == 0) collect();
    }

    // --- I/O events ----------------------------------------------------------------------

    static pa_io_event* ioNew(pa_mainloop_api* a, int fd, pa_io_event_flags_t events,
                              pa_io_event_cb_t cb, void* userdata) {
        Impl* self = of(a);
        auto* e = new pa_io_event(self, fd, cb, userdata);
        self->ios.push_back(e);
        const auto spare = std::find_if(
            self->watches.begin(), self->watches.end(),
            [fd](const std::unique_ptr<IoWatch>& w) { return !w->event && w->read.socket() == fd; });
        if (spare != self->watches.end()) {
            e->watch = spare->get();
        } else {
            e->watch = self->watches.emplace_back(std::make_unique<IoWatch>(fd)).get();
            IoWatch* w = e->watch;
            // A hang-up or an error reads as readable: libpulse's read then finds out which.
            QObject::connect(&w->read, &QSocketNotifier::activated, self->owner, [self, w] {
                if (w->event) self->dispatchIo(w->event, PA_IO_EVENT_INPUT);
            });
            QObject::connect(&w->write, &QSocketNotifier::activated, self->owner, [self, w] {
                if (w->event) self->dispatchIo(w->event, PA_IO_EVENT_OUTPUT);
            });
        }
        e->watch->event = e;
        ioEnable(e, events);
        return e;
    }

    // Inside a dispatch the notifiers follow once it ends (libpulse turns its input off and on
    // again around every read).
    static void ioEnable(pa_io_event* e, pa_io_event_flags_t events) {
        e->events = events;
        e->loop->notifiersStale = true;
        if (e->loop->depth == 0) e->loop->applyNotifiers();
    }

    static void ioFree(pa_io_event* e) {
        Impl* loop = e->loop;
        e->watch->event = nullptr;
        e->watch = nullptr;
        loop->notifiersStale = true;
        if (loop->depth == 0) loop->applyNotifiers();
        loop->retire(e);  // may release it at once
    }

    // --- time events ---------------------------------------------------------------------

    static void arm(pa_time_event* e, const timeval* tv) {
        // A null time means that the event stays but does not fire until it is given a new time.
        if (!tv) {
            e->armed = false;
            e->timer.stop();
            return;
        }
        e->when = *tv;
        e->armed = true;
        timeval now;
        // For example, 1500 microseconds become (1500 + 999) / 1000 = 2 ms. A time already past
        // gives 0 and fires on the next turn of the loop.
        pa_gettimeofday(&now);
        // Rounded up, so that the event never fires before its time.
        const pa_usec_t wait = pa_timeval_cmp(tv, &now) > 0 ? pa_timeval_diff(tv, &now) : 0;
        e->timer.start(int(std::min<pa_usec_t>((wait + 999) / 1000, 24 * 3600 * 1000)));
    }

    static pa_time_event* timeNew(pa_mainloop_api* a, const timeval* tv, pa_time_event_cb_t cb,
                                  void* userdata) {
        Impl* self = of(a);
        auto* e = new pa_time_event(self, cb, userdata);
        e->timer.setSingleShot(true);
        e->timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&e->timer, &QTimer::timeout, self->owner,
                         [self, e] { self->fireTime(e); });
        self->times.push_back(e);
        arm(e, tv);
        return e;
    }

    static void timeRestart(pa_time_event* e, const timeval* tv) { arm(e, tv); }

    static void timeFree(pa_time_event* e) {
        // Disarmed first, so that neither driver fires it while it waits to be collected.
        arm(e, nullptr);
        e->loop->retire(e);
    }

    // --- defer events --------------------------------------------------------------------

    static pa_defer_event* deferNew(pa_mainloop_api* a, pa_defer_event_cb_t cb, void* userdata) {
        Impl* self = of(a);
        auto* e = new pa_defer_event(self, cb, userdata);
        self->defers.push_back(e);
        self->wakeDefers();
        return e;
    }

    static void deferEnable(pa_defer_event* e, int enable) {
        e->enabled = enable != 0;
        if (e->enabled) e->loop->wakeDefers();
    }

    static void deferFree(pa_defer_event* e) {
        e->enabled = false;
        e->loop->retire(e);
    }

    // --- waiting without the Qt event loop -------------------------------------------------

    bool runUntil(const std::function<bool()>& done, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        while (!done()) {
            if (anyDeferEnabled()) runDefers();
            if (done() || deadline.hasExpired()) break;

            qint64 waitMs = deadline.remainingTime();
            timeval now;
            pa_gettimeofday(&now);
            for (pa_time_event* e : times) {
                if (e->dead || !e->armed) continue;
                const pa_usec_t left =
                    pa_timeval_cmp(&e->when, &now) > 0 ? pa_timeval_diff(&e->when, &now) : 0;
                waitMs = std::min<qint64>(waitMs, qint64((left + 999) / 1000));
            }
            const std::vector<pa_io_event*> watched = ios;
            std::vector<pollfd> fds;
            for (pa_io_event* e : watched) fds.push_back(pollfd{e->fd, wantedPoll(e), 0});
            if (::poll(fds.data(), fds.size(), int(waitMs)) < 0 && errno != EINTR) break;

            Dispatch guard(this);
            for (size_t i = 0; i < fds.size(); ++i) {
                const short r = fds[i].revents;
                if (r & (POLLIN | POLLHUP | POLLERR)) dispatchIo(watched[i], PA_IO_EVENT_INPUT);
                if (r & POLLOUT) dispatchIo(watched[i], PA_IO_EVENT_OUTPUT);
            }
            pa_gettimeofday(&now);
            const std::vector<pa_time_event*> timers = times;
            for (pa_time_event* e : timers)
                if (!e->dead && e->armed && pa_timeval_cmp(&e->when, &now) <= 0) fireTime(e);
        }
        return done();
    }
};

QtPulseMainloop::QtPulseMainloop(QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this)) {}

QtPulseMainloop::~QtPulseMainloop() = default;

// The table lives inside this object, so the pointer must not be used after the object is
// destroyed.
pa_mainloop_api* QtPulseMainloop::api() {
    return &d->api;
}

bool QtPulseMainloop::runUntil(const std::function<bool()>& done, int timeoutMs) {
    return d->runUntil(done, timeoutMs);
}
