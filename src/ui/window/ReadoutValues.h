#pragma once

#include "model/DiscGeometry.h"

// The device values that make the readout (ValueText.h) show a value asked for by number, as a
// screen reader asks: worked out in the control's own units, not through a pixel of the disc or
// the tracks. No pixel reaches the ends (the rim stops short of them, and the knob's last step
// short of the top decibel), and the disc's rows are not level in volume, so a value set through
// a position landed unevenly. Every value the readout can show lands exactly; one that the
// control cannot hold lands on the nearest one it can. Bounds as the sound model holds them.
namespace ReadoutValues {

// Both channels at `percent` (0..100) of the volume, the right channel's lead over the left kept
// as far as that volume leaves room for it (none at 0 or 100).
DiscGeometry::ChannelPair channelsForVolume(DiscGeometry::ChannelPair now, int percent, int min,
                                            int max);
// Both channels with the right one leading by `lead` (-100 all left .. +100 all right), the
// volume kept: the lead goes only as far as that volume leaves room for (all of it at 50).
DiscGeometry::ChannelPair channelsForBalance(DiscGeometry::ChannelPair now, int lead, int min,
                                             int max);
// A treble or bass value that reads as `decibels`, or as the nearest decibels the range shows;
// the middle of the values that read so, as the tone filter takes them.
int toneValueForDecibels(int decibels, int min, int max);

}  // namespace ReadoutValues
