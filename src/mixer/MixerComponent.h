#pragma once

// The mixer component: opens one mixer device, finds the speakers line and its MIDI synthesizer
// source, keeps a cache of six controls and reports changes made on the device.
//
// Failures: device errors throw MixerError; a missing speakers line throws std::runtime_error.
// A missing synthesizer line is no failure, as sound servers and most cards have none: setActive
// reports it as MixerActivation::Status::WithoutSynthesizer, with the text "Can't find MIDI
// output source line for ...". The component is inactive then, but the speakers controls that
// were found stay usable: isPresent, minimum, maximum, value, writes and change notifications
// all work for them, so a caller can read their bounds right after:
//
//     mixer.setActive(true);  // Done or WithoutSynthesizer: the speakers controls are there
//     if (mixer.isPresent(MixerControlType::MasterVolume))
//         volumeMin = mixer.minimum(MixerControlType::MasterVolume);

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>

#include "common/EnumArray.h"
#include "mixer/MixerDevice.h"

enum class MixerControlType {
    MidiVolume,
    MasterVolume,
    MidiMute,
    MasterMute,
    Treble,
    Bass,
};
inline constexpr int kMixerControlCount = 6;

enum class MixerChannel { Left, Right };

// The explanation of one multimedia error code ("Unknown error" for codes not in the table).
QString mmErrorText(int code);

// A failed mixer device call: "Multimedia <family> Error <code> - <text> in <operation>".
class MixerError : public std::runtime_error {
public:
    MixerError(int code, const QString& operation, QString details = {});
    int code() const { return m_code; }
    QString message() const { return QString::fromUtf8(what()); }
    // The device and the sound system's own error string, for the message box's details.
    const QString& details() const { return m_details; }

private:
    int m_code;
    QString m_details;
};

// What a call that may open the device did, when it raised nothing.
struct MixerActivation {
    enum class Status {
        Done,                // the component is what was asked (while loading, it is recorded)
        WithoutSynthesizer,  // the device opened without a synthesizer line (see above)
    };
    Status status = Status::Done;
    // For WithoutSynthesizer: "Can't find MIDI output source line for <product name>".
    QString message;
};

class MixerComponent : public QObject {
    Q_OBJECT
public:
    explicit MixerComponent(QObject* owner = nullptr);
    ~MixerComponent() override;

    // The device to use, the sound system's (SoundSystem::createDevice); without one, opening
    // fails with NoDriver. Replacing the device closes the current one.
    void setDevice(std::unique_ptr<MixerDevice> device);
    MixerDevice* device() const { return m_device.get(); }

    // While loading, writes to Active are only recorded: loaded() applies a recorded true.
    void beginLoading() { m_loading = true; }
    MixerActivation loaded();

    bool active() const { return m_active; }
    MixerActivation setActive(bool value);
    int midiDeviceID() const { return m_midiDeviceID; }
    // Another value re-opens an active component.
    MixerActivation setMidiDeviceID(int value);

    bool isPresent(MixerControlType kind) const { return m_present[kind]; }
    int32_t value(MixerControlType kind, MixerChannel channel) const {
        return m_values[kind][channel];
    }
    int32_t minimum(MixerControlType kind) const { return m_controls[kind].minimum; }
    int32_t maximum(MixerControlType kind) const { return m_controls[kind].maximum; }
    // The device holds the control beyond its maximum (MixerDevice::beyondMaximum).
    bool beyondMaximum(MixerControlType kind) const {
        return m_present[kind] && m_device && m_device->beyondMaximum(m_controls[kind].controlId);
    }
    // Channel count of the kind's line (0 while the line was not found).
    int channelCount(MixerControlType kind) const;
    // The device's product name (for messages), empty before the first open.
    QString productName() const { return m_mixerCaps.productName; }

    // Called instead of the error display when a write fails after it was sent (a device
    // whose writes never wait reports a refusal later). The cache already holds what the
    // device kept.
    using WriteFailureHandler = std::function<void(const MixerError&)>;

    void setValue(MixerControlType kind, MixerChannel channel, int32_t value,
                  WriteFailureHandler onFailure = {});
    void setValues(MixerControlType kind, const std::array<int32_t, 2>& values,
                   WriteFailureHandler onFailure = {});

    // Reads every present control again: at the end of a drag, whose change reports were
    // ignored, so that the picture rests where the device holds the controls. A control that
    // cannot be read keeps its cached values; returns whether all could be read.
    bool rereadControls();

signals:
    // Raised after the component re-read a control that the device reported as changed.
    void controlChanged(MixerComponent* sender, MixerControlType control);
    // A failure while handling a device notification (a failed re-read, an exception thrown
    // by a controlChanged handler, or a write the device refused after it was sent and that
    // had no handler of its own); connect it to the program's standard error display.
    void exceptionRaised(const QString& message, const QString& details);
    // The speakers line changed shape (a new default output): channel count, uniform flag,
    // product name and bounds were read again. controlChanged for the master volume follows.
    void lineChanged(MixerComponent* sender);

private:
    // The error of a failed device call, with the device's description and its own words.
    MixerError failure(int code, const QString& operation) const;
    MixerActivation open();
    void close();
    bool findLineControl(const MixerLineInfo& line, MixerControlKind type, MixerControlType slot);
    void readControl(MixerControlType kind, int channels);
    void writeControl(MixerControlType kind, int channels, WriteFailureHandler onFailure);
    void writeOrKeep(MixerControlType kind, const EnumArray<MixerChannel, int32_t, 2>& before,
                     WriteFailureHandler onFailure);
    void deviceControlChanged(uint32_t controlId);
    void deviceLineChanged();
    void deviceWriteFailed(uint32_t controlId, int code);
    void findDestinationControls();
    int slotOf(uint32_t controlId) const;
    void resetLines();

    std::unique_ptr<MixerDevice> m_device;
    MixerCaps m_mixerCaps;
    MixerLineInfo m_sourceLine;
    MixerLineInfo m_destLine;
    bool m_active = true;
    int m_midiDeviceID = -1;
    EnumArray<MixerControlType, MixerControlInfo, kMixerControlCount> m_controls{};
    EnumArray<MixerControlType, bool, kMixerControlCount> m_present{};
    EnumArray<MixerControlType, EnumArray<MixerChannel, int32_t, 2>, kMixerControlCount> m_values{};
    // The handler of the latest write of each control, for a failure reported later.
    EnumArray<MixerControlType, WriteFailureHandler, kMixerControlCount> m_failureHandlers{};
    bool m_loading = false;
    bool m_destroying = false;
};
