#pragma once

#include "ui/tray/TrayIcon.h"

class QMenu;
class QSystemTrayIcon;

// The tray icon for the older system trays (XEmbed): Qt's QSystemTrayIcon with the menu as its
// context menu. Clicks act when the button is released on the icon, not on its press.
class XEmbedTrayIcon : public TrayIcon {
    Q_OBJECT
public:
    explicit XEmbedTrayIcon(QMenu* menu, QObject* parent = nullptr);

    bool show() override;
    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterClick(QObject* watched, QEvent* event);
    bool keepMenuOpen(QObject* watched, QEvent* event);

    QMenu* m_menu;
    QSystemTrayIcon* m_icon;
    bool m_focusLost = false;  // the program just lost the focus while the menu was open
};
