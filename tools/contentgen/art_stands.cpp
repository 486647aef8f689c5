// The supply stands: the well with its idle sway and its bucket drawn up, the stack of crates and
// its shake, the broom stand and the jar of magic powder.
//
// Each is drawn round the base its walk mask blocks, given as offsets from the object's point:
// the well's stone ring at (-1, 9), 66 x 38; the crates at (0, 12), 64 x 36; the broom stand's
// foot at (0, 38), 36 x 20; the jar at (-1, -7), 38 x 28. The pictures are drawn where the game
// puts them: the well's loops at (10, -8) and (18, -6), the crates and their shake (offset
// (12, -8)) at the point, the broom stand at (8, 5), the jar at (8, -25).
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kStone{0.66, 0.64, 0.6};
const Rgb kPlank{0.76, 0.5, 0.27};
const Rgb kWater{0.35, 0.62, 0.92};
const Rgb kRope{0.8, 0.7, 0.48};

// ---- the well ----

// The well with its base centred on (bx, by): a ring of stones, a little roof on two posts, the
// crank and the bucket hanging `drop` px below the crank (0 at the top), swinging by `sway`.
void Well(cairo_t* cr, double bx, double by, double drop, double sway, double crank, bool full,
          double glint) {
    const Look look = LookOf(SizeClass::Medium);
    GroundShadow(cr, bx + 2, by + 16, 36, 8);
    const double rx = 33, ry = 12, top = by - 4, wallH = 20;
    // The wall: front face, then the rim seen from above with the water inside.
    cairo_move_to(cr, bx - rx, top);
    cairo_line_to(cr, bx - rx, top + wallH);
    cairo_curve_to(cr, bx - rx, top + wallH + ry * 1.3, bx + rx, top + wallH + ry * 1.3, bx + rx,
                   top + wallH);
    cairo_line_to(cr, bx + rx, top);
    cairo_close_path(cr);
    cairo_path_t* wall = cairo_copy_path(cr);
    Lit(cr, kStone, look);
    cairo_save(cr);
    cairo_append_path(cr, wall);
    cairo_clip(cr);
    cairo_path_destroy(wall);
    for (int row = 0; row < 2; ++row) {  // stone courses
        const double y = top + 7 + row * 8;
        for (int k = 0; k < 6; ++k) {
            const double x = bx - rx + 4 + k * 11 + (row % 2) * 5;
            RoundedRect(cr, x, y, 9, 6, 2);
            LitFill(cr, Lighter(kStone, 0.12 - 0.08 * (k % 2)), look);
        }
    }
    cairo_restore(cr);
    Ellipse(cr, bx, top, rx, ry);
    Lit(cr, Lighter(kStone, 0.15), look);
    Ellipse(cr, bx, top + 1, rx - 6, ry - 4);
    Lit(cr, Darker(kWater, 0.35), look);
    Ellipse(cr, bx - 8 + glint * 10, top, 6, 1.5);
    Flat(cr, {1, 1, 1}, 0.6);
    // The posts and the roof.
    for (double x : {bx - rx + 3, bx + rx - 3}) {
        cairo_rectangle(cr, x - 2.5, top - 38, 5, 40);
        Lit(cr, kPlank, look);
    }
    cairo_move_to(cr, bx - rx - 8, top - 34);
    cairo_line_to(cr, bx, top - 52);
    cairo_line_to(cr, bx + rx + 8, top - 34);
    cairo_line_to(cr, bx + rx + 4, top - 29);
    cairo_line_to(cr, bx - rx - 4, top - 29);
    cairo_close_path(cr);
    Lit(cr, {0.78, 0.26, 0.2}, look);
    // The axle with its crank handle.
    cairo_move_to(cr, bx - rx + 3, top - 22);
    cairo_line_to(cr, bx + rx - 3, top - 22);
    Tube(cr, Darker(kPlank, 0.1), 4, look);
    const double hx = bx + rx + 4 + 5 * std::cos(crank), hy = top - 22 + 5 * std::sin(crank);
    cairo_move_to(cr, bx + rx - 3, top - 22);
    cairo_line_to(cr, hx, hy);
    Tube(cr, {0.4, 0.38, 0.36}, 1.6, look);
    // The rope and the bucket.
    const double bucketX = bx + sway, bucketY = top - 18 + drop;
    cairo_move_to(cr, bx, top - 22);
    cairo_line_to(cr, bucketX, bucketY);
    SetColour(cr, kRope);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (bucketY < top + 2) {  // once lower it is inside the well
        cairo_move_to(cr, bucketX - 7, bucketY);
        cairo_line_to(cr, bucketX + 7, bucketY);
        cairo_line_to(cr, bucketX + 5, bucketY + 11);
        cairo_line_to(cr, bucketX - 5, bucketY + 11);
        cairo_close_path(cr);
        Lit(cr, {0.6, 0.42, 0.25}, look);
        if (full) {
            Ellipse(cr, bucketX, bucketY + 0.5, 6, 1.8);
            Flat(cr, kWater);
        }
    }
}

// Idle: the bucket sways a little and the water glints, a loop of eight frames over two strips.
void WellIdle(Canvas& c, const PictureShape& s, int first) {
    PaintCells(c, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& cell) {
        const double phase = (first + cell.index) / 8.0;
        Well(cr, 53, 63, 0, 2.5 * std::sin(2 * M_PI * phase), 0.6, false,
             0.5 + 0.5 * std::sin(2 * M_PI * phase));
    });
}

// Drawing water: the crank turns the bucket down into the well and up again full; the last
// frame holds it up.
void WellDraw(Canvas& c, const PictureShape& s, int first) {
    PaintCells(c, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& cell) {
        const double t = std::min(1.0, (first + cell.index) / 15.0);
        const double drop = 34 * std::sin(M_PI * t);
        Well(cr, 54, 63, drop, 0, 0.6 + 4 * M_PI * t, t > 0.5, t);
    });
}

// ---- the crates ----

// Three crates stacked on the base centred at (bx, by), tilted by `tilt` radians about it.
void Crates(cairo_t* cr, double bx, double by, double tilt, double hop) {
    const Look look = LookOf(SizeClass::Medium);
    GroundShadow(cr, bx, by + 14, 36, 8);
    cairo_save(cr);
    cairo_translate(cr, bx, by + 18 - hop);
    cairo_rotate(cr, tilt);
    auto crate = [&](double x, double y, double w, double h) {
        cairo_rectangle(cr, x, y, w, h);
        Lit(cr, kPlank, look);
        for (int k = 1; k < 3; ++k) {  // slats
            cairo_move_to(cr, x + 2, y + h * k / 3);
            cairo_line_to(cr, x + w - 2, y + h * k / 3);
        }
        SetColour(cr, Darker(kPlank, 0.4), 0.7);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 3, y + 3);  // the brace
        cairo_line_to(cr, x + w - 3, y + h - 3);
        Tube(cr, Lighter(kPlank, 0.15), 2, look);
    };
    crate(-34, -30, 34, 30);
    crate(2, -30, 32, 30);
    crate(-18, -58, 34, 28);
    cairo_restore(cr);
}

void CratesStill(Canvas& c) {
    Crates(c.cr(), 55, 60, 0, 0);
}

// The shake when a crop lands in them: a quick rock left and right, back to rest.
void CratesShake(Canvas& c, const PictureShape& s) {
    PaintCells(c, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& cell) {
        const double tilts[] = {0.0, 0.06, -0.05, 0.02};
        const double hops[] = {0, 2.5, 1.5, 0.5};
        Crates(cr, 36, 62, tilts[cell.index % 4], hops[cell.index % 4]);
    });
}

// ---- the broom stand ----

void BroomStand(Canvas& c) {
    cairo_t* cr = c.cr();
    const Look look = LookOf(SizeClass::Medium);
    const double bx = 32, by = 88;  // the foot's middle
    GroundShadow(cr, bx, by + 4, 20, 6);
    RoundedRect(cr, bx - 20, by - 6, 40, 10, 3);  // the foot plank
    Lit(cr, kPlank, look);
    cairo_move_to(cr, bx, by - 4);  // the upright and the rail the brooms lean on
    cairo_line_to(cr, bx, by - 80);
    Tube(cr, Darker(kPlank, 0.05), 4, look);
    cairo_move_to(cr, bx - 18, by - 70);
    cairo_line_to(cr, bx + 18, by - 70);
    Tube(cr, Darker(kPlank, 0.05), 3, look);
    for (int k = -1; k <= 1; k += 2) {  // two brooms, bristles down
        const double x = bx + k * 11;
        cairo_move_to(cr, x + k * 4, by - 86);
        cairo_line_to(cr, x, by - 22);
        Tube(cr, {0.85, 0.66, 0.4}, 2.6, look);
        cairo_move_to(cr, x - 3, by - 24);
        cairo_line_to(cr, x + 3, by - 24);
        cairo_line_to(cr, x + 8, by - 2);
        cairo_line_to(cr, x - 8, by - 2);
        cairo_close_path(cr);
        Lit(cr, {0.95, 0.8, 0.35}, look);
        cairo_move_to(cr, x - 4, by - 18);
        cairo_line_to(cr, x + 4, by - 18);
        Tube(cr, {0.78, 0.25, 0.2}, 1.6, look);
    }
}

// ---- the powder jar ----

void PowderJar(Canvas& c) {
    cairo_t* cr = c.cr();
    const Look look = LookOf(SizeClass::Medium);
    const double bx = 26, by = 58;  // the base's middle
    GroundShadow(cr, bx, by + 8, 19, 6);
    cairo_move_to(cr, bx - 12, by - 46);  // the jar: neck, shoulders, belly
    cairo_line_to(cr, bx + 12, by - 46);
    cairo_curve_to(cr, bx + 12, by - 38, bx + 19, by - 36, bx + 19, by - 22);
    cairo_line_to(cr, bx + 19, by + 2);
    cairo_curve_to(cr, bx + 19, by + 10, bx - 19, by + 10, bx - 19, by + 2);
    cairo_line_to(cr, bx - 19, by - 22);
    cairo_curve_to(cr, bx - 19, by - 36, bx - 12, by - 38, bx - 12, by - 46);
    cairo_close_path(cr);
    cairo_path_t* jar = cairo_copy_path(cr);
    Lit(cr, {0.75, 0.85, 0.92}, look);
    // The powder inside, glowing, up to two thirds.
    cairo_save(cr);
    cairo_append_path(cr, jar);
    cairo_clip(cr);
    cairo_rectangle(cr, bx - 20, by - 24, 40, 40);
    LitFill(cr, kMagic, look);
    cairo_restore(cr);
    cairo_append_path(cr, jar);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, look.outline);
    cairo_stroke(cr);
    cairo_path_destroy(jar);
    cairo_move_to(cr, bx - 12, by - 4);  // a label band
    cairo_line_to(cr, bx + 12, by - 4);
    Tube(cr, kCream, 5, look);
    Star(cr, bx, by - 4, 3.5, 1.4, 5, 0);
    Flat(cr, kMagic);
    RoundedRect(cr, bx - 10, by - 54, 20, 9, 3);  // the cork
    Lit(cr, {0.72, 0.5, 0.3}, look);
    Shine(cr, bx - 11, by - 26, 3, 0.7);
    for (const auto& p : {std::array<double, 3>{bx + 14, by - 52, 3.5},
                          {bx - 16, by - 40, 2.5},
                          {bx + 20, by - 30, 2.5}}) {
        Star(cr, p[0], p[1], p[2], p[2] * 0.35, 4, 0);
        Flat(cr, kSpark);
    }
}

ArtFamily MakeStands() {
    ArtFamily f;
    f.name = "supply stands";
    f.finished = true;
    f.sources = {"art_stands.cpp"};
    auto still = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    auto strip = [&](const std::string& name, Recipe recipe) {
        f.names.push_back(name);
        f.recipes[name] = std::move(recipe);
    };
    // The well as it stands, for carrying and its place: its base centred at (63, 74).
    still("objwell", [](Canvas& c) { Well(c.cr(), 63, 74, 0, 0, 0.6, false, 0.5); });
    strip("objwellanimnormal1.png", [](Canvas& c, const PictureShape& s) { WellIdle(c, s, 0); });
    strip("objwellanimnormal2.png", [](Canvas& c, const PictureShape& s) { WellIdle(c, s, 4); });
    strip("objwellanimgetwater1.png", [](Canvas& c, const PictureShape& s) { WellDraw(c, s, 0); });
    strip("objwellanimgetwater2.png", [](Canvas& c, const PictureShape& s) { WellDraw(c, s, 15); });
    still("objcrates", CratesStill);
    strip("objcratesanimshake1.png", CratesShake);
    still("objbroom", BroomStand);
    still("objpowder", PowderJar);
    return f;
}

[[maybe_unused]] const bool kStandsRegistered = RegisterFamily(MakeStands());

}  // namespace

}  // namespace gen::art
