/*
 * Draws shapes and pictures straight into the back buffer; several of the helpers reset colour,
 * blend or viewport to fixed values and not to the caller's. The clearing functions share
 * ccClsNoFlip and differ in how they show the result. ccDimScreen, ccDrawImageCentred and
 * ccClipImageToViewport work out positions and pass the drawing on. ccFadeScreen copies the screen
 * and hands the picture to a TFade, which runs the whole transition.
 */
#include "framework/draw_helpers.h"

#include <algorithm>

#include "framework/globals.h"
#include "framework/image_utils.h"
#include "framework/timed_fade.h"
#include "platform/graphics/graphics.h"

int ccCls(int r, int g, int b) {
    ccClsNoFlip(r, g, b);
    return ccFlip();
}

int ccClsNoFlip(int r, int g, int b) {
    plat::SetClsColor(r, g, b);
    plat::Cls();
    return 0;
}

int ccClsVSync(int r, int g, int b) {
    ccClsNoFlip(r, g, b);
    plat::Flip(1);
    return 0;
}

int ccDimArea(float alpha, int x, int y, int width, int height) {
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(alpha);
    plat::DrawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                   static_cast<float>(height));
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(1.0f);
    return 0;
}

int ccDimScreen(float alpha) {
    return ccDimArea(alpha, 0, 0, ScreenWidth, ScreenHeight);
}

int ccDrawRect(float x, float y, float width, float height, const TShadowRef& shadow) {
    if (shadow) {
        int r, g, b;
        // The colour is read before Apply, so that the rectangle itself is drawn in the caller's
        // colour and not in the shadow's.
        plat::GetColor(r, g, b);
        shadow->Apply();
        plat::DrawRect(x + shadow->X, y + shadow->Y, width, height);
        plat::SetAlpha(1.0f);
        plat::SetColor(r, g, b);
    }
    plat::DrawRect(x, y, width, height);
    return 0;
}

int ccDrawImage(const plat::ImagePtr& image, float x, float y, const TShadowRef& shadow) {
    if (shadow) {
        shadow->Apply();
        plat::DrawImage(image, x + shadow->X, y + shadow->Y, 0);
        shadow->Restore();
    }
    plat::DrawImage(image, x, y, 0);
    return 0;
}

int ccDrawImageCentred(const plat::ImagePtr& image, const TShadowRef& shadow) {
    // Integer division drops a half pixel: a picture 301 wide on a screen 800 wide starts at 249.
    const int x = (ScreenWidth - plat::ImageWidth(image)) / 2;
    const int y = (ScreenHeight - plat::ImageHeight(image)) / 2;
    return ccDrawImage(image, static_cast<float>(x), static_cast<float>(y), shadow);
}

int ccDrawImageLight(const plat::ImagePtr& image, float x, float y, float intensity, float red,
                     float green, float blue, int frame) {
    plat::SetBlend(plat::LIGHTBLEND);
    // The casts drop the fraction: intensity 0.5 with red 1 gives 127.
    plat::SetColor(static_cast<int>(255 * intensity * red),
                   static_cast<int>(255 * intensity * green),
                   static_cast<int>(255 * intensity * blue));
    plat::DrawImage(image, x, y, frame);
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    return 0;
}

int ccMidhandle(const plat::ImagePtr& image, int centre) {
    if (!image) return 0;
    if (centre)
        plat::MidHandleImage(image);
    else
        plat::SetImageHandle(image, 0, 0);
    return 0;
}

int ccCopyRect(const plat::ImagePtr& image, int x, int y, int width, int height, int frame) {
    // The viewport cuts off what reaches past width and height; without the reset below, later
    // drawing would be clipped as well.
    plat::SetViewport(x, y, width, height);
    plat::DrawImage(image, static_cast<float>(x), static_cast<float>(y), frame);
    plat::SetViewport(0, 0, ScreenWidth, ScreenHeight);
    return 0;
}

int ccClipImageToViewport(const plat::ImagePtr& image, float x, float y, float left, float top,
                          float width, float height, int offsetX, int offsetY) {
    if (!image) return 0;
    const float w = static_cast<float>(plat::ImageWidth(image));
    const float h = static_cast<float>(plat::ImageHeight(image));
    if (!(x + w >= left && x < left + width && y + h >= top && y < top + height)) return 0;
    // Each value is how far the picture sticks out on one side, 0 when it does not. With x 90, w
    // 40, left 100 and width 200, cl is 10 and cr 0, so 30 columns are drawn from column 10 of the
    // picture, at 100 plus the offset.
    const float cl = std::max(left - x, 0.0f);
    const float ct = std::max(top - y, 0.0f);
    const float cr = std::max((x + w) - (left + width), 0.0f);
    const float cb = std::max((y + h) - (top + height), 0.0f);
    return ccDrawImageArea(image, x + cl + static_cast<float>(offsetX),
                           y + ct + static_cast<float>(offsetY), cl, ct, w - cl - cr, h - ct - cb,
                           0);
}

int ccImageRectCollide(const plat::ImagePtr& image, float x, float y, int frame, float rectX,
                       float rectY, float rectWidth, float rectHeight) {
    // A leftover from an earlier test would count as a hit. The picture is then written to layer 1
    // without testing, and the rectangle tests layer 1 without being written.
    plat::ResetCollisions();
    plat::CollideImage(image, x, y, frame, 0, 1);
    return plat::CollideRect(rectX, rectY, rectWidth, rectHeight, 1, 0).empty() ? 0 : 1;
}

int ccFadeScreen(int milliseconds, int out, const plat::ChannelPtr& channel) {
    auto picture = plat::CreateImage(ScreenWidth, ScreenHeight, 1, -1);
    // The grab must come before the fade draws, as it takes the back buffer as it stands.
    plat::GrabImage(picture, 0, 0, 0);
    picture->SetHandle(0, 0);
    auto fade = TFade::Create();
    fade->Init(static_cast<float>(milliseconds), picture, channel);
    fade->FadeDo(out != 0 ? 1 : 0);
    if (out == 0)
        fade->Full();
    else
        fade->Zero();
    ccRestoreSolidMode();
    return 0;
}
