#pragma once

// The fixture of the reliability drills: the real program under the rig's X server, talking to
// a sound server of the drill's own (so that the drill may kill it), with a settings folder of
// its own.

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include "E2eProgram.h"
#include "PrivatePulseServer.h"

class Drill : public ::testing::Test {
protected:
    static constexpr const char* kSink = "quill_drill";

    void SetUp() override;

    // The environment that points the program at the drill's sound server.
    QStringList programEnv() const;

    // Raw channel volumes of the drill's sink (65536 = 100%).
    QList<uint32_t> sinkVolumes() const { return m_server.sinkVolumes(kSink); }
    QString serverDiagnosis() const { return m_server.diagnosis(); }

    PrivatePulseServer m_server{kSink};
};

// The raw sound server volume that the mixer's value u (0..65535) is written as.
uint32_t pulseVolume(int u);

// The process id behind a window of the program (its _NET_WM_PID).
QString windowPid(qulonglong window);
// The program's visible windows other than `main` and those in `known` (the tray icon): its
// message boxes, menus and dialogs.
QList<qulonglong> otherWindows(qulonglong main, const QList<qulonglong>& known = {});

// Names and sizes of windows, for failure messages.
QString describe(const QList<qulonglong>& windows);

// A second after the first box came (time for more to come), the program's one box besides
// `main` and `known` is answered with Return and closes.
void answerTheOnlyBox(qulonglong main, const QList<qulonglong>& known);

// Asks the window manager to close the windows, all in one go (the taskbar's close).
void closeThroughWindowManager(const QList<qulonglong>& windows);
// Right-click opens the shared menu at the pointer; "Exit" is its last item.
void exitThroughMenu(E2eProgram& program);

// The first line of a sanitizer report in the program's output; empty when there is none.
QString sanitizerReport(const QString& output);
