// The heroine's farm pictures: her eight walks, idle, taking eggs, pecked, stirring, her
// entrance in smoke and the wand, all posed from her rig. Each strip's ground point follows the
// place and offset the game draws it at, so her feet stay 50 px below her point.
#include <cmath>
#include <functional>
#include <string>

#include "tools/contentgen/art_families.h"
#include "tools/contentgen/art_heroine_rig.h"
#include "tools/contentgen/art_style.h"

namespace gen::art {

namespace {

using Pose = HeroinePose;

// Where her soles stand in a frame: the frame is drawn centred on her point moved by the
// draw position and offset the game gives the strip, and her soles are 50 px below the point.
struct Ground {
    double x, y;
};
Ground GroundOf(const Cell& c, double drawX, double drawY) {
    return {c.width / 2.0 - drawX, c.height / 2.0 + 50 - drawY};
}

double Lerp(double a, double b, double t) {
    return a + (b - a) * t;
}

Pose Rest(double turn) {
    Pose p;
    p.turn = turn;
    return p;
}

// ---- walking ----

Pose WalkPose(double turn, double phase) {
    Pose p = Rest(turn);
    constexpr double kStride = 8, kLift = 3.5;
    StepOfCycle(phase, kStride, kLift, p.foot[0], p.lift[0]);
    StepOfCycle(phase + 0.5, kStride, kLift, p.foot[1], p.lift[1]);
    p.bob = 0.9 * (1 - std::cos(4 * M_PI * phase)) / 2;
    // Each arm swings against the leg of its side.
    p.arm[0] = -0.5 * p.foot[0] / kStride;
    p.arm[1] = -0.5 * p.foot[1] / kStride;
    p.elbow[0] = 0.3 + 0.15 * std::max(0.0, p.arm[0]);
    p.elbow[1] = 0.3 + 0.15 * std::max(0.0, p.arm[1]);
    p.skirtSway = 0.7 * std::sin(2 * M_PI * phase);
    p.look = 0.5;
    return p;
}

Recipe Walk(double turn) {
    return [turn](Canvas& canvas, const PictureShape& s) {
        PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount,
                   [&](cairo_t* cr, const Cell& c) {
                       const Ground g = GroundOf(c, 0, 0);
                       DrawHeroine(cr, g.x, g.y, WalkPose(turn, double(c.index) / c.count));
                   });
    };
}

// ---- idle: she looks about, blinks and breathes, and ends as she began ----

Pose IdlePose(double t) {
    Pose p = Rest(kFaceDown);
    p.headTurn = 0.5 * std::sin(2 * M_PI * t);
    p.look = p.headTurn;
    p.bob = 0.6 * std::sin(2 * M_PI * 3 * t);
    const double blinkAt[] = {0.25, 0.75};
    for (double b : blinkAt) p.blink = std::max(p.blink, 1 - std::abs(t - b) / 0.05);
    // A hand goes up to straighten the hat's brim and comes down again.
    const double reach = std::sin(M_PI * Ramp(t, 0.35, 0.65));
    p.arm[1] = Lerp(0.12, 2.5, reach);
    p.elbow[1] = Lerp(0.25, 1.4, reach);
    p.skirtSway = 0.4 * std::sin(2 * M_PI * 2 * t);
    return p;
}

// ---- taking eggs: she stoops to the nest at her side, takes an egg, holds it up and puts
// it into her apron's pocket ----

constexpr double kStealFrames = 66;
constexpr double kStealTurn = kFaceDownRight;

void Egg(cairo_t* cr, double x, double y, double size) {
    const Look look = LookOf(SizeClass::Small);
    Ellipse(cr, x, y, 2.6 * size, 3.3 * size);
    Lit(cr, kCream, look);
    Shine(cr, x - 0.9 * size, y - 1.2 * size, 0.8 * size);
}

Pose StealPose(double frame) {
    const double t = frame / (kStealFrames - 1);
    Pose p = Rest(kStealTurn);
    const double down = Ease(Ramp(t, 0.0, 0.3)) * (1 - Ease(Ramp(t, 0.45, 0.7)));
    p.crouch = down;
    p.lean = 0.35 * down;
    p.arm[0] = Lerp(0.12, 0.95, down);
    p.elbow[0] = Lerp(0.25, 0.1, down);
    // In the nest the hand feels about for the egg.
    p.arm[0] += 0.08 * std::sin(2 * M_PI * 4 * Ramp(t, 0.3, 0.45)) * down;
    const double lift = Ease(Ramp(t, 0.5, 0.68)) * (1 - Ease(Ramp(t, 0.76, 0.92)));
    p.arm[0] += 1.0 * lift;
    p.elbow[0] += 1.3 * lift;
    p.mouth = t > 0.5 && t < 0.9 ? 1 : 0;
    p.look = 0.6 * down;
    // She turns her head to look at the egg she holds up, and the free hand pats the apron
    // once the egg is in its pocket.
    p.headTurn = -0.25 * lift - 0.2 * std::sin(M_PI * Ramp(t, 0.55, 0.8));
    p.arm[1] = 0.12 + 0.3 * std::sin(M_PI * t) + 0.25 * std::sin(M_PI * Ramp(t, 0.88, 1.0));
    p.elbow[1] = 0.25 + 0.5 * std::sin(M_PI * Ramp(t, 0.88, 1.0));
    p.skirtSway = 0.5 * std::sin(2 * M_PI * t);
    const bool holding = t > 0.42 && t < 0.88;
    if (holding) {
        p.hand[0] = [](cairo_t* cr, double x, double y, double) { Egg(cr, x, y + 1, 1.0); };
    }
    return p;
}

// ---- pecked: the hen pecks her reaching hand; she jumps back, shakes it and recovers ----

// The animation plays taking eggs' first 20 frames and then these 38.
constexpr double kPeckStart = 20;

Pose PeckedPose(double j) {
    Pose from = StealPose(kPeckStart);
    Pose p = from;
    const double jolt = Ease(Ramp(j, 0, 5));
    const double recover = Ease(Ramp(j, 24, 37));
    p.crouch = Lerp(from.crouch, 0.15, jolt) * (1 - recover);
    p.lean = Lerp(from.lean, -0.15, jolt) * (1 - recover);
    const double shake = std::sin(2 * M_PI * Ramp(j, 5, 24) * 4) * (1 - recover) * jolt;
    p.arm[0] = Lerp(Lerp(from.arm[0], 2.0, jolt), 0.12, recover) + 0.35 * shake;
    p.elbow[0] = Lerp(Lerp(from.elbow[0], 1.2, jolt), 0.25, recover);
    p.bob = 2.5 * std::sin(M_PI * Ramp(j, 2, 12)) * (1 - recover);
    p.mouth = j > 1 && j < 30 ? 2 : 0;
    p.blink = j > 2 && j < 10 ? 1 : 0;
    p.headTurn = -0.2 * jolt * (1 - recover);
    p.skirtSway = from.skirtSway * (1 - recover) + 0.6 * shake;
    p.hand[0] = {};
    if (j > 2 && j < 26) {  // a sting at her fingers
        p.hand[0] = [j](cairo_t* cr, double x, double y, double) {
            const double a = 1 - Ramp(j, 2, 26);
            Star(cr, x + 3, y - 3, 3.5 + a * 1.5, 1.4, 4, j * 0.3);
            Flat(cr, kSpark, 0.9 * a);
        };
    }
    return p;
}

// ---- stirring: a long spoon round the cauldron at her left ----

Pose StirPose(double t, double gx, double gy) {
    Pose p = Rest(-kFaceDownRight);
    const double a = 2 * M_PI * 2 * t;
    p.arm[0] = 0.95 + 0.25 * std::cos(a);
    p.arm[1] = 0.85 + 0.25 * std::cos(a);
    p.elbow[0] = 0.7 + 0.25 * std::sin(a);
    p.elbow[1] = 0.7 + 0.25 * std::sin(a);
    p.lean = 0.12 + 0.05 * std::cos(a);
    p.bob = 0.5 * std::sin(a);
    p.mouth = 3;
    p.look = 0.8;
    p.skirtSway = -0.4 * std::cos(a);
    // The spoon's bowl circles in the cauldron's mouth while her hands circle above.
    const double bowlX = 40 - gx + 7 * std::cos(a), bowlY = 62 - gy + 3 * std::sin(a);
    p.hand[1] = [bowlX, bowlY](cairo_t* cr, double x, double y, double) {
        const Look look = LookOf(SizeClass::Medium);
        cairo_move_to(cr, x + 2, y - 4);
        cairo_line_to(cr, bowlX, bowlY);
        Tube(cr, kWood, 2.4, look);
        Ellipse(cr, bowlX, bowlY, 3.6, 2.2);
        Lit(cr, kWood, look);
    };
    return p;
}

// ---- the entrance: a puff of magic smoke she appears in (drawn at twice the size) ----

void SmokeFrame(cairo_t* cr, const Cell& c) {
    const double t = double(c.index) / (c.count - 1);
    const double cx = c.width / 2.0, cy = c.height / 2.0 + 8;
    // The puffs billow out, then thin and drift apart while they rise.
    const double grow = Ease(Ramp(t, 0, 0.35)), fade = 1 - 0.55 * Ease(Ramp(t, 0.5, 1.0));
    const double thin = 1 - 0.45 * Ease(Ramp(t, 0.55, 1.0));
    const Look look = LookOf(SizeClass::Medium);
    static const double puffs[][3] = {{0, 0, 17},     {-17, 8, 12},  {17, 9, 13},
                                      {-10, -15, 12}, {11, -16, 11}, {-22, -6, 9},
                                      {23, -4, 10},   {0, 18, 11},   {0, -26, 9}};
    for (const auto& q : puffs) {
        const double spread = 0.4 + 0.6 * grow + 0.6 * t;
        const double x = cx + q[0] * spread, y = cy + q[1] * spread - 10 * t;
        const double r = q[2] * (0.3 + 0.7 * grow) * (1 + 0.25 * t) * thin;
        cairo_push_group(cr);
        Ellipse(cr, x, y, r, r * 0.9);
        LitFill(cr, Lighter(kMagic, 0.35), look);
        Shine(cr, x - r * 0.35, y - r * 0.35, r * 0.3, 0.4);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 0.85 * fade);
    }
    for (int k = 0; k < 7; ++k) {  // sparkles wheel outward and fade
        const double a = k * 2 * M_PI / 7 + t * 2.5;
        const double r = 10 + 34 * Ease(Ramp(t, 0.05, 0.8));
        Star(cr, cx + r * std::cos(a), cy + r * std::sin(a) * 0.8, 4.5, 1.8, 4, a);
        Flat(cr, kSpark, 0.95 * fade);
    }
}

// ---- the wand: raised, twirled with a trail of sparks, flicked at the field, lowered ----

constexpr double kWandTurn = 0.3;

struct WandState {
    Pose pose;
    double burst = 0;  // 0 .. 1: the stars at the tip after the flick
};

WandState WandAt(double t) {
    WandState w;
    Pose& p = w.pose;
    p = Rest(kWandTurn);
    const double up = Ease(Ramp(t, 0, 0.2)) * (1 - Ease(Ramp(t, 0.78, 1.0)));
    const double twirl = Ramp(t, 0.2, 0.6), flick = Ease(Ramp(t, 0.6, 0.7));
    const double a = 2 * M_PI * 2 * twirl;
    // Her right arm goes up and out to her side, the hand twirls the wand in two circles,
    // then flicks it forward and down at the field.
    p.armOut[0] = up * (2.3 + 0.35 * std::sin(a) * (1 - flick) - 1.1 * flick);
    p.arm[0] = 0.12 + 0.3 * up;
    p.elbow[0] = 0.25 + up * (0.35 * (1 - std::cos(a)) * (1 - flick) - 0.2);
    p.arm[1] = 0.12 + 0.5 * up;
    p.elbow[1] = 0.25 + 0.6 * up;
    p.lean = 0.08 * flick * up;
    p.look = 0.6;
    p.mouth = t > 0.55 && t < 0.85 ? 1 : 0;
    p.skirtSway = 0.3 * std::sin(a);
    w.burst = Ramp(t, 0.62, 0.95) * (t < 0.95 ? 1 : 0);
    return w;
}

constexpr double kWandLength = 19;

void WandInHand(cairo_t* cr, double x, double y, double angle, double glow) {
    const Look look = LookOf(SizeClass::Medium);
    const double tx = x + kWandLength * std::cos(angle), ty = y + kWandLength * std::sin(angle);
    cairo_move_to(cr, x - 2 * std::cos(angle), y - 2 * std::sin(angle));
    cairo_line_to(cr, tx, ty);
    Tube(cr, Darker(kWood, 0.3), 2.0, look);
    if (glow > 0) {
        cairo_pattern_t* halo = cairo_pattern_create_radial(tx, ty, 0, tx, ty, 10 * glow + 1);
        cairo_pattern_add_color_stop_rgba(halo, 0, kSpark.r, kSpark.g, kSpark.b, 0.8 * glow);
        cairo_pattern_add_color_stop_rgba(halo, 1, kSpark.r, kSpark.g, kSpark.b, 0);
        cairo_set_source(cr, halo);
        cairo_arc(cr, tx, ty, 10 * glow + 1, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
    }
    Star(cr, tx, ty, 4.5 + glow * 2.5, 2.0 + glow * 0.8, 5, angle);
    Lit(cr, kSpark, look);
}

// The tip of the wand in the frame at time t: the pose is drawn once on a scratch surface to
// find where the hand puts it.
void WandTip(double t, double gx, double gy, double& x, double& y) {
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(scratch);
    WandState w = WandAt(t);
    w.pose.hand[0] = [&](cairo_t* c, double hx, double hy, double angle) {
        double ux = hx + kWandLength * std::cos(angle), uy = hy + kWandLength * std::sin(angle);
        cairo_user_to_device(c, &ux, &uy);
        x = ux;
        y = uy;
    };
    DrawHeroine(cr, gx, gy, w.pose);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
}

void WandFrame(cairo_t* cr, const Cell& c, const Ground& g) {
    const double t = double(c.index) / (c.count - 1);
    WandState w = WandAt(t);
    // The trail: where the tip was a little earlier, fading with age.
    if (t > 0.2 && t < 0.72) {
        for (int k = 10; k >= 1; --k) {
            double x, y;
            WandTip(t - k * 0.01, g.x, g.y, x, y);
            Star(cr, x, y, 4.2 - k * 0.3, 1.6, 4, k + t * 9);
            Flat(cr, k % 2 ? Lighter(kMagic, 0.4) : kSpark, 0.95 - k * 0.08);
        }
    }
    const double glow = std::sin(M_PI * Ramp(t, 0.2, 0.72));
    w.pose.hand[0] = [glow](cairo_t* c2, double x, double y, double angle) {
        WandInHand(c2, x, y, angle, glow);
    };
    DrawHeroine(cr, g.x, g.y, w.pose);
    if (w.burst > 0) {
        double x, y;
        WandTip(0.66, g.x, g.y, x, y);
        for (int k = 0; k < 8; ++k) {
            const double a = k * M_PI / 4 + 0.3;
            const double r = 4 + 44 * Ease(w.burst);
            Star(cr, x + r * std::cos(a), y + r * std::sin(a) * 0.8 - 10 * w.burst,
                 6.5 * (1 - 0.5 * w.burst), 2.6, 5, a + w.burst * 3);
            Flat(cr, k % 2 ? kSpark : Lighter(kMagic, 0.3), 1 - w.burst);
        }
    }
}

// A strip of an action that runs over several strips: frame k of this strip is frame
// first + k of the whole motion.
Recipe Action(double first, double drawX, double drawY,
              std::function<Pose(double frame, const Ground&)> pose) {
    return [=](Canvas& canvas, const PictureShape& s) {
        PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount,
                   [&](cairo_t* cr, const Cell& c) {
                       const Ground g = GroundOf(c, drawX, drawY);
                       DrawHeroine(cr, g.x, g.y, pose(first + c.index, g));
                   });
    };
}

ArtFamily MakeHeroine() {
    ArtFamily f;
    f.name = "heroine";
    f.finished = true;
    f.sources = {"art_heroine.cpp", "art_heroine_rig.cpp", "art_heroine_rig.h"};
    f.prefixes = {"playeranim"};
    f.names = {"player"};
    // Her still is her idle's first frame, so it has the idle's frame size.
    f.sizeRule = [](const std::string& name, int w, int h) {
        return name == "player" && (w != 82 || h != 98) ? std::string("her still must be 82 x 98")
                                                        : std::string();
    };
    const struct {
        const char* name;
        double turn;
    } walks[] = {{"down", kFaceDown},   {"downright", kFaceDownRight},
                 {"right", kFaceRight}, {"upright", kFaceUpRight},
                 {"up", kFaceUp},       {"upleft", -kFaceUpRight},
                 {"left", -kFaceRight}, {"downleft", -kFaceDownRight}};
    for (const auto& w : walks) {
        f.recipes[std::string("playeranimwalk") + w.name + "1.png"] = Walk(w.turn);
    }
    // Idle: 30 + 30 + 1 frames played once; its first frame is also her still.
    for (int k = 0; k < 3; ++k) {
        f.recipes["playeranimidle" + std::to_string(k + 1) + ".png"] = Action(
            30.0 * k, 0, 0, [](double frame, const Ground&) { return IdlePose(frame / 60); });
    }
    f.recipes["player"] = [](Canvas& canvas, const PictureShape&) {
        DrawHeroine(canvas.cr(), canvas.width() / 2.0, canvas.height() / 2.0 + 50, IdlePose(0));
    };
    for (int k = 0; k < 3; ++k) {
        f.recipes["playeranimsteal" + std::to_string(k + 1) + ".png"] =
            Action(25.0 * k, 0, 0, [](double frame, const Ground&) { return StealPose(frame); });
    }
    for (int k = 0; k < 2; ++k) {
        f.recipes["playeranimpeckedbychicken" + std::to_string(k + 1) + ".png"] =
            Action(25.0 * k, 0, 0, [](double frame, const Ground&) { return PeckedPose(frame); });
    }
    // Stirring: 16 + 16 + 4 + 4 frames looping; drawn 32 px left of and 55 px below her point
    // with the strips' offset (7, -29).
    const double stirFirst[] = {0, 16, 32, 36};
    for (int k = 0; k < 4; ++k) {
        f.recipes["playeranimstirringcaldron" + std::to_string(k + 1) + ".png"] =
            Action(stirFirst[k], -32 + 7, 55 - 29,
                   [](double frame, const Ground& g) { return StirPose(frame / 40, g.x, g.y); });
    }
    for (int k = 0; k < 4; ++k) {
        const double first = stirFirst[k];
        f.recipes["playeranimsmoke" + std::to_string(k + 1) + ".png"] =
            [first](Canvas& canvas, const PictureShape& s) {
                PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount,
                           [&](cairo_t* cr, const Cell& c) {
                               SmokeFrame(cr, {int(first) + c.index, 40, c.width, c.height});
                           });
            };
    }
    // The wand: 42 + 9 + 9 + 1 frames, drawn 5 px right of and 21 px above her point with the
    // strips' offset (-8, 11).
    const double wandFirst[] = {0, 42, 51, 60};
    for (int k = 0; k < 4; ++k) {
        const double first = wandFirst[k];
        f.recipes["playeranimwand" + std::to_string(k + 1) + ".png"] =
            [first](Canvas& canvas, const PictureShape& s) {
                PaintCells(canvas, s.frameWidth, s.frameHeight, s.frameCount,
                           [&](cairo_t* cr, const Cell& c) {
                               const Cell whole{int(first) + c.index, 61, c.width, c.height};
                               WandFrame(cr, whole, GroundOf(c, 5 - 8, -21 + 11));
                           });
            };
    }
    return f;
}

[[maybe_unused]] const bool kHeroineRegistered = RegisterFamily(MakeHeroine());

}  // namespace

}  // namespace gen::art
