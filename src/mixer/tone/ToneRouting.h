#pragma once

// Which real sink the tone filter plays into: plain rules over what the sound server reports,
// kept apart from the servers so that they can be checked on their own. The user's choice and
// the sink the filter plays into are two things: a chosen sink that is away (unplugged, or a
// server restarting and its sinks coming back one by one) stays the choice while the filter
// plays into another one.

#include <QString>
#include <QStringList>

namespace ToneRouting {

// The user's sink when the filter starts: their configured default when it names a real sink
// (present or not: an unplugged one is still theirs); else the sink kept from a run that ended
// without giving it back; else the real sink the server plays into now. Empty when none is
// known.
QString firstChoice(const QString& configured, const QString& saved, const QString& current,
                    const QStringList& sinks, const QString& own);
// The user's sink after the configured default changed: the real sink it names now, else the
// one chosen before (the filter's own sink, or none, is no choice).
QString chosenSink(const QString& configured, const QString& chosen, const QString& own);

// The sink the filter plays into: the chosen one while it exists; else the one it plays into
// now while that exists (no hopping from sink to sink); else the server's pick; else the oldest
// real sink. Empty when no real sink exists.
QString playingSink(const QString& chosen, const QString& playing, const QString& serverPick,
                    const QStringList& sinks, const QString& own);

// The tone value (0..65535) as whole decibels: the same -14..+15 (kToneLowestDecibels and
// kToneHighestDecibels) that the readout shows for it, so the gain applied is the one the user
// reads.
int decibelsOfValue(int value);
// The value in the middle of the range that reads as `decibels` (held to the range).
int valueOfDecibels(int decibels);

// What loudness asks of the stage at the real sink's volume (dB, as the server states it):
// how far it stands below the reference volume (`referencePercent` of full), held to 0..40 dB,
// and how far the limiter may let the boost pass above full scale, which the real sink's
// attenuation takes back. That headroom is given only where nothing between the stage and the
// sink's volume clips (`unclipped`): PipeWire's graph carries floating-point samples to a
// software volume, while PulseAudio converts to the sink's sample format first (16 bits on
// most), and a card's own volume comes after the conversion. Both are 0 while loudness is off,
// so that the stage is what it is without it.
struct Loudness {
    int depth = 0, headroom = 0;
};
Loudness loudnessAt(bool on, double volumeDecibels, int referencePercent, bool unclipped);

}  // namespace ToneRouting
