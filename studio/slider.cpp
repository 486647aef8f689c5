/*
 * Shows a value from 0 to 100 as a knob on a track with a filled part, and lets a held mouse
 * button set it. SetValue turns the value into pixels, storing the knob's screen column in DotX
 * and the fill width in FullX, and Draw only paints from these. Manage feeds the pointer to
 * ManageAt, which does the reverse step from pixels to value and goes back through SetValue.
 */
#include "studio/slider.h"

#include "framework/game.h"
#include "framework/pointer.h"
#include "framework/utilities.h"
#include "platform/core/object.h"
#include "platform/graphics/graphics.h"

QMSliderRef QMSlider::CreateSpecial(const String& backImage, const String& dotImage, int x, int y,
                                    int border, const String& name, int borderY,
                                    const String& fullImage, int dotYOffset) {
    auto slider = std::make_shared<QMSlider>();
    slider->Load(backImage, dotImage, name, fullImage);
    slider->x = static_cast<float>(x);
    slider->y = static_cast<float>(y);
    slider->Border = border;
    slider->BorderY = borderY;
    // SetValue reads x, Border, w and the knob picture, so it comes after loading and placing.
    slider->SetValue(50);
    slider->DotY = y + dotYOffset;
    slider->active = 1;
    return slider;
}

int QMSlider::Load(const String& backImage, const String& dotImage, const String& sliderName,
                   const String& fullImage) {
    SetName(sliderName);
    LoadImages(backImage, dotImage, fullImage);
    return Init();
}

int QMSlider::LoadImages(const String& backImage, const String& dotImage, const String& fullImage) {
    const String& folder = plat::Deref(Game).ImagePath;
    image = TGameImage::Create(folder + backImage + Ext, -1, 0);
    DotImage = TGameImage::Create(folder + dotImage + Ext, -1, 0);
    FullImage = TGameImage::Create(folder + fullImage + Ext, -1, 0);
    return 0;
}

int QMSlider::Init() {
    TSprite::Init();
    return GetSize();
}

int QMSlider::SetValue(int v) {
    Value = v < 0 ? 0 : (v > 100 ? 100 : v);
    const float fraction = static_cast<float>(Value) / 100.0f;
    const float track = static_cast<float>(w - 2 * Border);
    const float dotHalf = DotImage ? DotImage->w2 : 0.0f;
    // With x 100, w 220, Border 10 and a knob half-width of 8, value 50 gives 200 * 0.5 + 10 = 110
    // for FullX and 110 + 100 - 8 = 202 for DotX.
    DotX = static_cast<int>(track * fraction + static_cast<float>(Border) + x - dotHalf);
    FullX = static_cast<int>(track * fraction + static_cast<float>(Border));
    return 0;
}

int QMSlider::Manage() {
    TMousePointer& mouse = plat::Deref(plat::Deref(Game).Mouse);
    return ManageAt(mouse.x, mouse.y, mouse.GetMb());
}

int QMSlider::ManageAt(int mx, int my, int buttonsHeld) {
    if (active == 0) return 0;
    const float px = static_cast<float>(mx);
    const float py = static_cast<float>(my);
    const float width = static_cast<float>(w);
    const float height = static_cast<float>(h);
    const float slackY = static_cast<float>(BorderY);
    const bool over =
        x - 10.0f <= px && px < x + width + 10.0f && y - slackY <= py && py < y + height + slackY;
    if (!over) {
        MouseOver = 0;
        return 0;
    }
    MouseOver = 1;
    // No drag is remembered: a button already held when the pointer arrives sets the value too.
    if (buttonsHeld == 0) return 0;
    const float border = static_cast<float>(Border);
    // When the borders take up the whole width, one of the two end cases holds for every px, so
    // the division below never meets a zero track.
    if (px <= x + border) {
        SetValue(0);
    } else if (px >= x + width - border) {
        SetValue(100);
    } else {
        const float track = static_cast<float>(w - 2 * Border);
        // With x 100, w 220 and Border 10, a pointer at 160 gives 50 / 200 * 100 = 25.
        SetValue(ccRound((px - x - border) / track * 100.0f));
    }
    return 1;
}

int QMSlider::Draw() {
    if (active == 0) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    if (image) plat::DrawImage(image->image, x, y);
    if (FullImage && FullImage->image) {
        // Source and target have the same size, so the fill is cut off at FullX, not squeezed.
        const float fillWidth = static_cast<float>(FullX);
        const float fillHeight = static_cast<float>(FullImage->h);
        plat::DrawSubImageRect(FullImage->image, x, y, fillWidth, fillHeight, 0, 0, fillWidth,
                               fillHeight);
    }
    if (DotImage)
        plat::DrawImage(DotImage->image, static_cast<float>(DotX), static_cast<float>(DotY));
    return 0;
}
