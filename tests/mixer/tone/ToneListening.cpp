/*
 * Measures what a sound server's sinks really output: test audio is written to a temporary raw
 * file, paplay plays it, and parec records the monitor of a sink into another file that is then
 * analysed. Each measurement starts the recorder before the player, so the beginning of the sound
 * is not lost, and stops it only after the wait for the sound is over. Waiting is done in local
 * event loops, so Qt objects on the calling thread keep working meanwhile. A measurement that
 * cannot be made returns -200 dB, an empty vector or an unfilled result instead of raising an
 * error.
 */
#include "ToneListening.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace {

// Frames per second for all frame arithmetic here; the --rate=48000 arguments given to parec and
// paplay must change together with it.
constexpr int kRate = 48000;
constexpr double kSeconds = 1.5;
constexpr double kAmplitude = 0.1;  // -20 dB peak: room for a 15 dB boost without clipping

// Writes interleaved s16le samples with the same value in each channel. The defaults give 48000 *
// 1.5 = 72000 frames, or 288000 bytes in stereo. An amplitude above 1 would no longer fit a
// qint16.
bool writeTone(const QString& path, int hz, double seconds = kSeconds,
               double amplitude = kAmplitude, int channels = 2) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray data;
    const int frames = int(kRate * seconds);
    data.reserve(frames * 2 * channels);
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(
            std::lround(32767 * amplitude * std::sin(2 * std::numbers::pi * hz * i / kRate)));
        for (int c = 0; c < channels; ++c) {
            // Low byte first, as s16le wants, whatever the byte order of the host.
            data.append(char(v & 0xFF));
            data.append(char((v >> 8) & 0xFF));
        }
    }
    return f.write(data) == data.size();
}

// The loudest 100 ms of the recording (the tone's steady part; silence around it is quieter).
double levelOf(QByteArrayView raw) {
    const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
    const qsizetype count = raw.size() / 2;
    // Counted in samples, not frames: 4800 frames of two channels make 9600 samples.
    const qsizetype block = kRate / 10 * 2;
    double best = 0;
    // Blocks overlap by half, so a short steady part is not missed by falling across a block
    // border. Input shorter than one block never enters the loop and ends up as -200.
    for (qsizetype start = 0; start + block <= count; start += block / 2) {
        double sum = 0;
        for (qsizetype i = start; i < start + block; ++i) sum += double(samples[i]) * samples[i];
        // This is an RMS level, so a sine reads 3 dB below its peak: amplitude 0.1 gives about
        // 0.0707, or -23 dB.
        best = std::max(best, std::sqrt(sum / block) / 32768.0);
    }
    return best > 0 ? 20 * std::log10(best) : -200;
}

// Returns when the process ends or the time is up, and does not stop the process itself. A process
// that fails to start emits no finished(), so such a wait can last for the whole timeout.
void serveUntilFinished(QProcess& p, int timeoutMs) {
    // A process that has already ended will not emit finished() again; without this check the loop
    // would run until the timeout.
    if (p.state() == QProcess::NotRunning) return;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    // With the loop as context, the timer is dropped when the loop is destroyed, so it cannot fire
    // after an earlier finish.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void serveFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shared by player and recorder. levelOf(), sampleAt() and kFrameBytes rely on this layout of two
// 16-bit channels, 4 bytes a frame.
const char* const kFormat[] = {"--raw", "--rate=48000", "--channels=2", "--format=s16le"};

// Ends a recording and returns what it wrote; null when there is nothing to read.
QByteArray stopRecording(QProcess& record, const QString& file) {
    // Asks first, which lets parec finish its file; it is killed only if it is still running after
    // 5 seconds.
    record.terminate();
    serveUntilFinished(record, 5000);
    if (record.state() != QProcess::NotRunning) record.kill();
    record.waitForFinished(2000);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// Records a sink's monitor while `during` runs (and a little before and after).
template <typename During>
double recordWhile(const QProcessEnvironment& env, const QString& sink, During during) {
    // Declared before the process, so it is destroyed after it: on an early return the recorder is
    // gone before its directory is removed.
    QTemporaryDir dir;
    const QString recording = dir.filePath("recording.raw");
    QProcess record;
    record.setProcessEnvironment(env);
    record.setStandardOutputFile(recording);
    // The short latency makes parec write in small pieces, so the file stays close behind the
    // sound.
    record.start("parec", QStringList(std::begin(kFormat), std::end(kFormat)) +
                              QStringList{"--latency-msec=20", "-d", sink + ".monitor"});
    if (!record.waitForStarted(5000)) return -200;
    serveFor(300);
    during();
    // Gives the end of the sound time to reach the file before the recorder is stopped.
    serveFor(300);
    const QByteArray raw = stopRecording(record, recording);
    return raw.isNull() ? -200 : levelOf(raw);
}

}  // namespace

// An empty `playSink` leaves the choice of sink to the server. The result is the loudest 100 ms,
// or -200 for silence as well as for a failure, so a caller cannot tell these two apart.
double toneLevel(const QProcessEnvironment& env, int hz, const QString& recordSink,
                 const QString& playSink) {
    QTemporaryDir dir;
    const QString tone = dir.filePath("tone.raw");
    if (!writeTone(tone, hz)) return -200;
    return recordWhile(env, recordSink, [&] {
        QProcess play;
        play.setProcessEnvironment(env);
        QStringList args(std::begin(kFormat), std::end(kFormat));
        if (!playSink.isEmpty()) args << "-d" << playSink;
        play.start("paplay", args << tone);
        serveUntilFinished(play, 10000);
    });
}

// Plays nothing itself: it measures whatever else reaches the sink during `ms` and the 300 ms on
// either side.
double sinkLevel(const QProcessEnvironment& env, const QString& sink, int ms) {
    return recordWhile(env, sink, [ms] { serveFor(ms); });
}

namespace {

constexpr int kFrameBytes = 4;  // s16le stereo
constexpr int kQuiet = 30;      // far below the tone, far above nothing

// The left channel's sample at a frame.
qint16 sampleAt(const QByteArray& raw, qsizetype frame) {
    // `frame` is not checked against the size; callers keep it below the number of whole frames in
    // `raw`.
    const auto* p = reinterpret_cast<const uchar*>(raw.constData()) + frame * kFrameBytes;
    return qint16(p[0] | (p[1] << 8));
}

}  // namespace

// Plays the tone into the default sink and runs each change `stepMs` after the one before it. The
// tone outlasts the steps: two changes at 500 ms need 3 * 0.5 s, and 3 s are added, giving 4.5 s.
// When something fails, the result is returned as it was constructed.
ToneRecording recordTone(const QProcessEnvironment& env, int hz, const QString& recordSink,
                         const QList<std::function<void()>>& changes, int stepMs) {
    ToneRecording result;
    QTemporaryDir dir;
    const QString tone = dir.filePath("tone.raw"), recording = dir.filePath("recording.raw");
    // Long enough for the server to start delivering it, and for every step after that.
    if (!writeTone(tone, hz, (changes.size() + 1) * stepMs / 1000.0 + 3)) return result;
    QProcess record;
    record.setProcessEnvironment(env);
    record.setStandardOutputFile(recording);
    record.start("parec", QStringList(std::begin(kFormat), std::end(kFormat)) +
                              QStringList{"--latency-msec=20", "-d", recordSink + ".monitor"});
    if (!record.waitForStarted(5000)) return result;
    serveFor(300);
    // The size of the growing file serves as the clock; a frame that is only partly written is
    // rounded away.
    const auto recorded = [&] { return QFileInfo(recording).size() / kFrameBytes; };
    const qsizetype before = recorded();
    QProcess play;
    play.setProcessEnvironment(env);
    play.start("paplay", QStringList(std::begin(kFormat), std::end(kFormat)) << tone);
    // What parec has written when a change is made is what was heard before it. The steps
    // count from the moment the tone is heard, which may be a while after it is sent.
    QList<qsizetype> marks;
    // This watches the file grow, not the loudness: it ends once more than 4800 frames (100 ms)
    // have followed `before`, or after about 5 seconds. Silence still at the front is skipped
    // later through `first`.
    for (int waited = 0; recorded() <= before + kRate / 10 && waited < 5000; waited += 20)
        serveFor(20);
    // `marks` ends up with changes + 2 entries: the start, one for each change, and the end.
    // Neighbouring entries enclose one span.
    marks << recorded();
    for (const auto& change : changes) {
        serveFor(stepMs);
        // Taken before the change is made, so the frames up to the mark belong to the span before
        // it.
        marks << recorded();
        change();
    }
    serveFor(stepMs);
    marks << recorded();
    // Only after the last mark, so the player's end cannot count as a quiet stretch.
    play.kill();
    play.waitForFinished(2000);
    const QByteArray raw = stopRecording(record, recording);
    if (raw.isNull()) return result;
    const qsizetype frames = raw.size() / kFrameBytes;
    // The marks are used as frame indexes from here on, so the finished file must reach the last
    // one.
    if (marks.last() > frames) return result;

    // If no tone is found, `first` reaches the last mark: the envelope stays empty, the longest
    // quiet stays 0 and the spans become -200.
    qsizetype first = marks.first();
    while (first < marks.last() && std::abs(sampleAt(raw, first)) < kQuiet) ++first;
    qsizetype run = 0, longest = 0;
    for (qsizetype i = first; i < marks.last(); ++i) {
        // One louder sample resets the run, so the brief dips at a sine's zero crossings stay
        // short while a real gap adds up: 480 quiet frames are 10 ms.
        run = std::abs(sampleAt(raw, i)) < kQuiet ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    result.longestQuietMs = longest * 1000.0 / kRate;

    const qsizetype window = kRate * ToneRecording::kEnvelopeMs / 1000;
    // Windows follow each other without overlap, counted from `first`; an incomplete one at the
    // end is dropped.
    for (qsizetype start = first; start + window <= marks.last(); start += window) {
        double sum = 0;
        for (qsizetype i = start; i < start + window; ++i)
            sum += double(sampleAt(raw, i)) * sampleAt(raw, i);
        const double rms = std::sqrt(sum / window) / 32768.0;
        result.envelope.push_back(rms > 0 ? 20 * std::log10(rms) : -200);
    }
    // Leaves out the first and last marks, which are not changes. Times count from the first
    // audible frame: a mark at 72000 with `first` at 48000 gives 500 ms.
    for (qsizetype k = 1; k + 1 < marks.size(); ++k)
        result.changedAtMs << (marks[k] - first) * 1000.0 / kRate;

    // Each span's level, from 50 ms after the change that began it (the change itself may
    // step the level) to the next change.
    for (qsizetype k = 0; k + 1 < marks.size(); ++k) {
        const qsizetype from = std::max(marks[k], first) + kRate / 20, to = marks[k + 1];
        // levelOf() needs at least one full 100 ms block, and the check also keeps a negative
        // length away from sliced().
        result.spans << (to - from >= kRate / 10
                             ? levelOf(QByteArrayView(raw).sliced(from * kFrameBytes,
                                                                  (to - from) * kFrameBytes))
                             : -200);
    }
    return result;
}

namespace {

// Records `sink`'s monitor into `file` as floats, and gives it 300 ms to start.
bool startFloatRecording(QProcess& record, const QProcessEnvironment& env, const QString& sink,
                         const QString& file, const SineFormat& format = {}) {
    record.setProcessEnvironment(env);
    record.setStandardOutputFile(file);
    QStringList args{"--raw",
                     "--rate=48000",
                     QStringLiteral("--channels=%1").arg(format.channels),
                     "--format=float32le",
                     "-d",
                     sink + ".monitor"};
    // Without a positive latency the option is left out and the default applies.
    if (format.recordLatencyMs > 0)
        args << QStringLiteral("--latency-msec=%1").arg(format.recordLatencyMs);
    record.start("parec", args);
    if (!record.waitForStarted(5000)) return false;
    serveFor(300);
    return true;
}

// The left (or only) channel of a recording of float frames, from frame `from` up to `to` at
// most.
std::vector<float> leftOf(const QByteArray& raw, qsizetype from = 0,
                          qsizetype to = std::numeric_limits<qsizetype>::max(), int channels = 2) {
    std::vector<float> left;
    const auto* v = reinterpret_cast<const float*>(raw.constData());
    // Four bytes a sample; an incomplete last frame is dropped. A `from` beyond the end gives an
    // empty vector.
    const qsizetype frames = raw.size() / qsizetype(4 * channels);
    for (qsizetype frame = from; frame < std::min(to, frames); ++frame)
        left.push_back(v[frame * channels]);
    return left;
}

}  // namespace

namespace {

// Pink noise (-3 dB an octave, from 20 Hz up) on two channels whose peak is `peak`, long enough
// for `seconds`.
bool writePinkNoise(const QString& path, double seconds, double peak) {
    // Paul Kellet's filter over white noise, a fixed seed: every run plays the same noise.
    std::vector<double> noise(std::size_t(kRate * seconds));
    std::uint32_t seed = 12345;
    double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0, loudest = 0;
    for (double& v : noise) {
        // The unsigned arithmetic wraps at 2^32, which is well defined, so the sequence is the
        // same on every platform.
        seed = seed * 1664525u + 1013904223u;
        const double white = double(seed) / 4294967296.0 * 2 - 1;
        b0 = 0.99886 * b0 + white * 0.0555179;
        b1 = 0.99332 * b1 + white * 0.0750759;
        b2 = 0.96900 * b2 + white * 0.1538520;
        b3 = 0.86650 * b3 + white * 0.3104856;
        b4 = 0.55000 * b4 + white * 0.5329522;
        b5 = -0.7616 * b5 - white * 0.0168980;
        v = b0 + b1 + b2 + b3 + b4 + b5 + b6 + white * 0.5362;
        // Set after the sum on purpose: `b6` carries this sample's white noise into the next one.
        b6 = white * 0.115926;
        loudest = std::max(loudest, std::abs(v));
    }
    QByteArray data;
    data.reserve(qsizetype(noise.size()) * 4);
    for (const double v : noise) {
        // The loudest sample is known only after the whole pass, hence a second loop. It lands on
        // 32767 * peak: a peak of 0.5 gives 16384.
        const auto s = qint16(std::lround(32767 * peak * v / loudest));
        for (int c = 0; c < 2; ++c) {
            data.append(char(s & 0xFF));
            data.append(char((s >> 8) & 0xFF));
        }
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// Plays `tone` (raw 16-bit samples in `format`) into the default sink and returns what
// `recordSink`'s monitor heard of it, as recordSine() says.
std::vector<float> recordPlayed(const QProcessEnvironment& env, const QString& tone,
                                const QString& recordSink, int ms,
                                const std::function<void()>& during, const SineFormat& format) {
    QTemporaryDir dir;
    const QString recording = dir.filePath("recording.raw");
    QProcess record;
    if (!startFloatRecording(record, env, recordSink, recording, format)) return {};
    QProcess play;
    play.setProcessEnvironment(env);
    play.start("paplay",
               {"--raw", "--rate=48000", QStringLiteral("--channels=%1").arg(format.channels),
                "--format=s16le", tone});
    const qsizetype kFloatFrame = 4 * format.channels;
    // Reads the whole file again on each call and looks for a sample of at least 1e-4 (-80 dBFS)
    // in any channel. The negated comparison makes a NaN count as heard too.
    const auto heard = [&] {
        QFile f(recording);
        if (!f.open(QIODevice::ReadOnly)) return false;
        const QByteArray raw = f.readAll();
        const auto* v = reinterpret_cast<const float*>(raw.constData());
        for (qsizetype i = 0; i < raw.size() / 4; ++i)
            if (!(std::abs(v[i]) < 1e-4f)) return true;
        return false;
    };
    for (int waited = 0; !heard() && waited < 5000; waited += 20) serveFor(20);
    // Starts 100 ms after what is written by now, which keeps the onset of the sound out of the
    // result.
    const qsizetype from = QFileInfo(recording).size() / kFloatFrame + kRate / 10;
    QElapsedTimer clock;
    // Runs across `during` as well, so the returned stretch grows beyond `ms` by the time `during`
    // takes.
    clock.start();
    if (during) during();
    serveFor(ms);
    // A recorder at a long latency writes what it heard up to seconds later: as much as the time
    // since `from`, once it is there.
    const qsizetype to = from + clock.elapsed() * kRate / 1000;
    const auto recorded = [&] { return QFileInfo(recording).size() / kFloatFrame; };
    // The player is still running here, so late frames hold sound rather than its end. If the file
    // does not reach `to` in about 5 seconds, the result is shorter.
    for (int waited = 0; recorded() < to && waited < 5000; waited += 20) serveFor(20);
    play.kill();
    play.waitForFinished(2000);
    return leftOf(stopRecording(record, recording), from, to, format.channels);
}

}  // namespace

// `dBFS` is the sine's peak, not its RMS: -20 becomes an amplitude of 0.1. It must not exceed 0,
// or the samples overflow.
std::vector<float> recordSine(const QProcessEnvironment& env, int hz, double dBFS,
                              const QString& recordSink, int ms,
                              const std::function<void()>& during, const SineFormat& format) {
    QTemporaryDir dir;
    const QString tone = dir.filePath("tone.raw");
    // Long enough for `during` as well; stopped once the recording is done.
    if (!writeTone(tone, hz, ms / 1000.0 + 8, std::pow(10, dBFS / 20), format.channels)) return {};
    return recordPlayed(env, tone, recordSink, ms, during, format);
}

std::vector<float> recordPinkNoise(const QProcessEnvironment& env, double peakDBFS,
                                   const QString& recordSink, int ms) {
    QTemporaryDir dir;
    const QString noise = dir.filePath("noise.raw");
    if (!writePinkNoise(noise, ms / 1000.0 + 8, std::pow(10, peakDBFS / 20))) return {};
    return recordPlayed(env, noise, recordSink, ms, {}, SineFormat{});
}

std::vector<float> recordClicks(const QProcessEnvironment& env, const QString& playSink,
                                const QString& recordSink, int count) {
    QTemporaryDir dir;
    const QString clicks = dir.filePath("clicks.raw"), recording = dir.filePath("recording.raw");
    // 14400 frames, so clicks are 300 ms apart.
    constexpr int kApart = kRate * 3 / 10;
    // One slot more than there are clicks, all silence at first. Three clicks sit at 0.3, 0.6 and
    // 0.9 s of a 1.2 s file, with quiet before the first and after the last.
    QByteArray data(qsizetype(count + 1) * kApart * kFrameBytes, '\0');
    auto* samples = reinterpret_cast<qint16*>(data.data());
    // Each click is four frames, two up and two down by the same amount, so it adds no constant
    // offset.
    for (int k = 1; k <= count; ++k)
        for (int i = 0; i < 4; ++i)
            for (int c = 0; c < 2; ++c) samples[(k * kApart + i) * 2 + c] = i < 2 ? 20000 : -20000;
    QFile file(clicks);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) return {};
    // Flushes the buffered data, since paplay opens the file while `file` is still in scope.
    file.close();
    QProcess record;
    if (!startFloatRecording(record, env, recordSink, recording)) return {};
    QProcess play;
    play.setProcessEnvironment(env);
    play.start("paplay", QStringList(std::begin(kFormat), std::end(kFormat))
                             << "-d" << playSink << clicks);
    // The file lasts (count + 1) * 0.3 s, which has to fit into these 10 seconds.
    serveUntilFinished(play, 10000);
    serveFor(300);
    return leftOf(stopRecording(record, recording));
}

// Plays two mono signals into the default sink, the second started `laterMs` after the first, so
// they overlap if the first is long enough. The whole recording comes back, including the silence
// before the first stream.
std::vector<float> recordStreams(const QProcessEnvironment& env, const std::vector<float>& first,
                                 const std::vector<float>& second, int laterMs,
                                 const QString& recordSink) {
    QTemporaryDir dir;
    const QString recording = dir.filePath("recording.raw");
    const auto written = [&](const std::vector<float>& samples, const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        std::vector<float> stereo;
        // Each mono sample goes to both channels, to match --channels=2 below.
        for (const float v : samples) stereo.insert(stereo.end(), {v, v});
        const auto bytes = qint64(stereo.size() * sizeof(float));
        return f.write(reinterpret_cast<const char*>(stereo.data()), bytes) == bytes;
    };
    const QString files[] = {dir.filePath("first.raw"), dir.filePath("second.raw")};
    if (!written(first, files[0]) || !written(second, files[1])) return {};
    QProcess record;
    if (!startFloatRecording(record, env, recordSink, recording)) return {};
    QProcess play[2];
    for (int k = 0; k < 2; ++k) {
        if (k == 1) serveFor(laterMs);
        play[k].setProcessEnvironment(env);
        play[k].start("paplay",
                      {"--raw", "--rate=48000", "--channels=2", "--format=float32le", files[k]});
    }
    // Waits for the players in turn; if the second has already ended, its wait returns at once.
    for (QProcess& p : play) serveUntilFinished(p, 15000);
    serveFor(300);
    return leftOf(stopRecording(record, recording));
}
