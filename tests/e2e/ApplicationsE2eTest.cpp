// The Applications submenu of the real program on the rig's sound server (PulseAudio, or
// PipeWire with QUILL_RIG_SOUND=pipewire), read and driven through the menu it exports to a
// status-notifier tray (lxqt-panel) and through its own popup from the keyboard: streams made
// with pacat, grouped as the server stores them, live; a group's volume, mute and output; the
// server's memory of them across a stream's restart; a hidden group across restarts; and the
// program's own tone filter stream, held at unity and followed when moved, by ear.
#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include "E2eProgram.h"
#include "NotifierPanel.h"
#include "ToneListening.h"

namespace {

struct MenuItem {
    int id = 0;
    QVariantMap properties;
    QList<MenuItem> children;
    QString label() const { return properties.value("label").toString(); }
    // The first item at any depth whose label matches.
    const MenuItem* find(const QRegularExpression& pattern) const {
        for (const MenuItem& c : children) {
            if (pattern.match(c.label()).hasMatch()) return &c;
            if (const MenuItem* m = c.find(pattern)) return m;
        }
        return nullptr;
    }
    const MenuItem* child(const QString& label) const {
        for (const MenuItem& c : children)
            if (c.label() == label) return &c;
        return nullptr;
    }
    QStringList labels() const {
        QStringList out;
        for (const MenuItem& c : children)
            if (c.properties.value("visible", true).toBool() && !c.label().isEmpty())
                out << c.label();
        return out;
    }
};

MenuItem parseItem(const QDBusArgument& arg) {
    MenuItem item;
    arg.beginStructure();
    arg >> item.id >> item.properties;
    arg.beginArray();
    while (!arg.atEnd()) {
        QDBusVariant v;
        arg >> v;
        item.children << parseItem(v.variant().value<QDBusArgument>());
    }
    arg.endArray();
    arg.endStructure();
    return item;
}

struct SinkInput {
    QString index, sink;
    QMap<QString, QString> properties;
    QList<int> percents;
    bool muted = false;
};

// What `pactl list sink-inputs` says of each stream, the sinks by name.
QList<SinkInput> sinkInputs() {
    QMap<QString, QString> sinks;
    for (const QString& line :
         QString::fromUtf8(rigCommand("pactl", {"list", "short", "sinks"})).split('\n')) {
        const QStringList f = line.split('\t');
        if (f.size() > 1) sinks.insert(f[0], f[1]);
    }
    QList<SinkInput> out;
    static const QRegularExpression head(R"(^Sink Input #(\d+))"),
        prop(R"re(^\s+([\w.-]+) = "(.*)"$)re"), percent(R"((\d+)%)");
    for (const QString& line :
         QString::fromUtf8(rigCommand("pactl", {"list", "sink-inputs"})).split('\n')) {
        if (const auto m = head.match(line); m.hasMatch()) {
            out << SinkInput{m.captured(1), {}, {}, {}, false};
        } else if (out.isEmpty()) {
            continue;
        } else if (line.trimmed().startsWith("Sink:")) {
            out.last().sink = sinks.value(line.section(':', 1).trimmed());
        } else if (line.trimmed().startsWith("Mute:")) {
            out.last().muted = line.contains("yes");
        } else if (line.trimmed().startsWith("Volume:")) {
            for (const auto& p : percent.globalMatch(line))
                out.last().percents << p.captured(1).toInt();
        } else if (const auto p = prop.match(line); p.hasMatch()) {
            out.last().properties.insert(p.captured(1), p.captured(2));
        }
    }
    return out;
}

QList<SinkInput> inputsOf(const QString& application) {
    QList<SinkInput> out;
    for (const SinkInput& s : sinkInputs())
        if (s.properties.value("application.name") == application) out << s;
    return out;
}

// The tone filter's own stream: PipeWire's filter node, or PulseAudio's LADSPA sink's input.
std::optional<SinkInput> filterInput() {
    for (const SinkInput& s : sinkInputs())
        if (s.properties.value("node.name") == "quillotrope_tone.output" ||
            s.properties.value("media.name") == "LADSPA Stream")
            return s;
    return std::nullopt;
}

// A stream of silence that plays until it is stopped.
class Player {
public:
    explicit Player(const QString& application, const QStringList& more = {}) {
        m_process.start("pacat", QStringList{"--property=application.name=" + application} + more +
                                     QStringList{"/dev/zero"});
        m_process.waitForStarted(5000);
    }
    ~Player() { stop(); }
    void stop() {
        if (m_process.state() == QProcess::NotRunning) return;
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

class ApplicationsE2e : public E2eTest {
protected:
    ApplicationsE2e() : E2eTest({.pointerInCorner = false}) {}
    void SetUp() override {
        E2eTest::SetUp();
        if (IsSkipped()) return;
        panel = std::make_unique<NotifierPanel>();
        ASSERT_TRUE(panel->ready());
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }
    void startProgram() {
        ASSERT_TRUE(program.start()) << program.Output().toStdString();
        ASSERT_TRUE(waitUntil([&] { return !(service = NotifierPanel::itemService()).isEmpty(); }));
        ASSERT_TRUE(waitUntil([&] { return applications() != nullptr; }));
    }
    void restartProgram() {
        program.terminate();
        ASSERT_TRUE(program.waitForExit());
        ASSERT_TRUE(waitUntil([&] { return NotifierPanel::itemService().isEmpty(); }));
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }

    MenuItem layout() {
        QDBusMessage call = QDBusMessage::createMethodCall(service, "/MenuBar",
                                                           "com.canonical.dbusmenu", "GetLayout");
        call << 0 << -1 << QStringList();
        const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) return {};
        return parseItem(reply.arguments().at(1).value<QDBusArgument>());
    }
    // The Applications submenu as the tray reads it now; null while it is not shown.
    const MenuItem* applications() {
        m_layout = layout();
        const MenuItem* a = m_layout.child("Applications");
        return a && a->properties.value("visible", true).toBool() ? a : nullptr;
    }
    QStringList groupLabels() {
        const MenuItem* a = applications();
        return a ? a->labels() : QStringList();
    }
    // Clicks, as the tray does, the item `path` names from the Applications submenu down.
    bool click(const QStringList& path) {
        const MenuItem* item = applications();
        for (const QString& label : path) {
            if (!item) return false;
            const QRegularExpression exact('^' + QRegularExpression::escape(label) + '$');
            const MenuItem* next = item->child(label);
            if (!next)
                for (const MenuItem& c : item->children)
                    if (exact.match(c.label()).hasMatch() || c.label().startsWith(label + ", "))
                        next = &c;
            item = next;
        }
        if (!item) return false;
        QDBusMessage call =
            QDBusMessage::createMethodCall(service, "/MenuBar", "com.canonical.dbusmenu", "Event");
        call << item->id << QString("clicked") << QVariant::fromValue(QDBusVariant(0)) << 0u;
        return QDBusConnection::sessionBus().call(call, QDBus::Block, 2000).type() ==
               QDBusMessage::ReplyMessage;
    }

    std::unique_ptr<NotifierPanel> panel;
    E2eProgram program;
    QString service;
    MenuItem m_layout;
};

// Two players of one name are one group, two of one media role another, a muted one says so;
// the tone filter's own stream is not listed. A new stream's group comes within 250 ms of the
// server listing it, and goes as fast after its end.
TEST_F(ApplicationsE2e, GroupsAsTheServerStoresThemAndFollowsThemLive) {
    Player a("Firefox"), b("Firefox", {"--volume=32768"}),
        c("Rhythm", {"--property=media.role=music"}), d("Tunes", {"--property=media.role=music"}),
        e("Quiet");
    ASSERT_TRUE(waitUntil([] { return inputsOf("Quiet").size() == 1; }));
    rigCommand("pactl", {"set-sink-input-mute", inputsOf("Quiet")[0].index, "1"});
    EXPECT_TRUE(waitUntil([&] {
        const QStringList l = groupLabels();
        return l.size() >= 4 && l.contains("Firefox, 100 %") && l.contains("Quiet, 100 %, muted") &&
               (l.contains("Rhythm, 100 %") || l.contains("Tunes, 100 %"));
    })) << groupLabels().join(" | ").toStdString();
    EXPECT_EQ(groupLabels().filter(QRegularExpression("^(Rhythm|Tunes),")).size(), 1)
        << "two players of media.role=music share one stored value";
    EXPECT_FALSE(groupLabels().join(' ').contains("tone", Qt::CaseInsensitive));
    EXPECT_FALSE(groupLabels().join(' ').contains("LADSPA"));

    // Another program changes a stream: the label follows.
    rigCommand("pactl", {"set-sink-input-volume", inputsOf("Quiet")[0].index, "30%"});
    EXPECT_TRUE(waitUntil([&] { return groupLabels().contains("Quiet, 30 %, muted"); }))
        << groupLabels().join(" | ").toStdString();

    QElapsedTimer t;
    auto late = std::make_unique<Player>("Late");
    ASSERT_TRUE(waitUntil([] { return !inputsOf("Late").isEmpty(); }, 5000));
    t.start();
    ASSERT_TRUE(waitUntil([&] { return groupLabels().contains("Late, 100 %"); }, 2000));
    EXPECT_LT(t.elapsed(), 250) << "a new stream's group came late";
    late->stop();
    ASSERT_TRUE(waitUntil([] { return inputsOf("Late").isEmpty(); }, 5000));
    t.start();
    ASSERT_TRUE(waitUntil([&] { return !groupLabels().join('|').contains("Late"); }, 2000));
    EXPECT_LT(t.elapsed(), 250) << "an ended stream's group stayed";
}

// A group's volume scales each stream alike (100 % and 50 % to 50 % and 25 %), its mute mutes
// them all and its output moves them; the server remembers the volume for the application's
// next stream, and one set elsewhere is never written back over.
TEST_F(ApplicationsE2e, AGroupsVolumeMuteAndOutputReachEveryStreamAndAreRemembered) {
    const QString second = addSink("quill_apps_second", "AppsSecond");
    ASSERT_FALSE(second.isEmpty());
    auto a = std::make_unique<Player>("Firefox");
    auto b = std::make_unique<Player>("Firefox", QStringList{"--volume=32768"});
    ASSERT_TRUE(waitUntil([] { return inputsOf("Firefox").size() == 2; }));
    // PipeWire's session manager may put a start volume on a stream: begin from a known one.
    const QList<SinkInput> two = inputsOf("Firefox");
    rigCommand("pactl", {"set-sink-input-volume", two[0].index, "50%"});
    rigCommand("pactl", {"set-sink-input-volume", two[1].index, "50%"});
    ASSERT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 50 %"); }))
        << groupLabels().join(" | ").toStdString();
    rigCommand("pactl", {"set-sink-input-volume", two[0].index, "100%"});
    ASSERT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 100 %"); }))
        << groupLabels().join(" | ").toStdString();

    ASSERT_TRUE(click({"Firefox", "50 %"}));
    EXPECT_TRUE(waitUntil([&] {
        QList<int> p;
        for (const SinkInput& s : inputsOf("Firefox")) p << s.percents;
        std::sort(p.begin(), p.end());
        return p == QList<int>{25, 25, 50, 50};
    })) << "each stream scaled by the same factor";
    EXPECT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 50 %"); }));

    ASSERT_TRUE(click({"Firefox", "Mute"}));
    EXPECT_TRUE(waitUntil([] {
        const QList<SinkInput> s = inputsOf("Firefox");
        return s.size() == 2 && s[0].muted && s[1].muted;
    }));
    EXPECT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 50 %, muted"); }));
    ASSERT_TRUE(click({"Firefox", "Mute"}));
    EXPECT_TRUE(waitUntil([] {
        const QList<SinkInput> s = inputsOf("Firefox");
        return s.size() == 2 && !s[0].muted && !s[1].muted;
    }));

    ASSERT_TRUE(click({"Firefox", "Output", "AppsSecond, around the software tone"}));
    EXPECT_TRUE(waitUntil([] {
        const QList<SinkInput> s = inputsOf("Firefox");
        return s.size() == 2 && s[0].sink == "quill_apps_second" &&
               s[1].sink == "quill_apps_second";
    }));
    const MenuItem* outputs =
        applications()->find(QRegularExpression("^Firefox, "))->child("Output");
    ASSERT_TRUE(outputs);
    EXPECT_EQ(outputs->labels().value(0).toStdString(), "Default, through the software tone");
    ASSERT_TRUE(click({"Firefox", "Output", "Default, through the software tone"}));
    EXPECT_TRUE(waitUntil([] {
        const QList<SinkInput> s = inputsOf("Firefox");
        return s.size() == 2 && s[0].sink == "quillotrope_tone" && s[1].sink == "quillotrope_tone";
    }));

    // The application plays again: it starts where the submenu put it.
    ASSERT_TRUE(click({"Firefox", "40 %"}));
    ASSERT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 40 %"); }));
    QThread::msleep(300);
    a.reset();
    b.reset();
    ASSERT_TRUE(waitUntil([] { return inputsOf("Firefox").isEmpty(); }));
    a = std::make_unique<Player>("Firefox");
    ASSERT_TRUE(waitUntil([] { return inputsOf("Firefox").size() == 1; }));
    EXPECT_TRUE(waitUntil([] {
        return inputsOf("Firefox").value(0).percents == QList<int>{40, 40};
    })) << inputsOf("Firefox").value(0).percents.size();

    // Set elsewhere: that is what the next stream gets.
    rigCommand("pactl", {"set-sink-input-volume", inputsOf("Firefox")[0].index, "70%"});
    ASSERT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 70 %"); }));
    QThread::msleep(300);
    a.reset();
    ASSERT_TRUE(waitUntil([] { return inputsOf("Firefox").isEmpty(); }));
    a = std::make_unique<Player>("Firefox");
    ASSERT_TRUE(waitUntil([] { return inputsOf("Firefox").size() == 1; }));
    QThread::msleep(500);
    EXPECT_EQ(inputsOf("Firefox").value(0).percents, (QList<int>{70, 70}));
    rigCommand("pactl", {"unload-module", second});
}

// "Hide from this list" is stored as FHiddenApplications and holds across restarts of the
// program and of the application; "Show hidden applications" lists it again.
TEST_F(ApplicationsE2e, AHiddenGroupStaysHiddenAcrossRestarts) {
    auto p = std::make_unique<Player>("Firefox");
    Player other("Other");
    ASSERT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 100 %"); }))
        << groupLabels().join(" | ").toStdString();
    ASSERT_TRUE(click({"Firefox", "Hide from this list"}));
    EXPECT_TRUE(waitUntil([&] { return !groupLabels().join('|').contains("Firefox"); }));
    QFile file(program.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("FHiddenApplications")) << "stored";

    ASSERT_NO_FATAL_FAILURE(restartProgram());
    p.reset();
    ASSERT_TRUE(waitUntil([] { return inputsOf("Firefox").isEmpty(); }));
    p = std::make_unique<Player>("Firefox");
    ASSERT_TRUE(waitUntil([] { return inputsOf("Firefox").size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return groupLabels().join('|').contains("Other"); }));
    QThread::msleep(300);
    EXPECT_FALSE(groupLabels().join('|').contains("Firefox"))
        << groupLabels().join(" | ").toStdString();

    ASSERT_TRUE(click({"Show hidden applications"}));
    EXPECT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 100 %"); }));
    ASSERT_TRUE(click({"Firefox", "Hide from this list"}));  // no longer hidden
    ASSERT_TRUE(click({"Show hidden applications"}));
    EXPECT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 100 %"); }));
}

bool onPipeWire() {
    return QString::fromUtf8(rigCommand("pactl", {"info"})).contains("PipeWire");
}

// Another program sets a volume or a mute on the tone filter's stream: the tone heard on the
// real sink stays as loud (PipeWire lets it be set, and it is put back at once; PulseAudio
// refuses the volume, and its filter's stream shares the filter sink's mute, which the window
// shows as the output's). A move of the stream to another output is the user's choice of it.
TEST_F(ApplicationsE2e, TheFilterStreamHoldsItsVolumeAndAMoveChoosesTheOutput) {
    ASSERT_TRUE(waitUntil([] { return filterInput().has_value(); }));
    const QString index = filterInput()->index;
    const QProcessEnvironment env = program.environment();
    const bool pipeWire = onPipeWire();
    QList<std::function<void()>> changes{[&] {
        QProcess::execute("pactl", {"set-sink-input-volume", index, "50%"});
    }};
    if (pipeWire)
        changes << [&] { QProcess::execute("pactl", {"set-sink-input-mute", index, "1"}); };
    const ToneRecording heard = recordTone(env, 1000, "quill_null", changes, 1000);
    ASSERT_EQ(heard.spans.size(), changes.size() + 1);
    EXPECT_GT(heard.spans[0], -60) << "the tone was heard";
    EXPECT_NEAR(heard.spans[1], heard.spans[0], 1.0) << "a volume set on the filter's stream";
    if (pipeWire) {
        EXPECT_NEAR(heard.spans[2], heard.spans[0], 1.0) << "a mute set on the filter's stream";
    }
    EXPECT_TRUE(waitUntil([] {
        const auto f = filterInput();
        return f && !f->muted && f->percents == QList<int>{100, 100};
    }));
    if (!pipeWire) {
        // The one mute: the window's output is muted, and unmuted again with it.
        rigCommand("pactl", {"set-sink-input-mute", index, "1"});
        EXPECT_TRUE(waitUntil([] { return readSinkMute(); }));
        rigCommand("pactl", {"set-sink-input-mute", index, "0"});
        EXPECT_TRUE(waitUntil([] { return !readSinkMute(); }));
    }

    // The session manager puts no volume of before onto the filter's stream at the next start.
    QThread::msleep(1500);  // WirePlumber stores what it saw after a second
    ASSERT_NO_FATAL_FAILURE(restartProgram());
    ASSERT_TRUE(waitUntil([] { return filterInput().has_value(); }));
    for (int i = 0; i < 10; ++i) {
        const auto f = filterInput();
        ASSERT_TRUE(f);
        EXPECT_EQ(f->percents, (QList<int>{100, 100})) << "at the next start";
        EXPECT_FALSE(f->muted) << "at the next start";
        QThread::msleep(50);
    }

    const QString second = addSink("quill_apps_moved", "AppsMoved");
    ASSERT_FALSE(second.isEmpty());
    rigCommand("pactl", {"move-sink-input", filterInput()->index, "quill_apps_moved"});
    EXPECT_TRUE(waitUntil([] { return heardSink() == "quill_apps_moved"; }))
        << heardSink().toStdString();
    QFile file(program.settingsFile());
    EXPECT_TRUE(waitUntil([&] {
        file.open(QIODevice::ReadOnly);
        const bool stored = file.readAll().contains("quill_apps_moved");
        file.close();
        return stored;
    })) << "stored as the user's choice";
    // The window controls the new output: the tray's wheel changes its volume.
    QDBusMessage scroll = QDBusMessage::createMethodCall(service, "/StatusNotifierItem",
                                                         "org.kde.StatusNotifierItem", "Scroll");
    const QString before =
        QString::fromUtf8(rigCommand("pactl", {"get-sink-volume", "quill_apps_moved"}));
    scroll << -120 << QString("vertical");
    QDBusConnection::sessionBus().call(scroll, QDBus::Block, 2000);
    EXPECT_TRUE(waitUntil([&] {
        return QString::fromUtf8(rigCommand("pactl", {"get-sink-volume", "quill_apps_moved"})) !=
               before;
    }));
    EXPECT_TRUE(
        waitUntil([] { return filterInput() && filterInput()->sink == "quill_apps_moved"; }));
    rigCommand("pactl", {"set-default-sink", "quill_null"});
    rigCommand("pactl", {"unload-module", second});
}

// The program's own popup (the XEmbed tray's and the window's menu) from the keyboard alone:
// down to Applications, into the group, its Mute; a screen reader hears each item as the focus
// reaches it.
TEST_F(ApplicationsE2e, TheWindowsOwnMenuReachesAGroupFromTheKeyboard) {
    // A desktop with a screen reader says so on the bus; the program's bridge turns on as it
    // starts.
    rigCommand("dbus-send", {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                             "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                             "string:IsEnabled", "variant:boolean:true"});
    ASSERT_NO_FATAL_FAILURE(restartProgram());
    Player p("Firefox");
    ASSERT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 100 %"); }))
        << groupLabels().join(" | ").toStdString();
    QProcess reader;
    reader.start("/usr/bin/python3", {QUILL_SOURCE_DIR "/tests/e2e/ScreenReader.py",
                                      QString::number(program.processId()), "listen"});
    ASSERT_TRUE(reader.waitForReadyRead(15000) && reader.readLine().trimmed() == "ready")
        << reader.readAllStandardError().toStdString();
    ASSERT_TRUE(openMenu(program, [&] { program.click({40, 5}, 3); }));
    // Minimize, Mute, Loudness, Output, Applications; into it (its first group), into the group
    // (Mute).
    rigCommand("xdotool",
               {"key", "--delay", "150", "Down", "Down", "Down", "Down", "Down", "Right"});
    // The screen reader hears the group's item take the focus with its value: "Firefox,
    // 100 %", which it speaks as "Firefox, 100 percent".
    QString heard;
    EXPECT_TRUE(waitUntil([&] {
        reader.waitForReadyRead(100);
        heard += QString::fromUtf8(reader.readAll());
        return heard.contains(
            R"("type": "object:state-changed:focused", "source": "Firefox, 100 %")");
    })) << heard.toStdString();
    reader.closeWriteChannel();
    reader.waitForFinished(5000);
    rigCommand("xdotool", {"key", "--delay", "150", "Right", "Return"});
    EXPECT_TRUE(waitUntil([] {
        const QList<SinkInput> s = inputsOf("Firefox");
        return s.size() == 1 && s[0].muted;
    }));
    EXPECT_TRUE(waitUntil([&] { return groupLabels().contains("Firefox, 100 %, muted"); }));
}

// "System sounds" is the event sounds' stored volume: it comes once the server stores one, and
// what is set there is where the next event sound starts. pipewire-pulse 0.3.65 lists none of
// WirePlumber's stored volumes through the stream-restore extension: there it stays away.
TEST_F(ApplicationsE2e, SystemSoundsSetTheEventSoundsStoredVolume) {
    if (onPipeWire()) GTEST_SKIP() << "pipewire-pulse keeps no stored volume for event sounds";
    {
        Player beep("Beeper", {"--property=media.role=event"});
        ASSERT_TRUE(waitUntil([] { return inputsOf("Beeper").size() == 1; }));
        rigCommand("pactl", {"set-sink-input-volume", inputsOf("Beeper")[0].index, "60%"});
        ASSERT_TRUE(waitUntil([&] { return groupLabels().join('|').contains("Beeper, 60 %"); }));
    }
    EXPECT_TRUE(waitUntil([&] { return groupLabels().contains("System sounds, 60 %"); }))
        << groupLabels().join(" | ").toStdString();
    ASSERT_TRUE(click({"System sounds", "30 %"}));
    EXPECT_TRUE(waitUntil([&] { return groupLabels().contains("System sounds, 30 %"); }))
        << groupLabels().join(" | ").toStdString();
    Player next("Beeper", {"--property=media.role=event"});
    ASSERT_TRUE(waitUntil([] { return inputsOf("Beeper").size() == 1; }));
    EXPECT_TRUE(waitUntil([] {
        return inputsOf("Beeper").value(0).percents == QList<int>{30, 30};
    }));
}

}  // namespace
