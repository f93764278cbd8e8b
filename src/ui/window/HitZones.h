#pragma once

#include <QRect>
#include <QString>
#include <array>

// The twelve pointer regions of the main window; the ordinals are fixed.
enum class HitZone {
    Drag = 0,
    Minimize = 1,
    Store = 2,
    Preset1 = 3,
    Preset2 = 4,
    Preset3 = 5,
    Preset4 = 6,
    Treble = 7,
    Bass = 8,
    Normalize = 9,
    Mute = 10,
    Disc = 11,
};

// Rectangle of a rectangular zone (minimize .. bass); empty for the others.
QRect zoneRect(HitZone zone);

// Maps a window point (any coordinates, also outside the window) to its zone.
HitZone zoneAt(int x, int y);
// The same, where the marker drawn at `marker` also counts as the disc: its 7 by 7 box reaches
// beyond the disc's circle when the marker is at the rim, and the drawn ball is always grabbable.
HitZone zoneAt(QPoint p, QPoint marker);

// Preset slot 1..4 of a preset zone, 0 for any other zone.
int presetOfZone(HitZone zone);

// The hover text of a zone; presetNames[0..3] are the names of presets 1..4.
QString hoverText(HitZone zone, const std::array<QString, 4>& presetNames, bool hasTreble,
                  bool hasBass);
