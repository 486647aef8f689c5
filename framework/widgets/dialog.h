// The modal dialog box: a background picture (or a flat grey box) holding a caption,
// an optional header picture, a second text, two free pictures and a button menu. It
// is centred on the screen by default, can slide in from and out to any screen edge,
// fade, and dim the screen behind it, and hands exactly one close result to its owner.
//
// Modal by convention: while the owner holds a dialog it runs the dialog's Manage once
// per logic tick instead of its own input and draws it after itself, and drops it on
// the tick Manage returns a non-zero result.
#pragma once

#include <memory>

#include "framework/animation.h"
#include "framework/game_image.h"
#include "framework/label.h"
#include "framework/records.h"
#include "framework/sprite.h"
#include "framework/widgets/menu.h"

class TGameSound;
class TGameChannel;

// The menu every framework dialog builds its buttons into: the sounds "buttonMO" and
// "buttonclick", at (0, 0) with a gap of 10, buttons with a drop shadow (3, 3, 0.4).
TMenuRef MakeDialogMenu();

class TDialog;
using TDialogRef = std::shared_ptr<TDialog>;

class TDialog {
public:
    TDialog() = default;
    virtual ~TDialog() = default;
    TDialog(const TDialog&) = delete;
    TDialog& operator=(const TDialog&) = delete;

    TLabelRef Caption;
    TGameImageRef Background;
    int Active = 0;
    // 1: the menu only keeps its glow and takes no input.
    int Disabled = 0;
    TShadowRef Shadow;
    int DrawHighlight = 1;
    int w = 0, h = 0;
    int x = 0, y = 0;
    int Border = 20;
    TColorRef DialogColor;
    TMenuRef Menu;
    int MenuShow = 1;
    // Centre the box on the screen at every layout.
    int Centre = 1;
    int FixedWidth = 0;
    int WordWrapWidth = 0;
    int ReenableEscapeKey = 1;
    int OldIgnoreEscapeKey = 0;
    // Absolute caption position; both 0 lays it out.
    int CaptionOX = 0, CaptionOY = 0;
    int CaptionOffsetX = 0, CaptionOffsetY = 0;
    int CaptionCentreVert = 0;
    // Absolute menu position; both 0 lets the subclass place it.
    int MenuOX = 0, MenuOY = 0;
    TSpriteRef Header;
    String Ext = u".png";
    TLabelRef TextHeader;
    TGameImageRef Picture;
    int PictureX = 0, PictureY = 0;
    float PictureScale = 1.0f;
    float PictureAngle = 0.0f;
    TShadowRef PictureShadow;
    TGameImageRef Picture2;
    int Picture2X = 0, Picture2Y = 0;
    float Picture2Scale = 1.0f;
    float Picture2Angle = 0.0f;
    TShadowRef Picture2Shadow;
    std::shared_ptr<TAnimation> TransitionIn;
    std::shared_ptr<TAnimation> TransitionOut;
    // 0 none, 1 coming in, 2 going out.
    int Transitioning = 0;
    float DimBackground = 0.0f;
    int FadeDialog = 0;
    int CloseResultTemp = 0;
    // The result, set once the dialog has finished closing.
    int CloseResult = 0;
    std::shared_ptr<TGameChannel> FadeChannel;
    // 0 none, 1 top, 2 right, 3 bottom, 4 left, 5 a random one of those.
    int Slide = 0;
    int SlideSine = 0;
    int SlideExtra = 0;
    float OffsetX = 0.0f, OffsetY = 0.0f;
    float Alpha = 1.0f;
    std::shared_ptr<TGameSound> ActivateSound;
    std::shared_ptr<TGameSound> SlideInSound;
    std::shared_ptr<TGameSound> SlideOutSound;

    // A width of 0 takes the width from the caption; a background picture gives the size.
    virtual int Init(const String& caption, const TGameImageRef& background, int width, int height,
                     int px, int py);
    virtual int Start();
    virtual int SetupCaption(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                             const TShadowRef& shadow, const TBitmapFontRef& bitmapFont);
    virtual int SetupTextHeader(const String& text, const plat::ImageFontPtr& imageFont,
                                const TColorRef& color, const TShadowRef& shadow,
                                const TBitmapFontRef& bitmapFont, int px, int py,
                                int centreVertically);
    virtual int SetSlide(int direction, int sine);
    // Lengths in milliseconds; 0 makes no transition that way.
    virtual int SetTransitions(int inMs, int outMs, float dim, int fade, int direction, int sine);
    virtual int CalcAll();
    virtual int CalcSize();
    virtual int CalcXY();
    virtual int CalcOffset();
    virtual int CaptionGetCentredX();
    virtual int HeaderLoad(const String& name, float px, float py);
    virtual int SetLabelsXY();
    virtual int MenuPosition();
    virtual int MenuGetCentredX();
    virtual int Manage();
    // 0 while inactive, else 1.
    virtual int ManageCore();
    // 1 only on the tick the slide-out ends.
    virtual int ManageTransitions();
    virtual int Draw();
    virtual int SetAlphas(float alpha);
    virtual int SetWordWrap(int width);
    virtual int DoDrawHighlight(float alpha);
    // The result when the dialog closed at once, 0 when a slide-out started.
    virtual int Close(int result);
    virtual int Finalise();
    virtual int Kill();

protected:
    // The subclasses' menu placement: the layout, then the menu centred in the box with
    // its bottom Border above the box's (or at MenuOX, MenuOY), then one silent pass at
    // the given offset so that the buttons start in their pointer state.
    int PlaceMenu(float passOffsetX, float passOffsetY);

private:
    void RoundLabel(TLabel& label) const;
    void DrawFreePicture(const TGameImageRef& picture, int px, int py, float scale, float angle,
                         const TShadowRef& shadow) const;
};
