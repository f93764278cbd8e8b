#pragma once

#include <QList>
#include <QString>
#include <optional>

// Treble and bass kept for each output and its active port ("Remember treble and bass for each
// output"): a plain table, stored as one text value of the main key, one entry a line. The tone
// of any other output is not in it: it is the one tone the program has always kept (FToneTreble,
// FToneBass), which is also the tone of every output while the option is off.
class OutputTones {
public:
    // A sink name (or an ALSA device) and its active port (empty where it has none).
    struct Key {
        QString output;
        QString port;
        bool operator==(const Key&) const = default;
    };
    // Mixer values, 0..65535, the middle flat.
    struct Tone {
        qint32 treble = 32767;
        qint32 bass = 32767;
        bool operator==(const Tone&) const = default;
    };

    // Entries beyond this many, the ones used longest ago, are forgotten: outputs that come and
    // go with names of their own (a Bluetooth headset's address, a dock) must not grow the
    // settings file without end.
    static constexpr int kMaxEntries = 64;
    // Longer names are no sink's; such an entry is neither kept nor read.
    static constexpr int kMaxNameLength = 512;

    // What `text()` wrote. A line that cannot be read costs only itself; files of earlier
    // versions hold no such value and read as an empty table.
    static OutputTones fromText(const QString& text);
    QString text() const;

    std::optional<Tone> find(const Key& key) const;
    // Keeps `tone` for `key`, which becomes the entry used last.
    void set(const Key& key, const Tone& tone);
    int size() const { return int(m_entries.size()); }

    bool operator==(const OutputTones&) const = default;

private:
    struct Entry {
        Key key;
        Tone tone;
        bool operator==(const Entry&) const = default;
    };
    QList<Entry> m_entries;  // the one used last first
};
