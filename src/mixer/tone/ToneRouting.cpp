/*
 * Decides which sink is the user's and which one the filter plays into, and converts between
 * slider values, decibels and loudness. The functions keep no state: callers pass in the names and
 * levels they know, and an empty name stands for no sink.
 */
#include "mixer/tone/ToneRouting.h"

#include <algorithm>
#include <cmath>

#include "dsp/ToneParameters.h"

namespace ToneRouting {

namespace {

constexpr int kFull = 65535;
constexpr int kLowest = kToneLowestDecibels;
constexpr int kSteps = kToneHighestDecibels - kLowest;  // 29
constexpr int kStep = kFull / kSteps;                   // 2259 values per decibel

bool isReal(const QString& name, const QString& own) {
    return !name.isEmpty() && name != own;
}

}  // namespace

// Only the current sink has to be in `sinks`; a configured or saved one counts even while absent.
QString firstChoice(const QString& configured, const QString& saved, const QString& current,
                    const QStringList& sinks, const QString& own) {
    if (isReal(configured, own)) return configured;
    if (isReal(saved, own)) return saved;
    return isReal(current, own) && sinks.contains(current) ? current : QString();
}

QString chosenSink(const QString& configured, const QString& chosen, const QString& own) {
    return isReal(configured, own) ? configured : chosen;
}

QString playingSink(const QString& chosen, const QString& playing, const QString& serverPick,
                    const QStringList& sinks, const QString& own) {
    for (const QString& name : {chosen, playing, serverPick}) {
        if (isReal(name, own) && sinks.contains(name)) return name;
    }
    for (const QString& name : sinks) {
        if (name != own) return name;
    }
    return QString();
}

int decibelsOfValue(int value) {
    // The division rounds down, so each decibel covers 2259 values, except +15, which has only
    // 65511 to 65535.
    return std::clamp(value, 0, kFull) / kStep + kLowest;
}

// Aiming at the middle makes the way back exact: 0 dB is step 14, giving 32755, which reads as 0
// again. For +15 the middle would be 66640, so it is held to 65535.
int valueOfDecibels(int decibels) {
    const int step = std::clamp(decibels, kLowest, kLowest + kSteps) - kLowest;
    return std::min(step * kStep + kStep / 2, kFull);
}

// With a reference of 50 percent (about -18 dB) and a volume of -30 dB, the depth is 12 and the
// headroom 30. Depth is rounded to the nearest decibel, but headroom down, so it never exceeds the
// attenuation that takes it back.
Loudness loudnessAt(bool on, double volumeDecibels, int referencePercent, bool unclipped) {
    if (!on) return {};
    // The servers' volume curve: the cube of the fraction of full volume.
    const double reference = 60 * std::log10(std::clamp(referencePercent, 1, 100) / 100.0);
    // A silent sink (no number of decibels) is as deep as loudness goes.
    const double below = std::isfinite(volumeDecibels) ? reference - volumeDecibels : 1e9;
    Loudness l;
    l.depth = int(std::lround(std::clamp(below, 0.0, double(kLoudnessDeepestDecibels))));
    if (unclipped && l.depth > 0) {
        const double attenuation = std::isfinite(volumeDecibels) ? -volumeDecibels : 1e9;
        l.headroom =
            int(std::floor(std::clamp(attenuation, 0.0, double(kLoudnessDeepestDecibels))));
    }
    return l;
}

}  // namespace ToneRouting
