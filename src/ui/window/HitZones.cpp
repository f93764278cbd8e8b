#include "ui/window/HitZones.h"

#include "skin/SkinLayout.h"

namespace {

struct ZoneBox {
    HitZone zone;
    QRect rect;
};

// Half-open boxes (L, T)-(R, B), tested in this order.
QRect box(int l, int t, int r, int b) {
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

const std::array<ZoneBox, 8> kBoxes = {{
    {HitZone::Minimize, box(63, 3, 77, 12)},
    {HitZone::Store, box(5, 28, 19, 38)},
    {HitZone::Preset1, box(19, 28, 33, 38)},
    {HitZone::Preset2, box(33, 28, 47, 38)},
    {HitZone::Preset3, box(47, 28, 61, 38)},
    {HitZone::Preset4, box(61, 28, 75, 38)},
    {HitZone::Treble, box(5, 41, 75, 48)},
    {HitZone::Bass, box(5, 50, 75, 57)},
}};

constexpr int kDiscX = 39;
constexpr int kDiscY = 94;

}  // namespace

QRect zoneRect(HitZone zone) {
    for (const ZoneBox& b : kBoxes)
        if (b.zone == zone) return b.rect;
    return {};
}

HitZone zoneAt(int x, int y) {
    for (const ZoneBox& b : kBoxes)
        if (b.rect.contains(x, y)) return b.zone;
    // Integer squares: exact for every point, no rounding at the radii 38 and 32.
    const long long dx = x - kDiscX;
    const long long dy = y - kDiscY;
    const long long d2 = dx * dx + dy * dy;
    const bool buttonRow = y >= 59 && y < 73;
    if (buttonRow && x >= 5 && x < 19 && d2 > 38 * 38) return HitZone::Normalize;
    if (buttonRow && x >= 61 && x < 75 && d2 > 38 * 38) return HitZone::Mute;
    return d2 <= 32 * 32 ? HitZone::Disc : HitZone::Drag;
}

HitZone zoneAt(QPoint p, QPoint marker) {
    const QRect markerBox(SkinLayout::markerAt(marker.x(), marker.y()), SkinLayout::knob);
    return markerBox.contains(p) ? HitZone::Disc : zoneAt(p.x(), p.y());
}

int presetOfZone(HitZone zone) {
    return zone >= HitZone::Preset1 && zone <= HitZone::Preset4
               ? int(zone) - int(HitZone::Preset1) + 1
               : 0;
}

QString hoverText(HitZone zone, const std::array<QString, 4>& presetNames, bool hasTreble,
                  bool hasBass) {
    // The readout draws these in English with the skin's glyphs; the tooltips translate them.
    switch (zone) {
        case HitZone::Drag:
            //: tooltip of the window's top strip, by which the window is dragged
            return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Drag"));
        case HitZone::Minimize:
            return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Minimize"));
        case HitZone::Store:
            return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Store..."));
        case HitZone::Preset1:
        case HitZone::Preset2:
        case HitZone::Preset3:
        case HitZone::Preset4:
            return presetNames[presetOfZone(zone) - 1];
        case HitZone::Treble:
            if (hasTreble) return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Treble"));
            //: "na": not available, the sound card has no treble control
            return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Treble - na"));
        case HitZone::Bass:
            if (hasBass) return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Bass"));
            //: "na": not available, the sound card has no bass control
            return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Bass - na"));
        case HitZone::Normalize:
            return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Normalize"));
        case HitZone::Mute:
            return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Mute"));
        //: tooltip of the sound disc, which sets the volume and the balance
        case HitZone::Disc:
            return QString::fromLatin1(QT_TRANSLATE_NOOP("HoverHint", "Volume/Bal"));
    }
    return {};
}
