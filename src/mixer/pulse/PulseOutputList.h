#pragma once

#include <memory>

#include "mixer/OutputList.h"

class PulseConnection;

// The sinks of the PulseAudio server (PipeWire's too, through pipewire-pulse) by description,
// the default sink as the current one, and the choice as a new default sink; playing streams
// follow it as the server does. One listener of the program's connection to the server, on the
// program's event loop: it lists again only when a sink comes or goes or the server's default
// changes, never for a volume change, and again when the connection is back after the server
// restarted.
class PulseOutputList : public OutputList {
    Q_OBJECT
public:
    // `filterSink` names the software tone filter's own sink, which is never offered. A list
    // given no connection makes one of its own.
    explicit PulseOutputList(QString filterSink, std::shared_ptr<PulseConnection> connection = {},
                             QObject* parent = nullptr);
    ~PulseOutputList() override;

    QList<MixerOutput> outputs() const override;
    QString current() const override;
    bool choose(const QString& id) override;

    // Whether the first listing since the connection came up has arrived.
    bool isReady() const;

    // The software tone filter's own sink is not an output: while it is the default sink, the
    // current output is the real sink it plays into, given here as it changes.
    void setFilterTarget(const QString& sink);
    // The user's own sink that the tone filter stands in for, given as it changes: while it is
    // away it is the away choice.
    void setFilterChoice(const QString& sink);
    MixerOutput awayChoice() const override;
    QString chosen() const override;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
