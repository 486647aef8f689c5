// The goods' own pictures and the farm's small signs: the product icons plain and big, the boxes
// and things the carry bar holds, the tool and seed pointers, and the marks over the farm
// (a machine's wants sign, thirst, no more powder, the rodent, the cat's food, melting, the
// heart, the queue mark, the tick and the endless sign).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_goods.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

// Paints small vector pictures with cairo and registers them by name as one art family when the
// program starts. The drawing helpers take a centre and a unit size s, and a few wrappers derive
// both from the canvas width, so one drawing serves icons, carried things and pointers of
// different sizes. MakeGoods ties each picture name to a small painter that calls a wrapper or the
// helpers directly; no drawing happens until such a painter is run with a canvas. Within a picture
// the order of calls is the stacking order, later shapes covering earlier ones. The cairo context
// is shared by the helpers, so its path, transform and line settings carry over from one call to
// the next unless saved and restored.
const Rgb kCrate{0.8, 0.56, 0.3};
const Rgb kWaterBlue{0.36, 0.64, 0.95};

// The scoped enum keeps these values apart from the drawing functions with the same names, such as
// Orange and Feather, so both can be used side by side in Draw.
enum class Good {
    Flower,
    Orange,
    Strawberry,
    Melon,
    Wheat,
    Corn,
    Feather,
    Milk,
    Wool,
    Eggs,
    Pie,
    Sweater,
    IceCream
};

void Orange(cairo_t* cr, double x, double y, double s) {
    // The two fruits overlap: the first is centred at (x - 5s, y + 2s), the second at (x + 4s, y -
    // s), nine units apart with radii of seven. The second is painted later and so lies in front.
    for (int k = 0; k < 2; ++k) {
        const double ox = x - 5 * s + k * 9 * s, oy = y + 2 * s - k * 3 * s;
        Ellipse(cr, ox, oy, 7 * s, 7 * s);
        Lit(cr, {1.0, 0.6, 0.12}, LookOf(SizeClass::Small));
        Shine(cr, ox - 2.5 * s, oy - 2.5 * s, 1.8 * s, 0.6);
    }
    // The leaf starts and ends at the same point on top of the front fruit, so the outline closes
    // without a separate close call.
    cairo_move_to(cr, x + 4 * s, y - 8 * s);
    cairo_curve_to(cr, x + 8 * s, y - 14 * s, x + 14 * s, y - 12 * s, x + 14 * s, y - 10 * s);
    cairo_curve_to(cr, x + 10 * s, y - 6 * s, x + 6 * s, y - 6 * s, x + 4 * s, y - 8 * s);
    Lit(cr, kLeaf, LookOf(SizeClass::Tiny));
}

void BigStrawberry(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - 10 * s, y - 5 * s);
    cairo_curve_to(cr, x - 11 * s, y + 6 * s, x - 3 * s, y + 13 * s, x, y + 14 * s);
    cairo_curve_to(cr, x + 3 * s, y + 13 * s, x + 11 * s, y + 6 * s, x + 10 * s, y - 5 * s);
    cairo_curve_to(cr, x + 6 * s, y - 10 * s, x - 6 * s, y - 10 * s, x - 10 * s, y - 5 * s);
    cairo_close_path(cr);
    Lit(cr, {0.92, 0.15, 0.2}, LookOf(SizeClass::Small));
    // Seven seeds in two rows, four above and three below, relying on integer division for the
    // row. For k = 5 the column is 1 and the row 1, giving (x - 1.6s, y + 6s). The k % 2 term
    // drops odd seeds by two units so the rows don't look ruled.
    for (int k = 0; k < 7; ++k) {
        Ellipse(cr, x + (-5 + (k % 4) * 3.4) * s, y + (-2 + (k / 4) * 6 + (k % 2) * 2) * s, 0.7 * s,
                1 * s);
        Flat(cr, {1, 0.9, 0.5});
    }
    // Three short leaves fan out from one point at y - 8s. The middle one ends at y - 11s and the
    // outer two at y - 9s, seven units to either side.
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, x, y - 8 * s);
        cairo_line_to(cr, x + k * 7 * s, y - 11 * s + std::abs(k) * 2 * s);
        Tube(cr, kLeaf, 2.2 * s, LookOf(SizeClass::Tiny));
    }
    Shine(cr, x - 4 * s, y - 3 * s, 2 * s, 0.5);
}

void Watermelon(cairo_t* cr, double x, double y, double s) {
    Ellipse(cr, x, y, 13 * s, 10 * s);
    // The outline is copied before it is painted because it is needed again as the clip for the
    // stripes. The copy belongs to this function and must be freed with cairo_path_destroy.
    cairo_path_t* body = cairo_copy_path(cr);
    Lit(cr, {0.32, 0.62, 0.25}, LookOf(SizeClass::Small));
    cairo_save(cr);
    cairo_append_path(cr, body);
    // cairo_clip also empties the current path, so the stripes below start a fresh one. The clip
    // itself lasts until cairo_restore; without that, whatever is drawn next would be cut to the
    // melon.
    cairo_clip(cr);
    // The stripes bulge outwards to suggest a round body. For k = 2 the ends lie at x + 10s and
    // the middle at x + 12.25s, just inside the 13s half width; the ends fall outside the ellipse
    // and the clip trims them.
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, x + k * 5 * s, y - 10 * s);
        cairo_curve_to(cr, x + k * 6.5 * s, y - 3 * s, x + k * 6.5 * s, y + 3 * s, x + k * 5 * s,
                       y + 10 * s);
    }
    SetColour(cr, {0.16, 0.38, 0.14}, 0.85);
    cairo_set_line_width(cr, 1.8 * s);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_path_destroy(body);
    Shine(cr, x - 6 * s, y - 5 * s, 2.5 * s, 0.5);
}

void CornCob(cairo_t* cr, double x, double y, double s) {
    Ellipse(cr, x, y - 1 * s, 5.5 * s, 12 * s);
    Lit(cr, {1.0, 0.82, 0.25}, LookOf(SizeClass::Small));
    // Five kernel lines at y - 8s, - 4s, 0, + 4s and + 8s, gathered into one path and stroked
    // together. Their width is a fixed 0.9 and does not grow with s.
    for (int r = 0; r < 5; ++r) {
        cairo_move_to(cr, x - 4 * s, y + (-8 + r * 4) * s);
        cairo_line_to(cr, x + 4 * s, y + (-8 + r * 4) * s);
    }
    SetColour(cr, {0.85, 0.6, 0.15}, 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // The step of two makes k take just -1 and 1, mirroring one leaf to the left and right. Both
    // leaves start and end at the foot (x, y + 13s) and are painted over the lower cob.
    for (int k = -1; k <= 1; k += 2) {  // the husk
        cairo_move_to(cr, x, y + 13 * s);
        cairo_curve_to(cr, x + k * 10 * s, y + 6 * s, x + k * 10 * s, y - 4 * s, x + k * 6 * s,
                       y - 9 * s);
        cairo_curve_to(cr, x + k * 5 * s, y - 2 * s, x + k * 3 * s, y + 6 * s, x, y + 13 * s);
        cairo_close_path(cr);
        Lit(cr, kLeaf, LookOf(SizeClass::Tiny));
    }
}

void Feather(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - 9 * s, y + 12 * s);
    cairo_curve_to(cr, x - 2 * s, y + 2 * s, x + 3 * s, y - 6 * s, x + 7 * s, y - 12 * s);
    Tube(cr, {0.85, 0.8, 0.65}, 1.2 * s, look);
    cairo_save(cr);
    cairo_translate(cr, x + 2 * s, y - 3 * s);
    // A negative angle turns anticlockwise on screen, since y grows downwards. About 52 degrees
    // tips the vane's long axis up to the right, roughly along the quill.
    cairo_rotate(cr, -0.9);
    Ellipse(cr, 0, 0, 12 * s, 6 * s);
    // A cairo path keeps the positions it was given under the transform of that moment and is not
    // undone by restore. The ellipse therefore stays tilted while Lit runs in the upright frame.
    cairo_restore(cr);
    Lit(cr, {0.2, 0.55, 0.45}, look);
    cairo_save(cr);
    cairo_translate(cr, x + 4 * s, y - 6 * s);
    cairo_rotate(cr, -0.9);
    Ellipse(cr, 0, 0, 5 * s, 3.6 * s);  // the eye of the feather
    Lit(cr, {0.95, 0.75, 0.2}, LookOf(SizeClass::Tiny));
    Ellipse(cr, 0, 0, 3 * s, 2.2 * s);
    Lit(cr, {0.15, 0.35, 0.75}, LookOf(SizeClass::Tiny));
    cairo_restore(cr);
}

// Paints one good centred near (x, y). The drawings differ in natural size and middle, so each
// case carries its own offset and scale to make them sit alike at the same s. There is no default
// branch: a new value in the enum draws nothing until it gets a case here.
void Draw(cairo_t* cr, Good g, double x, double y, double s) {
    switch (g) {
        case Good::Flower:
            FlowerBunch(cr, x, y + 2 * s, 1.4 * s);
            break;
        case Good::Orange:
            Orange(cr, x, y + 2 * s, s);
            break;
        case Good::Strawberry:
            BigStrawberry(cr, x, y - 1 * s, s);
            break;
        case Good::Melon:
            Watermelon(cr, x, y + 1 * s, s);
            break;
        case Good::Wheat:
            WheatSheaf(cr, x, y + 3 * s, 1.2 * s);
            break;
        case Good::Corn:
            CornCob(cr, x, y, s);
            break;
        case Good::Feather:
            Feather(cr, x, y, s);
            break;
        case Good::Milk:
            MilkCan(cr, x, y + 3 * s, 1.1 * s);
            break;
        case Good::Wool:
            WoolBall(cr, x, y + 1 * s, 1.3 * s);
            break;
        case Good::Eggs:
            // The basket and its eggs share one centre and scale, so the two must be changed
            // together. The lambda holds references to this call's arguments and is good only
            // while this call is running.
            Basket(cr, x, y + 4 * s, 1.1 * s, [&] { Eggs(cr, x, y + 4 * s, 1.1 * s); });
            break;
        case Good::Pie:
            Pie(cr, x, y + 2 * s, 1.05 * s);
            break;
        case Good::Sweater:
            Sweater(cr, x, y, 1.05 * s, {0.45, 0.6, 0.92});
            break;
        case Good::IceCream:
            Cone(cr, x, y + 2 * s, 1.25 * s, {0.96, 0.62, 0.72});
            break;
    }
}

// ---- the pictures ----

// A product icon; the big ones sit on a soft round light.
void Icon(Canvas& c, Good g, bool big) {
    cairo_t* cr = c.cr();
    // The unit comes from the width alone: a picture 34 pixels wide has s = 1, one of 68 has s =
    // 2. The height only places the middle.
    const double w = c.width(), h = c.height(), s = w / 34.0;
    if (big) {
        cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 2, w / 2, h / 2, w / 2);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.9);
        // The light fades to zero opacity exactly at the radius of the arc that is filled, so the
        // disc shows no hard edge.
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.95, 0.6, 0);
        cairo_arc(cr, w / 2, h / 2, w / 2, 0, 2 * M_PI);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        // cairo_set_source took its own reference to the pattern, so dropping this one here does
        // not harm the context and prevents a leak.
        cairo_pattern_destroy(p);
    }
    Draw(cr, g, w / 2, h / 2, s);
}

// A wooden crate with its top open, front view, filling w x h from (x, y).
void Crate(cairo_t* cr, double x, double y, double w, double h) {
    const Look look = LookOf(SizeClass::Small);
    cairo_rectangle(cr, x, y, w, h);
    Lit(cr, kCrate, look);
    // Two lines at one and two thirds of the height split the front into three boards. They stop
    // 1.5 pixels short of the sides.
    for (int k = 1; k < 3; ++k) {
        cairo_move_to(cr, x + 1.5, y + h * k / 3);
        cairo_line_to(cr, x + w - 1.5, y + h * k / 3);
    }
    SetColour(cr, Darker(kCrate, 0.4), 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The corner posts are 2.5 wide and centred 2.5 in from each side, so they cover the band from
    // 1.25 to 3.75 pixels and leave the outer edge of the crate visible.
    for (double px : {x + 2.5, x + w - 2.5}) {
        cairo_move_to(cr, px, y + 1);
        cairo_line_to(cr, px, y + h - 1);
    }
    SetColour(cr, Darker(kCrate, 0.25));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// What the carry bar holds: a crop in its crate, or the thing itself.
void Carried(Canvas& c, const std::function<void(cairo_t*, double, double, double)>& thing,
             bool crate) {
    cairo_t* cr = c.cr();
    const double w = c.width(), s = w / 44.0;
    // The bar draws its goods centred 20 px above the screen's foot, so the drawing (whose
    // foot lies at 0.93 of the picture) is shrunk about its top middle to end in time.
    const double fit = std::min(1.0, (c.height() / 2.0 + 19) / (c.height() * 0.93));
    // Moving the origin to the top middle, scaling and moving back keeps that point fixed, so the
    // drawing stays centred and its top stays put while the foot rises. The transform remains in
    // force for everything painted below.
    cairo_translate(cr, w / 2, 0);
    cairo_scale(cr, fit, fit);
    cairo_translate(cr, -w / 2, 0);
    if (crate) {
        // Only the crate's flat foot casts a shadow tight under it; the loose goods stand at
        // different heights, and a shadow apart from them would make them float.
        GroundShadow(cr, w / 2, w * 0.86, w * 0.36, w * 0.07);
        // The good goes in before the crate, so the crate's front hides its lower part and it
        // seems to stand inside. Its centre at 0.46w lies just above the crate's top edge at 0.5w.
        if (thing) thing(cr, w / 2, w * 0.46, s * 0.95);
        Crate(cr, w * 0.16, w * 0.5, w * 0.68, w * 0.36);
    } else {
        thing(cr, w / 2, w * 0.5, s * 1.15);
    }
}

void Bucket(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    // With y growing downwards, the angles from pi to two pi run over the top, reaching y - 16s.
    // The handle comes first so that the pail covers its lower ends.
    cairo_arc(cr, x, y - 6 * s, 10 * s, M_PI, 2 * M_PI);  // the handle
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_stroke(cr);
    cairo_move_to(cr, x - 11 * s, y - 6 * s);
    cairo_line_to(cr, x + 11 * s, y - 6 * s);
    cairo_line_to(cr, x + 8 * s, y + 11 * s);
    cairo_line_to(cr, x - 8 * s, y + 11 * s);
    cairo_close_path(cr);
    Lit(cr, {0.72, 0.75, 0.8}, look);
    // The water is ten units in half width against eleven for the pail's mouth, which leaves a
    // strip of metal at each side.
    Ellipse(cr, x, y - 6 * s, 10 * s, 2.6 * s);
    Lit(cr, kWaterBlue, LookOf(SizeClass::Tiny));
    Ellipse(cr, x - 3 * s, y - 6.5 * s, 3 * s, 0.8 * s);
    Flat(cr, {1, 1, 1}, 0.8);
}

void Broom(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x + 9 * s, y - 13 * s);
    cairo_line_to(cr, x - 2 * s, y + 4 * s);
    Tube(cr, {0.85, 0.66, 0.4}, 2.4 * s, look);
    cairo_move_to(cr, x - 2 * s, y + 1 * s);
    cairo_line_to(cr, x + 3 * s, y + 4 * s);
    cairo_line_to(cr, x - 4 * s, y + 14 * s);
    cairo_line_to(cr, x - 14 * s, y + 8 * s);
    cairo_close_path(cr);
    Lit(cr, {0.95, 0.8, 0.35}, look);
}

void PowderPouch(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - 4 * s, y - 8 * s);
    cairo_curve_to(cr, x - 14 * s, y, x - 12 * s, y + 11 * s, x, y + 11 * s);
    cairo_curve_to(cr, x + 12 * s, y + 11 * s, x + 14 * s, y, x + 4 * s, y - 8 * s);
    cairo_close_path(cr);
    Lit(cr, kMagic, LookOf(SizeClass::Small));
    cairo_move_to(cr, x - 5 * s, y - 8 * s);
    cairo_line_to(cr, x + 5 * s, y - 8 * s);
    Tube(cr, kSpark, 1.6 * s, LookOf(SizeClass::Tiny));
    // The angles are chosen unevenly so the sparks look scattered. They lie on a flat ellipse
    // around the pouch's neck: 0.3 gives about (x + 10.5s, y - 7.5s) and 4.0 about (x - 7.2s, y -
    // 12.8s).
    for (const double a : {0.3, 2.2, 4.0}) {
        Star(cr, x + 11 * s * std::cos(a), y - 9 * s + 5 * s * std::sin(a), 2.4 * s, 0.9 * s, 4, 0);
        Flat(cr, kSpark);
    }
}

// ---- pointers: the arrow's tip at the top left, where the pointer acts, the tool beside it ----

void Arrow(cairo_t* cr) {
    cairo_move_to(cr, 2, 2);
    cairo_line_to(cr, 2, 20);
    cairo_line_to(cr, 7, 15);
    cairo_line_to(cr, 11, 23);
    cairo_line_to(cr, 14, 21);
    cairo_line_to(cr, 10, 14);
    cairo_line_to(cr, 17, 14);
    cairo_close_path(cr);
    Lit(cr, {1, 0.95, 0.65}, LookOf(SizeClass::Small));
}

void PointerWith(Canvas& c, const std::function<void(cairo_t*, double, double, double)>& tool) {
    cairo_t* cr = c.cr();
    const double w = c.width();
    // The tool is drawn first so the arrow stays whole where they meet. On a 48 pixel canvas the
    // tool is centred at about 29.8 with s = 1.05; a disc of radius 12s then begins near 17.2,
    // just right of the arrow's edge at 17.
    tool(cr, w * 0.62, w * 0.62, w / 48.0 * 1.05);
    Arrow(cr);
}

// The crop is painted last, at 0.55 of the bag's scale and two units below its middle, so that it
// fits on the front of the sack. It goes through Draw and so matches the product icon.
void SeedBag(cairo_t* cr, double x, double y, double s, Good crop) {
    cairo_move_to(cr, x - 8 * s, y - 10 * s);
    cairo_curve_to(cr, x - 13 * s, y, x - 11 * s, y + 12 * s, x, y + 12 * s);
    cairo_curve_to(cr, x + 11 * s, y + 12 * s, x + 13 * s, y, x + 8 * s, y - 10 * s);
    cairo_curve_to(cr, x + 3 * s, y - 7 * s, x - 3 * s, y - 7 * s, x - 8 * s, y - 10 * s);
    cairo_close_path(cr);
    Lit(cr, {0.9, 0.82, 0.62}, LookOf(SizeClass::Small));
    Draw(cr, crop, x, y + 2 * s, 0.55 * s);  // the picture of what grows from it
}

}  // namespace

// The tools the pointers and the tool bar's check buttons show (art_goods.h).

void Shovel(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x + 12 * s, y + 12 * s);
    cairo_line_to(cr, x - 2 * s, y - 2 * s);
    Tube(cr, {0.78, 0.55, 0.3}, 2.6 * s, look);
    cairo_move_to(cr, x - 2 * s, y - 6 * s);
    cairo_line_to(cr, x + 2 * s, y - 2 * s);
    cairo_line_to(cr, x - 6 * s, y + 6 * s);
    cairo_curve_to(cr, x - 12 * s, y + 4 * s, x - 14 * s, y - 6 * s, x - 10 * s, y - 10 * s);
    cairo_close_path(cr);
    Lit(cr, {0.75, 0.78, 0.85}, look);
}

void MoveArrows(cairo_t* cr, double x, double y, double s) {
    for (int k = 0; k < 4; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Quarter turns of a single upward arrow: k = 0 has its tip at (x, y - 14s) and k = 1 at
        // (x + 14s, y). The transform is restored on each round, so the turns do not add up.
        cairo_rotate(cr, k * M_PI / 2);
        cairo_move_to(cr, -2.5 * s, 0);
        cairo_line_to(cr, -2.5 * s, -8 * s);
        cairo_line_to(cr, -6 * s, -8 * s);
        cairo_line_to(cr, 0, -14 * s);
        cairo_line_to(cr, 6 * s, -8 * s);
        cairo_line_to(cr, 2.5 * s, -8 * s);
        cairo_line_to(cr, 2.5 * s, 0);
        cairo_restore(cr);
    }
    // The path survives cairo_restore, so the four arrows have gathered into one and are painted
    // in a single step. Painting inside the loop would lay their shafts over one another at the
    // centre.
    Lit(cr, {0.45, 0.75, 0.95}, LookOf(SizeClass::Small));
}

void RemoveCross(cairo_t* cr, double x, double y, double s) {
    Ellipse(cr, x, y, 12 * s, 12 * s);
    Lit(cr, {0.9, 0.25, 0.2}, LookOf(SizeClass::Small));
    // k = 1 gives the stroke falling to the right and k = -1 the rising one. Both are stroked at
    // once, in white over the red disc.
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, x - 6 * s, y - 6 * s * k);
        cairo_line_to(cr, x + 6 * s, y + 6 * s * k);
    }
    SetColour(cr, kWhite);
    cairo_set_line_width(cr, 3 * s);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

namespace {

void Wand(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x + 12 * s, y + 12 * s);
    cairo_line_to(cr, x - 4 * s, y - 4 * s);
    Tube(cr, {0.35, 0.25, 0.45}, 2.6 * s, LookOf(SizeClass::Small));
    // The star's centre lies two units beyond the rod's end at (x - 4s, y - 4s) and is painted
    // later, so it hides the joint.
    Star(cr, x - 6 * s, y - 6 * s, 8 * s, 3.2 * s, 5, 0.3);
    Lit(cr, kSpark, LookOf(SizeClass::Small));
}

// ---- marks ----

// A round badge with a warm rim, for marks over the farm.
void Badge(cairo_t* cr, double w, double h, Rgb colour) {
    Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    Lit(cr, colour, LookOf(SizeClass::Small));
}

void Bang(cairo_t* cr, double x, double y, double s) {
    // The corner radius is half the bar's width, which makes its ends fully round. The bar ends at
    // y + 2s and the dot begins at y + 3.8s, leaving a clear gap even at small sizes.
    RoundedRect(cr, x - 2 * s, y - 9 * s, 4 * s, 11 * s, 2 * s);
    Flat(cr, {0.85, 0.1, 0.1});
    Ellipse(cr, x, y + 6 * s, 2.2 * s, 2.2 * s);
    Flat(cr, {0.85, 0.1, 0.1});
}

// Two mirrored curves run from the point at the bottom to the notch at y - 5s and back. The
// control points reach 14 units out, but the curve itself bulges only to about nine, so at s = w /
// 30 the heart is some 0.6w wide.
void Heart(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y + 10 * s);
    cairo_curve_to(cr, x - 14 * s, y, x - 10 * s, y - 10 * s, x, y - 5 * s);
    cairo_curve_to(cr, x + 10 * s, y - 10 * s, x + 14 * s, y, x, y + 10 * s);
    cairo_close_path(cr);
    Lit(cr, {0.95, 0.25, 0.35}, LookOf(SizeClass::Small));
    Shine(cr, x - 5 * s, y - 3 * s, 1.8 * s, 0.7);
}

void RodentFace(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    // The ears are painted before the head so that its ellipse covers their inner parts.
    for (int k = -1; k <= 1; k += 2) {
        Ellipse(cr, x + k * 8 * s, y - 7 * s, 5 * s, 5 * s);
        Lit(cr, {0.62, 0.55, 0.52}, look);
    }
    Ellipse(cr, x, y, 10 * s, 8 * s);
    Lit(cr, {0.66, 0.6, 0.56}, look);
    for (int k = -1; k <= 1; k += 2) Eye(cr, x + k * 4 * s, y - 1 * s, 1.8 * s, 0, 0, 0);
    Ellipse(cr, x, y + 4 * s, 1.8 * s, 1.4 * s);
    Flat(cr, {0.95, 0.5, 0.6});
}

void CatFood(cairo_t* cr, double x, double y, double s) {
    Ellipse(cr, x, y + 4 * s, 13 * s, 6 * s);  // the bowl
    Lit(cr, {0.9, 0.3, 0.3}, LookOf(SizeClass::Small));
    cairo_move_to(cr, x - 9 * s, y + 1 * s);  // a fish on it
    // The fish is one outline: along the back from the nose to the root of the tail, round the
    // tail's two corners to the root again, then back along the belly.
    cairo_curve_to(cr, x - 4 * s, y - 5 * s, x + 4 * s, y - 5 * s, x + 7 * s, y);
    cairo_line_to(cr, x + 12 * s, y - 4 * s);
    cairo_line_to(cr, x + 12 * s, y + 4 * s);
    cairo_line_to(cr, x + 7 * s, y);
    cairo_curve_to(cr, x + 4 * s, y + 4 * s, x - 4 * s, y + 4 * s, x - 9 * s, y + 1 * s);
    cairo_close_path(cr);
    Lit(cr, {0.7, 0.78, 0.88}, LookOf(SizeClass::Tiny));
    Eye(cr, x - 5 * s, y - 0.5 * s, 1 * s, 0, 0, 0);
}

ArtFamily MakeGoods() {
    ArtFamily f;
    f.name = "goods and marks";
    f.finished = true;
    f.sources = {"art_icons.cpp", "art_goods.cpp", "art_goods.h"};
    // Keeps the list of names and the table of recipes in step, so pictures should be added
    // through it. The recipe holds its own copy of the painter and outlives this function; the
    // picture's shape is ignored, as these painters work from the canvas size alone. Names must
    // differ: a repeat would be listed twice while the later painter replaces the earlier one.
    auto add = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    // The names are spelled out because they don't follow one pattern: watermelon has boxes named
    // with melon, and milk has containers named with milkcan. The crop flag decides whether the
    // carried good is shown in a crate.
    struct Named {
        const char* icon;
        const char* container;
        const char* bigContainer;
        Good good;
        bool crop;
    };
    const Named goods[] = {
        {"flower", "containerboxflower", "containerboxbigflower", Good::Flower, true},
        {"orange", "containerboxorange", "containerboxbigorange", Good::Orange, true},
        {"strawberry", "containerboxstrawberry", "containerboxbigstrawberry", Good::Strawberry,
         true},
        {"watermelon", "containerboxmelon", "containerboxbigmelon", Good::Melon, true},
        {"wheat", "containerboxwheat", "containerboxbigwheat", Good::Wheat, true},
        {"corn", "containerboxcorn", "containerboxbigcorn", Good::Corn, true},
        {"feather", "containerfeather", "containerbigfeather", Good::Feather, false},
        {"milk", "containermilkcan", "containerbigmilkcan", Good::Milk, false},
        {"wool", "containerwool", "containerbigwool", Good::Wool, false},
        {"eggs", "containereggs", "containerbigeggs", Good::Eggs, false},
        {"pie", "containerpie", "containerbigpie", Good::Pie, false},
        {"sweater", "containersweater", "containerbigsweater", Good::Sweater, false},
        {"icecream", "containericecream", "containerbigicecream", Good::IceCream, false},
    };
    // Each row yields four pictures, so the thirteen goods make 52. The wheat row gives iconwheat,
    // iconbigwheat, containerboxwheat and containerboxbigwheat.
    for (const Named& n : goods) {
        const Good g = n.good;
        const bool crop = n.crop;
        add(std::string("icon") + n.icon, [g](Canvas& c) { Icon(c, g, false); });
        add(std::string("iconbig") + n.icon, [g](Canvas& c) { Icon(c, g, true); });
        // The good is captured by value because the painter runs long after this loop and its
        // table are gone.
        const auto thing = [g](cairo_t* cr, double x, double y, double s) { Draw(cr, g, x, y, s); };
        add(n.container, [thing, crop](Canvas& c) { Carried(c, thing, crop); });
        // The big container uses the same painter as the small one; the difference in size comes
        // from the canvas it is given.
        add(n.bigContainer, [thing, crop](Canvas& c) { Carried(c, thing, crop); });
    }
    // The null thing becomes an empty function, which Carried accepts here because the crate flag
    // is set.
    add("containerbox", [](Canvas& c) { Carried(c, nullptr, true); });
    add("containerbucket", [](Canvas& c) { Carried(c, Bucket, false); });
    add("containerbroom", [](Canvas& c) { Carried(c, Broom, false); });
    add("containerpowder", [](Canvas& c) { Carried(c, PowderPouch, false); });

    add("pointershovel", [](Canvas& c) { PointerWith(c, Shovel); });
    add("pointermove", [](Canvas& c) { PointerWith(c, MoveArrows); });
    add("pointerremove", [](Canvas& c) { PointerWith(c, RemoveCross); });
    add("pointermagic", [](Canvas& c) { PointerWith(c, Wand); });
    const std::pair<const char*, Good> seeds[] = {{"pointerflower", Good::Flower},
                                                  {"pointerorange", Good::Orange},
                                                  {"pointercorn", Good::Corn},
                                                  {"pointerwheat", Good::Wheat},
                                                  {"pointerstrawberry", Good::Strawberry},
                                                  {"pointermelon", Good::Melon}};
    for (const auto& [name, crop] : seeds) {
        // The copy gives the lambda an ordinary variable to capture; capturing a structured
        // binding directly is not allowed before C++20.
        const Good g = crop;
        add(name, [g](Canvas& c) {
            PointerWith(
                c, [g](cairo_t* cr, double x, double y, double s) { SeedBag(cr, x, y, s, g); });
        });
    }

    add("iconneedwater", [](Canvas& c) {
        Drop(c.cr(), c.width() / 2.0, c.height() / 2.0 + 4, c.width() * 0.3);
        Bang(c.cr(), c.width() * 0.82, c.height() * 0.3, c.width() / 40.0);
    });
    add("iconanimalneedwater", [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width();
        Ellipse(cr, w / 2, w * 0.76, w * 0.36, w * 0.14);  // an empty bowl
        Lit(cr, {0.7, 0.5, 0.3}, LookOf(SizeClass::Small));
        Drop(cr, w / 2, w * 0.38, w * 0.2);
    });
    add("nomorepowder", [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width();
        PowderPouch(cr, w / 2, w / 2, w / 34.0);
        // At w / 88 the cross has a radius of about 0.14w, small enough to sit in the lower right
        // corner and leave the pouch readable.
        RemoveCross(cr, w * 0.74, w * 0.74, w / 88.0);
    });
    add("iconrodent", [](Canvas& c) {
        Badge(c.cr(), c.width(), c.height(), {1.0, 0.85, 0.4});
        RodentFace(c.cr(), c.width() / 2.0, c.height() / 2.0 + 2, c.width() / 34.0);
    });
    add("iconcatfood", [](Canvas& c) {
        Badge(c.cr(), c.width(), c.height(), {0.75, 0.9, 1.0});
        CatFood(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 36.0);
    });
    add("iconsheepwool", [](Canvas& c) {
        Badge(c.cr(), c.width(), c.height(), {0.75, 0.9, 0.6});
        WoolBall(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 30.0);
    });
    add("iconmelting", [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width();
        // The same pink as the ice cream in Draw, so the sign and the product match; change the
        // two together.
        Cone(cr, w * 0.44, w * 0.48, w / 30.0, {0.96, 0.62, 0.72});
        Drop(cr, w * 0.62, w * 0.78, w * 0.08);  // a drip running down
        Bang(cr, w * 0.84, w * 0.32, w / 40.0);
    });
    add("heart",
        [](Canvas& c) { Heart(c.cr(), c.width() / 2.0, c.height() / 2.0, c.width() / 30.0); });
    add("queuemark", [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width();
        Ellipse(cr, w / 2, w * 0.8, w * 0.3, w * 0.1);  // where she will go: a pin in the ground
        Flat(cr, kShadow, 0.3);
        cairo_move_to(cr, w / 2, w * 0.8);
        cairo_line_to(cr, w / 2, w * 0.35);
        Tube(cr, {0.9, 0.9, 0.92}, 1.6, LookOf(SizeClass::Tiny));
        // The head reaches from 0.1w to 0.5w and is painted after the needle, whose upper end at
        // 0.35w disappears behind it.
        Ellipse(cr, w / 2, w * 0.3, w * 0.2, w * 0.2);
        Lit(cr, {0.95, 0.35, 0.3}, LookOf(SizeClass::Small));
        Shine(cr, w * 0.44, w * 0.24, w * 0.06, 0.7);
    });
    // The green tick: on the supply sign for a good already brought, and its smaller cousin.
    const auto tick = [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width();
        // Three points make the tick: the short stroke down to (0.42w, 0.76w), then the long one
        // up to the right. All measures follow the width, so both names can share the painter.
        cairo_move_to(cr, w * 0.2, w * 0.52);
        cairo_line_to(cr, w * 0.42, w * 0.76);
        cairo_line_to(cr, w * 0.82, w * 0.22);
        Tube(cr, kLeaf, w * 0.14, LookOf(SizeClass::Small));
    };
    add("check", tick);
    add("check2", tick);
    add("infinite", [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        cairo_move_to(cr, w / 2, h / 2);
        // The right loop leaves the middle upwards and comes back to it from below, then the left
        // loop does the same. The control points at 0.3 and 0.7 of the width lie opposite each
        // other, so the line passes straight through the crossing without a kink.
        cairo_curve_to(cr, w * 0.7, h * 0.05, w * 0.95, h * 0.2, w * 0.95, h / 2);
        cairo_curve_to(cr, w * 0.95, h * 0.8, w * 0.7, h * 0.95, w / 2, h / 2);
        cairo_curve_to(cr, w * 0.3, h * 0.05, w * 0.05, h * 0.2, w * 0.05, h / 2);
        cairo_curve_to(cr, w * 0.05, h * 0.8, w * 0.3, h * 0.95, w / 2, h / 2);
        Tube(cr, {1.0, 0.85, 0.3}, h * 0.16, LookOf(SizeClass::Small));
    });
    add("supplysign", [](Canvas& c) {
        cairo_t* cr = c.cr();
        const double w = c.width(), h = c.height();
        // A cream board the wanted goods are drawn on, with a tail pointing down at the maker.
        cairo_move_to(cr, w * 0.42, h - 12);
        cairo_line_to(cr, w * 0.5, h - 2);
        cairo_line_to(cr, w * 0.58, h - 12);
        Lit(cr, kCream, LookOf(SizeClass::Small));
        // The board's lower edge is at h - 11, one pixel below the top of the tail at h - 12, so
        // the two overlap and no gap can show between them.
        RoundedRect(cr, 3, 3, w - 6, h - 14, 10);
        Lit(cr, kCream, LookOf(SizeClass::Small));
        // This cream stroke covers the band from h - 13.75 to h - 11.25, over the place where
        // board and tail meet, so they read as one piece. It is a little narrower than the tail,
        // 0.43w to 0.57w against 0.42w to 0.58w, and so stays clear of the tail's sides.
        cairo_move_to(cr, w * 0.43, h - 12.5);
        cairo_line_to(cr, w * 0.57, h - 12.5);
        SetColour(cr, kCream);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    });
    return f;
}

// Initialising this constant is what registers the family; its value is not read here, hence the
// attribute. It runs during static initialisation, when MakeGoods only builds names and function
// objects.
[[maybe_unused]] const bool kGoodsRegistered = RegisterFamily(MakeGoods());

}  // namespace

}  // namespace gen::art
