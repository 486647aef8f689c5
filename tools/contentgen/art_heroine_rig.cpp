#include "tools/contentgen/art_heroine_rig.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

// Her colours.
constexpr Rgb kHair{0.76, 0.34, 0.16};
constexpr Rgb kDress{0.22, 0.56, 0.46};
constexpr Rgb kApron{0.99, 0.95, 0.86};
constexpr Rgb kStocking{0.42, 0.30, 0.56};
constexpr Rgb kBoot{0.50, 0.30, 0.16};
constexpr Rgb kHat{0.48, 0.28, 0.68};
constexpr Rgb kBand{0.98, 0.80, 0.30};

// A point of her body in screen space, relative to the ground point, with its depth toward
// the viewer (positive: in front of her middle).
struct P {
    double x, y, z;
};

struct Frame {
    double turn;
    double s, c;  // sin and cos of the turn
    double hipY, waistY, shoulderY, headY;
    double lean;
    // A place on her round body: azimuth phi from her front, radius r, height y.
    P Around(double phi, double r, double y) const {
        return {r * std::sin(turn + phi), y, std::cos(turn + phi)};
    }
    // Her forward direction on the screen: sideways when she faces sideways, a little down
    // the screen when she faces the viewer.
    double Fx() const { return s; }
    double Fy() const { return 0.3 * c; }
};

void Leg(cairo_t* cr, const Frame& f, const HeroinePose& pose, int i, const Look& look) {
    const double side = i == 0 ? -1 : 1;  // her right leg stands at azimuth -pi/2
    const P hip = f.Around(side * M_PI / 2, 4.2, f.hipY);
    const double ankleX = hip.x + pose.foot[i] * f.Fx();
    const double ankleY = pose.foot[i] * f.Fy() - pose.lift[i] - 4.2;
    // The knee goes forward when she crouches or lifts the foot.
    const double bend = pose.crouch * 7 + pose.lift[i] * 0.8;
    const double kneeX = (hip.x + ankleX) / 2 + bend * f.Fx();
    const double kneeY = (hip.y + ankleY) / 2 + bend * f.Fy() * 0.5;
    const Rgb stocking = hip.z < -0.2 ? Darker(kStocking, 0.18) : kStocking;
    cairo_move_to(cr, hip.x, hip.y);
    cairo_line_to(cr, kneeX, kneeY);
    cairo_line_to(cr, ankleX, ankleY);
    Tube(cr, stocking, 4.4, look);
    // The boot: longer along her facing, a round toe forward.
    const double len = 3.2 + 2.2 * std::abs(f.s);
    cairo_save(cr);
    cairo_translate(cr, ankleX + f.s * 1.2, ankleY + 1.6);
    Ellipse(cr, 0, 0, len, 2.6);
    Lit(cr, hip.z < -0.2 ? Darker(kBoot, 0.15) : kBoot, look);
    cairo_restore(cr);
}

void Arm(cairo_t* cr, const Frame& f, const HeroinePose& pose, int i, const Look& look) {
    const double side = i == 0 ? -1 : 1;
    const P shoulder = f.Around(side * M_PI / 2, 8.0, f.shoulderY + 2.5);
    const double spread = (shoulder.x >= 0 ? 1 : -1) * 0.22 * std::abs(f.c);
    auto dir = [&](double a, double& dx, double& dy) {
        // Down is (0, 1); forward is her facing on the screen, foreshortened toward the
        // viewer; a small outward spread keeps the arm clear of the dress.
        dx = std::sin(a) * f.Fx() + spread * std::cos(a);
        dy = std::cos(a) + std::sin(a) * f.Fy() * 0.6;
        const double n = std::hypot(dx, dy);
        dx /= n;
        dy /= n;
        // Raised outward: turned about the shoulder away from her middle.
        const double out = (shoulder.x >= 0 ? -1 : 1) * pose.armOut[i];
        const double rx = dx * std::cos(out) - dy * std::sin(out);
        dy = dx * std::sin(out) + dy * std::cos(out);
        dx = rx;
    };
    double ux, uy, lx, ly;
    dir(pose.arm[i], ux, uy);
    dir(pose.arm[i] + pose.elbow[i], lx, ly);
    const double ex = shoulder.x + ux * 8.5, ey = shoulder.y + uy * 8.5;
    const double hx = ex + lx * 8.0, hy = ey + ly * 8.0;
    const bool behind = shoulder.z < -0.25;
    cairo_move_to(cr, shoulder.x, shoulder.y);
    cairo_line_to(cr, ex, ey);
    Tube(cr, behind ? Darker(kDress, 0.2) : kDress, 5.0, look);
    cairo_move_to(cr, ex, ey);
    cairo_line_to(cr, hx, hy);
    Tube(cr, behind ? Darker(kSkin, 0.12) : kSkin, 3.6, look);
    if (pose.hand[i]) pose.hand[i](cr, hx, hy, std::atan2(ly, lx));
}

void Dress(cairo_t* cr, const Frame& f, const HeroinePose& pose, const Look& look) {
    const double narrow = 1 - 0.22 * std::abs(f.s);
    const double sway = pose.skirtSway * 2.0 - f.s * 1.5;
    const double hem = f.hipY + 4.5;
    const double sh = f.shoulderY, wa = f.waistY;
    cairo_move_to(cr, -7.5 * narrow, sh + 1);
    cairo_curve_to(cr, -7 * narrow, sh - 1.5, 7 * narrow, sh - 1.5, 7.5 * narrow, sh + 1);
    cairo_curve_to(cr, 7.5 * narrow, wa - 3, 6 * narrow, wa - 1, 6 * narrow, wa);
    cairo_curve_to(cr, 10 * narrow, wa + 5, 15 * narrow + sway, hem - 3, 15 * narrow + sway, hem);
    cairo_curve_to(cr, 8 * narrow + sway, hem + 2, -8 * narrow + sway, hem + 2, -15 * narrow + sway,
                   hem);
    cairo_curve_to(cr, -15 * narrow + sway, hem - 3, -10 * narrow, wa + 5, -6 * narrow, wa);
    cairo_curve_to(cr, -6 * narrow, wa - 1, -7.5 * narrow, wa - 3, -7.5 * narrow, sh + 1);
    cairo_close_path(cr);
    Lit(cr, kDress, look);
    // The apron on her front, seen narrower as she turns away; its bow on her back.
    if (f.c > 0.05) {
        const double ax = 6.5 * f.s, w = 6.5 * f.c;
        cairo_move_to(cr, ax - w * 0.8, wa);
        cairo_line_to(cr, ax + w * 0.8, wa);
        cairo_curve_to(cr, ax + w * 1.2, wa + 6, ax + w * 1.5 + sway, hem - 3, ax + w * 1.5 + sway,
                       hem - 1);
        cairo_curve_to(cr, ax + w * 0.5 + sway, hem + 0.5, ax - w * 0.5 + sway, hem + 0.5,
                       ax - w * 1.5 + sway, hem - 1);
        cairo_curve_to(cr, ax - w * 1.5 + sway, hem - 3, ax - w * 1.2, wa + 6, ax - w * 0.8, wa);
        cairo_close_path(cr);
        Lit(cr, kApron, look);
        // The bib and a pocket.
        RoundedRect(cr, ax - w * 0.6, sh + 3, w * 1.2, wa - sh - 3, 1.2);
        Lit(cr, kApron, look);
        RoundedRect(cr, ax - w * 0.55 + sway * 0.5, wa + 6, w * 1.1, 4.5, 1.0);
        SetColour(cr, Darker(kApron, 0.25));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    if (f.c < -0.05) {
        const double bx = -6.0 * f.s;
        for (int side = -1; side <= 1; side += 2) {
            Ellipse(cr, bx + side * 2.8, wa + 0.5, 2.8, 1.8);
            Lit(cr, kApron, look);
        }
        Ellipse(cr, bx, wa + 0.5, 1.3, 1.3);
        Lit(cr, kApron, look);
    }
    // The waist band.
    cairo_move_to(cr, -6 * narrow, wa);
    cairo_line_to(cr, 6 * narrow, wa);
    SetColour(cr, Darker(kDress, 0.35));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void Braid(cairo_t* cr, const Frame& f, const Look& look, double sway) {
    const P root = f.Around(M_PI * 0.78, 9.5, f.headY + 3);
    const double dx = root.x >= 0 ? 1.5 : -1.5;
    for (int k = 0; k < 5; ++k) {
        const double t = k / 4.0;
        Ellipse(cr, root.x + dx * t + sway * t * 2, root.y + 3 + t * 15, 2.9 - t * 0.7,
                2.4 - t * 0.4);
        Lit(cr, kHair, look);
    }
    Ellipse(cr, root.x + dx + sway * 2, root.y + 20.5, 1.6, 1.2);
    Lit(cr, kBand, look);
}

void Head(cairo_t* cr, const Frame& f, const HeroinePose& pose, const Look& look) {
    const double turn = f.turn + pose.headTurn;
    const double s = std::sin(turn), c = std::cos(turn);
    const double hy = f.headY;
    // The neck, then the head.
    cairo_move_to(cr, 0, f.shoulderY);
    cairo_line_to(cr, 0, hy + 7);
    Tube(cr, kSkin, 4.0, look);
    Ellipse(cr, 0, hy, 10.8, 10.2);
    Lit(cr, kSkin, look);
    // The hair: a cap over the head with the face left open where she faces.
    cairo_save(cr);
    Ellipse(cr, 0, hy - 0.6, 11.6, 11.0);
    if (c > -0.35) {
        const double fx = 5.8 * s, rx = 8.6 * (0.5 + 0.5 * std::max(c, 0.0)) + 1.5;
        cairo_new_sub_path(cr);
        Ellipse(cr, fx, hy + 3.6, rx, 8.4);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    }
    Lit(cr, kHair, look);
    cairo_restore(cr);
    // A fringe across the forehead.
    if (c > -0.2) {
        const double fx = 5.8 * s;
        cairo_move_to(cr, fx - 8 * std::max(c, 0.3), hy - 3.5);
        cairo_curve_to(cr, fx - 3, hy - 1.2, fx + 2, hy - 5, fx + 8 * std::max(c, 0.3), hy - 3);
        cairo_line_to(cr, fx + 7, hy - 8);
        cairo_line_to(cr, fx - 7, hy - 8);
        cairo_close_path(cr);
        LitFill(cr, kHair, look);
    }
    // The face: features on her round head, foreshortened as they turn away.
    auto feature = [&](double phi, double r, double& x, double& depth) {
        x = r * std::sin(turn + phi);
        depth = std::cos(turn + phi);
    };
    for (int side = -1; side <= 1; side += 2) {
        double x, d;
        feature(side * 0.42, 9.5, x, d);
        if (d < 0.2) continue;
        const double r = 2.3 * (0.55 + 0.45 * d);
        Eye(cr, x, hy + 1.2, r, pose.blink, pose.look * s + (1 - d) * (s > 0 ? 0.3 : -0.3), 0.1);
        feature(side * 0.75, 9.5, x, d);
        if (d > 0.2) {
            Ellipse(cr, x, hy + 5.0, 2.0 * d, 1.3);
            Flat(cr, kBlush, 0.55);
        }
    }
    double mx, md;
    feature(0, 9.6, mx, md);
    if (md > 0.1) {
        const double my = hy + 6.2, w = 2.4 * (0.5 + 0.5 * md);
        SetColour(cr, Darker(kBlush, 0.45));
        cairo_set_line_width(cr, 1.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        switch (pose.mouth) {
            case 1:
            case 2:
                Ellipse(cr, mx, my + 0.3, w * (pose.mouth == 2 ? 0.8 : 0.65),
                        pose.mouth == 2 ? 1.9 : 1.4);
                Flat(cr, Darker(kBlush, 0.5));
                break;
            case 3:
                cairo_move_to(cr, mx - w * 0.7, my);
                cairo_line_to(cr, mx + w * 0.7, my + 0.2);
                cairo_stroke(cr);
                break;
            default:
                cairo_move_to(cr, mx - w, my - 0.4);
                cairo_curve_to(cr, mx - w * 0.4, my + 1.4, mx + w * 0.4, my + 1.4, mx + w,
                               my - 0.4);
                cairo_stroke(cr);
                break;
        }
        if (std::abs(s) > 0.55) {  // the nose shows in profile
            const double nx = 10.4 * s;
            Ellipse(cr, nx, hy + 3.2, 1.3, 1.4);
            Flat(cr, Darker(kSkin, 0.08));
        }
    }
}

void DrawHat(cairo_t* cr, const Frame& f, const HeroinePose& pose, const Look& look) {
    const double turn = f.turn + pose.headTurn;
    const double s = std::sin(turn), c = std::cos(turn);
    const double by = f.headY - 8.5;
    const double tipX = -5.5 * s + 2.5, tipY = by - 16;
    // The cone, its tip bent back, then the brim across it.
    cairo_move_to(cr, -8.5, by);
    cairo_curve_to(cr, -6, by - 6, tipX - 4, tipY + 5, tipX, tipY);
    cairo_curve_to(cr, tipX + 1, tipY + 6, 6, by - 6, 8.5, by);
    cairo_close_path(cr);
    Lit(cr, kHat, look);
    cairo_move_to(cr, -8.2, by - 1.5);
    cairo_curve_to(cr, -3, by - 0.2, 3, by - 0.2, 8.2, by - 1.5);
    cairo_line_to(cr, 7.6, by - 4.2);
    cairo_curve_to(cr, 3, by - 3.2, -3, by - 3.2, -7.6, by - 4.2);
    cairo_close_path(cr);
    Flat(cr, kBand);
    if (c > 0.1) {
        Star(cr, 6.5 * s, by - 2.8, 2.4, 1.0, 5, -M_PI / 2);
        Flat(cr, Lighter(kBand, 0.5));
    }
    Ellipse(cr, 0, by + 0.5, 17.0, 4.2);
    cairo_new_sub_path(cr);
    Ellipse(cr, 0, by + 0.2, 8.4, 2.0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Lit(cr, kHat, look);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

void StepOfCycle(double q, double stride, double liftHeight, double& foot, double& lift) {
    q -= std::floor(q);
    if (q < 0.5) {  // on the ground: moves back at the body's speed
        foot = stride * (1 - 4 * q);
        lift = 0;
    } else {  // in the air: swings forward
        const double t = (q - 0.5) * 2;
        foot = -stride + 2 * stride * Ease(t);
        lift = liftHeight * std::sin(M_PI * t);
    }
}

void DrawHeroine(cairo_t* cr, double gx, double gy, const HeroinePose& pose) {
    // The look of her drawn size, its widths in the rig's own units as it is scaled.
    Look look = LookOf(ClassOf(82 * pose.scale));
    look.outline /= pose.scale;
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    cairo_scale(cr, pose.scale, pose.scale);
    Frame f;
    f.turn = pose.turn;
    f.s = std::sin(pose.turn);
    f.c = std::cos(pose.turn);
    f.hipY = -(22 - 12 * pose.crouch) - pose.bob;
    f.waistY = f.hipY - 13;
    f.shoulderY = f.hipY - 25;
    f.headY = f.hipY - 37;
    f.lean = pose.lean;

    GroundShadow(cr, 0, -3, 13, 3);
    // The legs from the far one, then the braid behind her, the arm behind her, the dress,
    // the arm in front and her head.
    std::array<int, 2> legs{0, 1};
    if (f.Around(-M_PI / 2, 1, 0).z > f.Around(M_PI / 2, 1, 0).z) std::swap(legs[0], legs[1]);
    for (int i : legs) Leg(cr, f, pose, i, look);

    cairo_save(cr);
    // The upper body leans about the hips toward her facing.
    cairo_translate(cr, 0, f.hipY);
    cairo_rotate(cr, pose.lean * f.s);
    cairo_translate(cr, 0, -f.hipY);
    const bool braidBehind = f.Around(M_PI * 0.78, 1, 0).z < 0.3;
    if (braidBehind) Braid(cr, f, look, pose.skirtSway);
    std::vector<int> front;
    for (int i = 0; i < 2; ++i) {
        const double side = i == 0 ? -1 : 1;
        if (f.Around(side * M_PI / 2, 1, 0).z < -0.25) {
            Arm(cr, f, pose, i, look);
        } else {
            front.push_back(i);
        }
    }
    Dress(cr, f, pose, look);
    Head(cr, f, pose, look);
    if (!braidBehind) Braid(cr, f, look, pose.skirtSway);
    DrawHat(cr, f, pose, look);
    for (int i : front) Arm(cr, f, pose, i, look);
    cairo_restore(cr);
    cairo_restore(cr);
}

}  // namespace gen::art
