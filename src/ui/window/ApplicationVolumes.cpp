/*
 * Feeds the applications submenu from the sound system and carries the user's choices back to it.
 * start() creates the stream and output lists, whose change signals run refresh(); that builds a
 * whole new view and hands it to the submenu. Volume, mute and output requests look up a group's
 * streams by key and write to them without touching the view, so the result shows with a later
 * refresh. m_told keeps a volume or mute request pending until a refresh shows it fulfilled, and
 * then changedFromMenu goes out.
 */
#include "ui/window/ApplicationVolumes.h"

#include <QMenu>
#include <algorithm>

#include "mixer/SoundSystem.h"
#include "model/ApplicationGroups.h"
#include "settings/SettingsNames.h"
#include "settings/SettingsStore.h"
#include "ui/tray/ApplicationsMenu.h"
#include "ui/tray/TrayMenu.h"

ApplicationVolumes::ApplicationVolumes(TrayMenu& menu, SettingsStore& store, QObject* parent)
    : QObject(parent), m_menu(menu), m_applications(menu.applications()), m_store(store) {
    ApplicationsMenu* a = &m_applications;
    connect(a, &ApplicationsMenu::volumeRequested, this, &ApplicationVolumes::setVolume);
    connect(a, &ApplicationsMenu::muteRequested, this, &ApplicationVolumes::setMute);
    connect(a, &ApplicationsMenu::outputRequested, this, &ApplicationVolumes::moveTo);
    connect(a, &ApplicationsMenu::hideRequested, this, &ApplicationVolumes::setHidden);
    // Whether hidden groups are shown lives in this object alone; unlike the list of hidden keys
    // it is not written to the store.
    connect(a, &ApplicationsMenu::showHiddenRequested, this, [this](bool shown) {
        m_showHidden = shown;
        refresh();
    });
    // The stored volume is read, changed in its channels and written back whole, so the mute state
    // in it is kept.
    connect(a, &ApplicationsMenu::systemSoundsVolumeRequested, this, [this](int percent) {
        if (!m_streams) return;
        std::optional<StoredVolume> v = m_streams->systemSounds();
        if (!v) return;
        // Every channel gets the same level. Multiplying before dividing matters in integers: 50
        // percent gives half of kUnity, while 50 / 100 first would give 0.
        for (uint32_t& c : v->channels) c = uint32_t(percent) * ApplicationStream::kUnity / 100;
        m_streams->setSystemSounds(*v);
    });
    connect(a, &ApplicationsMenu::systemSoundsMuteRequested, this, [this](bool muted) {
        if (!m_streams) return;
        std::optional<StoredVolume> v = m_streams->systemSounds();
        if (!v) return;
        v->muted = muted;
        m_streams->setSystemSounds(*v);
    });
}

ApplicationVolumes::~ApplicationVolumes() = default;

void ApplicationVolumes::start(SoundSystem& system) {
    m_streams = system.createStreams();
    if (!m_streams) return;
    const QString stored =
        m_store.readString(SettingsStore::mainKey(), SettingsName::HiddenApplications)
            .value_or(QString());
    // One key per line, as setHidden() joins them. Skipping empty parts makes a missing value an
    // empty list, not a list with one blank key.
    m_hidden = stored.split(u'\n', Qt::SkipEmptyParts);
    m_outputs = system.createOutputs();
    connect(m_streams.get(), &StreamList::changed, this, &ApplicationVolumes::refresh);
    connect(m_streams.get(), &StreamList::filterMoved, this, &ApplicationVolumes::filterMoved);
    if (m_outputs)
        connect(m_outputs.get(), &OutputList::changed, this, &ApplicationVolumes::refresh);
    m_menu.showApplicationsMenu(true);
    refresh();
}

void ApplicationVolumes::refresh() {
    ApplicationsView view;
    for (const ApplicationGroup& g : ApplicationGroups::group(m_streams->streams()))
        if (m_showHidden || !m_hidden.contains(g.key)) view.groups << g;
    view.hidden = m_hidden;
    view.showHidden = m_showHidden;
    if (m_outputs) view.outputs = m_outputs->outputs();
    view.defaultSink = m_streams->defaultSink();
    // True when the default output has a name but is not among the outputs listed above.
    view.throughTone = !view.defaultSink.isEmpty() &&
                       std::none_of(view.outputs.begin(), view.outputs.end(),
                                    [&](const MixerOutput& o) { return o.id == view.defaultSink; });
    if (const std::optional<StoredVolume> s = m_streams->systemSounds()) {
        uint32_t top = 0;
        // The loudest channel stands for the whole: with channels at a quarter and a half of
        // unity, the half is shown.
        for (uint32_t c : s->channels) top = std::max(top, c);
        view.systemSounds = ApplicationGroups::percentOf(top);
        view.systemSoundsMuted = s->muted;
    }
    m_applications.setView(view);
    if (m_told.isEmpty()) return;
    for (const ApplicationGroup& g : std::as_const(view.groups)) {
        if (g.key != m_told) continue;
        // If 40 percent was asked for and this refresh still shows 55, the request stays pending
        // for the next one. At -1 the request was a mute, so the mute state is compared instead.
        if (m_toldPercent >= 0 ? g.percent() != m_toldPercent : g.muted != m_toldMuted) return;
        // Cleared before the signal, so a slot that leads back into refresh() does not announce
        // the same change again.
        m_told.clear();
        emit changedFromMenu(g.name, g.percent(), g.muted);
    }
}

// Reads the stream list anew on each call, so the indexes belong to the streams present now.
// Before start() has found streams the result is empty.
QList<ApplicationStream> ApplicationVolumes::membersOf(const QString& key) const {
    QList<ApplicationStream> members;
    if (!m_streams) return members;
    for (const ApplicationStream& s : m_streams->streams())
        if (ApplicationGroups::keyOf(s) == key) members << s;
    return members;
}

void ApplicationVolumes::setVolume(const QString& key, int percent) {
    QList<ApplicationStream> members = membersOf(key);
    // The server stores the group's one value as the stream set last: the loudest, whose
    // volume the group shows.
    const auto loudest = [](const ApplicationStream& s) {
        return s.channels.isEmpty() ? 0u : *std::max_element(s.channels.begin(), s.channels.end());
    };
    // Sorting comes before scaling because channels[i] is paired with members[i] below. Peaks of
    // 50000 and 30000 are written as 30000 first, 50000 last; equal peaks keep their order.
    std::stable_sort(members.begin(), members.end(),
                     [&](const ApplicationStream& a, const ApplicationStream& b) {
                         return loudest(a) < loudest(b);
                     });
    const QList<QList<uint32_t>> channels = ApplicationGroups::scaled(members, percent);
    for (qsizetype i = 0; i < members.size(); ++i)
        m_streams->setVolume(members[i].index, channels[i]);
    // A newer request replaces one still pending, so only the last is announced.
    m_told = key;
    m_toldPercent = percent;
}

void ApplicationVolumes::setMute(const QString& key, bool muted) {
    for (const ApplicationStream& s : membersOf(key)) m_streams->setMute(s.index, muted);
    m_told = key;
    // Marks the pending request as a mute, which refresh() tells apart by the negative percent.
    m_toldPercent = -1;
    m_toldMuted = muted;
}

void ApplicationVolumes::moveTo(const QString& key, const QString& sink) {
    // An empty sink means the default output, resolved to its name at this moment.
    const QString target = sink.isEmpty() ? m_streams->defaultSink() : sink;
    if (target.isEmpty()) return;
    for (const ApplicationStream& s : membersOf(key)) m_streams->moveTo(s.index, target);
}

void ApplicationVolumes::setHidden(const QString& key, bool hidden) {
    // Removing first keeps each key in the list at most once, even when a hidden group is hidden
    // again.
    m_hidden.removeAll(key);
    if (hidden) m_hidden << key;
    m_store.writeString(SettingsStore::mainKey(), SettingsName::HiddenApplications,
                        m_hidden.join(u'\n'));
    refresh();
}
