// The walk masks: half-scale pictures of where each standing object blocks the way, opaque
// black there and transparent elsewhere, hard-edged (soft edges would add up into blocking
// pixels where masks meet). The map paints each one pixel for pixel with its centre at half
// of (sx + maskx, sy + masky), so a mask pixel stands for 2 x 2 screen pixels.
//
// Each mask is the ground the object stands on: an ellipse under its drawn base, inside its
// ring of anchor points with room to spare, so the heroine walking the ring, and the point where
// she works at the object, stay free. A mask as large as the footprint would block the ring and
// break the detours.
#include <cmath>

#include "tools/contentgen/art_families.h"

namespace gen {

namespace {

struct MaskShape {
    const char* name;     // the mask picture, lower case
    double maskX, maskY;  // the object's mask offset (its factory's maskx, masky)
    double cx, cy;        // the base's centre, screen pixels from the object's point
    double rx, ry;        // the base's half width and half height, screen pixels
};

// Fitted to the anchor rings and work points the factories give: each base keeps 10 px or more
// from every anchor, from the ring's straight runs between them and from the work point, and
// stays under the drawn base (the knitting machine's and the oven's are drawn shorter than
// their rings, so that their working strips hold them).
constexpr MaskShape kMasks[] = {
    {"objbarnmask", 0, 25, -1, 21, 100, 64},     {"objwellmask", 0, 13, -1, 9, 33, 19},
    {"objcratesmask", 0, 10, 0, 14, 32, 15},     {"objbroommask", 0, 0, 0, 38, 18, 10},
    {"objpowdermask", 5, -4, -1, -7, 19, 14},    {"objicecreammakermask", 0, 21, -2, 23, 44, 30},
    {"objsweatermask", 0, 42, 0, 32, 44, 20},    {"objcaldronmask", -1, 18, 8, 15, 16, 12},
    {"objpiemakermask", 1, 38, -12, 30, 52, 22}, {"objcowmask", 0, -3, -2, 7, 66, 40},
    {"objsheepmask", 0, 52, -1, 15, 36, 17},     {"objchickenmask", 0, 25, 0, 23, 62, 10},
};

void PaintMask(Canvas& canvas, const MaskShape& m) {
    cairo_t* cr = canvas.cr();
    // Mask pixel (px, py) covers the screen offsets 2 (px - w / 2) + maskx ... from the point,
    // with w / 2 the integer half the map uses to place it.
    const double halfW = canvas.width() / 2, halfH = canvas.height() / 2;
    const double px = halfW + (m.cx - m.maskX) / 2, py = halfH + (m.cy - m.maskY) / 2;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    Ellipse(cr, px, py, m.rx / 2, m.ry / 2);
    SetColour(cr, {0, 0, 0});
    cairo_fill(cr);
}

ArtFamily MakeMasks() {
    ArtFamily f;
    f.name = "walk masks";
    f.finished = true;
    f.sources = {"art_masks.cpp"};
    for (const MaskShape& m : kMasks) {
        f.names.push_back(m.name);
        f.recipes[m.name] = [m](Canvas& c, const PictureShape&) { PaintMask(c, m); };
    }
    return f;
}

[[maybe_unused]] const bool kMasksRegistered = RegisterFamily(MakeMasks());

}  // namespace

}  // namespace gen
