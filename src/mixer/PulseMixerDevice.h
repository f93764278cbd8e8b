#pragma once

// The PulseAudio backend: the server's default sink is the speakers line, with its channel
// volumes (100% = 65535, louder values read as 65535) and its mute. It follows a change of the
// default sink and re-connects when the server restarts. There are no tone controls and no
// source lines.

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
    // within the time limit.
    static int probeSinkCount(int timeoutMs = 1500);

    int open(int id, bool asMidiOut) override;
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

    // Controls the sink of that name instead of the default sink (empty: the default again).
    // A filter that is itself the default sink points the speakers line at its real output.
    void setFollowedSink(const QString& sinkName);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
