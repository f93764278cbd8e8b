/*
 * Swaps treble and bass as the output in use changes, with a table of tones by output. Leaving an
 * output files its tone under m_entered; entering one looks up its tone and sets it through the
 * mixer. m_applied holds the tone last set or filed, so only a tone that has moved away from it is
 * recorded.
 */
#include "ui/window/ToneForEachOutput.h"

#include "mixer/MixerComponent.h"
#include "settings/MainSettings.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"

ToneForEachOutput::ToneForEachOutput(MixerComponent& mixer, MainSettings& settings,
                                     SettingsStore& store, std::function<bool()> softwareTone,
                                     std::function<void()> changed)
    : m_mixer(mixer),
      m_settings(settings),
      m_store(store),
      m_softwareTone(std::move(softwareTone)),
      m_changed(std::move(changed)) {}

void ToneForEachOutput::start() {
    m_table = OutputTones::fromText(m_settings.outputTones);
    setEnabled(m_settings.toneForEachOutput);
}

bool ToneForEachOutput::hasTone() const {
    return m_mixer.isPresent(MixerControlType::Treble) && m_mixer.isPresent(MixerControlType::Bass);
}

OutputTones::Tone ToneForEachOutput::tone() const {
    return {m_mixer.value(MixerControlType::Treble, MixerChannel::Left),
            m_mixer.value(MixerControlType::Bass, MixerChannel::Left)};
}

void ToneForEachOutput::setEnabled(bool on) {
    if (!on) {
        // What plays stays, as the one tone of every output.
        keep();
        m_entered.reset();
        return;
    }
    if (m_entered) return;
    // The output in use keeps what it plays now until it is left.
    if (m_inUse && hasTone()) {
        m_entered = m_inUse;
        // Taking the playing tone as the applied one means that switching the option on records
        // nothing by itself.
        m_applied = tone();
    }
}

void ToneForEachOutput::setOutputInUse(const OutputTones::Key& key) {
    if (m_inUse == key) return;
    m_inUse = key;
    if (!m_settings.toneForEachOutput) return;
    // m_inUse already names the new output here, but leave() files under m_entered, which is still
    // the old one.
    leave();
    enter();
}

void ToneForEachOutput::linesChanged() {
    if (!m_settings.toneForEachOutput) return;
    if (!hasTone()) {
        m_entered.reset();  // what it had was kept as it was left
        return;
    }
    if (!m_entered) enter();
}

void ToneForEachOutput::leave() {
    keep();
    m_entered.reset();
}

void ToneForEachOutput::keep(bool write) {
    if (!m_entered || !hasTone()) return;
    const OutputTones::Tone now = tone();
    if (now == m_applied) return;  // untouched: it goes on taking the tone it took
    m_table.set(*m_entered, now);
    m_applied = now;
    m_settings.outputTones = m_table.text();
    if (write)
        m_store.writeString(SettingsStore::mainKey(), SettingsName::OutputTones,
                            m_settings.outputTones);
}

void ToneForEachOutput::enter() {
    if (!m_inUse || m_inUse->output.isEmpty() || !hasTone()) return;
    m_entered = m_inUse;
    std::optional<OutputTones::Tone> wanted = m_table.find(*m_inUse);
    // An output without an entry takes the common tone only when the tone is the software one;
    // otherwise wanted stays empty and the mixer is left alone.
    if (!wanted && m_softwareTone())
        wanted = OutputTones::Tone{m_settings.toneTreble, m_settings.toneBass};
    m_applied = wanted.value_or(tone());
    if (!wanted || *wanted == tone()) return;
    try {
        // Both writes share one try, so a refused treble also skips the bass.
        m_mixer.setValue(MixerControlType::Treble, MixerChannel::Left, wanted->treble);
        m_mixer.setValue(MixerControlType::Bass, MixerChannel::Left, wanted->bass);
    } catch (const std::exception&) {
        // A device that refuses keeps what it had, and the sliders show that.
    }
    // Read back because the device may hold something else: asked for 40 and holding 38, it would
    // otherwise pass for a later change, and keep() would file 38.
    m_applied = tone();  // what the device took
    m_changed();
}

bool ToneForEachOutput::takeGains() {
    // False also while the tone controls are gone, since linesChanged() has then cleared
    // m_entered.
    if (!m_settings.toneForEachOutput || !m_entered) return false;
    keep(false);
    return true;
}
