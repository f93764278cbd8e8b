// The real program under the rig: X server, window manager, tray host and PulseAudio with the
// null sink "quill_null". Each test gives the program an empty settings folder of its own.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegion>

#include "E2eProgram.h"
#include "IndicatorReader.h"
#include "settings/SettingsStore.h"
#include "skin/ValueText.h"

namespace {

const QRect kDisc(8, 62, 64, 64);  // the disc picture, always inside the window's shape

class MainE2e : public E2eTest {
protected:
    MainE2e() : E2eTest({.sinkVolume = 32767}) {}

    // Right-click opens the shared menu at the pointer; "Exit" is its last item.
    static void exitThroughMenu(E2eProgram& program) {
        ASSERT_TRUE(openMenu(program, [&] { program.click({40, 5}, 3); }));
        rigCommand("xdotool", {"key", "--delay", "100", "Up", "Return"});
    }

    // The part r of a whole-window image, with the pixels outside the window's shape (where
    // the desktop shows through) blanked.
    static bool inShape(int x, int y) {
        return y < 94 || (x - 40) * (x - 40) + (y - 94) * (y - 94) <= 1600;
    }
    static QImage region(QImage image, const QRect& r) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!inShape(x, y)) image.setPixel(x, y, 0);
        return image.copy(r);
    }
};

// Exact pixels of the window as the X server shows it, against the program's back buffer,
// wherever the window's shape lets the window show.
TEST_F(MainE2e, FirstStartShowsTheBufferInTheWorkAreaCornerAndSavesAtExit) {
    E2eProgram program;
    // Either rig's server has the program's own tone controls: nothing may stand in the way of
    // the window.
    ASSERT_TRUE(program.startAsIs()) << program.Output().toStdString();
    const QRect work = workArea();
    const QRect g = program.geometry();
    EXPECT_EQ(g.size(), QSize(80, 134));
    EXPECT_EQ(g.topLeft(), QPoint(work.right() + 1 - 80, work.bottom() + 1 - 134))
        << "work area " << work.x() << "," << work.y() << " " << work.width() << "x"
        << work.height();

    QImage frame;
    ASSERT_TRUE(waitUntil([&] { return frame.load(program.frameDumpFile()); }));
    frame = frame.convertToFormat(QImage::Format_RGB32);
    const QImage shown = program.grab();
    ASSERT_EQ(shown.size(), QSize(80, 134));
    int differing = 0;
    for (int y = 0; y < 134; ++y)
        for (int x = 0; x < 80; ++x) {
            if (inShape(x, y) && shown.pixel(x, y) != frame.pixel(x, y)) ++differing;
        }
    EXPECT_EQ(differing, 0);
    // The lower corners are cut away: the desktop shows through, and the pointer there is
    // over whatever lies beneath, not over this window.
    EXPECT_NE(shown.pixel(1, 132), frame.pixel(1, 132));
    auto windowUnderPointer = [&](QPoint p) {
        program.moveTo(p);
        const QByteArray loc = rigCommand("xdotool", {"getmouselocation", "--shell"});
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
    EXPECT_TRUE(rigCommand("xprop", {"-id", QString::number(program.window()), "_NET_WM_STATE"})
                    .contains("_NET_WM_STATE_ABOVE"));

    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    EXPECT_EQ(program.exitCode(), 0);
    SettingsStore store(program.settingsFile());
    EXPECT_EQ(store.readInteger("", "X"), g.x());
    EXPECT_EQ(store.readInteger("", "Y"), g.y());
    EXPECT_EQ(store.readString("", "FSchemeName"), QString());
    EXPECT_EQ(store.readInteger("", "FIdleTime"), 5);
    EXPECT_EQ(store.readBool("", "FAlwaysOnTop"), true);
    EXPECT_EQ(store.readBool("", "FMinimizeInTray"), true);
    EXPECT_EQ(store.readBool("", "FNormalizeBass"), true);
    EXPECT_EQ(store.readBool("", "FStartMinimized"), false);
    EXPECT_EQ(store.readBool("", "FReverse"), false);
    EXPECT_EQ(store.readBool("", "DoNotAsk"), std::nullopt);  // never asked
}

TEST_F(MainE2e, DiscClickAndDragSetTheSinkChannels) {
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    struct Step {
        QPoint to;
        int left, right;
    };
    program.click({39, 62});
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().left == 64974; }));
    EXPECT_EQ(readSinkVolume().right, 64974);

    program.press({39, 94});
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().left == 32758; }));
    EXPECT_EQ(readSinkVolume().right, 32758);
    for (const Step& s : {Step{{30, 94}, 0, 0}, Step{{20, 94}, 0, 0}, Step{{7, 94}, 64974, 541}})
        program.moveTo(s.to);
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().left == 64974; }));
    EXPECT_EQ(readSinkVolume().right, 541);
    program.moveTo({62, 71});
    program.release();
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().right == 65505; }));
    EXPECT_EQ(readSinkVolume().left, 32758);
}

// The readout shows the volume that the press or the move just wrote, read from the window's
// pixels while the button is still held, and after the release.
TEST_F(MainE2e, TheReadoutShowsTheVolumeJustWritten) {
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const auto sinkText = [] {
        const SinkVolume v = readSinkVolume();
        return QStringLiteral("VOLUME %1").arg(ValueText::volumePercent(v.left, v.right, 0, 65535));
    };
    ASSERT_EQ(sinkText(), "VOLUME 50");
    const auto showsSink = [&] {
        const bool same = waitUntil([&] { return indicatorShows(program.grab(), sinkText()); });
        return same ? ::testing::AssertionSuccess()
                    : ::testing::AssertionFailure() << readIndicator(program.grab()).toStdString()
                                                    << " for " << sinkText().toStdString();
    };

    program.press({39, 110});
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().left < 20000; }));
    EXPECT_TRUE(showsSink());
    EXPECT_EQ(sinkText(), "VOLUME 25");
    program.moveTo({39, 78});
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().left > 40000; }));
    EXPECT_TRUE(showsSink());
    program.release();
    program.click({7, 94});
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().right < 10000; }));
    EXPECT_TRUE(showsSink());
}

TEST_F(MainE2e, MuteButtonMutesTheSinkAndShowsTheMutedDisc) {
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const QImage before = region(program.grab(), kDisc);
    program.click({70, 62});
    EXPECT_TRUE(waitUntil([] { return readSinkMute(); }));
    EXPECT_TRUE(waitUntil([&] { return region(program.grab(), kDisc) != before; }));
    program.click({70, 62});
    EXPECT_TRUE(waitUntil([] { return !readSinkMute(); }));
    EXPECT_TRUE(waitUntil([&] { return region(program.grab(), kDisc) == before; }));
}

// Hovering names the element on the indicator; leaving the window brings the name back.
TEST_F(MainE2e, HoverTextAndTheNameAgainOnLeaving) {
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const QRect indicator(6, 15, 68, 9);
    QImage first;
    ASSERT_TRUE(waitUntil([&] { return first.load(program.frameDumpFile()); }));
    first = region(first.convertToFormat(QImage::Format_RGB32), indicator);
    ASSERT_EQ(region(program.grab(), indicator), first);
    program.moveTo({40, 100});
    EXPECT_TRUE(waitUntil([&] { return region(program.grab(), indicator) != first; }));
    const QImage discText = region(program.grab(), indicator);
    program.moveTo({40, 44});
    EXPECT_TRUE(waitUntil([&] {
        const QImage now = region(program.grab(), indicator);
        return now != first && now != discText;
    }));
    rigCommand("xdotool", {"mousemove", "10", "10"});
    EXPECT_TRUE(waitUntil([&] { return region(program.grab(), indicator) == first; }));
}

// A change made by another program moves the marker: the disc then looks exactly like the
// first frame of a program started at those volumes (no trail where the marker was).
TEST_F(MainE2e, OutsideVolumeChangeMovesTheMarker) {
    QImage expected;
    {
        setSinkVolume(65535, 0);
        E2eProgram reference;
        ASSERT_TRUE(reference.start()) << reference.Output().toStdString();
        ASSERT_TRUE(waitUntil([&] { return expected.load(reference.frameDumpFile()); }));
        expected = region(expected.convertToFormat(QImage::Format_RGB32), kDisc);
        exitThroughMenu(reference);
        ASSERT_TRUE(reference.waitForExit());
    }
    setSinkVolume(32767, 32767);
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    ASSERT_NE(region(program.grab(), kDisc), expected);
    setSinkVolume(65535, 0);
    EXPECT_TRUE(waitUntil([&] { return region(program.grab(), kDisc) == expected; }));
}

TEST_F(MainE2e, WindowDragMovesTheWindowAndTheNewPlaceIsStored) {
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const QRect before = program.geometry();
    program.press({40, 5});
    QThread::msleep(100);
    // The move starts once the pointer has gone a few pixels; the window keeps the pointer
    // where it was then.
    const QPoint started = before.topLeft() + QPoint(40 - 3, 5 - 2);
    rigCommand("xdotool",
               {"mousemove", QString::number(started.x()), QString::number(started.y())});
    QThread::msleep(100);
    const QPoint to = before.topLeft() + QPoint(40 - 300, 5 - 200);
    for (int i = 1; i <= 5; ++i) {
        const QPoint p = started + (to - started) * i / 5;
        rigCommand("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y())});
        QThread::msleep(30);
    }
    program.release();
    const QPoint expected = before.topLeft() + (to - started);
    EXPECT_TRUE(waitUntil([&] { return program.geometry().topLeft() == expected; }))
        << program.geometry().x() << "," << program.geometry().y();
    // The move was the window system's: the volume did not change.
    EXPECT_EQ(readSinkVolume().left, 32767);

    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    SettingsStore store(program.settingsFile());
    EXPECT_EQ(store.readInteger("", "X"), expected.x());
    EXPECT_EQ(store.readInteger("", "Y"), expected.y());
}

// Ending the session (SIGTERM) saves like "Exit"; a window in the tray at that moment makes the
// next start hide it again right away.
// At full volume the marker sits at the top of the disc, its ball partly outside the disc's
// circle: a press on the ball drags the marker, it does not move the window.
TEST_F(MainE2e, TheMarkerAtTheRimIsGrabbedWhereItIsDrawn) {
    setSinkVolume(65535, 65535);
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const QRect before = program.geometry();
    program.press({39, 60});  // in the ball's 7 x 7 box, 34 pixels from the disc's centre
    for (int y = 66; y <= 96; y += 6) {
        program.moveTo({39, y});
        QThread::msleep(30);
    }
    program.release();
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().left < 50000; }))
        << "volume " << readSinkVolume().left;
    EXPECT_EQ(program.geometry(), before);
}

// A click on the top strip that ends before any move leaves the window where it is, not
// following the pointer with no button held.
TEST_F(MainE2e, AQuickClickOnTheStripLeavesTheWindowInPlace) {
    E2eProgram program;
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const QRect before = program.geometry();
    for (int i = 0; i < 3; ++i) {
        program.click({40, 5});
        QThread::msleep(150);
        rigCommand("xdotool", {"mousemove", "200", "200"});
        QThread::msleep(300);
        EXPECT_EQ(program.geometry(), before) << "click " << i;
    }
    rigCommand("xdotool", {"click", "1"});  // ends a move left hanging, if any
}

// The tray host's window, which reserves the bottom of the screen; its reservation is changed
// for a test and put back afterwards, as a panel that restarts or grows would change it.
class PanelStrut {
public:
    PanelStrut() {
        const QString list = QString::fromUtf8(rigCommand("xprop", {"-root", "_NET_CLIENT_LIST"}));
        for (const QString& id : list.section('#', 1).split(',', Qt::SkipEmptyParts)) {
            const QString w = id.trimmed();
            const QByteArray strut = rigCommand("xprop", {"-id", w, "_NET_WM_STRUT_PARTIAL"});
            if (strut.contains("=")) {
                m_window = w;
                m_original = QString::fromUtf8(strut).section(u'=', 1).trimmed().remove(u' ');
            }
        }
    }
    ~PanelStrut() {
        if (!m_window.isEmpty()) set(m_original);
    }
    bool found() const { return !m_window.isEmpty(); }
    void setBottom(int height) {
        QStringList parts = m_original.split(',');
        parts[3] = QString::number(height);
        set(parts.join(','));
    }

private:
    void set(const QString& partial) {
        rigCommand("xprop", {"-id", m_window, "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set",
                             "_NET_WM_STRUT_PARTIAL", partial});
        rigCommand("xprop", {"-id", m_window, "-f", "_NET_WM_STRUT", "32c", "-set", "_NET_WM_STRUT",
                             partial.section(',', 0, 3)});
    }
    QString m_window, m_original;
};

// The place the program chose itself follows the work area, also on a later start (the exit
// save stores it), until the user drags the window; from then on it stays where they put it.
TEST_F(MainE2e, PlacementFollowsTheWorkAreaUntilTheUserMovesTheWindow) {
    PanelStrut panel;
    ASSERT_TRUE(panel.found()) << "no panel reserves a screen edge";
    const auto corner = [] {
        const QRect w = workArea();
        return QPoint(w.right() + 1 - 80, w.bottom() + 1 - 134);
    };
    E2eProgram first;
    ASSERT_TRUE(first.start()) << first.Output().toStdString();
    exitThroughMenu(first);
    ASSERT_TRUE(first.waitForExit());

    E2eProgram program;
    QDir().mkpath(QFileInfo(program.settingsFile()).path());
    ASSERT_TRUE(QFile::copy(first.settingsFile(), program.settingsFile()));
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    const QPoint start = program.geometry().topLeft();
    EXPECT_EQ(start, corner());
    for (int height : {96, 64, 32}) {  // each change, not only the first
        panel.setBottom(height);
        EXPECT_TRUE(waitUntil([&] { return workArea().height() == 768 - height; }));
        EXPECT_TRUE(waitUntil([&] { return program.geometry().topLeft() == corner(); }))
            << "panel " << height << ": at " << program.geometry().y() << ", corner "
            << corner().y();
    }

    program.press({40, 5});
    for (int i = 1; i <= 4; ++i) {
        const QPoint p = program.geometry().topLeft() + QPoint(40 - 20 * i, 5 - 20 * i);
        rigCommand("xdotool", {"mousemove", QString::number(p.x()), QString::number(p.y())});
        QThread::msleep(30);
    }
    program.release();
    ASSERT_TRUE(waitUntil([&] { return program.geometry().topLeft() != start; }));
    const QPoint moved = program.geometry().topLeft();
    panel.setBottom(96);
    QThread::msleep(500);
    EXPECT_EQ(program.geometry().topLeft(), moved);
    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    SettingsStore store(program.settingsFile());
    EXPECT_EQ(store.readBool("", "FUserMoved"), true);
    EXPECT_EQ(store.readInteger("", "X"), moved.x());
}

// A place the user chose near the screen's edge is written back as it was read.
TEST_F(MainE2e, AStoredPlaceAtTheEdgeIsWrittenBackAsRead) {
    E2eProgram program;
    SettingsStore(program.settingsFile()).writeInteger("", "X", 1014);
    SettingsStore(program.settingsFile()).writeInteger("", "Y", 700);
    SettingsStore(program.settingsFile()).writeBool("", "FUserMoved", true);
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    SettingsStore store(program.settingsFile());
    EXPECT_EQ(store.readInteger("", "X"), 1014);
    EXPECT_EQ(store.readInteger("", "Y"), 700);
}

TEST_F(MainE2e, EndedWhileInTheTrayTheNextStartIsInTheTray) {
    E2eProgram first;
    ASSERT_TRUE(first.start()) << first.Output().toStdString();
    first.click({70, 7});  // the minimize button
    ASSERT_TRUE(waitUntil([&] { return !first.isViewable(); }));
    first.terminate();
    ASSERT_TRUE(first.waitForExit());
    EXPECT_EQ(first.exitCode(), 0);
    SettingsStore store(first.settingsFile());
    EXPECT_EQ(store.readBool("", "FStartMinimized"), true);
    EXPECT_TRUE(store.readInteger("", "X").has_value());

    E2eProgram second;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(second.settingsFile()).path()));
    ASSERT_TRUE(QFile::copy(first.settingsFile(), second.settingsFile()));
    ASSERT_TRUE(second.startHidden()) << second.Output().toStdString();
    QThread::msleep(500);
    EXPECT_FALSE(second.isViewable());
}

}  // namespace
