#pragma once

#include <memory>

#include "mixer/StreamList.h"

class PulseConnection;

// The server's sink inputs (PipeWire's too, through pipewire-pulse) as the applications'
// streams, and the event sounds' stored volume (the stream-restore extension). One listener of
// the program's connection to the server: it reads the one stream that came or changed, drops
// the one that went, and says so once per turn of the event loop. The tone filter's own stream
// is not listed: while its volume or mute is not unity it is put back at once (the volume heard
// is the window's), and a move of it to another output than the one the filter plays into is
// reported as filterMoved().
class PulseStreamList : public StreamList {
    Q_OBJECT
public:
    // `filterSink` names the tone filter's sink: its stream is the one that the sink's module
    // owns (PulseAudio), or the node named `filterStream` (PipeWire). A list given no connection
    // makes one of its own.
    PulseStreamList(QString filterSink, QString filterStream,
                    std::shared_ptr<PulseConnection> connection = {}, QObject* parent = nullptr);
    ~PulseStreamList() override;

    QList<ApplicationStream> streams() const override;
    QString defaultSink() const override;
    std::optional<StoredVolume> systemSounds() const override;
    void setVolume(uint32_t index, const QList<uint32_t>& channels) override;
    void setMute(uint32_t index, bool muted) override;
    void moveTo(uint32_t index, const QString& sink) override;
    void setSystemSounds(const StoredVolume& volume) override;

    // The real sink the tone filter plays into, given here as it changes: a move of the
    // filter's stream there is the filter's own.
    void setFilterTarget(const QString& sink);
    // Whether the first listing since the connection came up has arrived.
    bool isReady() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
