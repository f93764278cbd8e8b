#include "ui/tray/TrayTooltip.h"

#include <cmath>

#include "skin/ValueText.h"

QString trayTooltip(const TrayStatus& s) {
    QString text = QStringLiteral("Quillotrope");
    if (s.muted) return text + QStringLiteral(": muted");
    if (!s.hasVolume) return text;
    text += QStringLiteral(": volume %1 %")
                .arg(ValueText::volumePercent(s.left, s.right, s.min, s.max));
    const double range = double(s.max) - s.min;
    const int lead =
        range > 0 ? int(std::nearbyint((double(s.right) - s.left) * 100.0 / range)) : 0;
    if (lead < 0) text += QStringLiteral(", balance left %1").arg(-lead);
    if (lead > 0) text += QStringLiteral(", balance right %1").arg(lead);
    return text;
}
