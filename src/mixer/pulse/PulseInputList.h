#pragma once

#include <memory>

#include "mixer/InputList.h"

class PulseConnection;

// The sources of the PulseAudio server (PipeWire's too, through pipewire-pulse) that are not an
// output's monitor, by description, the server's default source as the current one, and the
// streams that record from them. One listener of the program's connection to the server: a
// source, a recording stream or the server's default that changes is read again at once, and
// everything again when the connection is back after the server restarted.
class PulseInputList : public InputList {
    Q_OBJECT
public:
    // A list given no connection makes one of its own.
    explicit PulseInputList(std::shared_ptr<PulseConnection> connection = {},
                            QObject* parent = nullptr);
    ~PulseInputList() override;

    QList<MixerInput> inputs() const override;
    QString current() const override;
    bool choose(const QString& id) override;
    bool setMuted(const QString& id, bool muted) override;
    bool setLevel(const QString& id, int percent) override;
    QList<MixerRecording> recordings() const override;

    // Whether the first listing since the connection came up has arrived.
    bool isReady() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};
