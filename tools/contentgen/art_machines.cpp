// The makers and the cauldron: the ice-cream churn, the knitting machine and the pie oven, each
// at rest and at work (churning with frost, knitting, baking with smoke from the chimney), their
// output planks empty and full, their inputs missing and held; and the cauldron boiling.
//
// Everything is drawn in offsets from the point the game draws the maker at (its point moved by
// (-3, -4) for the churn, (11, 14) for the knitting machine, (-7, -18) for the oven), so a strip
// drawn with its offset shows the machine where the still stands. The ice-cream and pie inputs
// are drawn at that point too, so they are pictures of the machine's size with the input at its
// place. The bases stay on the walk masks: the churn's x -59..61, y -7..61; the knitting
// machine's x -68..46, y -2..38; the oven's x -57..47, y 26..70; the cauldron's x -21..21,
// y 3..27 from its point.
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_goods.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

const Rgb kPink{0.96, 0.62, 0.72};
const Rgb kMint{0.62, 0.88, 0.78};
const Rgb kBrick{0.76, 0.36, 0.26};
const Rgb kIron{0.25, 0.24, 0.27};

// Draws with the origin moved to the maker's drawing point inside the picture or frame.
void At(cairo_t* cr, double x, double y, const std::function<void()>& draw) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    draw();
    cairo_restore(cr);
}

// The empty place of a missing input: the little board it stands on, bare.
void EmptySpot(cairo_t* cr, double x, double y, double rx) {
    Ellipse(cr, x, y, rx, rx * 0.42);
    Lit(cr, {0.72, 0.56, 0.36}, LookOf(SizeClass::Tiny));
    for (int k = -1; k <= 1; k += 2) {
        cairo_move_to(cr, x - rx * 0.7, y + k * rx * 0.12);
        cairo_line_to(cr, x + rx * 0.7, y + k * rx * 0.12);
    }
    SetColour(cr, {0.5, 0.36, 0.2}, 0.7);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

// The output plank with its good on it.
void Plank(Canvas& c, const std::function<void(cairo_t*)>& good) {
    cairo_t* cr = c.cr();
    const Look look = LookOf(SizeClass::Small);
    const double w = c.width(), h = c.height();
    RoundedRect(cr, 4, h - 13, w - 8, 9, 3);
    Lit(cr, kWood, look);
    for (double x : {14.0, w - 14}) {
        cairo_rectangle(cr, x - 2, h - 5, 4, 4);
        Lit(cr, Darker(kWood, 0.2), look);
    }
    if (good) good(cr);
}

// ---- the ice-cream churn ----

// The churn at the origin: a pink cabinet, a frosted glass dome of ice cream, a crank.
void Churn(cairo_t* cr, double phase, bool working) {
    const Look look = LookOf(SizeClass::Medium);
    GroundShadow(cr, 1, 52, 58, 10);
    RoundedRect(cr, -44, -6, 90, 58, 8);
    Lit(cr, kPink, look);
    RoundedRect(cr, -36, 4, 74, 20, 4);  // the front panel with a serving tap
    Lit(cr, Lighter(kPink, 0.3), look);
    cairo_move_to(cr, 20, 24);
    cairo_line_to(cr, 20, 32);
    Tube(cr, {0.8, 0.8, 0.85}, 3, look);
    for (double x : {-30.0, 34.0}) {  // feet
        RoundedRect(cr, x - 5, 48, 10, 8, 2);
        Lit(cr, kIron, look);
    }
    // The dome: the ice cream swirls inside as the churn turns.
    Ellipse(cr, 0, -16, 34, 26);
    Lit(cr, {0.85, 0.95, 1.0}, look);
    for (int k = 0; k < 3; ++k) {
        const double a = phase * 2 * M_PI + k * 2 * M_PI / 3;
        Ellipse(cr, 10 * std::cos(a), -12 + 5 * std::sin(a), 12, 8);
        LitFill(cr, k == 0 ? kPink : (k == 1 ? kMint : kCream), look);
    }
    Ellipse(cr, 0, -16, 34, 26);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, look.outline);
    cairo_stroke(cr);
    Shine(cr, -14, -30, 7, 0.7);
    RoundedRect(cr, -38, -10, 76, 8, 3);  // the rim
    Lit(cr, {0.82, 0.82, 0.88}, look);
    // The crank on the right turns round.
    const double a = phase * 2 * M_PI;
    const double hx = 52 + 6 * std::cos(a), hy = 8 + 6 * std::sin(a);
    cairo_move_to(cr, 46, 8);
    cairo_line_to(cr, hx, hy);
    Tube(cr, {0.7, 0.7, 0.75}, 2.4, look);
    Ellipse(cr, hx, hy, 3.2, 3.2);
    Lit(cr, {0.85, 0.25, 0.25}, look);
    if (working) {  // frosty puffs from the dome's top, rising and fading round the loop
        for (int k = 0; k < 3; ++k) {
            const double t = std::fmod(phase + k / 3.0, 1.0);
            const double r = 5 + 7 * t;
            Ellipse(cr, -6 + k * 6 + 6 * std::sin(2 * M_PI * t), -44 - 16 * t, r, r * 0.8);
            Flat(cr, {0.92, 0.97, 1.0}, 0.75 * (1 - t) * std::min(1.0, t * 4));
        }
    }
}

// ---- the knitting machine ----

void Knitter(cairo_t* cr, double phase, bool working) {
    const Look look = LookOf(SizeClass::Medium);
    // Raised so the knitting strip's frame, which ends 42 px below the point, holds its foot.
    cairo_save(cr);
    cairo_translate(cr, -5, -8);
    GroundShadow(cr, -1, 44, 56, 9);
    // The frame: two legs and a top beam, with the knitting hanging between.
    for (double x : {-44.0, 42.0}) {
        cairo_move_to(cr, x, 46);
        cairo_line_to(cr, x, -28);
        Tube(cr, kWood, 6, look);
    }
    cairo_move_to(cr, -50, -30);
    cairo_line_to(cr, 48, -30);
    Tube(cr, Darker(kWood, 0.05), 7, look);
    RoundedRect(cr, -48, 38, 94, 9, 3);  // the base board
    Lit(cr, Darker(kWood, 0.1), look);
    // The wheel on the left turns.
    const double a = phase * 2 * M_PI;
    Ellipse(cr, -30, 4, 16, 16);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
    Ellipse(cr, -30, 4, 16, 16);
    SetColour(cr, Lighter(kWood, 0.2));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        const double s = a + k * M_PI / 3;
        cairo_move_to(cr, -30 - 15 * std::cos(s), 4 - 15 * std::sin(s));
        cairo_line_to(cr, -30 + 15 * std::cos(s), 4 + 15 * std::sin(s));
    }
    SetColour(cr, Darker(kWood, 0.3));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The piece on the needles grows and is gathered up again, smoothly round the loop.
    const double length = working ? 18 + 8 * (0.5 - 0.5 * std::cos(2 * M_PI * phase)) : 18;
    cairo_move_to(cr, -6, -22);
    cairo_line_to(cr, 30, -22);
    cairo_line_to(cr, 32, -22 + length);
    cairo_line_to(cr, -8, -22 + length);
    cairo_close_path(cr);
    Lit(cr, {0.45, 0.6, 0.92}, look);
    for (int row = 1; row < 5; ++row) {
        cairo_move_to(cr, -6, -22 + row * length / 5);
        cairo_line_to(cr, 31, -22 + row * length / 5);
    }
    SetColour(cr, kCream, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Two needles crossing, clicking while it works.
    const double click = working ? 5 * std::sin(4 * M_PI * phase) : 0;
    cairo_move_to(cr, -4 + click, -34);
    cairo_line_to(cr, 22 - click, -16);
    cairo_move_to(cr, 28 - click, -34);
    cairo_line_to(cr, 2 + click, -16);
    Tube(cr, {0.85, 0.85, 0.9}, 1.6, look);
    // The yarn from the wheel to the needles.
    cairo_move_to(cr, -30, 4);
    cairo_curve_to(cr, -20, -12, -10, -18, 0, -20);
    SetColour(cr, {0.45, 0.6, 0.92});
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// ---- the pie oven ----

void Oven(cairo_t* cr, double phase, bool working) {
    const Look look = LookOf(SizeClass::Medium);
    // Drawn a little narrower and to the left, so the baking strip's frame holds all of it.
    cairo_save(cr);
    cairo_translate(cr, -9, 0);
    cairo_scale(cr, 0.88, 1);
    GroundShadow(cr, 7, 60, 62, 9);
    // The chimney at the back left, then the domed brick oven.
    cairo_rectangle(cr, -40, -64, 16, 40);
    Lit(cr, kBrick, look);
    cairo_move_to(cr, -52, 58);
    cairo_line_to(cr, -52, 0);
    cairo_curve_to(cr, -52, -40, 62, -40, 62, 0);
    cairo_line_to(cr, 62, 58);
    cairo_close_path(cr);
    Lit(cr, kBrick, look);
    for (int row = 0; row < 5; ++row) {  // brick courses
        const double y = 4 + row * 11;
        cairo_move_to(cr, -50, y);
        cairo_line_to(cr, 60, y);
        for (int k = 0; k < 9; ++k) {
            const double x = -46 + k * 13 + (row % 2) * 6;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 11);
        }
    }
    SetColour(cr, Darker(kBrick, 0.35), 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // The mouth with its fire, flickering while it bakes.
    cairo_move_to(cr, -22, 50);
    cairo_line_to(cr, -22, 22);
    cairo_curve_to(cr, -22, 4, 32, 4, 32, 22);
    cairo_line_to(cr, 32, 50);
    cairo_close_path(cr);
    Lit(cr, {0.18, 0.1, 0.07}, look);
    const double flicker = working ? 0.5 + 0.5 * std::sin(2 * M_PI * phase * 3) : 0.2;
    for (int k = 0; k < 3; ++k) {
        const double x = -10 + k * 15, h = 12 + 6 * flicker * (k == 1 ? 1.3 : 1);
        cairo_move_to(cr, x - 6, 49);
        cairo_curve_to(cr, x - 6, 44, x - 2, 49 - h * 0.6, x, 49 - h);
        cairo_curve_to(cr, x + 2, 49 - h * 0.6, x + 6, 44, x + 6, 49);
        cairo_close_path(cr);
        LitFill(cr, Mix({1.0, 0.5, 0.1}, {1.0, 0.85, 0.3}, flicker), look);
    }
    RoundedRect(cr, -56, 52, 122, 8, 3);  // the hearth stone
    Lit(cr, {0.62, 0.6, 0.56}, look);
    RoundedRect(cr, -44, -68, 24, 7, 2);  // the chimney's cap
    Lit(cr, Darker(kBrick, 0.2), look);
    cairo_restore(cr);
}

// Smoke from the chimney, three puffs drifting up and off to the right round the loop; the
// baking strip's frame ends 20 px above the chimney, so the puffs go more sideways than up.
void ChimneySmoke(cairo_t* cr, double phase) {
    for (int k = 0; k < 3; ++k) {
        const double t = std::fmod(phase + k / 3.0, 1.0);
        const double r = 5 + 5 * t;
        Ellipse(cr, -40 + 34 * t, -76 - 6 * t, r, r * 0.8);
        Flat(cr, {0.88, 0.88, 0.9}, 0.8 * std::pow(1 - t, 1.5) * std::min(1.0, t * 5));
    }
}

// ---- the cauldron ----

// A witch's cauldron, not a grill: a round iron belly wider than its mouth, a thick rolled lip,
// an ear each side and three stubby feet, on crossed logs with the fire licking up its sides;
// the green brew swells over the lip and drips down it, bubbles, steams and sparkles.
void Cauldron(cairo_t* cr, double phase) {
    const Look look = LookOf(SizeClass::Small);
    const Rgb brew{0.45, 0.85, 0.35}, log{0.55, 0.33, 0.16};
    GroundShadow(cr, 0, 21, 24, 6);
    for (int k = -1; k <= 1; k += 2) {  // the logs
        cairo_move_to(cr, -21 * k, 24);
        cairo_line_to(cr, 17 * k, 18);
        Tube(cr, log, 5, look);
    }
    for (int k = -2; k <= 2; ++k) {  // the fire, its outer tongues up the belly's sides
        const double x = k * 8.5, base = 21 - std::abs(k);
        const double h = 11 + 4 * std::sin(2 * M_PI * (phase * 2 + k * 0.23)) + std::abs(k) * 3;
        const double sway = 1.5 * std::sin(2 * M_PI * (phase * 3 + k * 0.4)) + k * 1.2;
        cairo_move_to(cr, x - 5, base);
        cairo_curve_to(cr, x - 5, base - 5, x - 1 + sway, base - h * 0.6, x + sway, base - h);
        cairo_curve_to(cr, x + 1 + sway, base - h * 0.6, x + 5, base - 5, x + 5, base);
        cairo_close_path(cr);
        LitFill(cr, {1.0, 0.55, 0.15}, look);
    }
    for (int k = -1; k <= 1; ++k) {  // the feet
        Ellipse(cr, k * 13, 15 + std::abs(k) * -1.5, 3.5, 3.5);
        Lit(cr, kIron, look);
    }
    for (int k = -1; k <= 1; k += 2) {  // the ears
        Ellipse(cr, k * 24, -9, 4.5, 4);
        Tube(cr, kIron, 2.2, look);
    }
    // The belly.
    cairo_move_to(cr, -16, -15);
    cairo_curve_to(cr, -36, -8, -30, 17, 0, 17);
    cairo_curve_to(cr, 30, 17, 36, -8, 16, -15);
    cairo_close_path(cr);
    Lit(cr, kIron, look);
    Shine(cr, -15, -3, 4, 0.35);
    // The rolled lip, and the brew in it swelling up over the mouth.
    Ellipse(cr, 0, -15, 18, 5);
    Tube(cr, Lighter(kIron, 0.25), 3.2, look);
    cairo_move_to(cr, -15, -15);
    cairo_curve_to(cr, -13, -23, 13, -23, 15, -15);
    cairo_curve_to(cr, 10, -12.5, -10, -12.5, -15, -15);
    cairo_close_path(cr);
    Lit(cr, brew, look);
    Ellipse(cr, -4, -19, 6, 1.8);
    Flat(cr, Lighter(brew, 0.5), 0.9);
    // Drips of it down the lip, growing and falling back round the loop.
    for (int k = 0; k < 2; ++k) {
        const double x = k ? 9 : -10, t = std::fmod(phase * 2 + k * 0.5, 1.0), len = 3 + 4 * t;
        cairo_move_to(cr, x - 2.2, -13);
        cairo_line_to(cr, x - 1.6, -13 + len);
        cairo_arc_negative(cr, x, -13 + len, 1.6, M_PI, 0);
        cairo_line_to(cr, x + 2.2, -13);
        cairo_close_path(cr);
        Lit(cr, brew, LookOf(SizeClass::Tiny));
    }
    // Bubbles rise and burst on the brew; green steam curls up, a sparkle in it, all round the
    // loop.
    for (int k = 0; k < 4; ++k) {
        const double t = std::fmod(phase * 2 + k / 4.0, 1.0);
        Ellipse(cr, -10 + k * 7, -18 - 3 * t - (k % 3 ? 2 : 0), 1.5 + 2.5 * t, 1.2 + 2 * t);
        Lit(cr, Lighter(brew, 0.25), LookOf(SizeClass::Tiny));
    }
    for (int k = 0; k < 2; ++k) {
        const double t = std::fmod(phase + k / 2.0, 1.0);
        Ellipse(cr, -6 + k * 12 + 4 * std::sin(2 * M_PI * t), -27 - 22 * t, 4 + 5 * t, 3 + 4 * t);
        Flat(cr, {0.82, 0.96, 0.78}, 0.65 * (1 - t) * std::min(1.0, t * 5));
        const double a = 2 * M_PI * (phase * 2 + k * 0.5);
        Star(cr, 8 * std::cos(a) + (k ? 10 : -10), -32 - 14 * t, 3.5, 1.2, 4, a);
        Flat(cr, kSpark, 0.9 * (1 - t));
    }
}

// A strip over several files that plays as one loop: frame k of `total`.
Recipe LoopStrip(int first, int total, double originX, double originY,
                 std::function<void(cairo_t*, double)> draw) {
    return [=](Canvas& c, const PictureShape& s) {
        PaintCells(c, s.frameWidth, s.frameHeight, s.frameCount,
                   [&](cairo_t* cr, const Cell& cell) {
                       const double phase = double(first + cell.index) / total;
                       At(cr, cell.width / 2.0 - originX, cell.height / 2.0 - originY,
                          [&] { draw(cr, phase); });
                   });
    };
}

ArtFamily MakeMachines() {
    ArtFamily f;
    f.name = "machines";
    f.finished = true;
    f.sources = {"art_machines.cpp", "art_goods.cpp", "art_goods.h"};
    auto still = [&](const std::string& name, std::function<void(Canvas&)> paint) {
        f.names.push_back(name);
        f.recipes[name] = [paint](Canvas& c, const PictureShape&) { paint(c); };
    };
    auto strip = [&](const std::string& name, Recipe recipe) {
        f.names.push_back(name);
        f.recipes[name] = std::move(recipe);
    };
    auto centred = [](std::function<void(cairo_t*)> draw) {
        return [draw](Canvas& c) {
            At(c.cr(), c.width() / 2.0, c.height() / 2.0, [&] { draw(c.cr()); });
        };
    };

    // The churn: strips drawn with offset (4, -2).
    still("objicecreammaker", centred([](cairo_t* cr) { Churn(cr, 0, false); }));
    const auto churn = [](cairo_t* cr, double p) { Churn(cr, p, true); };
    strip("objicecreamsmoke1.png", LoopStrip(0, 21, 4, -2, churn));
    strip("objicecreamsmoke2.png", LoopStrip(16, 21, 4, -2, churn));
    strip("objicecreamsmoke3.png", LoopStrip(20, 21, 4, -2, churn));
    still("objicecreamstrawberry1", centred([](cairo_t* cr) { EmptySpot(cr, -50, -20, 12); }));
    still("objicecreamstrawberry4", centred([](cairo_t* cr) {
              Basket(cr, -50, -20, 1, [cr] { Strawberries(cr, -50, -20, 1); });
          }));
    still("objicecreammilk1", centred([](cairo_t* cr) { EmptySpot(cr, -52, 50, 10); }));
    still("objicecreammilk4", centred([](cairo_t* cr) { MilkCan(cr, -52, 44, 1); }));
    still("objicecreamplank1", [](Canvas& c) { Plank(c, nullptr); });
    still("objicecreamplank2", [](Canvas& c) {
        Plank(c, [&](cairo_t* cr) { Cone(cr, c.width() / 2.0, c.height() - 20, 1, kPink); });
    });

    // The knitting machine: strips drawn with offset (-12, -10).
    still("objsweatermaker", centred([](cairo_t* cr) { Knitter(cr, 0, false); }));
    const auto knit = [](cairo_t* cr, double p) { Knitter(cr, p, true); };
    strip("objsweaterknitting1.png", LoopStrip(0, 45, -12, -10, knit));
    strip("objsweaterknitting2.png", LoopStrip(16, 45, -12, -10, knit));
    strip("objsweaterknitting3.png", LoopStrip(32, 45, -12, -10, knit));
    still("objsweaterwool1", [](Canvas& c) { EmptySpot(c.cr(), 18, 24, 11); });
    still("objsweaterwool4", [](Canvas& c) { WoolBall(c.cr(), 18, 20, 1.2); });
    still("objsweaterflower1", [](Canvas& c) { EmptySpot(c.cr(), 18, 24, 11); });
    still("objsweaterflower4", [](Canvas& c) { FlowerBunch(c.cr(), 18, 20, 1.3); });
    still("objsweaterplank1", [](Canvas& c) { Plank(c, nullptr); });
    still("objsweaterplank2", [](Canvas& c) {
        Plank(c, [&](cairo_t* cr) {
            Sweater(cr, c.width() / 2.0, c.height() - 22, 0.9, {0.45, 0.6, 0.92});
        });
    });

    // The oven: strips drawn with offset (-13, -3) from a point 1 px to the right.
    still("objpiemaker", centred([](cairo_t* cr) { Oven(cr, 0, false); }));
    const auto bake = [](cairo_t* cr, double p) {
        Oven(cr, p, true);
        ChimneySmoke(cr, p);
    };
    strip("objpiesmoke1.png", LoopStrip(0, 31, -12, -3, bake));
    strip("objpiesmoke2.png", LoopStrip(12, 31, -12, -3, bake));
    strip("objpiesmoke3.png", LoopStrip(24, 31, -12, -3, bake));
    still("objpiewheat1", centred([](cairo_t* cr) { EmptySpot(cr, -54, 64, 9); }));
    still("objpiewheat4", centred([](cairo_t* cr) { WheatSheaf(cr, -54, 56, 0.9); }));
    still("objpieeggs1", centred([](cairo_t* cr) { EmptySpot(cr, -32, 66, 9); }));
    still("objpieeggs4",
          centred([](cairo_t* cr) { Basket(cr, -32, 62, 0.8, [cr] { Eggs(cr, -32, 62, 0.8); }); }));
    still("objpiemilk1", centred([](cairo_t* cr) { EmptySpot(cr, -10, 66, 9); }));
    still("objpiemilk4", centred([](cairo_t* cr) { MilkCan(cr, -10, 62, 0.75); }));
    still("objpiestrawberry1", centred([](cairo_t* cr) { EmptySpot(cr, 14, 66, 9); }));
    still("objpiestrawberry4", centred([](cairo_t* cr) {
              Basket(cr, 14, 62, 0.8, [cr] { Strawberries(cr, 14, 62, 0.8); });
          }));
    still("objpieplank1", [](Canvas& c) { Plank(c, nullptr); });
    still("objpieplank2", [](Canvas& c) {
        Plank(c, [&](cairo_t* cr) { Pie(cr, c.width() / 2.0, c.height() - 17, 1); });
    });

    // The cauldron: its picture is the boiling strip's first frame, drawn with offset (-6, -20).
    const auto boil = [](cairo_t* cr, double p) { Cauldron(cr, p); };
    strip("objcaldron1.png", LoopStrip(0, 40, -6, -20, boil));
    strip("objcaldron2.png", LoopStrip(25, 40, -6, -20, boil));
    return f;
}

[[maybe_unused]] const bool kMachinesRegistered = RegisterFamily(MakeMachines());

}  // namespace

}  // namespace gen::art
