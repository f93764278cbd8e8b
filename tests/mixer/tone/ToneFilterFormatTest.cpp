#include <gtest/gtest.h>
#include <spa/param/props.h>
#include <spa/pod/builder.h>
#include <spa/utils/json.h>

#include <QVariant>
#include <limits>
#include <variant>

#include "mixer/tone/ToneFilterFormat.h"

void PrintTo(const ToneFilter::Gains& g, std::ostream* os) {
    *os << "bass " << g.bass << " dB, treble " << g.treble << " dB";
}

namespace {

using Gains = ToneFilterFormat::Gains;

const QString kSink = QStringLiteral("quillotrope_tone");

// Reads SPA JSON with the server's own reader: objects as maps, arrays as lists, strings
// unescaped, bare words as they stand. False when the reader refuses the text or a key comes
// twice.
bool readValue(spa_json& it, QVariant& out);

bool readString(const char* value, int len, QString& out) {
    QByteArray text(len + 1, '\0');
    if (spa_json_parse_stringn(value, len, text.data(), len + 1) < 0) return false;
    out = QString::fromUtf8(text.constData());
    return true;
}

bool readToken(spa_json& it, const char* value, int len, QVariant& out) {
    if (len <= 0) return false;
    if (spa_json_is_container(value, len)) {
        spa_json sub;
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
                if (!readString(item, n, key) || map.contains(key) || !readValue(sub, v))
                    return false;
                map.insert(key, v);
            } else {
                if (!readToken(sub, item, n, v)) return false;
                list.append(v);
            }
        }
        out = isObject ? QVariant(map) : QVariant(list);
        return true;
    }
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

TEST(ToneFilterFormat, TheModuleArgumentsKeepEveryTargetNameAsOneValue) {
    for (const NameCase& c : kNames) {
        const auto args = readJson(
            ToneFilterFormat::moduleArguments(kSink, "quillotrope-tone-7", c.name, {}).toUtf8());
        ASSERT_TRUE(args) << c.what;
        const QVariantMap top = args->toMap();
        EXPECT_EQ(top.keys(), (QStringList{"audio.channels", "audio.position", "capture.props",
                                           "filter.graph", "media.name", "node.description",
                                           "node.link-group", "playback.props"}))
            << c.what;
        EXPECT_EQ(top["node.link-group"], "quillotrope-tone-7") << c.what;
        EXPECT_EQ(top["capture.props"],
                  (QVariantMap{{"node.name", kSink}, {"media.class", "Audio/Sink"}}))
            << c.what;
        EXPECT_EQ(top["playback.props"], (QVariantMap{{"node.name", "quillotrope_tone.output"},
                                                      {"node.passive", "true"},
                                                      {"target.object", c.name}}))
            << c.what;
    }
    const auto untargeted =
        readJson(ToneFilterFormat::moduleArguments(kSink, "g", QString(), {}).toUtf8());
    ASSERT_TRUE(untargeted);
    EXPECT_FALSE(untargeted->toMap()["playback.props"].toMap().contains("target.object"));
}

TEST(ToneFilterFormat, TheGraphIsABassShelfIntoATrebleShelfOnEachOfTwoChannels) {
    const auto args =
        readJson(ToneFilterFormat::moduleArguments(kSink, "g", "speakers", {-14, 15}).toUtf8());
    ASSERT_TRUE(args);
    const QVariantMap top = args->toMap();
    EXPECT_EQ(top["audio.channels"], "2");
    EXPECT_EQ(top["audio.position"], (QVariantList{"FL", "FR"}));
    auto node = [](const char* name, const char* label, const char* freq, const char* gain) {
        return QVariantMap{{"type", "builtin"},
                           {"name", name},
                           {"label", label},
                           {"control", QVariantMap{{"Freq", freq}, {"Q", "0.7"}, {"Gain", gain}}}};
    };
    EXPECT_EQ(
        top["filter.graph"],
        (QVariantMap{
            {"nodes", QVariantList{node("bass", "bq_lowshelf", "120", "-14"),
                                   node("treble", "bq_highshelf", "6000", "15")}},
            {"links", QVariantList{QVariantMap{{"output", "bass:Out"}, {"input", "treble:In"}}}}}));
}

// A Props object whose params list holds these entries, as a node would report it.
using Entry = std::variant<const char*, float, double, int, bool>;

QByteArray props(std::initializer_list<Entry> entries) {
    uint8_t buffer[1024];
    spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_pod_frame object, list;
    spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Props, SPA_PARAM_Props);
    spa_pod_builder_prop(&b, SPA_PROP_volume, 0);
    spa_pod_builder_float(&b, 1.0f);
    spa_pod_builder_prop(&b, SPA_PROP_params, 0);
    spa_pod_builder_push_struct(&b, &list);
    for (const Entry& e : entries) {
        std::visit(
            [&](auto v) {
                using T = decltype(v);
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
    return QByteArray(reinterpret_cast<const char*>(pod), SPA_POD_SIZE(pod));
}

TEST(ToneFilterFormat, GainsSentAreReadBackAsSent) {
    for (const Gains g : {Gains{0, 0}, Gains{-14, 15}, Gains{15, -14}, Gains{3, 3}}) {
        const auto back = ToneFilterFormat::gainsOfParam(ToneFilterFormat::gainsParam(g));
        ASSERT_TRUE(back) << g.bass << " " << g.treble;
        EXPECT_EQ(*back, g);
    }
}

TEST(ToneFilterFormat, GainsAreReadOnlyFromPropsThatGiveBothAsNumbers) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        QByteArray pod;
        std::optional<Gains> expected;
    } cases[] = {
        {"what the node reports",
         props({"bass:Freq", 120.f, "bass:Q", 0.7f, "bass:Gain", 6.f, "treble:Freq", 6000.f,
                "treble:Q", 0.7f, "treble:Gain", -3.f}),
         Gains{6, -3}},
        {"doubles and integers", props({"treble:Gain", -2, "bass:Gain", 4.0}), Gains{4, -2}},
        {"rounded to whole decibels", props({"bass:Gain", 2.5f, "treble:Gain", -2.6f}),
         Gains{3, -3}},
        {"far beyond any shelf", props({"bass:Gain", 1e30, "treble:Gain", -1e30f}),
         Gains{1000, -1000}},
        {"the later of two", props({"bass:Gain", 1.f, "treble:Gain", 2.f, "bass:Gain", 5.f}),
         Gains{5, 2}},
        {"a stray value before the names", props({7, "bass:Gain", 1.f, "treble:Gain", 2.f}),
         Gains{1, 2}},
        {"a name left without a value", props({"bass:Gain", 1.f, "treble:Gain", 2.f, "x"}),
         Gains{1, 2}},
        {"the treble missing", props({"bass:Gain", 6.f}), std::nullopt},
        {"a gain in words", props({"bass:Gain", "loud", "treble:Gain", 1.f}), std::nullopt},
        {"a gain that is a switch", props({"bass:Gain", true, "treble:Gain", 1.f}), std::nullopt},
        {"a gain that is no number", props({"bass:Gain", nan, "treble:Gain", 1.f}), std::nullopt},
        {"an empty list", props({}), std::nullopt},
        {"nothing", QByteArray(), std::nullopt},
        {"cut short", ToneFilterFormat::gainsParam({1, 2}).chopped(8), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToneFilterFormat::gainsOfParam(c.pod), c.expected) << c.what;

    // Props without a params list, and a pod that is no object.
    for (const bool asText : {false, true}) {
        uint8_t buffer[256];
        spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
        spa_pod_frame object;
        spa_pod_builder_push_object(&b, &object, SPA_TYPE_OBJECT_Props, SPA_PARAM_Props);
        spa_pod_builder_prop(&b, asText ? SPA_PROP_params : SPA_PROP_volume, 0);
        spa_pod_builder_string(&b, "bass:Gain 1 treble:Gain 2");
        const auto* pod = static_cast<const spa_pod*>(spa_pod_builder_pop(&b, &object));
        EXPECT_FALSE(ToneFilterFormat::gainsOfParam(
            QByteArrayView(reinterpret_cast<const char*>(pod), SPA_POD_SIZE(pod))))
            << (asText ? "params as text" : "no params");
    }
    const int32_t plain[] = {4, SPA_TYPE_Int, 7, 0};
    EXPECT_FALSE(ToneFilterFormat::gainsOfParam(
        QByteArrayView(reinterpret_cast<const char*>(plain), sizeof plain)));
}

TEST(ToneFilterFormat, TheDefaultSinkValueNamesAnySinkAndNothingElse) {
    for (const NameCase& c : kNames) {
        const QByteArray value = ToneFilterFormat::defaultOfSink(c.name);
        EXPECT_EQ(ToneFilterFormat::sinkOfDefault(value.constData()), c.name) << c.what;
        const auto read = readJson(value);  // as the session manager reads it
        ASSERT_TRUE(read) << c.what;
        EXPECT_EQ(read->toMap(), (QVariantMap{{"name", c.name}})) << c.what;
    }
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

}  // namespace
