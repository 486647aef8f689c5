// The heroine's rig: one drawing routine posed for every strip and still of hers (the farm's
// walks and actions, and the comics' figure), so she is the same person everywhere.
#pragma once

#include <cairo.h>

#include <functional>

namespace gen::art {

// Her facing as a turn about her upright axis, radians: 0 faces the viewer (down the screen),
// pi/2 faces right, -pi/2 left, pi away (up the screen). Every view is the same rig turned, so
// the light stays on her top left whichever way she faces.
inline constexpr double kFaceDown = 0.0;
inline constexpr double kFaceDownRight = 0.9;
inline constexpr double kFaceRight = 1.5707963267948966;
inline constexpr double kFaceUpRight = 3.141592653589793 - 0.9;
inline constexpr double kFaceUp = 3.141592653589793;

struct HeroinePose {
    double turn = kFaceDown;
    double scale = 1.0;  // 1: the farm's size, 82 px from soles to hat tip
    double bob = 0;      // the body raised above the hips' rest height, px
    double crouch = 0;   // 0 standing .. 1 knees bent, hips down 12 px
    double lean = 0;     // the upper body leans forward, radians
    // Per leg (0 her right, 1 her left): the foot's place along the facing direction and its lift,
    // px.
    double foot[2] = {0, 0};
    double lift[2] = {0, 0};
    // Per arm (0 her right, 1 her left): the angle from hanging down, positive forward (a
    // half turn holds it straight up), and the elbow's bend, radians.
    double arm[2] = {0.12, 0.12};
    double elbow[2] = {0.25, 0.25};
    // Per arm: raised out to her side, radians (seen from the front an arm lifted outward).
    double armOut[2] = {0, 0};
    double headTurn = 0;   // the head turned further than the body, radians
    double look = 0;       // -1 .. 1: the eyes look back .. ahead
    double blink = 0;      // 0 open .. 1 shut
    int mouth = 0;         // 0 smile, 1 open, 2 ouch, 3 concentrating
    double skirtSway = 0;  // -1 .. 1
    // Drawn in a hand after its arm: (cr, hand x, hand y, forearm angle on the screen).
    std::function<void(cairo_t*, double, double, double)> hand[2];
};

// Draws her standing with her soles on the ground point (gx, gy). Her shadow is an ellipse
// 3 px high above that line, inside her footprint.
void DrawHeroine(cairo_t* cr, double gx, double gy, const HeroinePose& pose);

// The leg motion of her walk cycle: for a leg at phase q (0..1), its place along the facing
// direction and its lift. Half the cycle it stands on the ground and moves back at the body's
// speed (planted), half it swings forward through the air.
void StepOfCycle(double q, double stride, double liftHeight, double& foot, double& lift);

}  // namespace gen::art
