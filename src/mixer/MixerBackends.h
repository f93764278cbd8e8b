#pragma once

// Choosing the sound system: PulseAudio when a server answers, else ALSA. The environment
// variable QUILLOTROPE_MIXER (or its short form QUILL_MIXER) overrides the choice with
// "pulse", "alsa" or "alsa:DEVICE".

#include <QString>
#include <memory>
#include <optional>

#include "mixer/MixerDevice.h"

enum class MixerBackend { Pulse, Alsa };

struct MixerBackendChoice {
    MixerBackend backend = MixerBackend::Alsa;
    QString alsaDevice = QStringLiteral("default");
};

// The override named by the environment, if any (an unknown value is ignored).
std::optional<MixerBackendChoice> mixerBackendFromEnvironment();
// The choice made on the command line (--mixer): it wins over the environment, for this
// process only (programs it starts do not inherit it).
void setMixerBackendOverride(const MixerBackendChoice& choice);
// The command line's choice alone.
std::optional<MixerBackendChoice> commandLineMixerBackend();
// The command line's choice, else the environment's.
std::optional<MixerBackendChoice> mixerBackendOverride();
// Parses "pulse", "alsa" or "alsa:DEVICE".
std::optional<MixerBackendChoice> parseMixerBackend(const QString& text);

// The backend to use now (asks the PulseAudio server unless overridden).
MixerBackendChoice chooseMixerBackend();

// A new, closed device of the chosen backend.
std::unique_ptr<MixerDevice> createMixerDevice();
std::unique_ptr<MixerDevice> createMixerDevice(const MixerBackendChoice& choice);

// How many playback devices the chosen backend can open (sinks of the server, or ALSA
// devices with a playback control); 0 means no sound output at all.
int playbackDeviceCount();
