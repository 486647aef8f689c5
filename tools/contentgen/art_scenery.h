// The country the story plays in, as pieces of scenery shared by the comics' backdrops, the
// gallery's thumbnails and the chapter maps: sky, hills, trees, clouds, the farmhouse.
#pragma once

#include <cairo.h>

#include "tools/contentgen/art_style.h"

namespace gen::art {

enum class Daylight { Morning, Noon, Dusk, Night };

// The sky over (x, y, w, h) for a time of day, lighter toward the horizon.
void Sky(cairo_t* cr, double x, double y, double w, double h, Daylight when);
// Three rows of rolling hills from the horizon down to the bottom of the area, the far ones
// paler; `seed` shapes them so two scenes differ.
void Hills(cairo_t* cr, double x, double w, double horizon, double bottom, int seed, Daylight when,
           const Look& look);
// A round-crowned tree standing on (x, groundY), s = 1 about 60 px high.
void Tree(cairo_t* cr, double x, double groundY, double s, Rgb crown, const Look& look);
// A cloud of puffs centred on (x, y), s = 1 about 90 px across.
void Cloud(cairo_t* cr, double x, double y, double s, Rgb colour, const Look& look);
// The farmhouse standing on (cx, groundY), s = 1 about 120 px wide; lit windows at night.
void House(cairo_t* cr, double cx, double groundY, double s, bool windowsLit, const Look& look);
// A wooden fence from x0 to x1 along groundY, posts about 28 * s high.
void Fence(cairo_t* cr, double x0, double x1, double groundY, double s, const Look& look);
// A small flower in the grass.
void Blossom(cairo_t* cr, double x, double y, double r, Rgb petals);

}  // namespace gen::art
