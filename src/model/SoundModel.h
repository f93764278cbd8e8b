#pragma once

#include <cstdint>

#include "common/NormalizeSwitches.h"
#include "mixer/MixerComponent.h"

class SoundView;

// State of the disc marker, the tone knobs and mute, and their conversions to and from the
// mixer component's values. Mixer errors (MixerError) are not caught: they reach the caller.
class SoundModel {
public:
    explicit SoundModel(MixerComponent& mixer) : mixer(mixer) {}

    // The drawing that mixerControlChange and the preset recall drive; may be null.
    void setView(SoundView* view) { m_view = view; }
    SoundView* view() const { return m_view; }
    MixerComponent& mixer;

    // Window pixels.
    int markerX = 0;
    int markerY = 0;
    int trebleX = 0;
    int bassX = 0;

    // Bounds read at start-up and the value units per pixel; 0 for an absent control.
    uint16_t volumeMin = 0, volumeMax = 0, volumeStep = 0;
    uint16_t trebleMin = 0, trebleMax = 0, trebleStep = 0;
    uint16_t bassMin = 0, bassMax = 0, bassStep = 0;

    bool muted = false;
    bool reverse = false;
    NormalizeSwitches normalizeSwitches;  // what normalize() sets

    // Set while a left-button press in the window is held; device changes are not read then.
    bool buttonHeld = false;

    // Reads the bounds and steps of the present controls; run right after activation.
    void readBounds();

    // Pointer x (and y) to knob and marker positions, clamped to the tracks and the disc.
    void setTreblePosition(int x);
    void setBassPosition(int x);
    void setMarkerPosition(int x, int y);

    // Knobs, marker and the mute state from the mixer component's cache.
    void positionsFromMixer();
    // Treble, bass, both volume channels and mute to the mixer, each only where it differs
    // from what the mixer holds.
    void positionsToMixer();

    // The mixer's change event: re-reads all positions and redraws them, unless buttonHeld.
    // Returns whether it did.
    bool mixerControlChange();
    // Redraws the knobs and the marker at their positions, then the mute state (no repaint).
    void redrawControls();

    // Inverts the mute state and writes the master mute control; the change event redraws.
    void toggleMute();
    // Writes the neutral tone, centred balance and half-range loudness that the options ask
    // for; the change event redraws. A write that fails ends it: the controls are redrawn
    // from what the device holds, then the error reaches the caller.
    void normalize();

private:
    void normalizeSteps();

    SoundView* m_view = nullptr;
};
