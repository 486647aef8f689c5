// Work on a field, played once over it: the magic spade digging a new bed, the seed bag
// sowing, the broom chasing a rodent off, and the plants spell's green sparkle.
//
// The field draws the digging strip 60 px right of and 55 px above its picture's middle, the
// sowing 30 px right, the broom 80 px right and 50 px up; the footprint's middle lies 9 px below
// that middle. The field leaves out its earth for the first half of the digging, when the strip
// shows the bed opening, and draws it again from half way on.
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_fields.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kEarth{0.5, 0.33, 0.19};

// A strip over several files played as one: frame k of `total`, with the footprint's middle at
// (bedX, bedY) in the frame.
Recipe Once(int first, int total, double bedX, double bedY,
            std::function<void(cairo_t*, double, double, double)> draw) {
    return [=](Canvas& c, const PictureShape& s) {
        PaintCells(c, s.frameWidth, s.frameHeight, s.frameCount,
                   [&](cairo_t* cr, const Cell& cell) {
                       draw(cr, bedX, bedY, double(first + cell.index) / (total - 1));
                   });
    };
}

// ---- digging ----

void Spade(cairo_t* cr, double x, double y, double tilt) {
    const Look look = LookOf(SizeClass::Small);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, 0, -6);
    cairo_line_to(cr, 0, -50);
    Tube(cr, {0.78, 0.55, 0.3}, 3.2, look);
    cairo_move_to(cr, -7, -52);
    cairo_line_to(cr, 7, -52);
    Tube(cr, {0.78, 0.55, 0.3}, 3, look);
    cairo_move_to(cr, -8, -8);
    cairo_line_to(cr, 8, -8);
    cairo_line_to(cr, 7, 6);
    cairo_curve_to(cr, 4, 12, -4, 12, -7, 6);
    cairo_close_path(cr);
    Lit(cr, {0.75, 0.78, 0.85}, look);
    cairo_restore(cr);
}

// Three strokes of the spade: it rises, bites into the ground and throws a clump; the bed shows
// through more with each stroke. The bed's foot lies 5 px below the frame's, so the opening
// keeps a round edge inside the frame, and from half way on the field draws its own earth in
// full, so the strip leaves the bed to it.
void Digging(cairo_t* cr, double bx, double by, double t) {
    const double grown = Ease(Ramp(t, 0.05, 0.5));
    if (t < 0.5 && grown > 0) {
        cairo_save(cr);  // the bed opening from its middle, its lowest row 1 px above the foot
        Ellipse(cr, bx, by - 5, 34 * grown, 24 * grown);
        cairo_clip(cr);
        SoilBed(cr, bx, by, false);
        cairo_restore(cr);
    }
    const double stroke = std::fmod(t * 3, 1.0);
    const int which = std::min(2, int(t * 3));
    // Where the spade bites: its blade reaches 12 px below the spot, inside the frame.
    const double spots[3][2] = {{-12, -6}, {12, 2}, {-2, 6}};
    const double sx = bx + spots[which][0], sy = by + spots[which][1];
    // Up, then down into the earth, then tipped to throw.
    const double lift =
        stroke < 0.4 ? 24 * Ease(stroke / 0.4) : 24 * (1 - Ease((stroke - 0.4) / 0.2));
    const double tilt = stroke > 0.6 ? -0.7 * Ease((stroke - 0.6) / 0.4) : 0.15;
    if (t < 0.97) Spade(cr, sx + 10, sy - lift, tilt);
    if (stroke > 0.6) {  // the clump flying off to the side, with crumbs
        const double f = (stroke - 0.6) / 0.4;
        for (int k = 0; k < 4; ++k) {
            const double cx = sx + 14 + 40 * f + k * 5, cy = sy - 30 * f * (1 - f) * 4 + k * 3;
            Ellipse(cr, cx, cy, 4 - k * 0.6, 3 - k * 0.4);
            Lit(cr, kEarth, LookOf(SizeClass::Tiny));
        }
    }
    for (int k = 0; k < 6; ++k) {  // sparkles of the spell that works the spade
        const double a = t * 9 + k;
        Star(cr, sx + 10 + 16 * std::cos(a), sy - 40 - lift + 10 * std::sin(a * 1.3), 2.4, 0.8, 4,
             a);
        Flat(cr, kSpark, 0.3 + 0.5 * (1 - t));  // still glinting as the spell lets go
    }
}

// ---- sowing ----

// The seed bag tips over the bed and the seeds fall in arcs onto the four places.
void Sowing(cairo_t* cr, double bx, double by, double t) {
    const Look look = LookOf(SizeClass::Small);
    const double tip = 0.9 * std::sin(M_PI * Ramp(t, 0, 0.9));
    const double bagX = bx + 40, bagY = by - 30;
    const double spots[4][2] = {{-13, -11}, {13, -11}, {-13, 11}, {13, 11}};
    for (int k = 0; k < 12; ++k) {  // seeds on the way, each falling in its own time
        const double start = 0.08 + k * 0.055, f = Ramp(t, start, start + 0.3);
        if (f <= 0 || f >= 1) continue;
        const auto& to = spots[k % 4];
        const double x = bagX - 8 + (bx + to[0] - bagX + 8) * f;
        const double y = bagY + 6 + (by + to[1] - bagY - 6) * f - 22 * std::sin(M_PI * f);
        Ellipse(cr, x, y, 1.8, 1.3);
        Lit(cr, {0.95, 0.85, 0.55}, LookOf(SizeClass::Tiny));
    }
    for (int k = 0; k < 4; ++k) {  // seeds already down
        if (t < 0.38 + k * 0.14) continue;
        Ellipse(cr, bx + spots[k][0], by + spots[k][1] + 1, 2.2, 1.4);
        Lit(cr, {0.95, 0.85, 0.55}, LookOf(SizeClass::Tiny));
    }
    cairo_save(cr);
    cairo_translate(cr, bagX, bagY);
    cairo_rotate(cr, -tip);
    cairo_move_to(cr, -10, -12);
    cairo_curve_to(cr, -14, 0, -12, 12, 0, 13);
    cairo_curve_to(cr, 12, 12, 14, 0, 10, -12);
    cairo_curve_to(cr, 4, -9, -4, -9, -10, -12);
    cairo_close_path(cr);
    Lit(cr, {0.86, 0.76, 0.55}, look);
    cairo_move_to(cr, -7, -8);
    cairo_line_to(cr, 7, -8);
    Tube(cr, {0.7, 0.3, 0.2}, 1.6, look);
    cairo_restore(cr);
}

// ---- sweeping ----

// The broom swats to and fro over the bed, raising dust, to chase a rodent off the field.
void Sweeping(cairo_t* cr, double bx, double by, double t) {
    const Look look = LookOf(SizeClass::Small);
    const double sweep = std::sin(2 * M_PI * 3 * t);
    const double hx = bx + 28 * sweep, hy = by + 8;
    cairo_move_to(cr, hx + 30, hy - 70);  // the handle, held from above by the spell
    cairo_line_to(cr, hx, hy - 8);
    Tube(cr, {0.85, 0.66, 0.4}, 3, look);
    cairo_move_to(cr, hx - 4, hy - 10);
    cairo_line_to(cr, hx + 4, hy - 10);
    cairo_line_to(cr, hx + 10, hy + 8);
    cairo_line_to(cr, hx - 10, hy + 8);
    cairo_close_path(cr);
    Lit(cr, {0.95, 0.8, 0.35}, look);
    for (int k = 0; k < 4; ++k) {  // dust kicked up behind the stroke
        const double f = std::fmod(t * 6 + k / 4.0, 1.0);
        Ellipse(cr, hx - sweep * (8 + 20 * f), hy + 4 - 14 * f, 4 + 6 * f, 3 + 4 * f);
        Flat(cr, {0.8, 0.72, 0.58}, 0.5 * (1 - f) * (t < 0.95 ? 1 : 0));
    }
}

// ---- the plants spell ----

// Green light swirls up round the field and bursts into sparkles and leaves.
void PlantSpell(cairo_t* cr, double bx, double by, double t) {
    const double rise = Ease(Ramp(t, 0, 0.8)), fade = 1 - Ramp(t, 0.7, 1.0);
    for (int k = 0; k < 10; ++k) {
        const double a = k * 2 * M_PI / 10 + t * 5;
        const double r = 30 * (1 - 0.5 * rise);
        const double x = bx + r * std::cos(a),
                     y = by + 10 - 60 * rise * (0.5 + 0.05 * k) + r * 0.35 * std::sin(a);
        Star(cr, x, y, 3.2, 1.1, 4, a);
        Flat(cr, k % 2 ? Rgb{0.6, 1.0, 0.5} : kSpark, 0.95 * fade);
    }
    for (int k = 0; k < 4; ++k) {  // leaves spinning upward
        const double a = k * M_PI / 2 + t * 7;
        const double x = bx + 18 * std::cos(a), y = by - 50 * rise + 6 * std::sin(a);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        Ellipse(cr, 0, 0, 5, 2.4);
        cairo_restore(cr);
        Lit(cr, kLeaf, LookOf(SizeClass::Tiny));
    }
    cairo_pattern_t* glow = cairo_pattern_create_radial(bx, by, 2, bx, by, 40);
    cairo_pattern_add_color_stop_rgba(glow, 0, 0.7, 1.0, 0.5, 0.5 * fade);
    cairo_pattern_add_color_stop_rgba(glow, 1, 0.7, 1.0, 0.5, 0);
    Ellipse(cr, bx, by, 40, 22);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

ArtFamily MakeFieldWork() {
    ArtFamily f;
    f.name = "field work";
    f.finished = true;
    f.sources = {"art_fieldwork.cpp", "art_fields.cpp", "art_fields.h"};
    auto strip = [&](const std::string& name, Recipe recipe) {
        f.names.push_back(name);
        f.recipes[name] = std::move(recipe);
    };
    // The frames' sizes put the footprint's middle at (62, 148) for the digging, (27, 57) for
    // the sowing and (35, 143) for the broom.
    const int dig[] = {0, 24, 30, 36};
    for (int i = 0; i < 4; ++i) {
        strip("animdigging" + std::to_string(i + 1) + ".png",
              Once(dig[i], 41, 244 / 2 - 60, 168 / 2 + 55 + 9, Digging));
    }
    for (int i = 0; i < 4; ++i) {
        strip("animsowing" + std::to_string(i + 1) + ".png",
              Once(20 * i, 61, 114 / 2 - 30, 96 / 2 + 9, Sowing));
    }
    const int broom[] = {0, 24, 30};
    for (int i = 0; i < 3; ++i) {
        strip("animbroom" + std::to_string(i + 1) + ".png",
              Once(broom[i], 31, 230 / 2 - 80, 168 / 2 + 50 + 9, Sweeping));
    }
    strip("animplantspell1.png", Once(0, 40, 49, 66, PlantSpell));
    strip("animplantspell2.png", Once(25, 40, 49, 66, PlantSpell));
    return f;
}

[[maybe_unused]] const bool kFieldWorkRegistered = RegisterFamily(MakeFieldWork());

}  // namespace

}  // namespace gen::art
