// The clickable picture button every screen, menu and dialog is built from: up to four
// pictures (normal, mouse-over, pressed, disabled), a mouse-over sound and two click
// sounds, an optional caption, glow and grow-on-mouse-over effects, and optional
// keyboard activation as an OK button.
//
// The owner writes offx/offy, calls Manage once per logic tick and Draw once per frame,
// and reads Clicked and MouseOver; the button raises nothing.
#pragma once

#include <functional>
#include <memory>

#include "framework/label.h"
#include "framework/records.h"
#include "framework/sprite.h"
#include "framework/widgets/repeat_timer.h"

namespace plat {
class Channel;
}
class TGameSound;

class TButton;
using TButtonRef = std::shared_ptr<TButton>;

class TButton : public TSprite {
public:
    static const String Ext;
    static const String SoundExt;

    TGameImageRef ImageDisabled;
    TGameImageRef ImageMouseClick;
    TGameImageRef ImageMouseOver;
    std::shared_ptr<TGameSound> SoundMouseOver;
    std::shared_ptr<TGameSound> SoundClick;
    // Played instead of SoundClick on an auto-repeated click.
    std::shared_ptr<TGameSound> SoundClick2;
    TLabelRef Caption;
    TColorRef CaptionDisabledColor;
    std::shared_ptr<TMouseRepeat> MouseRepeat;
    int Active = 1;
    int AlwaysDraw = 0;
    int Animated = 0;
    // 1: a disabled button still hovers, sounds and reports clicks.
    int ClickDisabled = 1;
    // 1: a click is taken while the press time of the last one still runs.
    int ClickWhenDown = 0;
    int Disabled = 0;
    // 1: Enter (and Space while OKButtonUseSpace) click the button wherever the pointer is.
    int OKButton = 0;
    int OKButtonUseSpace = 1;
    int StayDown = 0;
    int UseGlowOnMO = 1;
    int UseMenuPath = 0;
    // When set and non-zero, the pointer does not count as over the button.
    std::function<int()> MouseOverUserFunction;
    int Clicked = 0;
    int MouseOver = 0;
    int AutoGlowOnMO = 0;
    TColorRef CaptionDownColor;
    float CaptionDownScale = 1.0f;
    float CaptionDownOffsetX = 0.0f;
    float CaptionDownOffsetY = 0.0f;
    std::shared_ptr<plat::Channel> ChannelMouseOver;
    std::shared_ptr<plat::Channel> ChannelClick;
    int FixedGlowOnMO = 0;
    int FixedGlowOnMOUseMO = 0;
    float MouseClickCounter = 0.0f;
    float MouseClickDuration = 0.0f;
    int NoSound = 0;
    int OldRoundedCoords = 0;
    float ScaleOnMOMax = 1.0f;
    float ScaleOnMO = 1.0f;
    float ScaleOnMOUpSpeed = 0.03f;
    float ScaleOnMODownSpeed = 0.01f;

    int CentreX(int top) override;
    int Draw() override;
    int Init() override;
    int Kill() override;

    virtual int ClearClick();
    // 1 accepted, 0 refused (a press time still runs).
    virtual int Click(int repeat);
    static TButtonRef CreateSpecial(const String& image, const String& mouseOverImage,
                                    const String& mouseOverSound, const String& clickSound);
    virtual int DrawCaption();
    virtual int FixedGlowOnMOActivate();
    // Game.MenuPath with UseMenuPath, else Game.ImagePath.
    virtual String GetPath();
    // Names the button after its picture (upper-cased), loads pictures and sounds
    // (empty names mean none), then Init.
    virtual int Load(const String& image, const String& mouseOverImage,
                     const String& mouseOverSound, const String& clickSound, int frameWidth,
                     int frameHeight, int frames);
    virtual int LoadDisabled(const String& image);
    virtual int LoadImages(const String& image, const String& mouseOverImage, int frameWidth,
                           int frameHeight, int frames);
    virtual int LoadMouseClick(const String& image, int pressMs);
    virtual int Manage();
    virtual int ManageNoSound();
    virtual int ManageScaleOnMO();
    // Move the caption with the button.
    virtual int MoveBy(float dx, float dy);
    virtual int MoveTo(float px, float py);
    virtual int PlayClick();
    virtual int PlayClick2();
    virtual int PlayMouseOver();
    virtual int Precache();
    virtual int SetFixedGlowOnMO(float glowMax, float fadeSpeed, int useMouseOverPicture);
    virtual int SetAutoGlow(float minimum, float maximum, float speed, int alsoOnMouseOver);
    virtual int SetupCaption(const String& text, const plat::ImageFontPtr& imageFont,
                             const TColorRef& color, const TShadowRef& shadow,
                             const TBitmapFontRef& bitmapFont, const TColorRef& inverseColor);
    virtual int SetupCaptionDown(const TColorRef& color, float scale, float offsetX, float offsetY);
    virtual int SetupMouseRepeat(int initialDelayMs, int repeatDelayMs);
    virtual int SetupScaleOnMO(float maximum, float upSpeed, float downSpeed);
    // Shows a click as if pressed (keys, dialogs): the fixed glow, then Click(0).
    virtual int SimulateClick();

private:
    TGameImageRef LoadPicture(const String& name, int frameWidth, int frameHeight, int frames);
    void DrawState(const TGameImageRef& picture, int frameIndex, bool glow);
    void DrawPressedCaption();
};

// The framework pointer strictly inside (all four edges outside).
int IsMouseInside(int x1, int y1, int x2, int y2);
// The studio mouse inside, all four edges included.
int zqCheckMouseOverPosition(int x1, int y1, int x2, int y2);
// The studio mouse over the button's rectangle (no owner offset); 0 for none.
int zqCheckMouseOverButton(const TButtonRef& button);
