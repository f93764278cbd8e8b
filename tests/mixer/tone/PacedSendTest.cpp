/*
 * Checks how sends are spaced: the first request goes out within the call, requests during the
 * spacing are merged into one later send, and cancel() drops the one still owed. Sender records
 * value and time at each callback, and serveFor() runs the event loop so that a deferred send can
 * come due.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <vector>

#include "mixer/tone/PacedSend.h"

namespace {

constexpr int kSpacingMs = 40;

// A nested event loop, not a sleep, so timers on this thread fire meanwhile.
void serveFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// What was sent (the value the sender held at each send) and when, from the first request.
struct Sender {
    int value = 0;
    std::vector<int> sent;
    std::vector<qint64> sentAtMs;
    QElapsedTimer clock;
    // The callback reads value when it runs, not when request() was called, so the deferred send
    // carries 20 and not 2.
    PacedSend pace{kSpacingMs, [this] {
                       sent.push_back(value);
                       sentAtMs.push_back(clock.elapsed());
                   }};
    Sender() { clock.start(); }
    void set(int v) {
        value = v;
        pace.request();
    }
};

}  // namespace

TEST(PacedSend, ARunOfChangesSendsTheFirstAtOnceAndTheLastAfterTheSpacing) {
    Sender s;
    for (int v = 1; v <= 20; ++v) s.set(v);
    EXPECT_EQ(s.sent, std::vector<int>({1})) << "the first goes at once";
    serveFor(3 * kSpacingMs);
    ASSERT_EQ(s.sent, std::vector<int>({1, 20})) << "only the latest of the rest, once";
    EXPECT_GE(s.sentAtMs[1], kSpacingMs - 1);
    EXPECT_FALSE(s.pace.isOwed());

    // After a quiet spell a change goes at once again.
    s.set(21);
    EXPECT_EQ(s.sent.back(), 21);
}

TEST(PacedSend, ChangesKeptComingAreSentOncePerSpacingAndTheLastAlwaysArrives) {
    Sender s;
    int v = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10 * kSpacingMs) {
        s.set(++v);
        serveFor(2);
    }
    const qint64 lastMoveMs = s.clock.elapsed();
    serveFor(2 * kSpacingMs);
    // If the changes stop at 400 ms, the bound is 400 / 40 + 2 = 12: the send at the start, one
    // per full spacing and one still owed.
    EXPECT_LE(s.sent.size(), size_t(lastMoveMs / kSpacingMs + 2)) << "one send per spacing";
    for (size_t k = 1; k < s.sentAtMs.size(); ++k)
        EXPECT_GE(s.sentAtMs[k] - s.sentAtMs[k - 1], kSpacingMs - 1);
    EXPECT_EQ(s.sent.back(), v);
    EXPECT_LE(s.sentAtMs.back() - lastMoveMs, 2 * kSpacingMs);
}

TEST(PacedSend, ACancelledSendIsNotMade) {
    Sender s;
    s.set(1);
    s.set(2);
    s.pace.cancel();
    serveFor(2 * kSpacingMs);
    EXPECT_EQ(s.sent, std::vector<int>({1}));
    s.set(3);
    EXPECT_EQ(s.sent.back(), 3) << "nothing waits after a cancel";
}
