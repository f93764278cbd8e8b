// The sound server dies in the middle of a drag and comes back: the program survives, says so
// once, and follows the new server. Before and after, the program talks to it on one connection.
#include <QImage>
#include <QThread>
#include <algorithm>

#include "Drill.h"

namespace {

// The disc's own pixels (a circle of radius 32 about (40, 94)) of a whole window's image.
QImage discPixels(const QImage& window) {
    QImage disc = window.copy(8, 62, 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) > 32 * 32) disc.setPixel(x, y, 0);
    return disc;
}

using SoundServerDrill = Drill;

TEST_F(SoundServerDrill, KilledDuringADragAndStartedAgain) {
    E2eProgram program;
    ASSERT_TRUE(program.start(programEnv())) << program.Output().toStdString();
    const QList<qulonglong> tray = otherWindows(program.window());

    // The drag reaches the server while it is up.
    program.press({39, 94});
    program.moveTo({39, 70});
    EXPECT_TRUE(waitUntil([&] { return sinkVolumes().value(0) > pulseVolume(50000); }))
        << sinkVolumes().value(0);

    m_server.kill();
    for (const QPoint p : {QPoint(30, 80), QPoint(50, 90), QPoint(20, 100), QPoint(45, 75)})
        program.moveTo(p);
    program.release();

    // One message, not one per drag step.
    EXPECT_TRUE(waitUntil([&] { return !otherWindows(program.window(), tray).isEmpty(); }))
        << "no error was reported";
    ASSERT_NO_FATAL_FAILURE(answerTheOnlyBox(program.window(), tray));
    ASSERT_FALSE(program.waitForExit(0)) << program.Output().toStdString();

    // Nothing else is said while the server stays away and nobody touches the window.
    QThread::msleep(1000);
    EXPECT_TRUE(otherWindows(program.window(), tray).isEmpty());

    // The server comes back on the same socket; the program connects again by itself.
    ASSERT_TRUE(m_server.start());
    EXPECT_TRUE(waitUntil(
        [&] {
            return m_server.pactl({"list", "clients"}).contains("Quillotrope");
        },
        10000))
        << "the program did not connect to the restarted server";

    // Another program's change moves the marker: the disc looks exactly like the first frame of
    // a fresh copy started at those volumes.
    m_server.pactl({"set-sink-volume", kSink, QString::number(pulseVolume(65535)), "0"});
    QImage expected;
    {
        E2eProgram reference;
        reference.setArguments({"--new-instance"});  // beside the program under test
        ASSERT_TRUE(reference.start(programEnv())) << reference.Output().toStdString();
        ASSERT_TRUE(waitUntil([&] { return expected.load(reference.frameDumpFile()); }));
        expected = discPixels(expected.convertToFormat(QImage::Format_RGB32));
    }
    EXPECT_TRUE(waitUntil([&] { return discPixels(program.grab()) == expected; }))
        << "the window does not follow the restarted server";

    // And writes reach it again, without an error.
    program.click({39, 62});
    EXPECT_TRUE(waitUntil([&] {
        return sinkVolumes() == QList<uint32_t>{pulseVolume(64974), pulseVolume(64974)};
    })) << sinkVolumes().value(0)
        << " " << sinkVolumes().value(1);
    EXPECT_TRUE(otherWindows(program.window(), tray).isEmpty());

    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    const QString output = program.Output();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();
}

// The device, the output list and the tone filter share one connection to the server, the same
// after the server restarted (on PulseAudio, the filter's gains go through one D-Bus peer
// besides). Chosen as a user's start chooses, with nothing overriding the choice.
TEST_F(SoundServerDrill, OneConnectionServesTheProgramBeforeAndAfterARestart) {
    E2eProgram program;
    ASSERT_TRUE(program.start(
        {"PULSE_SERVER=" + m_server.serverAddress(), "QUILLOTROPE_MIXER", "QUILL_MIXER"}))
        << program.Output().toStdString();
    const qint64 pid = program.processId();
    const auto filterIsTheDefault = [&] {
        return m_server.pactl({"get-default-sink"}).trimmed() == "quillotrope_tone";
    };
    // The most clients of each kind seen while the program settles (its output list comes
    // after the first frame, its filter after the device).
    const auto mostClients = [&] {
        int native = 0, dbus = 0;
        QStringList names;
        waitUntil(
            [&] {
                int n = 0, d = 0;
                QStringList now;
                for (const PrivatePulseServer::Client& c : m_server.clients()) {
                    if (c.pulseProtocol && c.processId == pid) {
                        ++n;
                        now << c.name;
                    }
                    if (c.driver == "module-dbus-protocol.c") ++d;
                }
                if (n >= native) names = now;
                native = std::max(native, n);
                dbus = std::max(dbus, d);
                return false;
            },
            1500);
        return std::make_tuple(native, dbus, names.join(", "));
    };
    const int dbusPeers = m_server.isPipeWire() ? 0 : 1;

    ASSERT_TRUE(waitUntil(filterIsTheDefault, 10000)) << "the tone filter did not start";
    auto [native, dbus, names] = mostClients();
    EXPECT_EQ(native, 1) << names.toStdString();
    EXPECT_EQ(names, "Quillotrope");
    EXPECT_EQ(dbus, dbusPeers);

    m_server.kill();
    ASSERT_TRUE(m_server.start());
    ASSERT_TRUE(waitUntil(filterIsTheDefault, 15000)) << "the tone filter did not come back";
    std::tie(native, dbus, names) = mostClients();
    EXPECT_EQ(native, 1) << names.toStdString();
    EXPECT_EQ(dbus, dbusPeers);

    exitThroughMenu(program);
    ASSERT_TRUE(program.waitForExit());
    const QString output = program.Output();
    EXPECT_EQ(program.exitCode(), 0) << output.toStdString();
    EXPECT_EQ(sanitizerReport(output), QString()) << output.toStdString();
}

}  // namespace
