#include "ui/tray/TrayMenu.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <algorithm>

#include "model/ApplicationGroups.h"
#include "ui/tray/ApplicationsMenu.h"
#include "ui/tray/TrayHost.h"

TrayMenu::TrayMenu(TrayHost& host, QObject* parent)
    : QObject(parent), m_host(host), m_mainMenu(std::make_unique<QMenu>()) {
    const auto item = [this](const QString& text, const char* name, auto handler) {
        QAction* a = m_mainMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    const auto separator = [this](const char* name) {
        m_mainMenu->addSeparator()->setObjectName(QLatin1String(name));
    };
    m_minimizeAction =
        item(minimizeCaption(false), "miMinimize", [this] { emit minimizeTriggered(); });
    separator("N2");
    m_muteAction = item(tr("Mute"), "miMute", [this] { m_host.toggleMute(); });
    // The check mark shows the state; a click asks for the change, the mixer's answer sets it.
    m_muteAction->setCheckable(true);
    connect(m_muteAction, &QAction::triggered, this,
            [this] { m_muteAction->setChecked(m_host.isMuted()); });
    m_loudnessAction = item(tr("Loudness"), "miLoudness", [this] { m_host.toggleLoudness(); });
    m_loudnessAction->setCheckable(true);
    connect(m_loudnessAction, &QAction::triggered, this,
            [this] { m_loudnessAction->setChecked(m_host.isLoudnessOn()); });
    m_outputMenu = m_mainMenu->addMenu(tr("Output"));
    m_outputMenu->menuAction()->setObjectName(QStringLiteral("miOutput"));
    m_outputMenu->setEnabled(false);
    m_outputGroup = new QActionGroup(m_outputMenu);
    // In the menu once the sound system offers inputs (showMicrophoneMenu).
    m_microphoneMenu = new QMenu(tr("Microphone"), m_mainMenu.get());
    m_microphoneMenu->menuAction()->setObjectName(QStringLiteral("miMicrophone"));
    // In the menu once the sound system offers streams (showApplicationsMenu).
    m_applicationsMenu = new QMenu(tr("Applications"), m_mainMenu.get());
    m_applicationsMenu->menuAction()->setObjectName(QStringLiteral("miApplications"));
    m_applications = new ApplicationsMenu(m_applicationsMenu, this);
    // The launch name, a stored value that stays as the user wrote it, replaces this.
    m_mixerAction =
        item(QStringLiteral("Mixer"), "miMixer", [this] { m_host.launchApplication(); });
    m_optionsAction = item(tr("Options..."), "miOptions", [this] { m_host.optionsClick(); });
    item(tr("Multimedia..."), "Multimedia1", [this] { m_host.multimediaClick(); });
    separator("N3");
    m_aboutAction = item(tr("About..."), "miAbout", [this] { m_host.aboutClick(); });
    separator("N1");
    item(tr("Exit"), "miExit", [this] { m_host.exitClick(); });
}

TrayMenu::~TrayMenu() = default;

void TrayMenu::setLaunchName(const QString& name) {
    m_mixerAction->setText(QString(name).replace(u'&', QLatin1String("&&")));
}

void TrayMenu::setMinimizeCaption(bool hidden) {
    m_minimizeAction->setText(minimizeCaption(hidden));
}

QString TrayMenu::minimizeCaption(bool hidden) {
    //: menu command that brings the hidden window back
    if (hidden) return tr("Restore");
    //: menu command that hides the window to the tray
    return tr("Minimize");
}

void TrayMenu::setOutputs(const QList<MixerOutput>& outputs, const QString& current,
                          const MixerOutput& awayChoice) {
    m_currentOutput = current;
    if (outputs == m_outputs && awayChoice == m_awayChoice) {
        setOutputsChecked();
        return;
    }
    m_outputs = outputs;
    m_awayChoice = awayChoice;
    m_outputMenu->clear();
    const auto caption = [](QString text) { return text.replace(u'&', QLatin1String("&&")); };
    for (const MixerOutput& o : outputs) {
        //: an output and its active port, as in "Built-in Audio — Headphones"
        const QString name = o.portName.isEmpty() ? o.name : tr("%1 — %2").arg(o.name, o.portName);
        QAction* a = m_outputMenu->addAction(caption(name));
        a->setCheckable(true);
        a->setChecked(o.id == current);
        a->setActionGroup(m_outputGroup);
        connect(a, &QAction::triggered, this, [this, id = o.id] {
            // The check moves when the output really changed, not on the click.
            setOutputsChecked();
            emit outputChosen(id);
        });
    }
    if (!awayChoice.id.isEmpty()) {
        //: the output the user chose, unplugged: the sound plays on the checked one meanwhile
        QAction* a = m_outputMenu->addAction(
            caption(tr("%1 (your choice, not connected)").arg(awayChoice.name)));
        a->setEnabled(false);
    }
    m_outputMenu->setEnabled(!outputs.isEmpty());
}

void TrayMenu::setOutputsChecked() {
    const QList<QAction*> actions = m_outputMenu->actions();
    for (qsizetype i = 0; i < actions.size() && i < m_outputs.size(); ++i)
        actions[i]->setChecked(m_outputs[i].id == m_currentOutput);
}

namespace {

// A screen reader keeps what it last heard of an item: a check that moves while its menu is
// closed is told to it, or it would read the old state when the menu opens again.
void setCheckedAndTell(QMenu* menu, QAction* action, bool checked) {
    if (action->isChecked() == checked) return;
    action->setChecked(checked);
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* menuInterface = QAccessible::queryAccessibleInterface(menu);
    const qsizetype index = menu->actions().indexOf(action);
    if (!menuInterface || index < 0) return;
    if (QAccessibleInterface* item = menuInterface->child(int(index))) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

QList<int> microphoneLevels(int current) {
    return ApplicationGroups::volumeSteps(current);
}

void TrayMenu::showApplicationsMenu(bool shown) {
    QAction* action = m_applicationsMenu->menuAction();
    if (shown == m_mainMenu->actions().contains(action)) return;
    QAction* microphone = m_microphoneMenu->menuAction();
    if (shown)  // after Output, before Microphone
        m_mainMenu->insertAction(
            m_mainMenu->actions().contains(microphone) ? microphone : m_mixerAction, action);
    else
        m_mainMenu->removeAction(action);
}

void TrayMenu::showMicrophoneMenu(bool shown) {
    QAction* action = m_microphoneMenu->menuAction();
    if (shown == m_mainMenu->actions().contains(action)) return;
    if (shown)
        m_mainMenu->insertAction(m_mixerAction, action);  // after the other submenus
    else
        m_mainMenu->removeAction(action);
}

void TrayMenu::setInputs(const QList<MixerInput>& inputs, const QString& current) {
    m_currentInput.reset();
    QList<MixerOutput> names;
    for (const MixerInput& i : inputs) {
        names.append({i.id, i.name});
        if (i.id == current) m_currentInput = i;
    }
    const QList<int> levels = microphoneLevels(m_currentInput ? m_currentInput->level : -1);
    if (names == m_inputs && levels == m_levels && !m_microphoneMenu->isEmpty()) {
        setMicrophoneChecked();
        return;
    }
    m_inputs = names;
    m_levels = levels;
    m_microphoneMenu->clear();
    m_levelActions.clear();
    m_inputActions.clear();
    m_microphoneMuteAction = nullptr;
    const auto escaped = [](const QString& text) {
        return QString(text).replace(u'&', QLatin1String("&&"));
    };
    if (inputs.isEmpty()) {
        m_microphoneMenu->addAction(tr("No microphone found"))->setEnabled(false);
        return;
    }
    // The check marks show the server's state; a click asks for the change, the answer moves
    // them.
    m_microphoneMuteAction = m_microphoneMenu->addAction(tr("Mute microphone"));
    m_microphoneMuteAction->setObjectName(QStringLiteral("miMicrophoneMute"));
    m_microphoneMuteAction->setCheckable(true);
    connect(m_microphoneMuteAction, &QAction::triggered, this, [this] {
        setMicrophoneChecked();
        emit microphoneMuteTriggered();
    });
    m_microphoneMenu->addSeparator();
    auto* levelGroup = new QActionGroup(m_microphoneMenu);
    for (int level : std::as_const(m_levels)) {
        //: a level of the microphone in percent
        QAction* a = m_microphoneMenu->addAction(tr("%1 %").arg(level));
        a->setCheckable(true);
        a->setActionGroup(levelGroup);
        connect(a, &QAction::triggered, this, [this, level] {
            setMicrophoneChecked();
            emit microphoneLevelChosen(level);
        });
        m_levelActions.append(a);
    }
    m_microphoneMenu->addSeparator();
    auto* inputGroup = new QActionGroup(m_microphoneMenu);
    for (const MixerInput& i : inputs) {
        QAction* a = m_microphoneMenu->addAction(escaped(i.name));
        a->setCheckable(true);
        a->setActionGroup(inputGroup);
        connect(a, &QAction::triggered, this, [this, id = i.id] {
            setMicrophoneChecked();
            emit inputChosen(id);
        });
        m_inputActions.append(a);
    }
    setMicrophoneChecked();
}

void TrayMenu::setMicrophoneChecked() {
    if (!m_microphoneMuteAction) return;
    const bool known = m_currentInput.has_value();
    m_microphoneMuteAction->setEnabled(known);
    setCheckedAndTell(m_microphoneMenu, m_microphoneMuteAction, known && m_currentInput->muted);
    for (qsizetype i = 0; i < m_levelActions.size(); ++i) {
        m_levelActions[i]->setEnabled(known);
        setCheckedAndTell(m_microphoneMenu, m_levelActions[i],
                          known && m_levels[i] == m_currentInput->level);
    }
    for (qsizetype i = 0; i < m_inputActions.size(); ++i)
        setCheckedAndTell(m_microphoneMenu, m_inputActions[i],
                          known && m_inputs[i].id == m_currentInput->id);
}
