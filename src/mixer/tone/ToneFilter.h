#pragma once

// Software treble and bass in front of the sink the user chose: a bass shelf and a treble shelf
// whose input is a virtual sink, described "Quillotrope tone", that is the default sink while
// the filter runs, so every application plays through it. When the user picks another default
// the filter plays into that one and takes the default back; stopping gives the user's sink
// back as the default. One filter for each kind of sound server; everything runs on the
// creating thread, from Qt's event loop.

#include <QObject>
#include <QString>

class ToneFilter : public QObject {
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

    using QObject::QObject;

    // Connects, loads the filter with these gains and makes it the default sink. `savedUserSink`
    // is the user's sink as kept by a run that ended without giving it back. False, with the
    // reason in errorString(), when the server does not answer or cannot run the filter.
    virtual bool start(Gains gains, const QString& savedUserSink) = 0;
    // Gives the default sink back to the user's sink and removes the filter.
    virtual void stop() = 0;
    virtual bool isStarted() const = 0;
    virtual QString errorString() const = 0;

    // Applied at once, without restarting the stream; kept while the server is away.
    virtual void setGains(Gains gains) = 0;
    virtual Gains gains() const = 0;
    // The real sink the filter plays into (empty while there is none).
    virtual QString userSink() const = 0;

signals:
    // Another program changed the gains on the filter.
    void gainsChanged(ToneFilter::Gains gains);
    // The filter now stands in for this sink (keep it, so that it can be given back after a
    // crash); empty once the user's sink is the default again.
    void userSinkChanged(const QString& sink);
    // The filter stopped for good (the server refused it); the sound goes to the user's sink.
    void failed(const QString& reason);
};
