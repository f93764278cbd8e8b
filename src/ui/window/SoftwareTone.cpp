/*
 * Seeds the sound system's tone filter from the main settings and copies the gains read from the
 * mixer back into them, writing the on/off option and a changed default sink to the store at once
 * but leaving the gains in the settings.
 */
#include "ui/window/SoftwareTone.h"

#include "mixer/MixerComponent.h"
#include "settings/MainSettings.h"
#include "settings/SettingsStore.h"

namespace SoftwareTone {

ToneFilterStart startFrom(MainSettings& settings, SettingsStore& store) {
    // The callback holds references to both arguments, so they must outlive whatever keeps it.
    return ToneFilterStart{settings.toneTreble, settings.toneBass, settings.toneUserDefaultSink,
                           settings.softwareTone, [&settings, &store](const QString& sink) {
                               if (sink == settings.toneUserDefaultSink) return;
                               settings.toneUserDefaultSink = sink;
                               writeToneUserDefaultSink(store, sink);
                           },
                           settings.loudness, settings.loudnessReference};
}

void setEnabled(bool on, ToneControl* tone, const MixerComponent& mixer, MainSettings& settings,
                SettingsStore& store) {
    writeSoftwareTone(store, on);
    if (tone) {
        // Gains are taken before the switch, because takeGains does nothing once the tone is
        // inactive.
        if (!on) takeGains(tone, mixer, settings);
        tone->setToneEnabled(on);
    }
}

void takeGains(const ToneControl* tone, const MixerComponent& mixer, MainSettings& settings) {
    if (!tone || !tone->isToneActive()) return;
    settings.toneTreble = mixer.value(MixerControlType::Treble, MixerChannel::Left);
    settings.toneBass = mixer.value(MixerControlType::Bass, MixerChannel::Left);
}

}  // namespace SoftwareTone
