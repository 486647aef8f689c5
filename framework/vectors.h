// Two-dimensional vectors of doubles, integer and float points, rectangles, and the
// framework's small geometry functions.
#pragma once

#include <memory>

#include "framework/records.h"

class TVector;
using TVectorRef = std::shared_ptr<TVector>;

class TVector {
public:
    double x = 0;
    double y = 0;

    static TVectorRef Create(double x, double y);
    static TVectorRef CreateFromPoints(double x1, double y1, double x2, double y2);
    static TVectorRef CreateFromVectorsAdded(const TVector& a, const TVector& b);
    static TVectorRef CreateFromVectorScaled(const TVector& v, double factor);
    // b - a: the vector from a to b.
    static TVectorRef CreateFromVectorsSubtracted(const TVector& a, const TVector& b);

    void AddVector(const TVector& v);
    double CalcLength() const;
    TVectorRef CalcNormal() const;
    double CalcSlope() const;
    TVectorRef CreateCopy() const;
    void CopyFrom(const TVector& v);
    double DotProduct(const TVector& v) const;
    // A line from (x, y) to (x, y) + this in the current drawing state.
    void Draw(double x, double y, int lastPixel) const;
    void Multiply(double factor);
    void Normalise();
    // Mirrors this vector off a wall running along the given vector.
    void Rebound(const TVector& wall);
    void Reverse();
    // Degrees; on a y-down screen a positive angle turns clockwise.
    void Rotate(double angle);
    void Scale(double factor);
    void SubtractVector(const TVector& v);
};

class TPoint {
public:
    int X = 0;
    int Y = 0;
    void Set(int x, int y) {
        X = x;
        Y = y;
    }
};

class TAccuratePoint {
public:
    float X = 0;
    float Y = 0;
    void Set(float x, float y) {
        X = x;
        Y = y;
    }
};

class TRect {
public:
    int L = 0, T = 0, R = 0, B = 0;
};

// The framework's circle and line-segment shapes, and a record of one integer. A
// circle or line without a colour draws in the current drawing colour; with one it
// applies it and leaves the state white at alpha 1 afterwards.
class TCircle;
using TCircleRef = std::shared_ptr<TCircle>;

class TCircle {
public:
    float r = 0;
    float x = 0;
    float y = 0;
    TColorRef Color;

    static TCircleRef Create(int x, int y, int r, const TColorRef& color);
    // A filled oval in the box of side 2r around the centre.
    int Draw() const;
};

class TCollideObject {
public:
    int Value = 0;
};

class TLine;
using TLineRef = std::shared_ptr<TLine>;

class TLine {
public:
    double sx = 0, sy = 0, ex = 0, ey = 0;
    // Valid after CalcLength.
    double length = 0;
    TColorRef Color;

    static TLineRef Create(double sx, double sy, double ex, double ey);
    static TLineRef CreateFromVector(double sx, double sy, const TVector& v);
    int CalcLength();
    // dy / dx; a vertical line gives the division's own infinity (NaN for a point).
    double CalcSlope() const;
    // lastPixel non-zero lights the end point as well.
    int Draw(int lastPixel) const;
    TVectorRef GetVector() const;
    // Start at (x, y), end at the start plus the vector; length is left alone.
    int SetFromVector(const TVector& v, int x, int y);
};

TVectorRef ccVectorAdd(const TVector& a, const TVector& b);
TVectorRef ccVectorSubtract(const TVector& a, const TVector& b);
TVectorRef ccVectorMultiply(const TVector& v, float factor);
int ccRectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2);
int ccCircleLineIntersect(const TCircle& circle, const TLine& line);
int ccGenericPointInQuad(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                         int y4);
void ccBezier(float x0, float y0, float x3, float y3, float c1x, float c1y, float c2x, float c2y,
              float t, float& outX, float& outY);
