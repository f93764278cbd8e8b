// libpulse's main loop interface on the Qt event loop, driven the way libpulse drives it: a pipe
// for I/O, time events, defer events, and events freed from inside their own callbacks.

#include <gtest/gtest.h>
#include <pulse/mainloop-api.h>
#include <pulse/timeval.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <string>
#include <vector>

#include "mixer/pulse/QtPulseMainloop.h"

namespace {

// What the callbacks saw, in order.
struct Record {
    std::vector<std::string> seen;
    int destroyed = 0;
    pa_mainloop_api* api = nullptr;
    bool freeSelf = false;
};

timeval inMs(int ms) {
    timeval tv;
    pa_gettimeofday(&tv);
    return ms >= 0 ? *pa_timeval_add(&tv, pa_usec_t(ms) * 1000)
                   : *pa_timeval_sub(&tv, pa_usec_t(-ms) * 1000);
}

// Runs the Qt event loop until `done` holds, at most `ms` milliseconds.
bool spin(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return done();
}

class PulseLoop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::pipe(fds), 0);
        record.api = api;
    }
    void TearDown() override {
        ::close(fds[0]);
        ::close(fds[1]);
    }
    void feed() { ASSERT_EQ(::write(fds[1], "x", 1), 1); }
    void drain() {
        char c;
        ASSERT_EQ(::read(fds[0], &c, 1), 1);
    }

    QtPulseMainloop loop;
    pa_mainloop_api* api = loop.api();
    int fds[2] = {-1, -1};
    Record record;
};

void onIo(pa_mainloop_api*, pa_io_event* e, int fd, pa_io_event_flags_t flags, void* ud) {
    auto* r = static_cast<Record*>(ud);
    char c;
    if (flags & PA_IO_EVENT_INPUT) {
        [[maybe_unused]] auto n = ::read(fd, &c, 1);
        r->seen.push_back("in");
    }
    if (flags & PA_IO_EVENT_OUTPUT) r->seen.push_back("out");
    if (r->freeSelf) r->api->io_free(e);
}

void onTime(pa_mainloop_api*, pa_time_event* e, const timeval*, void* ud) {
    auto* r = static_cast<Record*>(ud);
    r->seen.push_back("time");
    if (r->freeSelf) r->api->time_free(e);
}

void onDefer(pa_mainloop_api*, pa_defer_event* e, void* ud) {
    auto* r = static_cast<Record*>(ud);
    r->seen.push_back("defer");
    // Like libpulse's own users: a defer event switches itself off once it ran.
    r->api->defer_enable(e, 0);
    if (r->freeSelf) r->api->defer_free(e);
}

template <typename Event>
void countDestroy(pa_mainloop_api*, Event*, void* ud) {
    ++static_cast<Record*>(ud)->destroyed;
}

TEST_F(PulseLoop, IoEventsFireForWhatIsEnabledOnly) {
    pa_io_event* e = api->io_new(api, fds[0], PA_IO_EVENT_INPUT, onIo, &record);
    feed();
    ASSERT_TRUE(spin([&] { return record.seen.size() == 1; }));
    EXPECT_EQ(record.seen[0], "in");

    // Disabled: data waits; enabled again: it is delivered.
    api->io_enable(e, PA_IO_EVENT_NULL);
    feed();
    EXPECT_FALSE(spin([&] { return record.seen.size() > 1; }, 150));
    api->io_enable(e, PA_IO_EVENT_INPUT);
    ASSERT_TRUE(spin([&] { return record.seen.size() == 2; }));

    // The write end of a pipe is always writable.
    pa_io_event* w = api->io_new(api, fds[1], PA_IO_EVENT_OUTPUT, onIo, &record);
    ASSERT_TRUE(spin([&] { return record.seen.size() >= 3; }));
    EXPECT_EQ(record.seen[2], "out");
    api->io_free(w);
    api->io_set_destroy(e, countDestroy<pa_io_event>);
    api->io_free(e);
    EXPECT_EQ(record.destroyed, 1);
}

TEST_F(PulseLoop, TimeEventsFireOnceAtTheirTimeAndCanBeMovedOrStopped) {
    QElapsedTimer t;
    t.start();
    const timeval at = inMs(60);
    pa_time_event* e = api->time_new(api, &at, onTime, &record);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20); fprintf(stderr, "after one: %zu\n", record.seen.size());
    ASSERT_TRUE(spin([&] { return !record.seen.empty(); }));
    EXPECT_GE(t.elapsed(), 59);
    EXPECT_FALSE(spin([&] { return record.seen.size() > 1; }, 100));  // not again

    // Restarted for later, then stopped before it is due: it stays silent.
    const timeval later = inMs(40);
    api->time_restart(e, &later);
    api->time_restart(e, nullptr);
    EXPECT_FALSE(spin([&] { return record.seen.size() > 1; }, 120));
    // A time already past fires at once.
    const timeval past = inMs(-10);
    api->time_restart(e, &past);
    ASSERT_TRUE(spin([&] { return record.seen.size() == 2; }, 50));
    api->time_free(e);
}

TEST_F(PulseLoop, EventsFreedInsideTheirOwnCallbackAreReleasedOnce) {
    record.freeSelf = true;
    pa_io_event* io = api->io_new(api, fds[0], PA_IO_EVENT_INPUT, onIo, &record);
    api->io_set_destroy(io, countDestroy<pa_io_event>);
    const timeval soon = inMs(5);
    pa_time_event* time = api->time_new(api, &soon, onTime, &record);
    api->time_set_destroy(time, countDestroy<pa_time_event>);
    pa_defer_event* defer = api->defer_new(api, onDefer, &record);
    api->defer_set_destroy(defer, countDestroy<pa_defer_event>);
    feed();
    feed();  // a second byte would fire the I/O event again if it still lived
    ASSERT_TRUE(spin([&] { return record.destroyed == 3; }));
    QTimer::singleShot(100, [] {});
    spin([] { return false; }, 100);
    std::sort(record.seen.begin(), record.seen.end());
    EXPECT_EQ(record.seen, (std::vector<std::string>{"defer", "in", "time"}));
    EXPECT_EQ(record.destroyed, 3);
}

TEST_F(PulseLoop, DeferEventsRunBeforeTheLoopSleeps) {
    pa_defer_event* e = api->defer_new(api, onDefer, &record);
    // Enabled from an I/O callback, the defer event runs in the same turn of the loop, long
    // before a timer that is due soon after.
    api->defer_enable(e, 0);
    struct Ctx {
        Record* r;
        pa_defer_event* defer;
    } ctx{&record, e};
    auto onInput = [](pa_mainloop_api* a, pa_io_event*, int fd, pa_io_event_flags_t, void* ud) {
        auto* c = static_cast<Ctx*>(ud);
        char ch;
        [[maybe_unused]] auto n = ::read(fd, &ch, 1);
        c->r->seen.push_back("in");
        a->defer_enable(c->defer, 1);
    };
    pa_io_event* io = api->io_new(api, fds[0], PA_IO_EVENT_INPUT, onInput, &ctx);
    const timeval soon = inMs(30);
    feed();
    pa_time_event* time = api->time_new(api, &soon, onTime, &record);
    ASSERT_TRUE(spin([&] { return record.seen.size() == 3; }));
    EXPECT_EQ(record.seen, (std::vector<std::string>{"in", "defer", "time"}));
    api->io_free(io);
    api->time_free(time);
    api->defer_free(e);
}

TEST_F(PulseLoop, RunUntilDispatchesTheLoopsOwnEventsWithoutQt) {
    bool qtTimerFired = false;
    QObject scope;  // the timer must not outlive the flag it sets
    QTimer::singleShot(0, &scope, [&] { qtTimerFired = true; });
    pa_io_event* io = api->io_new(api, fds[0], PA_IO_EVENT_INPUT, onIo, &record);
    pa_defer_event* defer = api->defer_new(api, onDefer, &record);
    const timeval soon = inMs(30);
    pa_time_event* time = api->time_new(api, &soon, onTime, &record);
    feed();
    EXPECT_TRUE(loop.runUntil([&] { return record.seen.size() == 3; }, 2000));
    EXPECT_EQ(record.seen, (std::vector<std::string>{"defer", "in", "time"}));
    EXPECT_FALSE(qtTimerFired);  // the rest of the program did not run meanwhile

    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(loop.runUntil([] { return false; }, 80));
    EXPECT_GE(t.elapsed(), 79);
    api->io_free(io);
    api->time_free(time);
    api->defer_free(defer);
}

// libpulse's way with its socket: a read frees the I/O event and makes a new one for the same
// descriptor from inside the callback, one piece per call. Everything that is ready is read in
// one turn of the Qt event loop, and the new events go on being served.
struct Remade {
    Record* r;
    pa_io_event* current = nullptr;
};

void onPiece(pa_mainloop_api* a, pa_io_event* e, int fd, pa_io_event_flags_t, void* ud) {
    auto* c = static_cast<Remade*>(ud);
    a->io_free(e);
    char ch;
    [[maybe_unused]] auto n = ::read(fd, &ch, 1);
    c->r->seen.push_back("in");
    c->current = a->io_new(a, fd, PA_IO_EVENT_INPUT, onPiece, ud);
}

TEST_F(PulseLoop, PiecesReadyTogetherAreReadInOneTurnByEventsRemadeInTheirCallback) {
    Remade ctx{&record};
    ctx.current = api->io_new(api, fds[0], PA_IO_EVENT_INPUT, onPiece, &ctx);
    feed();
    feed();
    feed();
    QTimer::singleShot(1000, [] {});  // the turn ends even if nothing came
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);  // one turn of the loop
    EXPECT_EQ(record.seen.size(), 3u);  // the first piece's turn read the other two as well

    feed();
    ASSERT_TRUE(spin([&] { return record.seen.size() == 4; }));
    EXPECT_FALSE(spin([&] { return record.seen.size() > 4; }, 100));
    api->io_free(ctx.current);
}

}  // namespace
