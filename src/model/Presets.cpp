#include "model/Presets.h"

#include <exception>

#include "model/SoundModel.h"
#include "model/SoundView.h"
#include "settings/SettingsStore.h"

namespace {

const QString nameValue = QStringLiteral("Name");
const QString trebleValue = QStringLiteral("Treble");
const QString bassValue = QStringLiteral("Bass");
const QString rightVolumeValue = QStringLiteral("RightVolume");
const QString leftVolumeValue = QStringLiteral("LeftVolume");
const QString muteValue = QStringLiteral("Mute");

// A stored value outside the control's bounds (a hand-edited file) counts as unreadable.
std::optional<qint32> withinBounds(std::optional<qint32> value, const MixerComponent& mixer,
                                   MixerControlType kind) {
    if (value && *value >= mixer.minimum(kind) && *value <= mixer.maximum(kind)) return value;
    return std::nullopt;
}

}  // namespace

QString Presets::defaultName(int n) {
    return QStringLiteral("Preset %1").arg(n);
}

Preset Presets::readPreset(int n) const {
    const QString key = SettingsStore::presetKey(n);
    m_store.ensureKey(key);
    Preset preset;
    preset.name = m_store.readString(key, nameValue);
    preset.Treble = m_store.readInteger(key, trebleValue);
    preset.Bass = m_store.readInteger(key, bassValue);
    preset.rightVolume = m_store.readInteger(key, rightVolumeValue);
    preset.leftVolume = m_store.readInteger(key, leftVolumeValue);
    preset.Mute = m_store.readBool(key, muteValue);
    return preset;
}

void Presets::readPresetNames() {
    for (int n = 1; n <= count; ++n) {
        const QString key = SettingsStore::presetKey(n);
        m_store.ensureKey(key);
        const std::optional<QString> name = m_store.readString(key, nameValue);
        presetNames[n - 1] = name && !name->isEmpty() ? *name : defaultName(n);
    }
}

bool Presets::writePresetName(int n, const QString& name) {
    if (!validNumber(n)) return false;
    presetNames[n - 1] = name;
    return m_store.writeString(SettingsStore::presetKey(n), nameValue, name);
}

bool Presets::storePreset(int n) {
    if (!validNumber(n)) return false;
    const MixerComponent& mixer = m_model.mixer;
    const QString key = SettingsStore::presetKey(n);
    // In order; the first failed write ends the store, values written before it stay.
    bool ok = m_store.ensureKey(key) && m_store.writeString(key, nameValue, presetNames[n - 1]);
    if (ok && mixer.isPresent(MixerControlType::Treble))
        ok = m_store.writeInteger(key, trebleValue,
                                  mixer.value(MixerControlType::Treble, MixerChannel::Left));
    if (ok && mixer.isPresent(MixerControlType::Bass))
        ok = m_store.writeInteger(key, bassValue,
                                  mixer.value(MixerControlType::Bass, MixerChannel::Left));
    if (ok && mixer.isPresent(MixerControlType::MasterVolume)) {
        ok = m_store.writeInteger(
                 key, rightVolumeValue,
                 mixer.value(MixerControlType::MasterVolume, MixerChannel::Right)) &&
             m_store.writeInteger(key, leftVolumeValue,
                                  mixer.value(MixerControlType::MasterVolume, MixerChannel::Left));
    }
    if (ok && mixer.isPresent(MixerControlType::MasterMute)) {
        const bool soundOn = mixer.value(MixerControlType::MasterMute, MixerChannel::Left) ==
                             mixer.minimum(MixerControlType::MasterMute);
        ok = m_store.writeBool(key, muteValue, soundOn);
    }
    storeMode = false;
    if (SoundView* view = m_model.view()) {
        view->drawStoreButton(false);
        // A store that did not reach the file must not look like one that did.
        view->showIndicatorText(ok ? QStringLiteral("Stored") : QStringLiteral("Not stored"));
    }
    return ok;
}

void Presets::recallPreset(int n) {
    if (!validNumber(n)) return;
    SoundModel& model = m_model;
    MixerComponent& mixer = model.mixer;
    SoundView* view = model.view();
    const Preset preset = readPreset(n);

    QString& name = presetNames[n - 1];
    name = preset.name && !preset.name->isEmpty() ? *preset.name : defaultName(n);
    if (view) view->showIndicatorText(name);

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
        if (mixer.isPresent(MixerControlType::Treble)) {
            const auto value = withinBounds(preset.Treble, mixer, MixerControlType::Treble);
            apply(
                value,
                [&] { mixer.setValue(MixerControlType::Treble, MixerChannel::Left, *value); },
                [&] {
                    mixer.setValue(MixerControlType::Treble, MixerChannel::Left,
                                   (model.trebleMax + model.trebleMin) / 2);
                });
        }
        if (mixer.isPresent(MixerControlType::Bass)) {
            const auto value = withinBounds(preset.Bass, mixer, MixerControlType::Bass);
            apply(
                value, [&] { mixer.setValue(MixerControlType::Bass, MixerChannel::Left, *value); },
                [&] {
                    mixer.setValue(MixerControlType::Bass, MixerChannel::Left,
                                   (model.bassMax + model.bassMin) / 2);
                });
        }
        if (mixer.isPresent(MixerControlType::MasterVolume)) {
            const auto right =
                withinBounds(preset.rightVolume, mixer, MixerControlType::MasterVolume);
            const auto left =
                withinBounds(preset.leftVolume, mixer, MixerControlType::MasterVolume);
            const std::optional<bool> both =
                right && left ? std::optional<bool>(true) : std::nullopt;
            apply(
                both,
                [&] {
                    mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Right, *right);
                    mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Left, *left);
                },
                [&] {
                    const int middle = (model.volumeMax + model.volumeMin) / 2;
                    mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Right, middle);
                    mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Left, middle);
                });
        }
        if (mixer.isPresent(MixerControlType::MasterMute)) {
            const bool soundOn = preset.Mute.value_or(true);
            mixer.setValue(MixerControlType::MasterMute, MixerChannel::Left,
                           soundOn ? mixer.minimum(MixerControlType::MasterMute)
                                   : mixer.maximum(MixerControlType::MasterMute));
        }
    } catch (...) {
        failure = std::current_exception();
    }

    model.positionsFromMixer();
    model.redrawControls();
    if (view) {
        view->showIndicatorText(name);
        view->repaint();
    }
    // The controls show what the device holds; the caller still learns that the recall failed.
    if (failure) std::rethrow_exception(failure);
}
