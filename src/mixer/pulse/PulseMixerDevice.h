#pragma once

// The PulseAudio backend: the server's default sink is the speakers line, with its channel
// volumes (100% = 65535) and its mute. Left and right are found and written by channel
// position; a sink with no left and right side is one uniform channel. A sink louder than 100%
// reads with its louder channel full and the other in proportion. It follows a change of the
// default sink (a sink of another shape is reported as a new line) and re-connects when the
// server restarts. There are no tone controls and no source lines.
//
// libpulse runs on the Qt event loop of the device's thread. Writes never wait: they are sent
// and return; while one is on its way, later values of the same control replace the one
// waiting to be sent. A refused write, or one unanswered within two seconds, is reported once
// through writeFailed.

#include <memory>

#include "mixer/MixerDevice.h"

class PulseMixerDevice : public MixerDevice {
    Q_OBJECT
public:
    static constexpr uint32_t kSpeakersLineId = 1;
    static constexpr uint32_t kVolumeControlId = 1;
    static constexpr uint32_t kMuteControlId = 2;

    explicit PulseMixerDevice(QObject* parent = nullptr);
    ~PulseMixerDevice() override;

    // The number of sinks of the server named by the environment, or -1 when none answers
    // within the time limit. The probe's connection is kept for takeProbedDevice(), so that
    // choosing the backend, counting the outputs and opening the device connect once.
    static int probeSinkCount(int timeoutMs = 1500);
    // Whether a kept probe connection to the server the environment names is up.
    static bool hasProbedServer();
    // The kept probe connection as a (closed) device when it is still good, else a new device.
    static std::unique_ptr<PulseMixerDevice> takeProbedDevice();

    int open(int id, bool asMidiOut) override;
    QString description() const override;
    QString lastErrorString() const override;
    void close() override;
    bool isOpen() const override;
    MixerCaps caps() const override;
    int destinationLine(int destination, MixerLineInfo& line) override;
    int sourceLine(int destination, int source, MixerLineInfo& line) override;
    int findControl(uint32_t lineId, MixerControlKind kind, MixerControlInfo& control) override;
    int readValues(uint32_t controlId, std::span<int32_t> values) override;
    int writeValues(uint32_t controlId, std::span<const int32_t> values) override;

    // Whether the connection to the server is up (false while it re-connects).
    bool isConnected() const;
    // Whether no write is on its way to the server or waiting to be sent.
    bool writesSettled() const;
    // Whether the server is PipeWire's pipewire-pulse rather than PulseAudio itself (known once
    // open).
    bool isPipeWireServer() const;

    // Controls the sink of that name instead of the default sink (empty: the default again).
    // A filter that is itself the default sink points the speakers line at its real output.
    void setFollowedSink(const QString& sinkName);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
