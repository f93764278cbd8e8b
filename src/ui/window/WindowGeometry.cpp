/*
 * Works out the window's outline and its start-up position from plain numbers, without touching a
 * window or a screen, so equal inputs give equal results.
 */
#include "ui/window/WindowGeometry.h"

QRegion windowShape() {
    QRegion shape(0, 0, kWindowWidth, 94);
    // The 81-pixel box has its centre in the middle of pixel (40, 94); a pixel belongs to the
    // circle when its centre lies within the radius 40.5.
    constexpr double kRadius2 = 40.5 * 40.5;
    // Rows above 94 are already in the rectangle. Each row here adds one unbroken run: at y = 133,
    // dy is 39 and 119.25 is left for dx squared, so x runs from 30 to 50.
    for (int y = 94; y < kWindowHeight; ++y) {
        const double dy = y - 94;
        int first = -1;
        int last = -1;
        for (int x = 0; x < kWindowWidth; ++x) {
            const double dx = x - 40;
            if (dx * dx + dy * dy <= kRadius2) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first >= 0) shape += QRect(first, y, last - first + 1, 1);
    }
    return shape;
}

namespace {

// With a screen of 1024 and a window of 80, -5 gives 0, 1030 gives 944, and 1000 stays 1000.
int clampToScreen(int v, int screen, int size) {
    if (v < 0) return 0;
    if (v > screen) return screen - size;
    return v;
}

}  // namespace

QPoint placeWindow(std::optional<int> storedX, std::optional<int> storedY,
                   std::optional<QRect> workArea, QSize screen, QSize window) {
    int x = storedX
                ? *storedX
                : (workArea ? workArea->x() + workArea->width() : screen.width()) - window.width();
    int y = storedY ? *storedY
                    : (workArea ? workArea->y() + workArea->height() : screen.height()) -
                          window.height();
    return QPoint(clampToScreen(x, screen.width(), window.width()),
                  clampToScreen(y, screen.height(), window.height()));
}
