// The peacock: a blue bird with a long green train, turned to any of its eight walking
// directions from one rig; at rest, eating, shedding a feather with its train fanned, the
// feather's flight and the feather lying on the field. Its feet stand 30 px below its point
// in every strip, through the draw positions the game gives them.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr Rgb kBlue{0.16, 0.36, 0.80};
constexpr Rgb kTeal{0.10, 0.55, 0.62};
constexpr Rgb kTrain{0.30, 0.62, 0.30};
constexpr Rgb kGold{0.95, 0.78, 0.26};
constexpr Rgb kEyeBlue{0.10, 0.20, 0.55};
constexpr Rgb kLegs{0.55, 0.52, 0.50};
constexpr double kFeet = 30;
constexpr double kDepth = 0.3;

struct BirdPose {
    double turn = -M_PI / 2;  // as the heroine's: 0 faces the viewer, pi/2 right
    double step[2] = {0, 0}, lift[2] = {0, 0};
    double bob = 0;
    double neck = 0;    // 0 upright .. 1 bent down to the ground
    double fan = 0;     // 0 the train trails .. 1 fanned up behind
    double shiver = 0;  // the fanned train's rattle, -1 .. 1
    double beak = 0;
    double blink = 0;
};

struct Space {
    double s, c;
    void At(double f, double r, double h, double& x, double& y, double& z) const {
        x = f * s - r * c;
        z = f * c + r * s;
        y = z * kDepth - h;
    }
};

// An eye spot of the train.
void Ocellus(cairo_t* cr, double x, double y, double r, const Look& look) {
    Ellipse(cr, x, y, r, r * 0.85);
    Flat(cr, kGold);
    Ellipse(cr, x, y + r * 0.1, r * 0.6, r * 0.55);
    Flat(cr, kTeal);
    Ellipse(cr, x, y + r * 0.15, r * 0.32, r * 0.3);
    Flat(cr, kEyeBlue);
    (void)look;
}

void Bird(cairo_t* cr, double gx, double gy, const BirdPose& p) {
    const Look look = LookOf(SizeClass::Medium);
    const Space sp{std::sin(p.turn), std::cos(p.turn)};
    cairo_save(cr);
    // Its nearest foot on the feet line; the rig is drawn a third larger than it is built.
    constexpr double kScale = 1.3;
    const double near = (4 * std::abs(sp.s) + 3 * std::abs(sp.c)) * kDepth * kScale;
    cairo_translate(cr, gx, gy - near);
    cairo_scale(cr, kScale, kScale);
    GroundShadow(cr, 0, near / kScale - 2.3, 12 + 12 * std::abs(sp.s), 2.3);
    const double H = 17 + p.bob;
    auto train = [&] {
        if (p.fan > 0.02) {
            // Fanned: a half wheel of feathers standing up behind the body.
            double x, y, z;
            sp.At(-4, 0, H + 4, x, y, z);
            const double r = 10 + 25 * p.fan, squash = 0.55 + 0.45 * std::abs(sp.c);
            for (int k = 0; k <= 12; ++k) {
                const double a = M_PI * (0.05 + 0.9 * k / 12.0) + 0.04 * p.shiver * std::sin(k);
                const double ex = x - std::cos(a) * r * squash, ey = y - std::sin(a) * r;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, ex, ey);
                Tube(cr, kTrain, 3.5 + 3 * p.fan, look);
            }
            for (int k = 0; k <= 12; ++k) {
                const double a = M_PI * (0.05 + 0.9 * k / 12.0) + 0.04 * p.shiver * std::sin(k);
                Ocellus(cr, x - std::cos(a) * r * squash * 0.92, y - std::sin(a) * r * 0.92,
                        2 + 2.5 * p.fan, look);
            }
            return;
        }
        // Trailing: a long tapered train along the ground behind it.
        double x0, y0, z0, x1, y1, z1, xl, yl, zl, xr, yr, zr;
        sp.At(-6, 0, H - 2, x0, y0, z0);
        sp.At(-40, 0, 3, x1, y1, z1);
        sp.At(-34, -8, 3, xl, yl, zl);
        sp.At(-34, 8, 3, xr, yr, zr);
        cairo_move_to(cr, x0, y0 - 3);
        cairo_curve_to(cr, (x0 + xl) / 2, (y0 + yl) / 2 - 2, xl, yl, x1, y1);
        cairo_curve_to(cr, xr, yr, (x0 + xr) / 2, (y0 + yr) / 2 + 2, x0, y0 + 3);
        cairo_close_path(cr);
        Lit(cr, kTrain, look);
        for (int k = 0; k < 3; ++k) {
            double x, y, z;
            sp.At(-18 - k * 8, (k - 1) * 2.5, 4.5 - k, x, y, z);
            Ocellus(cr, x, y, 2.6, look);
        }
    };
    auto legs = [&] {
        for (int i = 0; i < 2; ++i) {
            double hx, hy, hz, fx, fy, fz;
            const double side = i == 0 ? 2.5 : -2.5;
            sp.At(0, side, H - 4, hx, hy, hz);
            sp.At(p.step[i], side, p.lift[i], fx, fy, fz);
            cairo_move_to(cr, hx, hy);
            cairo_line_to(cr, (hx + fx) / 2 - sp.s * 1.5, (hy + fy) / 2);
            cairo_line_to(cr, fx, fy - 1);
            Tube(cr, i == 0 ? kLegs : Darker(kLegs, 0.15), 1.8, look);
            Ellipse(cr, fx + sp.s * 1.5, fy - 0.6, 2.6, 1.0);
            Flat(cr, Darker(kLegs, 0.3));
        }
    };
    auto body = [&] {
        for (int pass = 0; pass < 2; ++pass) {
            for (int k = 0; k < 3; ++k) {
                double x, y, z;
                sp.At(-4 + k * 4, 0, H + k * 1.2, x, y, z);
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, 7.5 - k * 0.6 + (pass == 0 ? look.outline : 0), 0, 2 * M_PI);
            }
            if (pass == 0) {
                Flat(cr, kInk);
            } else {
                LitFill(cr, kBlue, look);
            }
        }
        // The folded wing, browner, on the side toward the viewer.
        double x, y, z;
        sp.At(-2, 0, H, x, y, z);
        Ellipse(cr, x - sp.s * 1.5, y + 0.5, 4 + 3 * std::abs(sp.s), 4.5);
        LitFill(cr, {0.62, 0.50, 0.32}, look);
    };
    auto head = [&] {
        double bx, by, bz, hx, hy, hz;
        sp.At(5, 0, H + 3, bx, by, bz);
        // The neck bends the head down to the ground to eat.
        const double reach = 8 + 8 * p.neck;
        sp.At(reach, 0, H + 19 - 26 * p.neck, hx, hy, hz);
        cairo_move_to(cr, bx, by);
        cairo_curve_to(cr, bx + sp.s * 2, by - 8 * (1 - p.neck), hx - sp.s * 2, hy + 4, hx, hy);
        Tube(cr, kBlue, 4.5, look);
        // The crest: three feathers on stalks.
        for (int k = -1; k <= 1; ++k) {
            const double cx = hx + k * 1.8 * std::abs(sp.c) - sp.s * 1.2 + k * 0.6 * sp.s;
            cairo_move_to(cr, hx, hy - 3);
            cairo_line_to(cr, cx, hy - 8);
            SetColour(cr, kInk);
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
            Ellipse(cr, cx, hy - 8.5, 1.3, 1.3);
            Flat(cr, kTeal);
        }
        Ellipse(cr, hx, hy, 4.2, 3.8);
        Lit(cr, kBlue, look);
        // The beak toward its facing, the eyes where they show.
        const double tip = 4.5 + 2.5 * std::abs(sp.s);
        cairo_move_to(cr, hx + sp.s * 3, hy - 0.8);
        cairo_line_to(cr, hx + sp.s * tip + (1 - std::abs(sp.s)) * 0.01,
                      hy + 0.8 + sp.c * 2 + p.beak);
        cairo_line_to(cr, hx + sp.s * 3, hy + 1.6);
        cairo_close_path(cr);
        Lit(cr, {0.85, 0.78, 0.62}, look);
        for (int side = -1; side <= 1; side += 2) {
            const double a = p.turn + side * 0.9;
            if (std::cos(a) < 0.1) continue;
            Ellipse(cr, hx + 3.6 * std::sin(a), hy - 0.6, 1.6, 1.1);
            Flat(cr, kWhite);
            Eye(cr, hx + 3.6 * std::sin(a), hy - 0.6, 1.0, p.blink, sp.s * 0.5, 0);
        }
    };
    // The train behind when it faces the viewer, in front when it walks away.
    const bool trainBehind = sp.c > -0.2 || p.fan > 0.02;
    if (trainBehind) train();
    legs();
    if (sp.c < -0.3) head();
    body();
    if (sp.c >= -0.3) head();
    if (!trainBehind) train();
    cairo_restore(cr);
}

// ---- its motions ----

void Steps(BirdPose& p, double phase) {
    for (int i = 0; i < 2; ++i) {
        const double q = std::fmod(phase + i * 0.5, 1.0);
        if (q < 0.5) {
            p.step[i] = 5 * (1 - 4 * q);
            p.lift[i] = 0;
        } else {
            const double t = (q - 0.5) * 2;
            p.step[i] = -5 + 10 * Ease(t);
            p.lift[i] = 3 * std::sin(M_PI * t);
        }
    }
}

BirdPose WalkPose(double turn, double t) {
    BirdPose p;
    p.turn = turn;
    Steps(p, t);
    p.bob = 0.8 * std::cos(4 * M_PI * t);
    p.neck = 0.08 + 0.06 * std::sin(4 * M_PI * t);  // the head nods with each step
    return p;
}

// At rest it stands turned toward the viewer with its neck relaxed, so it fits its still.
BirdPose RestPose() {
    BirdPose p;
    p.turn = -0.7;
    p.neck = 0.45;
    return p;
}

BirdPose EatPose(double t) {  // loops: pecks at the ground, straightens a little, pecks again
    BirdPose p = RestPose();
    const double u = std::fmod(2 * t, 1.0);
    p.neck = 0.6 + 0.4 * (u < 0.3 ? std::sin(M_PI / 2 * u / 0.3) : 1 - (u - 0.3) / 0.7);
    p.beak = 0.8 * std::max(0.0, std::sin(2 * M_PI * 4 * t));
    p.bob = 0.5 * std::sin(2 * M_PI * t);
    return p;
}

BirdPose ShedPose(double t) {  // fans the train, rattles it and folds it again
    BirdPose p = RestPose();
    // It opens at once and folds to the last frame, so no frame stands still.
    p.fan = std::sin(M_PI / 2 * Ramp(t, 0, 0.3)) * std::cos(M_PI / 2 * Ramp(t, 0.7, 1.0));
    p.shiver = std::sin(2 * M_PI * 8 * t) * p.fan;
    p.bob = 1.0 * std::sin(2 * M_PI * 2 * t) * p.fan + 0.3 * std::sin(2 * M_PI * t);
    p.neck = 0.45 * (1 - p.fan) - 0.05 * p.fan;
    p.blink = p.fan > 0.9 ? 1 : 0;
    return p;
}

// One feather of the train: its quill, its vanes and its eye spot, from (x0, y0) to (x1, y1).
void Feather(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    const Look look = LookOf(SizeClass::Small);
    const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    cairo_save(cr);
    cairo_translate(cr, x0, y0);
    cairo_rotate(cr, std::atan2(dy, dx));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -width * 0.4, len * 0.7, -width, len, 0);
    cairo_curve_to(cr, len * 0.7, width, len * 0.3, width * 0.4, 0, 0);
    cairo_close_path(cr);
    Lit(cr, kTrain, look);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, len * 0.95, 0);
    SetColour(cr, kCream);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    Ocellus(cr, len * 0.8, 0, width * 0.55, look);
    cairo_restore(cr);
}

// The shed feather's flight: it lifts off the bird, spins and sways down to the field.
void FeatherFlight(cairo_t* cr, const Cell& c) {
    const double t = double(c.index) / (c.count - 1);
    const double x = c.width / 2.0 + 18 * std::sin(2 * M_PI * 1.5 * t) * (1 - t);
    const double y = 40 + (c.height - 62) * Ease(t) - 26 * std::sin(M_PI * Ramp(t, 0, 0.4));
    const double a = 0.6 * std::sin(2 * M_PI * 2 * t) + t * 0.4;
    const double len = 34;
    Feather(cr, x - std::cos(a) * len / 2, y - std::sin(a) * len / 2, x + std::cos(a) * len / 2,
            y + std::sin(a) * len / 2, 8);
}

Recipe Motion(int first, int total, bool loops, double dx, double dy,
              std::function<BirdPose(double)> pose) {
    return [=](Canvas& canvas, const PictureShape& s) {
        PaintCells(
            canvas, s.frameWidth, s.frameHeight, s.frameCount, [&](cairo_t* cr, const Cell& c) {
                const double t = double(first + c.index) / std::max(1, loops ? total : total - 1);
                Bird(cr, c.width / 2.0 - dx, c.height / 2.0 + kFeet - dy, pose(t));
            });
    };
}

ArtFamily MakePeacock() {
    ArtFamily f;
    f.name = "peacock";
    f.finished = true;
    f.sources = {"art_peacock.cpp"};
    // The game draws the walks 8 px left of and 14 below its point, the rest 5 right and 10
    // below, eating 5 above with the strips' own (-1, -1), and the shedding at the point.
    f.recipes["bird.png"] = Motion(0, 1, false, 5, 10, [](double) { return RestPose(); });
    f.recipes["birdanimeat1.png"] = Motion(0, 41, true, -1, -6, EatPose);
    f.recipes["birdanimeat2.png"] = Motion(25, 41, true, -1, -6, EatPose);
    f.recipes["birdanimshed1.png"] = Motion(0, 61, false, 0, 0, ShedPose);
    f.recipes["birdanimfeather1.png"] = [](Canvas& canvas, const PictureShape& s) {
        PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount, FeatherFlight);
    };
    f.recipes["objfeather.png"] = [](Canvas& canvas, const PictureShape&) {
        cairo_t* cr = canvas.cr();
        // Within its two tiles, whose last pixel column already points at the next tile.
        GroundShadow(cr, 31, 17, 25, 4);
        Feather(cr, 5, 15, 57, 10, 9);
    };
    const struct {
        const char* name;
        double turn;
    } ways[] = {{"down", 0.0},       {"downleft", -0.9},        {"downright", 0.9},
                {"up", M_PI},        {"upleft", -(M_PI - 0.9)}, {"upright", M_PI - 0.9},
                {"left", -M_PI / 2}, {"right", M_PI / 2}};
    for (const auto& w : ways) {
        const double turn = w.turn;
        auto pose = [turn](double t) { return WalkPose(turn, t); };
        f.recipes["birdanimwalk" + std::string(w.name) + "1.png"] =
            Motion(0, 21, true, -8, 14, pose);
        f.recipes["birdanimwalk" + std::string(w.name) + "2.png"] =
            Motion(20, 21, true, -8, 14, pose);
    }
    for (const auto& [name, recipe] : f.recipes) f.names.push_back(name);
    f.sizeRule = [](const std::string& name, int w, int h) {
        return name == "objfeather.png" && (w != 64 || h != 24)
                   ? std::string("the feather on the field must be 64 x 24")
                   : std::string();
    };
    return f;
}

[[maybe_unused]] const bool kPeacockRegistered = RegisterFamily(MakePeacock());

}  // namespace

}  // namespace gen::art
