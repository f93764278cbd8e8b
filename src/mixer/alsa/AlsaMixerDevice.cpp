/*
 * Presents an ALSA card's simple mixer elements as numbered lines and controls, and turns reads
 * and writes of those controls into ALSA calls. Opening loads a mixer, records its playback
 * elements in a vector and picks the main, treble, bass and source elements by index; line and
 * control identifiers are computed from those indexes, so the vector must keep its order while the
 * device is open. Changes made elsewhere wake the watcher, and a comparison with the last values
 * seen decides which controls are signalled. When the card goes, the mixer is closed but the
 * vector stays, and a timer retries until the elements can be bound to a new mixer.
 */
#include "mixer/alsa/AlsaMixerDevice.h"

#include <alsa/asoundlib.h>

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdarg>
#include <vector>

#include "mixer/MixerScaling.h"
#include "mixer/alsa/AlsaMixerWatch.h"

namespace {

// Source lines are numbered straight after it: source 0 is 0x10001, source 1 is 0x10002.
constexpr uint32_t kSpeakersLineId = 0x10000;
// The codes share a control identifier with the element number and must stay below 8, see
// controlId().
constexpr uint32_t kVolumeCode = 1;
constexpr uint32_t kMuteCode = 2;
constexpr int kProductNameLength = 31;
// How often a device that went away is looked for.
constexpr int kRetryMs = 1000;

// alsa-lib prints its complaints to stderr unless told otherwise.
void silentErrorHandler(const char*, int, const char*, int, const char*, ...) {}

// The handler is global to the process, so one installation is enough. The static members call
// this themselves because they can run before any device object exists.
void silenceAlsa() {
    static const bool once = [] {
        snd_lib_error_set_handler(silentErrorHandler);
        return true;
    }();
    (void)once;
}

// Takes ALSA's negative errno style. The first group matters beyond its name: writeValues() treats
// InvalHandle as the loss of the device and closes the mixer, so a code added there also starts
// the search for the card.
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
            return MixerResult::Allocated;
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

// Keeps elements that can only capture out of the element list, and so out of the lines.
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

// The whole name has to match, so "Bass Boost" is no tone control and can become a source line.
Tone toneOf(const QString& name) {
    if (name.compare("Treble", Qt::CaseInsensitive) == 0 ||
        name.compare("Tone Control - Treble", Qt::CaseInsensitive) == 0)
        return Tone::Treble;
    if (name.compare("Bass", Qt::CaseInsensitive) == 0 ||
        name.compare("Tone Control - Bass", Qt::CaseInsensitive) == 0)
        return Tone::Bass;
    return Tone::None;
}

// One mixer element with its fixed shape (range, channels, switch) and the values last seen and
// written. The shape is kept while the card is gone, so lines can still be described; readVolume()
// and readMute() need a non-null elem.
struct Element {
    snd_mixer_elem_t* elem = nullptr;  // null while the card is gone or lacks the element
    QString name;
    bool volume = false;
    bool switched = false;
    long minimum = 0;
    long maximum = 0;
    std::vector<snd_mixer_selem_channel_id_t> channels;  // playback channels present
    int lineChannels = 1;                                // 1 or 2, as the component sees it
    // True when one volume value holds for all channels of the line.
    bool volumeUniform = true;
    // Last values seen, for telling real changes from echoes.
    std::array<int32_t, 2> lastVolume{};
    int32_t lastMute = 0;

    // What was last written, so that a value reads back as written while the device still
    // holds the raw value it became (the device has fewer steps than 0..65535).
    std::array<int32_t, 2> writtenVolume{};
    // The pair means something only while `written` is set; index 0 is the left value and 1 the
    // right.
    std::array<long, 2> writtenRaw{-1, -1};
    bool written = false;

    // Captures the element as it is now, including its current values, so that the first event is
    // compared with the state at opening. Nothing counts as written yet.
    static Element describe(snd_mixer_elem_t* e) {
        Element el;
        el.elem = e;
        el.name = QString::fromUtf8(snd_mixer_selem_get_name(e));
        // The index tells elements of the same name apart: a second "PCM" with index 1 becomes
        // "PCM 1". rebind() relies on these names to find the elements again.
        if (snd_mixer_selem_get_index(e) > 0)
            el.name += QString(" %1").arg(snd_mixer_selem_get_index(e));
        el.volume = hasVolume(e);
        el.switched = hasSwitch(e);
        if (el.volume) snd_mixer_selem_get_playback_volume_range(e, &el.minimum, &el.maximum);
        for (int c = SND_MIXER_SCHN_FRONT_LEFT; c <= SND_MIXER_SCHN_LAST; ++c) {
            const auto channel = snd_mixer_selem_channel_id_t(c);
            if (snd_mixer_selem_has_playback_channel(e, channel)) el.channels.push_back(channel);
        }
        // A line has at most two values: an element with six channels still gives 2, and
        // writeValues() spreads the pair over all six.
        const bool mono = snd_mixer_selem_is_playback_mono(e) || el.channels.size() < 2;
        el.lineChannels = mono ? 1 : 2;
        el.volumeUniform =
            mono || snd_mixer_selem_has_playback_volume_joined(e) ||
            (!snd_mixer_selem_has_playback_volume(e) && snd_mixer_selem_has_common_volume(e));
        el.remember();
        return el;
    }
    void remember() {
        if (volume) lastVolume = readVolume();
        if (switched) lastMute = readMute();
    }

    // Front left if present, else the first channel found. An element that lists no channels is
    // addressed as mono.
    snd_mixer_selem_channel_id_t leftChannel() const {
        for (auto c : channels)
            if (c == SND_MIXER_SCHN_FRONT_LEFT) return c;
        return channels.empty() ? SND_MIXER_SCHN_MONO : channels.front();
    }
    snd_mixer_selem_channel_id_t rightChannel() const {
        for (auto c : channels)
            if (c == SND_MIXER_SCHN_FRONT_RIGHT) return c;
        // Without a front right the second channel stands in, or the sole one: with one channel
        // the index is min(1, 0) = 0, so left and right read the same channel.
        return channels.empty() ? SND_MIXER_SCHN_MONO
                                : channels[std::min<size_t>(1, channels.size() - 1)];
    }

    std::array<int32_t, 2> readVolume() const {
        // Starting from the minimum gives a defined value when ALSA refuses a read.
        long raw[2] = {minimum, minimum};
        snd_mixer_selem_get_playback_volume(elem, leftChannel(), &raw[0]);
        snd_mixer_selem_get_playback_volume(elem, rightChannel(), &raw[1]);
        std::array<int32_t, 2> v;
        // Each side is judged by itself. If 30000 was written and became raw step 14, a raw 14
        // reads back as 30000; once another program moves the step to 15, that side is scaled from
        // 15 instead.
        for (int i = 0; i < 2; ++i)
            v[size_t(i)] = written && raw[i] == writtenRaw[size_t(i)]
                               ? writtenVolume[size_t(i)]
                               : MixerScaling::rawToMixer(raw[i], minimum, maximum);
        return v;
    }
    // Mute is one value for the whole element: muted only when no channel still plays.
    int32_t readMute() const {
        if (channels.empty()) {
            int on = 1;
            snd_mixer_selem_get_playback_switch(elem, SND_MIXER_SCHN_MONO, &on);
            return on ? 0 : 1;
        }
        for (auto c : channels) {
            // A channel whose switch cannot be read keeps this 1 and counts as playing, so the
            // element is then not reported as muted.
            int on = 1;
            snd_mixer_selem_get_playback_switch(elem, c, &on);
            if (on) return 0;
        }
        return 1;
    }
};

}  // namespace

struct AlsaMixerDevice::Impl {
    snd_mixer_t* mixer = nullptr;
    bool opened = false;  // open() succeeded and close() has not run: also while gone
    std::vector<Element> elements;
    int master = -1;
    int treble = -1;
    int bass = -1;
    std::vector<int> sources;  // element indexes of the source lines
    QString productName;
    QString lastError;  // snd_strerror() of the latest failed call
    AlsaMixerWatch watcher;
    // Runs only while the device is gone: each tick tries to open it again.
    QTimer retry;

    // Tells a lost device from one that was closed or not yet opened; in both latter cases
    // `opened` is false.
    bool gone() const { return opened && !mixer; }

    // Element number plus one in the upper bits, code in the lowest three. Element 2 has volume 3
    // * 8 + 1 = 25 and mute 26. The plus one leaves identifiers 0 to 7 unused, so 0 is no control.
    static uint32_t controlId(int element, uint32_t code) {
        return (uint32_t(element) + 1) * 8 + code;
    }
    // Reverses controlId(): 25 gives 25 / 8 = 3, hence elements[2], and code 1. The code is not
    // checked here, so callers must reject values other than volume and mute. The pointer holds
    // until release() empties the vector.
    Element* elementOf(uint32_t id, uint32_t* code) {
        const uint32_t index = id / 8;
        *code = id % 8;
        if (index == 0 || index > elements.size()) return nullptr;
        return &elements[index - 1];
    }
    // A negative result means no such line: -1 when the card has no main element, -2 for an
    // unknown identifier. The subtraction may wrap for small identifiers, which the comparison
    // with kSpeakersLineId then rejects before `s` is used as an index.
    int lineElement(uint32_t lineId) const {
        if (lineId == kSpeakersLineId) return master;
        const uint32_t s = lineId - kSpeakersLineId - 1;
        if (lineId <= kSpeakersLineId || s >= sources.size()) return -2;
        return sources[s];
    }

    // A loaded mixer on the named device, or the result code of the step that failed.
    // `error` gets ALSA's own words for a failure.
    static int attach(const QString& device, snd_mixer_t** out, QString* error = nullptr) {
        // The new mixer stays local until it is fully loaded, so a failure closes it and leaves
        // the caller's pointer as it was.
        snd_mixer_t* m = nullptr;
        const auto said = [error](int err) {
            if (error) *error = QString::fromLocal8Bit(snd_strerror(err));
            return err;
        };
        if (int err = snd_mixer_open(&m, 0); err < 0) return resultOf(said(err));
        int result = MixerResult::Ok;
        int err = 0;
        // The result tells the steps apart: a name ALSA cannot attach is BadDeviceId, a device
        // that attaches but yields no elements because registering or loading failed is
        // NotEnabled.
        if ((err = snd_mixer_attach(m, device.toLocal8Bit().constData())) < 0) {
            said(err);
            result = MixerResult::BadDeviceId;
        } else if ((err = snd_mixer_selem_register(m, nullptr, nullptr)) < 0 ||
                   (err = snd_mixer_load(m)) < 0) {
            said(err);
            result = MixerResult::NotEnabled;
        }
        if (result != MixerResult::Ok) {
            snd_mixer_close(m);
            return result;
        }
        *out = m;
        return result;
    }

    // Visits in ALSA's own order and skips inactive elements. Both scan() and rebind() go through
    // here, so they apply the same filter. The mixer must be open.
    template <typename Visit>
    void forEachPlaybackElement(Visit visit) {
        for (snd_mixer_elem_t* e = snd_mixer_first_elem(mixer); e; e = snd_mixer_elem_next(e))
            if (snd_mixer_selem_is_active(e) && isPlayback(e)) visit(e);
    }

    // Fills the element list and assigns roles; expects the cleared state that release() leaves.
    // Roles are stored as indexes, not pointers, because they outlive the ALSA elements.
    void scan() {
        forEachPlaybackElement(
            [this](snd_mixer_elem_t* e) { elements.push_back(Element::describe(e)); });
        // The first match wins for each role, and an element without a volume gets none.
        for (size_t i = 0; i < elements.size(); ++i) {
            const Tone tone = toneOf(elements[i].name);
            if (tone == Tone::Treble && treble < 0 && elements[i].volume) treble = int(i);
            if (tone == Tone::Bass && bass < 0 && elements[i].volume) bass = int(i);
            if (elements[i].name == "Master" && elements[i].volume && master < 0) master = int(i);
        }
        // Runs after the whole list was searched for "Master", which may come late in it. With
        // "Treble", "PCM" and "CD" and no "Master", the main element is "PCM".
        for (size_t i = 0; i < elements.size() && master < 0; ++i)
            if (elements[i].volume && toneOf(elements[i].name) == Tone::None) master = int(i);
        // A second treble or bass element, or one without a volume, is left out here too: it is
        // neither a tone control nor a source line.
        for (size_t i = 0; i < elements.size(); ++i)
            if (int(i) != master && int(i) != treble && int(i) != bass &&
                toneOf(elements[i].name) == Tone::None)
                sources.push_back(int(i));
    }

    // The card came back: its elements take their old places by name, so that the controls
    // the component holds keep their identifiers. One that is missing now stays detached.
    void rebind() {
        for (Element& el : elements) el.elem = nullptr;
        forEachPlaybackElement([this](snd_mixer_elem_t* e) {
            Element found = Element::describe(e);
            for (Element& el : elements) {
                // Skipping entries already bound gives each of them at most one ALSA element. An
                // element with a name not in the list is ignored until the device is opened anew.
                if (el.elem || el.name != found.name) continue;
                // Same name but other abilities: the entry stays detached, since its controls were
                // announced with the old shape.
                if (found.volume != el.volume || found.switched != el.switched) break;
                found.lineChannels = el.lineChannels;  // the line's shape is the component's
                found.volumeUniform = el.volumeUniform;
                // Takes the new pointer, range and channels, and drops the written values, as the
                // returned card need not hold them.
                el = found;
                break;
            }
        });
    }

    // Needs an attached mixer. The device name serves as product name when the card cannot be
    // asked or gives an empty name.
    void readProductName(const QString& device) {
        snd_hctl_t* hctl = nullptr;
        productName = device;
        if (snd_mixer_get_hctl(mixer, device.toLocal8Bit().constData(), &hctl) < 0) return;
        snd_ctl_card_info_t* info;
        snd_ctl_card_info_alloca(&info);
        if (snd_ctl_card_info(snd_hctl_ctl(hctl), info) == 0) {
            const QString name = QString::fromUtf8(snd_ctl_card_info_get_name(info));
            if (!name.isEmpty()) productName = name;
        }
        productName = productName.left(kProductNameLength);
    }

    // Closes the mixer but keeps the elements, roles and `opened`, which is the gone state. The
    // watcher stops first, because its notifiers use descriptors that closing the mixer ends; the
    // element pointers are cleared because they belong to the closed mixer.
    void detach() {
        watcher.stop();
        if (mixer) snd_mixer_close(mixer);
        mixer = nullptr;
        for (Element& el : elements) el.elem = nullptr;
    }

    // Back to the unopened state; harmless when repeated. Product name and last error are left as
    // they are.
    void release() {
        retry.stop();
        detach();
        opened = false;
        elements.clear();
        sources.clear();
        master = treble = bass = -1;
    }
};

AlsaMixerDevice::AlsaMixerDevice(QString deviceName, QObject* parent)
    : MixerDevice(parent), m_deviceName(std::move(deviceName)), d(std::make_unique<Impl>()) {
    silenceAlsa();
    // The timer is still a member of Impl: it is destroyed with `d`, before the QObject base
    // deletes its children, and leaves the parent's list by then, so it is not deleted twice.
    d->retry.setParent(this);  // so that it is seen among the device's timers
    d->retry.setInterval(kRetryMs);
    connect(&d->retry, &QTimer::timeout, this, &AlsaMixerDevice::reconnect);
    connect(&d->watcher, &AlsaMixerWatch::activated, this, &AlsaMixerDevice::handleEvents);
}

// Impl has no destructor of its own, so the ALSA mixer is closed here.
AlsaMixerDevice::~AlsaMixerDevice() {
    d->release();
}

// Prefixes are compared without regard to case, so "Mic Boost" is a microphone and "PCM 1" is wave
// output. Unmatched names, such as "Headphone", become Auxiliary.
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

int AlsaMixerDevice::open(int id, bool asMidiOut) {
    // An open device is let go even when the call then fails, so after an error nothing is open.
    close();
    // There is one device, number 0; -1 is accepted for it too, but just when opened as a MIDI
    // output.
    if (asMidiOut ? (id != 0 && id != -1) : id != 0) return MixerResult::BadDeviceId;
    if (int result = Impl::attach(m_deviceName, &d->mixer, &d->lastError);
        result != MixerResult::Ok)
        return result;
    d->opened = true;
    d->readProductName(m_deviceName);
    d->scan();
    // Watching begins after scan() has stored the current values that events are compared with.
    if (m_listen) d->watcher.watch(d->mixer);
    return MixerResult::Ok;
}

void AlsaMixerDevice::close() {
    d->release();
}

bool AlsaMixerDevice::isOpen() const {
    return d->opened;
}

void AlsaMixerDevice::handleEvents() {
    // Several notifiers can fire for one loss; the first closes the mixer and the next finds
    // nothing to do.
    if (!d->mixer) return;
    // Everything queued is read in one go and compared once, so a burst of changes is one
    // update per control.
    if (d->watcher.hungUp() || snd_mixer_handle_events(d->mixer) < 0) {
        deviceLost();
        return;
    }
    reportChanges(false);
}

void AlsaMixerDevice::reportChanges(bool all) {
    for (size_t i = 0; i < d->elements.size(); ++i) {
        Element& el = d->elements[i];
        if (!el.elem) continue;
        if (el.volume) {
            const auto now = el.readVolume();
            // writeValues() stores what it wrote as the last value, so the event caused by our own
            // write compares equal here and gives no signal.
            if (all || now != el.lastVolume) {
                el.lastVolume = now;
                emit controlChanged(Impl::controlId(int(i), kVolumeCode));
            }
        }
        if (el.switched) {
            const int32_t now = el.readMute();
            if (all || now != el.lastMute) {
                el.lastMute = now;
                emit controlChanged(Impl::controlId(int(i), kMuteCode));
            }
        }
    }
}

void AlsaMixerDevice::deviceLost() {
    // Keeps a second report of the same loss from restarting the timer. A probe does not listen
    // and so does not search either.
    if (d->gone()) return;
    // Its descriptors would stay readable: stop listening and look for it once a second.
    d->detach();
    if (m_listen) d->retry.start();
}

void AlsaMixerDevice::reconnect() {
    snd_mixer_t* mixer = nullptr;
    // A failed try changes nothing and the timer goes on. No error string is passed, so repeated
    // tries do not overwrite lastError.
    if (Impl::attach(m_deviceName, &mixer) != MixerResult::Ok) return;
    d->retry.stop();
    d->mixer = mixer;
    // Comes before watching, so that an event finds its elements bound.
    d->rebind();
    d->watcher.watch(d->mixer);
    // Whatever the device holds now is news: writes may have failed while it was gone, and it
    // may come back with other values.
    reportChanges(true);
}

// Offers one destination if there is a main element, else none. Like the line and control queries
// below, it uses stored data and also answers while the device is gone.
MixerCaps AlsaMixerDevice::caps() const {
    if (!d->opened) return {};
    return MixerCaps{d->productName, d->master >= 0 ? 1 : 0};
}

int AlsaMixerDevice::destinationLine(int destination, MixerLineInfo& line) {
    if (!d->opened) return MixerResult::InvalHandle;
    if (destination != 0 || d->master < 0) return MixerResult::InvalLine;
    const Element& el = d->elements[size_t(d->master)];
    line = MixerLineInfo{};
    line.type = MixerLineType::Speakers;
    line.lineId = kSpeakersLineId;
    line.channels = el.lineChannels;
    line.connections = int(d->sources.size());
    // The tone elements count as controls of this line: a main element with a switch, plus treble
    // and bass, gives 4.
    line.controls = int(el.volume) + int(el.switched) + int(d->treble >= 0) + int(d->bass >= 0);
    line.name = el.name;
    return MixerResult::Ok;
}

int AlsaMixerDevice::sourceLine(int destination, int source, MixerLineInfo& line) {
    if (!d->opened) return MixerResult::InvalHandle;
    if (destination != 0 || d->master < 0 || source < 0 || size_t(source) >= d->sources.size())
        return MixerResult::InvalLine;
    const Element& el = d->elements[size_t(d->sources[size_t(source)])];
    line = MixerLineInfo{};
    line.type = sourceTypeOf(el.name);
    line.lineId = kSpeakersLineId + 1 + uint32_t(source);
    line.channels = el.lineChannels;
    line.controls = int(el.volume) + int(el.switched);
    line.name = el.name;
    return MixerResult::Ok;
}

int AlsaMixerDevice::findControl(uint32_t lineId, MixerControlKind kind,
                                 MixerControlInfo& control) {
    if (!d->opened) return MixerResult::InvalHandle;
    const int lineElement = d->lineElement(lineId);
    if (lineElement < 0) return MixerResult::InvalLine;
    int element = lineElement;
    uint32_t code = kVolumeCode;
    // Kinds other than mute use the volume code, tone controls included: these are the volumes of
    // their own elements.
    if (kind == MixerControlKind::Mute) code = kMuteCode;
    if (kind == MixerControlKind::Treble || kind == MixerControlKind::Bass) {
        if (lineId != kSpeakersLineId) return MixerResult::InvalControl;
        // The identifier is built from the tone element's index, so treble on element 3 is 4 * 8 +
        // 1 = 33 and cannot clash with the main volume.
        element = kind == MixerControlKind::Treble ? d->treble : d->bass;
        if (element < 0) return MixerResult::InvalControl;
    }
    const Element& el = d->elements[size_t(element)];
    if (code == kVolumeCode ? !el.volume : !el.switched) return MixerResult::InvalControl;
    control = MixerControlInfo{};
    control.controlId = Impl::controlId(element, code);
    // Mute is offered as one value whatever the card's switch looks like: the sound is
    // either off on every channel or it is not.
    control.uniform = code == kVolumeCode ? el.volumeUniform : true;
    control.maximum = code == kVolumeCode ? int32_t(MixerScaling::kFull) : 1;
    return MixerResult::Ok;
}

int AlsaMixerDevice::readValues(uint32_t controlId, std::span<int32_t> values) {
    if (!d->opened || d->gone()) return MixerResult::InvalHandle;
    uint32_t code = 0;
    const Element* el = d->elementOf(controlId, &code);
    // While the device is open, a null elem here means the card came back without this element:
    // just its controls fail, not the whole device.
    if (!el || !el->elem ||
        (code == kVolumeCode ? !el->volume
         : code == kMuteCode ? !el->switched
                             : true))
        return MixerResult::InvalControl;
    if (code == kMuteCode) {
        std::fill(values.begin(), values.end(), el->readMute());
        return MixerResult::Ok;
    }
    const auto v = el->readVolume();
    // Values past the second are set to 0, as an element is read as a left and right pair.
    for (size_t i = 0; i < values.size(); ++i) values[i] = i < 2 ? v[i] : 0;
    return MixerResult::Ok;
}

int AlsaMixerDevice::writeValues(uint32_t controlId, std::span<const int32_t> values) {
    if (!d->opened || d->gone()) return MixerResult::InvalHandle;
    if (values.empty()) return MixerResult::InvalParam;
    uint32_t code = 0;
    Element* el = d->elementOf(controlId, &code);
    if (!el || !el->elem ||
        (code == kVolumeCode ? !el->volume
         : code == kMuteCode ? !el->switched
                             : true))
        return MixerResult::InvalControl;
    int err = 0;
    if (code == kVolumeCode) {
        // On a mono line further values are ignored: {20000, 50000} writes 20000.
        const bool one = values.size() == 1 || el->lineChannels == 1;
        const int32_t left = std::clamp<int32_t>(values[0], 0, int32_t(MixerScaling::kFull));
        const int32_t right =
            one ? left : std::clamp<int32_t>(values[1], 0, int32_t(MixerScaling::kFull));
        auto raw = [el](int32_t v) {
            return MixerScaling::mixerToRaw(v, el->minimum, el->maximum);
        };
        // One element write when every channel gets the same value (each per-channel set is
        // a write of the whole element).
        if (one || left == right) {
            err = snd_mixer_selem_set_playback_volume_all(el->elem, raw(left));
        } else {
            for (auto c : el->channels) {
                // Channels on neither side, such as centre or woofer, follow the louder one: with
                // left 20000 and right 50000 they get 50000.
                const int32_t v = isLeft(c) ? left : isRight(c) ? right : std::max(left, right);
                if ((err = snd_mixer_selem_set_playback_volume(el->elem, c, raw(v))) < 0) break;
            }
        }
        if (err >= 0) {
            el->written = true;
            el->writtenVolume = {left, right};
            // Stored after success, before the read below, which then returns the requested values
            // if the card holds these raw steps.
            el->writtenRaw = {raw(left), raw(right)};
            el->lastVolume = el->readVolume();
        } else {
            // Some channels may have been set before the failure, so later reads must come from
            // the device and not from an earlier write.
            el->written = false;
        }
    } else {
        // Every channel of the switch, joined or not.
        err = snd_mixer_selem_set_playback_switch_all(el->elem, values[0] > 0 ? 0 : 1);
        if (err >= 0) el->lastMute = el->readMute();
    }
    const int result = err < 0 ? resultOf(err) : MixerResult::Ok;
    // Taken before deviceLost(), so the reason remains readable while the device is gone.
    if (err < 0) d->lastError = QString::fromLocal8Bit(snd_strerror(err));
    if (result == MixerResult::InvalHandle) deviceLost();
    return result;
}

QString AlsaMixerDevice::description() const {
    return QCoreApplication::translate("AlsaMixerDevice", "ALSA, device \"%1\"").arg(m_deviceName);
}

// Successful calls and closing do not clear it, so it may describe an earlier failure; look at it
// right after a call failed.
QString AlsaMixerDevice::lastErrorString() const {
    return d->lastError;
}

int AlsaMixerDevice::openMixer(const QString& deviceName, snd_mixer_t** mixer, QString* error) {
    silenceAlsa();
    return Impl::attach(deviceName, mixer, error);
}

bool AlsaMixerDevice::hasPlaybackControls(const QString& deviceName) {
    silenceAlsa();
    AlsaMixerDevice probe(deviceName);
    // Must be set before open(), which would otherwise start watching. The probe closes its mixer
    // when it goes out of scope.
    probe.m_listen = false;
    if (probe.open(0, false) != MixerResult::Ok) return false;
    // Asks for a main element, so a card that has just switches, or whose sole volumes are tone
    // controls, gives false.
    return probe.d->master >= 0;
}

int AlsaMixerDevice::kernelCardsWithPlayback() {
    silenceAlsa();
    int count = 0;
    // Starting from -1 makes snd_card_next() return the first card; after the last one it sets -1
    // again, which ends the loop. Numbers may have gaps: cards 0 and 2 are tried as "hw:0" and
    // "hw:2".
    int card = -1;
    while (snd_card_next(&card) == 0 && card >= 0)
        if (hasPlaybackControls(QStringLiteral("hw:%1").arg(card))) ++count;
    return count;
}
