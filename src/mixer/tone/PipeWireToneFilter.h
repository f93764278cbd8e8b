#pragma once

// Software treble and bass on a PipeWire server. PipeWire's own filter-chain module, loaded into
// this program's PipeWire context, puts a bass shelf and a treble shelf per channel in front of
// the sink the user chose. Its input is a virtual sink, described "Quillotrope tone", that is the
// default sink while the filter runs, so every application plays through it; when the user picks
// another default the filter plays into that one and takes the default back. Stopping gives the
// user's sink back as the default. Everything runs on the creating thread, from Qt's event loop;
// the audio itself runs on PipeWire's data thread.

#include <memory>

#include "mixer/tone/ToneFilter.h"

class PipeWireToneFilter : public ToneFilter {
    Q_OBJECT
public:
    explicit PipeWireToneFilter(QObject* parent = nullptr);
    ~PipeWireToneFilter() override;  // stops

    bool start(Gains gains, const QString& savedUserSink) override;
    void stop() override;
    bool isStarted() const override;
    QString errorString() const override;
    void setGains(Gains gains) override;
    Gains gains() const override;
    QString userSink() const override;

    // For a start without the filter: when the default sink is still the filter's or a sink that
    // no longer exists, makes `savedUserSink` the default again. True when nothing more is owed
    // to the user (given back, or they chose another default since); false when PipeWire does
    // not answer.
    static bool restoreStaleDefault(const QString& savedUserSink);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
