#include "settings/MainSettings.h"

#include "settings/SettingsStore.h"

namespace {

QString textOr(const SettingsStore& store, const QString& key, const QString& name,
               const QString& fallback) {
    const auto v = store.readString(key, name);
    return v && !v->isEmpty() ? *v : fallback;
}

void readBool(const SettingsStore& store, const QString& name, bool& field) {
    if (const auto v = store.readBool(SettingsStore::mainKey(), name)) field = *v;
}

// A colour keeps whatever the integer holds, as the scheme setters stored it.
void readColor(SettingsStore& store, const QString& name, quint32& field) {
    field = quint32(ReadColorsValue(store, name, qint32(field)));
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
    readBool(store, QStringLiteral("FIdleMinimize"), s.FIdleMinimize);
    readBool(store, QStringLiteral("DoNotAsk"), s.DoNotAsk);
    readBool(store, QStringLiteral("FStartMinimized"), s.FStartMinimized);
    readBool(store, QStringLiteral("FAlwaysOnTop"), s.FAlwaysOnTop);
    readBool(store, QStringLiteral("FHideIfNotInUse"), s.FHideIfNotInUse);
    s.FMinimizeInTray = true;
    readBool(store, QStringLiteral("FShowTooltips"), s.FShowTooltips);
    readBool(store, QStringLiteral("FDoubleClickMute"), s.FDoubleClickMute);
    readBool(store, QStringLiteral("FReverse"), s.FReverse);
    readBool(store, QStringLiteral("FNormalizeBass"), s.FNormalizeBass);
    readBool(store, QStringLiteral("FNormalizeTreble"), s.FNormalizeTreble);
    readBool(store, QStringLiteral("FNormalizeBalance"), s.FNormalizeBalance);
    readBool(store, QStringLiteral("FNormalizeVolume"), s.FNormalizeVolume);
}

void readColorScheme(SettingsStore& store, MainSettings& s) {
    const qint32 gradient = ReadColorsValue(store, QStringLiteral("FGradientType"), 1);
    s.FGradientType = gradient >= 0 && gradient <= 2 ? gradient : 1;
    readColor(store, QStringLiteral("FBkgColor"), s.FBkgColor);
    readColor(store, QStringLiteral("FPresetsColor"), s.FPresetsColor);
    readColor(store, QStringLiteral("FSliderColor"), s.FSliderColor);
    readColor(store, QStringLiteral("FHighColor"), s.FHighColor);
    readColor(store, QStringLiteral("FMidColor"), s.FMidColor);
    readColor(store, QStringLiteral("FLowColor"), s.FLowColor);
    readColor(store, QStringLiteral("FIndicatorBkgColor"), s.FIndicatorBkgColor);
    readColor(store, QStringLiteral("FIndicatorFrgColor"), s.FIndicatorFrgColor);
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
