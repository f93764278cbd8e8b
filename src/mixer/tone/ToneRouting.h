#pragma once

// Which real sink the tone filter plays into: plain rules over what the sound server reports,
// kept apart from the servers so that they can be checked on their own.

#include <QString>
#include <QStringList>

namespace ToneRouting {

// The sink the user means. Their configured default while it exists and is not the filter's
// own; else the sink kept from a run that ended without giving it back; else the default the
// server picked; else the oldest real sink. Empty when no real sink exists.
QString userSink(const QString& configured, const QString& current, const QString& saved,
                 const QStringList& sinks, const QString& own);

// The tone value (0..65535) as whole decibels: the same -14..+15 that the readout shows for
// it, so the gain applied is the one the user reads.
int decibelsOfValue(int value);
// The value in the middle of the range that reads as `decibels` (clamped to -14..+15).
int valueOfDecibels(int decibels);

}  // namespace ToneRouting
