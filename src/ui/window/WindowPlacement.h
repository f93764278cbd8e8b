#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class QWidget;

// Where the main window stands. A position the user chose is kept. One the program chose
// itself (the corner of the work area, which the exit save stores too) follows the work area,
// as panels come and go, until the user drags the window. A stored position from before
// "FUserMoved" was kept counts as chosen.
class WindowPlacement : public QObject {
    Q_OBJECT
public:
    explicit WindowPlacement(QWidget& window, QObject* parent = nullptr);

    // Start-up: the stored "X", "Y" and "FUserMoved" (nullopt where not stored).
    void place(std::optional<int> x, std::optional<int> y, std::optional<bool> userMoved);
    // The user has started to drag the window.
    void setUserMoved() { m_userMoved = true; }

    // What the exit save writes: a stored place goes back as it was read unless the user
    // moved the window, so that a window manager that pulled it in from the screen's edge
    // does not get its way for good.
    QPoint exitPosition() const;
    bool chosenByUser() const { return m_placedByUser || m_userMoved; }

private:
    void placeInWorkArea();

    QWidget& m_window;
    std::optional<int> m_storedX;
    std::optional<int> m_storedY;
    bool m_placedByUser = false;  // the stored place is one the user chose
    bool m_userMoved = false;     // the user has moved the window in this run
};
