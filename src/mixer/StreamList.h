#pragma once

// The applications' playback streams of a sound server (sink inputs on PulseAudio and
// pipewire-pulse): what each says of itself, its volume per channel, its mute and the output it
// plays into, and the requests that change them. The tone filter's own stream is not among
// them: the list holds it at unity where the server lets another program touch it, and reports
// a move of it to another output as the user's choice of that output. Changes made anywhere are
// reported through changed().

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

struct ApplicationStream {
    // The server's volume scale: kUnity is 100 %.
    static constexpr uint32_t kUnity = 65536;

    uint32_t index = 0;
    QString restoreKey;  // the key the server stores its volume under (module-stream-restore.id)
    QString applicationName, mediaName, iconName, binary, role;
    QString sink;              // the name of the output it plays into
    QList<uint32_t> channels;  // its volume per channel
    bool muted = false;
    // Another program's filter or virtual stream (a loopback, an equalizer's output): played
    // by no application.
    bool isVirtual = false;
    bool operator==(const ApplicationStream&) const = default;
};

// A volume the server stores for streams that are not playing now: the event sounds'.
struct StoredVolume {
    QList<uint32_t> channels;
    bool muted = false;
    bool operator==(const StoredVolume&) const = default;
};

class StreamList : public QObject {
    Q_OBJECT
public:
    explicit StreamList(QObject* parent = nullptr) : QObject(parent) {}
    ~StreamList() override = default;

    virtual QList<ApplicationStream> streams() const = 0;
    // The output playing streams go to unless they were moved: the tone filter's sink where it
    // runs.
    virtual QString defaultSink() const = 0;
    // The event sounds' stored volume, where the server keeps one.
    virtual std::optional<StoredVolume> systemSounds() const = 0;

    // Requests; the server's answer comes back through changed(). A stream that went away
    // meanwhile is left alone.
    virtual void setVolume(uint32_t index, const QList<uint32_t>& channels) = 0;
    virtual void setMute(uint32_t index, bool muted) = 0;
    virtual void moveTo(uint32_t index, const QString& sink) = 0;
    virtual void setSystemSounds(const StoredVolume& volume) = 0;

signals:
    void changed();
    // Another program moved the tone filter's own stream to this output: the user chose it.
    void filterMoved(const QString& sink);
};
