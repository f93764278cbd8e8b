#pragma once

#include <cstdint>

#include "mixer/cmpMidiMixer.h"

class TSoundView;

// State of the disc marker, the tone knobs and mute, and their conversions to and from the
// mixer component's values. Mixer errors (EMMError) are not caught: they reach the caller.
class TSoundModel {
public:
    explicit TSoundModel(TMidiMixer& mixer) : Mixer(mixer) {}

    // The drawing that MixerControlChange and the preset recall drive; may be null.
    void SetView(TSoundView* view) { FView = view; }
    TSoundView* View() const { return FView; }
    TMidiMixer& Mixer;

    // Window pixels.
    int MarkerX = 0;
    int MarkerY = 0;
    int TrebleX = 0;
    int BassX = 0;

    // Bounds read at start-up and the value units per pixel; 0 for an absent control.
    uint16_t VolumeMin = 0, VolumeMax = 0, VolumeStep = 0;
    uint16_t TrebleMin = 0, TrebleMax = 0, TrebleStep = 0;
    uint16_t BassMin = 0, BassMax = 0, BassStep = 0;

    bool FMuted = false;
    bool FReverse = false;
    bool FNormalizeTreble = true;
    bool FNormalizeBass = true;
    bool FNormalizeBalance = true;
    bool FNormalizeVolume = true;

    // Set while a left-button press in the window is held; device changes are not read then.
    bool ButtonHeld = false;

    // Reads the bounds and steps of the present controls; run right after activation.
    void ReadBounds();

    // Pointer x (and y) to knob and marker positions, clamped to the tracks and the disc.
    void SetTreblePosition(int x);
    void SetBassPosition(int x);
    void SetMarkerPosition(int x, int y);

    // Knobs, marker and FMuted from the mixer component's cache.
    void PositionsFromMixer();
    // Treble, bass, both volume channels and (when changed) mute to the mixer.
    void PositionsToMixer();

    // The mixer's change event: re-reads all positions and redraws them, unless ButtonHeld.
    // Returns whether it did.
    bool MixerControlChange();
    // Redraws the knobs and the marker at their positions, then the mute state (no repaint).
    void RedrawControls();

    // Inverts FMuted and writes the master mute control; the change event redraws.
    void ToggleMute();
    // Writes the neutral tone, centred balance and half-range loudness that the options ask
    // for; the change event redraws.
    void Normalize();

private:
    TSoundView* FView = nullptr;
};
