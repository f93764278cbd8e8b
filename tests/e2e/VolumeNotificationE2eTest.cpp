// The volume notification of the real program, against the rig's notification server (dunst
// on the rig's session bus), read from the bus itself: each Notify call the program makes, its
// replaces_id, texts and level, and the CloseNotification when the window comes back.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "E2eProgram.h"
#include "NotificationCalls.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "skin/ValueText.h"

namespace {

QString volumeText() {
    const SinkVolume v = readSinkVolume();
    return QStringLiteral("Volume %1 %").arg(ValueText::volumePercent(v.left, v.right, 0, 65535));
}

class VolumeNotificationE2e : public E2eTest {
protected:
    // Starts with the volume keys on and hides the window to the tray with Escape.
    void startHidden(const QStringList& env = {}, bool notification = true) {
        {
            SettingsStore store(program.settingsFile());
            store.writeBool(SettingsStore::mainKey(), SettingsName::VolumeKeys, true);
            if (!notification)
                store.writeBool(SettingsStore::mainKey(), SettingsName::VolumeNotification, false);
        }
        ASSERT_TRUE(program.start(env)) << program.Output().toStdString();
        rigCommand("xdotool", {"windowfocus", "--sync", QString::number(program.window())});
        rigCommand("xdotool", {"key", "Escape"});
        ASSERT_TRUE(waitUntil([&] { return !program.isViewable(); }));
    }
    // Volume key presses, each waited for on the sink.
    void volumeKeys(const QString& key, int count) {
        for (int i = 0; i < count; ++i) {
            const SinkVolume before = readSinkVolume();
            rigCommand("xdotool", {"key", key});
            ASSERT_TRUE(waitUntil([&] { return readSinkVolume().left != before.left; }, 3000));
        }
    }

    E2eProgram program;
};

TEST_F(VolumeNotificationE2e, ChangesWhileHiddenUpdateOneBubbleAndShowingTheWindowClosesIt) {
    NotificationCalls calls;
    startHidden();
    volumeKeys("XF86AudioRaiseVolume", 4);
    ASSERT_TRUE(waitUntil([&] {
        const auto n = calls.notifies();
        return !n.isEmpty() && n.last().summary == volumeText();
    })) << volumeText().toStdString();

    // The tray icon's wheel and middle click, through the same bubble.
    const std::optional<QRect> icon = trayIconGeometry(program);
    ASSERT_TRUE(icon.has_value());
    const QPoint c = icon->center();
    rigCommand("xdotool", {"mousemove", QString::number(c.x()), QString::number(c.y()), "click",
                           "--repeat", "2", "--delay", "60", "5"});
    ASSERT_TRUE(waitUntil([&] { return calls.notifies().last().summary == volumeText(); }))
        << calls.notifies().last().summary.toStdString() << " for " << volumeText().toStdString();
    EXPECT_EQ(calls.notifies().last().icon, "audio-volume-medium");
    rigCommand("xdotool", {"click", "2"});
    ASSERT_TRUE(waitUntil([] { return readSinkMute(); }));
    ASSERT_TRUE(waitUntil([&] { return calls.notifies().last().summary == "Muted"; }));

    const QList<NotifyCall> notifies = calls.notifies();
    // At most one call a change, the first for a new bubble and every later one replacing it.
    EXPECT_LE(notifies.size(), 4 + 2 + 1);
    ASSERT_GE(notifies.size(), 3);
    EXPECT_EQ(notifies.first().replacesId, 0u);
    const quint32 id = notifies[1].replacesId;
    EXPECT_NE(id, 0u);
    for (const NotifyCall& n : notifies.mid(1)) EXPECT_EQ(n.replacesId, id) << "a second bubble";
    const SinkVolume v = readSinkVolume();
    EXPECT_EQ(notifies[notifies.size() - 2].value,
              ValueText::volumePercent(v.left, v.right, 0, 65535));
    EXPECT_EQ(notifies.last().value, -1) << "a muted bubble with a level bar";
    EXPECT_EQ(notifies.last().icon, "audio-volume-muted");

    // Back on screen: the bubble goes, and the readout tells the changes again.
    rigCommand("xdotool", {"click", "1"});
    ASSERT_TRUE(waitUntil([&] { return program.isViewable(); }));
    EXPECT_TRUE(waitUntil([&] { return calls.closes() == 1; }));
    const int before = calls.notifies().size();
    volumeKeys("XF86AudioLowerVolume", 2);
    QThread::msleep(300);
    EXPECT_EQ(calls.notifies().size(), before) << "a notification while the window is shown";
}

// An output chosen from the tray menu while the window is hidden: the bubble names it, with its
// volume.
TEST_F(VolumeNotificationE2e, AnOutputChosenWhileHiddenIsNamed) {
    const QString module = addSink("quill_e2e_second", "Second");
    ASSERT_FALSE(module.isEmpty());
    NotificationCalls calls;
    startHidden();
    QThread::msleep(500);  // the list of outputs arrives after start-up
    const std::optional<QRect> icon = trayIconGeometry(program);
    ASSERT_TRUE(icon.has_value());
    const QPoint c = icon->center();
    // Tray menu: Restore, Mute, Loudness, Output; the submenu lists the sinks in the server's
    // order.
    ASSERT_TRUE(openMenu(program, [&] {
        rigCommand("xdotool",
                   {"mousemove", QString::number(c.x()), QString::number(c.y()), "click", "3"});
    }));
    rigCommand("xdotool", {"key", "--delay", "150", "Down", "Down", "Down", "Down", "Right", "Down",
                           "Return"});
    EXPECT_TRUE(waitUntil([&] {
        const auto n = calls.notifies();
        return !n.isEmpty() && n.last().summary == "Second" && n.last().body.startsWith("Volume ");
    })) << (calls.notifies().isEmpty() ? "no call" : calls.notifies().last().summary.toStdString());
    program.terminate();
    EXPECT_TRUE(program.waitForExit());
    rigCommand("pactl", {"unload-module", module});
    rigCommand("pactl", {"set-default-sink", "quill_null"});
}

// "Switch to a newly connected output": the output taken is named as a chosen one is.
TEST_F(VolumeNotificationE2e, ANewOutputTakenWhileHiddenIsNamed) {
    SettingsStore(program.settingsFile())
        .writeBool(SettingsStore::mainKey(), SettingsName::FollowNewOutput, true);
    NotificationCalls calls;
    startHidden();
    QThread::msleep(500);  // the list of outputs arrives after start-up
    const QString module = addSink("quill_e2e_new", "Headset");
    ASSERT_FALSE(module.isEmpty());
    EXPECT_TRUE(waitUntil([&] {
        const auto n = calls.notifies();
        return !n.isEmpty() && n.last().summary == "Headset";
    })) << (calls.notifies().isEmpty() ? "no call" : calls.notifies().last().summary.toStdString());
    program.terminate();
    EXPECT_TRUE(program.waitForExit());
    rigCommand("pactl", {"unload-module", module});
}

TEST_F(VolumeNotificationE2e, SwitchedOffNothingIsShown) {
    NotificationCalls calls;
    startHidden({}, false);
    volumeKeys("XF86AudioRaiseVolume", 2);
    QThread::msleep(300);
    EXPECT_TRUE(calls.notifies().isEmpty());
}

// A session bus where nothing serves notifications (nor could be started for them): the keys
// act at once, one after the other, and the program says nothing about it.
TEST_F(VolumeNotificationE2e, WithoutANotificationServerNothingWaitsAndNothingIsSaid) {
    QTemporaryDir dir;
    const QString address = QStringLiteral("unix:path=") + dir.filePath("bus");
    QFile config(dir.filePath("bus.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral("<busconfig><type>session</type><listen>%1</listen>"
                                "<policy context=\"default\"><allow send_destination=\"*\" "
                                "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                "<allow own=\"*\"/></policy></busconfig>")
                     .arg(address)
                     .toUtf8());
    config.close();
    QProcess bus;
    bus.start("dbus-daemon", {"--nofork", "--config-file=" + config.fileName()});
    ASSERT_TRUE(bus.waitForStarted());
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(dir.filePath("bus")); }));
    {
        NotificationCalls calls(address);
        ASSERT_NO_FATAL_FAILURE(startHidden({"DBUS_SESSION_BUS_ADDRESS=" + address}));
        program.Output();  // what start-up said is not this test's
        QElapsedTimer t;
        t.start();
        const SinkVolume before = readSinkVolume();
        rigCommand("xdotool", {"key", "--delay", "60", "XF86AudioRaiseVolume",
                               "XF86AudioRaiseVolume", "XF86AudioRaiseVolume"});
        EXPECT_TRUE(waitUntil(
            [&] { return readSinkVolume().left - before.left > 2 * 2 * 65535 / 46; }, 2000))
            << readSinkVolume().left - before.left;
        EXPECT_LT(t.elapsed(), 2000);
        EXPECT_FALSE(calls.notifies().isEmpty()) << "the program did not try";
        QThread::msleep(300);
        EXPECT_EQ(program.Output().toStdString(), "");
        program.terminate();
        EXPECT_TRUE(program.waitForExit());
    }
    bus.terminate();
    bus.waitForFinished();
}

}  // namespace
