/*
 * Shows one ALSA mixer as a single speakers line with source lines behind it, whose volumes, mutes
 * and tones are reached by numeric ids. Opening loads the card's elements and gives each a role;
 * its position in the element list then becomes part of its control id, so ids hold only until the
 * device is closed. Reads and writes turn an id back into an element and convert between the
 * mixer's scale and the card's raw steps. Socket notifiers report outside changes by comparing
 * fresh readings with the last ones stored, which writes update too, so a write made here is not
 * announced.
 */
#include "mixer/AlsaMixerDevice.h"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <vector>

#include "mixer/MixerScaling.h"

namespace {

// Source lines are numbered upwards from here: source 0 is 0x10001, source 1 is 0x10002.
constexpr uint32_t kSpeakersLineId = 0x10000;
// These codes fill the low three bits of a control id, so a new one has to stay below 8.
constexpr uint32_t kVolumeCode = 1;
constexpr uint32_t kMuteCode = 2;
constexpr int kProductNameLength = 31;

// alsa-lib prints its complaints to stderr unless told otherwise.
void silentErrorHandler(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsa() {
    // The handler is global to alsa-lib, so a static initialiser installs it once however many
    // devices are made.
    static const bool once = [] {
        snd_lib_error_set_handler(silentErrorHandler);
        return true;
    }();
    (void)once;
}

// Takes alsa-lib's negative errno style and turns the sign, so -ENODEV is matched as ENODEV. The
// first group covers a device or stream that can no longer be used, which callers see as a dead
// handle.
int resultOf(int error) {
    switch (-error) {
        case 0:
            return MixerResult::Ok;
        case ENODEV:
        case ENXIO:
        case EBADFD:
        case EPIPE:
        case ESHUTDOWN:
            return MixerResult::InvalHandle;
        case EINVAL:
        case ERANGE:
            return MixerResult::InvalValue;
        case ENOMEM:
            return MixerResult::NoMem;
        case EBUSY:
            return 4;  // device already allocated
        default:
            return MixerResult::Error;
    }
}

bool isLeft(snd_mixer_selem_channel_id_t c) {
    return c == SND_MIXER_SCHN_FRONT_LEFT || c == SND_MIXER_SCHN_REAR_LEFT ||
           c == SND_MIXER_SCHN_SIDE_LEFT;
}

bool isRight(snd_mixer_selem_channel_id_t c) {
    return c == SND_MIXER_SCHN_FRONT_RIGHT || c == SND_MIXER_SCHN_REAR_RIGHT ||
           c == SND_MIXER_SCHN_SIDE_RIGHT;
}

// An element whose one volume serves capture and playback together counts as playback as well.
bool isPlayback(snd_mixer_elem_t* e) {
    return snd_mixer_selem_has_playback_volume(e) || snd_mixer_selem_has_playback_switch(e) ||
           snd_mixer_selem_has_common_volume(e);
}

bool hasVolume(snd_mixer_elem_t* e) {
    return snd_mixer_selem_has_playback_volume(e) || snd_mixer_selem_has_common_volume(e);
}

bool hasSwitch(snd_mixer_elem_t* e) {
    return snd_mixer_selem_has_playback_switch(e) || snd_mixer_selem_has_common_switch(e);
}

enum class Tone { None, Treble, Bass };

// Matches the whole name, not a prefix: scan() names a second "Bass" element "Bass 1", which is no
// tone here and so can become a source line or even the master.
Tone toneOf(const QString& name) {
    if (name.compare("Treble", Qt::CaseInsensitive) == 0 ||
        name.compare("Tone Control - Treble", Qt::CaseInsensitive) == 0)
        return Tone::Treble;
    if (name.compare("Bass", Qt::CaseInsensitive) == 0 ||
        name.compare("Tone Control - Bass", Qt::CaseInsensitive) == 0)
        return Tone::Bass;
    return Tone::None;
}

struct Element {
    snd_mixer_elem_t* elem = nullptr;
    QString name;
    bool volume = false;
    bool switched = false;
    // The card's own volume range; both stay 0 for an element without a volume.
    long minimum = 0;
    long maximum = 0;
    std::vector<snd_mixer_selem_channel_id_t> channels;  // playback channels present
    int lineChannels = 1;                                // 1 or 2, as the component sees it
    bool volumeUniform = true;
    bool switchUniform = true;
    // Last values seen, for telling real changes from echoes.
    std::array<int32_t, 2> lastVolume{};
    std::array<int32_t, 2> lastMute{};

    // Without a front left channel the first one present stands in, and mono when there is none.
    snd_mixer_selem_channel_id_t leftChannel() const {
        for (auto c : channels)
            if (c == SND_MIXER_SCHN_FRONT_LEFT) return c;
        return channels.empty() ? SND_MIXER_SCHN_MONO : channels.front();
    }
    snd_mixer_selem_channel_id_t rightChannel() const {
        for (auto c : channels)
            if (c == SND_MIXER_SCHN_FRONT_RIGHT) return c;
        // The second channel if there is one, else the only one: with one channel the index is
        // min(1, 0) = 0, so left and right both read it.
        return channels.empty() ? SND_MIXER_SCHN_MONO
                                : channels[std::min<size_t>(1, channels.size() - 1)];
    }

    // What was last written, so that a value reads back as written while the device still
    // holds the raw value it became (the device has fewer steps than 0..65535).
    std::array<int32_t, 2> writtenVolume{};
    std::array<long, 2> writtenRaw{-1, -1};
    // Says whether writtenRaw means anything; -1 alone could not, since a raw range may include
    // negative levels.
    bool written = false;

    std::array<int32_t, 2> readVolume() const {
        // A channel that cannot be read counts as being at its minimum. Each side is compared with
        // its own written raw value, so when another program moves only the right channel, the
        // left still reads back exactly as written.
        long raw[2] = {minimum, minimum};
        snd_mixer_selem_get_playback_volume(elem, leftChannel(), &raw[0]);
        snd_mixer_selem_get_playback_volume(elem, rightChannel(), &raw[1]);
        std::array<int32_t, 2> v;
        for (int i = 0; i < 2; ++i)
            v[size_t(i)] = written && raw[i] == writtenRaw[size_t(i)]
                               ? writtenVolume[size_t(i)]
                               : MixerScaling::rawToMixer(raw[i], minimum, maximum);
        return v;
    }
    // ALSA's switch is 1 when sound passes and a mute is 1 when it does not, so the value is
    // turned round. A switch that cannot be read counts as not muted.
    std::array<int32_t, 2> readMute() const {
        int left = 1, right = 1;
        snd_mixer_selem_get_playback_switch(elem, leftChannel(), &left);
        snd_mixer_selem_get_playback_switch(elem, rightChannel(), &right);
        return {left ? 0 : 1, right ? 0 : 1};
    }
};

}  // namespace

// The roles and the sources are indexes into elements, and control ids are built from the same
// indexes, so the list must keep its order from scan() until release().
struct AlsaMixerDevice::Impl {
    snd_mixer_t* mixer = nullptr;
    std::vector<Element> elements;
    int master = -1;
    int treble = -1;
    int bass = -1;
    std::vector<int> sources;  // element indexes of the source lines
    QString productName;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
    bool gone = false;  // the device reported that it went away

    // Element 0 has volume 9 and mute 10; element 2 has mute (2 + 1) * 8 + 2 = 26. The added 1
    // keeps ids below 8 free, so that 0 is never a valid control.
    static uint32_t controlId(int element, uint32_t code) {
        return (uint32_t(element) + 1) * 8 + code;
    }
    // Undoes controlId(): 26 gives index 3 and code 2, hence elements[2]. The code is handed back
    // unchecked, so callers must refuse those they don't know. The pointer holds until the
    // elements are cleared.
    Element* elementOf(uint32_t id, uint32_t* code) {
        const uint32_t index = id / 8;
        *code = id % 8;
        if (index == 0 || index > elements.size()) return nullptr;
        return &elements[index - 1];
    }
    // Gives a negative number for a line that does not exist: -1 when there is no master, -2 for
    // an unknown id.
    int lineElement(uint32_t lineId) const {
        if (lineId == kSpeakersLineId) return master;
        const uint32_t s = lineId - kSpeakersLineId - 1;
        // For an id below the first source line the unsigned subtraction wraps round to a huge
        // number, so the id itself is compared too.
        if (lineId <= kSpeakersLineId || s >= sources.size()) return -2;
        return sources[s];
    }

    void scan() {
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e; e = snd_mixer_elem_next(e)) {
            if (!snd_mixer_selem_is_active(e) || !isPlayback(e)) continue;
            Element el;
            el.elem = e;
            el.name = QString::fromUtf8(snd_mixer_selem_get_name(e));
            if (snd_mixer_selem_get_index(e) > 0)
                el.name += QString(" %1").arg(snd_mixer_selem_get_index(e));
            el.volume = hasVolume(e);
            el.switched = hasSwitch(e);
            if (el.volume) snd_mixer_selem_get_playback_volume_range(e, &el.minimum, &el.maximum);
            for (int c = SND_MIXER_SCHN_FRONT_LEFT; c <= SND_MIXER_SCHN_LAST; ++c) {
                const auto channel = snd_mixer_selem_channel_id_t(c);
                if (snd_mixer_selem_has_playback_channel(e, channel))
                    el.channels.push_back(channel);
            }
            const bool mono = snd_mixer_selem_is_playback_mono(e) || el.channels.size() < 2;
            el.lineChannels = mono ? 1 : 2;
            // Uniform means that one value moves all channels: a mono element, joined channels, or
            // a volume shared with capture.
            el.volumeUniform =
                mono || snd_mixer_selem_has_playback_volume_joined(e) ||
                (!snd_mixer_selem_has_playback_volume(e) && snd_mixer_selem_has_common_volume(e));
            el.switchUniform = mono || snd_mixer_selem_has_playback_switch_joined(e);
            // Taking the present values as already seen keeps the first event from reporting every
            // control as changed.
            if (el.volume) el.lastVolume = el.readVolume();
            if (el.switched) el.lastMute = el.readMute();
            elements.push_back(el);
        }
        // The first element that fits a role keeps it, and it must have a volume. With Master,
        // Bass, PCM and Mic in this order, master is 0, bass is 1 and the sources become 2 and 3.
        for (size_t i = 0; i < elements.size(); ++i) {
            const Tone tone = toneOf(elements[i].name);
            if (tone == Tone::Treble && treble < 0 && elements[i].volume) treble = int(i);
            if (tone == Tone::Bass && bass < 0 && elements[i].volume) bass = int(i);
            if (elements[i].name == "Master" && elements[i].volume && master < 0) master = int(i);
        }
        // Without a usable "Master" the first element with a volume that is not a tone takes its
        // place; the loop ends as soon as one is found.
        for (size_t i = 0; i < elements.size() && master < 0; ++i)
            if (elements[i].volume && toneOf(elements[i].name) == Tone::None) master = int(i);
        // An element with only a switch becomes a source too. A spare tone element, such as "Tone
        // Control - Bass" beside "Bass", gets no line at all.
        for (size_t i = 0; i < elements.size(); ++i)
            if (int(i) != master && int(i) != treble && int(i) != bass &&
                toneOf(elements[i].name) == Tone::None)
                sources.push_back(int(i));
    }

    void readProductName(const QString& device) {
        snd_hctl_t* hctl = nullptr;
        // The device's name stands in when the card cannot be asked or gives an empty name.
        productName = device;
        if (snd_mixer_get_hctl(mixer, device.toLocal8Bit().constData(), &hctl) < 0) return;
        snd_ctl_card_info_t* info;
        // This memory lies on the stack until the function returns, so it is not freed and its
        // name is copied into a QString.
        snd_ctl_card_info_alloca(&info);
        if (snd_ctl_card_info(snd_hctl_ctl(hctl), info) == 0) {
            const QString name = QString::fromUtf8(snd_ctl_card_info_get_name(info));
            if (!name.isEmpty()) productName = name;
        }
        productName = productName.left(kProductNameLength);
    }

    // May be called when nothing is open. The notifiers go first because they watch descriptors
    // that closing the mixer closes, and the element pointers belong to the mixer, so they are
    // dropped with it.
    void release() {
        notifiers.clear();
        if (mixer) snd_mixer_close(mixer);
        mixer = nullptr;
        elements.clear();
        sources.clear();
        master = treble = bass = -1;
        gone = false;
    }
};

AlsaMixerDevice::AlsaMixerDevice(QString deviceName, QObject* parent)
    : MixerDevice(parent), m_deviceName(std::move(deviceName)), d(std::make_unique<Impl>()) {
    silenceAlsa();
}

AlsaMixerDevice::~AlsaMixerDevice() {
    d->release();
}

// Goes by the start of the name, ignoring case, so numbered elements such as "PCM 1" match too.
// "Aux" counts as a line input; Auxiliary is what remains for names that match nothing.
MixerLineType AlsaMixerDevice::sourceTypeOf(const QString& name) {
    auto starts = [&name](const char* prefix) {
        return name.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
    };
    if (starts("Synth") || starts("MIDI") || starts("FM")) return MixerLineType::Synthesizer;
    if (starts("PCM") || starts("Wave")) return MixerLineType::WaveOut;
    if (starts("CD")) return MixerLineType::CompactDisc;
    if (starts("Line") || starts("Aux")) return MixerLineType::LineIn;
    if (starts("Mic")) return MixerLineType::Microphone;
    return MixerLineType::Auxiliary;
}

// Closes what was open before it checks the id, so a failed call leaves the device closed. There
// is one device, number 0; -1 is accepted only when it is opened as a MIDI output.
int AlsaMixerDevice::open(int id, bool asMidiOut) {
    close();
    if (asMidiOut ? (id != 0 && id != -1) : id != 0) return MixerResult::BadDeviceId;
    const QByteArray device = m_deviceName.toLocal8Bit();
    if (int err = snd_mixer_open(&d->mixer, 0); err < 0) {
        d->mixer = nullptr;
        return resultOf(err);
    }
    if (snd_mixer_attach(d->mixer, device.constData()) < 0) {
        d->release();
        return MixerResult::BadDeviceId;
    }
    // The elements exist only once the simple element class is registered and the mixer loaded, so
    // scan() has to come after this.
    if (snd_mixer_selem_register(d->mixer, nullptr, nullptr) < 0 || snd_mixer_load(d->mixer) < 0) {
        d->release();
        return MixerResult::NotEnabled;
    }
    d->readProductName(m_deviceName);
    d->scan();

    // A probe wants only the elements, and so needs no notifiers.
    if (!m_listen) return MixerResult::Ok;
    const int count = snd_mixer_poll_descriptors_count(d->mixer);
    // A negative count is an error code; without the max it would become an enormous size. A
    // negative result from the next call just leaves the loop below without a turn.
    std::vector<pollfd> fds(size_t(std::max(count, 0)));
    const int filled =
        fds.empty() ? 0 : snd_mixer_poll_descriptors(d->mixer, fds.data(), unsigned(fds.size()));
    for (int i = 0; i < filled; ++i) {
        if (!(fds[size_t(i)].events & POLLIN)) continue;
        auto notifier = std::make_unique<QSocketNotifier>(fds[size_t(i)].fd, QSocketNotifier::Read);
        connect(notifier.get(), &QSocketNotifier::activated, this, &AlsaMixerDevice::handleEvents);
        d->notifiers.push_back(std::move(notifier));
    }
    return MixerResult::Ok;
}

void AlsaMixerDevice::close() {
    d->release();
}

bool AlsaMixerDevice::isOpen() const {
    return d->mixer != nullptr;
}

// Handling the events brings alsa-lib's stored values up to date, so it comes before any reading.
// The elements are then all compared, since the notifier does not tell which one changed.
void AlsaMixerDevice::handleEvents() {
    if (!d->mixer) return;
    if (snd_mixer_handle_events(d->mixer) < 0) {
        // The device went away: stop listening (its descriptors would stay readable) and let
        // the next write report it.
        d->gone = true;
        d->notifiers.clear();
        return;
    }
    for (size_t i = 0; i < d->elements.size(); ++i) {
        Element& el = d->elements[i];
        if (el.volume) {
            const auto now = el.readVolume();
            if (now != el.lastVolume) {
                // Stored before the signal goes out, so that a slot which leads back here does not
                // meet the same change again.
                el.lastVolume = now;
                emit controlChanged(Impl::controlId(int(i), kVolumeCode));
            }
        }
        if (el.switched) {
            const auto now = el.readMute();
            if (now != el.lastMute) {
                el.lastMute = now;
                emit controlChanged(Impl::controlId(int(i), kMuteCode));
            }
        }
    }
}

MixerCaps AlsaMixerDevice::caps() const {
    if (!d->mixer) return {};
    return MixerCaps{d->productName, d->master >= 0 ? 1 : 0};
}

int AlsaMixerDevice::destinationLine(int destination, MixerLineInfo& line) {
    if (!d->mixer) return MixerResult::InvalHandle;
    if (destination != 0 || d->master < 0) return MixerResult::InvalLine;
    const Element& el = d->elements[size_t(d->master)];
    line = MixerLineInfo{};
    line.type = MixerLineType::Speakers;
    line.lineId = kSpeakersLineId;
    line.channels = el.lineChannels;
    line.connections = int(d->sources.size());
    // Treble and bass are elements of their own but are offered on the speakers line: a master
    // with volume and switch plus a bass makes 3 controls.
    line.controls = int(el.volume) + int(el.switched) + int(d->treble >= 0) + int(d->bass >= 0);
    line.name = el.name;
    return MixerResult::Ok;
}

int AlsaMixerDevice::sourceLine(int destination, int source, MixerLineInfo& line) {
    if (!d->mixer) return MixerResult::InvalHandle;
    if (destination != 0 || d->master < 0 || source < 0 || size_t(source) >= d->sources.size())
        return MixerResult::InvalLine;
    const Element& el = d->elements[size_t(d->sources[size_t(source)])];
    line = MixerLineInfo{};
    line.type = sourceTypeOf(el.name);
    // lineElement() reverses this sum, so the two must change together.
    line.lineId = kSpeakersLineId + 1 + uint32_t(source);
    line.channels = el.lineChannels;
    line.controls = int(el.volume) + int(el.switched);
    line.name = el.name;
    return MixerResult::Ok;
}

// Kinds other than mute, treble and bass are looked up as a volume. The control is filled in only
// on success.
int AlsaMixerDevice::findControl(uint32_t lineId, MixerControlKind kind,
                                 MixerControlInfo& control) {
    if (!d->mixer) return MixerResult::InvalHandle;
    const int lineElement = d->lineElement(lineId);
    if (lineElement < 0) return MixerResult::InvalLine;
    int element = lineElement;
    uint32_t code = kVolumeCode;
    if (kind == MixerControlKind::Mute) code = kMuteCode;
    // A tone control is the volume of another element, so its id names that element and not the
    // master; the code stays kVolumeCode.
    if (kind == MixerControlKind::Treble || kind == MixerControlKind::Bass) {
        if (lineId != kSpeakersLineId) return MixerResult::InvalControl;
        element = kind == MixerControlKind::Treble ? d->treble : d->bass;
        if (element < 0) return MixerResult::InvalControl;
    }
    const Element& el = d->elements[size_t(element)];
    if (code == kVolumeCode ? !el.volume : !el.switched) return MixerResult::InvalControl;
    control = MixerControlInfo{};
    control.controlId = Impl::controlId(element, code);
    control.uniform = code == kVolumeCode ? el.volumeUniform : el.switchUniform;
    control.maximum = code == kVolumeCode ? int32_t(MixerScaling::kFull) : 1;
    return MixerResult::Ok;
}

int AlsaMixerDevice::readValues(uint32_t controlId, std::span<int32_t> values) {
    if (!d->mixer) return MixerResult::InvalHandle;
    if (d->gone) return MixerResult::InvalHandle;
    uint32_t code = 0;
    const Element* el = d->elementOf(controlId, &code);
    // The last branch refuses the codes that are neither volume nor mute: id 8 finds element 0 but
    // has code 0.
    if (!el || (code == kVolumeCode ? !el->volume : code == kMuteCode ? !el->switched : true))
        return MixerResult::InvalControl;
    const auto v = code == kVolumeCode ? el->readVolume() : el->readMute();
    // There are at most two values to give, left and right; further places are set to 0.
    for (size_t i = 0; i < values.size(); ++i) values[i] = i < 2 ? v[i] : 0;
    return MixerResult::Ok;
}

int AlsaMixerDevice::writeValues(uint32_t controlId, std::span<const int32_t> values) {
    if (!d->mixer) return MixerResult::InvalHandle;
    if (d->gone) return MixerResult::InvalHandle;
    if (values.empty()) return MixerResult::InvalParam;
    uint32_t code = 0;
    Element* el = d->elementOf(controlId, &code);
    if (!el || (code == kVolumeCode ? !el->volume : code == kMuteCode ? !el->switched : true))
        return MixerResult::InvalControl;
    // A line with one channel takes the first value and ignores the rest.
    const bool one = values.size() == 1 || el->lineChannels == 1;
    // Volumes are held to the scale, so -5 becomes 0, and any mute value other than 0 becomes 1.
    auto level = [code](int32_t v) {
        return code == kVolumeCode ? std::clamp<int32_t>(v, 0, int32_t(MixerScaling::kFull))
                                   : int32_t(v != 0);
    };
    const int32_t left = level(values[0]);
    const int32_t right = one ? left : level(values[1]);
    // One element write when every channel gets the same value (each per-channel set is a
    // write of the whole element).
    const bool same = one || left == right;
    int err = 0;
    if (code == kVolumeCode) {
        auto raw = [el](int32_t v) {
            return MixerScaling::mixerToRaw(v, el->minimum, el->maximum);
        };
        if (same) {
            err = snd_mixer_selem_set_playback_volume_all(el->elem, raw(left));
        } else {
            for (auto c : el->channels) {
                // A channel on neither side, such as a centre, follows the louder one: 20000 left
                // and 50000 right give it 50000. A failure ends the loop, and the channels set
                // before it keep their new level.
                const int32_t v = isLeft(c) ? left : isRight(c) ? right : std::max(left, right);
                if ((err = snd_mixer_selem_set_playback_volume(el->elem, c, raw(v))) < 0) break;
            }
        }
        if (err >= 0) {
            el->written = true;
            el->writtenVolume = {left, right};
            el->writtenRaw = {raw(left), raw(right)};
            // Read after the written values are stored, so it holds them as written and the event
            // this write causes finds no difference.
            el->lastVolume = el->readVolume();
        } else {
            // After a failure it is not known which channels moved, so readings come from the
            // device's raw values again.
            el->written = false;
        }
    } else {
        if (same) {
            err = snd_mixer_selem_set_playback_switch_all(el->elem, left ? 0 : 1);
        } else {
            for (auto c : el->channels) {
                // A channel on neither side is muted only when both sides are, so it sounds as
                // long as one of them does.
                const bool mute = isLeft(c) ? left : isRight(c) ? right : (left && right);
                if ((err = snd_mixer_selem_set_playback_switch(el->elem, c, mute ? 0 : 1)) < 0)
                    break;
            }
        }
        // Left alone on failure, so a switch that did change is still reported by the next event.
        if (err >= 0) el->lastMute = el->readMute();
    }
    return err < 0 ? resultOf(err) : MixerResult::Ok;
}

// True when the card has a volume that is not a tone, for only then does scan() find a master. The
// probe closes its mixer as it goes out of scope.
bool AlsaMixerDevice::hasPlaybackControls(const QString& deviceName) {
    silenceAlsa();
    AlsaMixerDevice probe(deviceName);
    probe.m_listen = false;
    if (probe.open(0, false) != MixerResult::Ok) return false;
    return probe.d->master >= 0;
}

int AlsaMixerDevice::kernelCardsWithPlayback() {
    silenceAlsa();
    int count = 0;
    int card = -1;
    // Starting from -1 asks for the first card, and the number turns negative again after the
    // last. Card numbers may have gaps, so they are asked for one by one and not counted up.
    while (snd_card_next(&card) == 0 && card >= 0)
        if (hasPlaybackControls(QStringLiteral("hw:%1").arg(card))) ++count;
    return count;
}
