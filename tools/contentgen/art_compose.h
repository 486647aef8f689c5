// Scenes composed from the finished pictures: a picture that shows the barn, the cow or a sack
// of wheat draws that thing's own finished recipe, scaled into place, so the thing looks the
// same wherever it appears.
#pragma once

#include <cairo.h>

#include <string_view>

namespace gen::art {

// Where a stamped picture landed: its opaque part after scaling.
struct Box {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct StampOptions {
    int frame = 0;       // frame of a strip
    bool flip = false;   // mirrored left to right
    double alpha = 1.0;  // how opaque it is painted
    double width = 0;    // when set, scaled to this width instead of the height given
};

// Draws the finished picture `name` (as the game names it; strips end in ".png") so that its
// opaque part stands with its bottom centre on (x, baseY) and is `height` pixels tall. Throws
// when no finished family draws that picture, so a scene never shows a first pass.
Box Stamp(cairo_t* cr, std::string_view name, double x, double baseY, double height,
          const StampOptions& options = {});

// The size a still is drawn at, as content/pictures.txt gives it (the recipes draw to their
// canvas, so they are painted at the size the game shows them). Throws for an unknown still.
void StillSize(std::string_view lowerName, int& width, int& height);

}  // namespace gen::art
