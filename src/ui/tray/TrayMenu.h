#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "mixer/InputList.h"
#include "mixer/OutputList.h"

class QAction;
class QActionGroup;
class ApplicationsMenu;
class QMenu;
class TrayHost;

// The levels the "Microphone" submenu offers: 0 to 100 % in steps of 10, and the input's own
// level in its place among them when it is none of those.
QList<int> microphoneLevels(int current);

// The popup menu shared by the tray and the main window, with its "Output", "Applications" and
// "Microphone" submenus. Its items ask the host; Minimize/Restore is left to whoever keeps the
// window's state.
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
    // The "Output" submenu: one checkable item per output, the current one checked, with its
    // active port where it has several. `awayChoice`, where given, is the user's own choice that
    // the current one stands in for while it is away: it is shown, marked, and cannot be chosen.
    // Rebuilt only when the list or the current output changed; disabled while there is none.
    void setOutputs(const QList<MixerOutput>& outputs, const QString& current,
                    const MixerOutput& awayChoice = {});
    QMenu* outputMenu() const { return m_outputMenu; }
    // The "Microphone" submenu: "Mute microphone" and the level for the default input, then the
    // inputs, the default one checked; one disabled item while there is none. Its items are
    // made again only when the inputs or the levels to offer changed, so that a change made
    // while the menu is open leaves the keyboard where it was. Absent until shown, for a sound
    // system that offers no inputs.
    void setInputs(const QList<MixerInput>& inputs, const QString& current);
    void showMicrophoneMenu(bool shown);
    QMenu* microphoneMenu() const { return m_microphoneMenu; }
    // The "Applications" submenu, absent until shown for a sound system that has streams.
    void showApplicationsMenu(bool shown);
    QMenu* applicationsMenu() const { return m_applicationsMenu; }
    ApplicationsMenu& applications() const { return *m_applications; }

    QAction* minimizeAction() const { return m_minimizeAction; }
    QAction* muteAction() const { return m_muteAction; }
    // Checked while loudness follows the volume; disabled where the sound system has no
    // software tone filter to run it in.
    QAction* loudnessAction() const { return m_loudnessAction; }
    QAction* optionsAction() const { return m_optionsAction; }
    QAction* aboutAction() const { return m_aboutAction; }

signals:
    void minimizeTriggered();
    // The user chose this output in the "Output" submenu.
    void outputChosen(const QString& id);
    // The items of the "Microphone" submenu, for the default input.
    void microphoneMuteTriggered();
    void microphoneLevelChosen(int percent);
    void inputChosen(const QString& id);

private:
    static QString minimizeCaption(bool hidden);
    void setOutputsChecked();
    void setMicrophoneChecked();

    TrayHost& m_host;
    std::unique_ptr<QMenu> m_mainMenu;
    QAction* m_minimizeAction = nullptr;
    QAction* m_muteAction = nullptr;
    QAction* m_loudnessAction = nullptr;
    QMenu* m_outputMenu = nullptr;
    QActionGroup* m_outputGroup = nullptr;  // one checked item at a time
    QList<MixerOutput> m_outputs;
    MixerOutput m_awayChoice;
    QString m_currentOutput;
    QMenu* m_microphoneMenu = nullptr;
    QAction* m_microphoneMuteAction = nullptr;
    QList<QAction*> m_levelActions;  // in the order of m_levels
    QList<QAction*> m_inputActions;  // in the order of m_inputs
    QList<int> m_levels;
    QList<MixerOutput> m_inputs;  // the ids and names the items were made for
    std::optional<MixerInput> m_currentInput;
    QMenu* m_applicationsMenu = nullptr;
    ApplicationsMenu* m_applications = nullptr;
    QAction* m_mixerAction = nullptr;
    QAction* m_optionsAction = nullptr;
    QAction* m_aboutAction = nullptr;
};
