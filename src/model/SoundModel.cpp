#include "model/SoundModel.h"

#include <algorithm>

#include "model/DiscGeometry.h"
#include "model/SoundView.h"

using namespace DiscGeometry;

void TSoundModel::ReadBounds() {
    if (Mixer.IsPresent(mcMasterVolume)) {
        VolumeMax = static_cast<uint16_t>(Mixer.GetMaximum(mcMasterVolume));
        VolumeMin = static_cast<uint16_t>(Mixer.GetMinimum(mcMasterVolume));
        VolumeStep = static_cast<uint16_t>(StepOf(VolumeMin, VolumeMax, VolumeDivisor));
    }
    if (Mixer.IsPresent(mcTreble)) {
        TrebleMin = static_cast<uint16_t>(Mixer.GetMinimum(mcTreble));
        TrebleMax = static_cast<uint16_t>(Mixer.GetMaximum(mcTreble));
        TrebleStep = static_cast<uint16_t>(StepOf(TrebleMin, TrebleMax, ToneDivisor));
    }
    if (Mixer.IsPresent(mcBass)) {
        BassMin = static_cast<uint16_t>(Mixer.GetMinimum(mcBass));
        BassMax = static_cast<uint16_t>(Mixer.GetMaximum(mcBass));
        BassStep = static_cast<uint16_t>(StepOf(BassMin, BassMax, ToneDivisor));
    }
}

void TSoundModel::SetTreblePosition(int x) {
    TrebleX = ClampKnob(x);
}

void TSoundModel::SetBassPosition(int x) {
    BassX = ClampKnob(x);
}

void TSoundModel::SetMarkerPosition(int x, int y) {
    const QPoint marker = ClampToDisc(x, y);
    MarkerX = marker.x();
    MarkerY = marker.y();
}

void TSoundModel::PositionsFromMixer() {
    TrebleX = Mixer.IsPresent(mcTreble)
                  ? KnobFromValue(Mixer.GetValue(mcTreble, chLeft), TrebleMin, TrebleStep)
                  : KnobWithoutControl;
    BassX = Mixer.IsPresent(mcBass)
                ? KnobFromValue(Mixer.GetValue(mcBass, chLeft), BassMin, BassStep)
                : KnobWithoutControl;
    QPoint marker = MarkerWithoutControl;
    if (Mixer.IsPresent(mcMasterVolume)) {
        const TChannelPair channels{Mixer.GetValue(mcMasterVolume, chLeft),
                                    Mixer.GetValue(mcMasterVolume, chRight)};
        marker = MarkerFromChannels(channels, VolumeMin, VolumeMax, VolumeStep, FReverse);
    }
    MarkerX = marker.x();
    MarkerY = marker.y();
    if (Mixer.IsPresent(mcMasterMute))
        FMuted = Mixer.GetValue(mcMasterMute, chLeft) != Mixer.GetMinimum(mcMasterMute);
}

void TSoundModel::PositionsToMixer() {
    if (Mixer.IsPresent(mcTreble)) {
        const int v = ValueFromKnob(TrebleX, TrebleMin, TrebleMax, TrebleStep);
        Mixer.SetValues(mcTreble, {v, v});
    }
    if (Mixer.IsPresent(mcBass)) {
        const int v = ValueFromKnob(BassX, BassMin, BassMax, BassStep);
        Mixer.SetValues(mcBass, {v, v});
    }
    if (Mixer.IsPresent(mcMasterVolume)) {
        const TChannelPair channels = ChannelsFromMarker(QPoint(MarkerX, MarkerY), VolumeMin,
                                                         VolumeMax, VolumeStep, FReverse);
        Mixer.SetValues(mcMasterVolume, {channels.Left, channels.Right});
    }
    if (Mixer.IsPresent(mcMasterMute))
        Mixer.SetValue(mcMasterMute, chLeft,
                       FMuted ? Mixer.GetMaximum(mcMasterMute) : Mixer.GetMinimum(mcMasterMute));
}

bool TSoundModel::MixerControlChange() {
    if (ButtonHeld) return false;
    PositionsFromMixer();
    RedrawControls();
    if (FView) FView->Repaint();
    return true;
}

void TSoundModel::RedrawControls() {
    if (!FView) return;
    FView->DrawTrebleKnob(true, true, true, false);
    FView->DrawBassKnob(true, true, true, false);
    FView->DrawVolumeMarker(true, true, true, false);
    FView->ShowMuteState();
}

void TSoundModel::ToggleMute() {
    if (!Mixer.IsPresent(mcMasterMute)) return;
    FMuted = !FMuted;
    Mixer.SetValue(mcMasterMute, chLeft,
                   FMuted ? Mixer.GetMaximum(mcMasterMute) : Mixer.GetMinimum(mcMasterMute));
}

void TSoundModel::Normalize() {
    // Neutral values are taken from the control's minimum so that bounds not starting at
    // zero still get a value inside them; for the usual 0-based bounds this is half the range.
    if (FNormalizeTreble && Mixer.IsPresent(mcTreble)) {
        const int v = TrebleMin + (TrebleMax - TrebleMin) / 2;
        Mixer.SetValues(mcTreble, {v, v});
    }
    if (FNormalizeBass && Mixer.IsPresent(mcBass)) {
        const int v = BassMin + (BassMax - BassMin) / 2;
        Mixer.SetValues(mcBass, {v, v});
    }
    if (FNormalizeBalance && Mixer.IsPresent(mcMasterVolume)) {
        const int v =
            (Mixer.GetValue(mcMasterVolume, chLeft) + Mixer.GetValue(mcMasterVolume, chRight)) / 2;
        Mixer.SetValues(mcMasterVolume, {v, v});
    }
    if (FNormalizeVolume && Mixer.IsPresent(mcMasterVolume)) {
        const int half = (VolumeMax - VolumeMin) / 2;
        const int left = Mixer.GetValue(mcMasterVolume, chLeft) - VolumeMin;
        const int right = Mixer.GetValue(mcMasterVolume, chRight) - VolumeMin;
        const int mean = (right + left) / 2;
        int newLeft = half;
        int newRight = half;
        // Silence (a mean of 0) has no proportion to keep: both channels go to half.
        if (mean > 0) {
            const double ratio = static_cast<double>(half) / mean;
            // The truncated mean can make the louder channel overshoot the maximum.
            newLeft = std::min(RoundEven(ratio * left), VolumeMax - VolumeMin);
            newRight = std::min(RoundEven(ratio * right), VolumeMax - VolumeMin);
        }
        Mixer.SetValues(mcMasterVolume, {newLeft + VolumeMin, newRight + VolumeMin});
    }
}
