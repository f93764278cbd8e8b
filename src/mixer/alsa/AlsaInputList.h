#pragma once

// The inputs of an ALSA card: its simple mixer elements with both a capture switch and a
// capture volume ("Capture", "Mic"), by element name. Mute is the capture switch off on every
// channel, the level the loudest channel's capture volume in percent of its range. ALSA has no
// default input: the current one is the element named "Capture", else the first, and choosing
// another holds for this run only. Nothing tells which program records, so there are no
// recordings (and no reminder).
//
// Changes made by another program (amixer) arrive on the mixer's poll descriptors. A card that
// goes away offers no input; it is then looked for about once a second until it opens again.
// The list moves to another device when the Output menu opens one.

#include <QTimer>
#include <memory>

#include "mixer/InputList.h"

class AlsaInputList : public InputList {
    Q_OBJECT
public:
    explicit AlsaInputList(QString deviceName, QObject* parent = nullptr);
    ~AlsaInputList() override;

    QList<MixerInput> inputs() const override { return m_inputs; }
    QString current() const override { return m_current; }
    bool choose(const QString& id) override;
    bool setMuted(const QString& id, bool muted) override;
    bool setLevel(const QString& id, int percent) override;
    QList<MixerRecording> recordings() const override { return {}; }

    // Offers the inputs of another device from now on (its own "Capture" first again).
    void setDevice(const QString& deviceName);

private:
    bool attach();
    void detach();
    void handleEvents();
    void reconnect();
    // Reads every input again; emits changed() when anything differs.
    void reread();

    struct Impl;
    QString m_deviceName;
    QList<MixerInput> m_inputs;
    QString m_current;
    QString m_chosen;  // the input the user chose, kept while the card is away
    // Runs only while the card is gone.
    QTimer m_retry;
    std::unique_ptr<Impl> d;
};
