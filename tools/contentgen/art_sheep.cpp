// The sheep in her fold: a black-faced sheep standing three-quarters to the left. One drawing
// routine with the wool as a parameter poses her shaved and woolly stills, her eating and her
// hungry bleat (shaved), the shearing, the shaved shake and the wool growing back. Every strip
// places her at the game's point and offset, so her hooves stay 40 px below her point.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr Rgb kWool{0.98, 0.96, 0.90};
constexpr Rgb kSkinPink{0.96, 0.84, 0.78};
constexpr Rgb kFace{0.24, 0.20, 0.22};
constexpr Rgb kSteel{0.78, 0.80, 0.84};
constexpr double kHooves = 40;

struct SheepPose {
    double wool = 1;  // 0 shaved .. 1 full fleece
    double sway = 0;  // body rocked (px)
    double headX = 0, headY = 0, headTilt = 0;
    double mouth = 0;  // 0 .. 1 (bleating)
    double chew = 0;
    double ears = 0;
    double blink = 0;
    double tail = 0;
};

// The fleece's outline: bumps round an ellipse; a shaved sheep's body is the smooth ellipse.
void Fleece(cairo_t* cr, double cx, double cy, double rx, double ry, double wool, double seed) {
    const int bumps = 14;
    const double puff = 3.5 * wool;
    for (int k = 0; k <= bumps; ++k) {
        const double a0 = 2 * M_PI * k / bumps, a1 = 2 * M_PI * (k + 1) / bumps;
        const double am = (a0 + a1) / 2;
        const double x0 = cx + rx * std::cos(a0), y0 = cy + ry * std::sin(a0);
        const double x1 = cx + rx * std::cos(a1), y1 = cy + ry * std::sin(a1);
        const double bulge = 1 + (puff + 0.6 * std::sin(k * 2.1 + seed) * wool) / rx;
        const double xm = cx + rx * bulge * std::cos(am) * 1.08,
                     ym = cy + ry * bulge * std::sin(am) * 1.08;
        if (k == 0) cairo_move_to(cr, x0, y0);
        if (k < bumps) cairo_curve_to(cr, xm, ym, xm, ym, x1, y1);
    }
    cairo_close_path(cr);
}

void Sheep(cairo_t* cr, double px, double py, const SheepPose& p) {
    const Look look = LookOf(SizeClass::Medium);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    GroundShadow(cr, 2, kHooves - 3, 26, 3.5);
    const double grow = p.wool;
    const double rx = 17 + 6 * grow, ry = 11 + 5 * grow;
    const double bx = 4 + p.sway, by = kHooves - 21 - 2 * grow;
    auto leg = [&](double x, bool far) {
        cairo_move_to(cr, x + p.sway * 0.4, by + 4);
        cairo_line_to(cr, x, kHooves - 2);
        Tube(cr, far ? Darker(kFace, 0.1) : kFace, 3.6, look);
        Ellipse(cr, x, kHooves - 1.8, 2.8, 1.8);
        Flat(cr, Darker(kFace, 0.3));
    };
    leg(-9, true);
    leg(15, true);
    // A short tail at her back.
    Ellipse(cr, bx + rx + 1 + p.tail * 1.5, by - 3, 3.5 + 1.5 * grow, 3 + grow);
    Lit(cr, grow > 0.3 ? kWool : kSkinPink, look);
    Fleece(cr, bx, by, rx, ry, grow, 0.7);
    Lit(cr, Mix(kSkinPink, kWool, std::min(1.0, grow * 1.5)), look);
    if (grow > 0.2) {  // curls on the fleece
        for (int k = 0; k < 7; ++k) {
            const double x = bx - rx * 0.6 + k * rx * 0.2, y = by - ry * 0.3 + (k % 2) * ry * 0.45;
            cairo_arc(cr, x, y, 2.4, 0.3, 2.6);
            SetColour(cr, Darker(kWool, 0.22), grow);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
    leg(-14, false);
    leg(10, false);
    // The head, dark, with a tuft of wool on top.
    const double hx = bx - rx - 2 + p.headX, hy = by - 6 + p.headY;
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, p.headTilt);
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, side * 6.5, -3);
        cairo_rotate(cr, side * (0.5 + p.ears * 0.3));
        Ellipse(cr, side * 4, 0, 5, 2.4);
        Lit(cr, kFace, look);
        cairo_restore(cr);
    }
    Ellipse(cr, 0, 1, 7, 9);
    Lit(cr, kFace, look);
    Fleece(cr, 0, -7, 6, 3.5, 0.6 + 0.4 * grow, 2.0);
    Lit(cr, kWool, look);
    for (int side = -1; side <= 1; side += 2) Eye(cr, side * 3.2, 0, 1.8, p.blink, -0.3, 0.2);
    if (p.mouth > 0.05) {
        Ellipse(cr, p.chew, 7.5, 2 + p.mouth, 0.8 + p.mouth * 1.6);
        Flat(cr, {0.55, 0.2, 0.25});
    } else {
        cairo_move_to(cr, -2 + p.chew, 7.5);
        cairo_curve_to(cr, -0.5, 8.5, 0.5, 8.5, 2 + p.chew, 7.5);
        SetColour(cr, {0.6, 0.55, 0.55});
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

// ---- her motions ----

SheepPose EatPose(double t) {  // loops: head down nibbling, up a little, down again
    SheepPose p;
    p.wool = 0;  // she eats shorn: her wool grows back once she has eaten
    const double lift = 0.5 * (1 - std::cos(2 * M_PI * t));
    p.headY = 14 - 6 * lift;
    p.headX = 2;
    p.headTilt = 0.4 - 0.2 * lift;
    p.chew = std::sin(2 * M_PI * 6 * t);
    p.mouth = 0.1 + 0.15 * std::max(0.0, std::sin(2 * M_PI * 6 * t + 1));
    p.tail = std::sin(2 * M_PI * 2 * t);
    p.ears = 0.3 * std::sin(2 * M_PI * t);
    return p;
}

SheepPose HungryPose(double t) {  // she looks up and bleats twice
    SheepPose p;
    p.wool = 0;  // as she eats: shorn
    const double up = std::sin(M_PI * t);
    p.headY = -3 * up;
    p.headTilt = -0.3 * up;
    p.mouth = std::max(std::sin(M_PI * Ramp(t, 0.15, 0.45)), std::sin(M_PI * Ramp(t, 0.55, 0.85)));
    p.ears = std::sin(2 * M_PI * 3 * t) * up;
    p.tail = std::sin(2 * M_PI * 2 * t);
    p.blink = p.mouth > 0.7 ? 1 : 0;
    return p;
}

SheepPose ShakePose(double t) {  // shaved, she shakes off the cold
    SheepPose p;
    p.wool = 0;
    const double env = std::sin(M_PI * t);
    const double w = std::sin(2 * M_PI * 5 * t) * env;
    p.sway = 2.2 * w;
    p.headX = 1.5 * w;
    p.headTilt = 0.25 * std::sin(2 * M_PI * 5 * t + 0.8) * env;
    p.ears = std::sin(2 * M_PI * 7 * t) * env;
    p.tail = std::sin(2 * M_PI * 3 * t);
    p.blink = env > 0.6 ? 1 : 0;
    return p;
}

SheepPose GrowPose(double t) {  // the fleece grows back
    SheepPose p;
    p.wool = Ease(t);
    p.ears = 0.4 * std::sin(2 * M_PI * 2 * t);
    p.tail = std::sin(2 * M_PI * t);
    return p;
}

// Shearing: the shears snip round her and the fleece comes off in tufts.
void ShaveFrame(cairo_t* cr, double px, double py, double t) {
    SheepPose p;
    p.wool = 1 - Ease(Ramp(t, 0.05, 0.92));
    p.ears = 0.3 * std::sin(2 * M_PI * 4 * t);
    p.tail = std::sin(2 * M_PI * 3 * t);
    p.blink = std::sin(2 * M_PI * 6 * t) > 0.8 ? 1 : 0;
    Sheep(cr, px, py, p);
    const Look look = LookOf(SizeClass::Small);
    // Tufts fall to the ground and settle in a heap beside her.
    for (int k = 0; k < 10; ++k) {
        const double start = 0.05 + k * 0.085;
        const double f = Ramp(t, start, start + 0.12);
        if (f <= 0) continue;
        const double x = px - 20 + k * 5 + 8 * std::sin(k * 1.7) * f;
        const double y = py + 10 + (kHooves - 12) * Ease(f) - 6 * std::sin(M_PI * f);
        Fleece(cr, x, y, 4, 3, 1, k);
        Lit(cr, kWool, look);
    }
    if (t < 0.95) {  // the shears circle the fleece, snipping
        const double a = 2 * M_PI * 2.5 * t;
        const double sx = px + 4 + 24 * std::cos(a), sy = py + kHooves - 24 + 14 * std::sin(a);
        const double open = 0.35 * std::abs(std::sin(2 * M_PI * 10 * t));
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            cairo_rotate(cr, -0.6 + side * open);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 14, -1.5 * side);
            Tube(cr, kSteel, 2.4, look);
            cairo_restore(cr);
        }
        Ellipse(cr, sx, sy, 2.2, 2.2);
        Lit(cr, {0.85, 0.3, 0.25}, look);
    }
}

Recipe Motion(int first, int total, bool loops, double ox, double oy,
              std::function<void(cairo_t*, double, double, double)> frame) {
    return [=](Canvas& canvas, const PictureShape& s) {
        PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount,
                   [&](cairo_t* cr, const Cell& c) {
                       const double t = double(first + c.index) / (loops ? total : total - 1);
                       frame(cr, c.width / 2.0 - ox, c.height / 2.0 - oy, t);
                   });
    };
}

std::function<void(cairo_t*, double, double, double)> Posed(std::function<SheepPose(double)> f) {
    return [f](cairo_t* cr, double x, double y, double t) { Sheep(cr, x, y, f(t)); };
}

// ---- her fold ----

// The fold stands on the pen's footprint, which reaches from 72 px left of her point to 73 px
// right of it and from 23 px above it to 85 px below (the back fence's 170 px height puts her
// point there): its ring runs just inside the ring of anchor points the heroine walks round it
// by. The game draws the back fence's picture centred 22 px right of and 10 px below her point,
// the front fence's 20 and 8, the plank's 50 and 12.
constexpr double kRingX = -1, kRingY = 33, kRingRX = 60, kRingRY = 38;
constexpr double kBackAtX = 22, kBackAtY = 10, kFrontAtX = 20, kFrontAtY = 8;
constexpr double kPlankAtX = 50, kPlankAtY = 12;

// The fold is a ring of hurdles seen from above: its back half is drawn behind her, its
// front half, low in the middle, in front of her, so she shows over it.
void Fence(Canvas& canvas, bool back) {
    cairo_t* cr = canvas.cr();
    const double cx = canvas.width() / 2 + kRingX - (back ? kBackAtX : kFrontAtX);
    const double cy = canvas.height() / 2 + kRingY - (back ? kBackAtY : kFrontAtY);
    const Look look = LookOf(SizeClass::Medium);
    auto y = [&](double x) {  // the ring's half at x: level with its middle at the sides
        const double u = (x - cx) / kRingRX;
        const double arc = std::sqrt(std::max(0.0, 1 - u * u));
        return cy + (back ? -kRingRY : kRingRY) * arc;
    };
    const double left = cx - kRingRX, right = cx + kRingRX;
    for (int rail = 0; rail < 2; ++rail) {
        const double lift = rail * 9;
        cairo_move_to(cr, left, y(left) - lift);
        for (double x = left; x <= right; x += 3) cairo_line_to(cr, x, y(x) - lift);
        cairo_line_to(cr, right, y(right) - lift);
        Tube(cr, Lighter(kWood, 0.1), 3.2, look);
    }
    for (int post = 0; post <= 6; ++post) {
        const double x = left + 1 + post * (right - left - 2) / 6;
        RoundedRect(cr, x - 3, y(x) - 16, 6, 19, 2);
        Lit(cr, Darker(kWood, 0.1), look);
    }
}

// The shears wait at the top right of their picture, over her back, till she is shorn.
void Shears(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Small);
    cairo_translate(cr, w * 0.72, h * 0.05);
    cairo_rotate(cr, 0.5);
    cairo_scale(cr, 0.55, 0.55);
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, side * 3, h * 0.55);
        cairo_line_to(cr, side * 8, h * 0.12);
        Tube(cr, kSteel, 3.2, look);
        cairo_new_path(cr);
        cairo_arc(cr, side * 5, h * 0.72, 5, 0, 2 * M_PI);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 4.4);
        cairo_stroke_preserve(cr);
        SetColour(cr, {0.85, 0.3, 0.25});
        cairo_set_line_width(cr, 2.6);
        cairo_stroke(cr);
    }
}

// The shorn wool on a short plank leaning on the fold's front right, where the pen's product
// sign takes the pointer: 8 to 60 px right of her point, its top 38 px below it.
void WoolPlank(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double ox = canvas.width() / 2 - kPlankAtX, oy = canvas.height() / 2 - kPlankAtY;
    const Look look = LookOf(SizeClass::Small);
    RoundedRect(cr, ox + 8, oy + 51, 52, 13, 3);
    Lit(cr, kWood, look);
    Fleece(cr, ox + 34, oy + 46, 15, 6, 1, 1.0);
    Lit(cr, kWool, look);
}

ArtFamily MakeSheep() {
    ArtFamily f;
    f.name = "sheep";
    f.finished = true;
    f.sources = {"art_sheep.cpp"};
    // Her two stills are also one-frame strips: one drawing serves both. The game stands
    // her shorn ("objsheepidle", her wool on the plank) and woolly ("objsheepidle1", her
    // wool ready to be shorn). Her eating and her hungry bleat come between, shorn; the
    // growing strip takes her from the one to the other and the shearing back.
    f.recipes["objsheepidle.png"] = Motion(0, 1, false, 0, 0, Posed([](double) {
                                               SheepPose p;
                                               p.wool = 0;
                                               return p;
                                           }));
    f.recipes["objsheepidle1.png"] =
        Motion(0, 1, false, 0, 0, Posed([](double) { return SheepPose{}; }));
    const int eatFirst[] = {0, 36, 45};
    for (int k = 0; k < 3; ++k) {
        f.recipes["objsheepeating" + std::to_string(k + 1) + ".png"] =
            Motion(eatFirst[k], 51, true, -2, 9, Posed(EatPose));
    }
    const int hungryFirst[] = {0, 36, 45, 54};
    for (int k = 0; k < 4; ++k) {
        f.recipes["objsheephungry" + std::to_string(k + 1) + ".png"] =
            Motion(hungryFirst[k], 56, false, 2, 9, Posed(HungryPose));
    }
    f.recipes["objsheepshakingshaved1.png"] = Motion(0, 41, false, 0, 8, Posed(ShakePose));
    f.recipes["objsheepshakingshaved2.png"] = Motion(36, 41, false, 0, 8, Posed(ShakePose));
    const int shaveFirst[] = {0, 48, 96};
    for (int k = 0; k < 3; ++k) {
        f.recipes["objsheepshave" + std::to_string(k + 1) + ".png"] =
            Motion(shaveFirst[k], 101, false, -15, -13, ShaveFrame);
    }
    f.recipes["objsheepgrow1.png"] = Motion(0, 21, false, -4, 11, Posed(GrowPose));
    f.recipes["objsheepfence1"] = [](Canvas& c, const PictureShape&) { Fence(c, true); };
    f.recipes["objsheepfence2"] = [](Canvas& c, const PictureShape&) { Fence(c, false); };
    f.recipes["objsheepshears"] = [](Canvas& c, const PictureShape&) { Shears(c); };
    f.recipes["objsheepplank2"] = [](Canvas& c, const PictureShape&) { WoolPlank(c); };
    for (const auto& [name, recipe] : f.recipes) f.names.push_back(name);
    // The stills share the strips' files and are known by these names too.
    f.names.push_back("objsheepidle");
    f.names.push_back("objsheepidle1");
    return f;
}

[[maybe_unused]] const bool kSheepRegistered = RegisterFamily(MakeSheep());

}  // namespace

}  // namespace gen::art
