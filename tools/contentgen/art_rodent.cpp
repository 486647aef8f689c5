// The rodent that runs in along a crop row: a grey-brown field mouse in a scurrying bound,
// seen from the side. Its feet stand on the frame's bottom row, the row it runs along.
#include <cmath>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr Rgb kMouse{0.58, 0.50, 0.44};
constexpr Rgb kMouseBelly{0.90, 0.84, 0.76};
constexpr Rgb kMouseSkin{0.95, 0.66, 0.66};

// One frame of the run, facing right (dir 1) or left (-1), at phase 0..1 of the bound.
void Mouse(cairo_t* cr, double gx, double gy, double dir, double phase) {
    const Look look = LookOf(SizeClass::Small);
    const double a = 2 * M_PI * phase;
    const double stretch = std::cos(a);  // out in the leap, gathered on landing
    const double rise = 2.2 * std::pow(std::sin(a), 2);
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    // Drawn with x along its facing; the light keeps to the top left because only positions
    // are mirrored, never the gradients' own direction.
    auto X = [dir](double x) { return x * dir; };
    GroundShadow(cr, X(-2), -2.5, 20, 2.5);
    const double by = -9 - rise, bodyLen = 15 + 3 * stretch;
    // The tail: a long pink curve that trails and waves.
    cairo_move_to(cr, X(-bodyLen + 2), by + 1);
    cairo_curve_to(cr, X(-bodyLen - 8), by - 4 + 4 * std::sin(a), X(-bodyLen - 16),
                   by + 4 - 3 * std::sin(a + 1), X(-bodyLen - 22), by - 2 + 2 * std::sin(a + 2));
    Tube(cr, kMouseSkin, 1.6, look);
    // Legs: the hind pair pushes as the front pair reaches, planted while on the ground.
    auto leg = [&](double hipX, double swing, bool far) {
        const double q = std::fmod(phase + swing + 1, 1.0);
        const double down = q < 0.45;
        const double footX = hipX + (down ? 5 - 10 * q / 0.45 : -5 + 10 * Ease((q - 0.45) / 0.55));
        const double footY = down ? -1.2 : -1.2 - 3 * std::sin(M_PI * (q - 0.45) / 0.55);
        cairo_move_to(cr, X(hipX), by + 3);
        cairo_line_to(cr, X(footX), footY);
        Tube(cr, far ? Darker(kMouse, 0.2) : Darker(kMouse, 0.05), 2.6, look);
        Ellipse(cr, X(footX + 1), footY + 0.2, 2.0, 1.0);
        Flat(cr, kMouseSkin);
    };
    leg(-bodyLen + 5, 0.55, true);
    leg(bodyLen - 6, 0.05, true);
    // The body and the head.
    Ellipse(cr, X(-1), by, bodyLen, 7.5 - 1.2 * stretch);
    Lit(cr, kMouse, look);
    Ellipse(cr, X(1), by + 3.5, bodyLen * 0.7, 3.2);
    LitFill(cr, kMouseBelly, look);
    leg(-bodyLen + 7, 0.5, false);
    leg(bodyLen - 4, 0.0, false);
    const double hx = bodyLen + 3, hy = by - 2 + 0.8 * std::sin(a);
    Ellipse(cr, X(hx - 5), hy - 6, 4.2, 4.6);  // the ear
    Lit(cr, kMouse, look);
    Ellipse(cr, X(hx - 5), hy - 6, 2.4, 2.8);
    Flat(cr, kMouseSkin);
    cairo_move_to(cr, X(hx - 7), hy - 5);
    cairo_curve_to(cr, X(hx + 2), hy - 6, X(hx + 8), hy + 1, X(hx + 9.5), hy + 1.5);
    cairo_curve_to(cr, X(hx + 6), hy + 4.5, X(hx - 2), hy + 5, X(hx - 7), hy + 3);
    cairo_close_path(cr);
    Lit(cr, kMouse, look);
    Ellipse(cr, X(hx + 9.5), hy + 1.3, 1.5, 1.3);  // the nose
    Flat(cr, kMouseSkin);
    Eye(cr, X(hx + 1.5), hy - 1, 1.6, 0, dir * 0.6, 0);
    for (int k = -1; k <= 1; ++k) {  // whiskers
        cairo_move_to(cr, X(hx + 8), hy + 1.5);
        cairo_line_to(cr, X(hx + 14), hy + 0.5 + k * 2.2);
    }
    SetColour(cr, kInk, 0.6);
    cairo_set_line_width(cr, 0.6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Recipe Run(double dir) {
    return [dir](Canvas& canvas, const PictureShape& s) {
        PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount,
                   [&](cairo_t* cr, const Cell& c) {
                       Mouse(cr, c.width / 2.0 + dir * 6, c.height, dir, double(c.index) / c.count);
                   });
    };
}

ArtFamily MakeRodent() {
    ArtFamily f;
    f.name = "rodent";
    f.finished = true;
    f.sources = {"art_rodent.cpp"};
    f.prefixes = {"rodentanim"};
    f.recipes["rodentanimrunleft1.png"] = Run(-1);
    f.recipes["rodentanimrunright1.png"] = Run(1);
    return f;
}

[[maybe_unused]] const bool kRodentRegistered = RegisterFamily(MakeRodent());

}  // namespace

}  // namespace gen::art
