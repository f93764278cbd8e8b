#pragma once

#include <QByteArray>
#include <QImage>

// The coloured pictures: the eight 16 x 16 tray icons (with alpha), the about box's logo
// banner, the diagnostic dialog's warning sign and the program icon (SVG, and PNG drawn from it).
class IconArtwork {
public:
    // index 0 a miniature of the window, 1 a loudspeaker sending out sound, 2 a blue ball
    // with a light cross, 3 a blue loudspeaker; muted: 0 and 2 darkened, 1 crossed out in red,
    // 3 under a red prohibition sign.
    static QImage trayIcon(int index, bool muted);
    static QImage logo();     // 260 x 81
    static QImage warning();  // 34 x 34
    // The program icon: scalable, and drawn from it at any size.
    static QByteArray appIconSvg();
    static QImage appIcon(int size);
};
