#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

#include "mixer/OutputList.h"

class QAction;
class QActionGroup;
class QMenu;
class TrayHost;

// The popup menu shared by the tray and the main window, with its "Output" submenu. Its items
// ask the host; Minimize/Restore is left to whoever keeps the window's state.
class TrayMenu : public QObject {
    Q_OBJECT
public:
    explicit TrayMenu(TrayHost& host, QObject* parent = nullptr);
    ~TrayMenu() override;

    QMenu* mainMenu() const { return m_mainMenu.get(); }
    // The caption of m_mixerAction (the launch name); '&' shows as itself.
    void setLaunchName(const QString& name);
    // "Restore" while the window is out of sight, "Minimize" otherwise.
    void setMinimizeCaption(bool hidden);
    // The "Output" submenu: one checkable item per output, the current one checked. Rebuilt
    // only when the list or the current output changed; disabled while there is none.
    void setOutputs(const QList<MixerOutput>& outputs, const QString& current);
    QMenu* outputMenu() const { return m_outputMenu; }

    QAction* minimizeAction() const { return m_minimizeAction; }
    QAction* muteAction() const { return m_muteAction; }
    QAction* optionsAction() const { return m_optionsAction; }
    QAction* aboutAction() const { return m_aboutAction; }

signals:
    void minimizeTriggered();
    // The user chose this output in the "Output" submenu.
    void outputChosen(const QString& id);

private:
    static QString minimizeCaption(bool hidden);
    void setOutputsChecked();

    TrayHost& m_host;
    std::unique_ptr<QMenu> m_mainMenu;
    QAction* m_minimizeAction = nullptr;
    QAction* m_muteAction = nullptr;
    QMenu* m_outputMenu = nullptr;
    QActionGroup* m_outputGroup = nullptr;  // one checked item at a time
    QList<MixerOutput> m_outputs;
    QString m_currentOutput;
    QAction* m_mixerAction = nullptr;
    QAction* m_optionsAction = nullptr;
    QAction* m_aboutAction = nullptr;
};
