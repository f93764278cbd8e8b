/*
 * Keeps a mixer in memory as a tree: a destination has a line of its own and source lines, and a
 * line has controls with their values. The add functions build the tree and number lines and
 * controls from two counters; the MixerDevice calls then search it by index or id. Opens, reads
 * and writes are recorded before any scripted fault is applied, so failed calls are visible to the
 * test as well. Scripted faults in turn come before the lookup and win over it. Changes made from
 * the test's side emit signals, while writeValues emits none.
 */
#include "ScriptedMixerDevice.h"

#include <algorithm>

ScriptedMixerDevice::ScriptedMixerDevice(QObject* parent) : MixerDevice(parent) {}

ScriptedMixerDevice* ScriptedMixerDevice::makeStandardCard(QObject* parent) {
    auto* device = new ScriptedMixerDevice(parent);
    const int speakers = device->addDestination(MixerLineType::Speakers, 2, "Master");
    device->addDestinationControl(speakers, MixerControlKind::Volume, 0, 65535);
    device->addDestinationControl(speakers, MixerControlKind::Mute, 0, 1, true);
    device->addDestinationControl(speakers, MixerControlKind::Treble, 0, 65535, true);
    device->addDestinationControl(speakers, MixerControlKind::Bass, 0, 65535, true);
    const int wave = device->addSource(speakers, MixerLineType::WaveOut, 2, "PCM");
    device->addSourceControl(speakers, wave, MixerControlKind::Volume, 0, 65535);
    const int synth = device->addSource(speakers, MixerLineType::Synthesizer, 2, "Synth");
    device->addSourceControl(speakers, synth, MixerControlKind::Volume, 0, 65535);
    // Unlike the speakers' mute, this one is not uniform.
    device->addSourceControl(speakers, synth, MixerControlKind::Mute, 0, 1);
    return device;
}

// Returns the position in the list, which the other building functions take, and not the line id
// that findControl takes.
int ScriptedMixerDevice::addDestination(MixerLineType type, int channels, const QString& name) {
    Destination d;
    d.line.info.type = type;
    d.line.info.lineId = m_nextLineId++;
    d.line.info.channels = channels;
    d.line.info.name = name;
    m_destinations.push_back(d);
    return int(m_destinations.size()) - 1;
}

int ScriptedMixerDevice::addSource(int destination, MixerLineType type, int channels,
                                   const QString& name) {
    // at() throws std::out_of_range for a bad index; a negative one turns into a huge size_t and
    // throws too.
    Destination& d = m_destinations.at(size_t(destination));
    Line line;
    line.info.type = type;
    line.info.lineId = m_nextLineId++;
    line.info.channels = channels;
    line.info.name = name;
    d.sources.push_back(line);
    // Kept equal to the number of sources, so that a caller can walk sourceLine from 0 to
    // connections - 1.
    d.line.info.connections = int(d.sources.size());
    return int(d.sources.size()) - 1;
}

// Both public add functions end here, so ids are unique over the whole device and not just within
// a line.
uint32_t ScriptedMixerDevice::addControl(Line& line, MixerControlKind kind, int32_t minimum,
                                         int32_t maximum, bool uniform) {
    Control c;
    c.kind = kind;
    c.info.controlId = m_nextControlId++;
    c.info.uniform = uniform;
    c.info.minimum = minimum;
    c.info.maximum = maximum;
    // One value per channel, each starting at the minimum, for uniform controls too. A line with 0
    // channels still gets one value, so a control is never without any.
    c.values.assign(size_t(std::max(line.info.channels, 1)), minimum);
    line.controls.push_back(c);
    line.info.controls = int(line.controls.size());
    return c.info.controlId;
}

uint32_t ScriptedMixerDevice::addDestinationControl(int destination, MixerControlKind kind,
                                                    int32_t minimum, int32_t maximum,
                                                    bool uniform) {
    return addControl(m_destinations.at(size_t(destination)).line, kind, minimum, maximum, uniform);
}

uint32_t ScriptedMixerDevice::addSourceControl(int destination, int source, MixerControlKind kind,
                                               int32_t minimum, int32_t maximum, bool uniform) {
    return addControl(m_destinations.at(size_t(destination)).sources.at(size_t(source)), kind,
                      minimum, maximum, uniform);
}

uint32_t ScriptedMixerDevice::destinationControl(int destination, MixerControlKind kind) const {
    for (const Control& c : m_destinations.at(size_t(destination)).line.controls)
        if (c.kind == kind) return c.info.controlId;
    // The counter starts at 1, so 0 cannot be the id of a control.
    return 0;
}

uint32_t ScriptedMixerDevice::sourceControl(int destination, int source,
                                            MixerControlKind kind) const {
    for (const Control& c :
         m_destinations.at(size_t(destination)).sources.at(size_t(source)).controls)
        if (c.kind == kind) return c.info.controlId;
    return 0;
}

void ScriptedMixerDevice::setDeviceValues(uint32_t controlId, std::vector<int32_t> values,
                                          bool notifyChange) {
    if (Control* c = controlById(controlId)) {
        // The number of values stays fixed: {5} on a stereo control becomes {5, 0}, and values
        // beyond the last channel are dropped.
        values.resize(c->values.size(), 0);
        c->values = std::move(values);
    }
    // Sent even when the id is unknown, so a test can report a change of a control that the device
    // does not have.
    if (notifyChange) emit controlChanged(controlId);
}

void ScriptedMixerDevice::reshapeDestination(int destination, int channels, bool uniformVolume) {
    Line& line = m_destinations.at(size_t(destination)).line;
    line.info.channels = channels;
    for (Control& c : line.controls) {
        // Added channels copy the first one and surplus ones are cut: {10, 20} becomes {10, 20,
        // 10} for three channels and {10} for one. Line and control ids do not change.
        c.values.resize(size_t(std::max(channels, 1)), c.values.empty() ? 0 : c.values[0]);
        if (c.kind == MixerControlKind::Volume) c.info.uniform = uniformVolume;
    }
    // Emitted last, so that a listener that reads the lines at once gets the new shape.
    emit lineChanged();
}

std::vector<int32_t> ScriptedMixerDevice::deviceValues(uint32_t controlId) const {
    const Control* c = controlById(controlId);
    return c ? c->values : std::vector<int32_t>{};
}

// An operation without an entry succeeds.
int ScriptedMixerDevice::result(Op op) const {
    auto it = m_results.find(op);
    return it == m_results.end() ? MixerResult::Ok : it->second;
}

ScriptedMixerDevice::Line* ScriptedMixerDevice::lineById(uint32_t lineId) {
    for (Destination& d : m_destinations) {
        if (d.line.info.lineId == lineId) return &d.line;
        for (Line& s : d.sources)
            if (s.info.lineId == lineId) return &s;
    }
    return nullptr;
}

ScriptedMixerDevice::Control* ScriptedMixerDevice::controlById(uint32_t controlId) {
    // Goes through the const overload to share the search; as_const keeps this from calling
    // itself. Casting the const away is allowed because the object is not const here.
    return const_cast<Control*>(std::as_const(*this).controlById(controlId));
}

const ScriptedMixerDevice::Control* ScriptedMixerDevice::controlById(uint32_t controlId) const {
    auto inLine = [controlId](const Line& line) -> const Control* {
        for (const Control& c : line.controls)
            if (c.info.controlId == controlId) return &c;
        return nullptr;
    };
    for (const Destination& d : m_destinations) {
        if (const Control* c = inLine(d.line)) return c;
        for (const Line& s : d.sources)
            if (const Control* c = inLine(s)) return c;
    }
    return nullptr;
}

int ScriptedMixerDevice::open(int id, bool asMidiOut) {
    opens.emplace_back(id, asMidiOut);
    const int r = result(Op::Open);
    // A failed open leaves the device closed, even if it was open before.
    m_open = r == MixerResult::Ok;
    return r;
}

void ScriptedMixerDevice::close() {
    ++closes;
    m_open = false;
    // Comes after the flag is cleared, so a listener called from here sees a closed device. 0
    // means no notification.
    if (notifyOnClose) emit controlChanged(notifyOnClose);
}

MixerCaps ScriptedMixerDevice::caps() const {
    return MixerCaps{productName, int(m_destinations.size())};
}

int ScriptedMixerDevice::destinationLine(int destination, MixerLineInfo& line) {
    if (destination < 0 || size_t(destination) >= m_destinations.size())
        return MixerResult::InvalLine;
    line = m_destinations[size_t(destination)].line.info;
    return MixerResult::Ok;
}

int ScriptedMixerDevice::sourceLine(int destination, int source, MixerLineInfo& line) {
    if (destination < 0 || size_t(destination) >= m_destinations.size())
        return MixerResult::InvalLine;
    const auto& sources = m_destinations[size_t(destination)].sources;
    if (source < 0 || size_t(source) >= sources.size()) return MixerResult::InvalLine;
    line = sources[size_t(source)].info;
    return MixerResult::Ok;
}

int ScriptedMixerDevice::findControl(uint32_t lineId, MixerControlKind kind,
                                     MixerControlInfo& control) {
    // This form relies on Ok being zero: any other code is returned at once. The fault for all
    // kinds comes first, then the one for a single kind, then the lookup.
    if (int r = result(Op::FindControl)) return r;
    // Any entry ends the call here, leaving the caller's control as it was.
    if (auto it = m_findResults.find(kind); it != m_findResults.end()) return it->second;
    Line* line = lineById(lineId);
    if (!line) return MixerResult::InvalLine;
    for (const Control& c : line->controls) {
        if (c.kind == kind) {
            control = c.info;
            return MixerResult::Ok;
        }
    }
    return MixerResult::InvalControl;
}

int ScriptedMixerDevice::readValues(uint32_t controlId, std::span<int32_t> values) {
    ++reads;
    if (int r = result(Op::Read)) return r;
    const Control* c = controlById(controlId);
    if (!c) return MixerResult::InvalControl;
    // A longer buffer is filled up with zeros, a shorter one gets the first channels.
    for (size_t i = 0; i < values.size(); ++i) values[i] = i < c->values.size() ? c->values[i] : 0;
    return MixerResult::Ok;
}

int ScriptedMixerDevice::writeValues(uint32_t controlId, std::span<const int32_t> values) {
    writes.push_back(Write{controlId, std::vector<int32_t>(values.begin(), values.end())});
    if (int r = result(Op::Write)) return r;
    // An entry of Ok is skipped, so clearing a fault lets the write go through to the control.
    if (auto it = m_writeResults.find(controlId); it != m_writeResults.end() && it->second)
        return it->second;
    Control* c = controlById(controlId);
    if (!c) return MixerResult::InvalControl;
    for (size_t i = 0; i < c->values.size(); ++i) {
        // A single value goes to all channels. Otherwise channels are matched by position and
        // those without a value keep theirs: {7, 8} on three channels leaves the third alone.
        // Values are stored without a check against minimum and maximum.
        if (values.size() == 1)
            c->values[i] = values[0];
        else if (i < values.size())
            c->values[i] = values[i];
    }
    return MixerResult::Ok;
}
