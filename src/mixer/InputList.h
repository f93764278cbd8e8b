#pragma once

// The inputs a user can record from (a server's sources that are not the monitor of an output),
// the default one, its mute and its level, and the programs that record from them now. Changes
// made anywhere (`pactl set-source-mute`, a headset plugged in, a program that starts recording)
// are reported through changed() and recordingsChanged().

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

struct MixerInput {
    QString id;    // what is chosen: a source name
    QString name;  // what the menu shows: its description
    bool muted = false;
    int level = 0;  // the loudest channel in percent of the input's full volume
    bool operator==(const MixerInput&) const = default;
};

// A program's stream that records from an input.
struct MixerRecording {
    quint32 stream = 0;  // the server's index of the stream, the same while it lives
    QString program;     // the program's name as it gives it
    QString input;       // the id of the input it records from
    bool operator==(const MixerRecording&) const = default;
};

class InputList : public QObject {
    Q_OBJECT
public:
    explicit InputList(QObject* parent = nullptr) : QObject(parent) {}
    ~InputList() override = default;

    virtual QList<MixerInput> inputs() const = 0;
    // The id of the default input; empty while none is known.
    virtual QString current() const = 0;
    // Makes the input the default one. False when it is not (or no longer) offered.
    virtual bool choose(const QString& id) = 0;
    // Mutes or unmutes an input; false when it is not offered.
    virtual bool setMuted(const QString& id, bool muted) = 0;
    // Sets an input's loudest channel to `percent`, the others in proportion.
    virtual bool setLevel(const QString& id, int percent) = 0;
    // The streams recording from the inputs offered.
    virtual QList<MixerRecording> recordings() const = 0;

    // The default input, while it is one of those offered.
    std::optional<MixerInput> currentInput() const {
        const QString id = current();
        for (const MixerInput& i : inputs())
            if (i.id == id) return i;
        return std::nullopt;
    }

signals:
    // The list, an input's mute or level, or the default input changed.
    void changed();
    void recordingsChanged();
};
