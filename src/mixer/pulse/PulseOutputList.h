#pragma once

#include <memory>

#include "mixer/OutputList.h"

// The sinks of the PulseAudio server (PipeWire's too, through pipewire-pulse) by description,
// the default sink as the current one, and the choice as a new default sink; playing streams
// follow it as the server does. A connection of its own, on the program's event loop: it lists
// again only when a sink comes or goes or the server's default changes, never for a volume
// change, and it connects again when the server restarts.
class PulseOutputList : public OutputList {
    Q_OBJECT
public:
    // `filterSink` names the software tone filter's own sink, which is never offered.
    explicit PulseOutputList(QString filterSink, QObject* parent = nullptr);
    ~PulseOutputList() override;

    QList<MixerOutput> outputs() const override;
    QString current() const override;
    bool choose(const QString& id) override;

    // Whether the first listing since the connection came up has arrived.
    bool isReady() const;

    // The software tone filter's own sink is not an output: while it is the default sink, the
    // current output is the real sink it plays into, given here as it changes.
    void setFilterTarget(const QString& sink);

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
