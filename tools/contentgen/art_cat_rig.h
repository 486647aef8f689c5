// The farm cat's rig: a four-legged body turned to any facing, walking, running, sitting,
// meowing and washing. The farm cat and the waiting cat (and the comics' cat) are this one cat.
#pragma once

#include <cairo.h>

namespace gen::art {

struct CatPose {
    double turn = 0;     // 0 faces the viewer (down the screen), pi/2 right, pi away
    double sit = 0;      // 0 standing .. 1 sitting on its haunches
    double stretch = 0;  // the running spine: -1 gathered .. 1 stretched out
    double bob = 0;      // body raised, px
    // Paws: 0 front right, 1 front left, 2 hind right, 3 hind left. Along the facing, px, and
    // lifted, px.
    double paw[4] = {0, 0, 0, 0};
    double lift[4] = {0, 0, 0, 0};
    double headUp = 0;    // the head raised (px) and tipped back
    double headTurn = 0;  // radians beyond the body's turn
    double tail = 0;      // -1 .. 1 swish
    double tailUp = 0.5;  // 0 low .. 1 raised high
    double mouth = 0;     // 0 shut .. 1 wide open
    double blink = 0;     // 0 open .. 1 shut
    double tongue = 0;    // 0 .. 1 out
    // A front paw raised to the face (washing): 0 down .. 1 at the mouth, and its rub (-1..1).
    double washPaw = 0;
    double rub = 0;
};

// Draws the cat with its nearest paws' soles on the feet line through (gx, gy). Its shadow is
// an ellipse no more than 3 px high above that line.
void DrawCat(cairo_t* cr, double gx, double gy, const CatPose& pose);

// Paws of a walk (four beats) or a run (a bound) at phase 0..1 of the cycle.
void CatWalk(CatPose& pose, double phase, double stride);
void CatRun(CatPose& pose, double phase, double stride);

}  // namespace gen::art
