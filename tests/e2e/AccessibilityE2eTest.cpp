// The real program as a screen reader meets it on the rig's accessibility bus (AT-SPI, turned on
// as a desktop does for a screen reader): the window's tree with roles, names and values, values
// set through the Value interface and read back from the sink, the buttons' actions, the events
// after an outside change, and the keyboard focus going through the controls.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QThread>
#include <csignal>
#include <cstdlib>

#include "E2eProgram.h"

namespace {

const QString kScreenReader = QStringLiteral(QUILL_SOURCE_DIR "/tests/e2e/ScreenReader.py");
const QString kPython = QStringLiteral("/usr/bin/python3");  // Debian's, where pyatspi lives

// What a desktop with a screen reader says on the session bus: the toolkits' bridges turn on.
void setAccessibilityEnabled(bool on) {
    rigCommand("dbus-send",
               {"--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status", "string:IsEnabled",
                QStringLiteral("variant:boolean:%1").arg(on ? "true" : "false")});
}

int percentOf(int value) {
    return int(std::lround(value * 100.0 / 65535));
}

class AccessibilityE2e : public E2eTest {
protected:
    // The rig is left as the suite found it: the accessibility bus that the first call started
    // ends with the suite, so the tests after it run on a desktop without one.
    static void TearDownTestSuite() {
        const QByteArray reply =
            rigCommand("dbus-send",
                       {"--session", "--print-reply=literal", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                        "string:org.a11y.Bus"});
        const QList<QByteArray> words = reply.simplified().split(' ');
        const pid_t launcher = words.isEmpty() ? 0 : pid_t(words.last().toLongLong());
        if (launcher <= 1) return;
        ::kill(launcher, SIGTERM);
        waitUntil([launcher] { return ::kill(launcher, 0) != 0; }, 5000);
    }
    void SetUp() override {
        E2eTest::SetUp();
        if (IsSkipped()) return;
        setAccessibilityEnabled(true);
        ASSERT_NO_FATAL_FAILURE(beforeStart());
        ASSERT_TRUE(program.start()) << program.Output().toStdString();
        // The window has shown the sink's state: the volume is what the readout tells.
        ASSERT_TRUE(waitUntil([&] { return value("Volume") == 50; }, 10000));
    }
    // What the rig holds before the program connects.
    virtual void beforeStart() {}
    void TearDown() override {
        if (IsSkipped()) return;
        setAccessibilityEnabled(false);
        E2eTest::TearDown();
    }

    QByteArray screenReader(const QStringList& args) {
        return rigCommand(kPython,
                          QStringList{kScreenReader, QString::number(program.processId())} + args,
                          20000);
    }
    QJsonObject tree() { return QJsonDocument::fromJson(screenReader({"tree"})).object(); }
    QJsonObject control(const QString& name) {
        for (const QJsonValue c : tree()["children"].toArray())
            if (c["name"].toString() == name) return c.toObject();
        return {};
    }
    // The current value of a value control, -999 without one.
    int value(const QString& name) {
        const QJsonArray v = control(name)["value"].toArray();
        return v.isEmpty() ? -999 : v[0].toInt();
    }
    QString readout() { return tree()["children"].toArray().at(0)["name"].toString(); }
    bool hasState(const QString& name, const QString& state) {
        return control(name)["states"].toArray().contains(state);
    }
    QString focused() {
        for (const QJsonValue c : tree()["children"].toArray())
            if (c["states"].toArray().contains("focused")) return c["name"].toString();
        return {};
    }
    void keys(const QStringList& names) {
        rigCommand("xdotool",
                   QStringList{"windowfocus", "--sync", QString::number(program.window())});
        rigCommand("xdotool", QStringList{"key", "--delay", "80"} + names);
    }

    E2eProgram program;
};

TEST_F(AccessibilityE2e, TheWindowIsNamedAndEveryControlHasItsRoleNameAndValue) {
    const QJsonObject window = tree();
    EXPECT_EQ(window["name"].toString(), "Quillotrope");
    struct Expected {
        QString name, role;
        QJsonArray value;  // current, minimum, maximum; empty: no value
        QStringList actions;
    };
    const QList<Expected> expected = {
        {"Quillotrope", "label", {}, {}},  // the readout, as its words
        {"Minimize", "push button", {}, {"Press"}},
        {"Store...", "push button", {}, {"Press", "Toggle"}},
        {"Preset 1", "push button", {}, {"Press"}},
        {"Preset 2", "push button", {}, {"Press"}},
        {"Preset 3", "push button", {}, {"Press"}},
        {"Preset 4", "push button", {}, {"Press"}},
        {"Treble", "slider", {0, -14, 15}, {}},
        {"Bass", "slider", {0, -14, 15}, {}},
        {"Normalize", "push button", {}, {"Press"}},
        {"Volume", "slider", {50, 0, 100}, {}},
        {"Balance", "slider", {0, -100, 100}, {}},
        {"Mute", "check box", {}, {"Press", "Toggle"}},
    };
    const QJsonArray children = window["children"].toArray();
    ASSERT_EQ(children.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QJsonObject c = children[i].toObject();
        const Expected& e = expected[i];
        EXPECT_EQ(c["name"].toString(), e.name) << i;
        EXPECT_EQ(c["role"].toString(), e.role) << e.name.toStdString();
        if (!e.value.isEmpty()) {
            EXPECT_EQ(c["value"].toArray(), e.value) << e.name.toStdString();
        }
        for (const QString& action : e.actions)
            EXPECT_TRUE(c["actions"].toArray().contains(action)) << e.name.toStdString();
        EXPECT_TRUE(c["states"].toArray().contains("showing")) << e.name.toStdString();
    }
}

TEST_F(AccessibilityE2e, ValuesSetThroughTheValueInterfaceReachTheSinkAndTheReadout) {
    screenReader({"set", "Volume", "30"});
    ASSERT_TRUE(waitUntil([&] { return value("Volume") == 30; }));
    SinkVolume sink = readSinkVolume();
    EXPECT_EQ(percentOf(sink.left), 30);
    EXPECT_EQ(sink.left, sink.right);
    EXPECT_EQ(readout(), "Volume 30");

    screenReader({"set", "Balance", "-40"});
    ASSERT_TRUE(waitUntil([&] { return value("Balance") == -40; }));
    sink = readSinkVolume();
    EXPECT_GT(sink.left, sink.right);
    EXPECT_EQ(percentOf(sink.right - sink.left), -40);
    EXPECT_EQ(value("Volume"), 30);

    for (const auto& [name, db] : {std::pair{"Treble", 15}, std::pair{"Bass", -5}}) {
        if (hasState(name, "sensitive")) {  // the tone controls, where the output has them
            screenReader({"set", name, QString::number(db)});
            EXPECT_TRUE(waitUntil([&] { return value(name) == db; })) << name;
            EXPECT_EQ(readout(), QStringLiteral("%1 %2 dB").arg(name).arg(db));
        }
    }
    // Out of the range: the end of it.
    screenReader({"set", "Volume", "250"});
    EXPECT_TRUE(waitUntil([&] { return percentOf(readSinkVolume().left) == 100; }));
    EXPECT_EQ(value("Volume"), 100);
}

// What is no number changes nothing; the ends are reached, the balance's at half volume
// without moving it.
TEST_F(AccessibilityE2e, WhatIsNoNumberChangesNothingAndTheEndsAreReached) {
    screenReader({"set", "Balance", "20"});
    ASSERT_TRUE(waitUntil([&] { return value("Balance") == 20; }));
    const SinkVolume before = readSinkVolume();
    for (const QString& name : {QStringLiteral("Volume"), QStringLiteral("Balance")})
        for (const char* none : {"nan", "inf", "-inf"}) screenReader({"set", name, none});
    QThread::msleep(300);
    EXPECT_EQ(readSinkVolume().left, before.left);
    EXPECT_EQ(readSinkVolume().right, before.right);
    EXPECT_EQ(value("Volume"), 50);
    EXPECT_EQ(value("Balance"), 20);

    screenReader({"set", "Balance", "1e308"});
    ASSERT_TRUE(waitUntil([&] { return value("Balance") == 100; }));
    EXPECT_EQ(value("Volume"), 50);
    const SinkVolume right = readSinkVolume();
    EXPECT_EQ(percentOf(right.left), 0);
    EXPECT_EQ(percentOf(right.right), 100);
    screenReader({"set", "Balance", "0"});
    screenReader({"set", "Volume", "0"});
    ASSERT_TRUE(waitUntil([&] { return value("Volume") == 0; }));
    EXPECT_EQ(readSinkVolume().left, 0);
    EXPECT_EQ(readSinkVolume().right, 0);
}

TEST_F(AccessibilityE2e, ButtonActionsDoWhatTheirClicksDo) {
    screenReader({"do", "Mute", "Press"});
    EXPECT_TRUE(waitUntil([] { return readSinkMute(); }));
    EXPECT_TRUE(hasState("Mute", "checked"));
    EXPECT_EQ(readout(), "Muted");
    screenReader({"do", "Mute", "Toggle"});
    EXPECT_TRUE(waitUntil([] { return !readSinkMute(); }));
    EXPECT_FALSE(hasState("Mute", "checked"));

    // Store arms, a preset stores and disarms; the stored preset comes back after a change.
    screenReader({"do", "Store...", "Press"});
    EXPECT_TRUE(hasState("Store...", "checked"));
    screenReader({"do", "Preset 2", "Press"});
    EXPECT_FALSE(hasState("Store...", "checked"));
    EXPECT_EQ(readout(), "Stored");
    setSinkVolume(6553, 6553);
    ASSERT_TRUE(waitUntil([&] { return value("Volume") == 10; }));
    screenReader({"do", "Preset 2", "Press"});
    EXPECT_TRUE(waitUntil([] { return std::abs(percentOf(readSinkVolume().left) - 50) <= 1; }));
}

// The events a screen reader hears, as they come.
class Listener {
public:
    explicit Listener(qint64 pid) {
        m_process.start(kPython, {kScreenReader, QString::number(pid), "listen"});
        if (!m_process.waitForReadyRead(15000) || m_process.readLine().trimmed() != "ready")
            ADD_FAILURE() << "the listener did not start: "
                          << m_process.readAllStandardError().toStdString();
    }
    ~Listener() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(5000);
    }
    // Waits for the next event; an empty object on time-out.
    QJsonObject next(int timeoutMs = 3000) {
        if (!m_process.canReadLine() && !m_process.waitForReadyRead(timeoutMs)) return {};
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(timeoutMs)) return {};
        return QJsonDocument::fromJson(m_process.readLine()).object();
    }
    // The program learns of a new listener through the bus: until then it tells nothing. A change
    // that is heard shows that it knows; the heard sink is back as it was after it, and what was
    // heard of it is read.
    bool heardByProgram() {
        bool heard = false;
        for (int attempt = 0; attempt < 10 && !heard; ++attempt) {
            setSinkMute(attempt % 2 == 0);
            heard = !next(500).isEmpty();
        }
        setSinkMute(false);
        heardWithin(800);
        return heard;
    }
    // Everything heard within the time.
    QList<QJsonObject> heardWithin(int ms) {
        QList<QJsonObject> events;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            const QJsonObject e = next(int(std::max<qint64>(1, ms - t.elapsed())));
            if (!e.isEmpty()) events << e;
        }
        return events;
    }

private:
    QProcess m_process;
};

TEST_F(AccessibilityE2e, OutsideChangesRaiseOneEventPerChangeOfTheShownValue) {
    Listener listener(program.processId());
    ASSERT_TRUE(listener.heardByProgram());

    setSinkVolume(19661, 19661);  // 30 %
    QThread::msleep(500);
    // Mute goes on, off and on again: the disc is redrawn each time, the volume stays.
    for (bool muted : {true, false, true}) {
        setSinkMute(muted);
        QThread::msleep(400);
    }
    QMap<QString, int> count;
    QStringList readouts, all;
    for (const QJsonObject& e : listener.heardWithin(800)) {
        const QString type = e["type"].toString();
        const QString source = e["source"].toString();
        all << type + " " + source;
        if (type.contains("accessible-name"))
            readouts << source;
        else
            ++count[type.section(':', 1) + " " + source];
    }
    const std::string heardAll = all.join("; ").toStdString();
    EXPECT_EQ(count["property-change:accessible-value Volume"], 1) << heardAll;
    EXPECT_EQ(count["property-change:accessible-value Balance"], 0) << heardAll;
    EXPECT_EQ(count["state-changed:checked Mute"], 3) << heardAll;
    EXPECT_EQ(readouts.join(", "), "Volume 30, Muted, Volume 30, Muted") << heardAll;
}

// With an input that is the server's default before the program connects: a source that
// becomes the default while a client is connected may stay unseen by that client on
// pipewire-pulse 0.3.65 (its server information keeps the old default and no change is sent),
// while a client that connects afterwards is told the new one.
class MicrophoneAccessibilityE2e : public AccessibilityE2e {
protected:
    void beforeStart() override {
        module = QString::fromUtf8(rigCommand("pactl", {"load-module", "module-remap-source",
                                                        "master=quill_null.monitor",
                                                        "source_name=quill_mic",
                                                        "source_properties=device.description="
                                                        "DeskMicrophone"}))
                     .trimmed();
        ASSERT_FALSE(module.isEmpty());
        rigCommand("pactl", {"set-default-source", "quill_mic"});
        rigCommand("pactl", {"set-source-volume", "quill_mic", "40%"});
        ASSERT_TRUE(waitUntil([] {
            return rigCommand("pactl", {"get-default-source"}).trimmed() == "quill_mic" &&
                   rigCommand("pactl", {"get-source-volume", "quill_mic"}).contains(" 40% ");
        }));
    }
    void TearDown() override {
        if (!module.isEmpty()) rigCommand("pactl", {"unload-module", module});
        AccessibilityE2e::TearDown();
    }

    QString module;
};

// The Microphone submenu from the keyboard, as a screen reader hears it: the focus going through
// its items, each with its role and whether it is checked, and Return on "Mute microphone"
// muting the default input.
TEST_F(MicrophoneAccessibilityE2e, TheMicrophoneSubmenuIsReachedByKeysAndHeardWithItsState) {
    const auto muted = [] {
        return rigCommand("pactl", {"get-source-mute", "quill_mic"}).contains("yes");
    };
    Listener listener(program.processId());
    ASSERT_TRUE(listener.heardByProgram());

    // From the end of the menu up past Exit, About, Multimedia, Options and the mixer program,
    // into the submenu and down its items: the focus as heard, item by item.
    const auto throughSubmenu = [&](int downs) {
        QMap<QString, QJsonObject> focused;
        if (!openMenu(program, [&] { keys({"Menu"}); })) return focused;
        QStringList path{"Up", "Up", "Up", "Up", "Up", "Up", "Right"};
        for (int i = 0; i < downs; ++i) path << "Down";
        rigCommand("xdotool", QStringList{"key", "--delay", "100"} + path);
        for (const QJsonObject& e : listener.heardWithin(1500))
            if (e["type"].toString() == "object:state-changed:focused" && e["detail"].toInt() == 1)
                focused.insert(e["source"].toString(), e);
        return focused;
    };
    const auto checked = [](const QJsonObject& e) {
        return e["states"].toArray().contains("checked");
    };

    QMap<QString, QJsonObject> items = throughSubmenu(14);  // to the last input
    for (const char* name :
         {"Microphone", "Mute microphone", "0 %", "40 %", "100 %", "DeskMicrophone"})
        EXPECT_TRUE(items.contains(name)) << name << " not heard";
    EXPECT_TRUE(items["Mute microphone"]["role"].toString().contains("menu item"))
        << items["Mute microphone"]["role"].toString().toStdString();
    EXPECT_FALSE(checked(items["Mute microphone"]));
    EXPECT_TRUE(checked(items["40 %"]));
    EXPECT_FALSE(checked(items["50 %"]));
    EXPECT_TRUE(checked(items["DeskMicrophone"]));
    rigCommand("xdotool", {"key", "Escape", "Escape"});
    QThread::msleep(300);

    items = throughSubmenu(0);
    ASSERT_TRUE(items.contains("Mute microphone"));
    rigCommand("xdotool", {"key", "Return"});
    EXPECT_TRUE(waitUntil(muted, 3000));
    items = throughSubmenu(0);
    EXPECT_TRUE(checked(items["Mute microphone"]))
        << "heard as checked once muted: "
        << QJsonDocument(items["Mute microphone"]).toJson(QJsonDocument::Compact).toStdString()
        << " of " << items.keys().join(", ").toStdString();
    rigCommand("xdotool", {"key", "Return"});
    EXPECT_TRUE(waitUntil([&] { return !muted(); }, 3000));
}

TEST_F(AccessibilityE2e, TabGoesThroughTheControlsAndTheKeysKeepTheirMeaning) {
    const QImage before = program.grab();
    keys({"Tab"});
    ASSERT_TRUE(waitUntil([&] { return focused() == "Minimize"; }));
    // The focus mark: a frame in the readout's colours just outside the minimize button.
    const QImage marked = program.grab();
    EXPECT_NE(marked.pixel(62, 7), before.pixel(62, 7));
    EXPECT_TRUE(marked.pixelColor(62, 7) == QColor(0x00, 0x80, 0x00) ||
                marked.pixelColor(62, 7) == QColor(0x00, 0xFF, 0x00));

    const QStringList order = {"Store...", "Preset 1", "Preset 2", "Preset 3",
                               "Preset 4", "Treble",   "Bass",     "Normalize",
                               "Volume",   "Balance",  "Mute",     "Minimize"};
    for (const QString& next : order) {
        keys({"Tab"});
        EXPECT_TRUE(waitUntil([&] { return focused() == next; })) << next.toStdString();
    }
    keys({"shift+Tab"});
    EXPECT_TRUE(waitUntil([&] { return focused() == "Mute"; }));

    // Space presses the focused button; the arrows still set the volume.
    keys({"space"});
    EXPECT_TRUE(waitUntil([] { return readSinkMute(); }));
    keys({"Return"});
    EXPECT_TRUE(waitUntil([] { return !readSinkMute(); }));
    const SinkVolume start = readSinkVolume();
    keys({"Up", "Up"});
    EXPECT_TRUE(waitUntil([&] { return readSinkVolume().left > start.left; }));
    EXPECT_EQ(focused(), "Mute");

    // The context menu opens from the keyboard.
    for (const QString& key : {QStringLiteral("Menu"), QStringLiteral("shift+F10")}) {
        EXPECT_TRUE(openMenu(program, [&] { keys({key}); })) << key.toStdString();
        rigCommand("xdotool", {"key", "Escape"});
        QThread::msleep(300);
    }
}

TEST_F(AccessibilityE2e, ShowingTheWindowFromTheTrayGivesItTheKeyboard) {
    keys({"Escape"});  // to the tray
    ASSERT_TRUE(waitUntil([&] { return !program.isViewable(); }));
    const std::optional<QRect> icon = trayIconGeometry(program);
    ASSERT_TRUE(icon);
    rigCommand("xdotool", {"mousemove", QString::number(icon->center().x()),
                           QString::number(icon->center().y()), "click", "1"});
    ASSERT_TRUE(waitUntil([&] { return program.isViewable(); }));
    EXPECT_TRUE(waitUntil([&] {
        return rigCommand("xdotool", {"getwindowfocus"}).trimmed().toULongLong() ==
               program.window();
    }));
    const SinkVolume start = readSinkVolume();
    rigCommand("xdotool", {"key", "Up"});  // to whichever window has the keyboard
    EXPECT_TRUE(waitUntil([&] { return readSinkVolume().left > start.left; }));
}

}  // namespace
