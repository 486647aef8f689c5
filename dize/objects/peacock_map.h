// What the walks and goal searches of the peacock (and the cat's walk) ask of the farm: its map,
// the tile of a screen point, and whether clicks wait on an object.
#pragma once

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/play_shell.h"

namespace peacock_map {

inline TDizeMap* Map() {
    const auto farm = TPlayShell::Farm();
    return farm ? farm->map.get() : nullptr;
}

inline int TileX(int x) {
    return (x - TFarmplay::kFieldLeft) / TFarmplay::kTileWidth;
}
inline int TileY(int y) {
    return (y - TFarmplay::kFieldTop) / TFarmplay::kTileHeight;
}

// Clicks of the heroine still wait on the object.
inline bool HasQueuedClicks(const TMapObject& obj) {
    for (const auto& weak : obj.activeQueueItems) {
        if (!weak.expired()) return true;
    }
    return false;
}

}  // namespace peacock_map
