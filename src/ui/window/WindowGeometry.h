#pragma once

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <optional>

// The main window's fixed size.
inline constexpr int kWindowWidth = 80;
inline constexpr int kWindowHeight = 134;

// The window outline: the rectangle (0, 0)-(80, 94) united with the circle inscribed in
// (0, 54)-(81, 135), clipped to the window. Built row by row so that it is the same pixel
// set on every windowing system.
QRegion windowShape();

// Start-up placement: a stored coordinate wins, else the work area's right/bottom edge,
// else the screen's; then each coordinate is clamped on its own (below 0 gives 0, beyond the
// screen size gives the screen size minus the window size).
QPoint placeWindow(std::optional<int> storedX, std::optional<int> storedY,
                   std::optional<QRect> workArea, QSize screen,
                   QSize window = QSize(kWindowWidth, kWindowHeight));
