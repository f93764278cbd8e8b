#pragma once

#include <QObject>
#include <QStringList>
#include <memory>

#include "mixer/OutputList.h"
#include "mixer/StreamList.h"

class ApplicationsMenu;
class QMenu;
class SettingsStore;
class SoundSystem;
class TrayMenu;

// Keeps the tray menu's "Applications" submenu in step with the sound system's streams and
// carries out what the user asks of a group there: its volume (every stream scaled alike), its
// mute and its output go to the server, which remembers them for the application's next
// stream; which groups are hidden is stored as "FHiddenApplications". Where the system has no
// streams (ALSA) the submenu stays away.
class ApplicationVolumes : public QObject {
    Q_OBJECT
public:
    ApplicationVolumes(TrayMenu& menu, SettingsStore& store, QObject* parent = nullptr);
    ~ApplicationVolumes() override;

    // Starts following the system's streams, if it has any. The system outlives this.
    void start(SoundSystem& system);

signals:
    // The user changed this application's volume or mute from the submenu; it now has these.
    void changedFromMenu(const QString& name, int percent, bool muted);
    // Another program moved the tone filter's stream to this output: the user's choice of it.
    void filterMoved(const QString& sink);

private:
    void refresh();
    QList<ApplicationStream> membersOf(const QString& key) const;
    void setVolume(const QString& key, int percent);
    void setMute(const QString& key, bool muted);
    void moveTo(const QString& key, const QString& sink);
    void setHidden(const QString& key, bool hidden);

    TrayMenu& m_menu;
    ApplicationsMenu& m_applications;
    SettingsStore& m_store;
    std::unique_ptr<StreamList> m_streams;
    std::unique_ptr<OutputList> m_outputs;
    QStringList m_hidden;
    bool m_showHidden = false;
    // The group changed from the menu and what was asked of it (a percent, or -1 for the mute),
    // told once the server answers with it.
    QString m_told;
    int m_toldPercent = -1;
    bool m_toldMuted = false;
};
