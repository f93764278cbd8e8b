/*
 * Moves the window to its start-up place, keeps it in the work area's corner while the program
 * owns the position, and tells what to save at exit. place must come first, since it fills the
 * stored values that the other methods read.
 */
#include "ui/window/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "ui/window/WindowGeometry.h"

WindowPlacement::WindowPlacement(QWidget& window, QObject* parent)
    : QObject(parent), m_window(window) {}

void WindowPlacement::place(std::optional<int> x, std::optional<int> y,
                            std::optional<bool> userMoved) {
    m_storedX = x;
    m_storedY = y;
    // Where the flag was not stored, the place counts as chosen only if both coordinates were; one
    // alone is not enough.
    m_placedByUser = userMoved.value_or(x && y);
    placeInWorkArea();
    if (m_placedByUser) return;
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // Both signals are needed because the placement depends on the work area and on the full
        // screen size.
        for (auto changed : {&QScreen::availableGeometryChanged, &QScreen::geometryChanged})
            connect(screen, changed, this, [this] {
                if (!m_userMoved) placeInWorkArea();
            });
    }
}

void WindowPlacement::placeInWorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
    std::optional<QRect> work;
    if (screen) work = screen->availableGeometry();
    if (m_placedByUser)
        m_window.move(placeWindow(m_storedX, m_storedY, work, screenSize));
    else
        m_window.move(placeWindow(std::nullopt, std::nullopt, work, screenSize));
}

QPoint WindowPlacement::exitPosition() const {
    const QPoint pos = m_window.pos();
    if (m_placedByUser && !m_userMoved)
        return QPoint(m_storedX.value_or(pos.x()), m_storedY.value_or(pos.y()));
    return pos;
}
