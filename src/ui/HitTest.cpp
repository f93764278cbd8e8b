/*
 * Maps a point of the main window to the control under it, and a zone to its rectangle, preset
 * slot or hover text. The rectangular zones come from one table that both lookups share, so a box
 * is changed in one place. Points outside those boxes are judged by their distance from the disc's
 * centre, and whatever remains is the drag zone.
 */
#include "ui/HitTest.h"

namespace {

struct ZoneBox {
    THitZone zone;
    QRect rect;
};

// Half-open boxes (L, T)-(R, B), tested in this order.
QRect box(int l, int t, int r, int b) {
    // QRect counts its last column and row as inside, hence the minus 1. Neighbours then share no
    // pixel: x = 18 is hzStore and x = 19 is hzPreset1.
    return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

const std::array<ZoneBox, 8> kBoxes = {{
    {hzMinimize, box(63, 3, 77, 12)},
    {hzStore, box(5, 28, 19, 38)},
    {hzPreset1, box(19, 28, 33, 38)},
    {hzPreset2, box(33, 28, 47, 38)},
    {hzPreset3, box(47, 28, 61, 38)},
    {hzPreset4, box(61, 28, 75, 38)},
    {hzTreble, box(5, 41, 75, 48)},
    {hzBass, box(5, 50, 75, 57)},
}};

constexpr int kDiscX = 39;
constexpr int kDiscY = 94;

}  // namespace

QRect ZoneRect(THitZone zone) {
    for (const ZoneBox& b : kBoxes)
        if (b.zone == zone) return b.rect;
    return {};
}

THitZone HitTest(int x, int y) {
    for (const ZoneBox& b : kBoxes)
        if (b.rect.contains(x, y)) return b.zone;
    // Integer squares: exact for every point, no rounding at the radii 38 and 32.
    const long long dx = x - kDiscX;
    const long long dy = y - kDiscY;
    const long long d2 = dx * dx + dy * dy;
    // The two buttons give up their inner corner to a circle of radius 38. Point (18, 59) has d2 =
    // 441 + 1225 = 1666, above 1444, and is hzNormalize; (18, 72) has 441 + 484 = 925 and falls
    // through to the disc.
    const bool buttonRow = y >= 59 && y < 73;
    if (buttonRow && x >= 5 && x < 19 && d2 > 38 * 38) return hzNormalize;
    if (buttonRow && x >= 61 && x < 75 && d2 > 38 * 38) return hzMute;
    // The ring between the radii 32 and 38 is neither button nor disc and drags the window, as
    // does a point outside it.
    return d2 <= 32 * 32 ? hzDisc : hzDrag;
}

int PresetOfZone(THitZone zone) {
    // Relies on the four preset ordinals being consecutive: hzPreset3 gives 5 - 3 + 1 = 3.
    return zone >= hzPreset1 && zone <= hzPreset4 ? zone - hzPreset1 + 1 : 0;
}

QString HoverText(THitZone zone, const std::array<QString, 4>& presetNames, bool hasTreble,
                  bool hasBass) {
    switch (zone) {
        case hzDrag:
            return QStringLiteral("Drag");
        case hzMinimize:
            return QStringLiteral("Minimize");
        case hzStore:
            return QStringLiteral("Store...");
        case hzPreset1:
        case hzPreset2:
        case hzPreset3:
        case hzPreset4:
            // Only preset zones get here, so the slot is 1 to 4 and the index 0 to 3.
            return presetNames[PresetOfZone(zone) - 1];
        case hzTreble:
            return hasTreble ? QStringLiteral("Treble") : QStringLiteral("Treble - na");
        case hzBass:
            return hasBass ? QStringLiteral("Bass") : QStringLiteral("Bass - na");
        case hzNormalize:
            return QStringLiteral("Normalize");
        case hzMute:
            return QStringLiteral("Mute");
        case hzDisc:
            return QStringLiteral("Volume/Bal");
    }
    // Reached only by a value that is not one of the enumerators.
    return {};
}
