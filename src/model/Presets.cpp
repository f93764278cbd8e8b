#include "model/Presets.h"

#include <exception>

#include "model/SoundModel.h"
#include "model/SoundView.h"
#include "settings/SettingsStore.h"

namespace {

const QString NameValue = QStringLiteral("Name");
const QString TrebleValue = QStringLiteral("Treble");
const QString BassValue = QStringLiteral("Bass");
const QString RightVolumeValue = QStringLiteral("RightVolume");
const QString LeftVolumeValue = QStringLiteral("LeftVolume");
const QString MuteValue = QStringLiteral("Mute");

// A stored value outside the control's bounds (a hand-edited file) counts as unreadable.
std::optional<qint32> WithinBounds(std::optional<qint32> value, const TMidiMixer& mixer,
                                   TMixerControlType kind) {
    if (value && *value >= mixer.GetMinimum(kind) && *value <= mixer.GetMaximum(kind)) return value;
    return std::nullopt;
}

}  // namespace

QString TPresets::DefaultName(int n) {
    return QStringLiteral("Preset %1").arg(n);
}

TPreset TPresets::ReadPreset(int n) const {
    const QString key = SettingsStore::presetKey(n);
    FStore.ensureKey(key);
    TPreset preset;
    preset.Name = FStore.readString(key, NameValue);
    preset.Treble = FStore.readInteger(key, TrebleValue);
    preset.Bass = FStore.readInteger(key, BassValue);
    preset.RightVolume = FStore.readInteger(key, RightVolumeValue);
    preset.LeftVolume = FStore.readInteger(key, LeftVolumeValue);
    preset.Mute = FStore.readBool(key, MuteValue);
    return preset;
}

void TPresets::ReadPresetNames() {
    for (int n = 1; n <= Count; ++n) {
        const QString key = SettingsStore::presetKey(n);
        FStore.ensureKey(key);
        const std::optional<QString> name = FStore.readString(key, NameValue);
        PresetNames[n - 1] = name && !name->isEmpty() ? *name : DefaultName(n);
    }
}

bool TPresets::WritePresetName(int n, const QString& name) {
    if (!ValidNumber(n)) return false;
    PresetNames[n - 1] = name;
    return FStore.writeString(SettingsStore::presetKey(n), NameValue, name);
}

bool TPresets::StorePreset(int n) {
    if (!ValidNumber(n)) return false;
    const TMidiMixer& mixer = FModel.Mixer;
    const QString key = SettingsStore::presetKey(n);
    // In order; the first failed write ends the store, values written before it stay.
    bool ok = FStore.ensureKey(key) && FStore.writeString(key, NameValue, PresetNames[n - 1]);
    if (ok && mixer.IsPresent(mcTreble))
        ok = FStore.writeInteger(key, TrebleValue, mixer.GetValue(mcTreble, chLeft));
    if (ok && mixer.IsPresent(mcBass))
        ok = FStore.writeInteger(key, BassValue, mixer.GetValue(mcBass, chLeft));
    if (ok && mixer.IsPresent(mcMasterVolume)) {
        ok = FStore.writeInteger(key, RightVolumeValue, mixer.GetValue(mcMasterVolume, chRight)) &&
             FStore.writeInteger(key, LeftVolumeValue, mixer.GetValue(mcMasterVolume, chLeft));
    }
    if (ok && mixer.IsPresent(mcMasterMute)) {
        const bool soundOn = mixer.GetValue(mcMasterMute, chLeft) == mixer.GetMinimum(mcMasterMute);
        ok = FStore.writeBool(key, MuteValue, soundOn);
    }
    StoreMode = false;
    if (TSoundView* view = FModel.View()) {
        view->DrawStoreButton(false);
        // A store that did not reach the file must not look like one that did.
        view->ShowIndicatorText(ok ? QStringLiteral("Stored") : QStringLiteral("Not stored"));
    }
    return ok;
}

void TPresets::RecallPreset(int n) {
    if (!ValidNumber(n)) return;
    TSoundModel& model = FModel;
    TMidiMixer& mixer = model.Mixer;
    TSoundView* view = model.View();
    const TPreset preset = ReadPreset(n);

    QString& name = PresetNames[n - 1];
    name = preset.Name && !preset.Name->isEmpty() ? *preset.Name : DefaultName(n);
    if (view) view->ShowIndicatorText(name);

    // The stored value, or the fallback when it is missing or its write fails; a failing
    // fallback throws out of the value steps.
    const auto apply = [](const auto& stored, const auto& write, const auto& fallback) {
        if (stored) {
            try {
                write();
                return;
            } catch (const std::exception&) {
            }
        }
        fallback();
    };

    std::exception_ptr failure;
    try {
        if (mixer.IsPresent(mcTreble)) {
            const auto value = WithinBounds(preset.Treble, mixer, mcTreble);
            apply(
                value, [&] { mixer.SetValue(mcTreble, chLeft, *value); },
                [&] { mixer.SetValue(mcTreble, chLeft, (model.TrebleMax + model.TrebleMin) / 2); });
        }
        if (mixer.IsPresent(mcBass)) {
            const auto value = WithinBounds(preset.Bass, mixer, mcBass);
            apply(
                value, [&] { mixer.SetValue(mcBass, chLeft, *value); },
                [&] { mixer.SetValue(mcBass, chLeft, (model.BassMax + model.BassMin) / 2); });
        }
        if (mixer.IsPresent(mcMasterVolume)) {
            const auto right = WithinBounds(preset.RightVolume, mixer, mcMasterVolume);
            const auto left = WithinBounds(preset.LeftVolume, mixer, mcMasterVolume);
            const std::optional<bool> both =
                right && left ? std::optional<bool>(true) : std::nullopt;
            apply(
                both,
                [&] {
                    mixer.SetValue(mcMasterVolume, chRight, *right);
                    mixer.SetValue(mcMasterVolume, chLeft, *left);
                },
                [&] {
                    const int middle = (model.VolumeMax + model.VolumeMin) / 2;
                    mixer.SetValue(mcMasterVolume, chRight, middle);
                    mixer.SetValue(mcMasterVolume, chLeft, middle);
                });
        }
        if (mixer.IsPresent(mcMasterMute)) {
            const bool soundOn = preset.Mute.value_or(true);
            mixer.SetValue(
                mcMasterMute, chLeft,
                soundOn ? mixer.GetMinimum(mcMasterMute) : mixer.GetMaximum(mcMasterMute));
        }
    } catch (...) {
        failure = std::current_exception();
    }

    model.PositionsFromMixer();
    model.RedrawControls();
    if (view) {
        view->ShowIndicatorText(name);
        view->Repaint();
    }
    // The controls show what the device holds; the caller still learns that the recall failed.
    if (failure) std::rethrow_exception(failure);
}
