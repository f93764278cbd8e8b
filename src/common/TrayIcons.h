#pragma once

// The tray icon choices of the "Original" and "Muted" grids, by their stored index: four
// pictures, then the one drawn from the volume (its muted form in the "Muted" grid).
namespace TrayIcons {
constexpr int count = 5;
constexpr int level = 4;
}  // namespace TrayIcons
