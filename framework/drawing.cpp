/*
 * Wraps the flip, resets the drawing state and draws outlines from four joined lines.
 */
#include "framework/drawing.h"

#include "platform/graphics/graphics.h"
#include "platform/services.h"

int ccFlipSync = 1;

int ccFlip() {
    plat::Flip(ccFlipSync);
    return 0;
}

int ccRestoreSolidMode() {
    plat::SetBlend(plat::SOLIDBLEND);
    plat::SetAlpha(1.0f);
    plat::SetColor(255, 255, 255);
    return 0;
}

int ccDrawRectOutline(int x, int y, int width, int height) {
    const float left = static_cast<float>(x), top = static_cast<float>(y);
    // The last column lies inside the rectangle: x 10 and width 5 give 14.
    const float right = static_cast<float>(x + width - 1);
    const float bottom = static_cast<float>(y + height - 1);
    plat::Graphics& g = *plat::Platform().graphics;
    const bool lastPixel = g.GetDrawLastPixel();
    // Each line leaves its end pixel to the next one, so no corner is blended twice.
    g.SetDrawLastPixel(false);
    plat::DrawLine(left, top, right, top);
    plat::DrawLine(right, top, right, bottom);
    plat::DrawLine(right, bottom, left, bottom);
    plat::DrawLine(left, bottom, left, top);
    g.SetDrawLastPixel(lastPixel);
    return 0;
}
