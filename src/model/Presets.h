#pragma once

#include <QString>
#include <array>
#include <optional>

class SettingsStore;
class TSoundModel;

// The content of one preset key ("Preset1".."Preset4"). Mute is true when the sound was ON
// (the mute control at its minimum); stored presets rely on that meaning.
struct TPreset {
    std::optional<QString> Name;
    std::optional<qint32> Treble;
    std::optional<qint32> Bass;
    std::optional<qint32> RightVolume;
    std::optional<qint32> LeftVolume;
    std::optional<bool> Mute;
};

// The four presets: their names, store mode, and storing and recalling the mixer settings.
class TPresets {
public:
    static constexpr int Count = 4;

    TPresets(TSoundModel& model, SettingsStore& store) : FModel(model), FStore(store) {}

    // "Preset " followed by n: the name of a preset without a stored name.
    static QString DefaultName(int n);
    // Reads preset key n (creating it when missing); values that cannot be read are empty.
    TPreset ReadPreset(int n) const;

    // Names of presets 1..4 at indexes 0..3.
    std::array<QString, Count> PresetNames{DefaultName(1), DefaultName(2), DefaultName(3),
                                           DefaultName(4)};
    // Armed by the "Store..." button: the next preset button stores instead of recalling.
    bool StoreMode = false;

    // Start-up: all four names from their keys (creating the keys).
    void ReadPresetNames();
    // Takes name as the name of preset n and writes it; true when it is safely stored.
    bool WritePresetName(int n, const QString& name);

    // Writes the current mixer settings to preset n, ends store mode and says so on the
    // indicator. Stops at the first value that cannot be written and returns false then.
    bool StorePreset(int n);
    // Applies preset n to the mixer (a value that cannot be read or written falls back to
    // the middle of its bounds), refreshes the controls and shows the name. A mixer error
    // that even the fallback meets is thrown after the refresh.
    void RecallPreset(int n);

private:
    static bool ValidNumber(int n) { return n >= 1 && n <= Count; }

    TSoundModel& FModel;
    SettingsStore& FStore;
};
