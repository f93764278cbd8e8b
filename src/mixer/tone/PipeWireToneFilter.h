#pragma once

// Software treble and bass on a PipeWire server: PipeWire's own filter-chain module, loaded into
// this program's PipeWire context, puts the tone stage (our LADSPA plugin) on every channel in
// front of the sink the user chose. The audio itself runs on PipeWire's data thread.

#include <memory>
#include <optional>

#include "mixer/tone/ToneFilter.h"

class PipeWireToneFilter : public ToneFilter {
    Q_OBJECT
public:
    explicit PipeWireToneFilter(QObject* parent = nullptr);
    ~PipeWireToneFilter() override;  // stops

    // For a start without the filter: when the default sink is still the filter's or a sink that
    // no longer exists, makes `savedUserSink` the default again. True when nothing more is owed
    // to the user (given back, or they chose another default since); false when PipeWire does
    // not answer.
    static bool restoreStaleDefault(const QString& savedUserSink);

    void showVolume(const SinkVolume& volume) override;

private:
    bool connectServer() override;
    void reconnect() override;
    bool awaitFilter(int timeoutMs) override;
    bool awaitSinks(int timeoutMs) override;
    bool giveBackStale(const QString& savedUserSink) override;
    bool handBack() override;
    void shutDown() override;
    bool hasContext() const override;
    void applyGains() override;

    struct Impl;
    std::unique_ptr<Impl> d;
    std::optional<SinkVolume> m_volumeOwed;  // shown at the pace of the gains
    PacedSend m_volumeSend;
};
