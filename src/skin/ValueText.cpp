/*
 * Scales control values to decibels or percentages and builds indicator text from them; an empty
 * or reversed range gives 0.
 */
#include "skin/ValueText.h"

#include <cmath>

#include "dsp/ToneParameters.h"

namespace ValueText {

int toneDecibels(int value, int min, int max) {
    constexpr int steps = kToneHighestDecibels - kToneLowestDecibels;
    const qint64 range = qint64(max) - min;
    if (range <= 0) return 0;
    const qint64 step = range / steps;
    // Over 0..65535 the step is 2259, so 32768 holds 14 whole steps and reads 0 dB.
    if (step > 0) return int(value / step + kToneLowestDecibels);
    // Ranges below 29 multiply before dividing to keep precision: 5 in 0..10 gives 14, so 0 dB.
    return int((qint64(value) - min) * steps / range + kToneLowestDecibels);
}

QString Tone(const QString& name, int value, int min, int max) {
    return name + QLatin1Char(' ') + QString::number(toneDecibels(value, min, max)) +
           QLatin1String(" @B");
}

int volumePercent(int left, int right, int min, int max) {
    const double range = double(max) - min;
    if (range <= 0) return 0;
    // Doubles keep the channel sum from overflowing int.
    return int(std::nearbyint((double(right) + left) * 50.0 / range));
}

QString Volume(int left, int right, int min, int max) {
    return QLatin1String("Volume ") + QString::number(volumePercent(left, right, min, max));
}

int balanceLead(int left, int right, int min, int max) {
    const double range = double(max) - min;
    if (range <= 0) return 0;
    // No offset by min is needed, since it cancels in the difference.
    return int(std::nearbyint((double(right) - left) * 100.0 / range));
}

}  // namespace ValueText
