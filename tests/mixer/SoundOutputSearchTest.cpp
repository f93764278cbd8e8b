// The details of "Sound card not found": what was looked at, probed for real (a PulseAudio
// address where nothing listens, the user-space ALSA cards).
#include <gtest/gtest.h>

#include "AlsaTestCard.h"
#include "mixer/SoundSystem.h"
#include "mixer/SoundSystemChoice.h"
#include "mixer/alsa/AlsaMixerDevice.h"

namespace {

// Holds one environment variable's state from construction and puts it back on scope exit, also
// when an ASSERT ends the test early. `name` has to stay the first member, because the
// initializers of the other two read it. `set` tells a variable that was set but empty from one
// that was absent, so each comes back as it was.
struct SavedEnv {
    const char* name;
    QByteArray value = qgetenv(name);
    bool set = qEnvironmentVariableIsSet(name);
    ~SavedEnv() { set ? qputenv(name, value) : qunsetenv(name); }
};

TEST(SoundOutputSearch, SaysWhichServerWhichDevicesAndWhichOverrideWereTried) {
    const AlsaTestCard card;  // the default ALSA device is a card with playback controls
    SavedEnv server{"PULSE_SERVER"}, mixer{"QUILLOTROPE_MIXER"}, shortMixer{"QUILL_MIXER"};
    qputenv("PULSE_SERVER", "unix:/nonexistent/quill/native");
    qunsetenv("QUILL_MIXER");

    // A null `override` leaves QUILLOTROPE_MIXER unset. Each text in `expected` must occur
    // somewhere in the report and none in `absent` may: "alsa:quill_gone" must report that device,
    // yet mention neither PulseAudio nor "default". The unknown "oss" must still lead to both
    // systems being looked at.
    const struct {
        const char* override;
        QStringList expected;
        QStringList absent;
    } cases[] = {
        {nullptr,
         {"QUILLOTROPE_MIXER is not set",
          "PulseAudio server at unix:/nonexistent/quill/native (from PULSE_SERVER): no server "
          "answered.",
          "ALSA device \"default\": has playback controls."},
         {}},
        {"alsa:quill_gone",
         {"QUILLOTROPE_MIXER=alsa:quill_gone: only this sound system was looked at.",
          "ALSA device \"quill_gone\": no playback control, or it cannot be opened."},
         {"PulseAudio", "\"default\""}},
        {"pulse", {"QUILLOTROPE_MIXER=pulse", "no server answered"}, {"ALSA"}},
        {"oss",
         {"QUILLOTROPE_MIXER=oss is ignored", "PulseAudio server", "ALSA device \"default\""},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.override ? c.override : "no override");
        c.override ? qputenv("QUILLOTROPE_MIXER", c.override) : qunsetenv("QUILLOTROPE_MIXER");
        // Chosen anew in each round, after the variable is set, so that the report reflects this
        // row's override.
        const QString report = chooseSoundSystem()->searchReport();
        for (const QString& text : c.expected)
            EXPECT_TRUE(report.contains(text)) << report.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(report.contains(text)) << report.toStdString();
    }

    // The command line wins over the environment, and the report says so.
    qputenv("QUILLOTROPE_MIXER", "pulse");
    // Contradicts the "pulse" just put in the environment, so the report shows which of the two
    // won.
    setMixerBackendOverride({MixerBackend::Alsa, QStringLiteral("quill_notone")});
    const std::unique_ptr<SoundSystem> system = chooseSoundSystem();
    const QString report = system->searchReport();
    EXPECT_TRUE(report.contains("--mixer alsa:quill_notone: only this sound system"))
        << report.toStdString();
    EXPECT_TRUE(report.contains("ALSA device \"quill_notone\": has playback controls."))
        << report.toStdString();
    EXPECT_FALSE(report.contains("PulseAudio")) << report.toStdString();
    // The device must agree with the report: ALSA, under the name given in the override.
    const std::unique_ptr<MixerDevice> device = system->createDevice({});
    const auto* alsa = qobject_cast<const AlsaMixerDevice*>(device.get());
    // The cast gives null for any other kind of device, so this must stop the test before `alsa`
    // is dereferenced.
    ASSERT_NE(alsa, nullptr);
    EXPECT_EQ(alsa->deviceName(), "quill_notone");
}

}  // namespace
