#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <deque>
#include <list>
#include <optional>
#include <variant>
#include <vector>

// The settings file's content: keys (sections) holding named values that keep their type, text or
// 32-bit integer. The text form is meant to be read and edited by people:
//
//     # comment
//     FSchemeName=text:"Ocean \"blue\""
//     FIdleTime=int:5
//
//     [Colors]
//     FBkgColor=int:12632256
//
// Values before the first [section] belong to the main key "". Text values are quoted, with
// \\ \" \n \r \t and \uXXXX escapes; integers are decimal.
//
// People edit this file, so every line is kept where it stood: comments, blank lines, and lines
// that cannot be read. A value whose line cannot be read counts as unreadable (its reader takes
// the default) until the program writes that value, which replaces the line in place. The lines
// under a section header that cannot be read belong to no key and are kept as they are.
class SettingsDocument {
public:
    using Value = std::variant<QString, qint32>;

    SettingsDocument();

    // nullopt when the bytes are not text: not UTF-8, or control characters other than tabs and
    // line ends.
    static std::optional<SettingsDocument> parse(const QByteArray& bytes);
    QByteArray toBytes() const;

    static bool isValidKey(const QString& key);
    static bool isValidName(const QString& name);

    bool hasKey(const QString& key) const;
    // Adds an empty key; false when it was there already.
    bool addKey(const QString& key);
    // nullptr when the key or the value is missing, or its line cannot be read.
    const Value* value(const QString& key, const QString& name) const;
    // True when the key has a line for the name, readable or not.
    bool contains(const QString& key, const QString& name) const;
    // Adds the key when missing; false when the value was already stored exactly so.
    bool setValue(const QString& key, const QString& name, const Value& value);

    // Adds every key and value of `other` that this one lacks (readable or not); true when
    // anything was added.
    bool fillFrom(const SettingsDocument& other);

    SettingsDocument(const SettingsDocument& other);
    SettingsDocument& operator=(const SettingsDocument& other);
    SettingsDocument(SettingsDocument&&) = default;
    SettingsDocument& operator=(SettingsDocument&&) = default;

private:
    struct Line {
        QString name;                // empty for comments, blank and nameless lines
        std::optional<Value> value;  // nullopt: the line cannot be read
        QString text;                // the line as it stood; empty once the program set it
    };
    using Lines = std::list<Line>;
    struct Block {
        QString key;
        bool readable = true;  // false under a header that cannot be read
        QString header;        // the header line as it stood; empty for a new section
        Lines lines;
    };
    // Where a key's values stand: a key may have several blocks (a header repeated by hand);
    // the last line of a name wins, and new values go after the last value of its last block.
    struct KeyIndex {
        std::size_t lastBlock = 0;
        QHash<QString, Lines::iterator> names;
        std::optional<Lines::iterator> lastNamed;
    };

    KeyIndex& keyIndex(const QString& key);  // adds the key when missing
    void indexLine(KeyIndex& k, Lines::iterator it);
    void insertLine(KeyIndex& k, Line line);
    void reindex();

    std::deque<Block> m_blocks;  // the main key's block first; never moved, so the index holds
    QHash<QString, KeyIndex> m_keys;
    bool m_fromFile = false;
};
