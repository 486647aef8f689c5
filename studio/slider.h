// The studio's horizontal value slider (0 to 100): a back picture, a fill picture shown
// from its left edge up to the value, and a dot at the value. While a mouse button is
// held with the pointer over the slider (10 pixels of slack at each end, BorderY above
// and below) the value follows the pointer; there is no capture.
#pragma once

#include <memory>

#include "framework/game_image.h"
#include "framework/sprite.h"

class QMSlider;
using QMSliderRef = std::shared_ptr<QMSlider>;

class QMSlider : public TSprite {
public:
    String Ext = u".png";
    TGameImageRef DotImage;
    TGameImageRef FullImage;
    int DotX = 0;   // left edge of the dot
    int DotY = 0;   // top edge of the dot
    int FullX = 0;  // width of the fill shown
    int MouseOver = 0;
    int Value = 0;
    int Border = 0;   // inset of the track at each end of the back picture
    int BorderY = 5;  // extra height that still counts as over the slider

    int Draw() override;
    int Init() override;
    // Pictures from Game.ImagePath + name + Ext; the value starts at 50.
    static QMSliderRef CreateSpecial(const String& backImage, const String& dotImage, int x, int y,
                                     int border, const String& name, int borderY,
                                     const String& fullImage, int dotYOffset);
    virtual int Load(const String& backImage, const String& dotImage, const String& name,
                     const String& fullImage);
    // A picture that cannot be loaded is fatal.
    virtual int LoadImages(const String& backImage, const String& dotImage,
                           const String& fullImage);
    // Clamped to 0..100; places the dot's centre and the fill's end at the value.
    virtual int SetValue(int v);
    // 1 on a tick in which a held button set the value (changed or not), else 0.
    virtual int Manage();
    // The same step for a given pointer position and held-button count.
    int ManageAt(int mx, int my, int buttonsHeld);
};
