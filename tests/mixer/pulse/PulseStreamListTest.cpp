// The applications' streams of a private sound server: streams of pacat listed with what they
// say of themselves as they come and go, and a volume, a mute and a move asked of one reaching
// the server. Another program's virtual stream is marked as one.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "PrivatePulseServer.h"
#include "mixer/pulse/PulseStreamList.h"
#include "mixer/tone/ToneFilter.h"

namespace {

std::unique_ptr<QProcess> play(const PrivatePulseServer& server, const QStringList& properties) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(server.environment());
    QStringList args;
    for (const QString& property : properties) args << "--property=" + property;
    p->start("pacat", args << "/dev/zero");
    p->waitForStarted(5000);
    return p;
}

std::optional<ApplicationStream> streamOf(const StreamList& list, const QString& application) {
    for (const ApplicationStream& s : list.streams())
        if (s.applicationName == application) return s;
    return std::nullopt;
}

TEST(PulseStreamList, ListsStreamsAsTheyComeAndGoAndChangesReachTheServer) {
    PrivatePulseServer server(QStringLiteral("quill_first"));
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.addSink("quill_second"));
    PulseStreamList list(ToneFilter::sinkName(), ToneFilter::sinkName() + ".output");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isReady(); }, 5000));
    EXPECT_EQ(list.defaultSink().toStdString(), "quill_first");

    auto firefox = play(server, {"application.name=Firefox", "application.icon_name=firefox"});
    auto music = play(server, {"application.name=Tunes", "media.role=music"});
    // On PipeWire a stream may be listed before it is linked to its sink; the link follows.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return streamOf(list, "Firefox") && !streamOf(list, "Firefox")->sink.isEmpty() &&
                   streamOf(list, "Tunes");
        },
        5000));
    const ApplicationStream f = *streamOf(list, "Firefox");
    EXPECT_EQ(f.iconName.toStdString(), "firefox");
    EXPECT_EQ(f.binary.toStdString(), "pacat");
    EXPECT_EQ(f.sink.toStdString(), "quill_first");
    EXPECT_FALSE(f.isVirtual);
    EXPECT_EQ(streamOf(list, "Tunes")->role.toStdString(), "music");

    QSignalSpy changed(&list, &StreamList::changed);
    list.setVolume(f.index, {ApplicationStream::kUnity / 2, ApplicationStream::kUnity / 4});
    list.setMute(f.index, true);
    list.moveTo(f.index, "quill_second");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto now = streamOf(list, "Firefox");
            return now && now->muted && now->sink == "quill_second" &&
                   now->channels == QList<uint32_t>{ApplicationStream::kUnity / 2,
                                                    ApplicationStream::kUnity / 4};
        },
        5000));
    // The list says so once per turn of the event loop, after its answers are read.
    EXPECT_TRUE(QTest::qWaitFor([&] { return changed.count() >= 1; }, 1000));
    const QString inputs = server.pactl({"list", "sink-inputs"});
    EXPECT_TRUE(inputs.contains("Mute: yes")) << inputs.toStdString();

    firefox->kill();
    firefox->waitForFinished(5000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !streamOf(list, "Firefox"); }, 5000));
    EXPECT_TRUE(streamOf(list, "Tunes"));
    music->kill();
    music->waitForFinished(5000);
}

}  // namespace
