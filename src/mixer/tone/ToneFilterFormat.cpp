/*
 * Translates between the tone filter's values and the forms PipeWire carries them in: SPA JSON
 * text for the module's arguments and the default sink, SPA pods for gains, volumes and the audio
 * format. The pod writers build in a local buffer and return a copy that owns its bytes. The pod
 * readers check size and type before looking inside and return nullopt when something they need is
 * absent or malformed. Gains go by the names in kControls in both directions.
 */
#include "mixer/tone/ToneFilterFormat.h"

#include <spa/param/audio/raw-utils.h>
#include <spa/param/props.h>
#include <spa/pod/builder.h>
#include <spa/pod/iter.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "mixer/tone/TonePlugin.h"

namespace ToneFilterFormat {

namespace {

// The one node of the graph, and its controls as filter-chain names them ("tone:Bass").
constexpr const char* kNode = "tone";
// gainsParam() writes these names and gainsOfParam() looks for them. The part before the colon has
// to be the node name that moduleArguments() puts in the graph, which is why both take it from
// kNode.
const ToneValues<QByteArray> kControls = [] {
    ToneValues<QByteArray> names;
    for (const ToneParameter p : kEveryToneParameter)
        names[p] = QByteArray(kNode) + ':' + kToneParameters[p].name;
    return names;
}();

// Takes a float, a double or an int, since a program setting a control may send it as any of
// these. Another pod type returns false and leaves `out` untouched.
bool numberOf(const spa_pod* pod, double& out) {
    float f;
    double d;
    int32_t i;
    if (spa_pod_get_float(pod, &f) == 0)
        out = f;
    else if (spa_pod_get_double(pod, &d) == 0)
        out = d;
    else if (spa_pod_get_int(pod, &i) == 0)
        out = i;
    else
        return false;
    return true;
}

// A gain as the tone stage applies it, in whole decibels; false when that is not what was set.
bool appliedDecibels(const ToneParameterInfo& p, double set, int before, int& applied) {
    // NaN and infinity cannot be rounded to a meaningful int, so the gain known before stays in
    // force.
    if (!std::isfinite(set)) {
        applied = before;
        return false;
    }
    // Clamping comes first, so the rounded value fits an int. If the range were -12 to 12, a set
    // value of 3.4 would give 3 and 20 would give 12, both returning false because the result
    // differs from what was set; 3.0 would give 3 and true.
    applied = int(std::lround(std::clamp(set, p.lowest, p.highest)));
    return applied == set;
}

// A string for SPA JSON text, which plain JSON readers take as well: whatever it holds stays
// one string, so a name can never add properties of its own.
QString quoted(const QString& text) {
    QString s;
    s.reserve(text.size() + 2);
    s += QLatin1Char('"');
    for (const QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('"')) {
            s += QLatin1Char('\\');
            s += c;
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7f) {
            // The SPA JSON reader refuses raw control characters inside a string.
            s += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            s += c;
        }
    }
    s += QLatin1Char('"');
    return s;
}

}  // namespace

// The playback side's node name follows from the sink's, so either node of the filter can be found
// from the sink's name alone.
QString outputName(const QString& sink) {
    return sink + QLatin1String(".output");
}

// The gains go in as the controls' starting values, so the filter needs no separate send after
// loading. With an empty `target` the target.object property is left out altogether, and the
// choice of sink falls to the session manager.
QString moduleArguments(const QString& sink, const QString& linkGroup, const QString& target,
                        const QString& plugin, Gains gains) {
    // Each entry reads like "Bass" = 3. They are joined by blanks alone, as SPA JSON needs no
    // commas between entries.
    QStringList controls;
    for (const ToneParameter p : kEveryToneParameter)
        controls << quoted(QLatin1String(kToneParameters[p].name)) + QLatin1String(" = ") +
                        QString::number(gains[p]);
    // One pass over the template, so that nothing put in can be read as a placeholder.
    return QStringLiteral(
               "{ node.description = \"Quillotrope tone\" media.name = \"Quillotrope tone\""
               " node.link-group = %1 audio.channels = 2 audio.position = [ FL FR ]"
               " filter.graph = { nodes = ["
               " { type = ladspa name = %2 plugin = %3 label = %4"
               "   control = { %5 } } ] }"
               // The filter sink's volume is only a copy of its output's: the session manager
               // neither stores it nor puts an old one back on a new filter, which would then be
               // taken for a volume set by hand. WirePlumber 0.4 passes over a node whose
               // volume its device keeps (device.routes); later ones read state.restore-props.
               " capture.props = { node.name = %6 media.class = Audio/Sink"
               "   state.restore-props = false device.routes = 1 }"
               " playback.props = { node.name = %7 node.passive = true %8 } }")
        .arg(quoted(linkGroup), QLatin1String(kNode), quoted(plugin),
             QLatin1String(TonePlugin::kLabel), controls.join(QLatin1Char(' ')), quoted(sink),
             quoted(outputName(sink)),
             target.isEmpty() ? QString() : QLatin1String("target.object = ") + quoted(target));
}

// Builds a Props object whose params property holds a struct of alternating names and floats, the
// same layout that gainsOfParam() walks.
QByteArray gainsParam(Gains gains) {
    // The builder cannot grow this buffer, so the names and values of all parameters have to fit
    // in it; keep that in mind when adding one.
    uint8_t buffer[512];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_pod_frame object, list;
    spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Props, SPA_PARAM_Props);
    spa_pod_builder_prop(&b, SPA_PROP_params, 0);
    spa_pod_builder_push_struct(&b, &list);
    for (const ToneParameter p : kEveryToneParameter) {
        spa_pod_builder_string(&b, kControls[p].constData());
        spa_pod_builder_float(&b, float(gains[p]));
    }
    // Containers are closed in the reverse order of opening, as each pop completes the size of the
    // innermost one.
    spa_pod_builder_pop(&b, &list);
    const auto* pod = static_cast<const spa_pod*>(spa_pod_builder_pop(&b, &object));
    // The pod lies in the stack buffer, so its bytes are copied out; SPA_POD_SIZE counts the
    // header as well as the body.
    return QByteArray(reinterpret_cast<const char*>(pod), SPA_POD_SIZE(pod));
}

std::optional<ReportedGains> gainsOfParam(QByteArrayView bytes, Gains before) {
    const auto* param = reinterpret_cast<const spa_pod*>(bytes.data());
    // The order matters: the bytes must hold a whole header before its size field is read, and the
    // size it claims must lie within the bytes before anything looks further.
    if (size_t(bytes.size()) < sizeof(spa_pod) || SPA_POD_SIZE(param) > size_t(bytes.size()) ||
        !spa_pod_is_object(param))
        return std::nullopt;
    const spa_pod_prop* prop = spa_pod_find_prop(param, nullptr, SPA_PROP_params);
    if (!prop || !spa_pod_is_struct(&prop->value)) return std::nullopt;
    // Name and value pairs; an entry that is not a name is passed over.
    ToneValues<std::optional<double>> set;
    // Null while a name is expected, otherwise the name whose value comes next. It points into
    // `bytes` and is not a copy.
    const char* name = nullptr;
    const void* body = SPA_POD_BODY_CONST(&prop->value);
    const uint32_t size = SPA_POD_BODY_SIZE(&prop->value);
    for (auto* item = static_cast<const spa_pod*>(body); spa_pod_is_inside(body, size, item);
         item = static_cast<const spa_pod*>(spa_pod_next(item))) {
        if (!name) {
            if (spa_pod_get_string(item, &name) < 0) name = nullptr;
            continue;
        }
        double value;
        // A value that is no number, or whose name is not ours, is dropped together with its name,
        // so the pairing stays in step. When a name occurs twice, the later number wins.
        if (numberOf(item, value)) {
            for (const ToneParameter p : kEveryToneParameter)
                if (kControls[p] == name) set[p] = value;
        }
        name = nullptr;
    }
    ReportedGains r;
    for (const ToneParameter p : kEveryToneParameter) {
        // A report lacking one of the gains counts as no report: `before` stands in for a value
        // that is not finite, not for one that is missing.
        if (!set[p]) return std::nullopt;
        // One gain that was clamped, rounded or not finite clears asSet for the whole report,
        // while r.applied still receives a usable value for each parameter.
        if (!appliedDecibels(kToneParameters[p], *set[p], before[p], r.applied[p])) r.asSet = false;
    }
    return r;
}

// Shows a volume without applying it. For channels 0.25 and 0.25 with mute on, channelVolumes and
// mute carry just that, while softVolumes are 1.0 and 1.0 and softMute is false, so the filter
// sink passes the sound unchanged and the real sink alone attenuates it.
QByteArray volumeParam(const SinkVolume& volume) {
    uint8_t buffer[512];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const QList<float> unity(volume.channels.size(), 1.0f);
    spa_pod_frame object;
    spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Props, SPA_PARAM_Props);
    spa_pod_builder_prop(&b, SPA_PROP_channelVolumes, 0);
    spa_pod_builder_array(&b, sizeof(float), SPA_TYPE_Float, uint32_t(volume.channels.size()),
                          volume.channels.constData());
    spa_pod_builder_prop(&b, SPA_PROP_softVolumes, 0);
    spa_pod_builder_array(&b, sizeof(float), SPA_TYPE_Float, uint32_t(unity.size()),
                          unity.constData());
    spa_pod_builder_prop(&b, SPA_PROP_mute, 0);
    spa_pod_builder_bool(&b, volume.mute);
    spa_pod_builder_prop(&b, SPA_PROP_softMute, 0);
    spa_pod_builder_bool(&b, false);
    const auto* pod = static_cast<const spa_pod*>(spa_pod_builder_pop(&b, &object));
    return QByteArray(reinterpret_cast<const char*>(pod), SPA_POD_SIZE(pod));
}

// The rate starts at 0 in `info`, so 0 after parsing means the format names no rate, which counts
// as no answer.
std::optional<uint32_t> rateOfFormat(QByteArrayView bytes) {
    const auto* param = reinterpret_cast<const spa_pod*>(bytes.data());
    spa_audio_info_raw info{};
    if (size_t(bytes.size()) < sizeof(spa_pod) || SPA_POD_SIZE(param) > size_t(bytes.size()) ||
        !spa_pod_is_object(param) || spa_format_audio_raw_parse(param, &info) < 0 || info.rate == 0)
        return std::nullopt;
    return info.rate;
}

std::optional<ReportedVolume> volumeOfParam(QByteArrayView bytes) {
    const auto* param = reinterpret_cast<const spa_pod*>(bytes.data());
    if (size_t(bytes.size()) < sizeof(spa_pod) || SPA_POD_SIZE(param) > size_t(bytes.size()) ||
        !spa_pod_is_object(param))
        return std::nullopt;
    // A missing property gives an empty list and still returns true; only a value that is not
    // finite returns false. That is why channelVolumes gets its own isEmpty() check below, while
    // absent softVolumes pass as nothing applied.
    const auto floats = [param](uint32_t key, QList<float>& out) {
        const spa_pod_prop* prop = spa_pod_find_prop(param, nullptr, key);
        float values[SPA_AUDIO_MAX_CHANNELS];
        const uint32_t n =
            prop ? spa_pod_copy_array(&prop->value, SPA_TYPE_Float, values, SPA_AUDIO_MAX_CHANNELS)
                 : 0;
        out = QList<float>(values, values + n);
        return std::all_of(out.begin(), out.end(), [](float v) { return std::isfinite(v); });
    };
    // `out` keeps its earlier value when the property is absent or is not a bool.
    const auto flag = [param](uint32_t key, bool& out) {
        const spa_pod_prop* prop = spa_pod_find_prop(param, nullptr, key);
        return prop && spa_pod_get_bool(&prop->value, &out) == 0;
    };
    ReportedVolume r;
    QList<float> soft;
    bool softMute = false;
    if (!floats(SPA_PROP_channelVolumes, r.shown.channels) || r.shown.channels.isEmpty() ||
        !flag(SPA_PROP_mute, r.shown.mute) || !floats(SPA_PROP_softVolumes, soft))
        return std::nullopt;
    // The result is ignored on purpose: without the property softMute stays false, meaning no mute
    // is applied.
    flag(SPA_PROP_softMute, softMute);
    // True when the node itself changes the sound. Soft volumes of 1.0 and 1.0 give false, 0.5 and
    // 1.0 give true, and what volumeParam() builds reads back as false. The tolerance keeps float
    // rounding from counting as a change.
    r.applied = softMute || std::any_of(soft.begin(), soft.end(), [](float v) {
                    return std::abs(v - 1.0f) > SinkVolume::kTolerance;
                });
    return r;
}

// A null value, text that is not JSON and an object without a name string all end as an empty
// name, since Qt hands back empty objects and values instead of failing.
QString sinkOfDefault(const char* value) {
    if (!value) return QString();
    return QJsonDocument::fromJson(QByteArray(value))
        .object()
        .value(QLatin1String("name"))
        .toString();
}

// The counterpart of sinkOfDefault(): a sink named a"b is written as {"name":"a\"b"}, and the JSON
// reader there turns it back into the same name.
QByteArray defaultOfSink(const QString& sink) {
    // The session manager reads it as SPA JSON.
    return (QLatin1String("{\"name\":") + quoted(sink) + QLatin1Char('}')).toUtf8();
}

}  // namespace ToneFilterFormat
