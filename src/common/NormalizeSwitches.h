#pragma once

// What the normalize action sets: neutral treble and bass, a centred balance, half volume.
struct NormalizeSwitches {
    bool bass = true;
    bool treble = true;
    bool balance = true;
    bool volume = true;

    bool operator==(const NormalizeSwitches&) const = default;
};
