#pragma once

// The mixer component: opens one mixer device, finds the speakers line and its MIDI synthesizer
// source, keeps a cache of six controls and reports changes made on the device.
//
// Failures: device errors throw EMMError; a missing speakers or synthesizer line throws
// std::runtime_error. After "Can't find MIDI output source line for ..." the component is
// inactive but the speakers controls that were found stay usable: IsPresent, GetMinimum,
// GetMaximum, GetValue, writes and change notifications all work for them, so a caller that
// swallows the exception can read their bounds right after:
//
//     try { mixer.SetActive(true); } catch (const std::exception&) {}
//     if (mixer.IsPresent(mcMasterVolume)) { min = mixer.GetMinimum(mcMasterVolume); ... }

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "mixer/MixerDevice.h"

enum TMixerControlType {
    mcMidiVolume,
    mcMasterVolume,
    mcMidiMute,
    mcMasterMute,
    mcTreble,
    mcBass,
};
inline constexpr int kMixerControlCount = 6;

enum TMixerChannel { chLeft, chRight };

// The explanation of one multimedia error code ("Unknown error" for codes not in the table).
QString MMErrorText(int code);

// A failed mixer device call: "Multimedia <family> Error <code> - <text> in <operation>".
class EMMError : public std::runtime_error {
public:
    EMMError(int code, const QString& operation);
    int code() const { return FCode; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    int FCode;
};

class TMidiMixer : public QObject {
    Q_OBJECT
public:
    explicit TMidiMixer(QObject* owner = nullptr);
    ~TMidiMixer() override;

    // The device to use; without one, the first Open picks the system's backend
    // (createMixerDevice). Replacing the device closes the current one.
    void SetDevice(std::unique_ptr<MixerDevice> device);
    MixerDevice* Device() const { return FDevice.get(); }

    // While loading, writes to Active are only recorded; Loaded applies a recorded true.
    void BeginLoading() { FLoading = true; }
    void Loaded();

    bool Active() const { return FActive; }
    void SetActive(bool value);
    int MidiDeviceID() const { return FMidiDeviceID; }
    void SetMidiDeviceID(int value);

    bool IsPresent(TMixerControlType kind) const { return FPresent[kind]; }
    int32_t GetValue(TMixerControlType kind, TMixerChannel channel) const {
        return FValues[kind][channel];
    }
    int32_t GetMinimum(TMixerControlType kind) const { return FControls[kind].minimum; }
    int32_t GetMaximum(TMixerControlType kind) const { return FControls[kind].maximum; }
    // Channel count of the kind's line (0 while the line was not found).
    int ChannelCount(TMixerControlType kind) const;
    // The device's product name (for messages), empty before the first open.
    QString ProductName() const { return FMixerCaps.productName; }

    void SetValue(TMixerControlType kind, TMixerChannel channel, int32_t value);
    void SetValues(TMixerControlType kind, const std::array<int32_t, 2>& values);

signals:
    // Raised after the component re-read a control that the device reported as changed.
    void OnControlChange(TMidiMixer* sender, TMixerControlType control);
    // A failure while handling a device notification (a failed re-read, or an exception thrown
    // by an OnControlChange handler); connect it to the program's standard error display.
    void ExceptionRaised(const QString& message);

private:
    void Open();
    void Close();
    bool FindControl(const MixerLineInfo& line, MixerControlKind type, TMixerControlType slot);
    void ReadControl(TMixerControlType kind, int channels);
    void WriteControl(TMixerControlType kind, int channels);
    void DeviceControlChanged(uint32_t controlId);
    void ResetLines();

    std::unique_ptr<MixerDevice> FDevice;
    MixerCaps FMixerCaps;
    MixerLineInfo FSourceLine;
    MixerLineInfo FDestLine;
    bool FActive = true;
    int FMidiDeviceID = -1;
    std::array<MixerControlInfo, kMixerControlCount> FControls{};
    std::array<bool, kMixerControlCount> FPresent{};
    std::array<std::array<int32_t, 2>, kMixerControlCount> FValues{};
    bool FLoading = false;
    bool FDestroying = false;
};
