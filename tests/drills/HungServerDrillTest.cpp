// A sound server that stops answering (SIGSTOP) must not freeze the window: pointer moves keep
// drawing, and the write that went unanswered is reported once, after the time limit. A fast
// drag on a server that answers ends with the sink at the drag's last position.
#include <QElapsedTimer>
#include <QImage>
#include <QThread>

#include "Drill.h"

namespace {

using HungServerDrill = Drill;

QImage discOf(const QImage& window) {
    return window.copy(8, 62, 64, 64);
}

TEST_F(HungServerDrill, PointerMovesKeepDrawingAndTheErrorComesOnceAfterTheTimeLimit) {
    E2eProgram program;
    ASSERT_TRUE(program.start(programEnv())) << program.Output().toStdString();
    const QList<qulonglong> tray = otherWindows(program.window(), {});

    m_server.pause();
    QElapsedTimer sinceFirstWrite;
    program.press({39, 94});
    sinceFirstWrite.start();
    QImage before = discOf(program.grab());
    // Each move shows in the window while the server sleeps.
    int drawn = 0;
    const QPoint path[] = {{30, 80}, {50, 90}, {20, 100}, {45, 75}, {39, 70}};
    for (const QPoint p : path) {
        program.moveTo(p);
        QImage now;
        if (waitUntil([&] { return (now = discOf(program.grab())) != before; }, 400)) ++drawn;
        before = now;
    }
    const qint64 dragTime = sinceFirstWrite.elapsed();
    program.release();
    EXPECT_EQ(drawn, int(std::size(path))) << "pointer moves were not drawn";
    ASSERT_LT(dragTime, 1800) << "the drag itself took too long to tell the time limit apart";
    EXPECT_TRUE(otherWindows(program.window(), tray).isEmpty()) << "reported before the limit";

    // One message, once the time limit has passed.
    ASSERT_TRUE(waitUntil([&] { return !otherWindows(program.window(), tray).isEmpty(); }, 5000))
        << "the unanswered write was not reported";
    EXPECT_GE(sinceFirstWrite.elapsed(), 1900);
    ASSERT_NO_FATAL_FAILURE(answerTheOnlyBox(program.window(), tray));

    m_server.resume();
    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    const QString output = program.Output();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();
}

TEST_F(HungServerDrill, AFastDragEndsWithTheSinkAtItsLastPosition) {
    E2eProgram program;
    ASSERT_TRUE(program.start(programEnv())) << program.Output().toStdString();
    const QPoint origin = program.geometry().topLeft();
    // Many moves in one go, far faster than the server answers them one by one; the last
    // is the top of the disc, which is full volume on both channels.
    QStringList moves;
    for (int i = 0; i < 60; ++i) {
        const QPoint p = origin + QPoint(20 + (i * 7) % 40, 70 + (i * 11) % 50);
        moves << "mousemove" << QString::number(p.x()) << QString::number(p.y());
    }
    const QPoint top = origin + QPoint(39, 62);
    moves << "mousemove" << QString::number(top.x()) << QString::number(top.y());
    program.press({39, 94});
    rigCommand("xdotool", moves);
    program.release();
    EXPECT_TRUE(waitUntil([&] {
        return sinkVolumes() == QList<uint32_t>{pulseVolume(64974), pulseVolume(64974)};
    })) << sinkVolumes().value(0)
        << " " << sinkVolumes().value(1);

    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0) << program.Output().toStdString();
}

}  // namespace
