#include "ui/window/StartUp.h"

#include "mixer/MixerComponent.h"
#include "mixer/ToneControl.h"
#include "model/SoundModel.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"

void applyModelSettings(const MainSettings& settings, SoundModel& model) {
    model.reverse = settings.reverse;
    model.normalizeSwitches = settings.normalizeSwitches;
}

void openMixer(MixerComponent& mixer, SoundModel& model, MainSettings& settings,
               SettingsStore& store, const ToneControl* tone,
               const std::function<bool(bool toneInAnotherCopy)>& askDiagnose) {
    // A card without a synthesizer line (PulseAudio, most cards) opens without it, its speakers
    // controls found all the same; their bounds are read so that the disc and the sliders work,
    // and nothing is said about the missing line. Any failure ends this step silently, as a
    // mixer that cannot be opened does.
    try {
        mixer.setActive(true);
        model.readBounds();
        if (!mixer.isPresent(MixerControlType::Treble) ||
            !mixer.isPresent(MixerControlType::Bass)) {
            if (!settings.doNotAsk)
                settings.doNotAsk = askDiagnose(tone && tone->isToneInAnotherCopy());
            store.writeBool(SettingsStore::mainKey(), SettingsName::DoNotAsk, settings.doNotAsk);
        }
    } catch (const std::exception&) {
    }
}
