// Where the tone plugin gives no instance, the sound plays on without the tone and the program
// says so once, on either server. This program runs from a folder of its own, as an installed
// one would, whose ../lib/ladspa holds a plugin that refuses every instance
// (RefusingTonePlugin.cpp).
#include <gtest/gtest.h>

#include <QString>

#include "PrivatePulseServer.h"
#include "ToneListening.h"
#include "mixer/pulse/PulseMixerDevice.h"
#include "mixer/tone/ToneFilterMixerDevice.h"
#include "mixer/tone/TonePlugin.h"

namespace {

using Kind = PrivatePulseServer::Kind;

class RefusedInstance : public testing::TestWithParam<Kind> {};

INSTANTIATE_TEST_SUITE_P(Servers, RefusedInstance,
                         testing::Values(Kind::PipeWire, Kind::PulseAudio),
                         [](const testing::TestParamInfo<Kind>& info) {
                             return info.param == Kind::PipeWire ? "PipeWire" : "PulseAudio";
                         });

TEST_P(RefusedInstance, TheSoundPlaysOnWithoutTheToneAndTheProgramSaysSoOnce) {
    ASSERT_EQ(TonePlugin::path(), QStringLiteral(QUILL_REFUSING_TONE_PLUGIN));
    PrivatePulseServer server(QStringLiteral("quill_test"), GetParam());
    ASSERT_TRUE(server.start());
    constexpr int kHz = 1000;
    const double direct = toneLevel(server.environment(), kHz, "quill_test", "quill_test");

    ToneFilterMixerDevice device(std::make_unique<PulseMixerDevice>(), {});
    testing::internal::CaptureStderr();
    ASSERT_EQ(device.open(0, false), MixerResult::Ok);
    // Played into the default sink: PipeWire's filter makes its stage only now, as it starts.
    const ToneRecording heard = recordTone(server.environment(), kHz, "quill_test", {[] {}}, 1000);
    const std::string err = testing::internal::GetCapturedStderr();

    ASSERT_EQ(heard.spans.size(), 2) << "nothing was recorded";
    EXPECT_NEAR(heard.spans[1], direct, 1.0) << "the sound does not play on around the tone";
    EXPECT_FALSE(device.isToneActive());
    EXPECT_EQ(server.pactl({"get-default-sink"}).trimmed(), "quill_test");
    // The program's own lines (PipeWire's log may add its own).
    int said = 0;
    for (std::size_t at = err.find("Quillotrope: "); at != std::string::npos;
         at = err.find("Quillotrope: ", at + 1))
        ++said;
    EXPECT_EQ(said, 1) << err;
    EXPECT_NE(err.find("Quillotrope: software treble and bass are off: "), std::string::npos)
        << err;
}

}  // namespace
