#pragma once

// ALSA as the sound system of a run: the device is an ALSA mixer device, the outputs are the
// default device and the kernel cards with playback controls, and choosing one of them opens
// its device in place of the current one. The inputs are the capture controls of the device
// in use, and follow the choice of an output. There is no software tone.

#include <QPointer>
#include <QStringList>

#include "mixer/SoundSystem.h"

class AlsaInputList;

class AlsaSoundSystem : public SoundSystem {
public:
    // `device` is the ALSA device to open; one other than "default" was named by the
    // environment or the command line, and is then the only one offered and counted.
    explicit AlsaSoundSystem(QString device = QStringLiteral("default"));

    // The named device alone, or every kernel card with playback controls, or the default
    // device when no kernel card has any (a plugin card such as the default of a desktop is not
    // a kernel card).
    int outputCount() override;
    std::unique_ptr<MixerDevice> createDevice(const ToneFilterStart& tone) override;
    ToneControl* tone() const override { return nullptr; }
    std::unique_ptr<OutputList> createOutputs() override;
    // The capture inputs of the device in use; none where it has no capture switch with a
    // volume.
    std::unique_ptr<InputList> createInputs() override;
    std::unique_ptr<MixerDevice> deviceForOutput(const QString& output) override;

    // What the search for an output found of ALSA, a line each: the kernel's cards, and each
    // card's and the default device's playback controls; or the named device's alone.
    static QStringList searchLines(const QString& device = QStringLiteral("default"));

private:
    bool isNamed() const;

    QString m_device;
    QString m_inputDevice;             // the device in use, whose inputs are offered
    QPointer<AlsaInputList> m_inputs;  // the list offered, while it lives
};
