// How window pixels map to the game's logical 1024 x 768 space.
//
// The display keeps this up to date (window, full screen with letterboxing, HiDPI);
// the input back end uses it to report every pointer position in logical pixels.
#pragma once

namespace plat {

struct LogicalMapping {
    // logical = (window - offset) / scale, in window (not drawable) pixels.
    float scale = 1.0f;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
};

void SetLogicalMapping(const LogicalMapping& m);
const LogicalMapping& GetLogicalMapping();

// Converts a window position to logical pixels (not clamped).
void WindowToLogical(float wx, float wy, float& lx, float& ly);

}  // namespace plat
