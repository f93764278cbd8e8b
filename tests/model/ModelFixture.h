#pragma once

// A mixer component over a scripted card, the model on it, and a view that records what
// the model asked it to draw.

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>

#include "ScriptedMixerDevice.h"
#include "mixer/cmpMidiMixer.h"
#include "model/SoundModel.h"
#include "model/SoundView.h"

class RecordingView : public TSoundView {
public:
    QStringList calls;
    QStringList texts;

    static QString Flags(bool a, bool b, bool c, bool d) {
        return QStringLiteral("(%1%2%3%4)").arg(int(a)).arg(int(b)).arg(int(c)).arg(int(d));
    }
    void DrawTrebleKnob(bool a, bool b, bool c, bool d) override {
        calls << "Treble" + Flags(a, b, c, d);
    }
    void DrawBassKnob(bool a, bool b, bool c, bool d) override {
        calls << "Bass" + Flags(a, b, c, d);
    }
    void DrawVolumeMarker(bool a, bool b, bool c, bool d) override {
        calls << "Marker" + Flags(a, b, c, d);
    }
    void ShowMuteState() override { calls << "MuteState"; }
    void ShowIndicatorText(const QString& text) override {
        calls << "Text:" + text;
        texts << text;
    }
    void DrawStoreButton(bool pressed) override {
        calls << QStringLiteral("Store(%1)").arg(int(pressed));
    }
    void Repaint() override { calls << "Repaint"; }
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
        mixer.SetActive(false);
        mixer.SetDevice(std::move(card));
        mixer.SetMidiDeviceID(-2);
        mixer.SetActive(true);
        ASSERT_TRUE(mixer.Active());
        model.ReadBounds();
        model.SetView(&view);
    }

    // Puts values on the card as another program would, and lets the component re-read them.
    void SetOnDevice(uint32_t id, std::vector<int32_t> values) {
        device->setDeviceValues(id, std::move(values));
    }
    std::vector<int32_t> OnDevice(uint32_t id) const { return device->deviceValues(id); }
    size_t WritesTo(uint32_t id) const {
        size_t n = 0;
        for (const auto& w : device->writes) n += w.controlId == id;
        return n;
    }

    TMidiMixer mixer;
    TSoundModel model{mixer};
    RecordingView view;
    ScriptedMixerDevice* device = nullptr;
    uint32_t volumeId = 0, muteId = 0, trebleId = 0, bassId = 0;
};
