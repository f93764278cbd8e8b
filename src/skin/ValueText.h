#pragma once

#include <QString>

// The texts the indicator shows while a control changes.
namespace ValueText {

// "Treble -14 @B" and the like: value div ((max - min) div 29) - 14 over the sliders' range of
// -14..+15 dB (ToneParameters.h), the indicator's "@" being a small d. A range too small for
// that step scales the value over the range instead, and an empty range reads as 0, so no range
// divides by zero.
int toneDecibels(int value, int min, int max);
QString Tone(const QString& name, int value, int min, int max);

// "Volume 57": (left + right) * 50 / (max - min), rounded half to even; an empty range reads 0.
int volumePercent(int left, int right, int min, int max);
QString Volume(int left, int right, int min, int max);

// How many percent of the range the right channel leads the left by: -100 all left, +100 all
// right, 0 level; an empty range reads 0.
int balanceLead(int left, int right, int min, int max);

}  // namespace ValueText
