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
    const qint32 v = readColorsValue(store, name, 0);
    return v >= 0 && v <= 3 ? v : 0;
}

}  // namespace

QString defaultPresetName(int n) {
    return QStringLiteral("Preset ") + QString::number(n);
}

qint32 readColorsValue(SettingsStore& store, const QString& name, qint32 defaultValue) {
    store.ensureKey(SettingsStore::colorsKey());
    return store.readInteger(SettingsStore::colorsKey(), name).value_or(defaultValue);
}

bool writeColorsValue(SettingsStore& store, const QString& name, qint32 value) {
    return store.writeInteger(SettingsStore::colorsKey(), name, value);
}

void readLaunchSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    s.launchPath = textOr(store, main, QStringLiteral("DefaultPopupMenuCommand"),
                          QStringLiteral("SNDVOL32.EXE"));
    s.launchName = textOr(store, main, QStringLiteral("PopupMenuName"), QStringLiteral("Mixer"));
}

void readTrayIconIndexes(SettingsStore& store, MainSettings& s) {
    s.trayIconOriginal = readIconIndex(store, QStringLiteral("FTrayIconOriginal"));
    s.trayIconMuted = readIconIndex(store, QStringLiteral("FTrayIconMuted"));
}

void readPresetNames(SettingsStore& store, MainSettings& s) {
    for (int n = 1; n <= 4; ++n) {
        const QString key = SettingsStore::presetKey(n);
        store.ensureKey(key);
        s.presetNames[n] = textOr(store, key, QStringLiteral("Name"), defaultPresetName(n));
    }
}

void readMainSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    if (const auto v = store.readString(main, QStringLiteral("FSchemeName"))) s.schemeName = *v;
    // The idle timer runs for FIdleTime * 1000 ms: a value below 1 second would fire without
    // pause and one beyond the timer's range would overflow, so such values take the default.
    const qint32 idle = store.readInteger(main, QStringLiteral("FIdleTime")).value_or(5);
    s.idleTime = idle >= 1 && idle <= 2147483 ? idle : 5;
    // Step 9's booleans in their order. FMinimizeInTray is not read: true at every start.
    s.minimizeInTray = true;
    using Flag = bool MainSettings::*;
    const std::pair<const char*, Flag> flags[] = {
        {"FIdleMinimize", &MainSettings::idleMinimize},
        {"DoNotAsk", &MainSettings::doNotAsk},
        {"FStartMinimized", &MainSettings::startMinimized},
        {"FAlwaysOnTop", &MainSettings::alwaysOnTop},
        {"FHideIfNotInUse", &MainSettings::hideIfNotInUse},
        {"FShowTooltips", &MainSettings::showTooltips},
        {"FDoubleClickMute", &MainSettings::doubleClickMute},
        {"FReverse", &MainSettings::reverse},
        {"FNormalizeBass", &MainSettings::normalizeBass},
        {"FNormalizeTreble", &MainSettings::normalizeTreble},
        {"FNormalizeBalance", &MainSettings::normalizeBalance},
        {"FNormalizeVolume", &MainSettings::normalizeVolume}};
    for (const auto& [name, field] : flags) {
        if (const auto v = store.readBool(main, QLatin1String(name))) s.*field = *v;
    }
}

void readColorScheme(SettingsStore& store, MainSettings& s) {
    const qint32 gradient = readColorsValue(store, QStringLiteral("FGradientType"), 1);
    s.gradientType = gradient >= 0 && gradient <= 2 ? gradient : 1;
    const std::pair<const char*, quint32 MainSettings::*> colors[] = {
        {"FBkgColor", &MainSettings::bkgColor},
        {"FPresetsColor", &MainSettings::presetsColor},
        {"FSliderColor", &MainSettings::sliderColor},
        {"FHighColor", &MainSettings::highColor},
        {"FMidColor", &MainSettings::midColor},
        {"FLowColor", &MainSettings::lowColor},
        {"FIndicatorBkgColor", &MainSettings::indicatorBkgColor},
        {"FIndicatorFrgColor", &MainSettings::indicatorFrgColor}};
    // A colour keeps whatever the integer holds, as the scheme setters stored it.
    for (const auto& [name, field] : colors)
        s.*field = quint32(readColorsValue(store, QLatin1String(name), qint32(s.*field)));
}

void readWindowPosition(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    s.X = store.readInteger(main, QStringLiteral("X"));
    s.Y = store.readInteger(main, QStringLiteral("Y"));
    s.userMoved = store.readBool(main, QStringLiteral("FUserMoved"));
}

std::optional<QString> writeExitSettings(SettingsStore& store, int x, int y, const MainSettings& s,
                                         const SettingsStore::Values& more) {
    // The user was told at start-up why nothing goes into this file.
    if (store.refusesSaving()) return std::nullopt;
    using Value = SettingsDocument::Value;
    const auto flag = [](bool b) { return Value(qint32(b ? 1 : 0)); };
    SettingsStore::Values values = {
        {QStringLiteral("X"), Value(qint32(x))},
        {QStringLiteral("Y"), Value(qint32(y))},
        {QStringLiteral("FSchemeName"), Value(s.schemeName)},
        {QStringLiteral("FIdleTime"), Value(s.idleTime)},
        {QStringLiteral("FIdleMinimize"), flag(s.idleMinimize)},
        {QStringLiteral("FAlwaysOnTop"), flag(s.alwaysOnTop)},
        {QStringLiteral("FHideIfNotInUse"), flag(s.hideIfNotInUse)},
        {QStringLiteral("FMinimizeInTray"), flag(s.minimizeInTray)},
        {QStringLiteral("FDoubleClickMute"), flag(s.doubleClickMute)},
        {QStringLiteral("FReverse"), flag(s.reverse)},
        {QStringLiteral("FNormalizeBass"), flag(s.normalizeBass)},
        {QStringLiteral("FNormalizeTreble"), flag(s.normalizeTreble)},
        {QStringLiteral("FNormalizeBalance"), flag(s.normalizeBalance)},
        {QStringLiteral("FNormalizeVolume"), flag(s.normalizeVolume)},
        {QStringLiteral("FStartMinimized"), flag(s.startMinimized)},
        {QStringLiteral("FUserMoved"), flag(s.userMoved.value_or(false))}};
    values.insert(values.end(), more.begin(), more.end());
    // One write: a crash or a full disk leaves the old file or the new one, never a mix.
    if (!store.writeValues(SettingsStore::mainKey(), values)) return values.front().first;
    return std::nullopt;
}

void readSoftwareToneSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    const auto gain = [&](const char* name) {
        const qint32 v = store.readInteger(main, QLatin1String(name)).value_or(32767);
        return v >= 0 && v <= 65535 ? v : 32767;
    };
    s.toneTreble = gain("FToneTreble");
    s.toneBass = gain("FToneBass");
    s.softwareTone = store.readInteger(main, QStringLiteral("FSoftwareTone")).value_or(1) != 0;
    s.toneUserDefaultSink =
        store.readString(main, QStringLiteral("FToneUserDefaultSink")).value_or(QString());
}

SettingsStore::Values toneGainValues(qint32 treble, qint32 bass) {
    return {{QStringLiteral("FToneTreble"), SettingsDocument::Value(treble)},
            {QStringLiteral("FToneBass"), SettingsDocument::Value(bass)}};
}

void readInputSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    s.volumeKeys = store.readBool(main, QStringLiteral("FVolumeKeys")).value_or(false);
    s.middleClickMute = store.readBool(main, QStringLiteral("FMiddleClickMute")).value_or(true);
    s.trayWheel = store.readBool(main, QStringLiteral("FTrayWheel")).value_or(true);
    s.output = store.readString(main, QStringLiteral("FOutput")).value_or(QString());
}

bool writeToneGains(SettingsStore& store, qint32 treble, qint32 bass) {
    return store.writeValues(SettingsStore::mainKey(), toneGainValues(treble, bass));
}

bool writeSoftwareTone(SettingsStore& store, bool on) {
    return store.writeInteger(SettingsStore::mainKey(), QStringLiteral("FSoftwareTone"),
                              on ? 1 : 0);
}

bool writeToneUserDefaultSink(SettingsStore& store, const QString& sink) {
    return store.writeString(SettingsStore::mainKey(), QStringLiteral("FToneUserDefaultSink"),
                             sink);
}
