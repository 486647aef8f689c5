/*
 * Draws small farm goods as stacks of cairo shapes: a function traces an outline from offsets
 * multiplied by its scale, passes it to a style helper such as Lit or Tube, or strokes it with its
 * own colour and width, and goes on to the next shape. Later shapes cover earlier ones, so the
 * order of the blocks is the order of depth, back to front. Nothing is kept between calls except
 * in the cairo context, which is not saved or restored here, so a colour or line width set for a
 * stroke can outlast the call.
 */
#include "tools/contentgen/art_goods.h"

#include <cmath>

#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {
const Rgb kMilk{0.97, 0.97, 0.95};
}  // namespace

void Cone(cairo_t* cr, double x, double y, double s, Rgb scoop) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - 6 * s, y - 4 * s);
    cairo_line_to(cr, x + 6 * s, y - 4 * s);
    cairo_line_to(cr, x, y + 10 * s);
    cairo_close_path(cr);
    Lit(cr, {0.9, 0.7, 0.4}, look);
    // The scoop reaches down to y - s, 3 s below the wafer's top edge, so it hides that edge and
    // no gap shows between them.
    Ellipse(cr, x, y - 7 * s, 7 * s, 6 * s);
    Lit(cr, scoop, look);
    Shine(cr, x - 2.5 * s, y - 9 * s, 1.8 * s, 0.6);
}

void Pie(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    Ellipse(cr, x, y, 13 * s, 6 * s);
    Lit(cr, {0.86, 0.6, 0.3}, look);
    Ellipse(cr, x, y - 1.5 * s, 10 * s, 4 * s);
    Lit(cr, {0.95, 0.75, 0.42}, look);
    for (int k = -1; k <= 1; ++k) {  // the lattice
        // A move before every bar keeps the three apart in one path, which the single stroke after
        // the loop paints.
        cairo_move_to(cr, x + k * 4 * s, y - 5 * s);
        cairo_line_to(cr, x + k * 4 * s, y + 2 * s);
    }
    SetColour(cr, {0.75, 0.15, 0.2}, 0.8);
    cairo_set_line_width(cr, 1.4 * s);
    cairo_stroke(cr);
}

void Sweater(cairo_t* cr, double x, double y, double s, Rgb colour) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - 5 * s, y - 8 * s);
    cairo_line_to(cr, x - 12 * s, y - 5 * s);
    cairo_line_to(cr, x - 14 * s, y + 3 * s);
    cairo_line_to(cr, x - 9 * s, y + 3 * s);
    cairo_line_to(cr, x - 8 * s, y + 9 * s);
    cairo_line_to(cr, x + 8 * s, y + 9 * s);
    cairo_line_to(cr, x + 9 * s, y + 3 * s);
    cairo_line_to(cr, x + 14 * s, y + 3 * s);
    cairo_line_to(cr, x + 12 * s, y - 5 * s);
    cairo_line_to(cr, x + 5 * s, y - 8 * s);
    // The neckline's ends are at y - 8 s and its control points at y - 5 s. A cubic goes three
    // quarters of the way to them, so it dips to y - 5.75 s.
    cairo_curve_to(cr, x + 3 * s, y - 5 * s, x - 3 * s, y - 5 * s, x - 5 * s, y - 8 * s);
    cairo_close_path(cr);
    Lit(cr, colour, look);
    cairo_move_to(cr, x - 8 * s, y + 1 * s);
    cairo_line_to(cr, x + 8 * s, y + 1 * s);
    SetColour(cr, kCream, 0.9);
    cairo_set_line_width(cr, 1.6 * s);
    cairo_stroke(cr);
}

void MilkCan(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - 5 * s, y - 14 * s);
    cairo_line_to(cr, x + 5 * s, y - 14 * s);
    cairo_line_to(cr, x + 5 * s, y - 10 * s);
    cairo_curve_to(cr, x + 9 * s, y - 9 * s, x + 9 * s, y - 6 * s, x + 9 * s, y - 4 * s);
    cairo_line_to(cr, x + 9 * s, y + 8 * s);
    cairo_line_to(cr, x - 9 * s, y + 8 * s);
    cairo_line_to(cr, x - 9 * s, y - 4 * s);
    cairo_curve_to(cr, x - 9 * s, y - 6 * s, x - 9 * s, y - 9 * s, x - 5 * s, y - 10 * s);
    cairo_close_path(cr);
    Lit(cr, {0.78, 0.82, 0.86}, look);
    cairo_move_to(cr, x - 9 * s, y);
    cairo_line_to(cr, x + 9 * s, y);
    Tube(cr, {0.3, 0.55, 0.9}, 2 * s, look);
    Ellipse(cr, x, y - 14 * s, 5 * s, 1.6 * s);
    Flat(cr, kMilk);
}

void Basket(cairo_t* cr, double x, double y, double s, const std::function<void()>& filling) {
    const Look look = LookOf(SizeClass::Small);
    // The filling takes no arguments, so it must bring its own context and position. An empty
    // function is skipped, since calling one would throw. A path it left unpainted would become
    // part of the basket's outline.
    if (filling) filling();
    cairo_move_to(cr, x - 12 * s, y - 4 * s);
    cairo_line_to(cr, x + 12 * s, y - 4 * s);
    cairo_line_to(cr, x + 9 * s, y + 7 * s);
    cairo_line_to(cr, x - 9 * s, y + 7 * s);
    cairo_close_path(cr);
    Lit(cr, {0.82, 0.62, 0.35}, look);
    for (int k = 0; k < 3; ++k) {  // the weave
        // Rows shorten by 0.6 s at either end to follow the taper: half-widths 11 s, 10.4 s and
        // 9.8 s.
        cairo_move_to(cr, x - 11 * s + k * 0.6 * s, y - 1 * s + k * 3 * s);
        cairo_line_to(cr, x + 11 * s - k * 0.6 * s, y - 1 * s + k * 3 * s);
    }
    // The same base colour as the body above, so the two must change together.
    SetColour(cr, Darker({0.82, 0.62, 0.35}, 0.4), 0.7);
    // One unit at any scale, unlike the strokes that grow with s.
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Strawberries(cairo_t* cr, double x, double y, double s) {
    for (int k = 0; k < 4; ++k) {
        // Offsets run -7, -2.4, 2.2 and 6.8 s, closer than a berry's width, so neighbours overlap.
        // Their undersides fall below y - 4 s, where a Basket at the same point and scale has its
        // rim.
        const double bx = x - 7 * s + k * 4.6 * s, by = y - 6 * s - (k % 2) * 2.5 * s;
        Ellipse(cr, bx, by, 3.4 * s, 3.8 * s);
        Lit(cr, {0.9, 0.15, 0.2}, LookOf(SizeClass::Tiny));
    }
}

void Eggs(cairo_t* cr, double x, double y, double s) {
    for (int k = 0; k < 3; ++k) {
        Ellipse(cr, x - 6 * s + k * 6 * s, y - 6 * s - (k % 2) * 2 * s, 3.6 * s, 4.6 * s);
        Lit(cr, {0.98, 0.93, 0.82}, LookOf(SizeClass::Tiny));
    }
}

void WheatSheaf(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    for (int k = -2; k <= 2; ++k) {
        cairo_move_to(cr, x, y + 8 * s);
        cairo_line_to(cr, x + k * 3 * s, y - 10 * s);
        Tube(cr, {0.88, 0.72, 0.32}, 1.4 * s, look);
        Ellipse(cr, x + k * 3.2 * s, y - 12 * s, 1.8 * s, 3.6 * s);
        Lit(cr, {0.96, 0.8, 0.36}, LookOf(SizeClass::Tiny));
    }
    // Drawn last to tie the stalks: at this height they have spread to about 2.3 s either side,
    // well within the band's 4 s.
    cairo_move_to(cr, x - 4 * s, y + 1 * s);
    cairo_line_to(cr, x + 4 * s, y + 1 * s);
    Tube(cr, {0.75, 0.25, 0.2}, 2 * s, look);
}

void WoolBall(cairo_t* cr, double x, double y, double s) {
    Ellipse(cr, x, y, 9 * s, 8 * s);
    Lit(cr, {0.98, 0.96, 0.92}, LookOf(SizeClass::Small));
    for (int k = 0; k < 3; ++k) {
        cairo_arc(cr, x - 2 * s, y + 1 * s, (3 + k * 2.2) * s, -2.4, 0.6);
        SetColour(cr, {0.72, 0.7, 0.66}, 0.8);
        cairo_set_line_width(cr, 0.9);
        // Stroking inside the loop empties the path; otherwise cairo_arc would join the next
        // strand to this one with a straight line.
        cairo_stroke(cr);
    }
}

void FlowerBunch(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Tiny);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, x, y + 8 * s);
        cairo_line_to(cr, x + k * 5 * s, y - 4 * s);
        Tube(cr, {0.3, 0.58, 0.2}, 1.2 * s, look);
        for (int p = 0; p < 5; ++p) {
            const double a = p * 2 * M_PI / 5;
            Ellipse(cr, x + k * 5 * s + std::cos(a) * 2.6 * s, y - 6 * s + std::sin(a) * 2.6 * s,
                    2 * s, 2 * s);
            Lit(cr, k == 0 ? Rgb{0.95, 0.35, 0.55} : Rgb{0.7, 0.45, 0.95}, look);
        }
    }
}

void Drop(cairo_t* cr, double x, double y, double r) {
    cairo_move_to(cr, x, y - r * 1.6);
    cairo_curve_to(cr, x + r * 0.4, y - r * 0.9, x + r, y - r * 0.4, x + r, y + r * 0.2);
    // With y pointing down, 0 to pi passes through the bottom. The arc starts and ends where the
    // side curves meet it, at x + r and x - r, so the outline has no break.
    cairo_arc(cr, x, y + r * 0.2, r, 0, M_PI);
    cairo_curve_to(cr, x - r, y - r * 0.4, x - r * 0.4, y - r * 0.9, x, y - r * 1.6);
    cairo_close_path(cr);
    Lit(cr, {0.36, 0.64, 0.95}, LookOf(SizeClass::Small));
    Shine(cr, x - r * 0.4, y - r * 0.1, r * 0.22, 0.7);
}

}  // namespace gen::art
