#pragma once

// A mixer device whose lines, controls, values and failures a test sets up by hand, for the
// cases no real sound system produces on demand (error codes, odd channel counts, missing
// lines). It records every open, close, read and write.

#include <map>
#include <vector>

#include "mixer/MixerDevice.h"

class ScriptedMixerDevice : public MixerDevice {
    Q_OBJECT
public:
    enum class Op { Open, FindControl, Read, Write };

    struct Write {
        uint32_t controlId;
        std::vector<int32_t> values;
    };

    explicit ScriptedMixerDevice(QObject* parent = nullptr);

    // The usual card: stereo speakers with volume, mute, treble and bass (0..65535, mute 0..1,
    // tone controls uniform), a stereo wave source and a stereo synthesizer source with volume
    // and mute.
    static ScriptedMixerDevice* makeStandardCard(QObject* parent = nullptr);

    // --- building the device (returns the new line's index or the control's identifier) ---
    QString productName = QStringLiteral("Scripted Mixer");
    int addDestination(MixerLineType type, int channels, const QString& name = QString());
    int addSource(int destination, MixerLineType type, int channels, const QString& name = {});
    uint32_t addDestinationControl(int destination, MixerControlKind kind, int32_t minimum,
                                   int32_t maximum, bool uniform = false);
    uint32_t addSourceControl(int destination, int source, MixerControlKind kind, int32_t minimum,
                              int32_t maximum, bool uniform = false);
    // The identifier of the first control of `kind` on the line, 0 when there is none.
    uint32_t destinationControl(int destination, MixerControlKind kind) const;
    uint32_t sourceControl(int destination, int source, MixerControlKind kind) const;

    // --- faults ---
    // Result of every later call of `op` (MixerResult::Ok to clear).
    void setResult(Op op, int code) { m_results[op] = code; }
    // Result of every later write of one control (MixerResult::Ok to clear); setResult wins.
    void setWriteResult(uint32_t controlId, int code) { m_writeResults[controlId] = code; }
    // Result of findControl for one kind (on every line), overriding the lookup.
    void setFindResult(MixerControlKind kind, int code) { m_findResults[kind] = code; }
    // Emit controlChanged(controlId) from inside close().
    uint32_t notifyOnClose = 0;

    // --- the device's side ---
    // Changes values as another program would and reports the change.
    void setDeviceValues(uint32_t controlId, std::vector<int32_t> values, bool notify = true);
    std::vector<int32_t> deviceValues(uint32_t controlId) const;
    void notify(uint32_t controlId) { emit controlChanged(controlId); }
    // Another output takes the destination's place: its channel count and the volume control's
    // uniform flag change, and the lines are reported as changed.
    void reshapeDestination(int destination, int channels, bool uniformVolume);
    // Reports that an accepted write of the control failed later.
    void failWrite(uint32_t controlId, int code) { emit writeFailed(controlId, code); }

    // --- what the component did ---
    std::vector<std::pair<int, bool>> opens;  // (id, asMidiOut) of every open
    int closes = 0;
    int reads = 0;
    std::vector<Write> writes;

    // MixerDevice
    int open(int id, bool asMidiOut) override;
    void close() override;
    bool isOpen() const override { return m_open; }
    MixerCaps caps() const override;
    int destinationLine(int destination, MixerLineInfo& line) override;
    int sourceLine(int destination, int source, MixerLineInfo& line) override;
    int findControl(uint32_t lineId, MixerControlKind kind, MixerControlInfo& control) override;
    int readValues(uint32_t controlId, std::span<int32_t> values) override;
    int writeValues(uint32_t controlId, std::span<const int32_t> values) override;

private:
    struct Control {
        MixerControlKind kind;
        MixerControlInfo info;
        std::vector<int32_t> values;  // one per channel of its line
    };
    struct Line {
        MixerLineInfo info;
        std::vector<Control> controls;
    };
    struct Destination {
        Line line;
        std::vector<Line> sources;
    };

    int result(Op op) const;
    Line* lineById(uint32_t lineId);
    Control* controlById(uint32_t controlId);
    const Control* controlById(uint32_t controlId) const;
    uint32_t addControl(Line& line, MixerControlKind kind, int32_t minimum, int32_t maximum,
                        bool uniform);

    std::vector<Destination> m_destinations;
    std::map<Op, int> m_results;
    std::map<MixerControlKind, int> m_findResults;
    std::map<uint32_t, int> m_writeResults;
    bool m_open = false;
    uint32_t m_nextLineId = 0x100;
    uint32_t m_nextControlId = 1;
};
