#include "ui/tray/XEmbedTrayIcon.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTimer>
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

// Qt closes every popup when the program loses the keyboard focus to another program. The tray
// or the window manager takes it at times right after a click (the window going to the tray
// hands it on, a click on the tray may focus it), so a menu that had just opened was closed
// before it was seen. The menu keeps its grab of the pointer and the keys meanwhile, and closes
// as menus do: a click elsewhere, Escape, or a choice. The loss reaches the focus window as a
// FocusOut with no window focused any more, just before Qt closes the popups; the close asked
// then is refused, for the menu and a submenu open in it.
bool XEmbedTrayIcon::keepMenuOpen(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched->isWindowType() && m_menu->isVisible() &&
        !QGuiApplication::focusWindow()) {
        m_focusLost = true;
        // The popups are closed in the same turn of the event loop, if at all.
        QTimer::singleShot(0, this, [this] { m_focusLost = false; });
        return false;
    }
    if (event->type() == QEvent::Close && m_focusLost && qobject_cast<QMenu*>(watched)) {
        event->ignore();
        return true;
    }
    return false;
}

bool XEmbedTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    if (filterClick(watched, event) || keepMenuOpen(watched, event)) return true;
    if (watched == m_icon && event->type() == QEvent::Wheel) {
        const QPoint d = static_cast<QWheelEvent*>(event)->angleDelta();
        if (d.y() != 0) emit wheelTurned(d.y());
        return true;
    }
    return TrayIcon::eventFilter(watched, event);
}
