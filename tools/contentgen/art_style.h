// The house style of the finished farm art (docs/art_style.md): one palette, light from the top
// left, outline and shading chosen by the size the figure is drawn at, and tight ground shadows.
// Every finished recipe draws through these helpers so the farm looks like one made thing.
#pragma once

#include <cairo.h>

#include <functional>

#include "tools/contentgen/canvas.h"

namespace gen::art {

// ---- the palette ----
// The ink of every outline: the warm dark brown of the front end.
inline constexpr Rgb kInk{0.29, 0.17, 0.09};
inline constexpr Rgb kCream{1.0, 0.96, 0.84};
inline constexpr Rgb kWood{0.78, 0.52, 0.28};
inline constexpr Rgb kLeaf{0.42, 0.72, 0.25};
inline constexpr Rgb kGrass{0.52, 0.76, 0.30};
inline constexpr Rgb kSkin{0.98, 0.82, 0.68};
inline constexpr Rgb kBlush{0.95, 0.55, 0.50};
inline constexpr Rgb kEye{0.16, 0.10, 0.08};
inline constexpr Rgb kWhite{1.0, 0.99, 0.96};
inline constexpr Rgb kMagic{0.70, 0.45, 0.95};
inline constexpr Rgb kSpark{1.0, 0.92, 0.45};
inline constexpr Rgb kShadow{0.16, 0.12, 0.06};  // ground shadows, always translucent

// ---- size classes ----
// How heavily a shape is outlined and shaded follows the height it is drawn at: small things
// get a thin line and a flat fill with one highlight, large ones a fuller gradient.
enum class SizeClass { Tiny, Small, Medium, Large };

SizeClass ClassOf(double figureHeight);

struct Look {
    double outline;  // outline width in pixels
    double light;    // how far the lit side moves toward white (0..1)
    double shade;    // how far the shaded side moves toward black (0..1)
};

Look LookOf(SizeClass size);

// ---- filling shapes ----
// Fills the current path lit from the top left (a gradient over the path's extents, lighter at
// its top-left corner, darker at its bottom-right), outlines it in ink and clears the path.
void Lit(cairo_t* cr, Rgb base, const Look& look);
// As Lit, with no outline (inner shapes: patches, cheeks, folds).
void LitFill(cairo_t* cr, Rgb base, const Look& look);
// Fills the current path flat in one colour and clears it.
void Flat(cairo_t* cr, Rgb colour, double alpha = 1.0);
// Strokes a line path (limbs, tails, stems) with a round cap: ink first, then the colour
// inside it, so a limb reads as an outlined tube.
void Tube(cairo_t* cr, Rgb colour, double width, const Look& look);
// A round highlight of the light's side: a small white spot near the top left of a shape.
void Shine(cairo_t* cr, double cx, double cy, double r, double alpha = 0.55);

// A ground shadow on the footprint: a soft ellipse centred on (cx, cy). It never reaches past
// the ellipse, so shadows stay inside the thing's own ground.
void GroundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);

// An eye seen at its size: white, pupil and a catch light toward the light; blink 0 is open,
// 1 shut (drawn as a lid line).
void Eye(cairo_t* cr, double cx, double cy, double r, double blink, double lookX, double lookY);

// The locked or not-yet-reached look of a finished picture: its colours drained toward grey by
// `grey` (0..1) and darkened by `darken` (0..1), its cover kept, so a transparent pixel stays
// transparent and the outline still reads.
void Greyed(Canvas& canvas, double grey, double darken);

// ---- strips ----
// One frame of a strip as a recipe sees it: index in the strip, count and the frame size. The
// cell is clipped and its top-left corner is the origin while the recipe draws.
struct Cell {
    int index = 0;
    int count = 1;
    int width = 0;
    int height = 0;
};

// Paints every frame of a strip into its cell of the generator's grid (left to right, then
// down, as the game cuts the file).
void PaintCells(Canvas& canvas, int frameWidth, int frameHeight, int frameCount,
                const std::function<void(cairo_t*, const Cell&)>& frame);

// Easing for motion: smooth start and end over 0..1.
double Ease(double t);
// 0..1 over [a, b] of t, clamped.
double Ramp(double t, double a, double b);

}  // namespace gen::art
