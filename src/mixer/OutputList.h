#pragma once

// The outputs a user can choose between (sinks of the sound server, or ALSA cards), which one
// is in use, and the choice itself. Changes made anywhere (a headset plugged in, the default
// sink changed in another program) are reported through changed().

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

struct MixerOutput {
    QString id;    // what is stored and chosen: a sink name, or an ALSA device name
    QString name;  // what the menu shows
    bool operator==(const MixerOutput&) const = default;
};

class OutputList : public QObject {
    Q_OBJECT
public:
    explicit OutputList(QObject* parent = nullptr) : QObject(parent) {}
    ~OutputList() override = default;

    virtual QList<MixerOutput> outputs() const = 0;
    // The id of the output in use; empty while none is known.
    virtual QString current() const = 0;
    // Makes the output the one in use. False when it is not (or no longer) offered.
    virtual bool choose(const QString& id) = 0;

signals:
    // The list or the output in use changed.
    void changed();
};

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

struct MixerBackendChoice;
// The list for the chosen sound system; on ALSA `alsaDevice` is the one in use.
std::unique_ptr<OutputList> createOutputList(const MixerBackendChoice& choice);
