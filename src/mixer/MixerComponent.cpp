/*
 * Opens a mixer device, looks up its speakers line and synthesizer source line, and keeps a
 * two-channel cache of the six controls found on them. Values go from a setter into the cache,
 * then to the device; a refusal is raised as MixerError after the cache is brought back in line.
 * Device notifications run the other way: a control id is matched to its slot, the value is read
 * again and a signal is emitted. The active flag starts out true without a device being open, so a
 * new component opens through loaded(), with setDevice() called before it. A device can be open
 * while the component is inactive, so code here asks the device itself whether it is open.
 */
#include "mixer/MixerComponent.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Room of the transfer buffers: reads take at most 16 channels, writes at most 1025.
constexpr int kReadChannels = MixerDevice::kMaxReadChannels;
constexpr int kWriteChannels = 1025;

// The code ranges must stay the same as those of mmErrorText, or the kind and the text in one
// message would disagree.
QString familyOf(int code) {
    //: the kind of error in "Multimedia %1 Error": a system error
    if (code >= 1 && code <= 20) return QCoreApplication::translate("MixerComponent", "System");
    //: the kind of error in "Multimedia %1 Error": a mixer error
    if (code >= 1024 && code <= 1026) return QCoreApplication::translate("MixerComponent", "Mixer");
    //: the kind of error in "Multimedia %1 Error": of no known kind
    return QCoreApplication::translate("MixerComponent", "Unknown");
}

// With code 6 and operation "mixerOpen" the untranslated result is "Multimedia System Error 6 - No
// device driver present in mixerOpen". The last two texts go into one arg() call, so a percent
// sign inside the error text is not taken for the operation's place.
QString buildMessage(int code, const QString& operation) {
    //: %1 the kind of error, %2 its number, %3 what it means, %4 the operation that failed
    return QCoreApplication::translate("MixerComponent", "Multimedia %1 Error %2 - %3 in %4")
        .arg(familyOf(code))
        .arg(code)
        .arg(mmErrorText(code), operation);
}

// Tells which line a control belongs to: these two kinds sit on the synthesizer source line, the
// other four on the speakers line.
bool isMidiKind(MixerControlType kind) {
    return kind == MixerControlType::MidiVolume || kind == MixerControlType::MidiMute;
}

}  // namespace

// The tables hold untranslated texts, marked so that the translation tools collect them; the
// lookup in the current language happens at each call. The order of the entries is the numbering
// of the codes, so an entry may not be moved or left out.
QString mmErrorText(int code) {
    static const char* const systemTexts[] = {
        QT_TRANSLATE_NOOP("MixerComponent", "Unspecified error"),
        QT_TRANSLATE_NOOP("MixerComponent", "Device ID out of range"),
        QT_TRANSLATE_NOOP("MixerComponent", "Driver failed enable"),
        QT_TRANSLATE_NOOP("MixerComponent", "Device already allocated"),
        QT_TRANSLATE_NOOP("MixerComponent", "Device handle is invalid"),
        QT_TRANSLATE_NOOP("MixerComponent", "No device driver present"),
        QT_TRANSLATE_NOOP("MixerComponent", "Memory allocation error"),
        QT_TRANSLATE_NOOP("MixerComponent", "Function isn't supported"),
        QT_TRANSLATE_NOOP("MixerComponent", "Error value out of range"),
        QT_TRANSLATE_NOOP("MixerComponent", "Invalid flag passed"),
        QT_TRANSLATE_NOOP("MixerComponent", "Invalid parameter passed"),
        QT_TRANSLATE_NOOP("MixerComponent",
                          "Handle being used simultaneously on another thread (eg callback)"),
        QT_TRANSLATE_NOOP("MixerComponent", "Specified alias not found"),
        QT_TRANSLATE_NOOP("MixerComponent", "Bad registry database"),
        QT_TRANSLATE_NOOP("MixerComponent", "Registry key not found"),
        QT_TRANSLATE_NOOP("MixerComponent", "Registry read error"),
        QT_TRANSLATE_NOOP("MixerComponent", "Registry write error"),
        QT_TRANSLATE_NOOP("MixerComponent", "Registry delete error"),
        QT_TRANSLATE_NOOP("MixerComponent", "Registry value not found"),
        QT_TRANSLATE_NOOP("MixerComponent", "Driver does not call DriverCallback"),
    };
    static const char* const mixerTexts[] = {
        QT_TRANSLATE_NOOP("MixerComponent", "Invalid Mixer Line"),
        QT_TRANSLATE_NOOP("MixerComponent", "Invalid Mixer Control"),
        QT_TRANSLATE_NOOP("MixerComponent", "Invalid Mixer Value"),
    };
    // Codes start at 1 and the table at 0: code 11 takes entry 10, "Invalid parameter passed".
    if (code >= 1 && code <= 20)
        return QCoreApplication::translate("MixerComponent", systemTexts[code - 1]);
    // Code 1025 takes entry 1, "Invalid Mixer Control".
    if (code >= 1024 && code <= 1026)
        return QCoreApplication::translate("MixerComponent", mixerTexts[code - 1024]);
    return QCoreApplication::translate("MixerComponent", "Unknown error");
}

// The message is stored as UTF-8 in the base class, which is what message() decodes.
MixerError::MixerError(int code, const QString& operation, QString details)
    : std::runtime_error(buildMessage(code, operation).toStdString()),
      m_code(code),
      m_details(std::move(details)) {}

// Returns the error instead of throwing it, so that deviceWriteFailed can hand it to a handler. It
// works without a device too, as open() needs for NoDriver; the details are empty then.
MixerError MixerComponent::failure(int code, const QString& operation) const {
    QStringList details;
    if (m_device) {
        const QString device = m_device->description();
        const QString said = m_device->lastErrorString();
        if (!device.isEmpty())
            details << QCoreApplication::translate("MixerComponent", "Device: %1").arg(device);
        if (!said.isEmpty())
            details << QCoreApplication::translate("MixerComponent", "Sound system's error: %1")
                           .arg(said);
    }
    return MixerError(code, operation, details.join('\n'));
}

MixerComponent::MixerComponent(QObject* owner) : QObject(owner) {}

// The flag is set before closing, so that a notification the device sends while it closes emits no
// change to listeners of a half-destroyed object.
MixerComponent::~MixerComponent() {
    m_destroying = true;
    close();
}

// A null device is accepted and leaves the component without one. The signals are connected here
// once per device, not at each open, so closing and opening again adds no second connection.
void MixerComponent::setDevice(std::unique_ptr<MixerDevice> device) {
    // Closing is skipped for a device that is not open because close() clears the active flag,
    // which may hold a true recorded while loading.
    if (m_device && m_device->isOpen()) close();
    m_device = std::move(device);
    if (m_device) {
        connect(m_device.get(), &MixerDevice::controlChanged, this,
                &MixerComponent::deviceControlChanged);
        connect(m_device.get(), &MixerDevice::lineChanged, this,
                &MixerComponent::deviceLineChanged);
        connect(m_device.get(), &MixerDevice::writeFailed, this,
                &MixerComponent::deviceWriteFailed);
    }
}

// Ends the recording phase and acts on what was recorded.
MixerActivation MixerComponent::loaded() {
    m_loading = false;
    if (!m_active) return {};
    // The recorded true has to be cleared first, or setActive(true) would see no change and return
    // without opening.
    m_active = false;
    return setActive(true);
}

// Asking for the state already held does nothing. The flag becomes true at the very end of open(),
// so after an exception or a missing synthesizer line another setActive(true) tries again.
MixerActivation MixerComponent::setActive(bool value) {
    if (value == m_active) return {};
    if (m_loading) {
        m_active = value;
        return {};
    }
    if (value) return open();
    close();
    return {};
}

MixerActivation MixerComponent::setMidiDeviceID(int value) {
    if (value == m_midiDeviceID) return {};
    // Remembered before close() clears it. While loading, the setActive() call below merely
    // records the flag again, and the new id is used once loaded() opens the device.
    const bool wasActive = m_active;
    close();
    m_midiDeviceID = value;
    return setActive(wasActive);
}

int MixerComponent::channelCount(MixerControlType kind) const {
    return isMidiKind(kind) ? m_sourceLine.channels : m_destLine.channels;
}

// A value equal to the cached one is not sent, and its failure handler is dropped uncalled. The
// old pair is copied before the cache changes, as writeOrKeep may have to restore it.
void MixerComponent::setValue(MixerControlType kind, MixerChannel channel, int32_t value,
                              WriteFailureHandler onFailure) {
    if (m_values[kind][channel] == value) return;
    const auto before = m_values[kind];
    m_values[kind][channel] = value;
    writeOrKeep(kind, before, std::move(onFailure));
}

// Stores both channels and sends them in one write. Unlike setValue, it writes even when the cache
// already holds these values.
void MixerComponent::setValues(MixerControlType kind, const std::array<int32_t, 2>& values,
                               WriteFailureHandler onFailure) {
    const auto before = m_values[kind];
    static_cast<std::array<int32_t, 2>&>(m_values[kind]) = values;
    writeOrKeep(kind, before, std::move(onFailure));
}

// Expects the new values in the cache already and the old ones in before. On a refusal the cache
// is repaired first, then the exception goes on to the caller.
void MixerComponent::writeOrKeep(MixerControlType kind,
                                 const EnumArray<MixerChannel, int32_t, 2>& before,
                                 WriteFailureHandler onFailure) {
    try {
        writeControl(kind, channelCount(kind), std::move(onFailure));
    } catch (const MixerError&) {
        // A refused write must not show as held: the cache takes what the device holds, or
        // what it held before when the device cannot be read either.
        try {
            readControl(kind, channelCount(kind));
        } catch (const MixerError&) {
            m_values[kind] = before;
        }
        // The inner handler has ended by now, so this rethrows the write's error and not that of
        // the failed read.
        throw;
    }
}

// One failing control does not stop the others. Its cached values survive because readControl
// stores nothing until the device has answered.
bool MixerComponent::rereadControls() {
    bool all = true;
    for (int slot = 0; slot < kMixerControlCount; ++slot) {
        const auto kind = MixerControlType(slot);
        if (!m_present[kind]) continue;
        try {
            readControl(kind, channelCount(kind));
        } catch (const MixerError&) {
            all = false;
        }
    }
    return all;
}

// Clearing the present flags also makes slotOf find nothing, so notifications that arrive before
// the controls are found again are ignored.
void MixerComponent::resetLines() {
    m_mixerCaps = MixerCaps{};
    m_sourceLine = MixerLineInfo{};
    m_destLine = MixerLineInfo{};
    m_controls = {};
    m_present = {};
    m_values = {};
    m_failureHandlers = {};
}

// Control lookup comes in two stages, speakers first, then synthesizer. An exception after the
// device has opened leaves it open and the component inactive; the next open() or close() releases
// it.
MixerActivation MixerComponent::open() {
    if (!m_device) throw failure(MixerResult::NoDriver, QStringLiteral("mixerOpen"));
    // A failed earlier open may have left the device open; start from a clean slate.
    if (m_device->isOpen()) m_device->close();
    resetLines();

    // The id -2 opens device 0 with false as the second argument; other ids are passed on as they
    // are, with true.
    const int result =
        m_midiDeviceID == -2 ? m_device->open(0, false) : m_device->open(m_midiDeviceID, true);
    if (result != MixerResult::Ok) throw failure(result, QStringLiteral("mixerOpen"));
    m_mixerCaps = m_device->caps();

    int destination = -1;
    for (int i = 0; i < m_mixerCaps.destinations; ++i) {
        MixerLineInfo line;
        m_device->destinationLine(i, line);
        if (line.type == MixerLineType::Speakers) {
            m_destLine = line;
            destination = i;
            break;
        }
    }
    // This is a plain runtime_error because no device call failed and there is no error code to
    // carry. Callers that catch MixerError alone do not catch it.
    if (destination < 0) {
        throw std::runtime_error(tr("Can't find audio output mixer line for %1")
                                     .arg(m_mixerCaps.productName)
                                     .toStdString());
    }

    // Must come before the synthesizer search: the early return below relies on the speakers
    // controls having been found and read.
    findDestinationControls();

    bool synthFound = false;
    for (int j = 0; j < m_destLine.connections; ++j) {
        MixerLineInfo line;
        m_device->sourceLine(destination, j, line);
        if (line.type == MixerLineType::Synthesizer) {
            m_sourceLine = line;
            synthFound = true;
            break;
        }
    }
    if (!synthFound) {
        // The device stays open and the active flag stays false.
        return {MixerActivation::Status::WithoutSynthesizer,
                tr("Can't find MIDI output source line for %1").arg(m_mixerCaps.productName)};
    }

    m_present[MixerControlType::MidiVolume] =
        findLineControl(m_sourceLine, MixerControlKind::Volume, MixerControlType::MidiVolume);
    m_present[MixerControlType::MidiMute] =
        findLineControl(m_sourceLine, MixerControlKind::Mute, MixerControlType::MidiMute);
    readControl(MixerControlType::MidiVolume, m_sourceLine.channels);
    readControl(MixerControlType::MidiMute, m_sourceLine.channels);

    // Set last, so that a failure in any step above leaves the component inactive.
    m_active = true;
    return {};
}

void MixerComponent::close() {
    // Also releases a device that a failed open left behind.
    if (m_device && m_device->isOpen()) m_device->close();
    m_active = false;
}

// Used by open() and again when the speakers line changes. Each control found is also read, so its
// cached value belongs to the line now in use; controls the line lacks get zeros.
void MixerComponent::findDestinationControls() {
    m_present[MixerControlType::MasterVolume] =
        findLineControl(m_destLine, MixerControlKind::Volume, MixerControlType::MasterVolume);
    m_present[MixerControlType::MasterMute] =
        findLineControl(m_destLine, MixerControlKind::Mute, MixerControlType::MasterMute);
    m_present[MixerControlType::Treble] =
        findLineControl(m_destLine, MixerControlKind::Treble, MixerControlType::Treble);
    m_present[MixerControlType::Bass] =
        findLineControl(m_destLine, MixerControlKind::Bass, MixerControlType::Bass);
    for (MixerControlType kind : {MixerControlType::MasterVolume, MixerControlType::MasterMute,
                                  MixerControlType::Treble, MixerControlType::Bass})
        readControl(kind, m_destLine.channels);
}

// Tells a control that the line does not have, which is normal and gives false, from a device
// failure, which throws. When it gives false the slot keeps its earlier description, so the
// present flag has to be tested before that description is trusted.
bool MixerComponent::findLineControl(const MixerLineInfo& line, MixerControlKind type,
                                     MixerControlType slot) {
    MixerControlInfo control;
    const int result = m_device->findControl(line.lineId, type, control);
    if (result == MixerResult::Ok) {
        m_controls[slot] = control;
        return true;
    }
    if (result == MixerResult::InvalLine || result == MixerResult::InvalControl) return false;
    throw failure(result, QStringLiteral("mixerGetLineControls"));
}

// Stores both channels after a successful read and changes nothing when the read fails;
// writeOrKeep and rereadControls depend on that. An absent control reads as zero without asking
// the device.
void MixerComponent::readControl(MixerControlType kind, int channels) {
    if (!m_present[kind]) {
        m_values[kind] = {0, 0};
        return;
    }
    // A uniform control has one value for all channels, so one is read and copied to both sides
    // below.
    if (m_controls[kind].uniform) channels = 1;
    // Lines with more channels than the buffer holds are read for their first channels only.
    channels = std::clamp(channels, 1, kReadChannels);
    std::array<int32_t, kReadChannels> details{};
    const int result =
        m_device ? m_device->readValues(m_controls[kind].controlId,
                                        std::span<int32_t>(details.data(), size_t(channels)))
                 : MixerResult::InvalHandle;
    if (result != MixerResult::Ok) throw failure(result, QStringLiteral("mixerGetControlDetails"));
    m_values[kind][MixerChannel::Left] = details[0];
    // A line of one channel shows its value on both sides. With six channels six values are read,
    // and the first two are kept.
    m_values[kind][MixerChannel::Right] = channels == 1 ? details[0] : details[1];
}

// Sends what the cache holds, so the setters must store the new values before they get here.
void MixerComponent::writeControl(MixerControlType kind, int channels,
                                  WriteFailureHandler onFailure) {
    // The latest write's handler is the one a later failure of this control reaches.
    m_failureHandlers[kind] = std::move(onFailure);
    if (m_controls[kind].uniform) {
        // The device gets the left value for every channel; so does the cache.
        channels = 1;
        m_values[kind][MixerChannel::Right] = m_values[kind][MixerChannel::Left];
    }
    channels = std::clamp(channels, 1, kWriteChannels);
    // There are at least two elements even for one channel, so that both assignments below stay in
    // bounds; the span passed on still covers just the clamped channel count.
    std::vector<int32_t> details(size_t(std::max(channels, 2)), 0);
    details[0] = m_values[kind][MixerChannel::Left];
    details[1] = m_values[kind][MixerChannel::Right];
    const int result =
        m_device ? m_device->writeValues(m_controls[kind].controlId,
                                         std::span<const int32_t>(details.data(), size_t(channels)))
                 : MixerResult::InvalHandle;
    if (result != MixerResult::Ok) throw failure(result, QStringLiteral("mixerSetControlDetails"));
}

// The present test matters because an absent slot may still carry a default or earlier control id,
// which could match by accident.
int MixerComponent::slotOf(uint32_t controlId) const {
    for (int slot = 0; slot < kMixerControlCount; ++slot)
        if (m_present[slot] && m_controls[slot].controlId == controlId) return slot;
    return -1;
}

// Ids that belong to none of the controls found are ignored. The cache is refreshed before the
// signal, so listeners can read value() directly.
void MixerComponent::deviceControlChanged(uint32_t controlId) {
    const int slot = slotOf(controlId);
    if (slot < 0) return;
    const auto kind = MixerControlType(slot);
    // An exception must not unwind through the event loop: hand it to the owner's display.
    try {
        readControl(kind, channelCount(kind));
        if (!m_destroying) emit controlChanged(this, kind);
    } catch (const MixerError& e) {
        emit exceptionRaised(e.message(), e.details());
    } catch (const std::exception& e) {
        emit exceptionRaised(QString::fromUtf8(e.what()), {});
    }
}

// Does not ask for the active flag, since the speakers controls also work without a synthesizer
// line. An undefined line type means that open() has not found the speakers yet, and it will read
// everything itself.
void MixerComponent::deviceLineChanged() {
    if (m_destroying || !m_device || !m_device->isOpen() ||
        m_destLine.type == MixerLineType::Undefined)
        return;
    try {
        m_mixerCaps = m_device->caps();
        for (int i = 0; i < m_mixerCaps.destinations; ++i) {
            MixerLineInfo line;
            if (m_device->destinationLine(i, line) == MixerResult::Ok &&
                line.type == MixerLineType::Speakers) {
                // If no speakers line turns up in this loop, the former one stays in use.
                m_destLine = line;
                break;
            }
        }
        findDestinationControls();
        // The pending handlers belong to writes made before the change, so a late failure report
        // must not reach them.
        m_failureHandlers = {};
        emit lineChanged(this);
        // Listeners get the new shape first and the volume after it, so they can take up the new
        // bounds before showing the value.
        if (m_present[MixerControlType::MasterVolume])
            emit controlChanged(this, MixerControlType::MasterVolume);
    } catch (const MixerError& e) {
        emit exceptionRaised(e.message(), e.details());
    } catch (const std::exception& e) {
        emit exceptionRaised(QString::fromUtf8(e.what()), {});
    }
}

// Handles a refusal that the device reports after writeValues had already accepted the write.
void MixerComponent::deviceWriteFailed(uint32_t controlId, int code) {
    const int slot = slotOf(controlId);
    if (slot < 0 || m_destroying) return;
    const auto kind = MixerControlType(slot);
    // Taken out of its slot before it is called, so it runs at most once, and a new write made
    // inside the handler can store its own without being wiped.
    const WriteFailureHandler handler = std::exchange(m_failureHandlers[kind], {});
    // The cache takes what the device kept, and the picture shows it before the message.
    try {
        readControl(kind, channelCount(kind));
        emit controlChanged(this, kind);
    } catch (const std::exception&) {
        // The device cannot be read either; the write's own failure is the one to report.
    }
    const MixerError error = failure(code, QStringLiteral("mixerSetControlDetails"));
    if (handler)
        handler(error);
    else
        emit exceptionRaised(error.message(), error.details());
}
