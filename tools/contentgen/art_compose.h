// Scenes composed from the finished pictures: a picture that shows the barn, the cow or a sack
// of wheat draws that thing's own finished recipe, scaled into place, so the thing looks the
// same wherever it appears.
#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <string_view>

#include "tools/contentgen/pictures.h"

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

// The sizes stills are drawn at (content/pictures.txt's, lower-cased names), so a stamped still
// is painted as the game shows it. Set once, before the pictures are drawn.
void UseStillSizes(const std::map<std::string, Size>& sizes);

}  // namespace gen::art
