// The sinks of a private sound server as outputs: two null sinks listed by description, a
// choice that becomes the default sink, a sink loaded or unloaded while listed, and a choice
// that is no longer offered.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "PrivatePulseServer.h"
#include "mixer/pulse/PulseOutputList.h"
#include "mixer/tone/ToneFilter.h"

namespace {

QStringList ids(const QList<MixerOutput>& outputs) {
    QStringList out;
    for (const MixerOutput& o : outputs) out << o.id;
    return out;
}

TEST(PulseOutputList, ListsChoosesAndFollowsSinksComingAndGoing) {
    PrivatePulseServer server(QStringLiteral("quill_first"));
    ASSERT_TRUE(server.start());
    const QString second = server
                               .pactl({"load-module", "module-null-sink", "sink_name=quill_second",
                                       "sink_properties=device.description=Headset"})
                               .trimmed();
    ASSERT_FALSE(second.isEmpty());

    PulseOutputList list(ToneFilter::sinkName());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return list.isReady() && list.outputs().size() >= 2; }, 5000));
    EXPECT_TRUE(ids(list.outputs()).contains("quill_first"));
    EXPECT_TRUE(ids(list.outputs()).contains("quill_second"));
    for (const MixerOutput& o : list.outputs()) {
        if (o.id == "quill_second") {
            EXPECT_EQ(o.name.toStdString(), "Headset");
        }
    }
    EXPECT_EQ(list.current().toStdString(), "quill_first");

    QSignalSpy changed(&list, &OutputList::changed);
    ASSERT_TRUE(list.choose("quill_second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.current() == "quill_second"; }, 5000));
    EXPECT_EQ(server.pactl({"get-default-sink"}).trimmed().toStdString(), "quill_second");
    EXPECT_FALSE(list.choose("no_such_sink"));

    // A volume change is no reason to list again.
    changed.clear();
    server.pactl({"set-sink-volume", "quill_first", "40%"});
    QTest::qWait(300);
    EXPECT_EQ(changed.count(), 0);

    // The chosen sink goes away: the server picks another default, and the list follows.
    server.pactl({"unload-module", second});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !ids(list.outputs()).contains("quill_second"); }, 5000));
    EXPECT_NE(list.current().toStdString(), "quill_second");
    EXPECT_GE(changed.count(), 1);
    EXPECT_FALSE(list.choose("quill_second"));
}

// The tone filter's own sink stands in for the real one: it is never offered, and while it is
// the default sink the output shown as current is the sink it plays into.
TEST(PulseOutputList, TheToneFiltersSinkIsNotAnOutput) {
    PrivatePulseServer server(QStringLiteral("quill_first"));
    ASSERT_TRUE(server.start());
    ASSERT_FALSE(
        server
            .pactl({"load-module", "module-null-sink", "sink_name=" + ToneFilter::sinkName(),
                    "sink_properties=device.description=Tone"})
            .trimmed()
            .isEmpty());
    ASSERT_TRUE(server.setDefaultSink(ToneFilter::sinkName()));

    PulseOutputList list(ToneFilter::sinkName());
    list.setFilterTarget("quill_first");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isReady(); }, 5000));
    EXPECT_EQ(ids(list.outputs()), QStringList{"quill_first"});
    EXPECT_EQ(list.current().toStdString(), "quill_first");

    // The filter moves to another sink; the check follows without a listing.
    ASSERT_FALSE(server.pactl({"load-module", "module-null-sink", "sink_name=quill_second"})
                     .trimmed()
                     .isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.outputs().size() == 2; }, 5000));
    QSignalSpy changed(&list, &OutputList::changed);
    list.setFilterTarget("quill_second");
    EXPECT_EQ(list.current().toStdString(), "quill_second");
    EXPECT_EQ(changed.count(), 1);
}

TEST(PulseOutputList, AServerThatRestartsIsListedAgain) {
    PrivatePulseServer server(QStringLiteral("quill_first"));
    ASSERT_TRUE(server.start());
    PulseOutputList list(ToneFilter::sinkName());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isReady(); }, 5000));
    QSignalSpy connected(&list, &OutputList::connected);
    server.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.outputs().isEmpty(); }, 5000))
        << "a server that is gone offers nothing";
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ids(list.outputs()).contains("quill_first"); }, 8000));
    EXPECT_EQ(connected.count(), 0) << "a sink there again after a restart was not connected now";
}

// What "Switch to a newly connected output" may take: a sink connected while the list is up,
// not one that was there before, nor a sink that plays into another one (another program's
// filter or remapped sink).
TEST(PulseOutputList, TellsOfOutputsOfTheirOwnConnectedWhileItIsUp) {
    PrivatePulseServer server(QStringLiteral("quill_first"));
    ASSERT_TRUE(server.start());
    PulseOutputList list(ToneFilter::sinkName());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isReady(); }, 5000));
    QSignalSpy connected(&list, &OutputList::connected);
    const auto load = [&](const QStringList& args) {
        return !server.pactl(QStringList{"load-module"} + args).trimmed().isEmpty();
    };
    ASSERT_TRUE(load(
        {"module-null-sink", "sink_name=quill_new", "sink_properties=device.description=New"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return connected.count() == 1; }, 5000));
    EXPECT_EQ(connected.at(0).at(0).toString(), "quill_new");
    ASSERT_TRUE(load({"module-remap-sink", "sink_name=quill_remapped", "master=quill_new"}));
    ASSERT_TRUE(load({"module-ladspa-sink", "sink_name=quill_filter", "sink_master=quill_new",
                      "plugin=amp", "label=amp_mono", "control=1"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList now = ids(list.outputs());
            return now.contains("quill_remapped") && now.contains("quill_filter");
        },
        5000));
    QTest::qWait(200);
    EXPECT_EQ(connected.count(), 1) << "a filter or remapped sink is no output of its own";
}

}  // namespace
