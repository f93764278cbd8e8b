#pragma once

// The mixer device layer: the few operations the mixer component needs from a sound system,
// with result codes in the multimedia error numbering (0 success, 1..20 system errors,
// 1024..1026 mixer errors). Backends (ALSA, PulseAudio) and the scripted test double
// implement it; nothing here names a libasound or libpulse type.

#include <QObject>
#include <QString>
#include <cstdint>
#include <span>

namespace MixerResult {
inline constexpr int Ok = 0;
inline constexpr int Error = 1;            // general failure (a refused write, a timeout)
inline constexpr int BadDeviceId = 2;      // no device with that identifier
inline constexpr int NotEnabled = 3;       // device not open
inline constexpr int Allocated = 4;        // device in use by another client
inline constexpr int InvalHandle = 5;      // the device went away
inline constexpr int NoDriver = 6;         // no sound system answers
inline constexpr int NoMem = 7;            // out of memory
inline constexpr int NotSupported = 8;     // operation not offered by this backend
inline constexpr int InvalParam = 11;      // bad argument (index out of range, too many channels)
inline constexpr int InvalLine = 1024;     // no such line
inline constexpr int InvalControl = 1025;  // no such control on the line
inline constexpr int InvalValue = 1026;    // value refused
}  // namespace MixerResult

enum class MixerLineType {
    Undefined,
    Speakers,     // destination: the main audio output
    Headphones,   // destination
    Synthesizer,  // source: MIDI synthesizer
    WaveOut,      // source: PCM playback
    CompactDisc,  // source
    LineIn,       // source
    Microphone,   // source
    Auxiliary,    // source: anything else
};

enum class MixerControlKind { Volume, Mute, Treble, Bass };

struct MixerCaps {
    QString productName;  // at most 31 characters
    int destinations = 0;
};

struct MixerLineInfo {
    MixerLineType type = MixerLineType::Undefined;
    uint32_t lineId = 0;
    int channels = 0;
    int connections = 0;  // source lines of a destination
    int controls = 0;
    QString name;
};

struct MixerControlInfo {
    uint32_t controlId = 0;  // never 0 for a control that exists
    bool uniform = false;    // one value for all channels
    int multipleItems = 0;
    int32_t minimum = 0;
    int32_t maximum = 0;
};

class MixerDevice : public QObject {
    Q_OBJECT
public:
    // Greatest channel count a read may ask for.
    static constexpr int kMaxReadChannels = 16;

    explicit MixerDevice(QObject* parent = nullptr) : QObject(parent) {}
    ~MixerDevice() override = default;

    // Opens mixer device `id` (asMidiOut false) or the mixer that serves MIDI output device
    // `id` (asMidiOut true; -1 is the MIDI mapper). Opening an open device re-opens it.
    virtual int open(int id, bool asMidiOut) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    virtual MixerCaps caps() const = 0;
    // Destination line `destination` (0-based) of the open device.
    virtual int destinationLine(int destination, MixerLineInfo& line) = 0;
    // Source line `source` (0-based) of destination line `destination`.
    virtual int sourceLine(int destination, int source, MixerLineInfo& line) = 0;
    // The control of `kind` on the line: Ok, invalLine, invalControl, or another error.
    virtual int findControl(uint32_t lineId, MixerControlKind kind, MixerControlInfo& control) = 0;
    // Reads values.size() channel values (channel order) of the control.
    virtual int readValues(uint32_t controlId, std::span<int32_t> values) = 0;
    // Writes values.size() channel values (channel order); one value sets all channels. A value
    // outside the control's range (0..maximum) is clamped to it, never refused: one above the
    // maximum writes the maximum, one below 0 writes 0 (a mute of 5 mutes, of -1 sounds), and
    // reads back as that.
    // A backend that sends writes without waiting returns Ok once the write is on its way
    // and reports a later refusal through writeFailed.
    virtual int writeValues(uint32_t controlId, std::span<const int32_t> values) = 0;

    // For the details of an error message: the sound system and the device ("PulseAudio,
    // output Built-in Audio on unix:/run/user/1000/pulse/native"), and the sound system's own
    // words for the latest failure (empty when it has none to give).
    virtual QString description() const { return {}; }
    virtual QString lastErrorString() const { return {}; }
    // Whether someone else set the control beyond its maximum (a sound server's volume above
    // 100 %), which then reads as its maximum; a write of the program's own ends it.
    virtual bool beyondMaximum(uint32_t /*controlId*/) const { return false; }

signals:
    // A control's value changed on the device (by anyone). Delivered on the thread that owns
    // the device object; emitted only when a value really changed.
    void controlChanged(uint32_t controlId);
    // The lines changed shape (another output took the place of the old one: its channel
    // count, uniform flag, name or bounds may differ); lines and controls must be read again.
    void lineChanged();
    // A write that writeValues had accepted was refused or never answered; `code` is the
    // result it would have returned. Emitted once per failed write.
    void writeFailed(uint32_t controlId, int code);
};
