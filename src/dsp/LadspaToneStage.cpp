// The tone stage as a LADSPA plugin, the one form that both PipeWire's filter-chain and
// PulseAudio's module-ladspa-sink load: one channel in, one out, and the two gains as controls
// (the server runs one copy for each channel).

#include <ladspa.h>

#include <chrono>
#include <memory>

#include "dsp/ToneStage.h"

namespace {

enum Port : unsigned long { Input, Output, Bass, Treble, PortCount };

// The server's I/O thread plays in real time: this clock tells the stage where it went back to.
double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Instance {
    explicit Instance(double rate) : stage(rate) {}
    ToneStage stage;
    const LADSPA_Data* input = nullptr;
    LADSPA_Data* output = nullptr;
    const LADSPA_Data* bass = nullptr;
    const LADSPA_Data* treble = nullptr;
    bool hasRun = false;
};

LADSPA_Handle instantiate(const LADSPA_Descriptor*, unsigned long sampleRate) {
    if (sampleRate == 0) return nullptr;
    return new (std::nothrow) Instance(double(sampleRate));
}

void connectPort(LADSPA_Handle handle, unsigned long port, LADSPA_Data* data) {
    auto* self = static_cast<Instance*>(handle);
    switch (port) {
        case Input:
            self->input = data;
            break;
        case Output:
            self->output = data;
            break;
        case Bass:
            self->bass = data;
            break;
        case Treble:
            self->treble = data;
            break;
        default:
            break;
    }
}

void activate(LADSPA_Handle handle) {
    // PulseAudio's LADSPA sink activates its plugin again on every rewind, and it rewinds for
    // every new control value: starting afresh would cut the look-ahead's worth of silence into
    // the sound and take the new gain at once. A stage that has run picks the stream up where
    // the host went back to.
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
    stage.setGains(self->bass ? double(*self->bass) : stage.bassTarget(),
                   self->treble ? double(*self->treble) : stage.trebleTarget());
    stage.process(self->input, self->output, count, now());
    self->hasRun = true;
}

void cleanup(LADSPA_Handle handle) {
    delete static_cast<Instance*>(handle);
}

constexpr LADSPA_PortDescriptor kPortKinds[PortCount] = {
    LADSPA_PORT_INPUT | LADSPA_PORT_AUDIO,
    LADSPA_PORT_OUTPUT | LADSPA_PORT_AUDIO,
    LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL,
    LADSPA_PORT_INPUT | LADSPA_PORT_CONTROL,
};
const char* const kPortNames[PortCount] = {"In", "Out", "Bass", "Treble"};
constexpr LADSPA_PortRangeHintDescriptor kGainHint =
    LADSPA_HINT_BOUNDED_BELOW | LADSPA_HINT_BOUNDED_ABOVE | LADSPA_HINT_DEFAULT_0;
const LADSPA_PortRangeHint kPortHints[PortCount] = {
    {0, 0, 0},
    {0, 0, 0},
    {kGainHint, LADSPA_Data(ToneStage::kLowestDecibels), LADSPA_Data(ToneStage::kHighestDecibels)},
    {kGainHint, LADSPA_Data(ToneStage::kLowestDecibels), LADSPA_Data(ToneStage::kHighestDecibels)},
};

const LADSPA_Descriptor kDescriptor = {
    .UniqueID = 5719,
    .Label = "quillotrope_tone",
    .Properties = LADSPA_PROPERTY_HARD_RT_CAPABLE,
    .Name = "Quillotrope tone: bass and treble shelves with a look-ahead limiter",
    .Maker = "The Quillotrope developers",
    .Copyright = "GPL-3.0-or-later",
    .PortCount = PortCount,
    .PortDescriptors = kPortKinds,
    .PortNames = kPortNames,
    .PortRangeHints = kPortHints,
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
