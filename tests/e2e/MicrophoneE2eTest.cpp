// The microphone controls of the real program on the rig's sound server (PulseAudio, or
// PipeWire with QUILL_RIG_SOUND=pipewire), with two microphones made from the null sink's
// monitor: the Microphone submenu driven through the exported menu, a mute made by another
// program on the tooltip and the icon (timed), the mark on the embedded icon, the
// microphone-mute key through the X server with its own bubble, and the reminder when a
// program records from a muted microphone, against the rig's notification server.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QRegularExpression>

#include "E2eProgram.h"
#include "NotificationCalls.h"
#include "NotifierPanel.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"

namespace {

const QRgb kStrike = QColor(0xe8, 0x30, 0x30).rgb();

QString pactl(const QStringList& args) {
    return QString::fromUtf8(rigCommand("pactl", args)).trimmed();
}

bool sourceMuted(const QString& source) {
    return pactl({"get-source-mute", source}).contains("yes");
}

QString dbus(const QString& service, const QString& path, const QStringList& call) {
    return QString::fromUtf8(rigCommand("dbus-send", QStringList{"--session", "--print-reply",
                                                                 "--dest=" + service, path} +
                                                         call))
        .simplified();
}

QString toolTip(const QString& service) {
    return dbus(service, "/StatusNotifierItem",
                {"org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierItem",
                 "string:ToolTip"});
}

bool marked(const QImage& image) {
    const int s = std::min(image.width(), image.height());
    return s > 2 && image.pixel(s - 2, s - 2) == kStrike;
}

class MicrophoneE2e : public E2eTest {
protected:
    MicrophoneE2e() : E2eTest({.pointerInCorner = false}) {}

    void SetUp() override {
        E2eTest::SetUp();
        if (IsSkipped()) return;
        for (const auto& [name, description] :
             {std::pair{"quill_mic", "DeskMicrophone"}, {"quill_mic2", "HeadsetMicrophone"}}) {
            const QString module = pactl(
                {"load-module", "module-remap-source", "master=quill_null.monitor",
                 QStringLiteral("source_name=") + name,
                 QStringLiteral("source_properties=device.description=") + QString(description)});
            ASSERT_FALSE(module.isEmpty());
            modules << module;
        }
        pactl({"set-default-source", "quill_mic"});
        ASSERT_TRUE(waitUntil([] { return pactl({"get-default-source"}) == "quill_mic"; }));
    }
    void TearDown() override {
        for (QProcess* p : recorders) {
            p->kill();
            p->waitForFinished();
            delete p;
        }
        if (panel) rigCommand("xdotool", {"mousemove", "500", "500"});
        E2eTest::TearDown();
    }

    // Starts the panel, then the program, and waits for the program's item in the panel and
    // its Microphone submenu.
    void startInPanel() {
        panel = std::make_unique<NotifierPanel>();
        ASSERT_TRUE(panel->ready());
        ASSERT_TRUE(program.start()) << program.Output().toStdString();
        ASSERT_TRUE(waitUntil([&] { return !(service = NotifierPanel::itemService()).isEmpty(); }));
        ASSERT_TRUE(waitUntil([&] { return !itemId("HeadsetMicrophone").isEmpty(); }))
            << "no microphone in the exported menu";
    }
    // The id of the exported menu's item with that label.
    QString itemId(const QString& label) {
        const QRegularExpression item(
            QStringLiteral(
                R"re(int32 (\d+) array \[(?:(?!int32 \d+ array).)*?string "label" variant string "%1")re")
                .arg(QRegularExpression::escape(label)));
        const auto m = item.match(
            dbus(service, "/MenuBar",
                 {"com.canonical.dbusmenu.GetLayout", "int32:0", "int32:-1", "array:string:"}));
        return m.hasMatch() ? m.captured(1) : QString();
    }
    void clickItem(const QString& label) {
        const QString id = itemId(label);
        ASSERT_FALSE(id.isEmpty()) << "no item " << label.toStdString();
        dbus(service, "/MenuBar",
             {"com.canonical.dbusmenu.Event", "int32:" + id, "string:clicked", "variant:int32:0",
              "uint32:0"});
    }
    QString toggleState(const QString& label) {
        return dbus(service, "/MenuBar",
                    {"com.canonical.dbusmenu.GetProperty", "int32:" + itemId(label),
                     "string:toggle-state"});
    }
    QProcess* record(const QString& source, const QString& program) {
        auto* p = new QProcess;
        recorders << p;
        p->start("parecord", {"--device=" + source, "--client-name=" + program, "/dev/null"});
        EXPECT_TRUE(p->waitForStarted());
        return p;
    }
    void stop(QProcess* p) {
        p->kill();
        p->waitForFinished();
    }

    QStringList modules;  // unloaded with the rig
    QList<QProcess*> recorders;
    std::unique_ptr<NotifierPanel> panel;
    E2eProgram program;
    QString service;
};

// The panel's side of the exported menu: it reads the layout and sends "clicked" for an item.
TEST_F(MicrophoneE2e, TheSubmenuMutesSetsTheLevelAndChoosesTheInputThroughTheExportedMenu) {
    ASSERT_NO_FATAL_FAILURE(startInPanel());
    EXPECT_FALSE(itemId("Microphone").isEmpty());
    EXPECT_TRUE(itemId("quill_null.monitor").isEmpty()) << "an output's monitor is no input";
    EXPECT_TRUE(toggleState("Mute microphone").contains("int32 0"));

    clickItem("Mute microphone");
    EXPECT_TRUE(waitUntil([] { return sourceMuted("quill_mic"); }, 3000));
    EXPECT_TRUE(
        waitUntil([&] { return toggleState("Mute microphone").contains("int32 1"); }, 3000));
    clickItem("Mute microphone");
    EXPECT_TRUE(waitUntil([] { return !sourceMuted("quill_mic"); }, 3000));

    clickItem("30 %");
    EXPECT_TRUE(waitUntil(
        [] {
            return pactl({"get-source-volume", "quill_mic"}).contains(" 30% ");
        },
        3000))
        << pactl({"get-source-volume", "quill_mic"}).toStdString();
    EXPECT_TRUE(waitUntil([&] { return toggleState("30 %").contains("int32 1"); }, 3000));

    clickItem("HeadsetMicrophone");
    EXPECT_TRUE(waitUntil([] { return pactl({"get-default-source"}) == "quill_mic2"; }, 3000));
    EXPECT_TRUE(
        waitUntil([&] { return toggleState("HeadsetMicrophone").contains("int32 1"); }, 3000));
}

// Another program mutes the default microphone: the tooltip's line and the icon's mark come
// within 100 ms of pactl's return, and go again when it is unmuted.
TEST_F(MicrophoneE2e, AMuteFromOutsideShowsOnTheTooltipAndTheIconWithin100Ms) {
    ASSERT_NO_FATAL_FAILURE(startInPanel());
    EXPECT_FALSE(toolTip(service).contains("Microphone muted"));
    for (bool muted : {true, false}) {
        SCOPED_TRACE(muted ? "muted" : "unmuted");
        QProcess monitor;
        monitor.start("dbus-monitor",
                      {"--session", "type='signal',interface='org.kde.StatusNotifierItem'"});
        ASSERT_TRUE(monitor.waitForStarted());
        QByteArray seen;
        ASSERT_TRUE(waitUntil([&] {
            monitor.waitForReadyRead(50);
            seen += monitor.readAll();
            return seen.contains("NameLost") || seen.contains("NameAcquired");
        }));
        seen.clear();
        pactl({"set-source-mute", "quill_mic", muted ? "1" : "0"});
        const qint64 done = QDateTime::currentMSecsSinceEpoch();
        // dbus-monitor stamps each signal with the time it read it.
        const auto arrival = [&](const char* member) -> qint64 {
            static const QRegularExpression line(R"(signal time=(\d+)\.(\d{6}) .*member=(\w+))");
            for (auto it = line.globalMatch(QString::fromUtf8(seen)); it.hasNext();) {
                const auto m = it.next();
                if (m.captured(3) == member)
                    return m.captured(1).toLongLong() * 1000 + m.captured(2).toLongLong() / 1000;
            }
            return -1;
        };
        ASSERT_TRUE(waitUntil(
            [&] {
                monitor.waitForReadyRead(20);
                seen += monitor.readAll();
                return arrival("NewToolTip") > 0 && arrival("NewIcon") > 0;
            },
            3000));
        monitor.kill();
        monitor.waitForFinished();
        EXPECT_LE(arrival("NewToolTip") - done, 100);
        EXPECT_LE(arrival("NewIcon") - done, 100);
        // The output's line is the title, the microphone's the text below it.
        EXPECT_EQ(toolTip(service).contains(R"(string "Microphone muted")"), muted)
            << toolTip(service).toStdString();
        const QList<QImage> images = NotifierPanel::itemPixmaps(service);
        ASSERT_FALSE(images.isEmpty());
        for (const QImage& image : images) EXPECT_EQ(marked(image), muted) << image.width();
    }
}

// The embedded icon as the X server shows it: the mark in its corner while the microphone is
// muted, none with the option off (the tooltip's line is still there to tell it).
TEST_F(MicrophoneE2e, TheEmbeddedIconCarriesTheMarkUnlessSwitchedOff) {
    for (bool markOn : {true, false}) {
        SCOPED_TRACE(markOn ? "mark on" : "mark off");
        E2eProgram shown;
        if (!markOn)
            SettingsStore(shown.settingsFile())
                .writeInteger(SettingsStore::mainKey(), SettingsName::MicrophoneMark, 0);
        ASSERT_TRUE(shown.start()) << shown.Output().toStdString();
        std::optional<QRect> icon;
        ASSERT_TRUE(waitUntil([&] { return (icon = trayIconGeometry(shown)).has_value(); }));
        QThread::msleep(300);  // the tray host lays the icon out
        icon = trayIconGeometry(shown);
        const int side = std::min(icon->width(), icon->height());
        const QRect picture(icon->x() + (icon->width() - side) / 2,
                            icon->y() + (icon->height() - side) / 2, side, side);
        const auto grab = [&] {
            QImage image;
            image.loadFromData(rigCommand("import", {"-window", "root", "-crop",
                                                     QStringLiteral("%1x%2+%3+%4")
                                                         .arg(side)
                                                         .arg(side)
                                                         .arg(picture.x())
                                                         .arg(picture.y()),
                                                     "png:-"}));
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        QThread::msleep(500);  // the inputs are read after the first frame
        EXPECT_FALSE(marked(grab()));
        pactl({"set-source-mute", "quill_mic", "1"});
        if (markOn) {
            EXPECT_TRUE(waitUntil([&] { return marked(grab()); }, 3000)) << side << " px";
        } else {
            QThread::msleep(500);
            EXPECT_FALSE(marked(grab()));
        }
        pactl({"set-source-mute", "quill_mic", "0"});
        EXPECT_TRUE(waitUntil([&] { return !marked(grab()); }, 3000));
        shown.terminate();
        ASSERT_TRUE(shown.waitForExit());
    }
}

// The key through the X server, with the window hidden: it toggles the default microphone and
// its bubble says so, one bubble of its own that the volume's does not replace.
TEST_F(MicrophoneE2e, TheMicrophoneKeyTogglesTheDefaultInputAndItsOwnBubbleTellsIt) {
    SettingsStore(program.settingsFile())
        .writeBool(SettingsStore::mainKey(), SettingsName::VolumeKeys, true);
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    QThread::msleep(500);  // the inputs are read after the first frame
    rigCommand("xdotool", {"windowfocus", "--sync", QString::number(program.window())});
    rigCommand("xdotool", {"key", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return !program.isViewable(); }));
    NotificationCalls calls;

    rigCommand("xdotool", {"key", "XF86AudioMicMute"});
    EXPECT_TRUE(waitUntil([] { return sourceMuted("quill_mic"); }, 3000));
    ASSERT_TRUE(waitUntil([&] { return calls.notifies().size() == 1; }, 3000));
    rigCommand("xdotool", {"key", "XF86AudioMicMute"});
    EXPECT_TRUE(waitUntil([] { return !sourceMuted("quill_mic"); }, 3000));
    ASSERT_TRUE(waitUntil([&] { return calls.notifies().size() == 2; }, 3000));
    rigCommand("xdotool", {"key", "XF86AudioRaiseVolume"});
    ASSERT_TRUE(waitUntil([&] { return calls.notifies().size() == 3; }, 3000));

    const QList<NotifyCall> n = calls.notifies();
    EXPECT_EQ(n[0].summary.toStdString(), "Microphone muted");
    EXPECT_EQ(n[0].replacesId, 0u);
    EXPECT_EQ(n[1].summary.toStdString(), "Microphone on");
    EXPECT_NE(n[1].replacesId, 0u) << "the same bubble, updated";
    EXPECT_TRUE(n[2].summary.startsWith("Volume"));
    EXPECT_EQ(n[2].replacesId, 0u) << "the volume's bubble is another one";
    EXPECT_EQ(program.Output().toStdString(), "");
}

// A program that starts recording from the muted microphone is named within 500 ms; a second
// stream of it is not told again, nor a recording on a live microphone; once it stopped, a new
// start is told again.
TEST_F(MicrophoneE2e, ARecordingOnAMutedInputIsRemindedOnceAndOnALiveOneNot) {
    ASSERT_TRUE(program.start()) << program.Output().toStdString();
    QThread::msleep(500);  // the inputs are read after the first frame
    NotificationCalls calls;
    const auto reminders = [&] {
        QStringList out;
        for (const NotifyCall& c : calls.notifies())
            if (c.summary == "The microphone is muted") out << c.body;
        return out;
    };

    QProcess* live = record("quill_mic", "quill-live");
    QThread::msleep(1000);
    EXPECT_EQ(reminders(), QStringList());
    stop(live);

    pactl({"set-source-mute", "quill_mic", "1"});
    QThread::msleep(300);
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "the first start" : "a start after stopping");
        QElapsedTimer t;
        t.start();
        QProcess* first = record("quill_mic", "quill-caller");
        ASSERT_TRUE(waitUntil([&] { return reminders().size() == start + 1; }, 3000));
        EXPECT_LE(t.elapsed(), 500);
        EXPECT_TRUE(reminders().last().contains("quill-caller"))
            << reminders().last().toStdString();
        QProcess* second = record("quill_mic", "quill-caller");
        QThread::msleep(1000);
        EXPECT_EQ(reminders().size(), start + 1) << "its second stream is told nothing";
        stop(first);
        stop(second);
        QThread::msleep(500);
    }
    pactl({"set-source-mute", "quill_mic", "0"});
}

}  // namespace
