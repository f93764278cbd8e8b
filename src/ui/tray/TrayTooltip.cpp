#include "ui/tray/TrayTooltip.h"

#include <QCoreApplication>

#include "skin/ValueText.h"

namespace {

QString outputTooltip(const TrayStatus& s) {
    if (s.muted) return QCoreApplication::translate("TrayTooltip", "Quillotrope: muted");
    if (!s.hasVolume) return QStringLiteral("Quillotrope");
    const int volume = ValueText::volumePercent(s.left, s.right, s.min, s.max);
    const int lead = ValueText::balanceLead(s.left, s.right, s.min, s.max);
    if (lead < 0)
        //: %1 is the volume in percent, %2 how far the balance leans to the left
        return QCoreApplication::translate("TrayTooltip",
                                           "Quillotrope: volume %1 %, balance left %2")
            .arg(volume)
            .arg(-lead);
    if (lead > 0)
        //: %1 is the volume in percent, %2 how far the balance leans to the right
        return QCoreApplication::translate("TrayTooltip",
                                           "Quillotrope: volume %1 %, balance right %2")
            .arg(volume)
            .arg(lead);
    //: %1 is the volume in percent
    return QCoreApplication::translate("TrayTooltip", "Quillotrope: volume %1 %").arg(volume);
}

}  // namespace

QString trayTooltip(const TrayStatus& status, bool microphoneMuted) {
    QString output = outputTooltip(status);
    if (status.loudness && status.hasVolume)
        //: %1 is the rest of the tooltip's first line ("Quillotrope: volume 40 %"); loudness
        //: follows the volume
        output = QCoreApplication::translate("TrayTooltip", "%1, loudness on").arg(output);
    if (!microphoneMuted) return output;
    return output + u'\n' + QCoreApplication::translate("TrayTooltip", "Microphone muted");
}
