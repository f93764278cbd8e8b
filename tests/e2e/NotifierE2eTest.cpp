// The real program in a status-notifier tray (lxqt-panel on the rig): the wheel and the middle
// button on its icon read back from the sink, the tooltip after an outside change, the item
// and its menu answering every call at once, and all of it in the language LANGUAGE asks for.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QRegularExpression>

#include "E2eProgram.h"
#include "NotifierPanel.h"

namespace {

void xdotool(const QStringList& args) {
    rigCommand("xdotool", args);
}

QString dbus(const QString& service, const QString& path, const QStringList& call) {
    return QString::fromUtf8(rigCommand("dbus-send", QStringList{"--session", "--print-reply",
                                                                 "--dest=" + service, path} +
                                                         call))
        .simplified();
}

// A call that may fail: its reply or error as dbus-send prints it, empty when none came in time.
QString dbusReply(const QString& service, const QString& path, const QStringList& call,
                  int timeoutMs) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start("dbus-send",
            QStringList{"--session", "--print-reply", QString("--reply-timeout=%1").arg(timeoutMs),
                        "--dest=" + service, path} +
                call);
    p.waitForFinished(10000);
    const QString out = QString::fromUtf8(p.readAll()).simplified();
    return out.contains("NoReply") ? QString() : out;
}

QString toolTip(const QString& service) {
    return dbus(service, "/StatusNotifierItem",
                {"org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierItem",
                 "string:ToolTip"});
}

class NotifierE2e : public E2eTest {
protected:
    NotifierE2e() : E2eTest({.pointerInCorner = false}) {}  // the corner is the panel's
    void SetUp() override {
        E2eTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_NO_FATAL_FAILURE(startInPanel({}));
        QThread::msleep(700);  // the panel reads the item and lays out its icon
    }
    void TearDown() override {
        E2eTest::TearDown();
        if (panel) xdotool({"mousemove", "500", "500"});
    }
    // Starts the panel, then the program, and waits for the program's item in the panel.
    void startInPanel(const QStringList& env) {
        panel = std::make_unique<NotifierPanel>();
        ASSERT_TRUE(panel->ready());
        ASSERT_TRUE(program.start(env)) << program.Output().toStdString();
        ASSERT_TRUE(waitUntil([&] { return !(service = NotifierPanel::itemService()).isEmpty(); }));
    }
    void onIcon(const QStringList& action) {
        const QPoint c = NotifierPanel::firstIcon();
        xdotool(QStringList{"mousemove", QString::number(c.x()), QString::number(c.y())} + action);
    }

    std::unique_ptr<NotifierPanel> panel;
    E2eProgram program;
    QString service;
};

TEST_F(NotifierE2e, WheelAndMiddleClickOnTheIconAndATooltipThatFollows) {
    EXPECT_TRUE(waitUntil([&] { return toolTip(service).contains("Quillotrope: volume 50 %"); }))
        << toolTip(service).toStdString();

    onIcon({"click", "--repeat", "3", "--delay", "40", "4"});
    EXPECT_TRUE(waitUntil([] { return readSinkVolume().left > 32768 + 65535 / 46; }));
    const SinkVolume up = readSinkVolume();
    EXPECT_EQ(up.left, up.right);

    onIcon({"click", "2"});
    EXPECT_TRUE(waitUntil([] { return readSinkMute(); }));
    EXPECT_TRUE(waitUntil([&] { return toolTip(service).contains("Quillotrope: muted"); }));
    onIcon({"click", "2"});
    EXPECT_TRUE(waitUntil([] { return !readSinkMute(); }));

    // Another program changes the sink: the tooltip tells the new volume and balance.
    setSinkVolume(39321, 32768);
    EXPECT_TRUE(waitUntil([&] {
        return toolTip(service).contains("Quillotrope: volume 55 %, balance left 10");
    })) << toolTip(service).toStdString();
}

// Whatever a panel asks, the answer comes at once (a caller would otherwise wait its whole
// time-out) and the program prints nothing: properties an item lacks have the menu protocol's
// defaults, an unknown id or property name is InvalidArgs (UnknownProperty for the item's bus
// properties, as the properties interface has it).
TEST_F(NotifierE2e, TheItemAndItsMenuAnswerEveryCallAtOnce) {
    const auto m =
        QRegularExpression(
            R"re(int32 (\d+) array \[ dict entry\( string "label" variant string "Mute")re")
            .match(
                dbus(service, "/MenuBar",
                     {"com.canonical.dbusmenu.GetLayout", "int32:0", "int32:-1", "array:string:"}));
    ASSERT_TRUE(m.hasMatch()) << "no Mute item in the layout";
    const QString mute = "int32:" + m.captured(1);
    const QString invalidArgs = "Error org.freedesktop.DBus.Error.InvalidArgs";
    program.Output();  // what start-up said is not the calls'
    const struct {
        const char* path;
        QStringList call;
        QString reply;
    } cases[] = {
        {"/MenuBar",
         {"com.canonical.dbusmenu.GetProperty", mute, "string:label"},
         R"(variant string "Mute")"},
        {"/MenuBar",
         {"com.canonical.dbusmenu.GetProperty", mute, "string:icon-name"},
         R"(variant string "")"},
        {"/MenuBar",
         {"com.canonical.dbusmenu.GetProperty", mute, "string:visible"},
         "variant boolean true"},
        {"/MenuBar",
         {"com.canonical.dbusmenu.GetProperty", mute, "string:enabled"},
         "variant boolean true"},
        {"/MenuBar",
         {"com.canonical.dbusmenu.GetProperty", mute, "string:no-such-property"},
         invalidArgs},
        {"/MenuBar",
         {"com.canonical.dbusmenu.GetProperty", "int32:9999", "string:label"},
         invalidArgs},
        {"/MenuBar",
         {"com.canonical.dbusmenu.GetLayout", "int32:9999", "int32:-1", "array:string:"},
         invalidArgs},
        {"/MenuBar",
         {"com.canonical.dbusmenu.Event", "int32:9999", "string:clicked", "variant:int32:0",
          "uint32:0"},
         invalidArgs},
        {"/MenuBar", {"com.canonical.dbusmenu.AboutToShow", "int32:9999"}, invalidArgs},
        {"/StatusNotifierItem",
         {"org.freedesktop.DBus.Properties.Get", "string:org.kde.StatusNotifierItem",
          "string:NoSuchProperty"},
         "Error org.freedesktop.DBus.Error.UnknownProperty"},
        {"/StatusNotifierItem",
         {"org.kde.StatusNotifierItem.Scroll", "int32:0", "string:horizontal"},
         "method return"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call.join(' ').toStdString());
        QElapsedTimer t;
        t.start();
        const QString reply = dbusReply(service, c.path, c.call, 100);
        EXPECT_TRUE(reply.contains(c.reply))
            << reply.toStdString() << " after " << t.elapsed() << " ms";
    }
    EXPECT_EQ(program.Output().toStdString(), "");
}

// The Output submenu through the panel's side of the exported menu: the panel reads the layout
// and sends "clicked" for the item; the sink becomes the default.
TEST_F(NotifierE2e, AnOutputClickedInThePanelsMenuBecomesTheDefaultSink) {
    const QString module = addSink("quill_sni_second", "SniSecond");
    ASSERT_FALSE(module.isEmpty());
    const QRegularExpression item(
        R"re(int32 (\d+) array \[(?:(?!int32 \d+ array).)*?string "label" variant string "SniSecond")re");
    QString id;
    EXPECT_TRUE(waitUntil([&] {
        const auto m = item.match(
            dbus(service, "/MenuBar",
                 {"com.canonical.dbusmenu.GetLayout", "int32:0", "int32:-1", "array:string:"}));
        if (m.hasMatch()) id = m.captured(1);
        return m.hasMatch();
    })) << "no such item in the layout";
    dbus(service, "/MenuBar",
         {"com.canonical.dbusmenu.Event", "int32:" + id, "string:clicked", "variant:int32:0",
          "uint32:0"});
    // With the tone filter the default stays the filter, which plays into the chosen output.
    EXPECT_TRUE(waitUntil([] { return heardSink() == "quill_sni_second"; }))
        << heardSink().toStdString();
    rigCommand("pactl", {"unload-module", module});
    rigCommand("pactl", {"set-default-sink", "quill_null"});
}

// Started with LANGUAGE=de, fr or a language it has no translation for: the exported menu's
// labels, the tooltip and the titles of the options dialog and the about box. The launch name
// "Mixer" is a stored value and stays.
struct LanguageCase {
    const char* language;
    QStringList menu;  // the top level's labels, in order
    QString toolTip, optionsTitle, aboutTitle;
};
void PrintTo(const LanguageCase& c, std::ostream* os) {
    *os << "LANGUAGE=" << c.language;
}

class NotifierLanguageE2e : public NotifierE2e, public ::testing::WithParamInterface<LanguageCase> {
protected:
    void SetUp() override {
        E2eTest::SetUp();
        if (IsSkipped()) return;
        startInPanel({QStringLiteral("LANGUAGE=") + GetParam().language});
    }
    // The labels of the menu's top level (the Output submenu's outputs left out).
    QStringList topLabels() {
        const QString layout =
            dbus(service, "/MenuBar",
                 {"com.canonical.dbusmenu.GetLayout", "int32:0", "int32:1", "array:string:label"});
        static const QRegularExpression label(R"re(string "label" variant string "([^"]*)")re");
        QStringList labels;
        for (const auto& m : label.globalMatch(layout)) labels << m.captured(1);
        return labels;
    }
    // Opens an item of the window's own menu, walked up from its last item ("Exit"); true when
    // a window of that title came, which is then closed again.
    bool opensWindow(int upFromBottom, const QString& title) {
        if (!openMenu(program, [&] { program.click({40, 5}, 3); })) return false;
        QStringList keys{"key", "--delay", "100"};
        for (int i = 0; i < upFromBottom; ++i) keys << "Up";
        xdotool(keys << "Return");
        const QString pattern = '^' + QRegularExpression::escape(title) + '$';
        qulonglong dialog = 0;
        if (!waitUntil([&] { return (dialog = findWindowByName(pattern)) != 0; })) return false;
        xdotool({"windowactivate", "--sync", QString::number(dialog)});
        xdotool({"key", "Escape"});
        return waitUntil([&] { return findWindowByName(pattern) == 0; });
    }
};

TEST_P(NotifierLanguageE2e, MenuTooltipAndDialogsSpeakTheLanguage) {
    const LanguageCase& c = GetParam();
    EXPECT_TRUE(waitUntil([&] { return topLabels() == c.menu; }))
        << topLabels().join(" | ").toStdString();
    // dbus() reads the reply with its spaces made plain, the non-breaking ones included.
    EXPECT_TRUE(waitUntil([&] { return toolTip(service).contains(c.toolTip); }))
        << toolTip(service).toStdString();
    EXPECT_TRUE(opensWindow(4, c.optionsTitle));  // "Options..."
    EXPECT_TRUE(opensWindow(2, c.aboutTitle));    // "About..."
}

INSTANTIATE_TEST_SUITE_P(
    Languages, NotifierLanguageE2e,
    ::testing::Values(
        LanguageCase{"de",
                     {"Minimieren", "Stumm", "Loudness", "Ausgabe", "Anwendungen", "Mikrofon",
                      "Mixer", "Optionen...", "Multimedia...", "Über...", "Beenden"},
                     "Quillotrope: Lautstärke 50 %",
                     "Optionen",
                     "Über Quillotrope"},
        LanguageCase{"fr",
                     {"Réduire", "Sourdine", "Loudness", "Sortie", "Applications", "Micro", "Mixer",
                      "Options...", "Multimédia...", "À propos...", "Quitter"},
                     "Quillotrope : volume 50 %",
                     "Options",
                     "À propos de Quillotrope"},
        LanguageCase{"xx",
                     {"Minimize", "Mute", "Loudness", "Output", "Applications", "Microphone",
                      "Mixer", "Options...", "Multimedia...", "About...", "Exit"},
                     "Quillotrope: volume 50 %",
                     "Options",
                     "About Quillotrope"}),
    [](const auto& info) { return std::string(info.param.language); });

}  // namespace
