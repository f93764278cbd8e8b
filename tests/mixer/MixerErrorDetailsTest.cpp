// The details an error box shows beside the fixed message: the sound system, the device, and
// the sound system's own words, from real failures (a missing ALSA device, a card pulled out,
// a PulseAudio address where nothing listens).
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "AlsaTestCard.h"
#include "MixerTestSupport.h"
#include "mixer/MixerComponent.h"
#include "mixer/alsa/AlsaMixerDevice.h"
#include "mixer/pulse/PulseMixerDevice.h"

namespace {

QString openFailureDetails(std::unique_ptr<MixerDevice> device) {
    MixerComponent mixer;
    mixer.setDevice(std::move(device));
    loadAsMainWindowDoes(mixer);
    try {
        mixer.setActive(true);
    } catch (const MixerError& e) {
        return e.details();
    }
    ADD_FAILURE() << "the device opened";
    return {};
}

TEST(MixerErrorDetails, NameTheSystemTheDeviceAndItsOwnWords) {
    AlsaTestCard card;
    const QString alsa = openFailureDetails(std::make_unique<AlsaMixerDevice>("quill_nowhere"));
    EXPECT_TRUE(alsa.contains("Device: ALSA, device \"quill_nowhere\"")) << alsa.toStdString();
    EXPECT_TRUE(alsa.contains("Sound system's error: ")) << alsa.toStdString();

    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", "unix:/nonexistent/quill/native");
    const QString pulse = openFailureDetails(std::make_unique<PulseMixerDevice>());
    saved.isEmpty() ? qunsetenv("PULSE_SERVER") : qputenv("PULSE_SERVER", saved);
    EXPECT_TRUE(pulse.contains("Device: PulseAudio, unix:/nonexistent/quill/native"))
        << pulse.toStdString();
    EXPECT_TRUE(pulse.contains("Sound system's error: ")) << pulse.toStdString();

    // A write to a card that was pulled out names the card.
    MixerComponent mixer;
    mixer.setDevice(std::make_unique<AlsaMixerDevice>("quill_full"));
    loadAsMainWindowDoes(mixer);
    mixer.setActive(true);
    card.unplug("quill_full");
    try {
        mixer.setValues(MixerControlType::MasterVolume, {123, 456});
        ADD_FAILURE() << "a write to a vanished card succeeded";
    } catch (const MixerError& e) {
        EXPECT_TRUE(e.details().contains("Device: ALSA, device \"quill_full\""))
            << e.details().toStdString();
    }
}

}  // namespace
