// Circles and line segments that draw themselves.
#include <cmath>

#include "framework/vectors.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"

TCircleRef TCircle::Create(int x, int y, int r, const TColorRef& color) {
    auto c = std::make_shared<TCircle>();
    c->x = static_cast<float>(x);
    c->y = static_cast<float>(y);
    c->r = static_cast<float>(r);
    c->Color = color;
    return c;
}

int TCircle::Draw() const {
    if (Color) Color->Apply();
    // The oval is given by its bounding box: x 50 with r 10 starts at 40 and is 20 wide.
    plat::DrawOval(x - r, y - r, r * 2.0f, r * 2.0f);
    // Undoes Apply, under the same test, so that the colour does not leak into later drawing.
    if (Color) Color->Restore();
    return 0;
}

TLineRef TLine::Create(double sx, double sy, double ex, double ey) {
    auto l = std::make_shared<TLine>();
    l->sx = sx;
    l->sy = sy;
    l->ex = ex;
    l->ey = ey;
    return l;
}

TLineRef TLine::CreateFromVector(double sx, double sy, const TVector& v) {
    return Create(sx, sy, sx + v.x, sy + v.y);
}

int TLine::CalcLength() {
    // The result is stored, not returned, and goes stale when an end point moves. From (0, 0) to
    // (3, 4) it is 5.
    length = std::sqrt((ey - sy) * (ey - sy) + (ex - sx) * (ex - sx));
    return 0;
}

double TLine::CalcSlope() const {
    // With IEEE doubles a vertical line gives an infinity, and two equal end points give NaN.
    return (ey - sy) / (ex - sx);
}

int TLine::Draw(int lastPixel) const {
    if (Color) Color->Apply();
    // The flag belongs to this one line: the layer's own setting comes back after it.
    plat::Graphics& layer = *plat::Platform().graphics;
    const bool before = layer.GetDrawLastPixel();
    plat::SetDrawLastPixel(lastPixel != 0);
    plat::DrawLine(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(ex),
                   static_cast<float>(ey));
    plat::SetDrawLastPixel(before);
    if (Color) Color->Restore();
    return 0;
}

TVectorRef TLine::GetVector() const {
    return TVector::Create(ex - sx, ey - sy);
}

int TLine::SetFromVector(const TVector& v, int x, int y) {
    sx = x;
    sy = y;
    // The end is counted from the start just set, so these lines must stay in this order. The
    // length field keeps its old value until CalcLength runs again.
    ex = sx + v.x;
    ey = sy + v.y;
    return 0;
}
