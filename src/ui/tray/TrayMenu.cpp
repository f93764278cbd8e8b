#include "ui/tray/TrayMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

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
    m_outputMenu = m_mainMenu->addMenu(tr("Output"));
    m_outputMenu->menuAction()->setObjectName(QStringLiteral("miOutput"));
    m_outputMenu->setEnabled(false);
    m_outputGroup = new QActionGroup(m_outputMenu);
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

void TrayMenu::setOutputs(const QList<MixerOutput>& outputs, const QString& current) {
    m_currentOutput = current;
    if (outputs == m_outputs) {
        setOutputsChecked();
        return;
    }
    m_outputs = outputs;
    m_outputMenu->clear();
    for (const MixerOutput& o : outputs) {
        QAction* a = m_outputMenu->addAction(QString(o.name).replace(u'&', QLatin1String("&&")));
        a->setCheckable(true);
        a->setChecked(o.id == current);
        a->setActionGroup(m_outputGroup);
        connect(a, &QAction::triggered, this, [this, id = o.id] {
            // The check moves when the output really changed, not on the click.
            setOutputsChecked();
            emit outputChosen(id);
        });
    }
    m_outputMenu->setEnabled(!outputs.isEmpty());
}

void TrayMenu::setOutputsChecked() {
    const QList<QAction*> actions = m_outputMenu->actions();
    for (qsizetype i = 0; i < actions.size() && i < m_outputs.size(); ++i)
        actions[i]->setChecked(m_outputs[i].id == m_currentOutput);
}
