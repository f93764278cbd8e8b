#include "settings/SettingsDocument.h"

#include <QHash>
#include <QList>
#include <QStringDecoder>
#include <QStringView>

namespace {

bool isControl(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool hasControl(QStringView s) {
    for (QChar c : s) {
        if (isControl(c) && c != u'\t') return true;
    }
    return false;
}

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

SettingsDocument::SettingsDocument() {
    m_sections.push_back({QString(), {}});
}

bool SettingsDocument::isValidKey(const QString& key) {
    if (key.isEmpty()) return true;  // the main key
    return key.trimmed() == key && !hasControl(key) && !key.contains(u'[') && !key.contains(u']') &&
           !key.contains(u'\t');
}

bool SettingsDocument::isValidName(const QString& name) {
    if (name.isEmpty() || name.trimmed() != name || hasControl(name) || name.contains(u'\t'))
        return false;
    if (name.contains(u'=')) return false;
    const QChar first = name.front();
    return first != u'[' && first != u'#' && first != u';';
}

std::optional<SettingsDocument> SettingsDocument::parse(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError()) return std::nullopt;

    SettingsDocument doc;
    Section* section = &doc.m_sections.front();
    // Where each name of the current section stands, so that a long file parses in linear time.
    QHash<QString, std::size_t> index;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r')) line.chop(1);
        if (hasControl(line)) return std::nullopt;
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) return std::nullopt;
            const QString key = line.mid(1, line.size() - 2).trimmed().toString();
            if (key.isEmpty() || !isValidKey(key)) return std::nullopt;
            doc.addKey(key);
            section = doc.find(key);
            index.clear();
            for (std::size_t i = 0; i < section->entries.size(); ++i)
                index.insert(section->entries[i].name, i);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) return std::nullopt;
        const QString name = line.left(eq).trimmed().toString();
        if (!isValidName(name)) return std::nullopt;
        auto value = parseValue(line.mid(eq + 1).trimmed());
        if (!value) return std::nullopt;
        if (const auto it = index.constFind(name); it != index.constEnd()) {
            section->entries[*it].value = std::move(*value);  // the last of repeated names wins
        } else {
            index.insert(name, section->entries.size());
            section->entries.push_back({name, std::move(*value)});
        }
    }
    return doc;
}

QByteArray SettingsDocument::toBytes() const {
    QString out = QStringLiteral(
        "# Quillotrope settings. Values are text:\"...\" or int:<number>; the lines before the "
        "first [section] belong to the main key.\n");
    for (const Section& section : m_sections) {
        if (!section.key.isEmpty())
            out += QStringLiteral("\n[") + section.key + QStringLiteral("]\n");
        for (const Entry& e : section.entries) {
            out += e.name;
            out += u'=';
            if (const auto* i = std::get_if<qint32>(&e.value)) {
                out += QStringLiteral("int:") + QString::number(*i);
            } else {
                out += QStringLiteral("text:");
                appendEscaped(out, std::get<QString>(e.value));
            }
            out += u'\n';
        }
    }
    return out.toUtf8();
}

SettingsDocument::Section* SettingsDocument::find(const QString& key) {
    for (Section& s : m_sections) {
        if (s.key == key) return &s;
    }
    return nullptr;
}

const SettingsDocument::Section* SettingsDocument::find(const QString& key) const {
    return const_cast<SettingsDocument*>(this)->find(key);
}

bool SettingsDocument::hasKey(const QString& key) const {
    return find(key) != nullptr;
}

bool SettingsDocument::addKey(const QString& key) {
    if (find(key)) return false;
    m_sections.push_back({key, {}});
    return true;
}

const SettingsDocument::Value* SettingsDocument::value(const QString& key,
                                                       const QString& name) const {
    const Section* s = find(key);
    if (!s) return nullptr;
    for (const Entry& e : s->entries) {
        if (e.name == name) return &e.value;
    }
    return nullptr;
}

bool SettingsDocument::setValue(const QString& key, const QString& name, const Value& value) {
    addKey(key);
    Section* s = find(key);
    for (Entry& e : s->entries) {
        if (e.name == name) {
            if (e.value == value) return false;
            e.value = value;
            return true;
        }
    }
    s->entries.push_back({name, value});
    return true;
}
