#include "settings/MainSettings.h"

#include <utility>

#include "settings/SettingsStore.h"

namespace {

QString textOr(const SettingsStore& store, const QString& key, const QString& name,
               const QString& fallback) {
    const auto v = store.readString(key, name);
    return v && !v->isEmpty() ? *v : fallback;
}

qint32 readIconIndex(SettingsStore& store, const QString& name) {
    // The index picks one of four tray images; anything else would point past them.
    const qint32 v = ReadColorsValue(store, name, 0);
    return v >= 0 && v <= 3 ? v : 0;
}

}  // namespace

QString defaultPresetName(int n) {
    return QStringLiteral("Preset ") + QString::number(n);
}

qint32 ReadColorsValue(SettingsStore& store, const QString& name, qint32 defaultValue) {
    store.ensureKey(SettingsStore::colorsKey());
    return store.readInteger(SettingsStore::colorsKey(), name).value_or(defaultValue);
}

bool WriteColorsValue(SettingsStore& store, const QString& name, qint32 value) {
    return store.writeInteger(SettingsStore::colorsKey(), name, value);
}

void readLaunchSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    s.FLaunchPath = textOr(store, main, QStringLiteral("DefaultPopupMenuCommand"),
                           QStringLiteral("SNDVOL32.EXE"));
    s.FLaunchName = textOr(store, main, QStringLiteral("PopupMenuName"), QStringLiteral("Mixer"));
}

void readTrayIconIndexes(SettingsStore& store, MainSettings& s) {
    s.FTrayIconOriginal = readIconIndex(store, QStringLiteral("FTrayIconOriginal"));
    s.FTrayIconMuted = readIconIndex(store, QStringLiteral("FTrayIconMuted"));
}

void readPresetNames(SettingsStore& store, MainSettings& s) {
    for (int n = 1; n <= 4; ++n) {
        const QString key = SettingsStore::presetKey(n);
        store.ensureKey(key);
        s.PresetNames[n] = textOr(store, key, QStringLiteral("Name"), defaultPresetName(n));
    }
}

void readMainSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    if (const auto v = store.readString(main, QStringLiteral("FSchemeName"))) s.FSchemeName = *v;
    // The idle timer runs for FIdleTime * 1000 ms: a value below 1 second would fire without
    // pause and one beyond the timer's range would overflow, so such values take the default.
    const qint32 idle = store.readInteger(main, QStringLiteral("FIdleTime")).value_or(5);
    s.FIdleTime = idle >= 1 && idle <= 2147483 ? idle : 5;
    // Step 9's booleans in their order. FMinimizeInTray is not read: true at every start.
    s.FMinimizeInTray = true;
    using Flag = bool MainSettings::*;
    const std::pair<const char*, Flag> flags[] = {
        {"FIdleMinimize", &MainSettings::FIdleMinimize},
        {"DoNotAsk", &MainSettings::DoNotAsk},
        {"FStartMinimized", &MainSettings::FStartMinimized},
        {"FAlwaysOnTop", &MainSettings::FAlwaysOnTop},
        {"FHideIfNotInUse", &MainSettings::FHideIfNotInUse},
        {"FShowTooltips", &MainSettings::FShowTooltips},
        {"FDoubleClickMute", &MainSettings::FDoubleClickMute},
        {"FReverse", &MainSettings::FReverse},
        {"FNormalizeBass", &MainSettings::FNormalizeBass},
        {"FNormalizeTreble", &MainSettings::FNormalizeTreble},
        {"FNormalizeBalance", &MainSettings::FNormalizeBalance},
        {"FNormalizeVolume", &MainSettings::FNormalizeVolume}};
    for (const auto& [name, field] : flags) {
        if (const auto v = store.readBool(main, QLatin1String(name))) s.*field = *v;
    }
}

void readColorScheme(SettingsStore& store, MainSettings& s) {
    const qint32 gradient = ReadColorsValue(store, QStringLiteral("FGradientType"), 1);
    s.FGradientType = gradient >= 0 && gradient <= 2 ? gradient : 1;
    const std::pair<const char*, quint32 MainSettings::*> colors[] = {
        {"FBkgColor", &MainSettings::FBkgColor},
        {"FPresetsColor", &MainSettings::FPresetsColor},
        {"FSliderColor", &MainSettings::FSliderColor},
        {"FHighColor", &MainSettings::FHighColor},
        {"FMidColor", &MainSettings::FMidColor},
        {"FLowColor", &MainSettings::FLowColor},
        {"FIndicatorBkgColor", &MainSettings::FIndicatorBkgColor},
        {"FIndicatorFrgColor", &MainSettings::FIndicatorFrgColor}};
    // A colour keeps whatever the integer holds, as the scheme setters stored it.
    for (const auto& [name, field] : colors)
        s.*field = quint32(ReadColorsValue(store, QLatin1String(name), qint32(s.*field)));
}

void readWindowPosition(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    s.X = store.readInteger(main, QStringLiteral("X"));
    s.Y = store.readInteger(main, QStringLiteral("Y"));
}

std::optional<QString> writeExitSettings(SettingsStore& store, int x, int y,
                                         const MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    const std::pair<const char*, qint32> integers[] = {{"X", x}, {"Y", y}};
    for (const auto& [name, value] : integers) {
        if (!store.writeInteger(main, QLatin1String(name), value)) return QLatin1String(name);
    }
    if (!store.writeString(main, QStringLiteral("FSchemeName"), s.FSchemeName))
        return QStringLiteral("FSchemeName");
    if (!store.writeInteger(main, QStringLiteral("FIdleTime"), s.FIdleTime))
        return QStringLiteral("FIdleTime");
    const std::pair<const char*, bool> booleans[] = {
        {"FIdleMinimize", s.FIdleMinimize},         {"FAlwaysOnTop", s.FAlwaysOnTop},
        {"FHideIfNotInUse", s.FHideIfNotInUse},     {"FMinimizeInTray", s.FMinimizeInTray},
        {"FDoubleClickMute", s.FDoubleClickMute},   {"FReverse", s.FReverse},
        {"FNormalizeBass", s.FNormalizeBass},       {"FNormalizeTreble", s.FNormalizeTreble},
        {"FNormalizeBalance", s.FNormalizeBalance}, {"FNormalizeVolume", s.FNormalizeVolume},
        {"FStartMinimized", s.FStartMinimized}};
    for (const auto& [name, value] : booleans) {
        if (!store.writeBool(main, QLatin1String(name), value)) return QLatin1String(name);
    }
    return std::nullopt;
}
