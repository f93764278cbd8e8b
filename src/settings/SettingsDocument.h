#pragma once

#include <QByteArray>
#include <QString>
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
// \\ \" \n \r \t and \uXXXX escapes; integers are decimal. Anything else is not this format.
class SettingsDocument {
public:
    using Value = std::variant<QString, qint32>;

    SettingsDocument();

    // nullopt when the bytes are not a well-formed settings file.
    static std::optional<SettingsDocument> parse(const QByteArray& bytes);
    QByteArray toBytes() const;

    static bool isValidKey(const QString& key);
    static bool isValidName(const QString& name);

    bool hasKey(const QString& key) const;
    // Adds an empty key; false when it was there already.
    bool addKey(const QString& key);
    // nullptr when the key or the value is missing.
    const Value* value(const QString& key, const QString& name) const;
    // Adds the key when missing; false when the value was already stored exactly so.
    bool setValue(const QString& key, const QString& name, const Value& value);

private:
    struct Entry {
        QString name;
        Value value;
    };
    struct Section {
        QString key;
        std::vector<Entry> entries;
    };
    Section* find(const QString& key);
    const Section* find(const QString& key) const;

    std::vector<Section> m_sections;  // the main key first, always present
};
