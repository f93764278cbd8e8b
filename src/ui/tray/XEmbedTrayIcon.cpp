#include "ui/tray/XEmbedTrayIcon.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QWheelEvent>
#include <QWidget>

XEmbedTrayIcon::XEmbedTrayIcon(QMenu* menu, QObject* parent)
    : TrayIcon(parent), m_menu(menu), m_icon(new QSystemTrayIcon(this)) {
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // A right click only opens the menu, which the tray icon does by itself.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                    emit clicked();
                else if (reason == QSystemTrayIcon::MiddleClick)
                    emit middleClicked();
            });
    // The icon Qt embeds in the tray is a widget of its own, made when a tray appears: its
    // clicks are seen on their way to it. Its wheel events go to the QSystemTrayIcon object.
    qApp->installEventFilter(this);
}

bool XEmbedTrayIcon::show() {
    m_icon->show();
    return true;
}

void XEmbedTrayIcon::setIcon(const QIcon& icon) {
    m_icon->setIcon(icon);
}

void XEmbedTrayIcon::setToolTip(const QString& text) {
    m_icon->setToolTip(text);
}

// Qt's XEmbed icon acts on the press of the left button and opens the menu on the press of
// the right one. A click counts when the button is released on the icon, so its presses are
// held back here and its releases act. Other buttons are left to Qt.
bool XEmbedTrayIcon::filterClick(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType() ||
        qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") != 0)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton) return false;
    if (type != QEvent::MouseButtonRelease) return true;
    if (!static_cast<QWidget*>(watched)->rect().contains(mouse->position().toPoint())) return true;
    if (mouse->button() == Qt::LeftButton)
        emit clicked();
    else
        m_menu->popup(mouse->globalPosition().toPoint());
    return true;
}

bool XEmbedTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (filterClick(watched, event)) return true;
    if (watched == m_icon && event->type() == QEvent::Wheel) {
        const QPoint d = static_cast<QWheelEvent*>(event)->angleDelta();
        if (d.y() != 0) emit wheelTurned(d.y());
        return true;
    }
    return TrayIcon::eventFilter(watched, event);
}
