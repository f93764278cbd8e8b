#pragma once

#include <QString>

// The names of the values in the settings file, for every reader and writer. Users' files hold
// them as they are spelled here: a name never changes, whatever the code calls its value.
namespace SettingsName {

// Main key: the tray double-click program.
inline const QString LaunchPath = QStringLiteral("DefaultPopupMenuCommand");
inline const QString LaunchName = QStringLiteral("PopupMenuName");

// Main key: the behaviour options.
inline const QString SchemeName = QStringLiteral("FSchemeName");
inline const QString IdleTime = QStringLiteral("FIdleTime");
inline const QString IdleMinimize = QStringLiteral("FIdleMinimize");
inline const QString DoNotAsk = QStringLiteral("DoNotAsk");
inline const QString StartMinimized = QStringLiteral("FStartMinimized");
inline const QString AlwaysOnTop = QStringLiteral("FAlwaysOnTop");
inline const QString HideIfNotInUse = QStringLiteral("FHideIfNotInUse");
inline const QString MinimizeInTray = QStringLiteral("FMinimizeInTray");
inline const QString ShowTooltips = QStringLiteral("FShowTooltips");
inline const QString DoubleClickMute = QStringLiteral("FDoubleClickMute");
inline const QString Reverse = QStringLiteral("FReverse");
inline const QString NormalizeBass = QStringLiteral("FNormalizeBass");
inline const QString NormalizeTreble = QStringLiteral("FNormalizeTreble");
inline const QString NormalizeBalance = QStringLiteral("FNormalizeBalance");
inline const QString NormalizeVolume = QStringLiteral("FNormalizeVolume");

// Main key: the window's place.
inline const QString X = QStringLiteral("X");
inline const QString Y = QStringLiteral("Y");
inline const QString UserMoved = QStringLiteral("FUserMoved");

// Main key: the software tone controls.
inline const QString ToneTreble = QStringLiteral("FToneTreble");
inline const QString ToneBass = QStringLiteral("FToneBass");
inline const QString SoftwareTone = QStringLiteral("FSoftwareTone");
inline const QString ToneUserDefaultSink = QStringLiteral("FToneUserDefaultSink");
inline const QString Loudness = QStringLiteral("FLoudness");
inline const QString LoudnessReference = QStringLiteral("FLoudnessReference");
// The tone of each output (OutputTones.h) and its option; following a new output.
inline const QString ToneForEachOutput = QStringLiteral("FToneForEachOutput");
inline const QString OutputTones = QStringLiteral("FOutputTones");
inline const QString FollowNewOutput = QStringLiteral("FFollowNewOutput");

// Main key: the input additions and the output chosen in the tray menu.
inline const QString VolumeKeys = QStringLiteral("FVolumeKeys");
inline const QString MiddleClickMute = QStringLiteral("FMiddleClickMute");
inline const QString TrayWheel = QStringLiteral("FTrayWheel");
inline const QString VolumeNotification = QStringLiteral("FVolumeNotification");
inline const QString MicrophoneMark = QStringLiteral("FMicrophoneMark");
inline const QString Output = QStringLiteral("FOutput");
// The keys of the groups hidden from the Applications submenu, one a line.
inline const QString HiddenApplications = QStringLiteral("FHiddenApplications");

// Main key: the options dialog's own values.
inline const QString ColorSchemePath = QStringLiteral("ColorSchemePath");
inline const QString OptionsPage = QStringLiteral("OptionsPage");
inline const QString AutoApply = QStringLiteral("AutoApply");

// Main key: addresses the about box shows instead of its own, when present.
inline const QString WebAddress = QStringLiteral("WebAddress");
inline const QString MailAddress = QStringLiteral("MailAddress");

// Colours key.
inline const QString TrayIconOriginal = QStringLiteral("FTrayIconOriginal");
inline const QString TrayIconMuted = QStringLiteral("FTrayIconMuted");
inline const QString GradientType = QStringLiteral("FGradientType");
inline const QString BkgColor = QStringLiteral("FBkgColor");
inline const QString PresetsColor = QStringLiteral("FPresetsColor");
inline const QString SliderColor = QStringLiteral("FSliderColor");
inline const QString HighColor = QStringLiteral("FHighColor");
inline const QString MidColor = QStringLiteral("FMidColor");
inline const QString LowColor = QStringLiteral("FLowColor");
inline const QString IndicatorBkgColor = QStringLiteral("FIndicatorBkgColor");
inline const QString IndicatorFrgColor = QStringLiteral("FIndicatorFrgColor");

// Preset keys.
inline const QString PresetName = QStringLiteral("Name");
inline const QString PresetTreble = QStringLiteral("Treble");
inline const QString PresetBass = QStringLiteral("Bass");
inline const QString PresetRightVolume = QStringLiteral("RightVolume");
inline const QString PresetLeftVolume = QStringLiteral("LeftVolume");
inline const QString PresetMute = QStringLiteral("Mute");

}  // namespace SettingsName
