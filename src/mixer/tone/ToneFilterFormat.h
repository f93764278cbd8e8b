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

// The filter-chain module's arguments: a virtual stereo sink named `sink` whose tone stage (the
// LADSPA plugin in the file `plugin`) starts at `gains`, playing into `target` (empty: where the
// server puts it). Every name stays one string value, whatever it holds.
QString moduleArguments(const QString& sink, const QString& linkGroup, const QString& target,
                        const QString& plugin, Gains gains);

// The Props object that sets every gain, as the bytes of a SPA POD.
QByteArray gainsParam(Gains gains);
// The gains a Props object reports, as the tone stage applies them: in whole decibels, held to
// their range, one that is no number (which the stage refuses) read as the gain in `before`.
// `asSet` is false when the node holds other values than these (another program set them out
// of range, beside the whole decibels, or as no number). Nothing unless it names every one.
struct ReportedGains {
    Gains applied{};
    bool asSet = true;
    friend bool operator==(const ReportedGains&, const ReportedGains&) = default;
};
std::optional<ReportedGains> gainsOfParam(QByteArrayView pod, Gains before);

using SinkVolume = ToneFilter::SinkVolume;

// The Props object that shows `volume` on the filter sink while it applies none of it (its soft
// volumes at unity, its soft mute off): the volume is applied once, in the real sink.
QByteArray volumeParam(const SinkVolume& volume);
// The volume a Props object reports, and whether the node applies some of it itself (soft
// volumes other than unity, or its soft mute on: another program set it). Nothing unless it
// names the channel volumes and the mute, all of them numbers.
struct ReportedVolume {
    SinkVolume shown;
    bool applied = false;
};
std::optional<ReportedVolume> volumeOfParam(QByteArrayView pod);

// The sample rate a Format object names: the rate the node's graph runs at. Nothing when it
// names none.
std::optional<uint32_t> rateOfFormat(QByteArrayView pod);

// The sink named by a default-sink metadata value, { "name": "..." }; empty when it names none.
QString sinkOfDefault(const char* value);
QByteArray defaultOfSink(const QString& sink);

}  // namespace ToneFilterFormat
