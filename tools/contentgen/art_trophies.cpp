// The trophies and the room they stand in. Every trophy is one of a few shapes (a cup on a
// plinth, a medal on its ribbon, a pleated rosette with tails) in gold, silver or bronze, with
// an emblem of what it is won for, so the sixteen read as one set and none is taken for
// another. The "d" form is the same drawing greyed and darkened: the place of a trophy not yet
// won. The room's backdrop holds a stepped pedestal under each trophy's place, the diploma on
// the wall at the bottom right and a quiet floor where the button row stands.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_goods.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kTrophyGold{0.98, 0.76, 0.26};
const Rgb kSilver{0.78, 0.81, 0.87};
const Rgb kBronze{0.80, 0.50, 0.27};
const Rgb kRed{0.86, 0.24, 0.22};
const Rgb kBlue{0.27, 0.47, 0.85};
const Rgb kGreen{0.32, 0.66, 0.30};
const Rgb kPurple{0.56, 0.32, 0.80};
const Rgb kDarkWood{0.48, 0.29, 0.15};

// A trophy is drawn on a square of 100 units with its foot on this row, 6 units above the
// square's bottom; its picture is cut to the drawing (see kSizes), so the room's pedestal
// meets it 6 px above the picture's bottom edge.
constexpr double kFoot = 94;

Look TrophyLook() {
    return LookOf(SizeClass::Medium);
}

// ---- shapes ----

// A wooden plinth with a gold name plate; returns the row of its top.
double Plinth(cairo_t* cr, double cx, double width, double height) {
    const Look look = TrophyLook();
    GroundShadow(cr, cx + 2, kFoot + 1, width * 0.55, 3.5);
    RoundedRect(cr, cx - width / 2, kFoot - height, width, height, 2.5);
    Lit(cr, kDarkWood, look);
    RoundedRect(cr, cx - width * 0.28, kFoot - height * 0.68, width * 0.56, height * 0.36, 1);
    LitFill(cr, kTrophyGold, look);
    return kFoot - height;
}

// A cup on a plinth: foot, stem and bowl, with handles when asked. Returns the centre of the
// bowl's face, where the emblem goes.
struct Bowl {
    double cx, cy, halfWidth;
};

Bowl Cup(cairo_t* cr, double cx, double bowlWidth, double bowlHeight, double stem, Rgb metal,
         bool handles) {
    const Look look = TrophyLook();
    const double top = Plinth(cr, cx, bowlWidth * 0.8, 12);
    // The foot: a low trapezoid.
    cairo_move_to(cr, cx - bowlWidth * 0.3, top);
    cairo_line_to(cr, cx - bowlWidth * 0.18, top - 5);
    cairo_line_to(cr, cx + bowlWidth * 0.18, top - 5);
    cairo_line_to(cr, cx + bowlWidth * 0.3, top);
    cairo_close_path(cr);
    Lit(cr, metal, look);
    cairo_rectangle(cr, cx - 3.5, top - 5 - stem, 7, stem);
    Lit(cr, metal, look);
    Ellipse(cr, cx, top - 5 - stem * 0.5, 6, 2.6);  // the knot on the stem
    Lit(cr, Lighter(metal, 0.1), look);
    const double rim = top - 5 - stem - bowlHeight, hw = bowlWidth / 2;
    if (handles) {
        for (int side : {-1, 1}) {
            cairo_move_to(cr, cx + side * hw * 0.92, rim + bowlHeight * 0.18);
            cairo_curve_to(cr, cx + side * (hw + 13), rim + bowlHeight * 0.05,
                           cx + side * (hw + 12), rim + bowlHeight * 0.75, cx + side * hw * 0.45,
                           rim + bowlHeight * 0.86);
            Tube(cr, metal, 3.6, look);
        }
    }
    cairo_move_to(cr, cx - hw, rim);
    cairo_curve_to(cr, cx - hw, rim + bowlHeight * 0.85, cx - hw * 0.4, rim + bowlHeight, cx,
                   rim + bowlHeight);
    cairo_curve_to(cr, cx + hw * 0.4, rim + bowlHeight, cx + hw, rim + bowlHeight * 0.85, cx + hw,
                   rim);
    cairo_close_path(cr);
    Lit(cr, metal, look);
    Ellipse(cr, cx, rim, hw, 3.2);
    Lit(cr, Darker(metal, 0.3), look);
    // The light from the top left runs down the bowl's left side.
    cairo_move_to(cr, cx - hw * 0.72, rim + 4);
    cairo_curve_to(cr, cx - hw * 0.74, rim + bowlHeight * 0.5, cx - hw * 0.5,
                   rim + bowlHeight * 0.75, cx - hw * 0.3, rim + bowlHeight * 0.82);
    SetColour(cr, {1, 1, 1}, 0.5);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return {cx, rim + bowlHeight * 0.45, hw};
}

// A ribbon of two colours running up out of the picture from a medal's top at row top.
void MedalRibbon(cairo_t* cr, double cx, double top, Rgb ribbon, Rgb stripe) {
    const Look look = TrophyLook();
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 4, top + 4);
        cairo_line_to(cr, cx + side * 24, 3);
        cairo_line_to(cr, cx + side * 8, 3);
        cairo_line_to(cr, cx - side * 8, top + 2);
        cairo_close_path(cr);
        Lit(cr, side < 0 ? ribbon : Darker(ribbon, 0.12), look);
        cairo_move_to(cr, cx + side * 16, 3);
        cairo_line_to(cr, cx - side * 2, top + 3);
        SetColour(cr, stripe, 0.9);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// A round medal hanging from its ribbon.
void Medal(cairo_t* cr, double cx, double cy, double r, Rgb metal, Rgb ribbon, Rgb stripe) {
    const Look look = TrophyLook();
    GroundShadow(cr, cx + 2, kFoot + 1, r * 0.8, 3);
    MedalRibbon(cr, cx, cy - r, ribbon, stripe);
    cairo_rectangle(cr, cx - 7, cy - r - 4, 14, 7);  // the clasp
    Lit(cr, metal, look);
    Ellipse(cr, cx, cy, r, r);
    Lit(cr, metal, look);
    Ellipse(cr, cx, cy, r * 0.8, r * 0.8);
    Lit(cr, Darker(metal, 0.12), look);
    Shine(cr, cx - r * 0.5, cy - r * 0.55, r * 0.16, 0.7);
}

// A pleated rosette with two notched tails below it.
void Rosette(cairo_t* cr, double cx, double cy, double r, Rgb colour, Rgb centre) {
    const Look look = TrophyLook();
    GroundShadow(cr, cx + 2, kFoot + 1, r * 0.7, 3);
    for (int side : {-1, 1}) {
        const double x0 = cx + side * r * 0.2, x1 = cx + side * r * 0.75;
        cairo_move_to(cr, x0 - 7, cy);
        cairo_line_to(cr, x0 + 7, cy);
        cairo_line_to(cr, x1 + 8, kFoot - 2);
        cairo_line_to(cr, x1, kFoot - 9);
        cairo_line_to(cr, x1 - 8, kFoot);
        cairo_close_path(cr);
        Lit(cr, side < 0 ? colour : Darker(colour, 0.15), look);
    }
    Star(cr, cx, cy, r, r * 0.84, 18, 0);
    Lit(cr, colour, look);
    Star(cr, cx, cy, r * 0.78, r * 0.66, 14, 0.2);
    Lit(cr, Lighter(colour, 0.25), look);
    Ellipse(cr, cx, cy, r * 0.55, r * 0.55);
    Lit(cr, centre, look);
}

// A star on a short stem and plinth; returns nothing, the emblem goes at (cx, cy).
void StarCup(cairo_t* cr, double cx, double cy, double r, Rgb metal, Rgb bow) {
    const Look look = TrophyLook();
    const double top = Plinth(cr, cx, 40, 12);
    cairo_rectangle(cr, cx - 3.5, cy + r * 0.5, 7, top - cy - r * 0.5);
    Lit(cr, metal, look);
    for (int side : {-1, 1}) {  // the bow tied round the stem
        cairo_move_to(cr, cx, top - 8);
        cairo_line_to(cr, cx + side * 12, top - 14);
        cairo_line_to(cr, cx + side * 12, top - 2);
        cairo_close_path(cr);
        Lit(cr, bow, look);
    }
    Star(cr, cx, cy, r, r * 0.5, 5, 0);
    Lit(cr, metal, look);
    Star(cr, cx, cy, r * 0.7, r * 0.35, 5, 0);
    LitFill(cr, Lighter(metal, 0.2), look);
    Shine(cr, cx - r * 0.3, cy - r * 0.45, r * 0.1, 0.7);
}

// A shield on a ribbon: the medal of keeping something safe.
void ShieldMedal(cairo_t* cr, double cx, double cy, double r, Rgb metal, Rgb ribbon, Rgb stripe) {
    const Look look = TrophyLook();
    GroundShadow(cr, cx + 2, kFoot + 1, r * 0.8, 3);
    MedalRibbon(cr, cx, cy - r * 0.95, ribbon, stripe);
    cairo_move_to(cr, cx - r, cy - r * 0.95);
    cairo_line_to(cr, cx + r, cy - r * 0.95);
    cairo_curve_to(cr, cx + r, cy + r * 0.2, cx + r * 0.6, cy + r * 0.8, cx, cy + r * 1.1);
    cairo_curve_to(cr, cx - r * 0.6, cy + r * 0.8, cx - r, cy + r * 0.2, cx - r, cy - r * 0.95);
    cairo_close_path(cr);
    Lit(cr, metal, look);
    cairo_move_to(cr, cx - r * 0.78, cy - r * 0.75);
    cairo_line_to(cr, cx + r * 0.78, cy - r * 0.75);
    cairo_curve_to(cr, cx + r * 0.78, cy + r * 0.1, cx + r * 0.45, cy + r * 0.6, cx, cy + r * 0.86);
    cairo_curve_to(cr, cx - r * 0.45, cy + r * 0.6, cx - r * 0.78, cy + r * 0.1, cx - r * 0.78,
                   cy - r * 0.75);
    cairo_close_path(cr);
    Lit(cr, Darker(metal, 0.12), look);
    Shine(cr, cx - r * 0.5, cy - r * 0.6, r * 0.14, 0.7);
}

// A long prize ribbon hanging from its bow, with a swallowtail end; the emblem goes on the
// badge at (cx, badge).
void PrizeRibbon(cairo_t* cr, double cx, double badge, Rgb colour) {
    const Look look = TrophyLook();
    GroundShadow(cr, cx + 2, kFoot + 1, 16, 3);
    cairo_move_to(cr, cx - 13, 18);
    cairo_line_to(cr, cx + 13, 18);
    cairo_line_to(cr, cx + 13, kFoot);
    cairo_line_to(cr, cx, kFoot - 10);
    cairo_line_to(cr, cx - 13, kFoot);
    cairo_close_path(cr);
    Lit(cr, colour, look);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 9, 20);
        cairo_line_to(cr, cx + side * 9, kFoot - 6);
    }
    SetColour(cr, kCream, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int side : {-1, 1}) {  // the bow's loops
        Ellipse(cr, cx + side * 12, 14, 11, 7);
        Lit(cr, Darker(colour, 0.1), look);
    }
    Ellipse(cr, cx, 15, 5, 6);
    Lit(cr, colour, look);
    Ellipse(cr, cx, badge, 19, 19);
    Lit(cr, kTrophyGold, look);
    Ellipse(cr, cx, badge, 15, 15);
    Lit(cr, kCream, look);
}

// ---- emblems, each round (x, y) and about 2 s across ----

void StarMark(cairo_t* cr, double x, double y, double s, Rgb colour) {
    Star(cr, x, y, s, s * 0.45, 5, 0);
    Lit(cr, colour, LookOf(SizeClass::Small));
}

void Gem(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - s, y - s * 0.3);
    cairo_line_to(cr, x - s * 0.5, y - s * 0.8);
    cairo_line_to(cr, x + s * 0.5, y - s * 0.8);
    cairo_line_to(cr, x + s, y - s * 0.3);
    cairo_line_to(cr, x, y + s);
    cairo_close_path(cr);
    Lit(cr, {0.35, 0.8, 0.95}, look);
    cairo_move_to(cr, x - s, y - s * 0.3);
    cairo_line_to(cr, x + s, y - s * 0.3);
    cairo_move_to(cr, x - s * 0.3, y - s * 0.3);
    cairo_line_to(cr, x, y + s);
    cairo_line_to(cr, x + s * 0.3, y - s * 0.3);
    SetColour(cr, kInk, 0.6);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    Shine(cr, x - s * 0.45, y - s * 0.5, s * 0.2, 0.8);
}

// Rows of oranges stacked like a barn's count: one row for ten, three for twenty-five.
void ProduceRows(cairo_t* cr, double x, double y, double s, int rows) {
    const Look look = LookOf(SizeClass::Tiny);
    for (int row = 0; row < rows; ++row) {
        const int n = rows - row + 2;
        for (int k = 0; k < n; ++k) {
            const double px = x + (k - (n - 1) / 2.0) * s * 0.7, py = y + s * 0.55 - row * s * 0.6;
            Ellipse(cr, px, py, s * 0.34, s * 0.34);
            Lit(cr, {1.0, 0.6, 0.15}, look);
            Ellipse(cr, px + s * 0.05, py - s * 0.32, s * 0.1, s * 0.06);
            Flat(cr, kLeaf);
        }
    }
}

void Coins(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    for (int k = 0; k < 4; ++k) {
        Ellipse(cr, x - s * 0.2, y + s * 0.6 - k * s * 0.32, s * 0.62, s * 0.22);
        Lit(cr, Lighter(kTrophyGold, 0.05), look);
    }
    Ellipse(cr, x + s * 0.5, y + s * 0.35, s * 0.5, s * 0.5);
    Lit(cr, Lighter(kTrophyGold, 0.1), look);
    Ellipse(cr, x + s * 0.5, y + s * 0.35, s * 0.3, s * 0.3);
    SetColour(cr, Darker(kTrophyGold, 0.4));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Barn(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - s, y + s * 0.8);
    cairo_line_to(cr, x - s, y - s * 0.1);
    cairo_line_to(cr, x, y - s * 0.85);
    cairo_line_to(cr, x + s, y - s * 0.1);
    cairo_line_to(cr, x + s, y + s * 0.8);
    cairo_close_path(cr);
    Lit(cr, kRed, look);
    cairo_rectangle(cr, x - s * 0.38, y + s * 0.05, s * 0.76, s * 0.75);
    Lit(cr, kCream, look);
    cairo_move_to(cr, x - s * 0.38, y + s * 0.05);
    cairo_line_to(cr, x + s * 0.38, y + s * 0.8);
    cairo_move_to(cr, x + s * 0.38, y + s * 0.05);
    cairo_line_to(cr, x - s * 0.38, y + s * 0.8);
    SetColour(cr, kRed);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// A red ring with a bar across: what the trophy was won without.
void NoSign(cairo_t* cr, double x, double y, double r) {
    Ellipse(cr, x, y, r, r);
    cairo_move_to(cr, x - r * 0.7, y - r * 0.7);
    cairo_line_to(cr, x + r * 0.7, y + r * 0.7);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, r * 0.34);
    cairo_stroke_preserve(cr);
    SetColour(cr, {0.9, 0.15, 0.12});
    cairo_set_line_width(cr, r * 0.2);
    cairo_stroke(cr);
}

void Wand(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x - s * 0.7, y + s * 0.7);
    cairo_line_to(cr, x + s * 0.4, y - s * 0.4);
    Tube(cr, {0.35, 0.2, 0.12}, s * 0.22, LookOf(SizeClass::Tiny));
    StarMark(cr, x + s * 0.5, y - s * 0.5, s * 0.42, kSpark);
}

void Sprout(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x, y + s * 0.8);
    cairo_line_to(cr, x, y - s * 0.2);
    Tube(cr, kLeaf, s * 0.16, look);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x, y - s * 0.1);
        cairo_curve_to(cr, x + side * s * 0.2, y - s * 0.8, x + side * s * 0.9, y - s * 0.7,
                       x + side * s * 0.95, y - s * 0.45);
        cairo_curve_to(cr, x + side * s * 0.7, y - s * 0.1, x + side * s * 0.3, y, x, y - s * 0.1);
        Lit(cr, kLeaf, look);
    }
    Ellipse(cr, x, y + s * 0.8, s * 0.7, s * 0.2);
    Lit(cr, {0.55, 0.36, 0.2}, look);
}

// A little grey mouse's head, seen from the front.
void MouseHead(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Tiny);
    for (int side : {-1, 1}) {
        Ellipse(cr, x + side * s * 0.55, y - s * 0.45, s * 0.35, s * 0.35);
        Lit(cr, {0.62, 0.58, 0.58}, look);
    }
    Ellipse(cr, x, y, s * 0.6, s * 0.5);
    Lit(cr, {0.62, 0.58, 0.58}, look);
    Ellipse(cr, x, y + s * 0.3, s * 0.12, s * 0.1);
    Flat(cr, kBlush);
}

void WingedClock(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    for (int side : {-1, 1}) {
        for (int f = 0; f < 3; ++f) {
            const double fx = x + side * (s * 0.8 + f * s * 0.18), fy = y - s * 0.2 + f * s * 0.22;
            Ellipse(cr, fx + side * s * 0.25, fy, s * 0.42, s * 0.14);
            Lit(cr, kWhite, look);
        }
    }
    Ellipse(cr, x, y, s * 0.78, s * 0.78);
    Lit(cr, kCream, look);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - s * 0.55);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + s * 0.4, y + s * 0.1);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // The part of the dial still to run, in green: most of the time left.
    cairo_move_to(cr, x, y);
    cairo_arc(cr, x, y, s * 0.62, -M_PI / 2 + 0.4 * 2 * M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    Flat(cr, kLeaf, 0.45);
}

void PriceTag(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, x - s, y - s * 0.2);
    cairo_line_to(cr, x - s * 0.45, y - s * 0.75);
    cairo_line_to(cr, x + s * 0.85, y - s * 0.75);
    cairo_line_to(cr, x + s * 0.85, y + s * 0.35);
    cairo_line_to(cr, x - s * 0.45, y + s * 0.35);
    cairo_close_path(cr);
    Lit(cr, kCream, look);
    Ellipse(cr, x - s * 0.5, y - s * 0.2, s * 0.12, s * 0.12);
    Flat(cr, kInk);
    // The coin the sale brings.
    Ellipse(cr, x + s * 0.35, y + s * 0.55, s * 0.45, s * 0.45);
    Lit(cr, kTrophyGold, look);
    StarMark(cr, x + s * 0.35, y + s * 0.55, s * 0.25, Lighter(kTrophyGold, 0.4));
}

void Nest(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    Ellipse(cr, x - s * 0.3, y - s * 0.05, s * 0.36, s * 0.46);
    Lit(cr, kWhite, look);
    Ellipse(cr, x + s * 0.3, y, s * 0.34, s * 0.44);
    Lit(cr, {0.98, 0.9, 0.75}, look);
    cairo_move_to(cr, x - s, y + s * 0.1);
    cairo_curve_to(cr, x - s * 0.8, y + s * 0.9, x + s * 0.8, y + s * 0.9, x + s, y + s * 0.1);
    cairo_close_path(cr);
    Lit(cr, {0.72, 0.5, 0.25}, look);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, x - s * 0.8, y + s * (0.25 + 0.15 * k));
        cairo_line_to(cr, x + s * 0.8, y + s * (0.3 + 0.12 * k));
    }
    SetColour(cr, Darker({0.72, 0.5, 0.25}, 0.35), 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void Cauldron(cairo_t* cr, double x, double y, double s) {
    const Look look = LookOf(SizeClass::Small);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, x + side * s * 0.55, y + s * 0.6);
        cairo_line_to(cr, x + side * s * 0.75, y + s);
        Tube(cr, {0.25, 0.22, 0.25}, s * 0.14, look);
    }
    Ellipse(cr, x, y + s * 0.2, s, s * 0.75);
    Lit(cr, {0.3, 0.27, 0.32}, look);
    Ellipse(cr, x, y - s * 0.35, s * 0.9, s * 0.25);
    Lit(cr, kMagic, look);
    for (int k = 0; k < 3; ++k) {
        StarMark(cr, x + (k - 1) * s * 0.6, y - s * (0.85 + 0.25 * (k % 2)), s * 0.22, kSpark);
    }
}

// ---- the sixteen ----

void Trophy(cairo_t* cr, int n) {
    switch (n) {
        case 1: {  // every other trophy: the grand cup, crowned with a star
            const Bowl b = Cup(cr, 50, 52, 38, 12, kTrophyGold, true);
            StarMark(cr, b.cx, b.cy - 1, 11, Lighter(kTrophyGold, 0.35));
            StarMark(cr, b.cx, 10, 8, kSpark);
            for (int side : {-1, 1}) StarMark(cr, b.cx + side * 16, 16, 4.5, kSpark);
            break;
        }
        case 2:  // the expert game without a failed level: a star with a flawless gem
            StarCup(cr, 50, 38, 34, kTrophyGold, kPurple);
            Gem(cr, 50, 40, 10);
            break;
        case 3: {  // twenty-five of one kind in a row (the room shows it as trophy 4)
            const Bowl b = Cup(cr, 50, 46, 34, 16, kTrophyGold, true);
            ProduceRows(cr, b.cx, b.cy - 2, 10, 3);
            break;
        }
        case 4: {  // ten of one kind in a row (shown as trophy 3)
            const Bowl b = Cup(cr, 50, 42, 28, 22, kSilver, false);
            ProduceRows(cr, b.cx, b.cy - 3, 11, 1);
            break;
        }
        case 5:  // a million points
            Medal(cr, 50, 58, 28, kTrophyGold, kGreen, kWhite);
            Coins(cr, 50, 56, 13);
            break;
        case 6: {  // the campaign finished
            const Bowl b = Cup(cr, 50, 50, 30, 16, kBronze, true);
            Barn(cr, b.cx, b.cy + 1, 12);
            break;
        }
        case 7:  // the relaxed campaign without a spell
            Rosette(cr, 50, 42, 32, kGreen, kCream);
            Wand(cr, 50, 42, 11);
            NoSign(cr, 50, 42, 14);
            break;
        case 8:  // no plant lost to the rodents
            ShieldMedal(cr, 50, 58, 26, kSilver, {0.95, 0.6, 0.2}, kLeaf);
            Sprout(cr, 44, 56, 12);
            MouseHead(cr, 62, 68, 7);
            NoSign(cr, 62, 68, 7.5);
            break;
        case 9:  // the first chapter's third level: the first flowers
            Medal(cr, 50, 58, 28, kBronze, kBlue, kWhite);
            FlowerBunch(cr, 50, 58, 1.3);
            break;
        case 10:  // ice creams that never melted
            Rosette(cr, 50, 42, 32, {0.45, 0.75, 0.95}, kWhite);
            Cone(cr, 50, 43, 1.05, {1.0, 0.75, 0.85});
            break;
        case 11: {  // a level finished with most of its time left: a goblet with a winged clock
            const Bowl b = Cup(cr, 50, 40, 30, 18, kTrophyGold, false);
            WingedClock(cr, b.cx, b.cy, 15);
            break;
        }
        case 12:  // a bonus sale
            PrizeRibbon(cr, 50, 50, {0.98, 0.55, 0.18});
            PriceTag(cr, 49, 50, 12);
            break;
        case 13: {  // twenty levels in a row: a tall cup with a row of stars
            const Bowl b = Cup(cr, 50, 40, 44, 10, kSilver, true);
            for (int k = -1; k <= 1; ++k) {
                StarMark(cr, b.cx + k * 11, b.cy - 2 + std::abs(k) * 2, 5.5, kTrophyGold);
            }
            break;
        }
        case 14:  // the other bonus sale: a full basket
            Rosette(cr, 50, 42, 32, {0.92, 0.42, 0.62}, kCream);
            Basket(cr, 50, 44, 0.72, [cr] { Strawberries(cr, 50, 38, 0.6); });
            break;
        case 15:  // eggs taken without being pecked
            Medal(cr, 50, 58, 28, kTrophyGold, kRed, kCream);
            Nest(cr, 50, 58, 14);
            break;
        case 16: {  // the big goods of the cauldron: a cup with a brewing cauldron
            const Bowl b = Cup(cr, 50, 54, 32, 14, kTrophyGold, true);
            Cauldron(cr, b.cx, b.cy + 1, 11);
            for (int side : {-1, 1}) StarMark(cr, b.cx + side * 30, b.cy - 26, 5, kMagic);
            break;
        }
        default:
            break;
    }
}

// How large each trophy is drawn. The room stands some close together: pictures 3 and 4 are
// 59 px apart, the four of the right cabinet's top row about 50, and the two under them must
// stay below that row's shelf. The grand cup stands largest.
const double kScale[17] = {1,   1.0, 0.9, 0.66, 0.66, 0.9,  0.9,  0.9, 0.9,
                           0.6, 0.6, 0.6, 0.6,  0.68, 0.68, 0.85, 0.85};

// Each trophy's picture, by picture number: the drawing as scaled, centred across and with
// a pixel to spare round it. The room tells the trophy under the pointer by its picture's
// rectangle, so a picture holds only its trophy: neighbours 47 px apart do not overlap,
// and the whole trophy, not a part of its square, is its own.
struct Size {
    int w, h;
};
const Size kSizes[17] = {{0, 0},   {76, 100}, {62, 90}, {48, 54}, {32, 54}, {54, 90},
                         {68, 68}, {62, 84},  {50, 90}, {38, 62}, {42, 58}, {36, 50},
                         {32, 60}, {46, 58},  {48, 66}, {52, 86}, {68, 76}};

// From a trophy's centre down to the row its foot stands on.
double FootBelowCentre(int n) {
    return kSizes[n].h / 2.0 - (100 - kFoot);
}

// ---- the room ----

struct Place {
    int x, y;
};
// Where the room stands each trophy picture, by picture number.
const Place kPlaces[17] = {{0, 0},     {201, 342}, {314, 367}, {414, 404}, {473, 410}, {228, 592},
                           {347, 578}, {453, 572}, {545, 572}, {771, 297}, {818, 291}, {868, 285},
                           {924, 279}, {798, 377}, {897, 371}, {794, 485}, {899, 488}};

std::uint32_t Next(std::uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}

// A shelf board whose top runs along row y from x0 to x1.
void Shelf(cairo_t* cr, double x0, double x1, double y) {
    const Look look = LookOf(SizeClass::Large);
    cairo_rectangle(cr, x0 + 6, y + 16, x1 - x0 - 12, 10);
    Flat(cr, kShadow, 0.25);
    cairo_rectangle(cr, x0, y, x1 - x0, 14);
    Lit(cr, kWood, look);
    cairo_move_to(cr, x0 + 3, y + 3);
    cairo_line_to(cr, x1 - 3, y + 3);
    SetColour(cr, {1, 1, 1}, 0.3);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A round pedestal from a trophy's foot down to its shelf.
void Pedestal(cairo_t* cr, double x, double foot, double shelf, double scale) {
    const Look look = LookOf(SizeClass::Medium);
    const double h = shelf - foot, r = 32 * scale;
    if (h > 1) {
        cairo_rectangle(cr, x - r * 0.8, foot + 3, r * 1.6, h - 3);
        Lit(cr, {0.86, 0.8, 0.7}, look);
    }
    Ellipse(cr, x, foot + 1, r, 5);
    Lit(cr, {0.93, 0.88, 0.78}, look);
}

// A cabinet's back: dark panelling with a frame.
void Cabinet(cairo_t* cr, double x, double y, double w, double h) {
    const Look look = LookOf(SizeClass::Large);
    RoundedRect(cr, x - 14, y - 30, w + 28, h + 44, 10);
    Lit(cr, kDarkWood, look);
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, y, y + h, {0.36, 0.22, 0.16}, {0.27, 0.16, 0.11});
    for (double px = x + 40; px < x + w; px += 80) {  // the panels' seams
        cairo_move_to(cr, px, y);
        cairo_line_to(cr, px, y + h);
    }
    SetColour(cr, {0, 0, 0}, 0.18);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Cornice along the top.
    cairo_rectangle(cr, x - 22, y - 40, w + 44, 16);
    Lit(cr, Lighter(kDarkWood, 0.15), look);
}

void Diploma(cairo_t* cr) {
    const Look look = LookOf(SizeClass::Large);
    cairo_rectangle(cr, 764, 602, 156, 142);
    Flat(cr, kShadow, 0.3);
    cairo_rectangle(cr, 758, 596, 156, 142);
    Lit(cr, kTrophyGold, look);
    cairo_rectangle(cr, 768, 606, 136, 122);
    Lit(cr, {0.99, 0.95, 0.82}, look);
    // Lines of writing and a heading, as scribbles: the tooltip says what it is.
    cairo_move_to(cr, 800, 624);
    cairo_line_to(cr, 872, 624);
    SetColour(cr, {0.55, 0.2, 0.15});
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int k = 0; k < 4; ++k) {
        cairo_move_to(cr, 782, 644 + k * 12);
        for (double x = 782; x < 890 - (k == 3 ? 40 : 0); x += 6) {
            cairo_line_to(cr, x + 3, 644 + k * 12 - 1.5);
            cairo_line_to(cr, x + 6, 644 + k * 12 + 1);
        }
    }
    SetColour(cr, kInk, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The seal with its ribbons.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, 880, 708);
        cairo_line_to(cr, 880 + side * 12, 736);
        cairo_line_to(cr, 880 + side * 4, 732);
        cairo_close_path(cr);
        Lit(cr, kRed, look);
    }
    Star(cr, 880, 706, 14, 11, 16, 0);
    Lit(cr, kRed, look);
    StarMark(cr, 880, 706, 6, kTrophyGold);
}

// A window with the farm outside, between the cabinets.
void Window(cairo_t* cr) {
    const Look look = LookOf(SizeClass::Large);
    const double x = 612, y = 150, w = 112, h = 230;
    RoundedRect(cr, x - 10, y - 10, w + 20, h + 20, 6);
    Lit(cr, kCream, look);
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, y, y + h, {0.55, 0.78, 0.98}, {0.85, 0.93, 1.0});
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Ellipse(cr, x + 20, y + h, 90, 60);
    Flat(cr, {0.45, 0.72, 0.3});
    Ellipse(cr, x + 100, y + h + 10, 80, 70);
    Flat(cr, {0.38, 0.64, 0.26});
    Ellipse(cr, x + 34, y + 50, 18, 8);
    Flat(cr, kWhite, 0.9);
    cairo_restore(cr);
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.45);
    cairo_line_to(cr, x + w, y + h * 0.45);
    SetColour(cr, kCream);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The sill and the curtains.
    cairo_rectangle(cr, x - 18, y + h + 8, w + 36, 12);
    Lit(cr, kWood, look);
    for (int side : {-1, 1}) {
        const double cx = side < 0 ? x - 4 : x + w + 4;
        cairo_move_to(cr, cx - 14, y - 18);
        cairo_line_to(cr, cx + 14, y - 18);
        cairo_curve_to(cr, cx + 10 - side * 8, y + 100, cx + 16, y + 180, cx + 10, y + h + 6);
        cairo_line_to(cr, cx - 10, y + h + 6);
        cairo_curve_to(cr, cx - 16, y + 180, cx - 10 - side * 8, y + 100, cx - 14, y - 18);
        Lit(cr, {0.78, 0.3, 0.3}, look);
    }
    cairo_rectangle(cr, x - 36, y - 26, w + 72, 8);
    Lit(cr, kTrophyGold, look);
}

void Room(Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    const Look large = LookOf(SizeClass::Large);
    // Wallpaper: warm stripes with a faint leaf pattern.
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, 660, {0.97, 0.88, 0.72}, {0.9, 0.76, 0.58});
    for (double x = 0; x < w; x += 48) {
        cairo_rectangle(cr, x, 0, 22, 660);
        SetColour(cr, {0.85, 0.55, 0.4}, 0.12);
        cairo_fill(cr);
    }
    std::uint32_t s = 1607;
    for (int i = 0; i < 160; ++i) {
        const double x = Next(s) % int(w), y = Next(s) % 640;
        Ellipse(cr, x, y, 3, 1.6);
        Flat(cr, {0.7, 0.5, 0.3}, 0.12);
    }
    // A garland of pennants along the top.
    cairo_move_to(cr, -10, 40);
    cairo_curve_to(cr, 300, 110, 700, 110, w + 10, 40);
    SetColour(cr, kInk, 0.7);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Rgb flags[] = {kRed, kTrophyGold, kBlue, kGreen, kPurple};
    for (int k = 0; k < 20; ++k) {
        const double t = (k + 0.5) / 20, x = -10 + t * (w + 20);
        const double y = 40 + 3 * t * (1 - t) * 70 * 4 / 3 - 2;
        cairo_move_to(cr, x - 14, y);
        cairo_line_to(cr, x + 14, y);
        cairo_line_to(cr, x, y + 30);
        cairo_close_path(cr);
        Lit(cr, flags[k % 5], LookOf(SizeClass::Small));
    }
    // Wainscot and floor.
    cairo_rectangle(cr, 0, 650, w, 40);
    Lit(cr, kWood, large);
    cairo_rectangle(cr, 0, 686, w, h - 686);
    FillVertical(cr, 686, h, {0.66, 0.43, 0.24}, {0.5, 0.31, 0.16});
    for (double y = 706; y < h; y += 22) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    SetColour(cr, {0.3, 0.18, 0.08}, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A rug under the button row.
    RoundedRect(cr, 120, 694, 560, 66, 30);
    Lit(cr, {0.7, 0.28, 0.28}, large);
    RoundedRect(cr, 136, 702, 528, 50, 22);
    SetColour(cr, kTrophyGold, 0.7);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    Window(cr);
    // The left cabinet: two shelves; the right one on the wall: three.
    Cabinet(cr, 130, 250, 470, 400);
    Cabinet(cr, 740, 220, 220, 330);
    auto row = [&](std::initializer_list<int> numbers, double x0, double x1) {
        double shelf = 0;
        for (int n : numbers) shelf = std::max(shelf, kPlaces[n].y + FootBelowCentre(n) + 4);
        Shelf(cr, x0, x1, shelf);
        for (int n : numbers)
            Pedestal(cr, kPlaces[n].x, kPlaces[n].y + FootBelowCentre(n), shelf, kScale[n]);
    };
    row({1, 2, 3, 4}, 140, 590);
    row({5, 6, 7, 8}, 140, 590);
    row({9, 10, 11, 12}, 746, 954);
    row({13, 14}, 746, 954);
    row({15, 16}, 746, 954);
    Diploma(cr);
    // A lamp of light from the window across the floor.
    cairo_move_to(cr, 612, 690);
    cairo_line_to(cr, 724, 690);
    cairo_line_to(cr, 800, 768);
    cairo_line_to(cr, 560, 768);
    cairo_close_path(cr);
    SetColour(cr, {1, 0.95, 0.8}, 0.12);
    cairo_fill(cr);
}

ArtFamily MakeTrophies() {
    ArtFamily f;
    f.name = "trophies";
    f.finished = true;
    f.sources = {"art_trophies.cpp", "art_goods.cpp", "art_goods.h"};
    for (int n = 1; n <= 16; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "trophy%02d", n);
        for (const bool locked : {false, true}) {
            const std::string member = std::string(name) + (locked ? "d" : "");
            f.names.push_back(member);
            f.recipes[member] = [n, locked](Canvas& c, const PictureShape&) {
                cairo_t* cr = c.cr();
                cairo_save(cr);
                // The square's middle on the picture's middle, its bottom on the picture's.
                cairo_translate(cr, c.width() / 2.0 - 50, c.height() - 100.0);
                // Drawn smaller round its foot where its neighbours stand close.
                cairo_translate(cr, 50, kFoot);
                cairo_scale(cr, kScale[n], kScale[n]);
                cairo_translate(cr, -50, -kFoot);
                Trophy(cr, n);
                cairo_restore(cr);
                // Not yet won: the same trophy with its colour drained and darkened.
                if (locked) Greyed(c, 1.0, 0.4);
            };
        }
    }
    f.names.push_back("backgroundtrophyroom");
    f.recipes["backgroundtrophyroom"] = [](Canvas& c, const PictureShape&) { Room(c); };
    // The room stands each trophy's foot on a pedestal drawn for its picture's size.
    f.sizeRule = [](const std::string& name, int width, int height) -> std::string {
        if (name == "backgroundtrophyroom") {
            return width == 1024 && height == 768 ? "" : "the trophy room's backdrop is 1024 x 768";
        }
        const int n = std::atoi(name.c_str() + 6);
        if (n < 1 || n > 16) return "no trophy of that number";
        const Size size = kSizes[n];
        return width == size.w && height == size.h
                   ? ""
                   : "trophy " + std::to_string(n) + " is " + std::to_string(size.w) + " x " +
                         std::to_string(size.h);
    };
    return f;
}

[[maybe_unused]] const bool kTrophiesRegistered = RegisterFamily(MakeTrophies());

}  // namespace

}  // namespace gen::art
