#pragma once

#include <QIcon>
#include <QImage>

// The tray icon that shows the level: a speaker and a rising row of bars, lit up to the
// volume in `levelSteps` steps; muted, the speaker is crossed out and no bar is lit.
namespace LevelIcon {

constexpr int levelSteps = 8;

// The step a volume in percent lights: none at 0, every audible volume at least one, all at
// full volume or above.
int stepOf(int percent);

// The picture at `size` pixels square, drawn on the pixel grid at that size so that it stays
// crisp: every pixel is either fully drawn or fully clear.
QImage image(int size, int step, bool muted);

// The icon, drawn afresh at each size a tray asks for (HiDPI included); the usual tray sizes
// are the ones it lists.
QIcon icon(int step, bool muted);

}  // namespace LevelIcon
