#pragma once

#include <QString>
#include <array>
#include <optional>

class SettingsStore;
class SoundModel;

// The content of one preset key ("Preset1".."Preset4"). Mute is true when the sound was ON
// (the mute control at its minimum); stored presets rely on that meaning.
struct Preset {
    std::optional<QString> name;
    std::optional<qint32> treble;
    std::optional<qint32> bass;
    std::optional<qint32> rightVolume;
    std::optional<qint32> leftVolume;
    std::optional<bool> mute;
};

// The four presets: their names, store mode, and storing and recalling the mixer settings.
class Presets {
public:
    static constexpr int count = 4;

    Presets(SoundModel& model, SettingsStore& store) : m_model(model), m_store(store) {}

    // "Preset " followed by n: the name of a preset without a stored name.
    static QString defaultName(int n);
    // Reads preset key n (creating it when missing); values that cannot be read are empty.
    Preset readPreset(int n) const;

    // Names of presets 1..4 at indexes 0..3.
    std::array<QString, count> presetNames{defaultName(1), defaultName(2), defaultName(3),
                                           defaultName(4)};
    // Armed by the "Store..." button: the next preset button stores instead of recalling.
    bool storeMode = false;

    // Start-up: all four names from their keys (creating the keys).
    void readPresetNames();
    // Takes name as the name of preset n and writes it; true when it is safely stored.
    bool writePresetName(int n, const QString& name);

    // Writes the current mixer settings to preset n, ends store mode and says so on the
    // indicator. Stops at the first value that cannot be written and returns false then.
    bool storePreset(int n);
    // Applies preset n to the mixer (a value that cannot be read or written, now or when the
    // device reports it later, falls back to the middle of its bounds), refreshes the controls
    // and shows the name. Reports nothing: a failing fallback ends the value steps silently.
    void recallPreset(int n);

private:
    static bool validNumber(int n) { return n >= 1 && n <= count; }

    SoundModel& m_model;
    SettingsStore& m_store;
};
