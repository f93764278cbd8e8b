// The real program under the rig: X server, window manager, tray host and PulseAudio with the
// null sink "quill_null". Each test gives the program an empty settings folder of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegion>

#include "E2eProgram.h"
#include "settings/SettingsStore.h"

namespace {

const QRect kDisc(8, 62, 64, 64);  // the disc picture, always inside the window's shape

class MainE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY") || qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            GTEST_SKIP() << "needs the test rig (scripts/rig start)";
        SetSinkMute(false);
        SetSinkVolume(32767, 32767);
        RigCommand("xdotool", {"mousemove", "0", "0"});
    }

    // Right-click opens the shared menu at the pointer; "Exit" is its last item.
    static void ExitThroughMenu(E2eProgram& program) {
        program.Click({40, 5}, 3);
        QThread::msleep(300);
        RigCommand("xdotool", {"key", "--delay", "100", "Up", "Return"});
    }

    // The part r of a whole-window image, with the pixels outside the window's shape (where
    // the desktop shows through) blanked.
    static bool InShape(int x, int y) {
        return y < 94 || (x - 40) * (x - 40) + (y - 94) * (y - 94) <= 1600;
    }
    static QImage Region(QImage image, const QRect& r) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!InShape(x, y)) image.setPixel(x, y, 0);
        return image.copy(r);
    }
};

// Exact pixels of the window as the X server shows it, against the program's back buffer,
// wherever the window's shape lets the window show.
TEST_F(MainE2e, FirstStartShowsTheBufferInTheWorkAreaCornerAndSavesAtExit) {
    E2eProgram program;
    // The sound server has no tone controls: the diagnostic comes first.
    ASSERT_TRUE(program.StartAnsweringDiagnostic()) << program.Output().toStdString();
    const QRect work = WorkArea();
    const QRect g = program.Geometry();
    EXPECT_EQ(g.size(), QSize(80, 134));
    EXPECT_EQ(g.topLeft(), QPoint(work.right() + 1 - 80, work.bottom() + 1 - 134))
        << "work area " << work.x() << "," << work.y() << " " << work.width() << "x"
        << work.height();

    QImage frame;
    ASSERT_TRUE(WaitUntil([&] { return frame.load(program.FrameDumpFile()); }));
    frame = frame.convertToFormat(QImage::Format_RGB32);
    const QImage shown = program.Grab();
    ASSERT_EQ(shown.size(), QSize(80, 134));
    int differing = 0;
    for (int y = 0; y < 134; ++y)
        for (int x = 0; x < 80; ++x) {
            if (InShape(x, y) && shown.pixel(x, y) != frame.pixel(x, y)) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // The lower corners are cut away: the desktop shows through, and the pointer there is
    // over whatever lies beneath, not over this window.
    EXPECT_NE(shown.pixel(1, 132), frame.pixel(1, 132));
    auto windowUnderPointer = [&](QPoint p) {
        program.MoveTo(p);
        const QByteArray loc = RigCommand("xdotool", {"getmouselocation", "--shell"});
        for (const QByteArray& line : loc.split('\n'))
            if (line.startsWith("WINDOW=")) return line.mid(7).toULongLong();
        return 0ULL;
    };
    // (The window manager's frame around the window is what the root window sees.)
    const qulonglong ours = windowUnderPointer({40, 50});
    EXPECT_NE(windowUnderPointer({1, 132}), ours);
    EXPECT_NE(windowUnderPointer({78, 132}), ours);
    EXPECT_EQ(windowUnderPointer({40, 130}), ours);
    // Never stored: the window stays on top of all windows.
    EXPECT_TRUE(RigCommand("xprop", {"-id", QString::number(program.Window()), "_NET_WM_STATE"})
                    .contains("_NET_WM_STATE_ABOVE"));

    ExitThroughMenu(program);
    ASSERT_TRUE(program.WaitForExit());
    EXPECT_EQ(program.ExitCode(), 0);
    SettingsStore store(program.SettingsFile());
    EXPECT_EQ(store.readInteger("", "X"), g.x());
    EXPECT_EQ(store.readInteger("", "Y"), g.y());
    EXPECT_EQ(store.readString("", "FSchemeName"), QString());
    EXPECT_EQ(store.readInteger("", "FIdleTime"), 5);
    EXPECT_EQ(store.readBool("", "FAlwaysOnTop"), true);
    EXPECT_EQ(store.readBool("", "FMinimizeInTray"), true);
    EXPECT_EQ(store.readBool("", "FNormalizeBass"), true);
    EXPECT_EQ(store.readBool("", "FStartMinimized"), false);
    EXPECT_EQ(store.readBool("", "FReverse"), false);
    EXPECT_EQ(store.readBool("", "DoNotAsk"), false);  // answered without the check box
}

TEST_F(MainE2e, DiscClickAndDragSetTheSinkChannels) {
    E2eProgram program;
    ASSERT_TRUE(program.Start()) << program.Output().toStdString();
    struct Step {
        QPoint to;
        int left, right;
    };
    program.Click({39, 62});
    EXPECT_TRUE(WaitUntil([] { return ReadSinkVolume().left == 64974; }));
    EXPECT_EQ(ReadSinkVolume().right, 64974);

    program.Press({39, 94});
    EXPECT_TRUE(WaitUntil([] { return ReadSinkVolume().left == 32758; }));
    EXPECT_EQ(ReadSinkVolume().right, 32758);
    for (const Step& s : {Step{{30, 94}, 0, 0}, Step{{20, 94}, 0, 0}, Step{{7, 94}, 64974, 541}})
        program.MoveTo(s.to);
    EXPECT_TRUE(WaitUntil([] { return ReadSinkVolume().left == 64974; }));
    EXPECT_EQ(ReadSinkVolume().right, 541);
    program.MoveTo({62, 71});
    program.Release();
    EXPECT_TRUE(WaitUntil([] { return ReadSinkVolume().right == 65505; }));
    EXPECT_EQ(ReadSinkVolume().left, 32758);
}

TEST_F(MainE2e, MuteButtonMutesTheSinkAndShowsTheMutedDisc) {
    E2eProgram program;
    ASSERT_TRUE(program.Start()) << program.Output().toStdString();
    const QImage before = Region(program.Grab(), kDisc);
    program.Click({70, 62});
    EXPECT_TRUE(WaitUntil([] { return ReadSinkMute(); }));
    EXPECT_TRUE(WaitUntil([&] { return Region(program.Grab(), kDisc) != before; }));
    program.Click({70, 62});
    EXPECT_TRUE(WaitUntil([] { return !ReadSinkMute(); }));
    EXPECT_TRUE(WaitUntil([&] { return Region(program.Grab(), kDisc) == before; }));
}

// Hovering names the element on the indicator; leaving the window brings the name back.
TEST_F(MainE2e, HoverTextAndTheNameAgainOnLeaving) {
    E2eProgram program;
    ASSERT_TRUE(program.Start()) << program.Output().toStdString();
    const QRect indicator(6, 15, 68, 9);
    QImage first;
    ASSERT_TRUE(WaitUntil([&] { return first.load(program.FrameDumpFile()); }));
    first = Region(first.convertToFormat(QImage::Format_RGB32), indicator);
    ASSERT_EQ(Region(program.Grab(), indicator), first);
    program.MoveTo({40, 100});
    EXPECT_TRUE(WaitUntil([&] { return Region(program.Grab(), indicator) != first; }));
    const QImage discText = Region(program.Grab(), indicator);
    program.MoveTo({40, 44});
    EXPECT_TRUE(WaitUntil([&] {
        const QImage now = Region(program.Grab(), indicator);
        return now != first && now != discText;
    }));
    RigCommand("xdotool", {"mousemove", "10", "10"});
    EXPECT_TRUE(WaitUntil([&] { return Region(program.Grab(), indicator) == first; }));
}

// A change made by another program moves the marker: the disc then looks exactly like the
// first frame of a program started at those volumes (no trail where the marker was).
TEST_F(MainE2e, OutsideVolumeChangeMovesTheMarker) {
    QImage expected;
    {
        SetSinkVolume(65535, 0);
        E2eProgram reference;
        ASSERT_TRUE(reference.Start()) << reference.Output().toStdString();
        ASSERT_TRUE(WaitUntil([&] { return expected.load(reference.FrameDumpFile()); }));
        expected = Region(expected.convertToFormat(QImage::Format_RGB32), kDisc);
        ExitThroughMenu(reference);
        ASSERT_TRUE(reference.WaitForExit());
    }
    SetSinkVolume(32767, 32767);
    E2eProgram program;
    ASSERT_TRUE(program.Start()) << program.Output().toStdString();
    ASSERT_NE(Region(program.Grab(), kDisc), expected);
    SetSinkVolume(65535, 0);
    EXPECT_TRUE(WaitUntil([&] { return Region(program.Grab(), kDisc) == expected; }));
}

TEST_F(MainE2e, WindowDragMovesTheWindowAndTheNewPlaceIsStored) {
    E2eProgram program;
    ASSERT_TRUE(program.Start()) << program.Output().toStdString();
    const QRect before = program.Geometry();
    program.Press({40, 5});
    QThread::msleep(100);
    const QPoint to = before.topLeft() + QPoint(40 - 300, 5 - 200);
    for (int i = 1; i <= 5; ++i) {
        const QPoint p =
            before.topLeft() + QPoint(40, 5) + (to - before.topLeft() - QPoint(40, 5)) * i / 5;
        RigCommand("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y())});
        QThread::msleep(30);
    }
    program.Release();
    const QPoint expected = before.topLeft() - QPoint(300, 200);
    EXPECT_TRUE(WaitUntil([&] { return program.Geometry().topLeft() == expected; }))
        << program.Geometry().x() << "," << program.Geometry().y();
    // The move was the window system's: the volume did not change.
    EXPECT_EQ(ReadSinkVolume().left, 32767);

    ExitThroughMenu(program);
    ASSERT_TRUE(program.WaitForExit());
    SettingsStore store(program.SettingsFile());
    EXPECT_EQ(store.readInteger("", "X"), expected.x());
    EXPECT_EQ(store.readInteger("", "Y"), expected.y());
}

// Ending the session (SIGTERM) saves like "Exit"; a window in the tray at that moment makes the
// next start hide it again right away.
TEST_F(MainE2e, EndedWhileInTheTrayTheNextStartIsInTheTray) {
    E2eProgram first;
    ASSERT_TRUE(first.Start()) << first.Output().toStdString();
    first.Click({70, 7});  // the minimize button
    ASSERT_TRUE(WaitUntil([&] { return !first.IsViewable(); }));
    first.Terminate();
    ASSERT_TRUE(first.WaitForExit());
    EXPECT_EQ(first.ExitCode(), 0);
    SettingsStore store(first.SettingsFile());
    EXPECT_EQ(store.readBool("", "FStartMinimized"), true);
    EXPECT_TRUE(store.readInteger("", "X").has_value());

    E2eProgram second;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(second.SettingsFile()).path()));
    ASSERT_TRUE(QFile::copy(first.SettingsFile(), second.SettingsFile()));
    ASSERT_TRUE(second.StartHidden()) << second.Output().toStdString();
    QThread::msleep(500);
    EXPECT_FALSE(second.IsViewable());
}

}  // namespace
