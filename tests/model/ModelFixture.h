#pragma once

// A mixer component over a scripted card, the model on it, and a view that records what
// the model asked it to draw.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "ScriptedMixerDevice.h"
#include "mixer/MixerComponent.h"
#include "model/SoundModel.h"
#include "model/SoundView.h"

class RecordingView : public SoundView {
public:
    QStringList calls;
    QStringList texts;

    static QString flags(bool a, bool b, bool c, bool d) {
        return QStringLiteral("(%1%2%3%4)").arg(int(a)).arg(int(b)).arg(int(c)).arg(int(d));
    }
    void drawTrebleKnob(bool a, bool b, bool c, bool d) override {
        calls << "Treble" + flags(a, b, c, d);
    }
    void drawBassKnob(bool a, bool b, bool c, bool d) override {
        calls << "Bass" + flags(a, b, c, d);
    }
    void drawVolumeMarker(bool a, bool b, bool c, bool d) override {
        calls << "Marker" + flags(a, b, c, d);
    }
    void showMuteState() override { calls << "MuteState"; }
    void showIndicatorText(const QString& text) override {
        calls << "Text:" + text;
        texts << text;
    }
    void drawStoreButton(bool pressed) override {
        calls << QStringLiteral("Store(%1)").arg(int(pressed));
    }
    void repaint() override { calls << "Repaint"; }
};

struct CardControls {
    bool volume = true;
    bool mute = true;
    bool treble = true;
    bool bass = true;
    int toneMax = 65535;
};

class ModelFixture : public ::testing::Test {
protected:
    // Builds a stereo card with the chosen speaker controls (and a synthesizer source, so
    // that activation succeeds), opens it and reads the bounds as start-up does.
    void Open(CardControls with = {}) {
        auto card = std::make_unique<ScriptedMixerDevice>();
        const int speakers = card->addDestination(MixerLineType::Speakers, 2, "Master");
        if (with.volume)
            volumeId = card->addDestinationControl(speakers, MixerControlKind::Volume, 0, 65535);
        if (with.mute)
            muteId = card->addDestinationControl(speakers, MixerControlKind::Mute, 0, 1, true);
        if (with.treble)
            trebleId = card->addDestinationControl(speakers, MixerControlKind::Treble, 0,
                                                   with.toneMax, true);
        if (with.bass)
            bassId = card->addDestinationControl(speakers, MixerControlKind::Bass, 0, with.toneMax,
                                                 true);
        const int synth = card->addSource(speakers, MixerLineType::Synthesizer, 2, "Synth");
        card->addSourceControl(speakers, synth, MixerControlKind::Volume, 0, 65535);
        device = card.get();
        mixer.setActive(false);
        mixer.setDevice(std::move(card));
        mixer.setMidiDeviceID(-2);
        mixer.setActive(true);
        ASSERT_TRUE(mixer.active());
        model.readBounds();
        model.setView(&view);
    }

    // Puts values on the card as another program would, and lets the component re-read them.
    void setOnDevice(uint32_t id, std::vector<int32_t> values) {
        device->setDeviceValues(id, std::move(values));
    }
    std::vector<int32_t> onDevice(uint32_t id) const { return device->deviceValues(id); }
    size_t writesTo(uint32_t id) const {
        size_t n = 0;
        for (const auto& w : device->writes) n += w.controlId == id;
        return n;
    }

    MixerComponent mixer;
    SoundModel model{mixer};
    RecordingView view;
    ScriptedMixerDevice* device = nullptr;
    uint32_t volumeId = 0, muteId = 0, trebleId = 0, bassId = 0;
};
