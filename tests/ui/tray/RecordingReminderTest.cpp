// Who is reminded of a muted microphone, step by step as the server's lists come: a stream that
// starts on a muted input tells its program once, until the program has stopped recording
// altogether and starts again; a live input, a later mute and what ran before are no reason.
#include <gtest/gtest.h>

#include "ui/tray/RecordingReminder.h"

namespace {

const QList<MixerInput> kMuted{{"mic", "Mic", true, 50}, {"other", "Other", false, 50}};
const QList<MixerInput> kLive{{"mic", "Mic", false, 50}, {"other", "Other", false, 50}};

struct Step {
    const char* what;
    QList<MixerRecording> recordings;
    QList<MixerInput> inputs;
    QStringList told;
};

TEST(RecordingReminder, TellsAProgramOnceForEachStartOnAMutedInput) {
    const MixerRecording call1{1, "Call", "mic"};
    const MixerRecording call2{2, "Call", "mic"};
    const MixerRecording call3{3, "Call", "mic"};
    const MixerRecording notes{4, "Notes", "mic"};
    const MixerRecording other{5, "Recorder", "other"};
    const MixerRecording late{6, "Late", "mic"};
    const Step steps[] = {
        {"what records at the first listing did not start now", {{9, "Before", "mic"}}, kMuted, {}},
        {"a start on the muted input", {call1}, kMuted, {"Call"}},
        {"the same list again", {call1}, kMuted, {}},
        {"a second stream of the same program", {call1, call2}, kMuted, {}},
        {"one of its streams stops, another starts", {call2, call3}, kMuted, {}},
        {"another program, and one on a live input",
         {call2, call3, notes, other},
         kMuted,
         {"Notes"}},
        {"all stop", {}, kMuted, {}},
        {"a start again after stopping", {call1}, kMuted, {"Call"}},
        {"a start on a live input", {call1, late}, kLive, {}},
        {"that input muted while it records", {call1, late}, kMuted, {}},
    };
    RecordingReminder reminder;
    for (const Step& s : steps)
        EXPECT_EQ(reminder.update(s.recordings, s.inputs), s.told) << s.what;
}

}  // namespace
