#pragma once

// Software treble and bass on a plain PulseAudio server: module-ladspa-sink with the tone stage
// (our LADSPA plugin) on every channel, in front of the sink the user chose. The server's D-Bus
// protocol module (loaded for the purpose when it is not there) lets the gains change at run time
// without reloading the module, so without a gap; a peer connection to the server's own D-Bus
// socket carries them. The module is the server's, not this program's: a run that ends without
// stop() leaves it, and the next start removes it. The filter talks to the server on the
// connection the device and the output list share (one of its own when given none).

#include <memory>

#include "mixer/tone/ToneFilter.h"

class PulseConnection;

class PulseToneFilter : public ToneFilter {
    Q_OBJECT
public:
    explicit PulseToneFilter(std::shared_ptr<PulseConnection> connection = {},
                             QObject* parent = nullptr);
    ~PulseToneFilter() override;  // stops

    // For a start without the filter: removes a filter that an earlier run left, and when the
    // default sink is still the filter's, makes `savedUserSink` the default again. True when
    // nothing more is owed to the user; false when the server does not answer.
    static bool restoreStaleDefault(const QString& savedUserSink,
                                    std::shared_ptr<PulseConnection> connection = {});

private:
    bool connectServer() override;
    bool awaitFilter(int timeoutMs) override;
    bool awaitSinks(int timeoutMs) override;
    bool giveBackStale(const QString& savedUserSink) override;
    bool handBack() override;
    void finishUndoing() override;
    void shutDown() override;
    bool hasContext() const override;
    void applyGains() override;

    struct Impl;
    std::unique_ptr<Impl> d;
};
