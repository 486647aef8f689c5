/*
 * Does plane geometry on vectors of doubles, plus overlap, hit and curve calculations for plain
 * coordinates. The factory functions and the free vector functions leave their inputs alone and
 * return a new shared vector, while methods such as Multiply, Rotate and Rebound change the object
 * in place. The circle test and Rebound are built from these same vector operations.
 */
#include "framework/vectors.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/graphics.h"

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
}

TVectorRef TVector::Create(double x, double y) {
    auto v = std::make_shared<TVector>();
    v->x = x;
    v->y = y;
    return v;
}

TVectorRef TVector::CreateFromPoints(double x1, double y1, double x2, double y2) {
    return Create(x2 - x1, y2 - y1);
}

TVectorRef TVector::CreateFromVectorsAdded(const TVector& a, const TVector& b) {
    auto v = a.CreateCopy();
    v->AddVector(b);
    return v;
}

TVectorRef TVector::CreateFromVectorScaled(const TVector& v, double factor) {
    auto r = v.CreateCopy();
    r->Multiply(factor);
    return r;
}

// Starts from b, so (1, 2) and (4, 6) give (3, 4). ccVectorSubtract takes its arguments the other
// way round and returns a - b.
TVectorRef TVector::CreateFromVectorsSubtracted(const TVector& a, const TVector& b) {
    auto v = b.CreateCopy();
    v->SubtractVector(a);
    return v;
}

void TVector::AddVector(const TVector& v) {
    x += v.x;
    y += v.y;
}

double TVector::CalcLength() const {
    return std::sqrt(x * x + y * y);
}
// A quarter turn that keeps the length: (3, 4) gives (-4, 3). It is not a unit vector, so Rebound
// normalises it before use.
TVectorRef TVector::CalcNormal() const {
    return Create(-y, x);
}
double TVector::CalcSlope() const {
    return y / x;
}
TVectorRef TVector::CreateCopy() const {
    return Create(x, y);
}

void TVector::CopyFrom(const TVector& v) {
    x = v.x;
    y = v.y;
}

double TVector::DotProduct(const TVector& v) const {
    return x * v.x + y * v.y;
}

void TVector::Draw(double px, double py, int lastPixel) const {
    const float x1 = static_cast<float>(px), y1 = static_cast<float>(py);
    const float x2 = static_cast<float>(px + x), y2 = static_cast<float>(py + y);
    plat::DrawLine(x1, y1, x2, y2);
    if (lastPixel) plat::Plot(x2, y2);
}

void TVector::Multiply(double factor) {
    x *= factor;
    y *= factor;
}

// Needs a non-zero vector, since a zero length divides 0 by 0 and leaves NaN in both components.
void TVector::Normalise() {
    const double length = CalcLength();
    x /= length;
    y /= length;
}

// Takes away twice the part that points along the wall's unit normal. For (3, 4) off a wall (1,
// 0), the normal is (0, 1), d is 4, and the result is (3, -4). The wall's length and direction
// sign do not matter, but it must not be zero.
void TVector::Rebound(const TVector& wall) {
    auto n = wall.CalcNormal();
    n->Normalise();
    const double d = n->DotProduct(*this);
    n->Multiply(2 * d);
    SubtractVector(*n);
}

void TVector::Reverse() {
    x = -x;
    y = -y;
}

void TVector::Rotate(double angle) {
    const double c = std::cos(angle * kDegToRad);
    const double s = std::sin(angle * kDegToRad);
    // Both results are worked out before either is stored, because each needs the old x and y.
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
}

void TVector::Scale(double factor) {
    Multiply(factor);
}

void TVector::SubtractVector(const TVector& v) {
    x -= v.x;
    y -= v.y;
}

TVectorRef ccVectorAdd(const TVector& a, const TVector& b) {
    auto v = TVector::Create(0, 0);
    v->CopyFrom(a);
    v->AddVector(b);
    return v;
}

TVectorRef ccVectorSubtract(const TVector& a, const TVector& b) {
    auto v = TVector::Create(0, 0);
    v->CopyFrom(a);
    v->SubtractVector(b);
    return v;
}

TVectorRef ccVectorMultiply(const TVector& v, float factor) {
    auto r = TVector::Create(0, 0);
    r->CopyFrom(v);
    r->Multiply(factor);
    return r;
}

// Rectangles that only share an edge do not overlap: x1 = 0 with w1 = 10 against x2 = 10 gives 0.
int ccRectsOverlap(int x1, int y1, int w1, int h1, int x2, int y2, int w2, int h2) {
    if (x1 >= x2 + w2 || x1 + w1 <= x2) return 0;
    if (y1 >= y2 + h2 || y1 + h1 <= y2) return 0;
    return 1;
}

// Finds the point of the segment nearest the centre and compares its distance with the radius. For
// a circle at (5, 3) with r = 3 and a line from (0, 0) to (10, 0), t is 50 / 100 = 0.5, the
// nearest point is (5, 0), and 9 <= 9 counts as a hit.
int ccCircleLineIntersect(const TCircle& circle, const TLine& line) {
    auto c = TVector::Create(circle.x, circle.y);
    auto a = TVector::Create(line.sx, line.sy);
    auto b = TVector::Create(line.ex, line.ey);
    auto d = TVector::CreateFromVectorsSubtracted(*a, *b);
    auto ac = TVector::CreateFromVectorsSubtracted(*a, *c);
    double t = ac->DotProduct(*d) / d->DotProduct(*d);
    // A line of no length gives 0 / 0 here; taking t as 0 then tests its single point. The clamps
    // keep the nearest point between the two ends.
    if (t < 0 || std::isnan(t)) t = 0;
    if (t > 1) t = 1;
    auto p = TVector::CreateFromVectorsAdded(*a, *TVector::CreateFromVectorScaled(*d, t));
    auto pc = TVector::CreateFromVectorsSubtracted(*p, *c);
    const double r = circle.r;
    return pc->DotProduct(*pc) <= r * r ? 1 : 0;
}

int ccGenericPointInQuad(int px, int py, int x1, int y1, int x2, int y2, int x3, int y3, int x4,
                         int y4) {
    // The first corner is repeated at the end so that the fourth edge closes the shape.
    const int xs[5] = {x1, x2, x3, x4, x1};
    const int ys[5] = {y1, y2, y3, y4, y1};
    for (int k = 0; k < 4; ++k) {
        // The test's rule is 32-bit arithmetic, which wraps for points far off the quad;
        // unsigned products give that wrap without the undefined overflow of int.
        const unsigned a =
            static_cast<unsigned>(py - ys[k]) * static_cast<unsigned>(xs[k + 1] - xs[k]);
        const unsigned b =
            static_cast<unsigned>(px - xs[k]) * static_cast<unsigned>(ys[k + 1] - ys[k]);
        // The point must lie strictly on the same side of all four edges, so a point on an edge is
        // outside. Corners must run clockwise on a y-down screen: with (0, 0), (10, 0), (10, 10),
        // (0, 10) the point (5, 5) gives 50 for each edge. The reverse order rejects inside
        // points.
        if (static_cast<int>(a - b) <= 0) return 0;
    }
    return 1;
}

// The end points come before the two control points in the arguments. t = 0 gives the start and t
// = 1 the end; t is not clamped.
void ccBezier(float x0, float y0, float x3, float y3, float c1x, float c1y, float c2x, float c2y,
              float t, float& outX, float& outY) {
    const double tt = t;
    const double u = 1.0 - tt;
    outX = static_cast<float>(x0 * u * u * u + 3.0 * c1x * u * u * tt + 3.0 * c2x * u * tt * tt +
                              x3 * tt * tt * tt);
    outY = static_cast<float>(y0 * u * u * u + 3.0 * c1y * u * u * tt + 3.0 * c2y * u * tt * tt +
                              y3 * tt * tt * tt);
}
