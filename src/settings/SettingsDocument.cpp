/*
 * Turns the bytes of the settings file into blocks of lines and back, with an index beside them
 * for finding values by key and name. parse starts a block at each header and records in m_keys
 * the list iterator of each named line; lookups and changes go through that index, and toBytes
 * walks the blocks in order. The index refers into the blocks' own lists, so code that adds or
 * copies lines must keep m_blocks and m_keys in step.
 */
#include "settings/SettingsDocument.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QStringView>
#include <iterator>

namespace {

// Covers the tab and the line ends as well; hasControl exempts the tab, and appendEscaped has
// dealt with all three before it asks.
bool isControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool hasControl(QStringView s) {
    for (QChar c : s) {
        if (isControl(c) && c != u'\t') return true;
    }
    return false;
}

// Writes the quoted form that parseQuoted reads back to the same text. Line ends must be escaped:
// parse splits the file at \n before it looks at quotes, and it refuses a whole file over a raw
// control character.
void appendEscaped(QString& out, const QString& text) {
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QStringLiteral("\\n");
        } else if (c == u'\r') {
            out += QStringLiteral("\\r");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // A complete pair is copied as it is, and ++i steps over its second half, which would
            // otherwise be escaped as a lone one.
            out += c;
            out += text.at(++i);
        } else if (isControl(c) || c.isSurrogate()) {
            // Lone surrogates would not survive UTF-8; escaped they come back as they were.
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    out += u'"';
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Undoes appendEscaped. Anything it cannot read exactly gives nullopt, so a mistyped text counts
// as unreadable instead of being half read.
std::optional<QString> parseQuoted(QStringView s) {
    if (s.size() < 2 || s.front() != u'"' || s.back() != u'"') return std::nullopt;
    s = s.mid(1, s.size() - 2);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == u'"') return std::nullopt;  // an unescaped quote inside the text
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s.at(i).unicode()) {
            case '"':
                out += u'"';
                break;
            case '\\':
                out += u'\\';
                break;
            case 'n':
                out += u'\n';
                break;
            case 'r':
                out += u'\r';
                break;
            case 't':
                out += u'\t';
                break;
            case 'u': {
                if (i + 4 >= s.size()) return std::nullopt;
                char16_t code = 0;
                for (QChar h : s.mid(i + 1, 4)) {
                    const int d = hexDigit(h);
                    if (d < 0) return std::nullopt;
                    code = char16_t(code * 16 + d);
                }
                out += QChar(code);
                i += 4;
                break;
            }
            default:
                return std::nullopt;
        }
    }
    return out;
}

std::optional<SettingsDocument::Value> parseValue(QStringView s) {
    if (s.startsWith(u"int:")) {
        const QStringView digits = s.mid(4).trimmed();
        if (digits.isEmpty()) return std::nullopt;
        // toInt alone would also take a leading plus sign. A lone minus or a number beyond 32
        // bits, such as 2147483648, passes this loop and fails in toInt.
        for (qsizetype i = 0; i < digits.size(); ++i) {
            if (!(digits[i].isDigit() || (i == 0 && digits[i] == u'-'))) return std::nullopt;
        }
        bool ok = false;
        const int v = digits.toInt(&ok, 10);
        if (!ok) return std::nullopt;
        return SettingsDocument::Value(qint32(v));
    }
    if (s.startsWith(u"text:")) {
        auto text = parseQuoted(s.mid(5).trimmed());
        if (!text) return std::nullopt;
        return SettingsDocument::Value(*text);
    }
    return std::nullopt;
}

}  // namespace

// Block 0 and its index entry exist from the start, because parse puts the lines before the first
// header there.
SettingsDocument::SettingsDocument() {
    m_blocks.push_back({});
    m_keys.insert(QString(), KeyIndex{});
}

SettingsDocument::SettingsDocument(const SettingsDocument& other)
    : m_blocks(other.m_blocks), m_fromFile(other.m_fromFile) {
    reindex();  // the other's index points into its own lines
}

SettingsDocument& SettingsDocument::operator=(const SettingsDocument& other) {
    if (this != &other) {
        m_blocks = other.m_blocks;
        m_fromFile = other.m_fromFile;
        reindex();
    }
    return *this;
}

// Keys are written raw between brackets and must come back from parse unchanged, but parse trims
// spaces at the ends and refuses a header with further brackets inside.
bool SettingsDocument::isValidKey(const QString& key) {
    if (key.isEmpty()) return true;  // the main key
    return key.trimmed() == key && !hasControl(key) && !key.contains(u'[') && !key.contains(u']') &&
           !key.contains(u'\t');
}

// Names are written unquoted. parse splits at the first =, trims the name, and takes a line that
// starts with [, # or ; as a header or a comment, so a name breaking these rules would not be
// found again.
bool SettingsDocument::isValidName(const QString& name) {
    if (name.isEmpty() || name.trimmed() != name || hasControl(name) || name.contains(u'\t'))
        return false;
    if (name.contains(u'=')) return false;
    const QChar first = name.front();
    return first != u'[' && first != u'#' && first != u';';
}

std::optional<SettingsDocument> SettingsDocument::parse(const QByteArray& bytes) {
    // Stateless, so that a character cut off at the end of the bytes is an error instead of being
    // held back for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;

    SettingsDocument doc;
    doc.m_fromFile = true;
    QList<QStringView> lines = QStringView(text).split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();  // the final line end
    // Points into m_keys, whose entries may move on an insertion. It stays valid because the loop
    // inserts only at a readable header, where it is set anew; under an unreadable header no line
    // gets a name, so the previous key is not touched.
    KeyIndex* key = &doc.m_keys[QString()];
    for (QStringView raw : lines) {
        // Files with CRLF line ends are read too; toBytes then ends every line with \n alone.
        if (raw.endsWith(u'\r')) raw.chop(1);
        if (hasControl(raw)) return std::nullopt;
        const QStringView line = raw.trimmed();
        Block* block = &doc.m_blocks.back();
        if (line.startsWith(u'[')) {
            const QString name =
                line.endsWith(u']') ? line.mid(1, line.size() - 2).trimmed().toString() : QString();
            Block next;
            next.header = raw.toString();
            // Headers such as [Colors, [] or [a[b] are unreadable. Their block still collects the
            // lines up to the next header, so that they go back to the file in place.
            next.readable = !name.isEmpty() && isValidKey(name);
            if (next.readable) next.key = name;
            doc.m_blocks.push_back(std::move(next));
            if (doc.m_blocks.back().readable) {
                key = &doc.m_keys[name];
                key->lastBlock = doc.m_blocks.size() - 1;
                // Names from an earlier block of this key stay known; only the place for new
                // values moves to this block.
                key->lastNamed.reset();
            }
            continue;
        }
        Line entry{QString(), std::nullopt, raw.toString()};
        const qsizetype eq = line.indexOf(u'=');
        // FIdleTime=five gets its name but no value, so contains finds it and setValue can replace
        // it. Under an unreadable header no line gets a name.
        if (block->readable && eq > 0 && !line.startsWith(u'#') && !line.startsWith(u';')) {
            const QString name = line.left(eq).trimmed().toString();
            if (isValidName(name)) {
                entry.name = name;
                entry.value = parseValue(line.mid(eq + 1).trimmed());
            }
        }
        block->lines.push_back(std::move(entry));
        if (!block->lines.back().name.isEmpty()) doc.indexLine(*key, std::prev(block->lines.end()));
    }
    return doc;
}

QByteArray SettingsDocument::toBytes() const {
    QString out;
    if (!m_fromFile)
        out = QStringLiteral(
            "# Quillotrope settings. Values are text:\"...\" or int:<number>; the lines before "
            "the first [section] belong to the main key.\n");
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        const Block& block = m_blocks[b];
        if (b > 0 && !block.header.isEmpty()) {
            out += block.header + u'\n';
        } else if (b > 0) {
            // A section added by the program is set off by a blank line, unless the text already
            // ends in one.
            if (!out.isEmpty() && !out.endsWith(QStringLiteral("\n\n"))) out += u'\n';
            out += u'[' + block.key + QStringLiteral("]\n");
        }
        for (const Line& line : block.lines) {
            if (!line.text.isEmpty() || line.name.isEmpty() || !line.value) {
                out += line.text;
            } else if (const auto* i = std::get_if<qint32>(&*line.value)) {
                out += line.name + QStringLiteral("=int:") + QString::number(*i);
            } else {
                out += line.name + QStringLiteral("=text:");
                appendEscaped(out, std::get<QString>(*line.value));
            }
            out += u'\n';
        }
    }
    return out.toUtf8();
}

// Call it in file order for a key: the latest call decides both which line counts and where new
// ones go.
void SettingsDocument::indexLine(KeyIndex& k, Lines::iterator it) {
    k.names.insert(it->name, it);  // a later line of the same name wins
    k.lastNamed = it;
}

// The returned reference holds until the next insertion into m_keys. A new key's block has no
// header text, which makes toBytes write the header itself.
SettingsDocument::KeyIndex& SettingsDocument::keyIndex(const QString& key) {
    if (auto it = m_keys.find(key); it != m_keys.end()) return *it;
    Block block;
    block.key = key;
    m_blocks.push_back(std::move(block));
    KeyIndex& k = m_keys[key];
    k.lastBlock = m_blocks.size() - 1;
    return k;
}

// Callers have checked that the key does not hold the name yet.
void SettingsDocument::insertLine(KeyIndex& k, Line line) {
    Lines& lines = m_blocks[k.lastBlock].lines;
    Lines::iterator at;
    if (k.lastNamed) {
        at = std::next(*k.lastNamed);
    } else {
        // A block of comments only: the new value goes before the blank lines at its end, which
        // part it from the next section.
        at = lines.end();
        while (at != lines.begin() && std::prev(at)->text.trimmed().isEmpty()) --at;
    }
    indexLine(k, lines.insert(at, std::move(line)));
}

// Follows the same rules as parse, so a copy finds the same lines.
void SettingsDocument::reindex() {
    m_keys.clear();
    for (std::size_t b = 0; b < m_blocks.size(); ++b) {
        Block& block = m_blocks[b];
        if (!block.readable) continue;
        KeyIndex& k = m_keys[block.key];
        k.lastBlock = b;
        k.lastNamed.reset();
        for (auto it = block.lines.begin(); it != block.lines.end(); ++it)
            if (!it->name.isEmpty()) indexLine(k, it);
    }
    if (!m_keys.contains(QString())) m_keys.insert(QString(), KeyIndex{});
}

bool SettingsDocument::hasKey(const QString& key) const {
    return m_keys.contains(key);
}

bool SettingsDocument::addKey(const QString& key) {
    if (m_keys.contains(key)) return false;
    keyIndex(key);
    return true;
}

// The pointer leads into the stored line and is good only until that line or the document changes.
const SettingsDocument::Value* SettingsDocument::value(const QString& key,
                                                       const QString& name) const {
    const auto k = m_keys.constFind(key);
    if (k == m_keys.constEnd()) return nullptr;
    const auto it = k->names.constFind(name);
    if (it == k->names.constEnd() || !(*it)->value) return nullptr;
    return &*(*it)->value;
}

bool SettingsDocument::contains(const QString& key, const QString& name) const {
    const auto k = m_keys.constFind(key);
    return k != m_keys.constEnd() && k->names.contains(name);
}

// Checks neither key nor name: callers must have passed them through isValidKey and isValidName,
// since toBytes writes both raw.
bool SettingsDocument::setValue(const QString& key, const QString& name, const Value& value) {
    KeyIndex& k = keyIndex(key);
    if (const auto it = k.names.find(name); it != k.names.end()) {
        Line& line = **it;
        // An equal value leaves the line as the user typed it. An unreadable line holds no value,
        // so it never compares equal and is replaced; a change of type also counts as a
        // difference.
        if (line.value == value) return false;
        line.value = value;
        line.text.clear();
        return true;
    }
    insertLine(k, Line{name, value, QString()});
    return true;
}

// Lines are copied with their text, so an unreadable one arrives just as it stood; comments and
// other nameless lines are left behind.
bool SettingsDocument::fillFrom(const SettingsDocument& other) {
    bool added = false;
    for (const Block& block : other.m_blocks) {
        if (!block.readable) continue;
        const KeyIndex& theirs = other.m_keys[block.key];
        // Must come before `ours` is taken, because adding a key may move the entries of m_keys.
        added |= addKey(block.key);
        KeyIndex& ours = m_keys[block.key];
        for (auto it = block.lines.begin(); it != block.lines.end(); ++it) {
            if (it->name.isEmpty() || ours.names.contains(it->name)) continue;
            // With X=int:1 and then X=int:2 in `other`, its index holds the second line, so the
            // first is passed over and 2 arrives.
            if (theirs.names.value(it->name) != it) continue;  // an earlier line of a repeated name
            insertLine(ours, *it);
            added = true;
        }
    }
    return added;
}
