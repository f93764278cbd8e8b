#pragma once

// Software treble and bass in front of the sink the user chose: the program's own tone stage
// (src/dsp/, a bass shelf, a treble shelf and a limiter that keeps their boost below full
// scale), loaded by the server as a LADSPA plugin, whose input is a virtual sink, described
// "Quillotrope tone", that is the default sink while the filter runs, so every application plays
// through it. When the user picks another default the filter plays into that one and takes the
// default back; stopping gives the user's sink back as the default. While the chosen sink is away
// (unplugged, or a server restarting and its sinks coming back in another order) the filter plays
// into another one without taking it for the user's choice, and goes back to the chosen one when
// it returns. One filter for each kind of sound server: this class holds what they share (the
// state of a run, its time limits, start, stop, the retry while the server is away, the rule of
// where the filter plays) and each server's filter fills in the steps it takes its own way.
// Everything runs on the creating thread, from Qt's event loop.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "dsp/ToneParameters.h"
#include "mixer/tone/PacedSend.h"

class ToneFilter : public QObject {
    Q_OBJECT
public:
    // The stage's gains in whole decibels, by its parameters.
    using Gains = ToneValues<int>;

    // The virtual sink's name, as sound settings and the PulseAudio protocol see it.
    static const QString& sinkName();

    // Connects, loads the filter with these gains and makes it the default sink. `savedUserSink`
    // is the user's sink as kept by a run that ended without giving it back. False, with the
    // reason in errorString(), when the server does not answer or cannot run the filter.
    bool start(Gains gains, const QString& savedUserSink);
    // Gives the default sink back to the user's sink and removes the filter.
    void stop();
    // For a start without the filter, on a filter of its own (one that never started): connects
    // without loading the filter and gives a default left by an earlier run back. True when
    // nothing more is owed to the user; false when the server does not answer.
    bool giveBackStaleDefault(const QString& savedUserSink);
    bool isStarted() const;
    QString errorString() const;
    // The filter did not start, or stopped, because another copy of the program runs it.
    bool runsInAnotherCopy() const { return m_inAnotherCopy; }

    // Applied without restarting the stream, at once or, while they change in quick
    // succession, at the pace the server's filter sets (the latest always reaches it); kept
    // while the server is away.
    void setGains(Gains gains);
    Gains gains() const;
    // The real sink the filter plays into (empty while there is none).
    QString playingSink() const;

    // The filter sink's volume: a linear gain per channel (left, right) and the mute.
    struct SinkVolume {
        QList<float> channels;
        bool mute = false;
        static constexpr float kTolerance = 1e-5f;  // what a float's round trip may change
        bool sameAs(const SinkVolume& other) const;
    };
    // Shows the real sink's volume on the filter sink, so that every program reading the
    // default sink reads it, where the server gives the filter sink a volume of its own (PipeWire):
    // the filter applies none of it, the real sink applies it once.
    virtual void showVolume(const SinkVolume&) {}

signals:
    // Another program changed the gains on the filter.
    void gainsChanged(ToneFilter::Gains gains);
    // The filter now stands in for the sink the user chose (keep it, so that it can be given
    // back after a crash); empty once the user's sink is the default again.
    void userSinkChanged(const QString& sink);
    // The filter now plays into this real sink: the chosen one, or another while it is away.
    void playingSinkChanged(const QString& sink);
    // Another program set this volume on the filter sink (the default sink): it is the real
    // sink's to apply.
    void volumeSetOnFilter(const ToneFilter::SinkVolume& volume);
    // Another program moved the filter's stream into this real sink, while the one it played
    // into is still there: the user's choice of output, where the server tells it.
    void movedElsewhere(const QString& sink);
    // The filter stopped for good (the server refused it); the sound goes to the user's sink.
    void failed(const QString& reason);

protected:
    static constexpr int kStartTimeoutMs = 2000;  // connect, look around, load
    static constexpr int kStopTimeoutMs = 1000;   // each step of handing the default sink back

    // `gainSpacingMs`: the shortest time between two sends of the gains that this server's
    // filter takes without a cost that grows with the rate of a slider's moves.
    ToneFilter(int gainSpacingMs, QObject* parent);

    // A server as the routing rule sees it: what it reports, and the steps the rule takes
    // there, which each server takes its own way. Each server's filter hands its own to route()
    // whenever what the server reports changes.
    class Server {
    public:
        // The server's sinks (the filter's own among them) and its defaults: the one the user
        // chose, where the server tells it apart (empty: nothing new), and the one it plays
        // into now.
        struct Report {
            QStringList sinks;
            QString configured, current;
        };
        virtual Report report() const = 0;
        // The server's picture is complete and nothing of its own stands in the way (a load on
        // its way, a leftover filter being removed): false to wait, or once it has said why the
        // filter cannot run.
        virtual bool mayRoute() = 0;
        // The server runs the filter before any real sink is there and places it itself; else
        // the filter waits for a sink to play into.
        virtual bool loadsWithoutSink() const = 0;
        // Loads the filter in front of `sink` where it is not loaded. True once it is there to
        // be moved; false while it is on its way, or once its failure has been said.
        virtual bool loaded(const QString& sink) = 0;
        // Plays into `sink` where the filter plays into another.
        virtual void playInto(const QString& sink) = 0;
        // Makes the filter's sink the default where it is not.
        virtual void makeDefault() = 0;

    protected:
        ~Server() = default;
    };
    // The one rule: the filter plays into the sink the user means and is itself the default.
    void route(Server& server);

    // Why this run leaves the filter alone, in the same words on either server: the filter that
    // copy `pid` of the program runs, or may run (it did not answer), which makes this run's tone
    // the other copy's; or a sink of our name that is no filter of ours.
    static QString filterOfAnotherCopy(qint64 pid);
    static QString filterOfSilentCopy(qint64 pid);
    static QString sinkOfAnotherProgram();

    // Takes another sink for the user's choice, and says so.
    void setChosenSink(const QString& sink);
    // Plays into another real sink, and says so.
    void setPlayingSink(const QString& sink);
    // Keeps the first reason the filter stops for good; false when it had stopped already.
    bool noteFailure(const QString& reason);

    QString m_chosen;   // the user's sink: their choice, or the one an earlier run kept
    QString m_playing;  // the sink the filter plays into
    Gains m_gains{};
    QString m_error;
    bool m_firstLook = true;  // the user's sink is read from the server's first picture
    bool m_stopping = false;
    bool m_wantFilter = true;  // false: only hand a stale default back
    bool m_failedForGood = false;
    bool m_running = false;  // start() succeeded: later failures are reported as they come
    QTimer m_retry;          // while the server is away
    // Another copy's filter is why this run's failed.
    bool m_inAnotherCopy = false;
    PacedSend m_gainSend;

private:
    // The steps each server takes its own way.

    // Begins to connect; false, with the reason in m_error, when no connection can begin.
    virtual bool connectServer() = 0;
    // Connects again after the server went away (the retry's tick). A filter on a connection
    // that tries again by itself (the one PulseAudio connection the program shares) needs none.
    virtual void reconnect() {}
    // Serves the server until the filter runs; false, with the reason in m_error, when it does
    // not in time.
    virtual bool awaitFilter(int timeoutMs) = 0;
    // Serves the server until what it has is known: its sinks and the default.
    virtual bool awaitSinks(int timeoutMs) = 0;
    // Makes `savedUserSink` the default again where the default is stale. True when nothing
    // more is owed to the user.
    virtual bool giveBackStale(const QString& savedUserSink) = 0;
    // Gives the default back to the user's sink and removes the filter; true when the user's
    // sink was given back.
    virtual bool handBack() = 0;
    // Waits for what a failure undoes to reach the server before a failed start lets go.
    virtual void finishUndoing() {}
    // Lets go of the server and of all that this run holds there.
    virtual void shutDown() = 0;
    // This run holds something at the server's end (PipeWire's context outlives the server's
    // absence; on PulseAudio the filter stays a listener of the shared connection).
    virtual bool hasContext() const = 0;
    // Sends m_gains to the filter.
    virtual void applyGains() = 0;
};
