/*
 * Turns a count of finished steps into a width of picture to reveal. Init takes the size from the
 * bar picture and resets the progress, so it comes before Centre and SetSteps, which both use that
 * width. Progress then moves Position and sets Finished, and Draw only reads them.
 */
#include "framework/loading_bar.h"

#include "framework/drawing.h"
#include "framework/globals.h"
#include "framework/image_utils.h"
#include "platform/graphics/graphics.h"

int TLoadingBar::Init(const plat::ImagePtr& bar, const plat::ImagePtr& empty,
                      const plat::ImagePtr& final) {
    Image = bar;
    EmptyImage = empty;
    FinalImage = final;
    for (const auto* picture : {&Image, &EmptyImage, &FinalImage})
        if (*picture) plat::SetImageHandle(*picture, 0, 0);
    x = 0;
    y = 0;
    w = plat::ImageWidth(Image);
    h = plat::ImageHeight(Image);
    Position = 0;
    Steps = 0;
    StepSize = 0;
    CurrentStep = 0;
    Finished = 0;
    return 0;
}

int TLoadingBar::Centre(int top) {
    // A bar 300 wide on a screen 800 wide starts at x 250.
    x = (ScreenWidth - w) / 2;
    y = top;
    return 0;
}

int TLoadingBar::SetSteps(int count) {
    Steps = static_cast<float>(count);
    // Without a positive count there is no step to take: the bar never fills.
    StepSize = count > 0 ? static_cast<float>(w) / Steps : 0.0f;
    return 0;
}

int TLoadingBar::SetBackgroundColour(int r, int g, int b) {
    BgR = r, BgG = g, BgB = b;
    return 0;
}

int TLoadingBar::SetBorderColour(int r, int g, int b) {
    BorderR = r, BorderG = g, BorderB = b;
    return 0;
}

int TLoadingBar::Progress() {
    CurrentStep += 1;
    // Computed from the count instead of added up, so rounding errors do not build up over many
    // steps.
    Position = static_cast<float>(CurrentStep) * StepSize;
    if (static_cast<float>(CurrentStep) == Steps) Finished = 1;
    return 0;
}

int TLoadingBar::Draw() {
    if (Mode == 1 && !Image) return 0;
    const float px = static_cast<float>(x), py = static_cast<float>(y);
    // Without a final picture a finished bar goes on being drawn the normal way, at full width.
    if (Finished == 1 && FinalImage) {
        plat::SetBlend(plat::ALPHABLEND);
        if (DrawEmptyUnderFinal && EmptyImage) plat::DrawImage(EmptyImage, px, py, 0);
        plat::DrawImage(FinalImage, px, py, 0);
        return 1;
    }
    switch (Mode) {
        case 0:
            plat::SetBlend(plat::SOLIDBLEND);
            plat::SetColor(BgR, BgG, BgB);
            plat::DrawRect(px, py, static_cast<float>(w), static_cast<float>(h));
            plat::SetColor(BorderR, BorderG, BorderB);
            ccDrawRectOutline(x, y, w, h);
            // Back to white, so the border colour does not tint the fill picture drawn next.
            plat::SetColor(255, 255, 255);
            break;
        case 1:
            plat::SetBlend(plat::ALPHABLEND);
            if (EmptyImage) plat::DrawImage(EmptyImage, px, py, 0);
            break;
        case 2:
            plat::SetBlend(plat::ALPHABLEND);
            break;
        default:
            break;
    }
    // The step past the last asks for one step more than the picture holds; only the
    // drawing is held to the picture's width.
    const float fill = Position < static_cast<float>(w) ? Position : static_cast<float>(w);
    // With the 7.5-pixel steps above, step 10 reveals 75 pixels and step 41 would ask for 307.5
    // but gets 300. At step 0 nothing is revealed.
    if (Image && fill > 0) ccDrawImageArea(Image, px, py, 0, 0, fill, static_cast<float>(h), 0);
    plat::SetBlend(plat::SOLIDBLEND);
    return 1;
}
