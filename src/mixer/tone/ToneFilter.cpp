/*
 * Runs the part of a tone filter that does not depend on the sound server: start, stop, giving
 * back a stale default, and choosing the real sink to play into. start() resets the run's state
 * and then drives the subclass through connectServer() and awaitFilter(). The subclass calls
 * route() as reports change, and route() moves the stream and announces changes. Both m_stopping
 * and m_failedForGood make route() return at once; start() clears them.
 */
#include "mixer/tone/ToneFilter.h"

#include <QCoreApplication>
#include <cmath>
#include <utility>

#include "mixer/tone/ToneRouting.h"

namespace {

constexpr int kRetryMs = 1000;

}  // namespace

// Built on first use and never changed, so a caller may hold the reference, as route() does.
const QString& ToneFilter::sinkName() {
    static const QString name = QStringLiteral("quillotrope_tone");
    return name;
}

QString ToneFilter::filterOfAnotherCopy(qint64 pid) {
    return QCoreApplication::translate("ToneFilter",
                                       "another copy of Quillotrope (process %1) runs its filter")
        .arg(pid);
}

QString ToneFilter::filterOfSilentCopy(qint64 pid) {
    return QCoreApplication::translate("ToneFilter",
                                       "a filter is left alone whose copy of Quillotrope (process "
                                       "%1) runs but does not answer")
        .arg(pid);
}

QString ToneFilter::sinkOfAnotherProgram() {
    return QCoreApplication::translate("ToneFilter", "another sink is named %1").arg(sinkName());
}

ToneFilter::ToneFilter(int gainSpacingMs, QObject* parent)
    : QObject(parent), m_gainSend(gainSpacingMs, [this] { applyGains(); }) {
    // One tick per start of the timer: a reconnect() that fails has to start it again to get
    // another try.
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] { reconnect(); });
}

bool ToneFilter::start(Gains gains, const QString& savedUserSink) {
    stop();  // the load takes the gains: nothing more is owed
    m_gains = gains;
    // Set after stop(), which may empty m_chosen, and assigned directly, so userSinkChanged does
    // not fire for a name the caller has just passed in.
    m_chosen = savedUserSink;
    m_playing.clear();
    m_error.clear();
    m_stopping = m_failedForGood = m_inAnotherCopy = false;
    m_wantFilter = m_firstLook = true;
    if (connectServer() && awaitFilter(kStartTimeoutMs)) {
        m_running = true;
        return true;
    }
    const QString error = m_error;
    // Set before the waiting below, so that a report arriving meanwhile cannot make route() take
    // the default again. m_error is put back last because the subclass's steps may write to it.
    m_stopping = true;
    finishUndoing();
    shutDown();
    m_error = error;
    return false;
}

void ToneFilter::stop() {
    m_retry.stop();
    m_gainSend.cancel();
    bool gaveBack = false;
    if (hasContext()) {
        m_stopping = true;
        gaveBack = handBack();
        shutDown();
    }
    // With the server away nothing was handed back: the user's sink stays kept for later.
    m_running = false;
    // Emits only if a sink was playing, so a second stop() says nothing here.
    setPlayingSink(QString());
    if (gaveBack) setChosenSink(QString());
}

bool ToneFilter::giveBackStaleDefault(const QString& savedUserSink) {
    m_wantFilter = false;
    m_firstLook = true;
    m_chosen = savedUserSink;
    // Each step runs only if the one before succeeded, but shutDown() below runs either way.
    const bool done =
        connectServer() && awaitSinks(kStartTimeoutMs) && giveBackStale(savedUserSink);
    m_stopping = true;
    shutDown();
    return done;
}

void ToneFilter::route(Server& server) {
    if (m_stopping || m_failedForGood || !server.mayRoute()) return;
    const Server::Report r = server.report();
    const QString& own = sinkName();
    // Only the first report past the guard goes to firstChoice(), which also weighs the current
    // default and the sinks present. std::exchange clears the flag in the same step.
    setChosenSink(  // kept before the default changes hands
        std::exchange(m_firstLook, false)
            ? ToneRouting::firstChoice(r.configured, m_chosen, r.current, r.sinks, own)
            : ToneRouting::chosenSink(r.configured, m_chosen, own));
    const QString next = ToneRouting::playingSink(m_chosen, m_playing, r.current, r.sinks, own);
    // While no real sink is there (a server coming back) the filter waits where it was; one that
    // has not played yet waits for a sink too, unless the server can place it meanwhile.
    if (next.isEmpty() && (!m_playing.isEmpty() || !server.loadsWithoutSink())) return;
    // On false m_playing stays as it was, and the next route() goes through the steps again.
    if (!server.loaded(next)) return;
    // The stream moves before the filter becomes the default, so applications are not sent to a
    // filter still playing into the old sink.
    server.playInto(next);
    setPlayingSink(next);
    server.makeDefault();
}

bool ToneFilter::isStarted() const {
    return m_running && !m_failedForGood;
}

QString ToneFilter::errorString() const {
    return m_error;
}

void ToneFilter::setGains(Gains gains) {
    if (gains == m_gains) return;
    m_gains = gains;
    // The send calls applyGains(), which reads m_gains at that moment, so a delayed send carries
    // the latest value.
    m_gainSend.request();
}

ToneFilter::Gains ToneFilter::gains() const {
    return m_gains;
}

QString ToneFilter::playingSink() const {
    return m_playing;
}

void ToneFilter::setChosenSink(const QString& sink) {
    if (sink == m_chosen) return;
    m_chosen = sink;
    emit userSinkChanged(m_chosen);
}

void ToneFilter::setPlayingSink(const QString& sink) {
    if (sink == m_playing) return;
    m_playing = sink;
    emit playingSinkChanged(m_playing);
}

// The return value lets a caller report the failure once, however many errors follow.
bool ToneFilter::noteFailure(const QString& reason) {
    if (m_failedForGood) return false;
    m_failedForGood = true;
    m_error = reason;
    return true;
}

// With a tolerance of 0.00001, 0.5 and 0.500005 are the same volume, while 0.5 and 0.50002 differ.
bool ToneFilter::SinkVolume::sameAs(const SinkVolume& other) const {
    if (mute != other.mute || channels.size() != other.channels.size()) return false;
    for (qsizetype i = 0; i < channels.size(); ++i)
        if (std::abs(channels[i] - other.channels[i]) > kTolerance) return false;
    return true;
}
