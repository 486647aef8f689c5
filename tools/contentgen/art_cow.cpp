// The cow in her pen: a black-and-white cow standing three-quarters to the left, toward her
// trough at the pen's front left. One drawing routine poses her idle still, her shake, her moo
// and her eating; each strip places her where the game draws it (offsets included), so she
// stands on one spot in all of them.
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr Rgb kHide{0.99, 0.98, 0.95};
constexpr Rgb kPatch{0.20, 0.18, 0.20};
constexpr Rgb kMuzzle{0.96, 0.70, 0.70};
constexpr Rgb kHorn{0.96, 0.90, 0.72};
constexpr Rgb kHoof{0.36, 0.28, 0.24};

struct CowPose {
    double sway = 0;              // the body rocked sideways (px) in the shake
    double twist = 0;             // the body's roll, radians
    double headX = 0, headY = 0;  // the head moved from its rest (px)
    double headTilt = 0;          // radians
    double mouth = 0;             // 0 shut .. 1 open (mooing)
    double chew = 0;              // -1 .. 1 the jaw's side to side
    double ears = 0;              // -1 .. 1 flapping
    double tail = 0;              // -1 .. 1 swish
    double blink = 0;
};

// Draws her with the point the game draws her at in (px, py): her hooves stand 42 px below
// it, her shadow inside the pen's dirt.
void Cow(cairo_t* cr, double px, double py, const CowPose& p) {
    const Look look = LookOf(SizeClass::Medium);
    cairo_save(cr);
    cairo_translate(cr, px, py);
    GroundShadow(cr, 6, 40, 40, 5);
    // Legs: the far pair first, then the body over them, then the near pair.
    auto leg = [&](double x, double top, bool far) {
        cairo_move_to(cr, x + p.sway * 0.3, top);
        cairo_line_to(cr, x, 38);
        Tube(cr, far ? Darker(kHide, 0.12) : kHide, 7.5, look);
        RoundedRect(cr, x - 4.4, 36, 8.8, 5.5, 1.5);
        Lit(cr, kHoof, look);
    };
    leg(-14, 10, true);
    leg(30, 10, true);
    // The tail at her back, swishing.
    cairo_move_to(cr, 38 + p.sway, -8);
    cairo_curve_to(cr, 46 + p.sway, -2, 44 + 6 * p.tail, 12, 42 + 9 * p.tail, 24);
    Tube(cr, kHide, 2.6, look);
    Ellipse(cr, 42 + 9 * p.tail, 27, 3.2, 4.2);
    Lit(cr, kPatch, look);
    // The body, rocked about its feet in the shake.
    cairo_save(cr);
    cairo_translate(cr, 8, 38);
    cairo_rotate(cr, p.twist);
    cairo_translate(cr, -8 + p.sway, -38);
    cairo_move_to(cr, -24, -12);
    cairo_curve_to(cr, -22, -24, 30, -26, 40, -14);
    cairo_curve_to(cr, 46, -6, 44, 14, 34, 16);
    cairo_curve_to(cr, 18, 20, -10, 20, -20, 14);
    cairo_curve_to(cr, -28, 8, -28, -4, -24, -12);
    cairo_close_path(cr);
    cairo_path_t* body = cairo_copy_path(cr);
    LitFill(cr, kHide, look);
    // Her patches, kept inside the body.
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    const double patches[][4] = {{10, -14, 11, 8}, {30, 2, 9, 10}, {-12, 6, 8, 7}, {-2, -20, 5, 4}};
    for (const auto& q : patches) {
        Ellipse(cr, q[0], q[1], q[2], q[3]);
        Flat(cr, kPatch);
    }
    cairo_restore(cr);
    cairo_append_path(cr, body);
    SetColour(cr, kInk);
    cairo_set_line_width(cr, look.outline);
    cairo_stroke(cr);
    cairo_path_destroy(body);
    // The udder under her belly.
    Ellipse(cr, 16, 18, 6, 3.5);
    Lit(cr, kMuzzle, look);
    cairo_restore(cr);
    leg(-20, 12, false);
    leg(24, 12, false);
    // The head: at the front left, on the neck, turned toward the viewer.
    const double hx = -30 + p.headX + p.sway * 0.6, hy = -12 + p.headY;
    cairo_move_to(cr, -18 + p.sway, -10);
    cairo_line_to(cr, hx + 4, hy + 2);
    Tube(cr, kHide, 14, look);
    cairo_save(cr);
    cairo_translate(cr, hx, hy);
    cairo_rotate(cr, p.headTilt);
    for (int side = -1; side <= 1; side += 2) {  // ears and horns
        const double flap = side * p.ears * 0.3;
        cairo_save(cr);
        cairo_translate(cr, side * 11, -8);
        cairo_rotate(cr, side * 0.35 + flap);
        Ellipse(cr, side * 4, 0, 6, 3);
        Lit(cr, kHide, look);
        cairo_restore(cr);
        cairo_move_to(cr, side * 6, -12);
        cairo_curve_to(cr, side * 8, -17, side * 10, -18, side * 12, -18);
        Tube(cr, kHorn, 2.6, look);
    }
    Ellipse(cr, 0, -2, 11, 13);
    Lit(cr, kHide, look);
    Ellipse(cr, 3.5, -8, 5, 4);  // a patch over one eye
    Flat(cr, kPatch);
    for (int side = -1; side <= 1; side += 2) Eye(cr, side * 4.6, -4, 2.4, p.blink, -0.3, 0.2);
    // The muzzle, its nostrils and the mouth.
    const double jaw = 3 * p.mouth;
    Ellipse(cr, p.chew * 1.2, 8 + jaw * 0.4, 9.5, 6 + jaw * 0.3);
    Lit(cr, kMuzzle, look);
    for (int side = -1; side <= 1; side += 2) {
        Ellipse(cr, side * 3.5 + p.chew * 1.2, 6.5, 1.5, 1.1);
        Flat(cr, Darker(kMuzzle, 0.45));
    }
    if (p.mouth > 0.05) {
        Ellipse(cr, p.chew, 11.5 + jaw * 0.3, 4.5 * p.mouth + 1, 1 + jaw * 0.6);
        Flat(cr, {0.45, 0.14, 0.18});
    } else {
        cairo_move_to(cr, -4 + p.chew * 1.5, 11.5);
        cairo_curve_to(cr, -1, 12.5, 1, 12.5, 4 + p.chew * 1.5, 11.5);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

// ---- her motions ----

CowPose ShakePose(double t) {
    CowPose p;
    const double env = std::sin(M_PI * t);
    const double w = std::sin(2 * M_PI * 5 * t) * env;
    p.sway = 2.5 * w;
    p.twist = 0.035 * w;
    p.headTilt = 0.22 * std::sin(2 * M_PI * 5 * t + 0.8) * env;
    p.headX = 1.5 * w;
    p.ears = std::sin(2 * M_PI * 7 * t) * env;
    p.tail = std::sin(2 * M_PI * 3 * t);
    p.blink = env > 0.6 ? 1 : 0;
    return p;
}

CowPose MooPose(double t) {
    CowPose p;
    const double up = Ease(Ramp(t, 0.05, 0.3)) * (1 - Ease(Ramp(t, 0.75, 0.97)));
    p.headY = -5 * up;
    p.headX = -2 * up;
    p.headTilt = -0.25 * up;
    p.mouth = std::sin(M_PI * Ramp(t, 0.28, 0.78));
    p.blink = 0.6 * p.mouth;
    p.tail = 0.6 * std::sin(2 * M_PI * 2 * t);
    p.ears = 0.3 * std::sin(2 * M_PI * 3 * t);
    return p;
}

// Eating loops: the head down in the trough, chewing, lifted a little halfway, down again.
CowPose EatPose(double t) {
    CowPose p;
    const double lift = 0.5 * (1 - std::cos(2 * M_PI * t));
    p.headX = 4 - 2 * lift;
    p.headY = 24 - 8 * lift;
    p.headTilt = 0.35 - 0.15 * lift;
    p.chew = std::sin(2 * M_PI * 6 * t);
    p.mouth = 0.15 + 0.15 * std::sin(2 * M_PI * 6 * t + 1.2);
    p.tail = 0.5 * std::sin(2 * M_PI * t);
    p.ears = 0.25 * std::sin(2 * M_PI * 2 * t);
    return p;
}

// A strip of a motion over several strips, frame k being frame first + k of the whole, drawn
// centred on her point moved by the strip's offset.
Recipe Motion(int first, int total, bool loops, double offsetX, double offsetY,
              std::function<CowPose(double)> pose) {
    return [=](Canvas& canvas, const PictureShape& s) {
        PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount,
                   [&](cairo_t* cr, const Cell& c) {
                       const double t = double(first + c.index) / (loops ? total : total - 1);
                       Cow(cr, c.width / 2.0 - offsetX, c.height / 2.0 - offsetY, pose(t));
                   });
    };
}

// ---- her pen ----

void Dirt(Canvas& canvas, const PictureShape&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Large);
    Ellipse(cr, w / 2, h / 2, w / 2 - 2, h / 2 - 2);
    cairo_pattern_t* p = cairo_pattern_create_radial(w * 0.4, h * 0.4, 0, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.66, 0.50, 0.32, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.8, 0.58, 0.43, 0.27, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.58, 0.43, 0.27, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Pebbles and hoof prints.
    for (int k = 0; k < 22; ++k) {
        const double a = k * 2.4, r = 0.15 + 0.7 * std::fmod(k * 0.37, 1.0);
        const double x = w / 2 + std::cos(a) * r * (w / 2 - 14);
        const double y = h / 2 + std::sin(a) * r * (h / 2 - 12);
        Ellipse(cr, x, y, 2.2 + k % 3, 1.4 + (k % 2));
        if (k % 3 == 0) {
            Lit(cr, {0.80, 0.72, 0.60}, look);
        } else {
            Flat(cr, {0.46, 0.33, 0.20}, 0.6);
        }
    }
}

void Fence(Canvas& canvas, const PictureShape&) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Medium);
    // Rails along the pen's front, rising to the right, on posts.
    for (int rail = 0; rail < 2; ++rail) {
        const double y0 = h * 0.62 - rail * 18, y1 = h * 0.22 - rail * 10;
        cairo_move_to(cr, 6, y0);
        cairo_line_to(cr, w - 8, y1 + 10);
        Tube(cr, kWood, 5.5, look);
    }
    for (int post = 0; post < 5; ++post) {
        const double x = 8 + post * (w - 20) / 4;
        const double y = h * 0.66 - post * (h * 0.4) / 4;
        RoundedRect(cr, x - 4, y - 30, 8, 32, 2);
        Lit(cr, Darker(kWood, 0.08), look);
        GroundShadow(cr, x, y + 2, 7, 2);
    }
}

void Trough(Canvas& canvas, int filled) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Medium);
    GroundShadow(cr, w / 2, h - 6, w / 2 - 4, 4);
    cairo_move_to(cr, 6, 12);
    cairo_line_to(cr, w - 6, 12);
    cairo_line_to(cr, w - 12, h - 8);
    cairo_line_to(cr, 12, h - 8);
    cairo_close_path(cr);
    Lit(cr, kWood, look);
    Ellipse(cr, w / 2, 13, w / 2 - 8, 5);
    Flat(cr, Darker(kWood, 0.45));
    // Wheat in it: from empty to heaped.
    for (int k = 0; k < filled * 6; ++k) {
        const double x = 14 + std::fmod(k * 13.7, w - 28), y = 13 - (k % 3);
        Ellipse(cr, x, y, 5, 2.2 + filled * 0.3);
        Lit(cr, {0.95, 0.80, 0.35}, look);
    }
    for (int k = 1; k < 4; ++k) {  // planks of the side
        cairo_move_to(cr, 10 + k * 0.5, 12 + k * (h - 20) / 4.0);
        cairo_line_to(cr, w - 10 - k * 0.5, 12 + k * (h - 20) / 4.0);
    }
    SetColour(cr, Darker(kWood, 0.35), 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// The plank under the pen that shows how much she has given: empty or with a full pail.
void Plank(Canvas& canvas, bool full) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Small);
    RoundedRect(cr, 3, h * 0.35, w - 6, h * 0.5, 3);
    Lit(cr, kWood, look);
    for (int k = 0; k < 2; ++k) {
        Ellipse(cr, 10 + k * (w - 20), h * 0.6, 1.6, 1.6);
        Flat(cr, kInk);
    }
    if (full) {
        RoundedRect(cr, w / 2 - 9, 2, 18, h * 0.45, 3);
        Lit(cr, {0.72, 0.76, 0.80}, look);
        Ellipse(cr, w / 2, 4, 8, 2.4);
        Flat(cr, kWhite);
    }
}

ArtFamily MakeCow() {
    ArtFamily f;
    f.name = "cow";
    f.finished = true;
    f.sources = {"art_cow.cpp"};
    for (int k = 1; k <= 4; ++k) {
        f.recipes["objcowshake" + std::to_string(k) + ".png"] =
            Motion(20 * (k - 1), 61, false, 0, 0, ShakePose);
    }
    // Her still is the shake's first frame, as her idle plays it.
    f.recipes["objcowidle"] = [](Canvas& canvas, const PictureShape&) {
        Cow(canvas.cr(), canvas.width() / 2.0, canvas.height() / 2.0, ShakePose(0));
    };
    f.recipes["objcowmoo1.png"] = Motion(0, 66, false, -3, 0, MooPose);
    for (int k = 1; k <= 3; ++k) {
        f.recipes["objcoweating" + std::to_string(k) + ".png"] =
            Motion(25 * (k - 1), 66, true, -1, -1, EatPose);
    }
    f.recipes["objcowdirt"] = Dirt;
    f.recipes["objcowfence2"] = Fence;
    for (int k = 1; k <= 4; ++k) {
        f.recipes["objcowtrough" + std::to_string(k)] = [k](Canvas& c, const PictureShape&) {
            Trough(c, k - 1);
        };
    }
    f.recipes["objcowplank1"] = [](Canvas& c, const PictureShape&) { Plank(c, false); };
    f.recipes["objcowplank2"] = [](Canvas& c, const PictureShape&) { Plank(c, true); };
    for (const auto& [name, recipe] : f.recipes) f.names.push_back(name);
    return f;
}

[[maybe_unused]] const bool kCowRegistered = RegisterFamily(MakeCow());

}  // namespace

}  // namespace gen::art
