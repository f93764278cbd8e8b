/*
 * Keeps tones per output in a list whose order is the recency of use, and converts that list to
 * text and back. set() puts its entry in front, and text() and fromText() keep the order, so
 * recency survives a save and load. Reading applies the same name and count limits as set().
 */
#include "settings/OutputTones.h"

#include <QUrl>

namespace {

// Names are percent-encoded, so that a space, a line break or any other character of a sink's
// name cannot be taken for the format's own.
QString encoded(const QString& name) {
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

std::optional<QString> decoded(QStringView field) {
    // Must come before toLatin1(), which would replace characters outside Latin-1 and hide them
    // from the check below.
    for (const QChar c : field)
        if (c.unicode() <= u' ' || c.unicode() > u'~') return std::nullopt;  // not what we wrote
    const QByteArray bytes = field.toLatin1();
    const QByteArray raw = QByteArray::fromPercentEncoding(bytes);
    QString name = QString::fromUtf8(raw);
    if (name.toUtf8() != raw) return std::nullopt;  // no UTF-8: not a name we wrote
    return name;
}

std::optional<qint32> gain(QStringView field) {
    bool ok = false;
    const int v = field.toInt(&ok);
    if (!ok || v < 0 || v > 65535) return std::nullopt;
    return qint32(v);
}

bool fits(const OutputTones::Key& key) {
    return !key.output.isEmpty() && key.output.size() <= OutputTones::kMaxNameLength &&
           key.port.size() <= OutputTones::kMaxNameLength;
}

}  // namespace

OutputTones OutputTones::fromText(const QString& text) {
    OutputTones table;
    for (QStringView line : QStringView(text).split(u'\n', Qt::SkipEmptyParts)) {
        // treble bass output [port]
        const QList<QStringView> fields = line.split(u' ');
        // Empty fields count: "1 2 a " has four, the last an empty port.
        if (fields.size() < 3 || fields.size() > 4) continue;
        const auto treble = gain(fields[0]), bass = gain(fields[1]);
        const auto output = decoded(fields[2]);
        const auto port =
            fields.size() == 4 ? decoded(fields[3]) : std::optional<QString>(QString());
        if (!treble || !bass || !output || !port) continue;
        const Key key{*output, *port};
        if (!fits(key) || table.find(key)) continue;  // the first of two is the one used last
        // Later lines are entries used longer ago, so they are the ones to drop.
        if (table.m_entries.size() >= kMaxEntries) break;
        table.m_entries.append({key, {*treble, *bass}});
    }
    return table;
}

QString OutputTones::text() const {
    QString out;
    for (const Entry& e : m_entries) {
        // The name goes in last, since a later arg() could take an escape such as %20 for a place
        // marker.
        out += QStringLiteral("%1 %2 %3")
                   .arg(e.tone.treble)
                   .arg(e.tone.bass)
                   .arg(encoded(e.key.output));
        if (!e.key.port.isEmpty()) out += u' ' + encoded(e.key.port);
        out += u'\n';
    }
    return out;
}

std::optional<OutputTones::Tone> OutputTones::find(const Key& key) const {
    for (const Entry& e : m_entries)
        if (e.key == key) return e.tone;
    return std::nullopt;
}

void OutputTones::set(const Key& key, const Tone& tone) {
    if (!fits(key)) return;
    // Removing first keeps each key unique: at 64 entries a known key only moves to the front,
    // while a new one makes 65 and pushes out the last.
    m_entries.removeIf([&](const Entry& e) { return e.key == key; });
    m_entries.prepend({key, tone});
    if (m_entries.size() > kMaxEntries) m_entries.resize(kMaxEntries);
}
