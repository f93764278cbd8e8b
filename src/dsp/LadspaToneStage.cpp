// The tone stage as a LADSPA plugin, the one form that both PipeWire's filter-chain and
// PulseAudio's module-ladspa-sink load: one channel in, one out, and the stage's parameters as
// controls, in the order of their table (the server runs one copy for each channel).

#include <ladspa.h>

#include <chrono>
#include <exception>

#include "dsp/ToneParameters.h"
#include "dsp/ToneStage.h"

namespace {

// The audio ports come first; the table's controls follow them.
enum AudioPort : unsigned long { Input, Output, AudioPortCount };
constexpr unsigned long kPortCount = AudioPortCount + kToneParameterCount;
static_assert(kToneParameters[0].port == AudioPortCount);

// The server's I/O thread plays in real time: this clock tells the stage where it went back to.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Instance {
    // PulseAudio's LADSPA sink rewinds, PipeWire's filter-chain never does, and neither says
    // so: the history the stage needs to pick up after a rewind is made on the first one.
    explicit Instance(double rate) : stage(rate, ToneStage::History::FromTheFirstRewind) {}
    ToneStage stage;
    const LADSPA_Data* input = nullptr;
    LADSPA_Data* output = nullptr;
    ToneValues<const LADSPA_Data*> controls{};
    bool hasRun = false;
};

// No instance for a rate whose stage no memory holds: the host's load fails and says so, where
// an exception out of the plugin would abort the whole server.
LADSPA_Handle instantiate(const LADSPA_Descriptor*, unsigned long sampleRate) {
    if (sampleRate == 0) return nullptr;
    try {
        return new Instance(double(sampleRate));
    } catch (const std::exception&) {
        return nullptr;
    }
}

void connectPort(LADSPA_Handle handle, unsigned long port, LADSPA_Data* data) {
    auto* self = static_cast<Instance*>(handle);
    if (port == Input) self->input = data;
    if (port == Output) self->output = data;
    for (const ToneParameter p : kEveryToneParameter)
        if (kToneParameters[p].port == port) self->controls[p] = data;
}

void activate(LADSPA_Handle handle) {
    // PulseAudio's LADSPA sink activates its plugin again on every rewind, and it rewinds for
    // every new control value: starting afresh would cut the look-ahead's worth of silence into
    // the sound and take the new gain at once. A stage that has run picks the stream up where
    // the host went back to. Nothing here throws: the stage makes its history on the first
    // rewind and goes on without one when that fails.
    auto* self = static_cast<Instance*>(handle);
    if (self->hasRun)
        self->stage.rewind(now());
    else
        self->stage.restart();
}

void run(LADSPA_Handle handle, unsigned long count) {
    auto* self = static_cast<Instance*>(handle);
    if (!self->input || !self->output) return;
    // A control the host never connected stays where it was.
    ToneStage& stage = self->stage;
    ToneStage::Gains gains = stage.targets();
    for (const ToneParameter p : kEveryToneParameter)
        if (const LADSPA_Data* control = self->controls[p]) gains[p] = *control;
    stage.setGains(gains);
    stage.process(self->input, self->output, count, now());
    self->hasRun = true;
}

void cleanup(LADSPA_Handle handle) {
    delete static_cast<Instance*>(handle);
}

// The default a control starts at, as LADSPA can state it; none for any other.
constexpr LADSPA_PortRangeHintDescriptor defaultHint(const ToneParameterInfo& p) {
    if (p.byDefault == 0) return LADSPA_HINT_DEFAULT_0;
    if (p.byDefault == 1) return LADSPA_HINT_DEFAULT_1;
    if (p.byDefault == p.lowest) return LADSPA_HINT_DEFAULT_MINIMUM;
    if (p.byDefault == p.highest) return LADSPA_HINT_DEFAULT_MAXIMUM;
    return LADSPA_HINT_DEFAULT_NONE;
}

struct Ports {
    LADSPA_PortDescriptor kinds[kPortCount];
    const char* names[kPortCount];
    LADSPA_PortRangeHint hints[kPortCount];
};

constexpr Ports kPorts = [] {
    Ports ports{};
    ports.kinds[Input] = LADSPA_PORT_INPUT | LADSPA_PORT_AUDIO;
    ports.names[Input] = "In";
    ports.kinds[Output] = LADSPA_PORT_OUTPUT | LADSPA_PORT_AUDIO;
    ports.names[Output] = "Out";
    for (const ToneParameterInfo& p : kToneParameters) {
        ports.kinds[p.port] = LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL;
        ports.names[p.port] = p.name;
        ports.hints[p.port] = {
            LADSPA_HINT_BOUNDED_BELOW | LADSPA_HINT_BOUNDED_ABOVE | defaultHint(p),
            LADSPA_Data(p.lowest), LADSPA_Data(p.highest)};
    }
    return ports;
}();
static_assert(
    [] {
        for (const ToneParameterInfo& p : kToneParameters)
            if (!LADSPA_IS_HINT_HAS_DEFAULT(kPorts.hints[p.port].HintDescriptor)) return false;
        return true;
    }(),
    "every control starts where the table says");

const LADSPA_Descriptor kDescriptor = {
    .UniqueID = 5719,
    .Label = "quillotrope_tone",
    .Properties = LADSPA_PROPERTY_HARD_RT_CAPABLE,
    .Name = "Quillotrope tone: bass and treble shelves with a look-ahead limiter",
    .Maker = "The Quillotrope developers",
    .Copyright = "GPL-3.0-or-later",
    .PortCount = kPortCount,
    .PortDescriptors = kPorts.kinds,
    .PortNames = kPorts.names,
    .PortRangeHints = kPorts.hints,
    .ImplementationData = nullptr,
    .instantiate = instantiate,
    .connect_port = connectPort,
    .activate = activate,
    .run = run,
    .run_adding = nullptr,
    .set_run_adding_gain = nullptr,
    .deactivate = nullptr,
    .cleanup = cleanup,
};

}  // namespace

extern "C" __attribute__((visibility("default"))) const LADSPA_Descriptor* ladspa_descriptor(
    unsigned long index) {
    return index == 0 ? &kDescriptor : nullptr;
}
