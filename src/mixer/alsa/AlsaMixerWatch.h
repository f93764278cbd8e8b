#pragma once

// An open ALSA mixer's poll descriptors on the Qt event loop: activated() when there is
// something to read, and also when the device hung up (a card pulled out, a plugin whose server
// ended), which hungUp() then tells. No timer.

#include <QObject>
#include <memory>

struct _snd_mixer;

class AlsaMixerWatch : public QObject {
    Q_OBJECT
public:
    explicit AlsaMixerWatch(QObject* parent = nullptr);
    ~AlsaMixerWatch() override;

    // Watches the mixer's descriptors in place of any watched before.
    void watch(_snd_mixer* mixer);
    // Stops watching; safe from a slot of activated().
    void stop();
    // Whether a descriptor reports that the device went away.
    bool hungUp();

signals:
    void activated();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
