#pragma once

#include <QFileSystemWatcher>

#include "mixer/OutputList.h"

// One ALSA kernel card as the list sees it.
struct AlsaCard {
    int index = 0;
    QString name;  // the card's name, as the kernel gives it
    bool hasPlayback = false;
};

// The ALSA outputs offered: the configured default device first (also when it is a plugin, as
// on most desktops), then each kernel card with playback controls by its name. Cards without
// playback controls (a webcam's microphone) are left out.
QList<MixerOutput> alsaOutputs(const QList<AlsaCard>& cards, bool defaultHasPlayback);

// The ALSA outputs: the default device and the kernel cards with playback controls. Cards come
// and go as their device nodes do, so the sound device folder is watched (no polling).
class AlsaOutputList : public OutputList {
    Q_OBJECT
public:
    explicit AlsaOutputList(QString current, QObject* parent = nullptr);

    QList<MixerOutput> outputs() const override { return m_outputs; }
    QString current() const override { return m_current; }
    bool choose(const QString& id) override;

    // The cards the system has now.
    static QList<AlsaCard> kernelCards();

private:
    void rescan();

    QList<MixerOutput> m_outputs;
    QString m_current;
    QFileSystemWatcher m_watcher;
};
