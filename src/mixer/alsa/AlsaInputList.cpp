/*
 * Presents the capture controls of one ALSA card as a list of inputs, and sets their mute and
 * level through ALSA's simple mixer interface. Card events and the list's own successful writes
 * both end in reread(), which rebuilds the list from the card and emits changed() only if
 * something differs. Controls are looked up by name for each request, as their pointers belong to
 * the open mixer. When the card goes away the mixer is closed, the list becomes empty and a timer
 * tries to open it again.
 */
#include "mixer/alsa/AlsaInputList.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "mixer/alsa/AlsaMixerDevice.h"
#include "mixer/alsa/AlsaMixerWatch.h"

namespace {

// How often a card that went away is looked for.
constexpr int kRetryMs = 1000;
// The input taken as current when the user has chosen none, or one that is not offered now.
const QString kCapture = QStringLiteral("Capture");

// Both a switch and a volume are required, because each input offered has to support setMuted()
// and setLevel().
bool isInput(snd_mixer_elem_t* e) {
    return snd_mixer_selem_is_active(e) && snd_mixer_selem_has_capture_switch(e) &&
           snd_mixer_selem_has_capture_volume(e);
}

// Serves as id and as shown name. Elements may share a name and differ by index, so "Capture" with
// index 1 becomes "Capture 1" and find() can tell them apart.
QString nameOf(snd_mixer_elem_t* e) {
    QString name = QString::fromUtf8(snd_mixer_selem_get_name(e));
    if (snd_mixer_selem_get_index(e) > 0)
        name += QStringLiteral(" %1").arg(snd_mixer_selem_get_index(e));
    return name;
}

std::vector<snd_mixer_selem_channel_id_t> channelsOf(snd_mixer_elem_t* e) {
    std::vector<snd_mixer_selem_channel_id_t> channels;
    for (int c = SND_MIXER_SCHN_FRONT_LEFT; c <= SND_MIXER_SCHN_LAST; ++c)
        if (snd_mixer_selem_has_capture_channel(e, snd_mixer_selem_channel_id_t(c)))
            channels.push_back(snd_mixer_selem_channel_id_t(c));
    // Keeps the result from being empty: isMuted() would take a control without channels for
    // muted, and setLevel() would write nothing.
    if (channels.empty()) channels.push_back(SND_MIXER_SCHN_MONO);
    return channels;
}

// A snapshot in the card's raw units, taken at construction. setLevel() relies on it not following
// the writes it makes.
struct Volume {
    long minimum = 0;
    long maximum = 0;
    std::vector<std::pair<snd_mixer_selem_channel_id_t, long>> channels;

    explicit Volume(snd_mixer_elem_t* e) {
        snd_mixer_selem_get_capture_volume_range(e, &minimum, &maximum);
        for (auto c : channelsOf(e)) {
            long v = minimum;
            snd_mixer_selem_get_capture_volume(e, c, &v);
            channels.emplace_back(c, v);
        }
    }
    long loudest() const {
        long loud = minimum;
        for (const auto& [c, v] : channels) loud = std::max(loud, v);
        return loud;
    }
    int percent() const {
        // An empty range would otherwise divide by zero.
        if (maximum <= minimum) return 0;
        return int(std::lround(double(loudest() - minimum) * 100.0 / double(maximum - minimum)));
    }
};

// Muted means that every channel's switch is off; one open channel still records. A switch that
// can't be read counts as on.
bool isMuted(snd_mixer_elem_t* e) {
    for (auto c : channelsOf(e)) {
        int on = 1;
        snd_mixer_selem_get_capture_switch(e, c, &on);
        if (on) return false;
    }
    return true;
}

}  // namespace

struct AlsaInputList::Impl {
    snd_mixer_t* mixer = nullptr;
    AlsaMixerWatch watcher;
    // The level last set on an input and the raw value it became: the card has fewer steps
    // than percent, and the level reads back as chosen while the card still holds that value.
    std::map<QString, std::pair<long, int>> written;

    // The pointer holds only while this mixer stays open, so don't keep it. Null also while the
    // card is away, which makes the requests below return false.
    snd_mixer_elem_t* find(const QString& id) const {
        if (!mixer) return nullptr;
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e; e = snd_mixer_elem_next(e))
            if (isInput(e) && nameOf(e) == id) return e;
        return nullptr;
    }
};

AlsaInputList::AlsaInputList(QString deviceName, QObject* parent)
    : InputList(parent), m_deviceName(std::move(deviceName)), d(std::make_unique<Impl>()) {
    m_retry.setParent(this);  // so that it is seen among the list's timers
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, &AlsaInputList::reconnect);
    connect(&d->watcher, &AlsaMixerWatch::activated, this, &AlsaInputList::handleEvents);
    if (attach()) reread();
}

AlsaInputList::~AlsaInputList() {
    detach();
}

// Overwrites the mixer handle, so call it only while none is held, as after detach().
bool AlsaInputList::attach() {
    snd_mixer_t* m = nullptr;
    if (AlsaMixerDevice::openMixer(m_deviceName, &m) != MixerResult::Ok) return false;
    d->mixer = m;
    d->watcher.watch(m);
    return true;
}

void AlsaInputList::detach() {
    // The watcher listens on the mixer's descriptors, so it stops before they are closed.
    d->watcher.stop();
    if (d->mixer) snd_mixer_close(d->mixer);
    d->mixer = nullptr;
}

void AlsaInputList::setDevice(const QString& deviceName) {
    if (deviceName == m_deviceName) return;
    detach();
    m_retry.stop();
    m_deviceName = deviceName;
    // The chosen name and the remembered raw values belong to the old card; on another range the
    // same raw value would mean another level.
    m_chosen.clear();
    d->written.clear();
    attach();
    reread();
}

void AlsaInputList::handleEvents() {
    if (!d->mixer) return;
    if (d->watcher.hungUp() || snd_mixer_handle_events(d->mixer) < 0) {
        // Its descriptors would stay readable: stop listening and look for it once a second.
        detach();
        m_retry.start();
    }
    // After a detach this publishes an empty list. The choice and the remembered levels are kept,
    // so they apply again once the card is back.
    reread();
}

void AlsaInputList::reconnect() {
    if (!attach()) return;
    m_retry.stop();
    reread();
}

void AlsaInputList::reread() {
    QList<MixerInput> inputs;
    if (d->mixer) {
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(d->mixer); e; e = snd_mixer_elem_next(e)) {
            if (!isInput(e)) continue;
            MixerInput input{nameOf(e), nameOf(e), isMuted(e), 0};
            const Volume volume(e);
            const auto w = d->written.find(input.id);
            // With a range of 0..31, a level of 50 is written as raw 16, which alone would read
            // back as 52. While the loudest channel is still at 16 the list shows 50; moved
            // elsewhere to 20, it shows 65.
            input.level = w != d->written.end() && w->second.first == volume.loudest()
                              ? w->second.second
                              : volume.percent();
            inputs.append(input);
        }
    }
    const auto offered = [&inputs](const QString& id) {
        return std::any_of(inputs.begin(), inputs.end(),
                           [&id](const MixerInput& i) { return i.id == id; });
    };
    QString current;
    if (offered(m_chosen))
        current = m_chosen;
    else if (offered(kCapture))
        current = kCapture;
    else if (!inputs.isEmpty())
        current = inputs.first().id;
    // Also absorbs the card's event for a write of our own, which the setter's reread() has
    // already reported.
    if (inputs == m_inputs && current == m_current) return;
    m_inputs = std::move(inputs);
    m_current = std::move(current);
    emit changed();
}

// Changes nothing on the card; it only records which input is current.
bool AlsaInputList::choose(const QString& id) {
    if (!d->find(id)) return false;
    m_chosen = id;
    reread();
    return true;
}

bool AlsaInputList::setMuted(const QString& id, bool muted) {
    snd_mixer_elem_t* e = d->find(id);
    if (!e || snd_mixer_selem_set_capture_switch_all(e, muted ? 0 : 1) < 0) return false;
    reread();
    return true;
}

bool AlsaInputList::setLevel(const QString& id, int percent) {
    snd_mixer_elem_t* e = d->find(id);
    if (!e) return false;
    percent = std::clamp(percent, 0, 100);
    const Volume volume(e);
    const long span = volume.maximum - volume.minimum;
    const long target = volume.minimum + std::lround(double(span) * percent / 100.0);
    const long loudest = volume.loudest();
    // The other channels keep their share of the loudest one; all silent, all take the level.
    for (const auto& [channel, value] : volume.channels) {
        // With a range of 0..31, channels at 20 and 10 and a level of 50, the target is 16: the
        // loudest gets 16, the other 10 * 16 / 20 = 8. Level 0 brings all to the minimum, so the
        // balance is lost and the next level sets them alike.
        const long v = loudest > volume.minimum
                           ? volume.minimum + std::lround(double(value - volume.minimum) *
                                                          double(target - volume.minimum) /
                                                          double(loudest - volume.minimum))
                           : target;
        if (snd_mixer_selem_set_capture_volume(e, channel, v) < 0) {
            // Earlier channels may have been written already, so the remembered level is dropped
            // and the list shows what the card holds now.
            d->written.erase(id);
            reread();
            return false;
        }
    }
    // The loudest channel was given exactly the target, which is what reread() compares; this has
    // to be stored before it runs.
    d->written[id] = {target, percent};
    reread();
    return true;
}
