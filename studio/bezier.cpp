#include "studio/bezier.h"

#include <cmath>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "platform/core/object.h"
#include "platform/graphics/graphics.h"
#include "platform/services.h"

int TBezier::Save(plat::Stream& stream) const {
    for (float v : {ax, ay, bx, by, cx, cy, dx, dy, t, x, y, baseSpeed, currSpeed}) {
        stream.WriteFloat(v);
    }
    stream.WriteInt(speedCorr);
    stream.WriteInt(goBackward);
    stream.WriteInt(reset);
    return 0;
}

int TBezier::Load(plat::Stream& stream) {
    for (float* v : {&ax, &ay, &bx, &by, &cx, &cy, &dx, &dy, &t, &x, &y, &baseSpeed, &currSpeed}) {
        *v = stream.ReadFloat();
    }
    speedCorr = stream.ReadInt();
    goBackward = stream.ReadInt();
    reset = stream.ReadInt();
    return 0;
}

int TBezier::Init(int pax, int pay, int pbx, int pby, int pcx, int pcy, int pdx, int pdy,
                  float speed, int correction, int backward, int wrap) {
    ax = static_cast<float>(pax);
    ay = static_cast<float>(pay);
    bx = static_cast<float>(pbx);
    by = static_cast<float>(pby);
    cx = static_cast<float>(pcx);
    cy = static_cast<float>(pcy);
    dx = static_cast<float>(pdx);
    dy = static_cast<float>(pdy);
    baseSpeed = speed;
    speedCorr = correction;
    goBackward = backward;
    reset = wrap;
    if (speedCorr == 0) currSpeed = baseSpeed;
    x = ax;
    y = ay;
    t = 0;
    return 0;
}

int TBezier::GetPoint(float s, float& px, float& py) {
    if (s > 1.0f) t = reset == 1 ? 0.0f : 1.0f;
    if (s < 0.0f) t = reset == 1 ? 1.0f : 0.0f;
    const float u = 1.0f - s;
    const float u3 = u * u * u;
    const float mid1 = 3.0f * u * u * s;
    const float mid2 = 3.0f * u * s * s;
    const float s3 = s * s * s;
    px = ax * u3 + bx * mid1 + cx * mid2 + dx * s3;
    py = ay * u3 + by * mid1 + cy * mid2 + dy * s3;
    return 0;
}

float TBezier::SpeedWithoutDerivative() const {
    // The control polygon is never shorter than the curve, so a step of the base speed
    // along it stays within the base speed along the curve; the next step finds a
    // derivative again. A path that is a single point has nowhere to go and is
    // finished in one step.
    const double polygon = std::hypot(double(bx) - ax, double(by) - ay) +
                           std::hypot(double(cx) - bx, double(cy) - by) +
                           std::hypot(double(dx) - cx, double(dy) - cy);
    if (polygon > 0.0) {
        const float speed = static_cast<float>(baseSpeed / polygon);
        if (std::isfinite(speed)) return speed;
    }
    return 1.0f;
}

int TBezier::MovePoint(float& px, float& py) {
    t = goBackward == 1 ? t - currSpeed * Delta : t + currSpeed * Delta;
    const float s = t;
    const float u = 1.0f - s;
    GetPoint(s, x, y);
    if (speedCorr == 1) {
        const float derivX = -3.0f * ax * u * u + 3.0f * bx * u * (u - 2.0f * s) +
                             3.0f * cx * s * (2.0f * u - s) + 3.0f * dx * s * s;
        const float derivY = -3.0f * ay * u * u + 3.0f * by * u * (u - 2.0f * s) +
                             3.0f * cy * s * (2.0f * u - s) + 3.0f * dy * s * s;
        const double length = std::sqrt(static_cast<double>(derivX * derivX + derivY * derivY));
        const float speed = static_cast<float>(baseSpeed / length);
        // A vanishing derivative (start on the first control point, or every point the
        // same) would give an endless or undefined speed and a flight that never lands.
        currSpeed = length > 0.0 && std::isfinite(speed) ? speed : SpeedWithoutDerivative();
    }
    px = x;
    py = y;
    return 0;
}

int TBezier::Logic(float& px, float& py) {
    return MovePoint(px, py);
}

int TBezier::IsFinished() const {
    return t >= 1.0f ? 1 : 0;
}

int TBezier::GetCurrentPoint(float& px, float& py) {
    return GetPoint(t, px, py);
}

int TBezier::DrawCurve() {
    plat::Graphics& g = *plat::Platform().graphics;
    const bool lastPixel = g.GetDrawLastPixel();
    g.SetDrawLastPixel(true);
    g.DrawLine(ax, ay, bx, by);
    g.DrawLine(cx, cy, dx, dy);
    g.SetDrawLastPixel(lastPixel);
    float lastX = ax;
    float lastY = ay;
    // The sum is kept in single precision, so the last sample lands just short of 1.
    for (float s = 0.0f; s <= 1.0f; s += 0.01f) {
        float px = 0;
        float py = 0;
        GetPoint(s, px, py);  // within 0..1: t is left alone
        plat::DrawRect(px - 1.0f, py - 1.0f, 3.0f, 3.0f);
        plat::DrawLine(lastX, lastY, px, py);
        lastX = px;
        lastY = py;
    }
    return 0;
}

int TBezier::TestCurve(int pax, int pay, int pdx, int pdy) {
    ax = static_cast<float>(pax);
    ay = static_cast<float>(pay);
    dx = static_cast<float>(pdx);
    dy = static_cast<float>(pdy);
    const TMousePointer& mouse = plat::Deref(plat::Deref(Game).Mouse);
    if (mouse.b1 > 0) {
        bx = static_cast<float>(mouse.x);
        by = static_cast<float>(mouse.y);
    }
    if (mouse.b2 > 0) {
        cx = static_cast<float>(mouse.x);
        cy = static_cast<float>(mouse.y);
    }
    return DrawCurve();
}
