#pragma once

#include <QString>

// What the tray icon's tooltip tells about the output.
struct TrayStatus {
    bool muted = false;
    bool hasVolume = false;  // false when the output has no volume control
    int left = 0;            // channel volumes within [min, max]
    int right = 0;
    int min = 0;
    int max = 0;
    bool loudness = false;  // loudness follows the volume
};

// "Quillotrope: volume 55 %, balance left 10", "Quillotrope: volume 40 %" when the channels
// are level, "Quillotrope: muted", or just "Quillotrope" without a volume control. The volume
// is the one the readout shows; the balance is how many percent the louder channel leads by.
// While loudness follows the volume that line ends in ", loudness on". While the default input
// is muted, "Microphone muted" follows on a line of its own.
QString trayTooltip(const TrayStatus& status, bool microphoneMuted = false);
