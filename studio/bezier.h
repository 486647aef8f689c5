// A point moving along a cubic Bezier curve, one step per logic tick.
//
// Without speed correction the curve parameter grows by the speed every tick; with it
// the speed is re-derived after each step from the curve's derivative so that the
// point covers about the base speed in pixels per tick wherever it is. The path is a
// plain value: it draws nothing while moving (the two debugging views excepted) and
// its 64-byte save record is part of the saved-game format.
#pragma once

#include "platform/io/stream.h"

class TBezier {
public:
    virtual ~TBezier() = default;

    float ax = 0, ay = 0;  // start point
    float bx = 0, by = 0;  // first control point
    float cx = 0, cy = 0;  // second control point
    float dx = 0, dy = 0;  // end point
    float t = 0;           // parameter of the current position, 0 at the start, 1 at the end
    float x = 0, y = 0;    // position of the last step
    float baseSpeed = 0;
    float currSpeed = 0;  // parameter change per tick of the next step
    int speedCorr = 0;
    int goBackward = 0;
    int reset = 1;  // 1: wrap around at the ends, 0: stop there

    // Writes / reads the 16 fields in order, little-endian (64 bytes).
    virtual int Save(plat::Stream& stream) const;
    virtual int Load(plat::Stream& stream);
    // Points as whole numbers. With speed correction the current speed keeps its value
    // (0 for a new path) until the first step works it out.
    virtual int Init(int pax, int pay, int pbx, int pby, int pcx, int pcy, int pdx, int pdy,
                     float speed, int correction, int backward, int wrap);
    // The curve at s; an s outside 0..1 wraps or clamps the stored t for the next step,
    // while the point returned is still the one at s itself.
    virtual int GetPoint(float s, float& px, float& py);
    virtual int MovePoint(float& px, float& py);
    virtual int Logic(float& px, float& py);
    // Debugging view: the two control arms and the curve in the current colour.
    virtual int DrawCurve();
    virtual int IsFinished() const;
    // Debugging aid: the pointer's buttons drag the control points.
    virtual int TestCurve(int pax, int pay, int pdx, int pdy);
    virtual int GetCurrentPoint(float& px, float& py);

private:
    // The speed for a step where the derivative gives none (it vanished).
    float SpeedWithoutDerivative() const;
};
