#pragma once

// The user's override of the sound system chooseSoundSystem() picks (SoundSystem.h): the
// environment variable QUILLOTROPE_MIXER (or its short form QUILL_MIXER), or --mixer on the
// command line, names "pulse", "alsa" or "alsa:DEVICE". For the command line only: the window
// sees the chosen system, never the names.

#include <QString>
#include <optional>

enum class MixerBackend { Pulse, Alsa };

struct MixerBackendChoice {
    MixerBackend backend = MixerBackend::Alsa;
    QString alsaDevice = QStringLiteral("default");
};

// Parses "pulse", "alsa" or "alsa:DEVICE".
std::optional<MixerBackendChoice> parseMixerBackend(const QString& text);
// The choice made on the command line (--mixer): it wins over the environment, for this
// process only (programs it starts do not inherit it).
void setMixerBackendOverride(const MixerBackendChoice& choice);
