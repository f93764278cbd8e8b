#pragma once

// What the tone filter says to PipeWire and reads back from it, as plain text and bytes: the
// filter-chain module's arguments, the Props parameters that carry the shelf gains, and the
// default-sink metadata values. Kept apart from the connection so that each can be checked
// without a server.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

#include "mixer/tone/ToneFilter.h"

namespace ToneFilterFormat {

using Gains = ToneFilter::Gains;

// The name of the filter's output node, the one that plays into the real sink.
QString outputName(const QString& sink);

// The filter-chain module's arguments: a virtual stereo sink named `sink` whose bass and treble
// shelves start at `gains`, playing into `target` (empty: where the server puts it). Every name
// stays one string value, whatever it holds.
QString moduleArguments(const QString& sink, const QString& linkGroup, const QString& target,
                        Gains gains);

// The Props object that sets both shelf gains, as the bytes of a SPA POD.
QByteArray gainsParam(Gains gains);
// The gains a Props object reports, in whole decibels; nothing unless it names both.
std::optional<Gains> gainsOfParam(QByteArrayView pod);

// The sink named by a default-sink metadata value, { "name": "..." }; empty when it names none.
QString sinkOfDefault(const char* value);
QByteArray defaultOfSink(const QString& sink);

}  // namespace ToneFilterFormat
