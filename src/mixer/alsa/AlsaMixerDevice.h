#pragma once

// The ALSA backend over simple mixer elements. The speakers line is the card's main playback
// element ("Master", else the first playback volume element) with its volume, its playback
// switch as an inverted mute, and the "Treble" and "Bass" elements as tone controls. The other
// playback elements are its source lines, typed by name ("Synth", "MIDI", "FM" are the
// synthesizer). Values are scaled to 0..65535 (mute 0..1) so that they round-trip exactly;
// mute is one value for all channels of a switch.
//
// A device that goes away (a headset pulled out, a plugin whose server ended) is noticed on
// its descriptors' hang-up or a failed call, and then looked for about once a second until it
// opens again; while it is gone every call fails with InvalHandle. When it is back, every
// control is reported as changed once, so that the component reads what the device holds.

#include <QString>
#include <memory>

#include "mixer/MixerDevice.h"

struct _snd_mixer;

class AlsaMixerDevice : public MixerDevice {
    Q_OBJECT
public:
    explicit AlsaMixerDevice(QString deviceName = QStringLiteral("default"),
                             QObject* parent = nullptr);
    ~AlsaMixerDevice() override;

    // Whether the named ALSA device opens and has at least one playback element.
    static bool hasPlaybackControls(const QString& deviceName);
    // How many kernel sound cards have playback controls.
    static int kernelCardsWithPlayback();
    // A loaded simple mixer on the named device in `mixer` (the caller closes it), or the
    // result code of the step that failed; `error` gets ALSA's own words for a failure.
    static int openMixer(const QString& deviceName, _snd_mixer** mixer, QString* error = nullptr);
    // The line type a source element's name stands for.
    static MixerLineType sourceTypeOf(const QString& elementName);

    QString deviceName() const { return m_deviceName; }

    int open(int id, bool asMidiOut) override;
    void close() override;
    bool isOpen() const override;
    MixerCaps caps() const override;
    int destinationLine(int destination, MixerLineInfo& line) override;
    int sourceLine(int destination, int source, MixerLineInfo& line) override;
    int findControl(uint32_t lineId, MixerControlKind kind, MixerControlInfo& control) override;
    int readValues(uint32_t controlId, std::span<int32_t> values) override;
    int writeValues(uint32_t controlId, std::span<const int32_t> values) override;
    QString description() const override;
    QString lastErrorString() const override;

private:
    void handleEvents();
    // Emits controlChanged for the controls whose values changed since last seen (all: every
    // control).
    void reportChanges(bool all);
    void deviceLost();
    void reconnect();

    struct Impl;
    QString m_deviceName;
    bool m_listen = true;  // watch the device for changes (off for a probe)
    std::unique_ptr<Impl> d;
};
