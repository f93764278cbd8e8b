/*
 * Moves the program's settings between the store and a MainSettings struct. They sit under two
 * keys, the main key and the colours key. Each reader fills its own part of the struct and
 * replaces a missing or unusable value, in most cases with the default from a freshly built
 * MainSettings. Writing happens in three ways: writeChangedOptions saves the differences after an
 * options change, writeExitSettings saves a whole batch at exit, and small writers save single
 * tone settings. The tables of names and member pointers are shared by reading and writing, so a
 * row added there is handled in both directions.
 */
#include "settings/MainSettings.h"

#include <utility>

#include "common/TrayIcons.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"

namespace {

// An empty stored text counts as missing. This does not create the key, so the caller runs
// ensureKey first.
QString textOr(const SettingsStore& store, const QString& key, const QString& name,
               const QString& fallback) {
    const auto v = store.readString(key, name);
    return v && !v->isEmpty() ? *v : fallback;
}

qint32 readIconIndex(SettingsStore& store, const QString& name, qint32 fallback) {
    // The index picks one of the tray images; anything else would point past them.
    const qint32 v = readColorsValue(store, name, fallback);
    // The last usable index is count - 1. The fallback is returned unchecked, so it has to be a
    // usable index itself.
    return v >= 0 && v < TrayIcons::count ? v : fallback;
}

// The scheme's colours in the colours key, in the order the scheme takes them after its
// gradient type.
const std::pair<const QString*, quint32 SchemeColors::*> schemeColors[] = {
    {&SettingsName::BkgColor, &SchemeColors::bkgColor},
    {&SettingsName::PresetsColor, &SchemeColors::presetsColor},
    {&SettingsName::SliderColor, &SchemeColors::sliderColor},
    {&SettingsName::HighColor, &SchemeColors::highColor},
    {&SettingsName::MidColor, &SchemeColors::midColor},
    {&SettingsName::LowColor, &SchemeColors::lowColor},
    {&SettingsName::IndicatorBkgColor, &SchemeColors::indicatorBkgColor},
    {&SettingsName::IndicatorFrgColor, &SchemeColors::indicatorFrgColor}};

using OptionName = std::pair<const QString*, bool Options::*>;

// The main key's switches that start-up reads with the input settings and that are stored as
// they change: the additions a user may switch off. An option added to the options dialog joins
// them here.
const OptionName inputOptions[] = {
    {&SettingsName::VolumeKeys, &Options::volumeKeys},
    {&SettingsName::MiddleClickMute, &Options::middleClickMute},
    {&SettingsName::TrayWheel, &Options::trayWheel},
    {&SettingsName::VolumeNotification, &Options::volumeNotification},
    {&SettingsName::MicrophoneMark, &Options::microphoneMark},
    {&SettingsName::ToneForEachOutput, &Options::toneForEachOutput},
    {&SettingsName::FollowNewOutput, &Options::followNewOutput}};

// Switches of start-up step 9 that are stored as they change as well.
const OptionName step9SwitchesStoredAsTheyChange[] = {
    {&SettingsName::AlwaysOnTop, &Options::alwaysOnTop},
    {&SettingsName::ShowTooltips, &Options::showTooltips}};

// The defaults the readers fall back to, from the struct that states them.
const MainSettings& defaults() {
    // Built once, on the first call, and then shared by all the readers.
    static const MainSettings d;
    return d;
}

}  // namespace

// The key is created before the read, and a value that cannot be read gives defaultValue. Range
// checks are left to the callers, as readIconIndex and readColorScheme do.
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
    // Path and name fall back separately, so a stored name is kept even when the path is empty.
    s.launchPath = textOr(store, main, SettingsName::LaunchPath, defaults().launchPath);
    s.launchName = textOr(store, main, SettingsName::LaunchName, defaults().launchName);
}

// The two indexes are stored under the colours key, not the main key, and each is checked
// separately.
void readTrayIconIndexes(SettingsStore& store, MainSettings& s) {
    s.trayIconOriginal =
        readIconIndex(store, SettingsName::TrayIconOriginal, defaults().trayIconOriginal);
    s.trayIconMuted = readIconIndex(store, SettingsName::TrayIconMuted, defaults().trayIconMuted);
}

// Apart from the idle time and minimizeInTray, a value that cannot be read leaves the field as it
// was, so the caller should pass a struct that already holds its defaults.
void readMainSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    // An empty scheme name is accepted as stored, unlike the launch texts.
    if (const auto v = store.readString(main, SettingsName::SchemeName)) s.schemeName = *v;
    // The idle timer runs for FIdleTime * 1000 ms: a value below 1 second would fire without
    // pause and one beyond the timer's range would overflow, so such values take the default.
    const qint32 fallback = defaults().idleTime;
    const qint32 idle = store.readInteger(main, SettingsName::IdleTime).value_or(fallback);
    // The upper limit comes from the milliseconds: 2147483 * 1000 = 2147483000 still fits in a
    // signed 32-bit integer, while 2147484 * 1000 does not. A stored 0 takes the default.
    s.idleTime = idle >= 1 && idle <= 2147483 ? idle : fallback;
    // Step 9's booleans in their order. FMinimizeInTray is not read: true at every start.
    s.minimizeInTray = true;
    // Each row pairs a stored name with the address of a field in s, so one loop reads them all.
    const std::pair<const QString*, bool*> flags[] = {
        {&SettingsName::IdleMinimize, &s.idleMinimize},
        {&SettingsName::DoNotAsk, &s.doNotAsk},
        {&SettingsName::StartMinimized, &s.startMinimized},
        {&SettingsName::AlwaysOnTop, &s.alwaysOnTop},
        {&SettingsName::HideIfNotInUse, &s.hideIfNotInUse},
        {&SettingsName::ShowTooltips, &s.showTooltips},
        {&SettingsName::DoubleClickMute, &s.doubleClickMute},
        {&SettingsName::Reverse, &s.reverse},
        {&SettingsName::NormalizeBass, &s.normalizeSwitches.bass},
        {&SettingsName::NormalizeTreble, &s.normalizeSwitches.treble},
        {&SettingsName::NormalizeBalance, &s.normalizeSwitches.balance},
        {&SettingsName::NormalizeVolume, &s.normalizeSwitches.volume}};
    for (const auto& [name, field] : flags) {
        // A missing switch keeps the value already in s, while readInputSettings resets it to the
        // default.
        if (const auto v = store.readBool(main, *name)) *field = *v;
    }
}

// The gradient type falls back to the default, but a colour that cannot be read keeps the value it
// already has in s.
void readColorScheme(SettingsStore& store, MainSettings& s) {
    SchemeColors& c = s.colors;
    const quint8 fallback = defaults().colors.gradientType;
    const qint32 gradient = readColorsValue(store, SettingsName::GradientType, fallback);
    // The check comes before the narrowing to 8 bits; a stored 256 would otherwise turn into 0 and
    // pass as a valid type.
    c.gradientType = gradient >= 0 && gradient <= 2 ? quint8(gradient) : fallback;
    // A colour keeps whatever the integer holds, as the scheme setters stored it.
    for (const auto& [name, color] : schemeColors)
        c.*color = quint32(readColorsValue(store, *name, qint32(c.*color)));
}

// The three values stay optional, so the caller can tell a position that was never stored from one
// at 0.
void readWindowPosition(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    s.X = store.readInteger(main, SettingsName::X);
    s.Y = store.readInteger(main, SettingsName::Y);
    s.userMoved = store.readBool(main, SettingsName::UserMoved);
}

// Returns the name of a value when saving failed, and nothing when it worked or when the store
// refuses saving. The batch succeeds or fails as a whole, so the name returned is that of the
// first entry, X, whichever value caused the failure.
std::optional<QString> writeExitSettings(SettingsStore& store, int x, int y, const MainSettings& s,
                                         const SettingsStore::Values& more) {
    // The user was told at start-up why nothing goes into this file.
    if (store.refusesSaving()) return std::nullopt;
    using Value = SettingsDocument::Value;
    // Switches are stored as the integers 1 and 0.
    const auto flag = [](bool b) { return Value(qint32(b ? 1 : 0)); };
    SettingsStore::Values values = {
        {SettingsName::X, Value(qint32(x))},
        {SettingsName::Y, Value(qint32(y))},
        {SettingsName::SchemeName, Value(s.schemeName)},
        {SettingsName::IdleTime, Value(s.idleTime)},
        {SettingsName::IdleMinimize, flag(s.idleMinimize)},
        {SettingsName::AlwaysOnTop, flag(s.alwaysOnTop)},
        {SettingsName::HideIfNotInUse, flag(s.hideIfNotInUse)},
        {SettingsName::MinimizeInTray, flag(s.minimizeInTray)},
        {SettingsName::DoubleClickMute, flag(s.doubleClickMute)},
        {SettingsName::Reverse, flag(s.reverse)},
        {SettingsName::NormalizeBass, flag(s.normalizeSwitches.bass)},
        {SettingsName::NormalizeTreble, flag(s.normalizeSwitches.treble)},
        {SettingsName::NormalizeBalance, flag(s.normalizeSwitches.balance)},
        {SettingsName::NormalizeVolume, flag(s.normalizeSwitches.volume)},
        {SettingsName::StartMinimized, flag(s.startMinimized)},
        {SettingsName::UserMoved, flag(s.userMoved.value_or(false))}};
    // The caller's extra values join the same batch, so they are saved or lost together with the
    // rest.
    values.insert(values.end(), more.begin(), more.end());
    // One write: a crash or a full disk leaves the old file or the new one, never a mix.
    if (!store.writeValues(SettingsStore::mainKey(), values)) return values.front().first;
    return std::nullopt;
}

// Each value out of range takes its default and is not moved to the nearest limit.
void readSoftwareToneSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    store.ensureKey(main);
    const auto gain = [&](const QString& name, qint32 flat) {
        const qint32 v = store.readInteger(main, name).value_or(flat);
        // A gain of 70000 or -1 becomes the flat default, while 0 and 65535 are kept.
        return v >= 0 && v <= 65535 ? v : flat;
    };
    s.toneTreble = gain(SettingsName::ToneTreble, defaults().toneTreble);
    s.toneBass = gain(SettingsName::ToneBass, defaults().toneBass);
    // Read as an integer, so any number other than 0 switches it on.
    s.softwareTone =
        store.readInteger(main, SettingsName::SoftwareTone).value_or(defaults().softwareTone) != 0;
    s.toneUserDefaultSink =
        store.readString(main, SettingsName::ToneUserDefaultSink).value_or(QString());
    s.loudness = store.readInteger(main, SettingsName::Loudness).value_or(defaults().loudness) != 0;
    const qint32 reference = store.readInteger(main, SettingsName::LoudnessReference)
                                 .value_or(defaults().loudnessReference);
    // The reference has to lie within 1 to 100; a stored 0 takes the default.
    s.loudnessReference =
        reference >= 1 && reference <= 100 ? reference : defaults().loudnessReference;
}

// Returns the type that writeExitSettings takes for its extra values, so the gains can be saved in
// that batch as well as by writeToneGains.
SettingsStore::Values toneGainValues(qint32 treble, qint32 bass) {
    return {{SettingsName::ToneTreble, SettingsDocument::Value(treble)},
            {SettingsName::ToneBass, SettingsDocument::Value(bass)}};
}

void readInputSettings(SettingsStore& store, MainSettings& s) {
    const QString main = SettingsStore::mainKey();
    // Every switch in the table is assigned, so whatever s held before is replaced by the stored
    // value or the default.
    for (const auto& [name, option] : inputOptions)
        s.*option = store.readBool(main, *name).value_or(defaults().*option);
    s.output = store.readString(main, SettingsName::Output).value_or(QString());
    s.outputTones = store.readString(main, SettingsName::OutputTones).value_or(QString());
}

// Compares the two states field by field and writes just the entries that differ. If
// loudnessReference alone goes from 80 to 60, the main key gets one value and the colours key is
// not touched. Returns true when nothing had to be written.
bool writeChangedOptions(SettingsStore& store, const Options& before, const Options& now) {
    using Value = SettingsDocument::Value;
    // The changes are collected in two lists because they go under different keys. Each list is
    // one write of its own, so one can be saved while the other fails.
    SettingsStore::Values scheme;
    if (now.colors.gradientType != before.colors.gradientType)
        scheme.push_back({SettingsName::GradientType, Value(qint32(now.colors.gradientType))});
    for (const auto& [name, color] : schemeColors)
        if (now.colors.*color != before.colors.*color)
            scheme.push_back({*name, Value(qint32(now.colors.*color))});
    SettingsStore::Values main;
    const auto addSwitch = [&](const OptionName& row) {
        const auto& [name, option] = row;
        if (now.*option != before.*option) main.push_back({*name, Value(qint32(now.*option))});
    };
    for (const OptionName& row : step9SwitchesStoredAsTheyChange) addSwitch(row);
    for (const OptionName& row : inputOptions) addSwitch(row);
    // Loudness and its reference are compared here because they are in neither table;
    // readSoftwareToneSettings reads them back.
    if (now.loudness != before.loudness)
        main.push_back({SettingsName::Loudness, Value(qint32(now.loudness))});
    if (now.loudnessReference != before.loudnessReference)
        main.push_back({SettingsName::LoudnessReference, Value(now.loudnessReference)});
    // Nothing changed is nothing written.
    bool ok = scheme.empty() || store.writeValues(SettingsStore::colorsKey(), scheme);
    // The write stands before ok in the condition so that it still runs when the colours could not
    // be saved. With ok first, a failure there would skip the main key too.
    ok = (main.empty() || store.writeValues(SettingsStore::mainKey(), main)) && ok;
    return ok;
}

// Both gains go into one write, so the stored pair belongs together.
bool writeToneGains(SettingsStore& store, qint32 treble, qint32 bass) {
    return store.writeValues(SettingsStore::mainKey(), toneGainValues(treble, bass));
}

// Stored as 1 or 0, which readSoftwareToneSettings reads back by testing for a number other than
// 0.
bool writeSoftwareTone(SettingsStore& store, bool on) {
    return store.writeInteger(SettingsStore::mainKey(), SettingsName::SoftwareTone, on ? 1 : 0);
}

// Saved on its own, apart from the exit batch; readSoftwareToneSettings reads it back and gives an
// empty name when none is stored.
bool writeToneUserDefaultSink(SettingsStore& store, const QString& sink) {
    return store.writeString(SettingsStore::mainKey(), SettingsName::ToneUserDefaultSink, sink);
}
