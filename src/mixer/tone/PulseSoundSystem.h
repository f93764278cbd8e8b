#pragma once

// PulseAudio as the sound system of a run (PipeWire's pipewire-pulse too): the device is the
// PulseAudio backend with the software tone in front of it (ToneFilterMixerDevice), the outputs
// are the server's sinks with the real one behind the tone filter shown in its place, and the
// server itself follows a choice of output. The device, the output list and PulseAudio's tone
// filter share the one connection to the server that the choice opened.

#include <QPointer>
#include <QStringList>

#include "mixer/SoundSystem.h"

class PulseConnection;
class ToneFilterMixerDevice;

class PulseSoundSystem : public SoundSystem {
public:
    PulseSoundSystem();
    ~PulseSoundSystem() override;

    // The number of the server's sinks, or -1 when it does not answer within `timeoutMs`
    // (connecting first when the connection is not up, never starting a server).
    int sinkCount(int timeoutMs = kProbeTimeoutMs);

    int outputCount() override;
    std::unique_ptr<MixerDevice> createDevice(const ToneFilterStart& tone) override;
    ToneControl* tone() const override;
    std::unique_ptr<OutputList> createOutputs() override;
    std::unique_ptr<MixerDevice> deviceForOutput(const QString&) override { return {}; }
    std::unique_ptr<InputList> createInputs() override;
    std::unique_ptr<StreamList> createStreams() override;

    // What the search for an output found of the server named by the environment (one line);
    // it asks again, on a connection of its own.
    static QStringList searchLines();

private:
    static constexpr int kProbeTimeoutMs = 1500;

    std::shared_ptr<PulseConnection> m_connection;
    QPointer<ToneFilterMixerDevice> m_device;  // the latest device made, while it lives
};
