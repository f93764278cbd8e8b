/*
 * Probes a PulseAudio server for its sinks and builds the mixer's device and lists on the
 * connection that the probe opened. sinkCount() does the connecting and blocks until the sinks are
 * counted or time runs out; outputCount() and searchLines() rest on it. createDevice() has to come
 * before createOutputs() and createStreams(), because those two look at m_device once, when
 * called: a list made earlier is not wired to the tone filter afterwards. Once wired, the device's
 * signals keep both lists up to date.
 */
#include "mixer/tone/PulseSoundSystem.h"

#include <pulse/pulseaudio.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <algorithm>

#include "mixer/pulse/PulseConnection.h"
#include "mixer/pulse/PulseInputList.h"
#include "mixer/pulse/PulseMixerDevice.h"
#include "mixer/pulse/PulseOutputList.h"
#include "mixer/pulse/PulseStreamList.h"
#include "mixer/tone/ToneFilterFormat.h"
#include "mixer/tone/ToneFilterMixerDevice.h"

namespace {

// Text for the user only; nothing connects by it. An empty variable counts as unset. With
// XDG_RUNTIME_DIR=/run/user/1000 and no PULSE_SERVER it gives "unix:/run/user/1000/pulse/native
// (the default)".
QString serverAddress() {
    const QString named = qEnvironmentVariable("PULSE_SERVER");
    if (!named.isEmpty())
        return QCoreApplication::translate("SoundOutputSearch", "%1 (from PULSE_SERVER)")
            .arg(named);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return QCoreApplication::translate("SoundOutputSearch",
                                           "the default address (XDG_RUNTIME_DIR is not set)");
    //: %1 is the server's address
    return QCoreApplication::translate("SoundOutputSearch", "%1 (the default)")
        .arg(QStringLiteral("unix:%1/pulse/native").arg(runtime));
}

// Carried from one callback call to the next. `done` is set after an error too, so only `count`
// tells success: it stays -1 unless the list came to its proper end.
struct SinkListing {
    int seen = 0;
    int count = -1;
    bool done = false;
};

}  // namespace

PulseSoundSystem::PulseSoundSystem() : m_connection(std::make_shared<PulseConnection>()) {}

PulseSoundSystem::~PulseSoundSystem() = default;

int PulseSoundSystem::sinkCount(int timeoutMs) {
    // One deadline covers both waits: if connecting takes 1000 of 1500 ms, the listing has 500
    // left.
    const QDeadlineTimer deadline(timeoutMs);
    PulseConnection& connection = *m_connection;
    connection.connect();
    connection.runUntil([&] { return connection.isReady() || connection.hasFailed(); },
                        int(deadline.remainingTime()));
    if (!connection.isReady()) return -1;
    SinkListing listing;
    pa_operation* op = pa_context_get_sink_info_list(
        connection.context(),
        [](pa_context*, const pa_sink_info* info, int eol, void* userdata) {
            auto* listing = static_cast<SinkListing*>(userdata);
            // PulseAudio calls this once per sink with eol 0, then once more with eol positive at
            // the end or negative on an error. Two sinks make three calls and a count of 2.
            if (eol == 0) {
                if (info) ++listing->seen;
                return;
            }
            listing->count = eol > 0 ? listing->seen : -1;
            listing->done = true;
        },
        &listing);
    if (!op) return -1;
    // A lost connection ends the wait as well, since the listing may then never finish.
    connection.runUntil([&] { return listing.done || connection.hasFailed(); },
                        int(deadline.remainingTime()));
    // Not answered in time: the listing must not write into this frame later.
    pa_operation_cancel(op);
    pa_operation_unref(op);
    return listing.done ? listing.count : -1;
}

// No answer (-1) and no sinks both come out as 0 here; searchLines() needs the difference and so
// calls sinkCount() itself.
int PulseSoundSystem::outputCount() {
    return std::max(sinkCount(), 0);
}

std::unique_ptr<MixerDevice> PulseSoundSystem::createDevice(const ToneFilterStart& tone) {
    auto device = std::make_unique<ToneFilterMixerDevice>(
        std::make_unique<PulseMixerDevice>(m_connection), tone);
    if (tone.userSinkChanged)
        QObject::connect(device.get(), &ToneFilterMixerDevice::userSinkChanged,
                         tone.userSinkChanged);
    // The caller owns the device; this pointer turns null by itself when the device is deleted,
    // which tone() and the lists check for.
    m_device = device.get();
    return device;
}

ToneControl* PulseSoundSystem::tone() const {
    return m_device.data();
}

std::unique_ptr<OutputList> PulseSoundSystem::createOutputs() {
    auto list = std::make_unique<PulseOutputList>(ToneFilter::sinkName(), m_connection);
    // While the tone filter is the default sink, the output is the real sink it plays into.
    if (ToneFilterMixerDevice* device = m_device.data()) {
        // The signal reports later changes only, so the present sink is handed over first.
        list->setFilterTarget(device->playingSink());
        QObject::connect(device, &ToneFilterMixerDevice::playingSinkChanged, list.get(),
                         &PulseOutputList::setFilterTarget);
        // Where it plays into a fallback, the menu marks the sink the user chose.
        list->setFilterChoice(device->userSink());
        QObject::connect(device, &ToneFilterMixerDevice::userSinkChanged, list.get(),
                         &PulseOutputList::setFilterChoice);
    }
    return list;
}

std::unique_ptr<InputList> PulseSoundSystem::createInputs() {
    return std::make_unique<PulseInputList>(m_connection);
}

std::unique_ptr<StreamList> PulseSoundSystem::createStreams() {
    auto list = std::make_unique<PulseStreamList>(
        ToneFilter::sinkName(), ToneFilterFormat::outputName(ToneFilter::sinkName()), m_connection);
    // A move of the filter's stream into the sink it plays into is the filter's own.
    if (ToneFilterMixerDevice* device = m_device.data()) {
        list->setFilterTarget(device->playingSink());
        QObject::connect(device, &ToneFilterMixerDevice::playingSinkChanged, list.get(),
                         &PulseStreamList::setFilterTarget);
        // PipeWire's filter sees a move of its stream by itself.
        QObject::connect(device, &ToneFilterMixerDevice::filterMoved, list.get(),
                         &StreamList::filterMoved);
    }
    return list;
}

QStringList PulseSoundSystem::searchLines() {
    // The temporary object, and its hold on the connection, ends with this statement; the call can
    // block for the whole default timeout.
    const int sinks = PulseSoundSystem().sinkCount();
    const QString answer =
        sinks < 0 ? QCoreApplication::translate("SoundOutputSearch", "no server answered")
        : sinks == 0
            ? QCoreApplication::translate("SoundOutputSearch",
                                          "the server answered but has no output")
            : QCoreApplication::translate("SoundOutputSearch", "the server has %1 output(s)")
                  .arg(sinks);
    return {QCoreApplication::translate("SoundOutputSearch", "PulseAudio server at %1: %2.")
                .arg(serverAddress(), answer)};
}
