/*
 * Measures how loud a sink is by recording its monitor with parec and taking the loudest stretch
 * of the recording. toneLevel() first writes a sine to a temporary file and plays it with paplay
 * while the recording runs; sinkLevel() only listens. Both go through recordWhile(), which keeps
 * Qt's event loop turning so that objects in this process go on working. The result is in dB
 * relative to full scale, with -200 for silence and for a failed recording alike.
 */
#include "ToneListening.h"

#include <QDataStream>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kRate = 48000;
constexpr double kSeconds = 1.5;
constexpr double kAmplitude = 0.1;  // -20 dB peak: room for a 15 dB boost without clipping

bool writeTone(const QString& path, int hz) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    QByteArray data;
    const int frames = int(kRate * kSeconds);
    data.reserve(frames * 4);
    for (int i = 0; i < frames; ++i) {
        // The peak is 32767 * 0.1, so samples stay within about 3277 on either side of zero.
        const auto v = qint16(
            std::lround(32767 * kAmplitude * std::sin(2 * std::numbers::pi * hz * i / kRate)));
        for (int c = 0; c < 2; ++c) {
            // Low byte first, as s16le in kFormat demands, and the same sample for both channels.
            data.append(char(v & 0xFF));
            data.append(char((v >> 8) & 0xFF));
        }
    }
    return f.write(data) == data.size();
}

// The loudest 100 ms of the recording (the tone's steady part; silence around it is quieter).
double levelOf(const QByteArray& raw) {
    const auto* samples = reinterpret_cast<const qint16*>(raw.constData());
    const qsizetype count = raw.size() / 2;
    // 4800 frames of two channels are 9600 samples. Blocks overlap by half, so a steady stretch is
    // caught wherever it starts; a recording shorter than one block gives -200.
    const qsizetype block = kRate / 10 * 2;
    double best = 0;
    for (qsizetype start = 0; start + block <= count; start += block / 2) {
        double sum = 0;
        for (qsizetype i = start; i < start + block; ++i) sum += double(samples[i]) * samples[i];
        best = std::max(best, std::sqrt(sum / block) / 32768.0);
    }
    return best > 0 ? 20 * std::log10(best) : -200;
}

void serveUntilFinished(QProcess& p, int timeoutMs) {
    // A process that has already ended won't emit finished again, and the loop would sit out the
    // whole timeout.
    if (p.state() == QProcess::NotRunning) return;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
}

void serveFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shared by player and recorder; it must agree with kRate and with the layout writeTone() and
// levelOf() assume.
const char* const kFormat[] = {"--raw", "--rate=48000", "--channels=2", "--format=s16le"};

// Records a sink's monitor while `during` runs (and a little before and after).
template <typename During>
double recordWhile(const QProcessEnvironment& env, const QString& sink, During during) {
    QTemporaryDir dir;
    const QString recording = dir.filePath("recording.raw");
    QProcess record;
    record.setProcessEnvironment(env);
    record.setStandardOutputFile(recording);
    record.start("parec", QStringList(std::begin(kFormat), std::end(kFormat)) +
                              QStringList{"--latency-msec=20", "-d", sink + ".monitor"});
    if (!record.waitForStarted(5000)) return -200;
    // Gives the recorder time to connect before the tone begins; the wait after it lets the tail
    // arrive.
    serveFor(300);
    during();
    serveFor(300);
    record.terminate();
    serveUntilFinished(record, 5000);
    if (record.state() != QProcess::NotRunning) record.kill();
    // The recorder must have ended before its file is read, or the last data could be missing.
    record.waitForFinished(2000);
    QFile f(recording);
    if (!f.open(QIODevice::ReadOnly)) return -200;
    return levelOf(f.readAll());
}

}  // namespace

double toneLevel(const QProcessEnvironment& env, int hz, const QString& recordSink,
                 const QString& playSink) {
    QTemporaryDir dir;
    const QString tone = dir.filePath("tone.raw");
    if (!writeTone(tone, hz)) return -200;
    return recordWhile(env, recordSink, [&] {
        QProcess play;
        play.setProcessEnvironment(env);
        QStringList args(std::begin(kFormat), std::end(kFormat));
        // Without -d, paplay uses the server's default sink, which is how a tone gets into a
        // filter that has become the default.
        if (!playSink.isEmpty()) args << "-d" << playSink;
        play.start("paplay", args << tone);
        serveUntilFinished(play, 10000);
    });
}

double sinkLevel(const QProcessEnvironment& env, const QString& sink, int ms) {
    return recordWhile(env, sink, [ms] { serveFor(ms); });
}
