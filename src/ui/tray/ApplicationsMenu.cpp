/*
 * Turns each ApplicationsView into menu items, and clicks on those items into request signals.
 * setView is the one way in for state: it drops the submenus of groups that are gone, has
 * makeEntry build the missing ones, then refreshes each entry through updateEntry and
 * updateOutputs. Titles and checks are set on every pass, while volume steps and outputs are
 * rebuilt only when their lists differ from the copies kept in the Entry. No click changes a
 * volume or a setting here; the result shows once a later setView brings it.
 */
#include "ui/tray/ApplicationsMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QMenu>

namespace {

QString escaped(QString text) {
    // A single '&' in a menu text marks the shortcut key, so "R&B" has to become "R&&B" to keep
    // its ampersand.
    return text.replace(u'&', QLatin1String("&&"));
}

QIcon iconOf(const QStringList& names) {
    // The names are tried in order of preference. If the theme has none of them, the last is
    // requested anyway; an empty list must be caught first, because last() needs an element.
    for (const QString& name : names)
        if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return names.isEmpty() ? QIcon() : QIcon::fromTheme(names.last());
}

}  // namespace

ApplicationsMenu::ApplicationsMenu(QMenu* menu, QObject* parent) : QObject(parent), m_menu(menu) {
    //: The Applications submenu while no program plays sound
    m_empty = m_menu->addAction(tr("No application is playing sound"));
    m_empty->setEnabled(false);
    // makeEntry uses this separator and the item after it as anchors: groups are inserted above
    // the separator, system sounds between the two.
    m_separator = m_menu->addSeparator();
    m_showHidden = m_menu->addAction(tr("Show hidden applications"));
    m_showHidden->setObjectName(QStringLiteral("miShowHiddenApplications"));
    m_showHidden->setCheckable(true);
    // triggered comes from an activation, not from setChecked, so setView can move the check
    // without sending a request. Qt has already flipped the check when this runs: with the setting
    // off, a click gives on = true, the check goes back to off and true is requested.
    connect(m_showHidden, &QAction::triggered, this, [this](bool on) {
        // The check follows the stored setting, not the click.
        m_showHidden->setChecked(!on);
        emit showHiddenRequested(on);
    });
}

// The submenus are children of m_menu and are deleted with it, not with this object.
ApplicationsMenu::~ApplicationsMenu() = default;

QString ApplicationsMenu::groupLabel(const QString& name, int percent, bool muted) {
    //: An application in the Applications submenu: %1 its name, %2 its volume in percent
    if (muted) return tr("%1, %2 %, muted").arg(name).arg(percent);
    //: An application in the Applications submenu: %1 its name, %2 its volume in percent
    return tr("%1, %2 %").arg(name).arg(percent);
}

// Builds the fixed items of one submenu; updateEntry adds the volume steps later. Without output
// the entry is the one for system sounds: output and hide stay null, and the key goes unused.
ApplicationsMenu::Entry ApplicationsMenu::makeEntry(const QString& key, bool withOutput) {
    Entry e;
    e.menu = new QMenu(m_menu);
    m_menu->insertMenu(withOutput ? m_separator : m_showHidden, e.menu);
    e.mute = e.menu->addAction(tr("Mute"));
    e.mute->setCheckable(true);
    e.steps = new QActionGroup(e.menu);
    // The lambda holds the action's pointer rather than the Entry, which is a local here and is
    // copied out to the caller.
    connect(e.mute, &QAction::triggered, this, [this, key, withOutput, mute = e.mute](bool on) {
        mute->setChecked(!on);  // the server's answer moves the check
        if (withOutput)
            emit muteRequested(key, on);
        else
            emit systemSoundsMuteRequested(on);
    });
    e.menu->addSeparator();
    if (!withOutput) return e;
    e.menu->addSeparator();
    e.output = e.menu->addMenu(tr("Output"));
    e.hide = e.menu->addAction(tr("Hide from this list"));
    e.hide->setCheckable(true);
    connect(e.hide, &QAction::triggered, this,
            [this, key](bool on) { emit hideRequested(key, on); });
    return e;
}

void ApplicationsMenu::updateEntry(Entry& e, const QString& label, int percent, bool muted) {
    e.menu->setTitle(escaped(label));
    e.mute->setChecked(muted);
    // An unchanged list keeps its actions, so an open menu does not lose the item under the
    // pointer.
    const QList<int> values = ApplicationGroups::volumeSteps(percent);
    if (values != e.stepValues) {
        // The old steps must go before the insertion point is looked up. Only then is index 2 the
        // item that follows "Mute" and its separator; for system sounds there is none, and
        // inserting before null appends.
        for (QAction* a : e.steps->actions()) delete a;
        // After "Mute" and its separator.
        QAction* before = e.menu->actions().value(2);
        for (int v : values) {
            //: A volume in the Applications submenu, in percent
            auto* a = new QAction(tr("%1 %").arg(v), e.steps);
            a->setCheckable(true);
            e.menu->insertAction(before, a);
            const bool system = !e.output;
            QMenu* menu = e.menu;
            // The key is not known here, so the click finds it by looking for the entry that owns
            // this menu.
            connect(a, &QAction::triggered, this, [this, v, system, menu] {
                if (system) {
                    emit systemSoundsVolumeRequested(v);
                    return;
                }
                for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
                    if (it->menu == menu) emit volumeRequested(it.key(), v);
            });
        }
        e.stepValues = values;
    }
    // The group returns its actions in the order they were added, so steps[i] belongs to
    // values[i].
    const QList<QAction*> steps = e.steps->actions();
    for (qsizetype i = 0; i < steps.size(); ++i) steps[i]->setChecked(values[i] == percent);
}

// Needs an entry made with an output menu, so it is called for groups and not for system sounds.
void ApplicationsMenu::updateOutputs(Entry& e, const QString& sink, const ApplicationsView& view) {
    QList<QPair<QString, QString>> items;
    //: The default output, for one application's streams
    const QString through = tr("Default, through the software tone");
    //: The default output, for one application's streams
    const QString plain = tr("Default");
    items << qMakePair(QString(), view.throughTone ? through : plain);
    for (const MixerOutput& o : view.outputs)
        items << qMakePair(
            o.id, view.throughTone ? tr("%1, around the software tone").arg(o.name) : o.name);
    // Captions are compared as well as ids, so a renamed output or a change of throughTone also
    // rebuilds the list.
    if (items != e.outputItems) {
        e.output->clear();
        auto* group = new QActionGroup(e.output);
        for (const auto& [id, caption] : items) {
            QAction* a = e.output->addAction(escaped(caption));
            a->setCheckable(true);
            a->setActionGroup(group);
            connect(a, &QAction::triggered, this, [this, id, menu = e.menu] {
                for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
                    if (it->menu == menu) emit outputRequested(it.key(), id);
            });
        }
        e.outputItems = items;
    }
    const QList<QAction*> actions = e.output->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        // One action was added per item, in the same order, so both lists share an index. An empty
        // sink leaves every output unchecked.
        const QString& id = e.outputItems[i].first;
        actions[i]->setChecked(!sink.isEmpty() &&
                               (id.isEmpty() ? sink == view.defaultSink : sink == id));
    }
}

void ApplicationsMenu::setView(const ApplicationsView& view) {
    QStringList keys;
    for (const ApplicationGroup& g : view.groups) keys << g.key;
    // Deleting the submenu also takes its item out of m_menu. erase returns the next entry, so the
    // loop advances itself only when a group is kept.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (keys.contains(it.key())) {
            ++it;
            continue;
        }
        delete it->menu;
        it = m_entries.erase(it);
    }
    for (const ApplicationGroup& g : view.groups) {
        auto it = m_entries.find(g.key);
        // A new group lands just above the separator, after those already listed; existing ones
        // keep their place whatever the order in the view.
        if (it == m_entries.end()) it = m_entries.insert(g.key, makeEntry(g.key, true));
        updateEntry(*it, groupLabel(g.name, g.percent(), g.muted), g.percent(), g.muted);
        it->menu->setIcon(iconOf(g.iconNames));
        updateOutputs(*it, g.sink, view);
        it->hide->setChecked(view.hidden.contains(g.key));
    }
    m_empty->setVisible(view.groups.isEmpty());

    if (view.systemSounds && !m_systemSounds) m_systemSounds = makeEntry({}, false);
    if (!view.systemSounds && m_systemSounds) {
        delete m_systemSounds->menu;
        m_systemSounds.reset();
    }
    // After the two steps above, the entry exists only if view.systemSounds has a value, which the
    // dereferences below rely on.
    if (m_systemSounds) {
        updateEntry(*m_systemSounds,
                    groupLabel(tr("System sounds"), *view.systemSounds, view.systemSoundsMuted),
                    *view.systemSounds, view.systemSoundsMuted);
        m_systemSounds->menu->setIcon(iconOf({QStringLiteral("dialog-information")}));
    }
    m_showHidden->setChecked(view.showHidden);
    // While hidden applications are shown the item stays enabled even if none is left, so that it
    // can be switched off again.
    m_showHidden->setEnabled(view.showHidden || !view.hidden.isEmpty());
}
