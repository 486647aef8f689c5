// A delayed hint box: once the pointer has rested on a hot area for CollideCounterMax
// ticks, a box picture with word-wrapped text fades in next to the pointer, and it
// fades out when the pointer leaves. The owner decides what the hot area is: it calls
// Collide once per logic tick with 1 while the pointer is over it and 0 otherwise, and
// Draw once per frame.
#pragma once

#include <memory>

#include "framework/font.h"
#include "framework/game_image.h"
#include "framework/string_helpers.h"

class TGameSound;

class TToolTip;
using TToolTipRef = std::shared_ptr<TToolTip>;

class TToolTip {
public:
    virtual ~TToolTip() = default;

    // 1 while shown, its fade-out included.
    int Visible = 0;
    // The box picture's top-left corner.
    float x = 0, y = 0;
    TGameImageRef image;
    // Must carry a bitmap font.
    TFontRef Font;
    float FontScale = 1.0f;
    // Kept with the record; the text is always drawn at a whole-pixel x and an exact y.
    int RoundedCoords = 1;
    int TextYOffset = 0;
    String Text;
    StringArray TextWrapped;
    int TextDrawWidth = 200;
    // 1: the box is placed at the pointer.
    int DrawUnderMouseCursor = 1;
    int GapFromMouse = 5;
    int XOffset = 0;
    // 1: the box follows the pointer only until the tip comes up.
    int SetCoordsOnceOnly = 1;
    float CollideCounter = 0;
    // Ticks of rest before the tip comes up (it must be exceeded).
    int CollideCounterMax = 50;
    int Fade = 1;
    float FadeInSpeed = 0.02f;
    float FadeOutSpeed = 0.04f;
    float FadeLevel = 0;
    int AlwaysShowAboveMouse = 0;
    std::shared_ptr<TGameSound> ToolTipSound;

    virtual int Collide(int colliding);
    virtual int Kill();
    // 1 when drawn.
    virtual int Draw();
    virtual int SetCollideCounterMax(int milliseconds);
    // Refused (0) while a fade runs; the font must be set first. 1 when taken.
    virtual int SetText(const String& text);
};
