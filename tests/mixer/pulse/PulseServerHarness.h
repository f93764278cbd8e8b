#pragma once

// The PulseAudio backend's side of the device contract (MixerDeviceContract.h): a private server
// of the rig's kind (PulseAudio, or PipeWire through pipewire-pulse) whose default sink,
// "quill_test", is the speakers line, read and changed with pactl. What the sink holds is the
// server's volume (65536 = 100%) per channel, and 1 for muted. The tone device's harness builds
// on it.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MixerDeviceContract.h"
#include "PrivatePulseServer.h"
#include "mixer/pulse/PulseMixerDevice.h"

class PulseServerHarness {
public:
    using Kind = MixerControlKind;
    static constexpr int kGoneResult = MixerResult::NoDriver;
    static constexpr const char* kGoneMessage =
        "Multimedia System Error 6 - No device driver present in mixerSetControlDetails";

    bool start() { return started(server.start()); }
    std::unique_ptr<MixerDevice> create() { return std::make_unique<PulseMixerDevice>(); }

    std::vector<ContractWrite> writes() {
        // The server has one step more than 0..65535: what is written still reads back.
        return {
            {Kind::Volume, {65535, 32768}, {65536, 32769}},
            {Kind::Volume, {0, 1}, {0, 1}},
            {Kind::Volume, {12345, 54321}, {12345, 54322}},
            {Kind::Mute, {1}, {1}},
            {Kind::Mute, {0}, {0}},
        };
    }
    std::vector<ContractWrite> outOfRange() {
        return {
            {Kind::Volume, {90000, -3}, {65536, 0}},
            {Kind::Volume, {-3, 90000}, {0, 65536}},
            {Kind::Mute, {5}, {1}},
            {Kind::Mute, {-1}, {0}},
        };
    }
    std::vector<ContractChange> changes() {
        return {
            {Kind::Volume, {32768, 16384}, {32768, 16384}},
            {Kind::Mute, {1}, {1, 1}},
            // Louder than 100%: the louder side reads full, the other keeps the balance.
            {Kind::Volume, {98304, 98304}, {65535, 65535}},
            {Kind::Volume, {49152, 98304}, {32768, 65535}},
        };
    }
    bool change(const ContractChange& c) {
        QStringList values;
        for (long v : c.set) values << QString::number(v);
        const QString command = c.kind == Kind::Mute ? "set-sink-mute" : "set-sink-volume";
        return !server.pactl(QStringList{command, server.sinkName()} + values).isNull();
    }
    std::vector<long> held(Kind kind, int) {
        if (kind == Kind::Mute) return {long(server.sinkMuted(server.sinkName()))};
        const QList<uint32_t> volumes = server.sinkVolumes(server.sinkName());
        return std::vector<long>(volumes.begin(), volumes.end());
    }
    bool keptWhileAway(Kind) { return false; }
    void vanish() { server.kill(); }
    bool comeBack() { return started(server.startAnew()); }

protected:
    bool started(bool ok) {
        if (!ok) ADD_FAILURE() << "the server did not start: " << server.diagnosis().toStdString();
        return ok;
    }
    PrivatePulseServer server;
};
