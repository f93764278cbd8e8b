/*
 * Turns raw control positions into the numbers and short labels shown for tone, volume and
 * balance; the label functions only put text around the number functions.
 */
#include "skin/ValueText.h"

#include <cmath>

namespace ValueText {

int toneDecibels(int value, int min, int max) {
    const qint64 range = qint64(max) - min;
    if (range <= 0) return 0;
    // With 0..65535 the step is 2259, so 0 gives -14, 32767 gives 0 and 65535 gives 15. A range
    // below 29 makes the step 0 and takes the scaled line instead.
    const qint64 step = range / 29;
    if (step > 0) return int(value / step - 14);
    return int((qint64(value) - min) * 29 / range - 14);
}

QString Tone(const QString& name, int value, int min, int max) {
    return name + QLatin1Char(' ') + QString::number(toneDecibels(value, min, max)) +
           QLatin1String(" @B");
}

int volumePercent(int left, int right, int min, int max) {
    const double range = double(max) - min;
    if (range <= 0) return 0;
    // On 0..100, left 50 and right 51 make 50.5, which rounds to 50.
    return int(std::nearbyint((double(right) + left) * 50.0 / range));
}

QString Volume(int left, int right, int min, int max) {
    return QLatin1String("Volume ") + QString::number(volumePercent(left, right, min, max));
}

int balanceLead(int left, int right, int min, int max) {
    const double range = double(max) - min;
    if (range <= 0) return 0;
    return int(std::nearbyint((double(right) - left) * 100.0 / range));
}

}  // namespace ValueText
