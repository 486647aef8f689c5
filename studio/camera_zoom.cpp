/*
 * Keeps an applied view and a target view side by side. Zoom writes the target alone, so GetX and
 * GetY, which read the applied half, give the old positions until SetViewScale copies the target
 * over. Drag shifts both halves together, so a later SetViewScale does not undo the movement.
 */
#include "studio/camera_zoom.h"

#include <algorithm>

#include "platform/graphics/graphics.h"

// Resets the fields only; the drawing scale keeps its last value until SetViewScale runs.
int TCameraZoom::Clear() {
    GW = 1024;
    GH = 768;
    GHW = 512;
    GHH = 384;
    Viewscale = 1;
    WorldViewOriginX = 512;
    WorldViewOriginY = 384;
    ZoomTargetX = 512;
    ZoomTargetY = 384;
    ZoomTargetScale = 1;
    ZoomFactor = 1.25f;
    ZoomMAX = 30;
    ZoomMin = 0.5f;
    return 0;
}

float TCameraZoom::GetX(float x) const {
    return (GHW + x - WorldViewOriginX) * Viewscale;
}

float TCameraZoom::GetY(float y) const {
    return (GHH + y - WorldViewOriginY) * Viewscale;
}

int TCameraZoom::SetViewScale() {
    WorldViewOriginX = ZoomTargetX;
    WorldViewOriginY = ZoomTargetY;
    Viewscale = ZoomTargetScale;
    plat::SetScale(Viewscale, Viewscale);
    return 0;
}

int TCameraZoom::Drag(int mx, int my) {
    // Pointer pixels become world units: at scale 2, a move of 10 pixels shifts the origin by 5.
    // MSX and MSY must hold the pointer's position when a drag begins, or the first step jumps.
    const float moveX = static_cast<float>(mx - MSX) / Viewscale;
    const float moveY = static_cast<float>(my - MSY) / Viewscale;
    WorldViewOriginX -= moveX;
    WorldViewOriginY -= moveY;
    ZoomTargetX -= moveX;
    ZoomTargetY -= moveY;
    MSX = mx;
    MSY = my;
    const float width = static_cast<float>(GW);
    const float height = static_cast<float>(GH);
    if (WorldViewOriginX < 0) WorldViewOriginX = ZoomTargetX = 0;
    if (WorldViewOriginX > width) WorldViewOriginX = ZoomTargetX = width;
    if (WorldViewOriginY < 0) WorldViewOriginY = ZoomTargetY = 0;
    if (WorldViewOriginY > height) WorldViewOriginY = ZoomTargetY = height;
    return 0;
}

int TCameraZoom::Zoom(double x, double y, double amount) {
    ZoomTargetScale = 1;
    if (!(1 < ZoomMAX && 1 >= ZoomMin)) return 0;
    float a = static_cast<float>(amount);
    // An amount of 0 names no scale at all: it gives the unzoomed view (k = 0).
    float k = 0;
    if (a > 0) {
        if (a > ZoomMAX) a = 1;
        ZoomTargetScale = a;
        k = 1 - 1 / a;
    } else if (a < 0) {
        if (1 / a < ZoomMin) a = 1;
        ZoomTargetScale = 1 / a;
        k = 1 - a;
    }
    // This origin keeps the given point where it is: for amount 2 and x 800, k is 0.5, the origin
    // 912, and GetX(800) is (512 + 800 - 912) * 2 = 800. Where the clamp below cuts in, the point
    // shifts.
    ZoomTargetX = GHW + k * static_cast<float>(x);
    ZoomTargetY = GHH + k * static_cast<float>(y);
    ZoomTargetX = std::clamp(ZoomTargetX, 0.0f, static_cast<float>(GW));
    ZoomTargetY = std::clamp(ZoomTargetY, 0.0f, static_cast<float>(GH));
    return 0;
}

std::shared_ptr<TZoomDirection> TZoomDirection::Create(float x, float y, float amount, int type) {
    auto d = std::make_shared<TZoomDirection>();
    d->X = x;
    d->Y = y;
    d->ZoomAmount = amount;
    d->ZoomType = type;
    return d;
}
