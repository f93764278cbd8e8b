#pragma once

// Small helpers shared by the mixer tests and the mixer benchmark.

#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "mixer/MixerComponent.h"

// Sets the component up as the main window's resource does: inactive, device -2.
inline void loadAsMainWindowDoes(MixerComponent& mixer) {
    mixer.beginLoading();
    mixer.setActive(false);
    mixer.setMidiDeviceID(-2);
    mixer.loaded();
}

// CPU time of the whole process (all threads) so far, in seconds.
inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for about `ms` milliseconds.
inline void settle(int ms = 200) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
}

// Runs the event loop until `done` holds or `timeoutMs` have passed; whether it held.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() >= timeoutMs) return false;
        // Asleep in the event loop between looks, so that a look that runs a tool is not run
        // in a busy loop.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Whether the device runs a timer (no backend may while its system is there and idle).
inline bool hasActiveTimer(const QObject* device) {
    const auto timers = device->findChildren<QTimer*>();
    return std::any_of(timers.begin(), timers.end(), [](QTimer* t) { return t->isActive(); });
}

// Waits until a controlChanged(controlId) is among the spy's signals.
inline bool waitForControl(QSignalSpy& spy, uint32_t controlId, int timeoutMs = 5000) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        for (const auto& args : spy)
            if (args[0].value<uint32_t>() == controlId) return true;
        const int left = timeoutMs - int(t.elapsed());
        if (left <= 0) return false;
        spy.wait(std::min(left, 200));
    }
}
