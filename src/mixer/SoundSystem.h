#pragma once

// The sound system of this run, as the window sees it: how many outputs it can play on, the
// device the mixer component opens, the software tone's control where the device has one, the
// outputs to offer and what choosing one of them does. One implementation per system folder
// (alsa/, and tone/ for PulseAudio with its tone filter); chooseSoundSystem() picks one, once,
// at start-up, and is the only code that names them.

#include <QString>
#include <functional>
#include <memory>

#include "mixer/InputList.h"
#include "mixer/MixerDevice.h"
#include "mixer/OutputList.h"
#include "mixer/StreamList.h"
#include "mixer/ToneControl.h"

class SoundSystem {
public:
    virtual ~SoundSystem() = default;

    // How many outputs the system can play on now; 0 means no sound output at all.
    virtual int outputCount() = 0;
    // What was looked at before the system was found to have no output, for the details of
    // "Sound card not found"; it looks again as it writes, so it says what holds now.
    QString searchReport() const { return m_searchReport ? m_searchReport() : QString(); }

    // A new, closed device for the mixer component. Where the system has a software tone, it
    // starts from `tone`.
    virtual std::unique_ptr<MixerDevice> createDevice(const ToneFilterStart& tone) = 0;
    // The tone control of the device made last while that device lives; null where there is
    // none.
    virtual ToneControl* tone() const = 0;
    // The outputs to offer, null where there is no choice to make (a device named by the
    // environment or the command line is the user's choice already).
    virtual std::unique_ptr<OutputList> createOutputs() = 0;
    // What choosing `output` from the list does: the device to open in place of the current
    // one, or null where the system follows the choice by itself (a server moves to its new
    // default sink, and keeps it between runs).
    virtual std::unique_ptr<MixerDevice> deviceForOutput(const QString& output) = 0;
    // The inputs to record from, with their mute and level, and the programs recording; null
    // where the system offers none (ALSA: its cards' capture controls are not handled).
    virtual std::unique_ptr<InputList> createInputs() { return {}; }
    // The applications' playback streams; null where the system has none (ALSA).
    virtual std::unique_ptr<StreamList> createStreams() { return {}; }

    // Set by the choice, which knows what it looked at.
    void setSearchReport(std::function<QString()> report) { m_searchReport = std::move(report); }

private:
    std::function<QString()> m_searchReport;
};

// Picks the sound system: the one --mixer or QUILLOTROPE_MIXER names, else PulseAudio when a
// server answers (without starting one), else ALSA. Defined beside the override's parsing, in
// SoundSystemChoice.cpp.
std::unique_ptr<SoundSystem> chooseSoundSystem();
