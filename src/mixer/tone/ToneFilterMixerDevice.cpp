/*
 * Puts bass and treble sliders, and loudness, in front of a PulseAudio mixer by running a filter
 * sink that plays into the real one. Calls about other controls pass to the wrapped device, while
 * slider values stay here as 0..65535 and reach the filter in decibels through gains(). Volume
 * travels both ways: showVolume() copies the real sink's to the filter sink and derives loudness
 * from it, and applyVolume() carries one set on the filter sink back. m_toneActive decides whether
 * the sliders exist, and the inner device is opened before the filter starts and closed after it
 * stops.
 */
#include "mixer/tone/ToneFilterMixerDevice.h"

#include <pulse/volume.h>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

#include "mixer/MixerScaling.h"
#include "mixer/pulse/PulseMixerDevice.h"
#include "mixer/tone/PipeWireToneFilter.h"
#include "mixer/tone/PulseToneFilter.h"
#include "mixer/tone/ToneRouting.h"

namespace {

// What each of the stage's parameters is to the window: the speakers line's control of this
// kind, and where a start takes its value from; or none, for what the device sets by itself
// (loudness and its headroom follow the volume).
struct ToneSlider {
    MixerControlKind kind;
    uint32_t controlId;  // 0: no control
    int32_t ToneFilterStart::*start;
};
// Indexed by ToneParameter, so the rows keep that order. The last two have id 0, which the
// searches below skip, so their Volume kind never catches a request for the real volume.
constexpr ToneValues<ToneSlider> kSliders{{{
    {MixerControlKind::Bass, ToneFilterMixerDevice::kBassControlId, &ToneFilterStart::bass},
    {MixerControlKind::Treble, ToneFilterMixerDevice::kTrebleControlId, &ToneFilterStart::treble},
    {MixerControlKind::Volume, 0, nullptr},
    {MixerControlKind::Volume, 0, nullptr},
}}};
static_assert(std::all_of(kSliders.begin(), kSliders.end(),
                          [](const ToneSlider& s) {
                              return (s.controlId != 0) == (s.start != nullptr);
                          }),
              "every control of the line starts from the last run");
constexpr bool isSlider(ToneParameter p) {
    return kSliders[p].controlId != 0;
}
constexpr int kSliderCount = int(std::count_if(
    kSliders.begin(), kSliders.end(), [](const ToneSlider& s) { return s.controlId != 0; }));

void report(const QString& reason) {
    //: %1 says why, in a few words
    const QString line = QCoreApplication::translate(
        "ToneFilterMixerDevice", "Quillotrope: software treble and bass are off: %1.");
    std::fprintf(stderr, "%s\n", line.arg(reason).toLocal8Bit().constData());
}

}  // namespace

ToneFilterMixerDevice::ToneFilterMixerDevice(std::unique_ptr<PulseMixerDevice> inner,
                                             ToneFilterStart start, QObject* parent)
    : MixerDevice(parent),
      m_inner(std::move(inner)),
      m_savedUserSink(start.savedUserSink),
      m_enabled(start.enabled),
      m_loudness(start.loudness),
      m_loudnessReference(start.loudnessReference) {
    // Only the slider entries are filled. Loudness and headroom live in fields of their own and
    // stay 0 until a volume has been read.
    for (const ToneParameter p : kEveryToneParameter)
        if (isSlider(p)) m_values[p] = start.*kSliders[p].start;
    // Qt runs connections in the order they were made, so listeners hear of a change before
    // showVolume() copies it to the filter sink.
    connect(m_inner.get(), &MixerDevice::controlChanged, this, &MixerDevice::controlChanged);
    connect(m_inner.get(), &MixerDevice::lineChanged, this, &MixerDevice::lineChanged);
    // Whatever changes the real sink's volume is shown on the filter sink.
    connect(m_inner.get(), &MixerDevice::controlChanged, this, &ToneFilterMixerDevice::showVolume);
    connect(m_inner.get(), &MixerDevice::lineChanged, this, &ToneFilterMixerDevice::showVolume);
    connect(m_inner.get(), &MixerDevice::writeFailed, this, &MixerDevice::writeFailed);
}

ToneFilterMixerDevice::~ToneFilterMixerDevice() {
    close();
}

std::optional<ToneParameter> ToneFilterMixerDevice::parameterOf(uint32_t controlId) {
    for (const ToneParameter p : kEveryToneParameter)
        if (isSlider(p) && kSliders[p].controlId == controlId) return p;
    return std::nullopt;
}

std::unique_ptr<ToneFilter> ToneFilterMixerDevice::newFilter() const {
    // PipeWire's filter runs in a PipeWire context of its own; PulseAudio's shares the device's
    // connection.
    if (m_inner->isPipeWireServer()) return std::make_unique<PipeWireToneFilter>();
    return std::make_unique<PulseToneFilter>(m_inner->connection());
}

// Reuses the filter while the kind of server stays the same. Otherwise the old one is stopped
// before it is replaced, and the new one is connected before the caller starts it, so that a
// signal sent during start() is heard.
ToneFilter& ToneFilterMixerDevice::filter() {
    const bool pipeWire = m_inner->isPipeWireServer();
    if (m_filter && pipeWire == m_filterIsPipeWire) return *m_filter;
    if (m_filter) m_filter->stop();
    m_filterIsPipeWire = pipeWire;
    m_filter = newFilter();
    connect(m_filter.get(), &ToneFilter::gainsChanged, this, &ToneFilterMixerDevice::outsideGains);
    connect(m_filter.get(), &ToneFilter::userSinkChanged, this,
            &ToneFilterMixerDevice::keepUserSink);
    connect(m_filter.get(), &ToneFilter::playingSinkChanged, this,
            &ToneFilterMixerDevice::followPlayingSink);
    connect(m_filter.get(), &ToneFilter::failed, this, &ToneFilterMixerDevice::filterFailed);
    connect(m_filter.get(), &ToneFilter::movedElsewhere, this, &ToneFilterMixerDevice::filterMoved);
    connect(m_filter.get(), &ToneFilter::volumeSetOnFilter, this,
            &ToneFilterMixerDevice::applyVolume);
    return *m_filter;
}

void ToneFilterMixerDevice::restoreStaleDefault() {
    // A run that ended without giving the default back is owed it all the same, by a filter that
    // only gives it back.
    if (m_savedUserSink.isEmpty()) return;
    // This temporary filter has no signals connected, so the saved name is cleared here, and only
    // on success; otherwise it stays for the next attempt.
    if (newFilter()->giveBackStaleDefault(m_savedUserSink)) keepUserSink(QString());
}

// The full set goes out each time, so moving one slider also carries the current loudness and
// headroom.
ToneFilter::Gains ToneFilterMixerDevice::gains() const {
    ToneFilter::Gains g;
    for (const ToneParameter p : kEveryToneParameter)
        if (isSlider(p)) g[p] = ToneRouting::decibelsOfValue(m_values[p]);
    g[ToneParameter::Loudness] = m_loudnessDepth;
    g[ToneParameter::Headroom] = m_headroom;
    return g;
}

// Which filter fits depends on the server behind the inner device, so that is opened first. A
// filter that fails to start does not fail open(): the device then works without the sliders.
int ToneFilterMixerDevice::open(int id, bool asMidiOut) {
    close();
    const int result = m_inner->open(id, asMidiOut);
    if (result != MixerResult::Ok) return result;
    if (m_enabled)
        startFilter();
    else
        restoreStaleDefault();
    return MixerResult::Ok;
}

bool ToneFilterMixerDevice::startFilter() {
    ToneFilter& tone = filter();
    m_toneActive = tone.start(gains(), m_savedUserSink);
    if (!m_toneActive) {
        report(tone.errorString());
        restoreStaleDefault();
    }
    // The gains passed to start() may hold the loudness of an earlier volume. This reads the
    // volume as it is now and sends them again if they differ; after a failed start it returns at
    // once.
    showVolume();
    return m_toneActive;
}

// While the device is closed only the wish is kept, and open() acts on it. Listeners are told only
// when the sliders really come or go, so a failed start, or switching off a filter that was not
// running, stays silent.
void ToneFilterMixerDevice::setToneEnabled(bool on) {
    if (on == m_enabled) return;
    m_enabled = on;
    if (!isOpen()) return;
    if (on) {
        if (!startFilter()) return;
    } else {
        if (!m_toneActive) return;
        m_filter->stop();
        m_toneActive = false;
    }
    emit lineChanged();
}

// The filter stops before the inner device closes, because the PulseAudio filter works over that
// device's connection.
void ToneFilterMixerDevice::close() {
    if (m_filter) m_filter->stop();
    m_toneActive = false;
    m_inner->close();
}

bool ToneFilterMixerDevice::isOpen() const {
    return m_inner->isOpen();
}

MixerCaps ToneFilterMixerDevice::caps() const {
    return m_inner->caps();
}

int ToneFilterMixerDevice::destinationLine(int destination, MixerLineInfo& line) {
    const int result = m_inner->destinationLine(destination, line);
    if (result == MixerResult::Ok && m_toneActive) line.controls += kSliderCount;
    return result;
}

int ToneFilterMixerDevice::sourceLine(int destination, int source, MixerLineInfo& line) {
    return m_inner->sourceLine(destination, source, line);
}

// Answers for the sliders only on the speakers line and while the filter runs. Any other request,
// and a bass or treble one at other times, gets the inner device's answer.
int ToneFilterMixerDevice::findControl(uint32_t lineId, MixerControlKind kind,
                                       MixerControlInfo& control) {
    const auto slider = std::find_if(kSliders.begin(), kSliders.end(), [kind](const ToneSlider& s) {
        return s.controlId != 0 && s.kind == kind;
    });
    if (slider == kSliders.end() || !m_toneActive || lineId != PulseMixerDevice::kSpeakersLineId)
        return m_inner->findControl(lineId, kind, control);
    control = MixerControlInfo{};
    control.controlId = slider->controlId;
    control.uniform = true;  // one gain for every channel
    control.maximum = 65535;
    return MixerResult::Ok;
}

int ToneFilterMixerDevice::readValues(uint32_t controlId, std::span<int32_t> values) {
    const std::optional<ToneParameter> tone = parameterOf(controlId);
    if (!tone) return m_inner->readValues(controlId, values);
    // The id belongs to a slider, which does not exist while the filter is off, so it is refused
    // here and not passed on to a device that did not hand it out.
    if (!m_toneActive) return MixerResult::InvalControl;
    for (int32_t& v : values) v = m_values[*tone];
    return MixerResult::Ok;
}

bool ToneFilterMixerDevice::beyondMaximum(uint32_t controlId) const {
    return !parameterOf(controlId) && m_inner->beyondMaximum(controlId);
}

int ToneFilterMixerDevice::writeValues(uint32_t controlId, std::span<const int32_t> values) {
    const std::optional<ToneParameter> tone = parameterOf(controlId);
    if (!tone) {
        const int result = m_inner->writeValues(controlId, values);
        if (result == MixerResult::Ok) showVolume();
        return result;
    }
    if (!m_toneActive) return MixerResult::InvalControl;
    if (values.empty()) return MixerResult::InvalParam;
    // One gain serves all channels, so only the first value counts. It is stored at full
    // resolution, and only gains() rounds it to decibels.
    m_values[*tone] = std::clamp<int32_t>(values[0], 0, int32_t(MixerScaling::kFull));
    m_filter->setGains(gains());
    return MixerResult::Ok;
}

// Compared in decibels, so the filter echoing a gain does not shift a slider within its step:
// 33000 reads as 0 dB and stays 33000 when 0 dB is reported. A report of 3 dB moves it to 39532,
// the middle of that step.
void ToneFilterMixerDevice::outsideGains(ToneFilter::Gains now) {
    for (const ToneParameter p : kEveryToneParameter) {
        if (!isSlider(p) || ToneRouting::decibelsOfValue(m_values[p]) == now[p]) continue;
        m_values[p] = ToneRouting::valueOfDecibels(now[p]);
        emit controlChanged(kSliders[p].controlId);
    }
}

void ToneFilterMixerDevice::keepUserSink(const QString& sink) {
    m_savedUserSink = sink;
    emit userSinkChanged(sink);
}

void ToneFilterMixerDevice::followPlayingSink(const QString& sink) {
    // The inner device is pointed at the new sink before the signal goes out, so a listener that
    // reads the volume in response asks about that sink.
    m_inner->setFollowedSink(sink);
    emit playingSinkChanged(sink);
}

// Needs both the volume and the mute; if either cannot be read, the filter sink and the loudness
// stay as they were.
void ToneFilterMixerDevice::showVolume() {
    int32_t volume[2], mute[1];
    if (!m_toneActive ||
        m_inner->readValues(PulseMixerDevice::kVolumeControlId, volume) != MixerResult::Ok ||
        m_inner->readValues(PulseMixerDevice::kMuteControlId, mute) != MixerResult::Ok)
        return;
    ToneFilter::SinkVolume shown{{}, mute[0] != 0};
    for (int32_t v : volume)
        shown.channels.append(float(pa_sw_volume_to_linear(MixerScaling::mixerToPulse(v))));
    m_filter->showVolume(shown);
    followVolume(volume);
}

void ToneFilterMixerDevice::setLoudness(bool on, int referencePercent) {
    if (on == m_loudness && referencePercent == m_loudnessReference) return;
    m_loudness = on;
    m_loudnessReference = referencePercent;
    // The volume has not changed, but this path also recomputes depth and headroom. While the
    // filter is off it does nothing, and startFilter() picks up the stored settings later.
    showVolume();
}

// The louder channel counts: at -12 and -20 dB with a reference of 100 percent, the depth is 12.
// The headroom is 12 too if samples above full scale survive, else 0. Unchanged results are not
// sent again.
void ToneFilterMixerDevice::followVolume(const int32_t (&volume)[2]) {
    const int32_t loudest = std::max(volume[0], volume[1]);
    const ToneRouting::Loudness now =
        ToneRouting::loudnessAt(m_loudness, pa_sw_volume_to_dB(MixerScaling::mixerToPulse(loudest)),
                                m_loudnessReference, m_inner->keepsSamplesAboveFullScale());
    if (now.depth == m_loudnessDepth && now.headroom == m_headroom) return;
    m_loudnessDepth = now.depth;
    m_headroom = now.headroom;
    m_filter->setGains(gains());
}

void ToneFilterMixerDevice::applyVolume(const ToneFilter::SinkVolume& volume) {
    // One volume: the real sink applies what was set on the default sink, and the window hears
    // of it as of any change made on the real sink.
    if (volume.channels.isEmpty()) return;
    // A mono volume sets both sides, since a missing channel takes the first one's value. Channels
    // past the second are not read.
    const auto valueOf = [&](qsizetype channel) {
        return MixerScaling::pulseToMixer(
            pa_sw_volume_from_linear(volume.channels.value(channel, volume.channels.constFirst())));
    };
    const int32_t values[] = {valueOf(0), valueOf(1)};
    const int32_t mute[] = {volume.mute};
    // Written to the inner device directly: writeValues() of this class would call showVolume()
    // after the volume, while the old mute still stands.
    if (m_inner->writeValues(PulseMixerDevice::kVolumeControlId, values) == MixerResult::Ok)
        emit controlChanged(PulseMixerDevice::kVolumeControlId);
    if (m_inner->writeValues(PulseMixerDevice::kMuteControlId, mute) == MixerResult::Ok)
        emit controlChanged(PulseMixerDevice::kMuteControlId);
    // The signals emitted above are this object's own and do not lead to showVolume(), so it is
    // called here, even if a write failed.
    showVolume();  // what the real sink took: above full volume it holds full
}

void ToneFilterMixerDevice::filterFailed(const QString& reason) {
    // The sound goes to the user's sink untouched, and the sliders show that.
    report(reason);
    // Cleared before the signal, so listeners that query the line again find no sliders. m_enabled
    // stays set, so the next open() tries the filter again.
    m_toneActive = false;
    emit lineChanged();
}

QString ToneFilterMixerDevice::description() const {
    return m_inner->description();
}

QString ToneFilterMixerDevice::lastErrorString() const {
    return m_inner->lastErrorString();
}
