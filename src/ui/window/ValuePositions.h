#pragma once

#include <QPoint>

// Where the marker or a knob must go for the readout to show a wanted value: the position of
// a drag (the marker keeping its column for the volume and its row for the balance) whose value
// is nearest to the wanted one, the nearest such position to where it is now on a tie. Bounds
// and steps as the sound model holds them.
namespace ValuePositions {

struct VolumeBounds {
    int min = 0;
    int max = 0;
    int step = 0;
    bool reverse = false;
};

QPoint markerForVolume(QPoint marker, int percent, const VolumeBounds& bounds);
QPoint markerForBalance(QPoint marker, int lead, const VolumeBounds& bounds);
int knobForDecibels(int knobX, int decibels, int min, int max, int step);

}  // namespace ValuePositions
