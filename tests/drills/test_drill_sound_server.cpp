// The sound server dies in the middle of a drag and comes back: the program survives, says so
// once, and follows the new server.
#include <QImage>
#include <QThread>

#include "Drill.h"

namespace {

// The disc's own pixels (a circle of radius 32 about (40, 94)) of a whole window's image.
QImage DiscPixels(const QImage& window) {
    QImage disc = window.copy(8, 62, 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) > 32 * 32) disc.setPixel(x, y, 0);
    return disc;
}

using SoundServerDrill = Drill;

TEST_F(SoundServerDrill, KilledDuringADragAndStartedAgain) {
    E2eProgram program;
    ASSERT_TRUE(program.Start(ProgramEnv())) << program.Output().toStdString();
    const QList<qulonglong> tray = OtherWindows(program.Window());

    // The drag reaches the server while it is up.
    program.Press({39, 94});
    program.MoveTo({39, 70});
    EXPECT_TRUE(WaitUntil([&] { return SinkVolumes().value(0) > PulseVolume(50000); }))
        << SinkVolumes().value(0);

    FServer.kill();
    for (const QPoint p : {QPoint(30, 80), QPoint(50, 90), QPoint(20, 100), QPoint(45, 75)})
        program.MoveTo(p);
    program.Release();

    // One message, not one per drag step.
    QList<qulonglong> boxes;
    EXPECT_TRUE(WaitUntil([&] {
        return !(boxes = OtherWindows(program.Window(), tray)).isEmpty();
    })) << "no error was reported";
    QThread::msleep(1000);
    boxes = OtherWindows(program.Window(), tray);
    ASSERT_EQ(boxes.size(), 1) << Describe(boxes).toStdString();
    RigCommand("xdotool", {"windowactivate", "--sync", QString::number(boxes[0])});
    RigCommand("xdotool", {"key", "Return"});
    EXPECT_TRUE(WaitUntil([&] { return OtherWindows(program.Window(), tray).isEmpty(); }));
    ASSERT_FALSE(program.WaitForExit(0)) << program.Output().toStdString();

    // Nothing else is said while the server stays away and nobody touches the window.
    QThread::msleep(1000);
    EXPECT_TRUE(OtherWindows(program.Window(), tray).isEmpty());

    // The server comes back on the same socket; the program connects again by itself.
    ASSERT_TRUE(FServer.start());
    EXPECT_TRUE(WaitUntil(
        [&] {
            return FServer.pactl({"list", "clients"}).contains("Quillotrope");
        },
        10000))
        << "the program did not connect to the restarted server";

    // Another program's change moves the marker: the disc looks exactly like the first frame of
    // a fresh copy started at those volumes.
    FServer.pactl({"set-sink-volume", kSink, QString::number(PulseVolume(65535)), "0"});
    QImage expected;
    {
        E2eProgram reference;
        ASSERT_TRUE(reference.Start(ProgramEnv())) << reference.Output().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return expected.load(reference.FrameDumpFile()); }));
        expected = DiscPixels(expected.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_TRUE(WaitUntil([&] { return DiscPixels(program.Grab()) == expected; }))
        << "the window does not follow the restarted server";

    // And writes reach it again, without an error.
    program.Click({39, 62});
    EXPECT_TRUE(WaitUntil([&] {
        return SinkVolumes() == QList<uint32_t>{PulseVolume(64974), PulseVolume(64974)};
    })) << SinkVolumes().value(0)
        << " " << SinkVolumes().value(1);
    EXPECT_TRUE(OtherWindows(program.Window(), tray).isEmpty());

    ExitThroughMenu(program);
    ASSERT_TRUE(program.WaitForExit());
    const QString output = program.Output();
    EXPECT_EQ(program.ExitCode(), 0) << output.toStdString();
    EXPECT_EQ(SanitizerReport(output), QString()) << output.toStdString();
}

}  // namespace
