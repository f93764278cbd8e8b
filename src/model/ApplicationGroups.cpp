/*
 * Turns the flat list of playing streams into one row per application and works out what a new row
 * volume means for each stream. keyOf decides which row a stream joins or that it is left out, and
 * group folds the streams into rows in a single pass. scaled goes the other way, from one percent
 * to channel values per stream, and percentOf and volumeSteps serve the display. Nothing is kept
 * between calls except the constant icon table.
 */
#include "model/ApplicationGroups.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// What a media role looks like when the application names no icon.
QString roleIcon(const QString& role) {
    static const QHash<QString, QString> icons{
        {QStringLiteral("music"), QStringLiteral("audio-x-generic")},
        {QStringLiteral("video"), QStringLiteral("video-x-generic")},
        {QStringLiteral("movie"), QStringLiteral("video-x-generic")},
        {QStringLiteral("game"), QStringLiteral("applications-games")},
        {QStringLiteral("event"), QStringLiteral("dialog-information")},
        {QStringLiteral("phone"), QStringLiteral("phone")},
        {QStringLiteral("a11y"), QStringLiteral("preferences-desktop-accessibility")},
    };
    return icons.value(role);
}

// A stream that reports no channels counts as 0, since max_element on an empty list gives an end
// iterator that must not be read.
uint32_t loudest(const QList<uint32_t>& channels) {
    return channels.isEmpty() ? 0 : *std::max_element(channels.begin(), channels.end());
}

}  // namespace

int ApplicationGroup::percent() const {
    return ApplicationGroups::percentOf(volume);
}

namespace ApplicationGroups {

int percentOf(uint32_t volume) {
    return int(std::lround(double(volume) * 100.0 / ApplicationStream::kUnity));
}

QString keyOf(const ApplicationStream& s) {
    if (s.isVirtual) return {};
    if (!s.restoreKey.isEmpty()) return s.restoreKey;
    if (!s.applicationName.isEmpty()) return s.applicationName;
    return s.mediaName;
}

QList<ApplicationGroup> group(const QList<ApplicationStream>& streams) {
    QList<ApplicationGroup> groups;
    // Holds positions in groups, not pointers, because appending a group can move the others in
    // memory.
    QHash<QString, qsizetype> at;
    for (const ApplicationStream& s : streams) {
        const QString key = keyOf(s);
        if (key.isEmpty()) continue;
        auto found = at.constFind(key);
        if (found == at.constEnd()) {
            ApplicationGroup g;
            g.key = key;
            g.name = !s.applicationName.isEmpty() ? s.applicationName
                     : !s.mediaName.isEmpty()     ? s.mediaName
                                                  : key;
            for (const QString& icon : {s.iconName, s.binary, roleIcon(s.role)})
                if (!icon.isEmpty()) g.iconNames << icon;
            g.iconNames << QStringLiteral("application-x-executable");
            // Muted starts true so that the AND below can work: one audible stream turns it false
            // for good.
            g.muted = true;
            g.sink = s.sink;
            found = at.insert(key, groups.size());
            groups << g;
        }
        ApplicationGroup& g = groups[*found];
        g.streams << s.index;
        g.volume = std::max(g.volume, loudest(s.channels));
        g.muted = g.muted && s.muted;
        // Once cleared, the sink stays empty, because nothing sets it again after the first
        // stream.
        if (g.sink != s.sink) g.sink.clear();
    }
    return groups;
}

QList<QList<uint32_t>> scaled(const QList<ApplicationStream>& members, int percent) {
    // A negative percent counts as 0.
    const auto target =
        uint32_t(std::lround(std::max(percent, 0) * double(ApplicationStream::kUnity) / 100.0));
    uint32_t top = 0;
    for (const ApplicationStream& s : members) top = std::max(top, loudest(s.channels));
    QList<QList<uint32_t>> out;
    for (const ApplicationStream& s : members) {
        // With a target of 200, members at {100, 50} and {25} become {200, 100} and {50}. A member
        // without channels still adds an empty list, so results and members match by index.
        QList<uint32_t> channels;
        for (const uint32_t v : s.channels)
            channels << (top == 0 ? target : uint32_t(std::lround(double(v) * target / top)));
        out << channels;
    }
    return out;
}

QList<int> volumeSteps(int current) {
    QList<int> steps;
    for (int p = 0; p <= 100; p += 10) steps << p;
    // A current of 35 lands between 30 and 40, and 120 goes after 100.
    if (current >= 0 && !steps.contains(current)) {
        steps << current;
        std::sort(steps.begin(), steps.end());
    }
    return steps;
}

}  // namespace ApplicationGroups
