/*
 * Runs a picture button from loading to drawing. Load fetches pictures and sounds and resets the
 * click state; Manage then tests the pointer and keys, sets MouseOver and Clicked, and advances
 * the glow, growth and press timers. Draw reads that state to choose one picture and its caption
 * style, and puts the position and scale back afterwards. MouseClickCounter links the two: while
 * it is above zero the pressed picture shows and further clicks are normally refused.
 */
#include "framework/widgets/button.h"

#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/widgets/studio_mouse.h"
#include "framework/widgets/widget_sound.h"
#include "platform/graphics/graphics.h"

const String TButton::Ext = u".png";
const String TButton::SoundExt = u".wav";

TButtonRef TButton::CreateSpecial(const String& image, const String& mouseOverImage,
                                  const String& mouseOverSound, const String& clickSound) {
    auto b = std::make_shared<TButton>();
    b->Load(image, mouseOverImage, mouseOverSound, clickSound, 0, 0, 1);
    return b;
}

String TButton::GetPath() {
    return UseMenuPath ? Game->MenuPath : Game->ImagePath;
}

TGameImageRef TButton::LoadPicture(const String& picture, int frameWidth, int frameHeight,
                                   int frames) {
    // x, y is always the picture's top-left corner.
    return TGameImage::CreateAuto(GetPath() + picture + Ext, frameWidth, frameHeight, 0, frames, -1,
                                  0);
}

int TButton::Load(const String& picture, const String& mouseOverImage, const String& mouseOverSound,
                  const String& clickSound, int frameWidth, int frameHeight, int frames) {
    SetName(picture);
    // Private channels are made only when Game->Channels is not set. Kill uses the same test
    // before stopping them.
    if (!Game->Channels) {
        ChannelMouseOver = WidgetPrivateChannel();
        ChannelClick = WidgetPrivateChannel();
    }
    LoadImages(picture, mouseOverImage, frameWidth, frameHeight, frames);
    if (!mouseOverSound.empty())
        SoundMouseOver = LoadWidgetSound(Game->SoundPath + mouseOverSound + SoundExt);
    if (!clickSound.empty()) SoundClick = LoadWidgetSound(Game->SoundPath + clickSound + SoundExt);
    return Init();
}

int TButton::LoadImages(const String& picture, const String& mouseOverImage, int frameWidth,
                        int frameHeight, int frames) {
    image = LoadPicture(picture, frameWidth, frameHeight, frames);
    // An empty name leaves ImageMouseOver as it was, so loading again without one keeps the
    // earlier picture.
    if (!mouseOverImage.empty())
        ImageMouseOver = LoadPicture(mouseOverImage, frameWidth, frameHeight, frames);
    return 0;
}

int TButton::LoadDisabled(const String& picture) {
    ImageDisabled = LoadPicture(picture, 0, 0, 1);
    return 0;
}

// The press time matters only together with this picture: Click starts the counter only when
// ImageMouseClick is set.
int TButton::LoadMouseClick(const String& picture, int pressMs) {
    ImageMouseClick = LoadPicture(picture, 0, 0, 1);
    MouseClickDuration = Game->CalcAnimLength(pressMs);
    return 0;
}

int TButton::Init() {
    TSprite::Init();
    GetSize();
    return ClearClick();
}

int TButton::ClearClick() {
    Clicked = 0;
    MouseClickCounter = 0;
    MouseOver = 0;
    Glow = 0;
    return 0;
}

// One logic step: pointer first, then the OK keys, then the timers. The press counter and the
// shrinking also run for an inactive button, so a press or growth in progress still comes to its
// end.
int TButton::Manage() {
    bool shrink = false;
    if (Active != 0 && (Disabled == 0 || ClickDisabled == 1)) {
        ManageAnim();
        if (GlowMode > 0) ManageGlow();
        // Left and top edges inside, right and bottom edges outside.
        const float bx = x + offx, by = y + offy;
        const auto mx = static_cast<float>(Game->Mouse->x);
        const auto my = static_cast<float>(Game->Mouse->y);
        bool over = bx <= mx && mx < bx + static_cast<float>(w) && by <= my &&
                    my < by + static_cast<float>(h);
        // Asked only when the pointer is already inside the rectangle.
        if (over && MouseOverUserFunction && MouseOverUserFunction() != 0) over = false;
        if (over) {
            // The sound plays on entry only, because MouseOver stays 1 while the pointer remains.
            // While a press time runs, neither the sound nor MouseOver is touched.
            if (MouseClickCounter == 0) {
                if (MouseOver == 0 && NoSound == 0) PlayMouseOver();
                MouseOver = 1;
            }
            FixedGlowOnMOActivate();
            int r = 0;
            bool hit = false;
            // GetButton is asked first, and the ordinary press is looked at only when it returns
            // 0. A result of 2 is passed on as a repeated click, which may use SoundClick2.
            if (MouseRepeat) r = MouseRepeat->GetButton();
            // One press clicks at most one button: the first one managed takes it, and
            // with it the rest of the hold.
            if (r == 0) hit = Game->Mouse->GetMh(1) > 0;
            if (hit) Game->Mouse->UsePress();
            if (r != 0 || hit)
                Click(r == 2 ? 1 : 0);
            else
                Clicked = 0;
            // With a maximum of 1.2, the default up speed of 0.03 and Delta at 1, the button
            // reaches full size on the seventh step, where 1.21 is cut back to 1.2.
            if (ScaleOnMOMax > 1.0f) {
                ScaleOnMO += ScaleOnMOUpSpeed * Delta;
                if (ScaleOnMO > ScaleOnMOMax) ScaleOnMO = ScaleOnMOMax;
            }
        } else {
            MouseOver = 0;
            Clicked = 0;
            shrink = true;
        }
        // Comes after the pointer test, which clears Clicked when the pointer is elsewhere; done
        // earlier, a key click would be wiped before the owner could read it.
        if (OKButton != 0) {
            // Both hits are taken: a Space hit is used up even when Space does not click,
            // but when Enter clicked, Space stays for others.
            if (KeyHit(KEY_ENTER))
                SimulateClick();
            else if (KeyHit(32) && OKButtonUseSpace != 0)
                SimulateClick();
        }
    } else {
        MouseOver = 0;
        Clicked = 0;
        // A fixed glow goes on being managed here, though the button no longer reacts to the
        // pointer.
        if (FixedGlowOnMO == 1) ManageGlow();
        shrink = true;
    }
    if (shrink) ManageScaleOnMO();
    // StayDown freezes the counter, which keeps the pressed picture up. The cut to exactly 0
    // matters because Click and the hover code compare the counter with 0.
    if (MouseClickCounter > 0 && StayDown == 0) {
        MouseClickCounter -= Delta;
        if (MouseClickCounter < 0) MouseClickCounter = 0;
    }
    return 0;
}

// The flag covers the whole pass, so it mutes the mouse-over sound and also a click accepted
// during it.
int TButton::ManageNoSound() {
    NoSound = 1;
    Manage();
    NoSound = 0;
    return 0;
}

// Stops at exactly 1, the value at which Draw and the caption code treat the button as not grown.
int TButton::ManageScaleOnMO() {
    if (ScaleOnMO > 1.0f) {
        ScaleOnMO -= ScaleOnMODownSpeed * Delta;
        if (ScaleOnMO < 1.0f) ScaleOnMO = 1.0f;
    }
    return 0;
}

// Refuses while a press time runs, unless ClickWhenDown is 1. The sound needs Clicked to be 0, so
// clicks accepted on successive steps with no idle step between them sound once. Without a pressed
// picture the counter is not started and the next click can be taken at once.
int TButton::Click(int repeat) {
    if (!(MouseClickCounter == 0 || (ClickWhenDown == 1 && MouseClickCounter > 0))) return 0;
    if (Clicked == 0 && NoSound == 0) {
        if (repeat != 0 && SoundClick2)
            PlayClick2();
        else
            PlayClick();
    }
    Clicked = 1;
    if (ImageMouseClick) MouseClickCounter = MouseClickDuration;
    return 1;
}

// The glow has to come before Click: an accepted click may start the press counter, and
// FixedGlowOnMOActivate does nothing while that runs.
int TButton::SimulateClick() {
    FixedGlowOnMOActivate();
    if (Click(0)) MouseOver = 1;
    return 0;
}

int TButton::FixedGlowOnMOActivate() {
    if (FixedGlowOnMO == 1 && MouseClickCounter == 0) SetGlow(2, GlowMax, GlowSpeed, 0.0f, GlowMax);
    return 0;
}

// Only stores the settings; the glow itself starts in FixedGlowOnMOActivate, on hover or on a
// simulated click.
int TButton::SetFixedGlowOnMO(float glowMax, float fadeSpeed, int useMouseOverPicture) {
    FixedGlowOnMO = 1;
    FixedGlowOnMOUseMO = useMouseOverPicture;
    GlowMax = glowMax;
    GlowSpeed = fadeSpeed;
    return 0;
}

int TButton::SetAutoGlow(float minimum, float maximum, float speed, int alsoOnMouseOver) {
    SetGlow(3, maximum, speed, minimum, maximum);
    AutoGlowOnMO = alsoOnMouseOver;
    return 0;
}

int TButton::SetupScaleOnMO(float maximum, float upSpeed, float downSpeed) {
    ScaleOnMOMax = maximum;
    ScaleOnMOUpSpeed = upSpeed;
    ScaleOnMODownSpeed = downSpeed;
    return 0;
}

int TButton::SetupMouseRepeat(int initialDelayMs, int repeatDelayMs) {
    MouseRepeat = TMouseRepeat::Create(initialDelayMs, repeatDelayMs);
    return 0;
}

// The caption is placed from the button's present position and size, so load the pictures first.
// Later moves should go through MoveBy or MoveTo, since writing x or y directly leaves the caption
// behind.
int TButton::SetupCaption(const String& text, const plat::ImageFontPtr& imageFont,
                          const TColorRef& color, const TShadowRef& shadow,
                          const TBitmapFontRef& bitmapFont, const TColorRef& inverseColor) {
    Caption = TLabel::CreateSpecial(text, x + w2, y + h2, 1, 0, 0);
    Caption->CentreVertically = 1;
    Caption->Init(imageFont, color, shadow, 0, bitmapFont, inverseColor, u"");
    return 0;
}

int TButton::SetupCaptionDown(const TColorRef& color, float scale, float offsetX, float offsetY) {
    CaptionDownColor = color;
    CaptionDownScale = scale;
    CaptionDownOffsetX = offsetX;
    CaptionDownOffsetY = offsetY;
    return 0;
}

int TButton::MoveBy(float dx, float dy) {
    x += dx;
    y += dy;
    if (Caption) {
        Caption->X += dx;
        Caption->Y += dy;
    }
    return 0;
}

// Turned into a shift so that the caption keeps its distance from the button: from x = 10 to 25,
// both move by 15.
int TButton::MoveTo(float px, float py) {
    return MoveBy(px - x, py - y);
}

int TButton::CentreX(int top) {
    return MoveTo(static_cast<float>((ScreenWidth - w) / 2), static_cast<float>(top));
}

int TButton::PlayClick() {
    return PlayWidgetSound(SoundClick, ChannelClick);
}

// Shares ChannelClick with the normal click sound.
int TButton::PlayClick2() {
    return PlayWidgetSound(SoundClick2, ChannelClick);
}

int TButton::PlayMouseOver() {
    return PlayWidgetSound(SoundMouseOver, ChannelMouseOver);
}

int TButton::Precache() {
    for (const auto& picture : {image, ImageMouseOver, ImageDisabled, ImageMouseClick})
        if (picture) picture->Precache();
    return 0;
}

// The private channels are stopped while their handles are still held; after the resets there
// would be nothing left to stop them by. The base class is closed last.
int TButton::Kill() {
    if (!Game->Channels) {
        StopWidgetChannel(ChannelMouseOver);
        StopWidgetChannel(ChannelClick);
    }
    ChannelMouseOver.reset();
    ChannelClick.reset();
    Caption.reset();
    MouseRepeat.reset();
    return TSprite::Kill();
}

// ---- Drawing ------------------------------------------------------------------------

void TButton::DrawState(const TGameImageRef& picture, int frameIndex, bool glow) {
    DrawShadow(picture, 0, 0);
    // A state without a picture draws no image here, yet its caption is still drawn by Draw.
    if (picture && picture->image) plat::DrawImage(picture->image, x, y, frameIndex);
    if (glow) {
        DrawLight(Glow, 1.0f, 1.0f, 1.0f, picture);
        // Sets the button's own alpha again after the light pass, before the caption is drawn.
        if (UseAlpha) plat::SetAlpha(Alpha);
    }
}

// Relies on Draw having saved the caption's rounding flag in OldRoundedCoords. Rounding is off
// while the button is grown, and the caption's own position is put back after drawing.
int TButton::DrawCaption() {
    if (!Caption) return 0;
    bool unrounded = false;
    if (ScaleOnMO > 1.0f) {
        plat::SetScale(ScaleOnMO, ScaleOnMO);
        Caption->RoundCoords = 0;
        unrounded = true;
    }
    const float cx = Caption->X, cy = Caption->Y;
    Caption->Draw(offx, offy, 0);
    Caption->X = cx;
    Caption->Y = cy;
    if (unrounded) Caption->RoundCoords = OldRoundedCoords;
    return 0;
}

void TButton::DrawPressedCaption() {
    if (CaptionDownColor) CaptionDownColor->Apply();
    const bool unrounded = CaptionDownScale != 1.0f || ScaleOnMO > 1.0f;
    if (unrounded) Caption->RoundCoords = 0;
    float s = CaptionDownScale;
    if (ScaleOnMO > 1.0f) {
        plat::SetScale(ScaleOnMO, ScaleOnMO);
        // Without a bitmap font the two scales are combined: 0.9 pressed on a button grown to 1.2
        // gives 1.08. With a bitmap font only the pressed scale goes to ApplyScale.
        if (!Caption->BitmapFont) s *= ScaleOnMO;
    }
    if (CaptionDownScale != 1.0f) Caption->ApplyScale(s);
    const float cx = Caption->X, cy = Caption->Y;
    // The pressed offset grows with the button: 2 pixels at a scale of 1.2 become 2.4.
    Caption->Draw(offx + CaptionDownOffsetX * ScaleOnMO, offy + CaptionDownOffsetY * ScaleOnMO, 0);
    Caption->X = cx;
    Caption->Y = cy;
    if (CaptionDownScale != 1.0f)
        Caption->RestoreScale();
    else if (ScaleOnMO > 1.0f)
        plat::SetScale(1.0f, 1.0f);
    if (unrounded) Caption->RoundCoords = OldRoundedCoords;
}

// The order of the branches is the priority: pressed, mouse-over, disabled, normal. A disabled
// button that still hovers therefore shows its mouse-over picture, if it has one. Returns 0 when
// nothing is drawn.
int TButton::Draw() {
    if (Active == 0 && AlwaysDraw == 0) return 0;
    plat::SetBlend(plat::ALPHABLEND);
    // The owner's offset is added to x and y only for the drawing; the saved values go back at the
    // end, so offsets do not pile up from frame to frame.
    const float homeX = x, homeY = y;
    x += offx;
    y += offy;
    if (UseAlpha) plat::SetAlpha(Alpha);
    if (Caption) {
        OldRoundedCoords = Caption->RoundCoords;
        Caption->Alpha = Alpha;
    }
    const float oldScaleX = ScaleX, oldScaleY = ScaleY;
    const bool grown = ScaleOnMO > 1.0f;
    if (grown) {
        // Grow about the picture's centre.
        plat::SetScale(ScaleOnMO, ScaleOnMO);
        const float pw = image ? static_cast<float>(image->w) : 0.0f;
        const float ph = image ? static_cast<float>(image->h) : 0.0f;
        // At a scale of 1.2, a picture 100 wide moves left by 10, so the extra 20 is split evenly
        // between the two sides.
        x += (1.0f - ScaleOnMO) * pw / 2.0f;
        y += (1.0f - ScaleOnMO) * ph / 2.0f;
        ScaleX = ScaleOnMO;
        ScaleY = ScaleOnMO;
    } else {
        plat::SetScale(ScaleX, ScaleY);
    }
    const bool glowing = GlowMode > 0 && Glow > 0;
    if (MouseClickCounter > 0) {
        DrawState(ImageMouseClick, 0, glowing);
        if (Caption) DrawPressedCaption();
    } else if ((MouseOver != 0 && ImageMouseOver) || (FixedGlowOnMOUseMO != 0 && glowing)) {
        // The light over the mouse-over picture needs UseGlowOnMO and either a fixed glow or an
        // automatic glow allowed on hover.
        DrawState(ImageMouseOver, frame,
                  glowing && (FixedGlowOnMO != 0 || AutoGlowOnMO != 0) && UseGlowOnMO != 0);
        if (Caption) {
            if (Caption->InverseColor) Caption->InverseColor->Apply();
            DrawCaption();
        }
    } else if (Disabled != 0) {
        DrawState(ImageDisabled, 0, false);
        if (Caption) {
            if (CaptionDisabledColor) CaptionDisabledColor->Apply();
            DrawCaption();
        }
    } else {
        DrawState(image, frame, glowing);
        if (Caption) {
            if (Caption->Color) Caption->Color->Apply();
            DrawCaption();
        }
    }
    x = homeX;
    y = homeY;
    if (UseAlpha) plat::SetAlpha(1.0f);
    if (grown) {
        ScaleX = oldScaleX;
        ScaleY = oldScaleY;
    }
    plat::SetScale(1.0f, 1.0f);
    return 1;
}

// ---- Rectangle tests ----------------------------------------------------------------

int IsMouseInside(int x1, int y1, int x2, int y2) {
    // Limits of 10 and 20 accept 11 to 19 here, while zqCheckMouseOverPosition accepts 10 to 20.
    const int mx = Game->Mouse->x, my = Game->Mouse->y;
    return (x1 < mx && mx < x2 && y1 < my && my < y2) ? 1 : 0;
}

int zqCheckMouseOverPosition(int x1, int y1, int x2, int y2) {
    const int mx = kmouse->x, my = kmouse->y;
    return (x1 <= mx && mx <= x2 && y1 <= my && my <= y2) ? 1 : 0;
}

int zqCheckMouseOverButton(const TButtonRef& button) {
    if (!button) return 0;
    // Each edge is cut to a whole number after the sum: x = 10.7 with w = 50 tests 10 to 60, both
    // included.
    return zqCheckMouseOverPosition(static_cast<int>(button->x), static_cast<int>(button->y),
                                    static_cast<int>(button->x + static_cast<float>(button->w)),
                                    static_cast<int>(button->y + static_cast<float>(button->h)));
}
