// The hen and her coop: a brown hen seen from the side, walking, running, clucking, pecking
// corn and the heroine's hand, and sitting on her eggs; the coop's back and front, the nests
// and the corn bowls. Each strip stands her feet 12 px below her place, through the draw
// position and offset the game gives it.
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr Rgb kFeather{0.80, 0.46, 0.22};
constexpr Rgb kFeatherDark{0.56, 0.28, 0.12};
constexpr Rgb kComb{0.90, 0.16, 0.14};
constexpr Rgb kBeak{0.98, 0.78, 0.22};
constexpr Rgb kStraw{0.93, 0.80, 0.42};
constexpr Rgb kCorn{0.99, 0.82, 0.20};
constexpr double kFeet = 12;

struct HenPose {
    double dir = -1;          // -1 faces left, 1 right
    double step[2] = {0, 0};  // each foot along the facing (px)
    double lift[2] = {0, 0};
    double bob = 0;
    double headX = 0, headY = 0;  // the head moved (px, along the facing / down)
    double beak = 0;              // 0 shut .. 1 open
    double wing = 0;              // 0 folded .. 1 spread
    double tail = 0;              // -1 .. 1
    double sit = 0;               // 0 standing .. 1 sitting down on the nest
    double blink = 0;
};

void Hen(cairo_t* cr, double gx, double gy, const HenPose& p) {
    const Look look = LookOf(SizeClass::Small);
    const double d = p.dir;
    auto X = [d](double x) { return x * d; };  // positions are mirrored, the light is not
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    GroundShadow(cr, X(-1), -2.5, 13 + 3 * p.sit, 2.5);
    const double by = -15 + 7 * p.sit + p.bob;
    // Legs and feet.
    if (p.sit < 0.9) {
        for (int i = 0; i < 2; ++i) {
            const double fx = (i == 0 ? -2 : 2) + p.step[i];
            cairo_move_to(cr, X(i == 0 ? -2 : 2), by + 6);
            cairo_line_to(cr, X(fx), -1.5 - p.lift[i]);
            Tube(cr, i == 0 ? Darker(kBeak, 0.15) : kBeak, 1.6, look);
            for (int toe = -1; toe <= 1; ++toe) {
                cairo_move_to(cr, X(fx), -1.2 - p.lift[i]);
                cairo_line_to(cr, X(fx + 2.8 + toe * 1.2), -0.6 - p.lift[i] + std::abs(toe) * 0.2);
            }
            SetColour(cr, Darker(kBeak, 0.3));
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
        }
    }
    // The tail feathers, up at the back.
    cairo_move_to(cr, X(-7), by - 2);
    cairo_curve_to(cr, X(-13), by - 6, X(-15 - p.tail), by - 14, X(-12 - p.tail * 2), by - 17);
    cairo_curve_to(cr, X(-9), by - 12, X(-6), by - 8, X(-3), by - 5);
    cairo_close_path(cr);
    Lit(cr, kFeatherDark, look);
    // The body.
    Ellipse(cr, X(-1), by, 10.5 + 1.5 * p.sit, 8 - 0.8 * p.sit);
    Lit(cr, kFeather, look);
    // The wing: folded along the side, spread when she flaps.
    cairo_save(cr);
    cairo_translate(cr, X(-1), by - 1);
    cairo_rotate(cr, d * -0.7 * p.wing);
    Ellipse(cr, X(-2), 0, 7, 4.2 + 1.5 * p.wing);
    Lit(cr, kFeatherDark, look);
    cairo_restore(cr);
    // Neck and head.
    const double hx = 8 + p.headX, hy = by - 9 + p.headY;
    cairo_move_to(cr, X(5), by - 3);
    cairo_line_to(cr, X(hx - 1), hy + 2);
    Tube(cr, kFeather, 5.0, look);
    // The comb on top, the wattle below, the beak in front.
    for (int k = 0; k < 3; ++k) {
        Ellipse(cr, X(hx - 2.4 + k * 2.1), hy - 4.6 - (k == 1 ? 0.8 : 0), 1.6, 2.0);
        Lit(cr, kComb, look);
    }
    Ellipse(cr, X(hx), hy, 4.6, 4.3);
    Lit(cr, kFeather, look);
    Ellipse(cr, X(hx + 2.4), hy + 4.0, 1.4, 2.0);
    Lit(cr, kComb, look);
    const double open = 1.6 * p.beak;
    cairo_move_to(cr, X(hx + 3.6), hy - 1.2);
    cairo_line_to(cr, X(hx + 7.6), hy + 0.3 - open * 0.4);
    cairo_line_to(cr, X(hx + 3.6), hy + 0.8);
    cairo_close_path(cr);
    Lit(cr, kBeak, look);
    if (p.beak > 0.05) {
        cairo_move_to(cr, X(hx + 3.6), hy + 0.9);
        cairo_line_to(cr, X(hx + 6.6), hy + 1.2 + open);
        cairo_line_to(cr, X(hx + 3.6), hy + 2.0);
        cairo_close_path(cr);
        Lit(cr, kBeak, look);
    }
    Eye(cr, X(hx + 1.2), hy - 0.8, 1.3, p.blink, d * 0.5, 0);
    cairo_restore(cr);
}

// ---- her motions ----

void Steps(HenPose& p, double phase, double stride, double height) {
    for (int i = 0; i < 2; ++i) {
        const double q = std::fmod(phase + i * 0.5, 1.0);
        if (q < 0.5) {
            p.step[i] = stride * (1 - 4 * q);
            p.lift[i] = 0;
        } else {
            const double t = (q - 0.5) * 2;
            p.step[i] = -stride + 2 * stride * Ease(t);
            p.lift[i] = height * std::sin(M_PI * t);
        }
    }
}

HenPose Walk(double dir, double t) {
    HenPose p;
    p.dir = dir;
    Steps(p, t * 2, 3.5, 2.5);                   // two steps to a bob of the head each
    p.headX = 1.8 * std::sin(2 * M_PI * 2 * t);  // the head bobs back and forth
    p.bob = 0.6 * std::cos(4 * M_PI * t);
    p.tail = std::sin(2 * M_PI * t);
    return p;
}

HenPose Run(double t) {
    HenPose p;
    p.dir = -1;
    Steps(p, t, 6, 4);
    p.headX = 2.5;
    p.headY = 1.5;
    p.wing = 0.5 + 0.5 * std::sin(2 * M_PI * 2 * t);
    p.bob = 1.2 * std::abs(std::sin(2 * M_PI * t));
    p.tail = std::sin(2 * M_PI * t);
    return p;
}

HenPose Cluck(double dir, double t) {  // looping: she looks about and clucks
    HenPose p;
    p.dir = dir;
    p.headX = 1.2 * std::sin(2 * M_PI * t);
    p.headY = -1.0 * std::sin(2 * M_PI * 2 * t);
    p.beak = std::max(0.0, std::sin(2 * M_PI * 2 * t + 0.5));
    p.tail = 0.6 * std::sin(2 * M_PI * t);
    p.bob = 0.4 * std::sin(2 * M_PI * 3 * t);
    return p;
}

HenPose Peck(double dir, double t, double reach) {  // pecks down and forward
    HenPose p;
    p.dir = dir;
    const double pecks = 3;
    // Each peck strikes fast and comes back up slowly, so the head never stops.
    const double u = std::fmod(pecks * t, 1.0);
    const double down = u < 0.3 ? std::sin(M_PI / 2 * u / 0.3) : 1 - (u - 0.3) / 0.7;
    p.headX = reach * down + 1.2 * std::sin(2 * M_PI * t);
    p.headY = (reach > 3 ? 3 : 9) * down;
    p.beak = down > 0.8 ? 0.6 : 0;
    p.tail = 0.8 * std::sin(2 * M_PI * t + 0.6);
    p.wing = reach > 3 ? 0.3 * down : 0;
    return p;
}

// A strip of her motion: frame k is frame first + k of the whole; her place is drawn at the
// strip's position and offset (dx, dy) from it.
Recipe Motion(int first, int total, bool loops, double dx, double dy,
              std::function<HenPose(double)> pose) {
    return [=](Canvas& canvas, const PictureShape& s) {
        PaintCells(
            canvas, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& c) {
                const double t = double(first + c.index) / std::max(1, loops ? total : total - 1);
                Hen(cr, c.width / 2.0 - dx, c.height / 2.0 + kFeet - dy, pose(t));
            });
    };
}

// ---- her coop ----

void CoopBack(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Medium);
    // The hen house at the back: walls, a red roof, a round door and a ramp.
    GroundShadow(cr, w * 0.5, h * 0.6, w * 0.34, 5);
    RoundedRect(cr, w * 0.22, h * 0.2, w * 0.56, h * 0.4, 3);
    Lit(cr, kWood, look);
    for (int k = 1; k < 5; ++k) {
        cairo_move_to(cr, w * 0.22 + k * w * 0.112, h * 0.21);
        cairo_line_to(cr, w * 0.22 + k * w * 0.112, h * 0.59);
    }
    SetColour(cr, Darker(kWood, 0.3), 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_move_to(cr, w * 0.14, h * 0.24);
    cairo_line_to(cr, w * 0.5, h * 0.04);
    cairo_line_to(cr, w * 0.86, h * 0.24);
    cairo_close_path(cr);
    Lit(cr, {0.80, 0.28, 0.20}, look);
    Ellipse(cr, w * 0.5, h * 0.44, w * 0.08, h * 0.1);
    Flat(cr, {0.25, 0.15, 0.08});
    cairo_move_to(cr, w * 0.46, h * 0.54);
    cairo_line_to(cr, w * 0.38, h * 0.78);
    Tube(cr, Lighter(kWood, 0.1), 5, look);
    // Straw on the ground of the run.
    for (int k = 0; k < 26; ++k) {
        const double x = w * 0.1 + std::fmod(k * 37.3, w * 0.8),
                     y = h * 0.66 + std::fmod(k * 11.7, h * 0.28);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 4 - (k % 3) * 3, y - 1.5);
    }
    SetColour(cr, kStraw);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void CoopFront(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Medium);
    // A low picket fence along the run's front, drawn over the hen.
    cairo_move_to(cr, 4, h * 0.86);
    cairo_line_to(cr, w - 4, h * 0.86);
    Tube(cr, kWood, 3.5, look);
    for (int k = 0; k < 8; ++k) {
        const double x = 8 + k * (w - 16) / 7;
        cairo_move_to(cr, x - 2.5, h - 3);
        cairo_line_to(cr, x - 2.5, h * 0.78);
        cairo_line_to(cr, x, h * 0.74);
        cairo_line_to(cr, x + 2.5, h * 0.78);
        cairo_line_to(cr, x + 2.5, h - 3);
        cairo_close_path(cr);
        Lit(cr, kCream, look);
    }
}

void Nest(Canvas& canvas, bool eggs) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Small);
    Ellipse(cr, w / 2, h * 0.62, w * 0.44, h * 0.3);
    Lit(cr, kStraw, look);
    Ellipse(cr, w / 2, h * 0.55, w * 0.3, h * 0.16);
    Flat(cr, Darker(kStraw, 0.3));
    if (eggs) {
        const double at[][2] = {{-7, -1}, {6, -0.5}, {0, -3}};
        for (const auto& e : at) {
            Ellipse(cr, w / 2 + e[0], h * 0.5 + e[1], 4.2, 5.2);
            Lit(cr, kCream, look);
            Shine(cr, w / 2 + e[0] - 1.4, h * 0.5 + e[1] - 2, 1.2);
        }
    }
    for (int k = 0; k < 9; ++k) {  // loose straws on the rim
        const double a = k * 0.7;
        cairo_move_to(cr, w / 2 + std::cos(a) * w * 0.4, h * 0.62 + std::sin(a) * h * 0.25);
        cairo_line_to(cr, w / 2 + std::cos(a) * w * 0.47, h * 0.6 + std::sin(a) * h * 0.3);
    }
    SetColour(cr, Darker(kStraw, 0.2));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Bowl(Canvas& canvas, int corn) {
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const Look look = LookOf(SizeClass::Small);
    cairo_move_to(cr, 3, h * 0.35);
    cairo_curve_to(cr, 5, h * 0.95, w - 5, h * 0.95, w - 3, h * 0.35);
    cairo_close_path(cr);
    Lit(cr, {0.45, 0.62, 0.82}, look);
    Ellipse(cr, w / 2, h * 0.35, w / 2 - 3, h * 0.16);
    Flat(cr, {0.30, 0.42, 0.58});
    for (int k = 0; k < corn * 5; ++k) {
        Ellipse(cr, 9 + std::fmod(k * 7.3, w - 18), h * 0.33 - (k % 3) * 1.2, 1.9, 1.5);
        Lit(cr, kCorn, look);
    }
}

ArtFamily MakeChicken() {
    ArtFamily f;
    f.name = "chicken";
    f.finished = true;
    f.sources = {"art_chicken.cpp"};
    // The game draws her 5 px above her place, the right-facing idle 5 px to the right and
    // 3 above, the laying 10 above; the left-facing still has its own offset of 3 up.
    f.recipes["objchickenidleleft.png"] =
        Motion(0, 1, false, 0, -8, [](double) { return Cluck(-1, 0); });
    f.recipes["objchickenidleright.png"] =
        Motion(0, 1, false, 5, -3, [](double) { return Cluck(1, 0); });
    f.recipes["objchickenhungryleft1.png"] =
        Motion(0, 16, true, 0, -5, [](double t) { return Cluck(-1, t); });
    f.recipes["objchickenhungryright1.png"] =
        Motion(0, 16, true, 5, -3, [](double t) { return Cluck(1, t); });
    for (int k = 0; k < 3; ++k) {
        f.recipes["objchickeneating" + std::to_string(k + 1) + ".png"] =
            Motion(20 * k, 41, true, 0, -5, [](double t) { return Peck(1, t, 2); });
    }
    for (const char* side : {"left", "right"}) {
        const double dir = std::string(side) == "left" ? -1 : 1;
        for (int k = 0; k < 2; ++k) {
            f.recipes["objchickenwalk" + std::string(side) + std::to_string(k + 1) + ".png"] =
                Motion(24 * k, 31, true, 0, -5, [dir](double t) { return Walk(dir, t); });
        }
    }
    f.recipes["objchickenrunleft1.png"] = Motion(0, 13, true, 0, -5, Run);
    f.recipes["objchickenlayingeggs.png"] = Motion(0, 1, false, 0, -10, [](double) {
        HenPose p;
        p.sit = 1;
        p.wing = 0.25;
        p.blink = 1;
        return p;
    });
    for (int k = 0; k < 2; ++k) {
        f.recipes["objchickenpeckingplayer" + std::to_string(k + 1) + ".png"] =
            Motion(20 * k, 21, false, 0, -5, [](double t) { return Peck(-1, t, 5); });
    }
    f.recipes["objchickencoop1"] = [](Canvas& c, const PictureShape&) { CoopBack(c); };
    f.recipes["objchickencoop2"] = [](Canvas& c, const PictureShape&) { CoopFront(c); };
    f.recipes["objchickennest1"] = [](Canvas& c, const PictureShape&) { Nest(c, false); };
    f.recipes["objchickennest4"] = [](Canvas& c, const PictureShape&) { Nest(c, true); };
    for (int k = 1; k <= 4; ++k) {
        f.recipes["objchickenbowl" + std::to_string(k)] = [k](Canvas& c, const PictureShape&) {
            Bowl(c, k - 1);
        };
    }
    for (const auto& [name, recipe] : f.recipes) f.names.push_back(name);
    // The egg-theft check halves the coop's height and compares it exactly.
    f.sizeRule = [](const std::string& name, int, int h) {
        return name == "objchickencoop1" && h % 2 != 0
                   ? std::string("the coop's height must be even")
                   : std::string();
    };
    return f;
}

[[maybe_unused]] const bool kChickenRegistered = RegisterFamily(MakeChicken());

}  // namespace

}  // namespace gen::art
