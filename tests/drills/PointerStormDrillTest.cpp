// Ten thousand random pointer events on the window: presses, drags and releases anywhere, with
// every button. The program must live through them, and every volume that reaches the sound
// server must stay within 0..100%.
#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QWidget>
#include <atomic>
#include <thread>

#include "Drill.h"
#include "settings/SettingsStore.h"

namespace {

using PointerStormDrill = Drill;

constexpr int kEvents = 10000;
constexpr int kEventsPerBatch = 400;

// Writes random gestures as xdotool commands, at screen coordinates around the window.
class StormScript {
public:
    explicit StormScript(quint32 seed) : m_random(seed) {}

    // Appends gestures until about `events` pointer events are queued; returns their count.
    int append(QStringList& args, QPoint window, int events) {
        int queued = 0;
        while (queued < events) queued += gesture(args, window);
        return queued;
    }

private:
    // A point in or around the window; left presses keep off the minimize button, which
    // would hide the window.
    QPoint point(QPoint window, bool forPress) {
        for (;;) {
            const bool anywhere = m_random.bounded(10) == 0;
            const QPoint p = anywhere
                                 ? QPoint(m_random.bounded(-40, 120), m_random.bounded(-40, 174))
                                 : QPoint(m_random.bounded(80), m_random.bounded(134));
            if (forPress && QRect(62, 2, 16, 11).contains(p)) continue;
            return window + p;
        }
    }

    static void move(QStringList& args, QPoint p) {
        args << "mousemove" << QString::number(std::max(0, p.x()))
             << QString::number(std::max(0, p.y()));
    }

    int randomButton() {
        const int r = m_random.bounded(100);
        if (r < 76) return 1;
        if (r < 86) return 2;
        if (r < 88) return 3;  // opens the menu: rare, and closed again at once
        if (r < 96) return 4 + m_random.bounded(2);  // the wheel
        return 8 + m_random.bounded(2);              // back and forward
    }

    int gesture(QStringList& args, QPoint window) {
        const int kind = m_random.bounded(10);
        if (kind < 2) {  // a plain move
            move(args, point(window, false));
            return 1;
        }
        const int button = randomButton();
        const QString b = QString::number(button);
        int events = 0;
        if (kind < 5) {  // a click, now and then a double click
            move(args, point(window, button == 1));
            const bool twice = button == 1 && m_random.bounded(8) == 0;
            if (twice)
                args << "click"
                     << "--repeat"
                     << "2"
                     << "--delay"
                     << "40" << b;
            else
                args << "click" << b;
            events = twice ? 5 : 3;
        } else {  // a drag that ends anywhere
            move(args, point(window, button == 1));
            args << "mousedown" << b;
            const int steps = 1 + m_random.bounded(12);
            for (int i = 0; i < steps; ++i) move(args, point(window, false));
            args << "mouseup" << b;
            events = steps + 3;
        }
        if (button == 3)
            args << "sleep"
                 << "0.3"
                 << "key"
                 << "Escape";
        return events;
    }

    QRandomGenerator m_random;
};

TEST_F(PointerStormDrill, TenThousandRandomEventsOnTheWindow) {
    E2eProgram program;
    ASSERT_TRUE(program.start(programEnv())) << program.Output().toStdString();
    const QList<qulonglong> tray = otherWindows(program.window());
    // Away from the tray icon in the corner: a click there would hide the window.
    const QPoint home(300, 200);
    // One click on the tray icon shows the hidden window again.
    const auto restoreFromTray = [&] {
        ASSERT_FALSE(tray.isEmpty()) << "hidden, and no tray icon to bring it back";
        const QPoint c = windowGeometry(tray[0]).center();
        rigCommand("xdotool",
                   {"mousemove", QString::number(c.x()), QString::number(c.y()), "click", "1"});
        ASSERT_TRUE(waitUntil([&] { return program.isViewable(); }))
            << "the tray icon did not bring the window back";
    };
    rigCommand("xdotool", {"windowmove", QString::number(program.window()), "300", "200"});
    ASSERT_TRUE(waitUntil([&] { return program.geometry().topLeft() == home; }));
    // The events that miss the window land on a plain window below it, not on the desktop,
    // where the window manager would switch desktops or open its own menus.
    QWidget backdrop(nullptr, Qt::FramelessWindowHint);
    backdrop.setGeometry(QRect(home - QPoint(60, 60), QSize(200, 260)));
    backdrop.show();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }

    // Watches the sink all through the storm.
    std::atomic<int> samples = 0, outOfBounds = 0;
    std::atomic<uint32_t> worst = 0;
    // What the first sample that read no volume found, and when.
    QString firstMiss;
    QElapsedTimer stormClock;
    stormClock.start();
    // A jthread: a failed assertion that leaves the test early still stops and joins it.
    std::jthread watcher([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            const QList<uint32_t> volumes = sinkVolumes();
            ++samples;
            bool bad = volumes.size() != 2;
            for (const uint32_t v : volumes) {
                if (v > pulseVolume(65535)) bad = true;
                worst = std::max<uint32_t>(worst, v);
            }
            if (bad && outOfBounds++ == 0 && volumes.size() != 2)
                firstMiss =
                    QStringLiteral("after %1 ms: ").arg(stormClock.elapsed()) + serverDiagnosis();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    const quint32 seed = qEnvironmentVariableIsSet("QUILL_STORM_SEED")
                             ? qEnvironmentVariable("QUILL_STORM_SEED").toUInt()
                             : 20261220;
    SCOPED_TRACE(QStringLiteral("seed %1").arg(seed).toStdString());
    StormScript script(seed);
    QElapsedTimer clock;
    clock.start();
    int sent = 0, strayWindows = 0;
    int restores = 0;
    while (sent < kEvents) {
        // A press on the frame lets the window manager move the window, and a later click may
        // then land on its minimize button: bring it back from the tray, as a user would.
        if (!program.isViewable()) {
            ++restores;
            ASSERT_NO_FATAL_FAILURE(restoreFromTray());
        }
        if (program.geometry().topLeft() != home) {
            rigCommand("xdotool", {"windowmove", QString::number(program.window()),
                                   QString::number(home.x()), QString::number(home.y())});
            waitUntil([&] { return program.geometry().topLeft() == home; }, 2000);
        }
        QStringList args;
        sent += script.append(args, home, std::min(kEventsPerBatch, kEvents - sent));
        // Every button is up at the end of a batch.
        rigCommand("xdotool", args, 60000);
        ASSERT_FALSE(program.waitForExit(0))
            << "the program ended after " << sent << " events: " << program.Output().toStdString();
        // A menu that the Escape missed or a dialog it opened: close it and carry on.
        for (const qulonglong w : otherWindows(program.window(), tray)) {
            ++strayWindows;
            rigCommand("xdotool", {"windowactivate", "--sync", QString::number(w)});
            rigCommand("xdotool", {"key", "Escape"});
        }
        ASSERT_LT(clock.elapsed(), 150000) << "the storm took too long; " << sent << " events";
    }
    watcher.request_stop();
    watcher.join();

    EXPECT_GT(samples, 20);
    EXPECT_EQ(outOfBounds, 0) << "worst raw volume " << worst.load() << "; first sample with "
                              << "no volume " << firstMiss.toStdString();
    if (!program.isViewable()) {  // hidden by the last batch
        ASSERT_NO_FATAL_FAILURE(restoreFromTray());
    }
    EXPECT_EQ(rigCommand("xdotool", {"get_desktop"}).trimmed(), "0")
        << "storm events reached the desktop";
    printf("storm: %d events in %lld ms, %d sink samples, %d stray windows closed, %d restores\n",
           sent, clock.elapsed(), samples.load(), strayWindows, restores);

    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit()) << "the program did not exit after the storm";
    const QString output = program.Output();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();
    EXPECT_TRUE(SettingsStore(program.settingsFile()).readInteger(SettingsStore::mainKey(), "X"));
}

}  // namespace
