#include "mixer/tone/ToneRouting.h"

#include <algorithm>

namespace ToneRouting {

namespace {

constexpr int kFull = 65535;
constexpr int kSteps = 29;             // -14..+15
constexpr int kStep = kFull / kSteps;  // 2259 values per decibel
constexpr int kLowest = -14;

}  // namespace

QString userSink(const QString& configured, const QString& current, const QString& saved,
                 const QStringList& sinks, const QString& own) {
    for (const QString& name : {configured, saved, current}) {
        if (!name.isEmpty() && name != own && sinks.contains(name)) return name;
    }
    for (const QString& name : sinks) {
        if (name != own) return name;
    }
    return QString();
}

int decibelsOfValue(int value) {
    return std::clamp(value, 0, kFull) / kStep + kLowest;
}

int valueOfDecibels(int decibels) {
    const int step = std::clamp(decibels, kLowest, kLowest + kSteps) - kLowest;
    return std::min(step * kStep + kStep / 2, kFull);
}

}  // namespace ToneRouting
