#pragma once

#include <functional>
#include <optional>

#include "settings/OutputTones.h"

class MixerComponent;
class SettingsStore;
struct MainSettings;

// "Remember treble and bass for each output": when the output in use changes (or its active
// port), the treble and bass it had when it was left are kept for it, and those of the new one
// are set, through the mixer like any other change of the sliders, so the window shows them
// and the tone stage glides to them. An output that has none of its own takes the tone of any
// other output (the one tone kept with the option off) where the tone is the software one, and
// keeps the card's own where it is a card's. An output gets its own tone once its tone was
// changed while it was in use (the sliders, a preset, another program).
class ToneForEachOutput {
public:
    // `softwareTone` tells whether the tone controls are the software filter's; `changed` is
    // called after the tone was set, for the window to follow.
    ToneForEachOutput(MixerComponent& mixer, MainSettings& settings, SettingsStore& store,
                      std::function<bool()> softwareTone, std::function<void()> changed);

    // Reads the table from the settings and takes the option as they hold it.
    void start();
    // The option switched, the settings holding it already.
    void setEnabled(bool on);
    // The output in use and its port, as the output list reports them.
    void setOutputInUse(const OutputTones::Key& key);
    // The tone controls came or went (another device, the software tone switched).
    void linesChanged();
    // Keeps the tone of the output in use before the device under it goes; the next output in
    // use is then set afresh.
    void leave();
    // For the exit save: the tone in use is kept for the output in use (into the settings'
    // table, which the exit save writes). False where it is not this table's (the option is off, no
    // output is known): it is then the one tone of any other output.
    bool takeGains();

private:
    OutputTones::Tone tone() const;
    bool hasTone() const;
    void enter();
    // Into the table where it changed since it was entered; stored at once unless `write` is
    // false (the exit save writes it).
    void keep(bool write = true);

    MixerComponent& m_mixer;
    MainSettings& m_settings;
    SettingsStore& m_store;
    std::function<bool()> m_softwareTone;
    std::function<void()> m_changed;
    OutputTones m_table;
    std::optional<OutputTones::Key> m_inUse;    // as the list reports it
    std::optional<OutputTones::Key> m_entered;  // whose tone plays, while the option is on
    OutputTones::Tone m_applied;                // what it got when it was entered
};
