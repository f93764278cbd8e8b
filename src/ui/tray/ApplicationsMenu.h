#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "mixer/OutputList.h"
#include "model/ApplicationGroups.h"

class QAction;
class QActionGroup;
class QMenu;

// What the Applications submenu shows.
struct ApplicationsView {
    QList<ApplicationGroup> groups;  // those listed: hidden ones only while they are shown
    QStringList hidden;              // the keys of the hidden groups
    bool showHidden = false;
    QList<MixerOutput> outputs;       // the real outputs
    QString defaultSink;              // where a stream plays unless moved
    bool throughTone = false;         // the default plays through the software tone
    std::optional<int> systemSounds;  // the event sounds' stored volume in percent
    bool systemSoundsMuted = false;
};

// The "Applications" submenu of the tray menu: an item per group of streams ("Firefox, 40 %"),
// each with "Mute", its volume as radio items, its "Output" and "Hide from this list"; then
// "System sounds" and "Show hidden applications". It is updated in place, so that a menu held
// open (the window's popup, or the tray's copy of the exported menu) keeps what the user is
// pointing at. It only asks: what a request did comes back as a new view.
class ApplicationsMenu : public QObject {
    Q_OBJECT
public:
    explicit ApplicationsMenu(QMenu* menu, QObject* parent = nullptr);
    ~ApplicationsMenu() override;

    void setView(const ApplicationsView& view);
    QMenu* menu() const { return m_menu; }

    // "Firefox, 40 %", "Firefox, 40 %, muted": what the item and the notification say.
    static QString groupLabel(const QString& name, int percent, bool muted);

signals:
    void muteRequested(const QString& key, bool muted);
    void volumeRequested(const QString& key, int percent);
    // An empty sink is the default output.
    void outputRequested(const QString& key, const QString& sink);
    void hideRequested(const QString& key, bool hidden);
    void systemSoundsMuteRequested(bool muted);
    void systemSoundsVolumeRequested(int percent);
    void showHiddenRequested(bool shown);

private:
    struct Entry {
        QMenu* menu = nullptr;
        QAction* mute = nullptr;
        QActionGroup* steps = nullptr;
        QList<int> stepValues;
        QMenu* output = nullptr;
        QList<QPair<QString, QString>> outputItems;  // id (empty: the default) and caption
        QAction* hide = nullptr;
    };
    Entry makeEntry(const QString& key, bool withOutput);
    void updateEntry(Entry& e, const QString& label, int percent, bool muted);
    void updateOutputs(Entry& e, const QString& sink, const ApplicationsView& view);

    QMenu* m_menu;
    QAction* m_empty = nullptr;
    QAction* m_separator = nullptr;
    QAction* m_showHidden = nullptr;
    QHash<QString, Entry> m_entries;
    std::optional<Entry> m_systemSounds;
};
