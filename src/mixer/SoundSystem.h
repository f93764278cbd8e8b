#pragma once

// The sound system of this run, wired together: the device the mixer component opens, the
// software tone's control where that device has one, and the outputs to offer, which show the
// real sink behind the tone filter. The window sees only the mixer's contracts.

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "mixer/MixerDevice.h"
#include "mixer/OutputList.h"
#include "mixer/ToneControl.h"

// The outputs to offer, and whether they are ALSA devices, which the window opens itself when
// one is chosen (a PulseAudio server follows its new default sink by itself).
struct SoundOutputs {
    std::unique_ptr<OutputList> list;
    bool alsa = false;
};

class SoundSystem {
public:
    // Nothing chosen: no device, no tone control.
    SoundSystem() = default;

    // Chooses the sound system now. On a PulseAudio server (PipeWire's pipewire-pulse included)
    // the device is the tone filter's, which is the plain PulseAudio backend wherever the server
    // cannot run the filter; it starts from `tone`, and `userSinkChanged` hears of the user's
    // default sink that the filter stands in for as it changes. On ALSA there is no device here:
    // the mixer component opens the system's own.
    static SoundSystem choose(const ToneFilterStart& tone,
                              std::function<void(const QString& sink)> userSinkChanged);

    // The device for the mixer component (null on ALSA, and once taken).
    std::unique_ptr<MixerDevice> takeDevice() { return std::move(m_device); }
    // The tone filter's control while its device lives; null where there is none.
    ToneControl* tone() const;
    // The outputs of the sound system as it answers now: no list where the environment or the
    // command line named an ALSA device, which is the user's choice already.
    SoundOutputs createOutputs() const;

private:
    std::unique_ptr<MixerDevice> m_device;
    QPointer<MixerDevice> m_toneDevice;  // the tone filter's, while the mixer component has it
};
