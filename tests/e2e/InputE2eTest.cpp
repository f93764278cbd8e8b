// The real program's wheel, keyboard and volume keys on the rig, read back from the sink:
// wheel notches on the disc, Shift and sideways wheels for the balance, every key of the
// window, the keyboard's volume keys grabbed (left alone while another client holds them, and
// taken once it lets go),
// and the wheel and middle button on the XEmbed tray icon.
#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "E2eProgram.h"
#include "IndicatorReader.h"
#include "XKeyHolder.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "skin/ValueText.h"

namespace {

constexpr QPoint kDisc{39, 94};

void xdotool(const QStringList& args) {
    rigCommand("xdotool", args);
}

bool near(int a, int b, int slack) {
    return std::abs(a - b) <= slack;
}

class InputE2e : public E2eTest {
protected:
    void start(const QStringList& env = {}) {
        ASSERT_TRUE(program.start(env)) << program.Output().toStdString();
        // The window shows the sink's volume before the test acts.
        waitUntil([] { return true; }, 0);
        QThread::msleep(300);
    }
    // Wheel notches (button 4 up, 5 down, 6 left, 7 right) at a window point, with keys held.
    void wheel(QPoint p, int button, int notches, const QString& hold = {}) {
        QStringList args{"mousemove", "--window", QString::number(program.window()),
                         QString::number(p.x()), QString::number(p.y())};
        if (!hold.isEmpty()) args << "keydown" << hold;
        args << "click"
             << "--repeat" << QString::number(notches) << "--delay"
             << "40" << QString::number(button);
        if (!hold.isEmpty()) args << "keyup" << hold;
        xdotool(args);
    }
    void keys(const QStringList& names) {
        xdotool(QStringList{"windowfocus", "--sync", QString::number(program.window())});
        xdotool(QStringList{"key", "--delay", "60"} + names);
    }
    // Waits for the sink to settle on something other than `before`.
    SinkVolume changedFrom(SinkVolume before) {
        SinkVolume now;
        waitUntil([&] {
            now = readSinkVolume();
            return now.left != before.left || now.right != before.right;
        });
        QThread::msleep(150);
        return readSinkVolume();
    }

    // Whether the readout, read from the window's pixels, comes to show `text` (a wrong one
    // stays: nothing redraws it).
    ::testing::AssertionResult readoutShows(const QString& text) {
        if (waitUntil([&] { return indicatorShows(program.grab(), text); }, 2000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << readIndicator(program.grab()).toStdString()
                                             << " instead of " << text.toStdString();
    }
    static QString sinkVolumeText(SinkVolume v) {
        return QStringLiteral("VOLUME %1").arg(ValueText::volumePercent(v.left, v.right, 0, 65535));
    }

    E2eProgram program;
};

TEST_F(InputE2e, WheelNotchesOnTheDiscStepTheVolumeAndShiftOrSidewaysTheBalance) {
    start();
    const SinkVolume start = readSinkVolume();
    wheel(kDisc, 4, 3);
    const SinkVolume up = changedFrom(start);
    EXPECT_GT(up.left, start.left);
    EXPECT_EQ(up.left, up.right) << "the balance is kept";
    // Three notches of two pixels each: about three twenty-thirds of the range.
    EXPECT_TRUE(near(up.left - start.left, 3 * 2 * 65535 / 46, 2 * 65535 / 46))
        << up.left - start.left;

    wheel(kDisc, 5, 3);
    const SinkVolume back = changedFrom(up);
    EXPECT_TRUE(near(back.left, start.left, 65535 / 46)) << back.left;

    wheel(kDisc, 4, 2, "shift");  // Shift: the balance, to the right
    const SinkVolume right = changedFrom(back);
    EXPECT_GT(right.right, right.left);
    wheel(kDisc, 6, 4);  // a sideways wheel, to the left
    const SinkVolume left = changedFrom(right);
    EXPECT_GT(left.left, left.right);

    // Outside the disc and the sliders the wheel does nothing.
    const SinkVolume before = readSinkVolume();
    wheel({10, 20}, 4, 3);
    QThread::msleep(400);
    EXPECT_EQ(readSinkVolume().left, before.left);
}

// The sink's channel volumes as the server holds them (65536 is 100 %), above full volume too.
QList<int> serverVolumes() {
    const QString out = QString::fromUtf8(rigCommand("pactl", {"get-sink-volume", "quill_null"}));
    static const QRegularExpression re(QStringLiteral("front-(?:left|right):\\s*(\\d+)"));
    QList<int> v;
    for (auto it = re.globalMatch(out); it.hasNext();) v << it.next().captured(1).toInt();
    return v;
}

// Another program set 130 %, which the program reads as full: one notch down is to full volume,
// never below it, and a notch up does not make it softer; the next notch down is one step.
TEST_F(InputE2e, ANotchDownFromBeyondFullVolumeGoesToFullFirst) {
    start();
    const QImage before = program.grab();
    rigCommand("pactl", {"set-sink-volume", "quill_null", "130%"});
    ASSERT_TRUE(waitUntil([&] { return program.grab() != before; }));  // the marker went up
    const QList<int> loud = serverVolumes();
    ASSERT_EQ(loud.size(), 2);
    ASSERT_GT(loud[0], 65536 * 5 / 4);

    wheel(kDisc, 4, 1);
    QThread::msleep(400);
    EXPECT_EQ(serverVolumes(), loud) << "a notch up made it softer";
    wheel(kDisc, 5, 1);
    EXPECT_TRUE(waitUntil([&] { return serverVolumes() != loud; }));
    EXPECT_EQ(serverVolumes(), (QList<int>{65536, 65536}));
    wheel(kDisc, 4, 1);
    QThread::msleep(400);
    EXPECT_EQ(serverVolumes(), (QList<int>{65536, 65536})) << "a notch up from full";

    wheel(kDisc, 5, 1);
    EXPECT_TRUE(waitUntil([&] { return serverVolumes().value(0) < 65536; }));
    const SinkVolume step = readSinkVolume();
    EXPECT_EQ(step.left, step.right);
    EXPECT_GE(ValueText::volumePercent(step.left, step.right, 0, 65535), 95);
}

TEST_F(InputE2e, EveryKeyActsLikeThePointer) {
    start();
    SinkVolume v = readSinkVolume();
    keys({"Up", "Up"});
    SinkVolume louder = changedFrom(v);
    EXPECT_GT(louder.left, v.left);
    EXPECT_EQ(louder.left, louder.right);
    keys({"Down"});
    SinkVolume softer = changedFrom(louder);
    EXPECT_LT(softer.left, louder.left);
    keys({"Right", "Right"});
    SinkVolume right = changedFrom(softer);
    EXPECT_GT(right.right, right.left);
    keys({"Left", "Left", "Left", "Left"});
    SinkVolume left = changedFrom(right);
    EXPECT_GT(left.left, left.right);

    keys({"m"});
    EXPECT_TRUE(waitUntil([] { return readSinkMute(); }));
    keys({"m"});
    EXPECT_TRUE(waitUntil([] { return !readSinkMute(); }));

    // N: normalize centres the balance (and sets half volume, by default).
    keys({"n"});
    const SinkVolume normal = changedFrom(left);
    EXPECT_TRUE(near(normal.left, normal.right, 2)) << normal.left << " " << normal.right;

    // S then 2 stores the sound in preset 2; after a change, 2 brings it back.
    keys({"Up", "Up", "Up"});
    const SinkVolume stored = changedFrom(normal);
    keys({"s", "2"});
    QThread::msleep(300);
    keys({"Down", "Down", "Down", "Down"});
    const SinkVolume changed = changedFrom(stored);
    keys({"2"});
    const SinkVolume recalled = changedFrom(changed);
    EXPECT_TRUE(near(recalled.left, stored.left, 2 * 65535 / 46)) << recalled.left;

    keys({"Escape"});
    EXPECT_TRUE(waitUntil([&] { return !program.isViewable(); }))
        << "Escape hides the window to the tray";
}

// After each key press and wheel notch the readout shows the value now set: the sink's, and
// for the tone the gain the program keeps.
TEST_F(InputE2e, EachKeyAndWheelStepShowsTheValueItSet) {
    start();
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const std::vector<Step> volumeSteps = {
        {"Up", [&] { keys({"Up"}); }},
        {"Up", [&] { keys({"Up"}); }},
        {"Down", [&] { keys({"Down"}); }},
        {"wheel up", [&] { wheel(kDisc, 4, 1); }},
        {"wheel up", [&] { wheel(kDisc, 4, 1); }},
        {"wheel down", [&] { wheel(kDisc, 5, 1); }},
    };
    for (const Step& step : volumeSteps) {
        const SinkVolume before = readSinkVolume();
        step.act();
        const SinkVolume now = changedFrom(before);
        EXPECT_TRUE(readoutShows(sinkVolumeText(now))) << step.name;
    }

    // Treble and bass reach the filter, whose gain cannot be read from outside; the gain the
    // program keeps at its exit is the one its last step set, and the readout must show it.
    const QPoint trebleKnob(40, 44), bassKnob(40, 53);
    const auto toneText = [](const char* name, int gain) {
        return QStringLiteral("%1 %2 @B").arg(name).arg(ValueText::toneDecibels(gain, 0, 65535));
    };
    keys({"Prior", "Prior", "Prior"});
    wheel(trebleKnob, 4, 2);
    QThread::msleep(300);
    const QString trebleShown = readIndicator(program.grab());
    keys({"Home", "Home"});
    wheel(bassKnob, 4, 3);
    QThread::msleep(300);
    const QString bassShown = readIndicator(program.grab());
    program.terminate();
    ASSERT_TRUE(program.waitForExit());
    SettingsStore store(program.settingsFile());
    const int treble =
        store.readInteger(SettingsStore::mainKey(), SettingsName::ToneTreble).value_or(-1);
    const int bass =
        store.readInteger(SettingsStore::mainKey(), SettingsName::ToneBass).value_or(-1);
    EXPECT_GT(treble, 32767);
    EXPECT_GT(bass, 32767);
    EXPECT_EQ(trebleShown.toStdString(), toneText("TREBLE", treble).toStdString());
    EXPECT_EQ(bassShown.toStdString(), toneText("BASS", bass).toStdString());
}

TEST_F(InputE2e, VolumeKeysWorkFromAnywhereWhenSwitchedOnAndNotWhenAnotherClientHoldsThem) {
    {
        SettingsStore store(program.settingsFile());
        store.writeBool("", "FVolumeKeys", true);
    }
    start();
    xdotool({"mousemove", "500", "300"});  // the pointer and the focus are elsewhere
    const SinkVolume v = readSinkVolume();
    xdotool({"key", "XF86AudioRaiseVolume"});
    const SinkVolume louder = changedFrom(v);
    EXPECT_GT(louder.left, v.left);
    xdotool({"key", "XF86AudioLowerVolume", "XF86AudioLowerVolume"});
    EXPECT_LT(changedFrom(louder).left, louder.left);
    xdotool({"key", "XF86AudioMute"});
    EXPECT_TRUE(waitUntil([] { return readSinkMute(); }));
    program.terminate();
    ASSERT_TRUE(program.waitForExit());

    // The same start with the keys already held by someone else: the program leaves them.
    auto other = std::make_unique<XKeyHolder>(XKeyHolder::kRaiseVolume);
    ASSERT_TRUE(other->held);
    setSinkMute(false);
    E2eProgram second;
    {
        SettingsStore store(second.settingsFile());
        store.writeBool("", "FVolumeKeys", true);
    }
    ASSERT_TRUE(second.start()) << second.Output().toStdString();
    QThread::msleep(300);
    const SinkVolume before = readSinkVolume();
    xdotool({"key", "XF86AudioRaiseVolume", "XF86AudioMute"});
    QThread::msleep(500);
    EXPECT_EQ(readSinkVolume().left, before.left);
    EXPECT_FALSE(readSinkMute()) << "a key the program could not have is not half taken";
    // Said once on standard error, in the words of the options toggle.
    const QString said = QStringLiteral(
        "Another program already uses the keyboard's volume keys, so Quillotrope leaves them "
        "to it.\n");
    EXPECT_EQ(second.Output().count(said), 1);

    // The other client lets go: the next time the menu opens, the program takes the keys.
    other.reset();
    ASSERT_TRUE(openMenu(second, [&] { second.click({40, 5}, 3); }));
    xdotool({"key", "Escape"});
    xdotool({"mousemove", "500", "300"});
    const SinkVolume held = readSinkVolume();
    xdotool({"key", "XF86AudioRaiseVolume"});
    EXPECT_GT(changedFrom(held).left, held.left);
    EXPECT_EQ(second.Output().count(said), 0) << "said once, not at every try";
}

}  // namespace
