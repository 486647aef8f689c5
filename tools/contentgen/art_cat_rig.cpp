#include "tools/contentgen/art_cat_rig.h"

#include <algorithm>
#include <cmath>

#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

constexpr Rgb kFur{0.93, 0.58, 0.24};
constexpr Rgb kFurDark{0.74, 0.38, 0.14};
constexpr Rgb kBelly{1.0, 0.95, 0.86};
constexpr Rgb kNose{0.93, 0.52, 0.56};
constexpr double kDepth = 0.3;  // how far down the screen a step toward the viewer goes

struct Space {
    double s, c;  // the turn's sine and cosine
    double lift = 0;
    // A point of the cat: along its facing f, to its right r, height h; screen x, y, depth.
    void At(double f, double r, double h, double& x, double& y, double& z) const {
        x = f * s - r * c;
        z = f * c + r * s;
        y = z * kDepth - h - lift;
    }
};

void Sphere(cairo_t* cr, const Space& sp, double f, double r, double h, double radius) {
    double x, y, z;
    sp.At(f, r, h, x, y, z);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
}

}  // namespace

void DrawCat(cairo_t* cr, double gx, double gy, const CatPose& p) {
    const Look look = LookOf(SizeClass::Small);
    Space sp{std::sin(p.turn), std::cos(p.turn)};
    const double L = 30 * (1 + 0.22 * p.stretch) * (1 - 0.3 * p.sit);
    // Sitting, it is upright but no taller than standing: the still and the washing frames
    // leave about 30 px above its paws.
    const double H = 13 - 3 * p.sit - p.stretch * 0.5 + p.bob;
    const double chestH = H + 4 * p.sit, rumpH = H - 3 * p.sit;
    const double headF = L / 2 + 5 - 2 * p.sit, headH = H + 8 - 0.5 * p.sit + p.headUp;
    // The nearest paws stand on the feet line: the cat's middle goes up the screen by their
    // depth, so no paw reaches below it.
    const double frontZ =
        std::max({(L / 2) * sp.c + 5 * std::abs(sp.s), -(L / 2) * sp.c + 5 * std::abs(sp.s)});
    cairo_save(cr);
    cairo_translate(cr, gx, gy - frontZ * kDepth - 0.5);
    const double frontFeet = frontZ * kDepth + 0.5;

    // The shadow: under the body, its bottom on the feet line.
    const double shadowRx = 6 + std::abs(sp.s) * L * 0.75 + std::abs(sp.c) * 5;
    GroundShadow(cr, 0, frontFeet - 3, shadowRx, 3);

    // Legs: where each one joins the body, and where its paw is.
    struct Leg {
        double f, r, h, pf, lift, z;
    } legs[4];
    for (int i = 0; i < 4; ++i) {
        const bool front = i < 2;
        const double r = (i % 2 == 0 ? 1 : -1) * 4.5;
        double f = front ? L / 2 - 2 : -L / 2 + 3;
        double top = front ? chestH - 3 : rumpH - 2;
        double pf = (front ? L / 2 - 1 : -L / 2 + 4) + p.paw[i];
        if (!front) pf += 6 * p.sit;  // the hind paws tuck under the haunches
        double x, y, z;
        sp.At(f, r, 0, x, y, z);
        legs[i] = {f, r, top, pf, p.lift[i], z};
    }
    auto drawLeg = [&](int i) {
        const Leg& l = legs[i];
        double x0, y0, z0, x1, y1, z1;
        sp.At(l.f, l.r, l.h, x0, y0, z0);
        if (i == 0 && p.washPaw > 0) {  // raised to the mouth
            double mx, my, mz;
            sp.At(headF + 4, 1.5 + p.rub * 2, headH - 4 + p.rub, mx, my, mz);
            sp.At(l.pf, l.r, l.lift, x1, y1, z1);
            x1 += (mx - x1) * p.washPaw;
            y1 += (my - y1) * p.washPaw;
        } else {
            sp.At(l.pf, l.r, l.lift, x1, y1, z1);
        }
        const bool far = l.z < -0.5;
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, (x0 + x1) / 2 + (i < 2 ? 0.5 : -1.0) * sp.s, (y0 + y1) / 2);
        cairo_line_to(cr, x1, y1 - 1.2);
        Tube(cr, far ? Darker(kFur, 0.15) : kFur, 4.0, look);
        Ellipse(cr, x1 + sp.s * 0.8, y1 - 1.3, 2.6, 1.6);
        Lit(cr, far ? Darker(kBelly, 0.1) : kBelly, look);
    };
    auto drawTail = [&] {
        double x, y, z;
        sp.At(-L / 2 - 5, 0, rumpH + 2, x, y, z);
        cairo_move_to(cr, x, y);
        for (int k = 1; k <= 5; ++k) {
            const double f = -L / 2 - 5 - k * 3.4 * (1 - 0.45 * p.tailUp);
            const double h = rumpH + 2 + k * (1.2 + 2.6 * p.tailUp) - (k > 3 ? 0.6 * (k - 3) : 0);
            const double side = p.tail * k * k * 0.35;
            sp.At(f, side, h, x, y, z);
            cairo_line_to(cr, x, y);
        }
        Tube(cr, kFur, 3.6, look);
        Ellipse(cr, x, y, 2.1, 2.1);
        Lit(cr, kFurDark, look);
    };
    auto drawBody = [&] {
        // The body is a row of spheres from rump to chest, drawn as one outlined shape.
        for (int pass = 0; pass < 2; ++pass) {
            const double grow = pass == 0 ? look.outline : 0;
            for (int k = 0; k <= 6; ++k) {
                const double t = k / 6.0;
                const double f = -L / 2 + t * L;
                const double h = rumpH + (chestH - rumpH) * t;
                const double r = (7.2 + 1.2 * p.sit * (1 - t) - 0.6 * std::sin(M_PI * t)) + grow;
                Sphere(cr, sp, f, 0, h, r);
            }
            if (pass == 0) {
                Flat(cr, kInk);
            } else {
                LitFill(cr, kFur, look);
            }
        }
        // Tabby stripes across the back.
        for (int k = 0; k < 3; ++k) {
            double x, y, z;
            sp.At(-L / 2 + 6 + k * 7, 0, rumpH + (chestH - rumpH) * (0.2 + k * 0.25) + 6.5, x, y,
                  z);
            cairo_move_to(cr, x - 2.5 * sp.c, y - 1);
            cairo_line_to(cr, x + 2.5 * sp.c + 0.01, y + 1.5);
            SetColour(cr, kFurDark, 0.8);
            cairo_set_line_width(cr, 1.6);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // The white chest shows when it faces the viewer.
        if (sp.c > 0.2) {
            double x, y, z;
            sp.At(L / 2 + 3, 0, chestH - 2, x, y, z);
            Ellipse(cr, x, y, 4.5 * sp.c + 1, 5);
            LitFill(cr, kBelly, look);
        }
    };
    auto drawHead = [&] {
        const double turn = p.turn + p.headTurn;
        const double s = std::sin(turn), c = std::cos(turn);
        double hx, hy, hz;
        sp.At(headF, 0, headH, hx, hy, hz);
        // Ears first: behind the head's outline when it looks away.
        for (int side = -1; side <= 1; side += 2) {
            const double ex = hx + side * 4.6 * std::abs(c) - 1.2 * s * (1 - std::abs(c));
            const double tipX = ex + side * 1.6 * std::abs(c) - 1.5 * s;
            cairo_move_to(cr, ex - 3.2, hy - 3.5);
            cairo_line_to(cr, tipX, hy - 12.5);
            cairo_line_to(cr, ex + 3.2, hy - 3.5);
            cairo_close_path(cr);
            Lit(cr, kFur, look);
            if (c > 0.1) {
                cairo_move_to(cr, ex - 1.5, hy - 5);
                cairo_line_to(cr, tipX, hy - 10.5);
                cairo_line_to(cr, ex + 1.5, hy - 5);
                cairo_close_path(cr);
                Flat(cr, kNose, 0.8);
            }
        }
        Ellipse(cr, hx, hy, 8.2, 7.2);
        Lit(cr, kFur, look);
        // Forehead stripes.
        if (c > -0.3) {
            for (int k = -1; k <= 1; ++k) {
                const double x = hx + 4.5 * s + k * 1.8 * std::max(c, 0.3);
                cairo_move_to(cr, x, hy - 6.5);
                cairo_line_to(cr, x, hy - 4.2);
                SetColour(cr, kFurDark, 0.8);
                cairo_set_line_width(cr, 1.1);
                cairo_stroke(cr);
            }
        }
        auto feature = [&](double phi, double r, double& x, double& depth) {
            x = hx + r * std::sin(turn + phi);
            depth = std::cos(turn + phi);
        };
        double mx, md;
        feature(0, 6.0, mx, md);
        if (md > -0.1) {
            // The white muzzle, the nose and the mouth.
            Ellipse(cr, mx, hy + 2.8, 3.6 * (0.5 + 0.5 * std::max(md, 0.0)) + 0.8, 2.6);
            LitFill(cr, kBelly, look);
            double nx, nd;
            feature(0, 7.5, nx, nd);
            cairo_move_to(cr, nx - 1.2, hy + 1.2);
            cairo_line_to(cr, nx + 1.2, hy + 1.2);
            cairo_line_to(cr, nx, hy + 2.4);
            cairo_close_path(cr);
            Flat(cr, kNose);
            if (p.mouth > 0.05) {
                Ellipse(cr, nx, hy + 4.0 + p.mouth * 0.8, 1.6 + p.mouth * 0.6, 0.6 + p.mouth * 1.6);
                Flat(cr, {0.45, 0.12, 0.16});
            } else {
                cairo_move_to(cr, nx - 1.6, hy + 3.6);
                cairo_curve_to(cr, nx - 0.6, hy + 4.4, nx, hy + 3.8, nx, hy + 2.6);
                cairo_curve_to(cr, nx, hy + 3.8, nx + 0.6, hy + 4.4, nx + 1.6, hy + 3.6);
                SetColour(cr, kInk);
                cairo_set_line_width(cr, 0.7);
                cairo_stroke(cr);
            }
            if (p.tongue > 0.05) {
                Ellipse(cr, nx + 0.3, hy + 4.4 + p.tongue * 0.8, 1.2, 0.8 + p.tongue);
                Flat(cr, kNose);
            }
        }
        for (int side = -1; side <= 1; side += 2) {
            double x, d;
            feature(side * 0.55, 6.5, x, d);
            if (d < 0.15) continue;
            Eye(cr, x, hy - 1.2, 1.7 * (0.6 + 0.4 * d), p.blink, s * 0.6, 0.2);
        }
    };

    // Far legs, the tail when it is behind, the body, the head when it looks away, the near
    // legs, the head when it looks at the viewer, the tail when it is in front.
    const bool tailBehind = sp.c > -0.1;
    const bool headBehind = sp.c < -0.3;
    for (int i = 0; i < 4; ++i) {
        if (legs[i].z < -0.5) drawLeg(i);
    }
    if (tailBehind) drawTail();
    if (headBehind) drawHead();
    drawBody();
    for (int i = 0; i < 4; ++i) {
        if (legs[i].z >= -0.5 && i != 0) drawLeg(i);
    }
    if (legs[0].z >= -0.5 && p.washPaw <= 0) drawLeg(0);
    if (!headBehind) drawHead();
    if (legs[0].z >= -0.5 && p.washPaw > 0) drawLeg(0);
    if (!tailBehind) drawTail();
    cairo_restore(cr);
}

namespace {

void Paw(double q, double duty, double stride, double height, double& paw, double& lift) {
    q -= std::floor(q);
    if (q < duty) {  // planted: moves back at the body's speed
        paw = stride * (1 - 2 * q / duty);
        lift = 0;
    } else {
        const double t = (q - duty) / (1 - duty);
        paw = -stride + 2 * stride * Ease(t);
        lift = height * std::sin(M_PI * t);
    }
}

}  // namespace

void CatWalk(CatPose& p, double phase, double stride) {
    // Four beats: hind right, front right, hind left, front left.
    const double offsets[4] = {0.25, 0.75, 0.0, 0.5};
    for (int i = 0; i < 4; ++i) Paw(phase + offsets[i], 0.6, stride, 2.6, p.paw[i], p.lift[i]);
    p.bob = 0.5 * std::cos(4 * M_PI * phase);
    p.tail = 0.5 * std::sin(2 * M_PI * phase);
    p.tailUp = 0.7;
}

void CatRun(CatPose& p, double phase, double stride) {
    // A bound: the front paws land together, then the hind ones.
    const double offsets[4] = {0.0, 0.08, 0.5, 0.58};
    for (int i = 0; i < 4; ++i) Paw(phase + offsets[i], 0.38, stride, 4.5, p.paw[i], p.lift[i]);
    p.stretch = std::cos(2 * M_PI * phase);
    p.bob = 2.0 * std::pow(std::sin(2 * M_PI * phase), 2);
    p.tail = 0.25 * std::sin(2 * M_PI * phase);
    p.tailUp = 0.35 + 0.15 * std::cos(2 * M_PI * phase);
}

}  // namespace gen::art
