#pragma once

// Listening to a sound server the way a user would: a sine tone played to the default sink,
// recorded from a real sink's monitor, its level read back in dB (RMS, 0 dB = full scale).

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <functional>
#include <vector>

// Plays `hz` for a second and a half into the default sink (or `playSink`), records
// `recordSink`'s monitor meanwhile and returns the tone's level there; a very low figure when
// nothing arrived. Qt's event loop runs meanwhile, so a filter in this process keeps working.
double toneLevel(const QProcessEnvironment& env, int hz, const QString& recordSink,
                 const QString& playSink = QString());
// The level of whatever plays into `sink` over the next `ms` milliseconds.
double sinkLevel(const QProcessEnvironment& env, const QString& sink, int ms);

// A tone played into the default sink while `changes` are made one by one, `stepMs` apart (the
// first after `stepMs`), recorded from `recordSink`'s monitor.
struct ToneRecording {
    // The level heard between one change and the next: spans[0] before the first change,
    // spans[k] after change k (from what was recorded after it was made).
    QList<double> spans;
    // The longest run of silence while the tone played: a gap the changes caused.
    double longestQuietMs = -1;
    // The level (dB) of each kEnvelopeMs of the left channel from the moment the tone is heard,
    // and when each change was made on that time line (what had been recorded by then).
    static constexpr int kEnvelopeMs = 5;
    std::vector<double> envelope;
    QList<double> changedAtMs;
};
ToneRecording recordTone(const QProcessEnvironment& env, int hz, const QString& recordSink,
                         const QList<std::function<void()>>& changes, int stepMs = 800);

// How a sine is played and recorded: 16-bit stereo played, floats recorded at a latency of 20 ms,
// unless these say otherwise (a recorder at 0 asks for none: parec's default, as screen
// recorders and call programs record).
struct SineFormat {
    int channels = 2;
    int recordLatencyMs = 20;
};
// A sine of `hz` whose peak is `dBFS`, played into the default sink for `ms`, and what
// `recordSink`'s monitor heard of it: the left channel as the sink holds it (floats, full scale 1;
// beyond full scale and no numbers as they are), `ms` of it from 100 ms after it arrived. `during`
// (at most a few seconds) runs once the tone is heard. Empty when nothing arrived.
std::vector<float> recordSine(const QProcessEnvironment& env, int hz, double dBFS,
                              const QString& recordSink, int ms = 800,
                              const std::function<void()>& during = {},
                              const SineFormat& format = {});

// The same for pink noise whose peak is `peakDBFS` (the same noise every time).
std::vector<float> recordPinkNoise(const QProcessEnvironment& env, double peakDBFS,
                                   const QString& recordSink, int ms = 1500);

// `count` clicks (two samples up and two down at -4 dBFS, 300 ms apart) played into `playSink`,
// and what `recordSink`'s monitor heard meanwhile: the left channel, floats, full scale 1, at
// 48 kHz. Empty when nothing could be recorded.
std::vector<float> recordClicks(const QProcessEnvironment& env, const QString& playSink,
                                const QString& recordSink, int count);

// Two streams of float samples (one channel's, played on both at 48 kHz, as they are: no
// number or beyond full scale too) into the default sink, the second `laterMs` after the first,
// and what `recordSink`'s monitor heard meanwhile: the left channel as the sink holds it, from
// before the first was played until both ended. Empty when nothing could be recorded.
std::vector<float> recordStreams(const QProcessEnvironment& env, const std::vector<float>& first,
                                 const std::vector<float>& second, int laterMs,
                                 const QString& recordSink);
