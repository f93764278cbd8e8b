/*
 * Implements libpulse's main loop interface on top of Qt, so that libpulse's callbacks run from
 * the Qt event loop of the owner's thread. libpulse creates, changes and frees events through a
 * table of functions; socket notifiers and timers turn Qt's signals into calls of the events'
 * callbacks. runUntil() is a second driver that polls the same events itself, for callers that
 * must block until a condition holds. Both drivers share the event lists and a dispatch depth,
 * which decides when freed events may be deleted.
 */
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

struct pa_io_event {
    pa_io_event(QtPulseMainloop::Impl* l, int f, pa_io_event_cb_t cb, void* ud)
        : loop(l), fd(f), callback(cb), userdata(ud) {}
    QtPulseMainloop::Impl* loop;
    int fd;
    // What libpulse currently wants to hear about; dispatchIo() checks it again at delivery.
    pa_io_event_flags_t events = PA_IO_EVENT_NULL;
    pa_io_event_cb_t callback;
    void* userdata;
    pa_io_event_destroy_cb_t destroy = nullptr;
    // A QSocketNotifier watches for one kind of activity, so reading and writing need one each.
    std::unique_ptr<QSocketNotifier> readNotifier;
    std::unique_ptr<QSocketNotifier> writeNotifier;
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

// Owns the events in its three lists. The function table carries a pointer back to it, from which
// the static functions find their loop.
struct QtPulseMainloop::Impl {
    QtPulseMainloop* owner;
    pa_mainloop_api api{};
    std::vector<pa_io_event*> ios;
    std::vector<pa_time_event*> times;
    std::vector<pa_defer_event*> defers;
    // Runs the defer events on the next turn of the loop when nothing made it block first.
    QTimer deferTimer;
    int depth = 0;  // dispatches running
    bool anyDead = false;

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
        // Counts nested dispatches. If a callback calls runUntil(), depth goes from 1 to 2 and
        // back; events freed inside are deleted only when it reaches 0, as the outer dispatch may
        // still hold pointers to them.
        Impl* loop;
        explicit Dispatch(Impl* l) : loop(l) { ++loop->depth; }
        ~Dispatch() {
            if (--loop->depth == 0 && loop->anyDead) loop->collect();
        }
    };

    void dispatchIo(pa_io_event* e, pa_io_event_flags_t flags) {
        // An earlier callback of the same round may have freed the event or changed its mask after
        // the socket was found ready.
        if (e->dead || !(e->events & flags)) return;
        Dispatch guard(this);
        e->callback(&api, e, e->fd, flags, e->userdata);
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
        Dispatch guard(this);
        // Stopped before the callbacks run: a defer event that one of them adds or enables can
        // then start the timer again for the next turn.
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
        e->readNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        e->writeNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
        // A hang-up or an error reads as readable: libpulse's read then finds out which.
        QObject::connect(e->readNotifier.get(), &QSocketNotifier::activated, self->owner,
                         [self, e] { self->dispatchIo(e, PA_IO_EVENT_INPUT); });
        QObject::connect(e->writeNotifier.get(), &QSocketNotifier::activated, self->owner,
                         [self, e] { self->dispatchIo(e, PA_IO_EVENT_OUTPUT); });
        self->ios.push_back(e);
        // Notifiers start out enabled; this brings them in line with the requested mask before the
        // loop can report anything.
        ioEnable(e, events);
        return e;
    }

    static void ioEnable(pa_io_event* e, pa_io_event_flags_t events) {
        e->events = events;
        e->readNotifier->setEnabled(events & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP));
        e->writeNotifier->setEnabled(events & PA_IO_EVENT_OUTPUT);
    }

    // The notifiers go off at once, because the event itself may live on until the dispatch ends
    // while its descriptor is already closed.
    static void ioFree(pa_io_event* e) {
        e->readNotifier->setEnabled(false);
        e->writeNotifier->setEnabled(false);
        e->loop->retire(e);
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
            if (std::any_of(defers.begin(), defers.end(),
                            [](pa_defer_event* e) { return !e->dead && e->enabled; }))
                runDefers();
            // Checked again, since a defer callback may have met the condition and polling would
            // then wait for nothing.
            if (done() || deadline.hasExpired()) break;

            qint64 waitMs = deadline.remainingTime();
            timeval now;
            pa_gettimeofday(&now);
            for (pa_time_event* e : times) {
                if (e->dead || !e->armed) continue;
                const pa_usec_t left =
                    pa_timeval_cmp(&e->when, &now) > 0 ? pa_timeval_diff(&e->when, &now) : 0;
                // The nearest time event shortens the sleep: with 3000 ms left and an event due in
                // 1500 microseconds, poll waits 2 ms.
                waitMs = std::min<qint64>(waitMs, qint64((left + 999) / 1000));
            }
            const std::vector<pa_io_event*> watched = ios;
            std::vector<pollfd> fds;
            for (pa_io_event* e : watched) {
                short events = 0;
                if (!e->dead && (e->events & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP)))
                    events |= POLLIN;
                if (!e->dead && (e->events & PA_IO_EVENT_OUTPUT)) events |= POLLOUT;
                // Events that want nothing get an entry too, so that fds[i] and watched[i] stay a
                // pair. poll can still report a hang-up or an error for them, which dispatchIo()
                // drops.
                fds.push_back(pollfd{e->fd, events, 0});
            }
            // A signal that interrupts the wait is no failure; the round goes on with whatever is
            // due.
            if (::poll(fds.data(), fds.size(), int(waitMs)) < 0 && errno != EINTR) break;

            // Covers the I/O and the time events of this round, so pointers in both copies stay
            // valid even if a callback frees their events. Collection happens at the end of each
            // round.
            Dispatch guard(this);
            for (size_t i = 0; i < fds.size(); ++i) {
                const short r = fds[i].revents;
                if (r & (POLLIN | POLLHUP | POLLERR)) dispatchIo(watched[i], PA_IO_EVENT_INPUT);
                if (r & POLLOUT) dispatchIo(watched[i], PA_IO_EVENT_OUTPUT);
            }
            pa_gettimeofday(&now);
            // Copied after the I/O callbacks, so that time events they added or moved are
            // considered in this round.
            const std::vector<pa_time_event*> timers = times;
            for (pa_time_event* e : timers)
                if (!e->dead && e->armed && pa_timeval_cmp(&e->when, &now) <= 0) fireTime(e);
        }
        // Asked once more, so that a condition met in the last round counts even if the time ran
        // out.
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
