#pragma once

// A sound system for the window's tests that need no sound server: its device is what the test
// makes (a ScriptedMixerDevice), its output count what the test says; it offers no outputs and
// has no tone control, unless the test gives it one, a list (a ScriptedOutputList) or a device
// for each output (as ALSA opens one per card).

#include <functional>

#include "mixer/SoundSystem.h"

class ScriptedSoundSystem : public SoundSystem {
public:
    explicit ScriptedSoundSystem(std::function<std::unique_ptr<MixerDevice>()> makeDevice,
                                 int outputs = 1)
        : m_makeDevice(std::move(makeDevice)), m_outputs(outputs) {}

    int outputCount() override { return m_outputs; }
    std::unique_ptr<MixerDevice> createDevice(const ToneFilterStart& start) override {
        if (startSeen) *startSeen = start;
        return m_makeDevice();
    }
    ToneControl* tone() const override { return m_tone; }
    void setTone(ToneControl* tone) { m_tone = tone; }
    std::unique_ptr<OutputList> createOutputs() override {
        return makeOutputs ? makeOutputs() : nullptr;
    }
    std::unique_ptr<MixerDevice> deviceForOutput(const QString& id) override {
        return makeDeviceFor ? makeDeviceFor(id) : nullptr;
    }

    std::function<std::unique_ptr<OutputList>()> makeOutputs;
    std::function<std::unique_ptr<MixerDevice>(const QString&)> makeDeviceFor;

    ToneFilterStart* startSeen = nullptr;  // gets what the window starts the device with

private:
    std::function<std::unique_ptr<MixerDevice>()> m_makeDevice;
    int m_outputs;
    ToneControl* m_tone = nullptr;
};
