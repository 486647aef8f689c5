/*
 * Maps a value from 0 to 100 to a dot position and a pointer position back to a value. SetValue is
 * the one place that changes Value and DotX, and Manage goes through it for mouse input. It relies
 * on x, Border and the size found by Init, so these must be set first.
 */
#include "framework/widgets/value_slider.h"

#include <algorithm>

#include "framework/game.h"
#include "framework/pointer.h"
#include "framework/utilities.h"
#include "platform/graphics/graphics.h"

const String TSlider::Ext = u".png";

TSliderRef TSlider::CreateSpecial(const String& trackImage, const String& dotImage, int px, int py,
                                  int border, const String& sliderName, int borderY) {
    auto s = std::make_shared<TSlider>();
    s->Load(trackImage, dotImage, sliderName);
    s->x = static_cast<float>(px);
    s->y = static_cast<float>(py);
    s->Border = border;
    s->BorderY = borderY;
    // Comes after loading and placing, because DotX is worked out from x, w and Border. Moving the
    // slider later needs another SetValue.
    s->SetValue(50);
    s->DotY = py;
    s->active = 1;
    return s;
}

int TSlider::Load(const String& trackImage, const String& dotImage, const String& sliderName) {
    SetName(sliderName);
    LoadImages(trackImage, dotImage);
    // Init measures the picture, so the images are loaded before it.
    Init();
    return 0;
}

int TSlider::LoadImages(const String& trackImage, const String& dotImage) {
    image = TGameImage::Create(Game->ImagePath + trackImage + Ext, -1, 0);
    DotImage = TGameImage::Create(Game->ImagePath + dotImage + Ext, -1, 0);
    return 0;
}

int TSlider::Init() {
    TSprite::Init();
    GetSize();
    return 0;
}

int TSlider::SetValue(int value) {
    Value = std::clamp(value, 0, 100);
    const float dotHalf = DotImage ? static_cast<float>(DotImage->w) / 2 : 0.0f;
    // With x 100, w 220, Border 10, a 16-pixel dot and value 50, run is 100 and DotX is 100 + 10 +
    // 100 - 8 = 202.
    const float run = static_cast<float>(w - 2 * Border) * static_cast<float>(Value) / 100;
    DotX = static_cast<int>(x + static_cast<float>(Border) + run - dotHalf);
    return 0;
}

int TSlider::Manage() {
    if (active == 0) return 0;
    const float mx = static_cast<float>(Game->Mouse->x);
    const float my = static_cast<float>(Game->Mouse->y);
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    const auto bx = static_cast<float>(Border), by = static_cast<float>(BorderY);
    const bool inReach = x - 10 <= mx && mx < x + fw + 10 && y - by <= my && my < y + fh + by;
    if (!inReach) {
        MouseOver = 0;
        return 0;
    }
    MouseOver = 1;
    // Only the held button is tested, so a press begun elsewhere and dragged into reach also sets
    // the value.
    if (Game->Mouse->GetMb() == 0) return 0;
    // The inverse of SetValue: with x 100, w 220 and Border 10, pointer 160 gives 50 / 200 * 100 =
    // 25. The end branches take the borders and the extra reach, and the middle one is entered
    // only when the divisor is positive.
    if (mx <= x + bx)
        SetValue(0);
    else if (mx < x + fw - bx)
        SetValue(ccRound((mx - x - bx) / (fw - 2 * bx) * 100));
    else
        SetValue(100);
    return 1;
}

int TSlider::Draw() {
    if (active == 0) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    if (image && image->image) plat::DrawImage(image->image, x, y, 0);
    if (DotImage && DotImage->image)
        plat::DrawImage(DotImage->image, static_cast<float>(DotX), static_cast<float>(DotY), 0);
    return 0;
}
