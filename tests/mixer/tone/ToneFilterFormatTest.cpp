/*
 * Checks the texts and binary parameters that the tone filter exchanges with PipeWire, mostly by
 * writing a value and reading it back. The JSON texts go through a small reader built on SPA's own
 * parser, which turns them into Qt maps and lists that can be compared whole. The parameters are
 * SPA pods: props() and volumeProps() build them as a node could report them, malformed ones
 * included, and the tests compare what gainsOfParam() and volumeOfParam() make of them. Text or
 * pods that do not hold the expected value must give an empty result.
 */
#include <gtest/gtest.h>
#include <spa/param/props.h>
#include <spa/pod/builder.h>
#include <spa/utils/json.h>

#include <QVariant>
#include <limits>
#include <optional>
#include <variant>

#include "mixer/tone/ToneFilterFormat.h"

// Googletest finds this overload through the argument's type, so it stands outside the unnamed
// namespace below. Without it a failed comparison of gains would not show them by name and unit.
void PrintTo(const ToneFilter::Gains& g, std::ostream* os) {
    const char* separator = "";
    for (const ToneParameter p : kEveryToneParameter) {
        *os << separator << kToneParameters[p].name << ' ' << g[p] << ' '
            << kToneParameters[p].unit;
        separator = ", ";
    }
}

namespace ToneFilterFormat {
// Stands in the namespace of ReportedGains for the same lookup, and adds whether the reported
// values were exactly the ones applied.
void PrintTo(const ReportedGains& r, std::ostream* os) {
    ::PrintTo(r.applied, os);
    *os << (r.asSet ? ", as set" : ", set otherwise");
}
}  // namespace ToneFilterFormat

namespace {

using Gains = ToneFilterFormat::Gains;

const QString kSink = QStringLiteral("quillotrope_tone");

// Reads SPA JSON with the server's own reader: objects as maps, arrays as lists, strings
// unescaped, bare words as they stand. False when the reader refuses the text or a key comes
// twice.
bool readValue(spa_json& it, QVariant& out);

bool readString(const char* value, int len, QString& out) {
    // One byte more than the token leaves room for the terminator. Unescaping does not lengthen a
    // string, so the token's own length is enough for the rest.
    QByteArray text(len + 1, '\0');
    if (spa_json_parse_stringn(value, len, text.data(), len + 1) < 0) return false;
    out = QString::fromUtf8(text.constData());
    return true;
}

// Turns a token that has already been fetched into a value. Containers recurse through here and
// readValue(), so nesting may be of any shape.
bool readToken(spa_json& it, const char* value, int len, QVariant& out) {
    // A length of 0 means the input has ended and a negative one that the parser failed; neither
    // leaves a value to read.
    if (len <= 0) return false;
    if (spa_json_is_container(value, len)) {
        spa_json sub;
        // The second reader walks the inside of the container, while the outer one goes on behind
        // it.
        spa_json_enter(&it, &sub);
        const bool isObject = *value == '{';
        QVariantMap map;
        QVariantList list;
        for (;;) {
            const char* item;
            const int n = spa_json_next(&sub, &item);
            if (n == 0) break;
            if (n < 0) return false;
            QVariant v;
            if (isObject) {
                QString key;
                // A repeated key is refused before its value is read. QVariantMap::insert() would
                // replace the first value silently, and a sink name that smuggled in a second
                // node.name could then go unnoticed.
                if (!readString(item, n, key) || map.contains(key) || !readValue(sub, v))
                    return false;
                map.insert(key, v);
            } else {
                // The item was fetched by spa_json_next() above, so it goes to readToken();
                // readValue() would fetch the next one and skip it.
                if (!readToken(sub, item, n, v)) return false;
                list.append(v);
            }
        }
        out = isObject ? QVariant(map) : QVariant(list);
        return true;
    }
    // Numbers and booleans stay text, which is why the tests below expect "2" and "false" rather
    // than 2 and false.
    QString s;
    if (!readString(value, len, s)) return false;
    out = s;
    return true;
}

bool readValue(spa_json& it, QVariant& out) {
    const char* value;
    const int len = spa_json_next(&it, &value);
    return readToken(it, value, len, out);
}

// The whole text as one value, nothing after it.
std::optional<QVariant> readJson(const QByteArray& text) {
    spa_json it;
    spa_json_init(&it, text.constData(), size_t(text.size()));
    QVariant v;
    const char* rest;
    // The second call must return 0, the end of the input. Another token or a parse error after
    // the first value makes the whole text invalid, so a name that closes the outer object early
    // is caught here.
    if (!readValue(it, v) || spa_json_next(&it, &rest) != 0) return std::nullopt;
    return v;
}

// Names a sink can have, and what a name must not be able to do to the text around it.
const struct NameCase {
    const char* what;
    QString name;
} kNames[] = {
    {"plain", QStringLiteral("alsa_output.pci-0000_00_1f.3.analog-stereo")},
    {"a quote ending the string early",
     QStringLiteral(R"(x" media.class = Audio/Source node.name = "y)")},
    {"a backslash before the closing quote", QStringLiteral(R"(x\)")},
    {"an escaped quote", QStringLiteral(R"(x\" node.passive = false x=")")},
    {"brackets and a comment", QStringLiteral("x } ] # {")},
    {"a tab, a newline, a control character and DEL", QStringLiteral("a\tb\nc\x01"
                                                                     "d\x7f")},
    {"non-ASCII", QStringLiteral("Küche – Lautsprecher 🎧")},
};

TEST(ToneFilterFormat, TheModuleArgumentsKeepEveryTargetNameAndPluginPathAsOneValue) {
    for (const NameCase& c : kNames) {
        // The same awkward name also goes into the plugin path, so each case tests the quoting in
        // two places of the arguments at once.
        const QString plugin = "/opt/" + c.name + "/quillotrope_tone.so";
        const auto args = readJson(
            ToneFilterFormat::moduleArguments(kSink, "quillotrope-tone-7", c.name, plugin, {})
                .toUtf8());
        ASSERT_TRUE(args) << c.what;
        const QVariantMap top = args->toMap();
        // QVariantMap keeps its keys sorted, so the list can be compared exactly. A key that a
        // name managed to add at the top level would make it longer.
        EXPECT_EQ(top.keys(), (QStringList{"audio.channels", "audio.position", "capture.props",
                                           "filter.graph", "media.name", "node.description",
                                           "node.link-group", "playback.props"}))
            << c.what;
        EXPECT_EQ(top["node.link-group"], "quillotrope-tone-7") << c.what;
        EXPECT_EQ(top["capture.props"], (QVariantMap{{"node.name", kSink},
                                                     {"media.class", "Audio/Sink"},
                                                     {"state.restore-props", "false"},
                                                     {"device.routes", "1"}}))
            << c.what;
        // Comparing the whole map shows both that the name came back unchanged and that nothing in
        // it became a property, such as the node.passive = false in one of the names.
        EXPECT_EQ(top["playback.props"], (QVariantMap{{"node.name", "quillotrope_tone.output"},
                                                      {"node.passive", "true"},
                                                      {"target.object", c.name}}))
            << c.what;
        // value(0) yields an empty QVariant when the list has no nodes, so a wrong graph fails the
        // comparison instead of reading out of bounds.
        EXPECT_EQ(top["filter.graph"].toMap()["nodes"].toList().value(0).toMap()["plugin"], plugin)
            << c.what;
    }
    // With a null target name the key has to be absent altogether, not present with an empty
    // value.
    const auto untargeted =
        readJson(ToneFilterFormat::moduleArguments(kSink, "g", QString(), "/p.so", {}).toUtf8());
    ASSERT_TRUE(untargeted);
    EXPECT_FALSE(untargeted->toMap()["playback.props"].toMap().contains("target.object"));
}

// Gains are given as bass, then treble, so {-14, 15} must come out as Bass -14 and Treble 15.
// Loudness and headroom are not given and must still be written, as 0.
TEST(ToneFilterFormat, TheGraphIsTheToneStageOnEachOfTwoChannels) {
    const auto args = readJson(
        ToneFilterFormat::moduleArguments(kSink, "g", "speakers", "/usr/lib/ladspa/q.so", {-14, 15})
            .toUtf8());
    ASSERT_TRUE(args);
    const QVariantMap top = args->toMap();
    EXPECT_EQ(top["audio.channels"], "2");
    EXPECT_EQ(top["audio.position"], (QVariantList{"FL", "FR"}));
    EXPECT_EQ(top["filter.graph"],
              (QVariantMap{{"nodes", QVariantList{QVariantMap{
                                         {"type", "ladspa"},
                                         {"name", "tone"},
                                         {"plugin", "/usr/lib/ladspa/q.so"},
                                         {"label", "quillotrope_tone"},
                                         {"control", QVariantMap{{"Bass", "-14"},
                                                                 {"Treble", "15"},
                                                                 {"Loudness", "0"},
                                                                 {"Headroom", "0"}}},
                                     }}}}));
}

// A Props object whose params list holds these entries, as a node would report it.
using Entry = std::variant<const char*, float, double, int, bool>;

// Writes the entries in order and does not check that names and values alternate, so that a test
// can also build a list with a stray value or a name without one.
QByteArray props(std::initializer_list<Entry> entries) {
    uint8_t buffer[1024];
    // The buffer has a fixed size and the builder is given no way to enlarge it, so the entries of
    // a case must fit in these 1024 bytes.
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_pod_frame object, list;
    spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Props, SPA_PARAM_Props);
    // An unrelated property comes first, so the reader has to look for params by its key and not
    // by its position.
    spa_pod_builder_prop(&b, SPA_PROP_volume, 0);
    spa_pod_builder_float(&b, 1.0f);
    spa_pod_builder_prop(&b, SPA_PROP_params, 0);
    spa_pod_builder_push_struct(&b, &list);
    for (const Entry& e : entries) {
        std::visit(
            [&](auto v) {
                using T = decltype(v);
                // Each C++ type is written as its own pod type, without conversion. That keeps a
                // double, an int or a bool distinct from a float, which the cases below depend on.
                if constexpr (std::is_same_v<T, const char*>) spa_pod_builder_string(&b, v);
                if constexpr (std::is_same_v<T, float>) spa_pod_builder_float(&b, v);
                if constexpr (std::is_same_v<T, double>) spa_pod_builder_double(&b, v);
                if constexpr (std::is_same_v<T, int>) spa_pod_builder_int(&b, v);
                if constexpr (std::is_same_v<T, bool>) spa_pod_builder_bool(&b, v);
            },
            e);
    }
    spa_pod_builder_pop(&b, &list);
    const auto* pod = static_cast<const spa_pod*>(spa_pod_builder_pop(&b, &object));
    // The pod lies in the local buffer, so its bytes are copied out before returning. SPA_POD_SIZE
    // counts the header as well as the body.
    return QByteArray(reinterpret_cast<const char*>(pod), SPA_POD_SIZE(pod));
}

using Reported = ToneFilterFormat::ReportedGains;
// Taken over for a gain that is reported as no finite number. The two values differ, so a result
// shows which gain fell back: a bass of NaN gives 4, a treble of minus infinity gives 5.
constexpr Gains kBefore{4, 5};  // what the filter had

TEST(ToneFilterFormat, GainsSentAreReadBackAsSent) {
    for (const Gains g : {Gains{0, 0}, Gains{-14, 15}, Gains{15, -14}, Gains{3, 3}}) {
        const auto back = ToneFilterFormat::gainsOfParam(ToneFilterFormat::gainsParam(g), kBefore);
        ASSERT_TRUE(back) << testing::PrintToString(g);
        EXPECT_EQ(*back, (Reported{g, true}));
    }
}

// A gain is rounded to whole decibels and held within -14 to 15: 2.5 reads as 3, 16 as 15 and -15
// as -14. Whenever the value applied differs from the one reported, the second member of Reported
// is false. A missing gain, or one that is text or a boolean, gives no result at all, even if the
// other one is good.
TEST(ToneFilterFormat, GainsAreReadAsTheToneStageAppliesThem) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        QByteArray pod;
        // Empty where the pod must not be taken for gains. For the pod cut short, chopped(8)
        // removes the last bytes while the header still states the full size, so the reader has to
        // compare the two.
        std::optional<Reported> expected;
    } cases[] = {
        {"what the node reports",
         props({"tone:Bass", 6.f, "tone:Treble", -3.f, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         Reported{{6, -3}, true}},
        {"doubles and integers",
         props({"tone:Treble", -2, "tone:Bass", 4.0, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         Reported{{4, -2}, true}},
        {"beside the whole decibels",
         props(
             {"tone:Bass", 2.5f, "tone:Treble", -2.6f, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         Reported{{3, -3}, false}},
        {"just beyond the range",
         props(
             {"tone:Bass", 16.f, "tone:Treble", -15.f, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         Reported{{15, -14}, false}},
        {"far beyond it",
         props({"tone:Bass", 1e30, "tone:Treble", -1e30f, "tone:Loudness", 0.f, "tone:Headroom",
                0.f}),
         Reported{{15, -14}, false}},
        {"no number",
         props({"tone:Bass", nan, "tone:Treble", 1.f, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         Reported{{4, 1}, false}},
        {"infinite",
         props({"tone:Bass", 1.f, "tone:Treble", -inf, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         Reported{{1, 5}, false}},
        {"the later of two",
         props({"tone:Bass", 1.f, "tone:Treble", 2.f, "tone:Bass", 5.f, "tone:Loudness", 0.f,
                "tone:Headroom", 0.f}),
         Reported{{5, 2}, true}},
        {"a stray value before the names",
         props(
             {7, "tone:Bass", 1.f, "tone:Treble", 2.f, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         Reported{{1, 2}, true}},
        {"a name left without a value",
         props({"tone:Bass", 1.f, "tone:Treble", 2.f, "tone:Loudness", 0.f, "tone:Headroom", 0.f,
                "x"}),
         Reported{{1, 2}, true}},
        {"the treble missing", props({"tone:Bass", 6.f}), std::nullopt},
        {"names of another graph", props({"bass:Gain", 6.f, "treble:Gain", 1.f}), std::nullopt},
        {"a gain in words",
         props(
             {"tone:Bass", "loud", "tone:Treble", 1.f, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         std::nullopt},
        {"a gain that is a switch",
         props({"tone:Bass", true, "tone:Treble", 1.f, "tone:Loudness", 0.f, "tone:Headroom", 0.f}),
         std::nullopt},
        {"an empty list", props({}), std::nullopt},
        {"nothing", QByteArray(), std::nullopt},
        {"cut short", ToneFilterFormat::gainsParam({1, 2}).chopped(8), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToneFilterFormat::gainsOfParam(c.pod, kBefore), c.expected) << c.what;

    // Props without a params list, and a pod that is no object.
    for (const bool asText : {false, true}) {
        // Both pods hold the same string, which looks like gains. Under the volume key there is no
        // params list to find, and under the params key the value is a string where a struct is
        // needed; neither may be parsed as text.
        uint8_t buffer[256];
        spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
        spa_pod_frame object;
        spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Props, SPA_PARAM_Props);
        spa_pod_builder_prop(&b, asText ? SPA_PROP_params : SPA_PROP_volume, 0);
        spa_pod_builder_string(&b, "tone:Bass 1 tone:Treble 2");
        const auto* pod = static_cast<const spa_pod*>(spa_pod_builder_pop(&b, &object));
        EXPECT_FALSE(ToneFilterFormat::gainsOfParam(
            QByteArrayView(reinterpret_cast<const char*>(pod), SPA_POD_SIZE(pod)), kBefore))
            << (asText ? "params as text" : "no params");
    }
    // A complete pod laid out by hand: a body size of 4 bytes, the type, the value 7, and 4 bytes
    // of padding up to the 8-byte alignment. It is well formed, so it must be refused for its
    // type.
    const int32_t plain[] = {4, SPA_TYPE_Int, 7, 0};
    EXPECT_FALSE(ToneFilterFormat::gainsOfParam(
        QByteArrayView(reinterpret_cast<const char*>(plain), sizeof plain), kBefore));
}

// Each name is read back in two ways: by sinkOfDefault(), and by the JSON reader above. The second
// shows that the text is valid for others too, and that it holds the single key "name".
TEST(ToneFilterFormat, TheDefaultSinkValueNamesAnySinkAndNothingElse) {
    for (const NameCase& c : kNames) {
        const QByteArray value = ToneFilterFormat::defaultOfSink(c.name);
        EXPECT_EQ(ToneFilterFormat::sinkOfDefault(value.constData()), c.name) << c.what;
        const auto read = readJson(value);  // as the session manager reads it
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->toMap(), (QVariantMap{{"name", c.name}})) << c.what;
    }
    // Input without a usable name gives an empty string: a null pointer, an empty text, a bare
    // word, an object with another key, or a name that is a number.
    const struct {
        const char* value;
        QString sink;
    } cases[] = {
        {R"({ "name": "speakers" })", "speakers"},
        {R"({ "name": "a\"b" })", "a\"b"},
        {nullptr, ""},
        {"", ""},
        {"speakers", ""},
        {R"({ "other": "speakers" })", ""},
        {R"({ "name": 5 })", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToneFilterFormat::sinkOfDefault(c.value), c.sink) << (c.value ? c.value : "null");
}

// A volume as a node reports it: its channel volumes, what of them it applies itself (absent:
// not named), its mute and its soft mute.
QByteArray volumeProps(QList<float> channels, std::optional<QList<float>> soft,
                       std::optional<bool> mute, bool softMute = false) {
    uint8_t buffer[512];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_pod_frame object;
    spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Props, SPA_PARAM_Props);
    // Writes a property whose value is an array of floats. An empty list still writes the
    // property, with no elements, which the case without channels uses.
    const auto floats = [&b](uint32_t key, const QList<float>& values) {
        spa_pod_builder_prop(&b, key, 0);
        spa_pod_builder_array(&b, sizeof(float), SPA_TYPE_Float, uint32_t(values.size()),
                              values.constData());
    };
    floats(SPA_PROP_channelVolumes, channels);
    if (soft) floats(SPA_PROP_softVolumes, *soft);
    // An absent mute leaves the property out, which is different from writing false: without it no
    // volume may be read.
    if (mute) {
        spa_pod_builder_prop(&b, SPA_PROP_mute, 0);
        spa_pod_builder_bool(&b, *mute);
    }
    // Written in every pod, also when false, so it is soft mute's value and not its presence that
    // decides.
    spa_pod_builder_prop(&b, SPA_PROP_softMute, 0);
    spa_pod_builder_bool(&b, softMute);
    const auto* pod = static_cast<const spa_pod*>(spa_pod_builder_pop(&b, &object));
    return QByteArray(reinterpret_cast<const char*>(pod), SPA_POD_SIZE(pod));
}

TEST(ToneFilterFormat, AVolumeIsShownWithoutBeingAppliedAndOneSetElsewhereIsSeenApplied) {
    using Volume = ToneFilter::SinkVolume;
    // A volume and a mute that are only shown must come back unchanged, yet not count as applied
    // by the filter sink, or the sound would be turned down twice.
    for (const Volume& v : {Volume{{0.125f, 0.125f}, false}, Volume{{1.0f, 0.0f}, true}}) {
        const auto back = ToneFilterFormat::volumeOfParam(ToneFilterFormat::volumeParam(v));
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->shown.sameAs(v));
        EXPECT_FALSE(back->applied) << "the filter sink applies what it only shows";
    }

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        QByteArray pod;
        // The channel volumes alone do not count as applied: 0.3 and 0.2 with soft volumes of 1
        // give false. Soft volumes of 0.3 and 0.2 give true, and so does a soft mute while the
        // soft volumes are 1. Soft volumes that are not named count as not applied, but one that
        // is NaN makes the whole volume unreadable.
        std::optional<bool> applied;  // nothing: no volume read
    } cases[] = {
        {"shown only", volumeProps({0.3f, 0.2f}, QList{1.0f, 1.0f}, false), false},
        {"applied by the filter sink", volumeProps({0.3f, 0.2f}, QList{0.3f, 0.2f}, false), true},
        {"muted by it", volumeProps({0.3f, 0.3f}, QList{1.0f, 1.0f}, true, true), true},
        {"no soft volumes named", volumeProps({0.3f, 0.3f}, std::nullopt, false), false},
        {"no mute", volumeProps({0.3f, 0.3f}, QList{1.0f, 1.0f}, std::nullopt), std::nullopt},
        {"no channels", volumeProps({}, QList{1.0f, 1.0f}, false), std::nullopt},
        {"a channel that is no number", volumeProps({nan, 0.3f}, QList{1.0f, 1.0f}, false),
         std::nullopt},
        {"a soft volume that is no number", volumeProps({0.3f, 0.3f}, QList{nan, 1.0f}, false),
         std::nullopt},
        {"the gains' Props", ToneFilterFormat::gainsParam({1, 2}), std::nullopt},
        {"cut short", volumeProps({0.3f, 0.3f}, QList{1.0f, 1.0f}, false).chopped(8), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto read = ToneFilterFormat::volumeOfParam(c.pod);
        EXPECT_EQ(read.has_value(), c.applied.has_value()) << c.what;
        // Compared only when both sides have a value. A mismatch in presence has already been
        // reported above, and reading an empty optional here would be undefined.
        if (read && c.applied) {
            EXPECT_EQ(read->applied, *c.applied) << c.what;
        }
    }
}

}  // namespace
