#include "model/Presets.h"

#include <exception>
#include <functional>

#include "model/SoundModel.h"
#include "model/SoundView.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"

namespace {

// A stored value outside the control's bounds (a hand-edited file) counts as unreadable.
std::optional<qint32> withinBounds(std::optional<qint32> value, const MixerComponent& mixer,
                                   MixerControlType kind) {
    if (value && *value >= mixer.minimum(kind) && *value <= mixer.maximum(kind)) return value;
    return std::nullopt;
}

using Handler = MixerComponent::WriteFailureHandler;
// One value of a recall, written with the handler of a failure that the device reports later.
using ValueStep = std::function<void(const Handler&)>;

const Handler ignoreFailure = [](const MixerError&) {};

// The stored value, or the fallback when it is missing or its write fails, at once or later
// (a device whose writes never wait reports a refusal afterwards). A fallback that fails at
// once throws; one that fails later is let go.
void applyWithFallback(const std::optional<ValueStep>& stored, const ValueStep& fallback) {
    if (stored) {
        try {
            (*stored)([fallback](const MixerError&) {
                try {
                    fallback(ignoreFailure);
                } catch (const std::exception&) {
                }
            });
            return;
        } catch (const std::exception&) {
        }
    }
    fallback(ignoreFailure);
}

}  // namespace

QString Presets::defaultName(int n) {
    return QStringLiteral("Preset %1").arg(n);
}

Preset Presets::readPreset(int n) const {
    const QString key = SettingsStore::presetKey(n);
    m_store.ensureKey(key);
    Preset preset;
    preset.name = m_store.readString(key, SettingsName::PresetName);
    preset.treble = m_store.readInteger(key, SettingsName::PresetTreble);
    preset.bass = m_store.readInteger(key, SettingsName::PresetBass);
    preset.rightVolume = m_store.readInteger(key, SettingsName::PresetRightVolume);
    preset.leftVolume = m_store.readInteger(key, SettingsName::PresetLeftVolume);
    preset.mute = m_store.readBool(key, SettingsName::PresetMute);
    return preset;
}

void Presets::readPresetNames() {
    for (int n = 1; n <= count; ++n) {
        const QString key = SettingsStore::presetKey(n);
        m_store.ensureKey(key);
        const std::optional<QString> name = m_store.readString(key, SettingsName::PresetName);
        presetNames[n - 1] = name && !name->isEmpty() ? *name : defaultName(n);
    }
}

bool Presets::writePresetName(int n, const QString& name) {
    if (!validNumber(n)) return false;
    presetNames[n - 1] = name;
    return m_store.writeString(SettingsStore::presetKey(n), SettingsName::PresetName, name);
}

bool Presets::storePreset(int n) {
    if (!validNumber(n)) return false;
    const MixerComponent& mixer = m_model.mixer;
    const QString key = SettingsStore::presetKey(n);
    // In order; the first failed write ends the store, values written before it stay.
    bool ok = m_store.ensureKey(key) &&
              m_store.writeString(key, SettingsName::PresetName, presetNames[n - 1]);
    if (ok && mixer.isPresent(MixerControlType::Treble))
        ok = m_store.writeInteger(key, SettingsName::PresetTreble,
                                  mixer.value(MixerControlType::Treble, MixerChannel::Left));
    if (ok && mixer.isPresent(MixerControlType::Bass))
        ok = m_store.writeInteger(key, SettingsName::PresetBass,
                                  mixer.value(MixerControlType::Bass, MixerChannel::Left));
    if (ok && mixer.isPresent(MixerControlType::MasterVolume)) {
        ok = m_store.writeInteger(
                 key, SettingsName::PresetRightVolume,
                 mixer.value(MixerControlType::MasterVolume, MixerChannel::Right)) &&
             m_store.writeInteger(key, SettingsName::PresetLeftVolume,
                                  mixer.value(MixerControlType::MasterVolume, MixerChannel::Left));
    }
    if (ok && mixer.isPresent(MixerControlType::MasterMute)) {
        const bool soundOn = mixer.value(MixerControlType::MasterMute, MixerChannel::Left) ==
                             mixer.minimum(MixerControlType::MasterMute);
        ok = m_store.writeBool(key, SettingsName::PresetMute, soundOn);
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

    // Nothing of a recall is reported: a failure that even a fallback meets ends the value
    // steps, and the controls below show what the device holds.
    try {
        const auto tone = [&](MixerControlType kind, std::optional<qint32> stored, int minimum,
                              int maximum) {
            if (!mixer.isPresent(kind)) return;
            const auto value = withinBounds(stored, mixer, kind);
            const int middle = (maximum + minimum) / 2;
            applyWithFallback(
                value ? std::optional<ValueStep>([&mixer, kind, v = *value](const Handler& h) {
                    mixer.setValue(kind, MixerChannel::Left, v, h);
                })
                      : std::nullopt,
                [&mixer, kind, middle](const Handler& h) {
                    mixer.setValue(kind, MixerChannel::Left, middle, h);
                });
        };
        tone(MixerControlType::Treble, preset.treble, model.trebleMin, model.trebleMax);
        tone(MixerControlType::Bass, preset.bass, model.bassMin, model.bassMax);
        if (mixer.isPresent(MixerControlType::MasterVolume)) {
            const auto right =
                withinBounds(preset.rightVolume, mixer, MixerControlType::MasterVolume);
            const auto left =
                withinBounds(preset.leftVolume, mixer, MixerControlType::MasterVolume);
            // Right first, then left; either failing sets both to the middle.
            const auto both = [&mixer](int r, int l) {
                return [&mixer, r, l](const Handler& h) {
                    mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Right, r, h);
                    mixer.setValue(MixerControlType::MasterVolume, MixerChannel::Left, l, h);
                };
            };
            const int middle = (model.volumeMax + model.volumeMin) / 2;
            applyWithFallback(
                right && left ? std::optional<ValueStep>(both(*right, *left)) : std::nullopt,
                both(middle, middle));
        }
        if (mixer.isPresent(MixerControlType::MasterMute)) {
            const bool soundOn = preset.mute.value_or(true);
            mixer.setValue(MixerControlType::MasterMute, MixerChannel::Left,
                           soundOn ? mixer.minimum(MixerControlType::MasterMute)
                                   : mixer.maximum(MixerControlType::MasterMute),
                           ignoreFailure);
        }
    } catch (const std::exception&) {
    }

    model.positionsFromMixer();
    model.redrawControls();
    if (view) {
        view->showIndicatorText(name);
        view->repaint();
    }
}
