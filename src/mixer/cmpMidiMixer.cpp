/*
 * Opens a mixer device, locates the speakers line and its synthesizer source, and serves reads
 * from a cache of two channel values per control. Open resets that cache, then finds and reads
 * each control; setters update the cache and write it to the device; a device notification
 * re-reads the matching control before it is passed on. Device result codes become exceptions
 * carrying a formatted message, except in the notification path, where they become a signal.
 */
#include "mixer/cmpMidiMixer.h"

#include <algorithm>
#include <vector>

#include "mixer/MixerBackends.h"

namespace {

// Room of the transfer buffers: reads take at most 16 channels, writes at most 1025.
constexpr int kReadChannels = MixerDevice::kMaxReadChannels;
constexpr int kWriteChannels = 1025;

// The ranges match the two tables in MMErrorText: 5 is "System", 1025 is "Mixer", while 0 and 21
// are "Unknown".
QString familyOf(int code) {
    if (code >= 1 && code <= 20) return QStringLiteral("System");
    if (code >= 1024 && code <= 1026) return QStringLiteral("Mixer");
    return QStringLiteral("Unknown");
}

// Code 2 in mixerOpen gives "Multimedia System Error 2 - Device ID out of range in mixerOpen".
QString buildMessage(int code, const QString& operation) {
    return QStringLiteral("Multimedia %1 Error %2 - %3 in %4")
        .arg(familyOf(code))
        .arg(code)
        .arg(MMErrorText(code), operation);
}

// Tells which line a control belongs to: these two kinds sit on the synthesizer source line, the
// other four on the speakers line.
bool isMidiKind(TMixerControlType kind) {
    return kind == mcMidiVolume || kind == mcMidiMute;
}

}  // namespace

QString MMErrorText(int code) {
    static const char* const systemTexts[] = {
        "Unspecified error",
        "Device ID out of range",
        "Driver failed enable",
        "Device already allocated",
        "Device handle is invalid",
        "No device driver present",
        "Memory allocation error",
        "Function isn't supported",
        "Error value out of range",
        "Invalid flag passed",
        "Invalid parameter passed",
        "Handle being used simultaneously on another thread (eg callback)",
        "Specified alias not found",
        "Bad registry database",
        "Registry key not found",
        "Registry read error",
        "Registry write error",
        "Registry delete error",
        "Registry value not found",
        "Driver does not call DriverCallback",
    };
    static const char* const mixerTexts[] = {
        "Invalid Mixer Line",
        "Invalid Mixer Control",
        "Invalid Mixer Value",
    };
    // The system codes start at 1, so code 2 reads entry 1; the mixer codes start at 1024, so 1024
    // reads entry 0. The range checks must stay in step with the table lengths.
    if (code >= 1 && code <= 20) return QString::fromLatin1(systemTexts[code - 1]);
    if (code >= 1024 && code <= 1026) return QString::fromLatin1(mixerTexts[code - 1024]);
    return QStringLiteral("Unknown error");
}

// The text is stored as UTF-8, which is what message() decodes.
EMMError::EMMError(int code, const QString& operation)
    : std::runtime_error(buildMessage(code, operation).toStdString()), FCode(code) {}

TMidiMixer::TMidiMixer(QObject* owner) : QObject(owner) {}

TMidiMixer::~TMidiMixer() {
    // Set before Close so that a change reported while the device closes no longer emits
    // OnControlChange from an object being destroyed.
    FDestroying = true;
    Close();
}

void TMidiMixer::SetDevice(std::unique_ptr<MixerDevice> device) {
    // Close acts on FDevice, so it must run before the old device is replaced. The new device is
    // only connected here, not opened, and a null one makes the next Open create the system's
    // backend.
    if (FDevice && FDevice->isOpen()) Close();
    FDevice = std::move(device);
    if (FDevice) {
        connect(FDevice.get(), &MixerDevice::controlChanged, this,
                &TMidiMixer::DeviceControlChanged);
    }
}

void TMidiMixer::Loaded() {
    FLoading = false;
    if (FActive) {
        // SetActive returns early when the value is unchanged, so the recorded true has to be
        // cleared first or the device would never be opened.
        FActive = false;
        SetActive(true);
    }
}

void TMidiMixer::SetActive(bool value) {
    if (value == FActive) return;
    if (FLoading) {
        FActive = value;
        return;
    }
    if (value)
        Open();
    else
        Close();
}

void TMidiMixer::SetMidiDeviceID(int value) {
    if (value == FMidiDeviceID) return;
    // Close clears FActive, so the state is saved first. An active mixer reopens with the new id,
    // an inactive one stays closed, and while loading the state is only recorded again.
    const bool wasActive = FActive;
    Close();
    FMidiDeviceID = value;
    SetActive(wasActive);
}

int TMidiMixer::ChannelCount(TMixerControlType kind) const {
    return isMidiKind(kind) ? FSourceLine.channels : FDestLine.channels;
}

void TMidiMixer::SetValue(TMixerControlType kind, TMixerChannel channel, int32_t value) {
    // An unchanged value causes no device call, unlike SetValues, which writes every time. A
    // changed channel is sent together with the cached value of the other one.
    if (FValues[kind][channel] == value) return;
    FValues[kind][channel] = value;
    WriteControl(kind, ChannelCount(kind));
}

void TMidiMixer::SetValues(TMixerControlType kind, const std::array<int32_t, 2>& values) {
    FValues[kind] = values;
    WriteControl(kind, ChannelCount(kind));
}

// Drops what the previous open found, so that a control missing on the new device does not keep
// old bounds or values.
void TMidiMixer::ResetLines() {
    FMixerCaps = MixerCaps{};
    FSourceLine = MixerLineInfo{};
    FDestLine = MixerLineInfo{};
    FControls = {};
    FPresent = {};
    FValues = {};
}

void TMidiMixer::Open() {
    if (!FDevice) SetDevice(createMixerDevice());
    if (!FDevice) throw EMMError(MixerResult::NoDriver, QStringLiteral("mixerOpen"));
    // A failed earlier open may have left the device open; start from a clean slate.
    if (FDevice->isOpen()) FDevice->close();
    ResetLines();

    // The id -2 opens mixer 0 directly; every other id is passed on as a MIDI output whose mixer
    // is wanted.
    const int result =
        FMidiDeviceID == -2 ? FDevice->open(0, false) : FDevice->open(FMidiDeviceID, true);
    if (result != MixerResult::Ok) throw EMMError(result, QStringLiteral("mixerOpen"));
    FMixerCaps = FDevice->caps();

    int destination = -1;
    for (int i = 0; i < FMixerCaps.destinations; ++i) {
        MixerLineInfo line;
        FDevice->destinationLine(i, line);
        if (line.type == MixerLineType::Speakers) {
            FDestLine = line;
            destination = i;
            break;
        }
    }
    if (destination < 0) {
        throw std::runtime_error(
            ("Can't find audio output mixer line for " + FMixerCaps.productName).toStdString());
    }

    // The speakers controls are found and read before the synthesizer search, because that search
    // may throw and they have to be filled in by then.
    FPresent[mcMasterVolume] = FindControl(FDestLine, MixerControlKind::Volume, mcMasterVolume);
    FPresent[mcMasterMute] = FindControl(FDestLine, MixerControlKind::Mute, mcMasterMute);
    FPresent[mcTreble] = FindControl(FDestLine, MixerControlKind::Treble, mcTreble);
    FPresent[mcBass] = FindControl(FDestLine, MixerControlKind::Bass, mcBass);
    for (TMixerControlType kind : {mcMasterVolume, mcMasterMute, mcTreble, mcBass})
        ReadControl(kind, FDestLine.channels);

    bool synthFound = false;
    // The first synthesizer source wins; later ones are not looked at.
    for (int j = 0; j < FDestLine.connections; ++j) {
        MixerLineInfo line;
        FDevice->sourceLine(destination, j, line);
        if (line.type == MixerLineType::Synthesizer) {
            FSourceLine = line;
            synthFound = true;
            break;
        }
    }
    if (!synthFound) {
        throw std::runtime_error(
            ("Can't find MIDI output source line for " + FMixerCaps.productName).toStdString());
    }

    FPresent[mcMidiVolume] = FindControl(FSourceLine, MixerControlKind::Volume, mcMidiVolume);
    FPresent[mcMidiMute] = FindControl(FSourceLine, MixerControlKind::Mute, mcMidiMute);
    ReadControl(mcMidiVolume, FSourceLine.channels);
    ReadControl(mcMidiMute, FSourceLine.channels);

    // Set last, so that an exception from any step above leaves the component inactive.
    FActive = true;
}

void TMidiMixer::Close() {
    // Also releases a device that a failed open left behind.
    if (FDevice && FDevice->isOpen()) FDevice->close();
    FActive = false;
}

bool TMidiMixer::FindControl(const MixerLineInfo& line, MixerControlKind type,
                             TMixerControlType slot) {
    MixerControlInfo control;
    const int result = FDevice->findControl(line.lineId, type, control);
    if (result == MixerResult::Ok) {
        FControls[slot] = control;
        return true;
    }
    // These two results mean that the line lacks such a control, which is normal; any other
    // failure stops the open.
    if (result == MixerResult::InvalLine || result == MixerResult::InvalControl) return false;
    throw EMMError(result, QStringLiteral("mixerGetLineControls"));
}

void TMidiMixer::ReadControl(TMixerControlType kind, int channels) {
    // An absent control reads as zero on both channels without a device call.
    if (!FPresent[kind]) {
        FValues[kind] = {0, 0};
        return;
    }
    // A uniform control has one value for all channels, so only one is asked for.
    if (FControls[kind].uniform) channels = 1;
    // Lines with more channels than the buffer holds are read for their first channels only.
    channels = std::clamp(channels, 1, kReadChannels);
    std::array<int32_t, kReadChannels> details{};
    const int result =
        FDevice ? FDevice->readValues(FControls[kind].controlId,
                                      std::span<int32_t>(details.data(), size_t(channels)))
                : MixerResult::InvalHandle;
    if (result != MixerResult::Ok) throw EMMError(result, QStringLiteral("mixerGetControlDetails"));
    FValues[kind][chLeft] = details[0];
    // A single value serves both sides: one channel holding 300 gives 300 left and right. With six
    // channels, all six are read and the first two kept.
    FValues[kind][chRight] = channels == 1 ? details[0] : details[1];
}

void TMidiMixer::WriteControl(TMixerControlType kind, int channels) {
    if (FControls[kind].uniform) channels = 1;
    channels = std::clamp(channels, 1, kWriteChannels);
    // The buffer has room for at least two values because both cached channels are stored below,
    // even when only the first is sent. The clamp above turns a channel count of 0 into 1.
    std::vector<int32_t> details(size_t(std::max(channels, 2)), 0);
    details[0] = FValues[kind][chLeft];
    details[1] = FValues[kind][chRight];
    const int result =
        FDevice ? FDevice->writeValues(FControls[kind].controlId,
                                       std::span<const int32_t>(details.data(), size_t(channels)))
                : MixerResult::InvalHandle;
    if (result != MixerResult::Ok) throw EMMError(result, QStringLiteral("mixerSetControlDetails"));
}

void TMidiMixer::DeviceControlChanged(uint32_t controlId) {
    for (int slot = 0; slot < kMixerControlCount; ++slot) {
        // Absent slots are skipped because their cleared control id could match by chance. An id
        // that no present slot holds is ignored.
        if (!FPresent[slot] || FControls[slot].controlId != controlId) continue;
        const auto kind = TMixerControlType(slot);
        // An exception must not unwind through the event loop: hand it to the owner's display.
        try {
            ReadControl(kind, ChannelCount(kind));
            if (!FDestroying) emit OnControlChange(this, kind);
        } catch (const std::exception& e) {
            emit ExceptionRaised(QString::fromUtf8(e.what()));
        }
        return;
    }
}
