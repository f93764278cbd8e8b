#pragma once

#include <QObject>

class QIcon;
class QString;

// The program's icon in the desktop's tray, whichever kind of tray that is: the picture and
// the tooltip are written here once, and what the user does on the icon comes back here.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Puts the icon in the tray; false when the tray will not take it.
    virtual bool show() = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& text) = 0;

signals:
    // A click of the left button; a double click comes as two.
    void clicked();
    void middleClicked();
    // Vertical wheel rotation, in eighths of a degree (120 a notch).
    void wheelTurned(int delta);
};
