#pragma once

// The PulseAudio backend: the server's default sink is the speakers line, with its channel
// volumes (100% = 65535) and its mute. Left and right are found and written by channel
// position; a sink with no left and right side is one uniform channel. A sink louder than 100%
// reads with its louder channel full and the other in proportion. It follows a change of the
// default sink (a sink of another shape is reported as a new line) and re-connects when the
// server restarts. There are no tone controls and no source lines.
//
// The device is one listener of the program's connection to the server (PulseConnection), which
// the output list and the tone filter share; a device given none makes one of its own.
//
// libpulse runs on the Qt event loop of the device's thread. Writes never wait: they are sent
// and return; while one is on its way, or within 30 ms of the last send of the same control,
// later values of that control replace the one waiting to be sent. A refused write, or one
// unanswered within two seconds, is reported once through writeFailed.

#include <memory>

#include "mixer/MixerDevice.h"

class PulseConnection;

class PulseMixerDevice : public MixerDevice {
    Q_OBJECT
public:
    static constexpr uint32_t kSpeakersLineId = 1;
    static constexpr uint32_t kVolumeControlId = 1;
    static constexpr uint32_t kMuteControlId = 2;

    explicit PulseMixerDevice(std::shared_ptr<PulseConnection> connection = {},
                              QObject* parent = nullptr);
    ~PulseMixerDevice() override;

    // The connection the device talks on, for the others that share it.
    std::shared_ptr<PulseConnection> connection() const;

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
    bool beyondMaximum(uint32_t controlId) const override;

    // Whether the connection to the server is up (false while it re-connects).
    bool isConnected() const;
    // Whether no write is on its way to the server or waiting to be sent.
    bool writesSettled() const;
    // Whether the server is PipeWire's pipewire-pulse rather than PulseAudio itself (known once
    // open).
    bool isPipeWireServer() const;
    // Whether samples above full scale played into the sink reach its volume as they are, so
    // that the volume's attenuation can take them back below it: the sink's volume is in
    // software and nothing converts to a fixed-point format before it.
    bool keepsSamplesAboveFullScale() const;

    // Controls the sink of that name instead of the default sink (empty: the default again).
    // A filter that is itself the default sink points the speakers line at its real output.
    void setFollowedSink(const QString& sinkName);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
