/*
 * Paints pieces of landscape onto a cairo context, each covering what is already there, so a scene
 * has to be built from back to front: sky, hills, then what stands on them. Within a piece the
 * same order hides the joins, as the roof hides the chimney's foot. The hour reaches the sky
 * through a table of gradients, and the hills and the house through a shared tint. Trees, clouds,
 * fences and blossoms are drawn untinted whatever the hour.
 */
#include "tools/contentgen/art_scenery.h"

#include <cmath>
#include <cstddef>

namespace gen::art {

namespace {

struct SkyColours {
    Rgb top, horizon;
};

SkyColours SkyOf(Daylight when) {
    switch (when) {
        case Daylight::Morning:
            return {{0.50, 0.74, 0.95}, {0.99, 0.90, 0.72}};
        case Daylight::Noon:
            return {{0.36, 0.64, 0.94}, {0.80, 0.92, 0.98}};
        case Daylight::Dusk:
            return {{0.42, 0.30, 0.58}, {0.99, 0.62, 0.36}};
        // Night leaves the switch for the return below it, so a value outside the four named hours
        // also gets the night sky.
        case Daylight::Night:
            break;
    }
    return {{0.07, 0.09, 0.24}, {0.22, 0.24, 0.46}};
}

// How the light of the hour tints the land: full colour by day, warm at dusk, blue at night.
Rgb Tinted(Rgb c, Daylight when) {
    switch (when) {
        case Daylight::Morning:
        case Daylight::Noon:
            return c;
        case Daylight::Dusk:
            return Mix(c, {0.85, 0.45, 0.35}, 0.25);
        case Daylight::Night:
            break;
    }
    // Blended toward blue before it is darkened, so the darkening acts on the blue as well.
    return Darker(Mix(c, {0.20, 0.25, 0.50}, 0.45), 0.35);
}

// Round puffs filled as one shape: inked as a whole first, then filled, so no outline runs
// through the inside where the puffs overlap.
template <std::size_t N>
void Puffs(cairo_t* cr, const double (&puffs)[N][3], double x, double y, double s, Rgb colour,
           const Look& look) {
    for (int pass = 0; pass < 2; ++pass) {
        // The ink pass adds the outline width unscaled by s, so the rim is as thick on a small
        // tree as on a large one. With s = 0.5 and an outline of 2, a puff of 14 is inked at
        // radius 9 and filled at 7.
        const double grow = pass == 0 ? look.outline : 0;
        for (const auto& p : puffs) {
            // Without a new sub-path cairo would join each arc to the end of the one before with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s + grow, 0, 2 * M_PI);
        }
        // The arcs all turn the same way, so the winding rule counts overlaps as inside; even-odd
        // would leave holes there.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        if (pass == 0) {
            Flat(cr, kInk);
        } else {
            LitFill(cr, colour, look);
        }
    }
}

}  // namespace

void Sky(cairo_t* cr, double x, double y, double w, double h, Daylight when) {
    const SkyColours s = SkyOf(when);
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, y, y + h, s.top, s.horizon);
    cairo_new_path(cr);
}

void Hills(cairo_t* cr, double x, double w, double horizon, double bottom, int seed, Daylight when,
           const Look& look) {
    const Rgb rows[] = {{0.62, 0.80, 0.52}, {0.52, 0.76, 0.34}, kGrass};
    const double depth = bottom - horizon;
    for (int row = 0; row < 3; ++row) {
        // With a depth of 100 the rows lie 2, 18 and 34 below the horizon and swing by at most 10,
        // 8 and 6. The far row can therefore dip to 12 below the horizon, and the sky must be
        // painted at least that far down.
        const double top = horizon + depth * (0.02 + 0.16 * row);
        const double rise = depth * (0.10 - 0.02 * row);
        // Seeds five apart share this wave count, but the phase still tells their hills apart.
        const double wave = 1.7 + 0.9 * row + 0.37 * (seed % 5);
        const double phase = seed * 1.3 + row * 2.1;
        // The shape overshoots the area by 2 at the sides and bottom, so its closing edges fall
        // outside.
        cairo_move_to(cr, x - 2, bottom + 2);
        const int steps = 48;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            const double y = top + rise * (0.6 * std::sin(t * wave * M_PI + phase) +
                                           0.4 * std::sin(t * wave * 2.3 * M_PI + phase * 0.7));
            cairo_line_to(cr, x - 2 + t * (w + 4), y);
        }
        cairo_line_to(cr, x + w + 2, bottom + 2);
        cairo_close_path(cr);
        Look soft = look;
        soft.outline = row == 0 ? look.outline * 0.6 : look.outline;
        Lit(cr, Tinted(rows[row], when), soft);
    }
}

void Tree(cairo_t* cr, double x, double groundY, double s, Rgb crown, const Look& look) {
    GroundShadow(cr, x + 4 * s, groundY, 20 * s, 4 * s, 0.22);
    cairo_move_to(cr, x - 5 * s, groundY);
    cairo_line_to(cr, x - 3 * s, groundY - 26 * s);
    cairo_line_to(cr, x + 3 * s, groundY - 26 * s);
    cairo_line_to(cr, x + 5 * s, groundY);
    cairo_close_path(cr);
    Lit(cr, Darker(kWood, 0.25), look);
    // The lowest puffs reach down to 20 * s above the ground (34 - 14), while the trunk ends at 26
    // * s, so the crown hides its cut top.
    const double puffs[][3] = {{-12, -34, 14}, {12, -36, 14}, {0, -48, 17}, {-4, -32, 12}};
    Puffs(cr, puffs, x, groundY, s, crown, look);
    Shine(cr, x - 6 * s, groundY - 54 * s, 5 * s, 0.35);
}

void Cloud(cairo_t* cr, double x, double y, double s, Rgb colour, const Look& look) {
    const double puffs[][3] = {{-28, 4, 18}, {0, -8, 26}, {26, 2, 20}, {10, 10, 16}, {-12, 10, 16}};
    Look soft = look;
    soft.outline *= 0.7;
    Puffs(cr, puffs, x, y, s, colour, soft);
}

void House(cairo_t* cr, double cx, double groundY, double s, bool windowsLit, const Look& look) {
    const double w = 120 * s, h = 70 * s;
    const double x0 = cx - w / 2, top = groundY - h;
    // Lit windows mean night: the house itself stands in the night's blue.
    const Daylight when = windowsLit ? Daylight::Night : Daylight::Noon;
    GroundShadow(cr, cx + 6 * s, groundY, w * 0.6, 6 * s, 0.25);
    // The chimney behind the roof.
    cairo_rectangle(cr, cx + w * 0.22, top - 52 * s, 14 * s, 36 * s);
    // The chimney's foot, 16 * s above the walls, lies below the roof's slope, so the roof drawn
    // later covers it.
    Lit(cr, Tinted({0.72, 0.36, 0.28}, when), look);
    // The walls, white-washed with a timber frame.
    cairo_rectangle(cr, x0, top, w, h);
    Lit(cr, Tinted({0.97, 0.92, 0.80}, when), look);
    // The roof.
    cairo_move_to(cr, x0 - 12 * s, top + 4 * s);
    cairo_line_to(cr, cx, top - 48 * s);
    cairo_line_to(cr, x0 + w + 12 * s, top + 4 * s);
    cairo_close_path(cr);
    Lit(cr, Tinted({0.80, 0.26, 0.20}, when), look);
    for (int i = 1; i < 4; ++i) {  // rows of tiles
        // Width and height grow by the same t, so each row ends exactly on the slopes: at t = 0.5
        // it reaches 36 * s either side, 22 * s above the walls.
        const double t = i / 4.0;
        cairo_move_to(cr, cx - (w / 2 + 12 * s) * t, top - 48 * s + 52 * s * t);
        cairo_line_to(cr, cx + (w / 2 + 12 * s) * t, top - 48 * s + 52 * s * t);
    }
    SetColour(cr, Darker(Tinted({0.80, 0.26, 0.20}, when), 0.35));
    cairo_set_line_width(cr, look.outline * 0.7);
    cairo_stroke(cr);
    // The door and two windows.
    RoundedRect(cr, cx - 12 * s, groundY - 40 * s, 24 * s, 40 * s, 4 * s);
    Lit(cr, Tinted(kWood, when), look);
    Ellipse(cr, cx + 7 * s, groundY - 20 * s, 2 * s, 2 * s);
    Flat(cr, kSpark);
    // The glass skips the tint, so lit windows stay bright against the night-blue walls.
    const Rgb glass = windowsLit ? Rgb{1.0, 0.86, 0.40} : Rgb{0.55, 0.78, 0.95};
    for (int side = -1; side <= 1; side += 2) {
        const double wx = cx + side * w * 0.32;
        cairo_rectangle(cr, wx - 12 * s, top + 16 * s, 24 * s, 22 * s);
        Lit(cr, glass, look);
        cairo_move_to(cr, wx, top + 16 * s);
        cairo_line_to(cr, wx, top + 38 * s);
        cairo_move_to(cr, wx - 12 * s, top + 27 * s);
        cairo_line_to(cr, wx + 12 * s, top + 27 * s);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, look.outline * 0.8);
        cairo_stroke(cr);
        if (!windowsLit) Shine(cr, wx - 6 * s, top + 21 * s, 3 * s, 0.5);
    }
}

void Fence(cairo_t* cr, double x0, double x1, double groundY, double s, const Look& look) {
    for (int rail = 0; rail < 2; ++rail) {
        const double y = groundY - (10 + 11 * rail) * s;
        cairo_rectangle(cr, x0, y - 2.5 * s, x1 - x0, 5 * s);
        Lit(cr, kWood, look);
    }
    // Posts come after the rails to cover them. The step is 26 * s, so s must be above zero for
    // the loop to end. From 0 to 100 at s = 1 they stand at 6, 32, 58 and 84.
    for (double x = x0 + 6 * s; x < x1; x += 26 * s) {
        cairo_move_to(cr, x - 3.5 * s, groundY);
        cairo_line_to(cr, x - 3.5 * s, groundY - 24 * s);
        cairo_line_to(cr, x, groundY - 29 * s);
        cairo_line_to(cr, x + 3.5 * s, groundY - 24 * s);
        cairo_line_to(cr, x + 3.5 * s, groundY);
        cairo_close_path(cr);
        Lit(cr, Lighter(kWood, 0.1), look);
    }
}

void Blossom(cairo_t* cr, double x, double y, double r, Rgb petals) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        // r is the distance to the petals' centres, so the flower spreads wider than r.
        Ellipse(cr, x + r * std::cos(a), y + r * std::sin(a), r * 0.7, r * 0.7);
        Flat(cr, petals);
    }
    Ellipse(cr, x, y, r * 0.55, r * 0.55);
    Flat(cr, kSpark);
}

}  // namespace gen::art
