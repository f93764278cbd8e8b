// The table of treble and bass for each output: what it writes reads back as it was, also for
// names no format of ours could hold as they are; what earlier versions and damaged files hold
// costs no more than its own line; and the table stays bounded however many outputs come.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "settings/OutputTones.h"
#include "settings/SettingsStore.h"

namespace {

using Key = OutputTones::Key;
using Tone = OutputTones::Tone;

TEST(OutputTones, HostileNamesGoThroughTheSettingsFileAndComeBackAsTheyWere) {
    const QList<Key> keys = {
        {"alsa_output.pci-0000_00_1f.3.analog-stereo", "analog-output-headphones"},
        {"bluez_output.00_1B_66_81_8D_76.1", ""},
        {"with space and = sign", "port \"quoted\""},
        {"line\nbreak\r\tand tab", "%41 not an escape"},
        {"Ünïcödé — 耳机 🎧", "[section]"},
        {"\\backslash\\", "#comment;"},
        {" 1 2 leading space", " "},
    };
    OutputTones table;
    int n = 0;
    for (const Key& key : keys) table.set(key, {n * 1000, 65535 - n * 1000}), ++n;

    QTemporaryDir dir;
    const QString path = dir.filePath("Quillotrope.conf");
    ASSERT_TRUE(SettingsStore(path).writeString("", "FOutputTones", table.text()));
    const OutputTones back =
        OutputTones::fromText(SettingsStore(path).readString("", "FOutputTones").value_or(""));
    EXPECT_EQ(back, table);
    n = 0;
    for (const Key& key : keys) {
        EXPECT_EQ(back.find(key), (Tone{n * 1000, 65535 - n * 1000})) << key.output.toStdString();
        ++n;
    }
    // A sink of the same name on another port is another entry.
    EXPECT_EQ(back.find({keys[0].output, "analog-output-speaker"}), std::nullopt);
    EXPECT_EQ(back.find({keys[1].output, "x"}), std::nullopt);
}

TEST(OutputTones, WhatIsNoEntryOfOursCostsOnlyItsOwnLine) {
    const struct {
        const char* text;
        int entries;
    } cases[] = {
        {"", 0},  // earlier versions: no value at all
        {"garbage", 0},
        {"100 200 sink\n", 1},
        {"100 200 sink port\n", 1},
        {"100 200\n100 200 good\n", 1},            // too few fields
        {"100 200 a b c\n100 200 good\n", 1},      // too many
        {"-1 200 a\n100 70000 b\n1 2 good\n", 1},  // gains out of range
        {"x 200 a\n100 0x10 b\n1 2 good\n", 1},    // no numbers
        {"1 2 %ZZ\n1 2 %C3%28\n1 2 good\n", 1},    // broken escapes, no UTF-8
        {"1 2 raw\xc3\xa9name\n1 2 good\n", 1},    // not written by us: unescaped
        {"1 2 \n1 2 good\n", 1},                   // an empty name
        {"1 2 same\n3 4 same\n", 1},               // twice: the first is the one used last
        {"\n\n1 2 a\r\n1 2 b\n", 1},               // a stray carriage return spoils its line only
    };
    for (const auto& c : cases) {
        const OutputTones table = OutputTones::fromText(QString::fromUtf8(c.text));
        EXPECT_EQ(table.size(), c.entries) << c.text;
    }
    EXPECT_EQ(OutputTones::fromText("1 2 same\n3 4 same\n").find({"same", ""}), (Tone{1, 2}));
}

TEST(OutputTones, TheOutputsUsedLongestAgoMakeWayAndOverlongNamesAreNotKept) {
    OutputTones table;
    for (int i = 0; i < OutputTones::kMaxEntries + 10; ++i)
        table.set({QStringLiteral("sink%1").arg(i), ""}, {i, i});
    table.set({"sink20", ""}, {7, 7});  // used again: it stays
    EXPECT_EQ(table.size(), OutputTones::kMaxEntries);
    EXPECT_EQ(table.find({"sink0", ""}), std::nullopt);
    EXPECT_EQ(table.find({"sink20", ""}), (Tone{7, 7}));
    EXPECT_EQ(table.find({QStringLiteral("sink%1").arg(OutputTones::kMaxEntries + 9), ""}),
              (Tone{OutputTones::kMaxEntries + 9, OutputTones::kMaxEntries + 9}));
    EXPECT_EQ(OutputTones::fromText(table.text()), table);

    const QString overlong(OutputTones::kMaxNameLength + 1, u'a');
    table.set({overlong, ""}, {1, 1});
    table.set({"ok", overlong}, {1, 1});
    EXPECT_EQ(table.find({overlong, ""}), std::nullopt);
    EXPECT_EQ(table.find({"ok", overlong}), std::nullopt);
    EXPECT_EQ(OutputTones::fromText("1 1 " + overlong + "\n").size(), 0);
    // A file holding many more lines than the table keeps reads only the first ones.
    QString many;
    for (int i = 0; i < 1000; ++i) many += QStringLiteral("1 1 s%1\n").arg(i);
    EXPECT_EQ(OutputTones::fromText(many).size(), OutputTones::kMaxEntries);
}

}  // namespace
