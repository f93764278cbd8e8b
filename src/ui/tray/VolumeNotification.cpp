#include "ui/tray/VolumeNotification.h"

#include <QWidget>
#include <algorithm>

#include "skin/ValueText.h"

namespace {

// How long a chosen output is named: its volume has come by then.
constexpr int kOutputNamedMs = 1500;

QString volumeText(int percent) {
    //: The desktop notification's title: %1 is the volume in percent.
    return VolumeNotification::tr("Volume %1 %").arg(percent);
}

// Mute wins over the level. The bounds are 33 low, 34 medium, 66 medium and 67 high.
QString iconOf(bool muted, int level) {
    if (muted || level == 0) return QStringLiteral("audio-volume-muted");
    if (level < 34) return QStringLiteral("audio-volume-low");
    if (level < 67) return QStringLiteral("audio-volume-medium");
    return QStringLiteral("audio-volume-high");
}

}  // namespace

Notice volumeNoticeOf(const TrayStatus& s, const QString& outputName) {
    Notice n;
    const int percent = s.hasVolume ? ValueText::volumePercent(s.left, s.right, s.min, s.max) : 0;
    const int level = std::clamp(percent, 0, 100);  // above full volume the bar is full
    if (!s.muted) n.level = level;  // muted, nothing sounds: no bar
    n.icon = iconOf(s.muted, level);
    //: The desktop notification's title while the sound is muted.
    const QString state = s.muted ? VolumeNotification::tr("Muted") : volumeText(percent);
    if (outputName.isEmpty()) {
        n.summary = state;
    } else {
        n.summary = outputName;
        n.body = state;
    }
    return n;
}

Notice applicationNoticeOf(const QString& name, int percent, bool muted) {
    Notice n;
    const int level = std::clamp(percent, 0, 100);
    n.level = level;
    n.icon = iconOf(muted, level);
    //: An application muted from the tray menu: %1 its name
    n.summary = muted ? VolumeNotification::tr("%1 muted").arg(name)
                      //: An application's volume changed from the tray menu: %1 its name, %2
                      //: the volume in percent
                      : VolumeNotification::tr("%1 %2 %").arg(name).arg(percent);
    return n;
}

VolumeNotification::VolumeNotification(QWidget* window, std::function<bool()> enabled,
                                       std::unique_ptr<NotificationSink> sink, QObject* parent)
    : QObject(parent),
      m_window(window),
      m_enabled(std::move(enabled)),
      m_sink(sink ? std::move(sink) : std::make_unique<DesktopNotification>()) {
    m_outputNamed.setSingleShot(true);
    m_outputNamed.setInterval(kOutputNamedMs);
}

VolumeNotification::~VolumeNotification() = default;

void VolumeNotification::ownChange(const TrayStatus& status) {
    tell(status);
}

void VolumeNotification::outputChosen(const QString& name, const TrayStatus& status) {
    m_output = name;
    m_outputNamed.start();
    tell(status);
}

void VolumeNotification::mixerChanged(const TrayStatus& status) {
    if (m_outputNamed.isActive()) tell(status);
}

void VolumeNotification::windowShown() {
    m_sink->close();
}

void VolumeNotification::applicationChanged(const QString& name, int percent, bool muted) {
    if (mayTell()) m_sink->show(applicationNoticeOf(name, percent, muted));
}

bool VolumeNotification::mayTell() const {
    const bool onScreen = m_window && m_window->isVisible() && !m_window->isMinimized();
    return m_enabled() && !m_mixerClosed && !onScreen;
}

void VolumeNotification::tell(const TrayStatus& status) {
    if (!mayTell()) return;
    m_sink->show(volumeNoticeOf(status, m_outputNamed.isActive() ? m_output : QString()));
}
