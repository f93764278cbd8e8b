#pragma once

// Software treble and bass on a PipeWire server. PipeWire's own filter-chain module, loaded into
// this program's PipeWire context, puts a bass shelf and a treble shelf per channel in front of
// the sink the user chose. Its input is a virtual sink, described "Quillotrope tone", that is the
// default sink while the filter runs, so every application plays through it; when the user picks
// another default the filter plays into that one and takes the default back. Stopping gives the
// user's sink back as the default. Everything runs on the creating thread, from Qt's event loop;
// the audio itself runs on PipeWire's data thread.

#include <QObject>
#include <QString>
#include <memory>

class PipeWireToneFilter : public QObject {
    Q_OBJECT
public:
    // Shelf gains in whole decibels.
    struct Gains {
        int bass = 0;
        int treble = 0;
        friend bool operator==(const Gains&, const Gains&) = default;
    };

    // The virtual sink's name, as sound settings and the PulseAudio protocol see it.
    static const QString& sinkName();

    explicit PipeWireToneFilter(QObject* parent = nullptr);
    ~PipeWireToneFilter() override;  // stops

    // Connects, loads the filter with these gains and makes it the default sink. `savedUserSink`
    // is the user's sink as kept by a run that ended without giving it back. False, with the
    // reason in errorString(), when no PipeWire answers or it cannot run the filter.
    bool start(Gains gains, const QString& savedUserSink);
    // Gives the default sink back to the user's sink and removes the filter.
    void stop();
    bool isStarted() const;
    QString errorString() const;

    // Applied at once, without restarting the stream; kept while the server is away.
    void setGains(Gains gains);
    Gains gains() const;
    // The real sink the filter plays into (empty while there is none).
    QString userSink() const;

    // For a start without the filter: when the default sink is still the filter's or a sink that
    // no longer exists, makes `savedUserSink` the default again. True when nothing more is owed
    // to the user (given back, or they chose another default since); false when PipeWire does
    // not answer.
    static bool restoreStaleDefault(const QString& savedUserSink);

signals:
    // Another program changed the gains on the filter.
    void gainsChanged(PipeWireToneFilter::Gains gains);
    // The filter now stands in for this sink (keep it, so that it can be given back after a
    // crash); empty once the user's sink is the default again.
    void userSinkChanged(const QString& sink);
    // The filter stopped for good (the server refused it); the sound goes to the user's sink.
    void failed(const QString& reason);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
