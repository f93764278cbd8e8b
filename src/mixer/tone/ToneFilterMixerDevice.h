#pragma once

// The PulseAudio backend with software treble and bass in front of it: PipeWire's filter where
// pipewire-pulse answers, the PulseAudio one on a plain PulseAudio server. The tone filter's
// gains are the speakers line's treble and bass controls (0..65535, applied as the whole
// decibels that the readout shows), while volume and mute stay those of the real sink that the
// filter plays into: the one volume, which the filter sink shows and one set on it moves to.
// Where the filter cannot run (no PipeWire filter-chain module, no LADSPA plugin) this is the
// plain PulseAudio backend, and one line on standard error says why.

#include <memory>
#include <optional>

#include "mixer/MixerDevice.h"
#include "mixer/ToneControl.h"
#include "mixer/tone/ToneFilter.h"

class PulseMixerDevice;

class ToneFilterMixerDevice : public MixerDevice, public ToneControl {
    Q_OBJECT
public:
    static constexpr uint32_t kTrebleControlId = 101;
    static constexpr uint32_t kBassControlId = 102;

    // `start.enabled` false opens the plain backend, giving back a default a crash left.
    ToneFilterMixerDevice(std::unique_ptr<PulseMixerDevice> inner, ToneFilterStart start,
                          QObject* parent = nullptr);
    ~ToneFilterMixerDevice() override;

    int open(int id, bool asMidiOut) override;
    void close() override;
    bool isOpen() const override;
    MixerCaps caps() const override;
    int destinationLine(int destination, MixerLineInfo& line) override;
    int sourceLine(int destination, int source, MixerLineInfo& line) override;
    int findControl(uint32_t lineId, MixerControlKind kind, MixerControlInfo& control) override;
    int readValues(uint32_t controlId, std::span<int32_t> values) override;
    bool beyondMaximum(uint32_t controlId) const override;
    int writeValues(uint32_t controlId, std::span<const int32_t> values) override;
    QString description() const override;
    QString lastErrorString() const override;

    bool isToneActive() const override { return m_toneActive; }
    bool isToneInAnotherCopy() const override {
        return !m_toneActive && m_filter && m_filter->runsInAnotherCopy();
    }
    void setToneEnabled(bool on) override;
    void setLoudness(bool on, int referencePercent) override;
    PulseMixerDevice& inner() const { return *m_inner; }
    // The real sink the filter plays into (empty while it does not run).
    QString playingSink() const { return m_toneActive ? m_filter->playingSink() : QString(); }
    // The user's own sink that the filter stands in for (empty while it does not run).
    QString userSink() const { return m_toneActive ? m_savedUserSink : QString(); }

signals:
    // The user's own default sink while the filter stands in for it; empty once given back.
    void userSinkChanged(const QString& sink);
    // The real sink the filter plays into now (the user's, or another while theirs is away);
    // empty while it plays into none.
    void playingSinkChanged(const QString& sink);
    // Another program moved the filter's stream into this real sink: the user chose it.
    void filterMoved(const QString& sink);

private:
    static std::optional<ToneParameter> parameterOf(uint32_t controlId);
    ToneFilter::Gains gains() const;
    void outsideGains(ToneFilter::Gains gains);
    void keepUserSink(const QString& sink);
    void followPlayingSink(const QString& sink);
    void showVolume();
    // Loudness's depth and the limiter's headroom for the real sink's volume now; sent on when
    // they changed.
    void followVolume(const int32_t (&volume)[2]);
    void applyVolume(const ToneFilter::SinkVolume& volume);
    void filterFailed(const QString& reason);
    bool startFilter();
    // A filter for the kind of server that answers now.
    std::unique_ptr<ToneFilter> newFilter() const;
    // The filter for the server that answers now (made again when the server changes kind).
    ToneFilter& filter();
    void restoreStaleDefault();

    std::unique_ptr<PulseMixerDevice> m_inner;
    std::unique_ptr<ToneFilter> m_filter;
    bool m_filterIsPipeWire = false;
    QString m_savedUserSink;
    ToneValues<int32_t> m_values{};
    bool m_toneActive = false;
    bool m_enabled = true;
    bool m_loudness = false;
    int m_loudnessReference = 100;
    int m_loudnessDepth = 0;  // dB below the reference, to 40
    int m_headroom = 0;       // dB the limiter may pass above full scale
};
