// The framework's horizontal value slider: a track picture and a dot picture marking a
// whole-number value from 0 to 100, set by pressing or dragging with any mouse button
// while the pointer is in reach (the track widened by 10 pixels at each end and by
// BorderY above and below). There is no capture: leaving the reach stops the drag.
#pragma once

#include <memory>

#include "framework/game_image.h"
#include "framework/sprite.h"

class TSlider;
using TSliderRef = std::shared_ptr<TSlider>;

class TSlider : public TSprite {
public:
    // The extension of both pictures.
    static const String Ext;

    TGameImageRef DotImage;
    // The dot's top-left corner on screen; DotY keeps the y given at creation.
    int DotX = 0;
    int DotY = 0;
    int MouseOver = 0;
    int Value = 0;
    // Pixels at each end of the track that the dot's centre does not enter.
    int Border = 0;
    int BorderY = 5;

    int Draw() override;
    int Init() override;

    // Value 50, on. Pictures from Game.ImagePath + name + Ext.
    static TSliderRef CreateSpecial(const String& trackImage, const String& dotImage, int px,
                                    int py, int border, const String& sliderName, int borderY);
    virtual int Load(const String& trackImage, const String& dotImage, const String& sliderName);
    virtual int LoadImages(const String& trackImage, const String& dotImage);
    // Clamped to 0..100; places the dot horizontally.
    virtual int SetValue(int value);
    // 1 when the mouse set the value in this tick.
    virtual int Manage();
};
