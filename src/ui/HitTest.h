#pragma once

#include <QRect>
#include <QString>
#include <array>

// The twelve pointer regions of the main window; the ordinals are fixed.
enum THitZone {
    hzDrag = 0,
    hzMinimize = 1,
    hzStore = 2,
    hzPreset1 = 3,
    hzPreset2 = 4,
    hzPreset3 = 5,
    hzPreset4 = 6,
    hzTreble = 7,
    hzBass = 8,
    hzNormalize = 9,
    hzMute = 10,
    hzDisc = 11,
};

// Rectangle of a rectangular zone (minimize .. bass); empty for the others.
QRect ZoneRect(THitZone zone);

// Maps a window point (any coordinates, also outside the window) to its zone.
THitZone HitTest(int x, int y);

// Preset slot 1..4 of a preset zone, 0 for any other zone.
int PresetOfZone(THitZone zone);

// The hover text of a zone; presetNames[0..3] are the names of presets 1..4.
QString HoverText(THitZone zone, const std::array<QString, 4>& presetNames, bool hasTreble,
                  bool hasBass);
