/*
 * Lays out, animates, draws and closes a modal box. CalcAll sizes the box from its picture,
 * caption or fixed width, centres it and then places the caption; subclasses add the menu through
 * PlaceMenu. Init comes first, because the layout reads the caption it creates, and Start makes
 * the box active. Manage then advances the transitions and the menu, and Draw shifts the parts by
 * OffsetX and OffsetY, which CalcOffset derives from the running transition. Close either finishes
 * at once or starts the way out, whose end leads to Finalise as well.
 */
#include "framework/widgets/dialog.h"

#include <algorithm>

#include "framework/draw_helpers.h"
#include "framework/game.h"
#include "framework/globals.h"
#include "framework/input_layer.h"
#include "framework/text_drawing.h"
#include "framework/utilities.h"
#include "framework/widgets/widget_sound.h"
#include "platform/graphics/graphics.h"

namespace {

// Wide enough that a caption is only cut at its line breaks.
constexpr int kUnwrappedWidth = 1 << 20;

// Gives the scaled width of the longest entry in TextArray, or 0 when there is none. TextWidth
// takes no font argument, so the label's image font is made current first.
float WidestLine(TLabel& label) {
    float widest = 0;
    if (!label.BitmapFont) plat::SetImageFont(label.ImageFont);
    for (const String& line : label.TextArray) {
        const float width = label.BitmapFont
                                ? static_cast<float>(label.BitmapFont->StringWidth(line))
                                : static_cast<float>(plat::TextWidth(line));
        widest = std::max(widest, width * label.Scale);
    }
    return widest;
}

}  // namespace

TMenuRef MakeDialogMenu() {
    auto menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
    menu->SetShadow(1, 3.0f, 3.0f, 0.4f);
    return menu;
}

int TDialog::Init(const String& caption, const TGameImageRef& background, int width, int height,
                  int px, int py) {
    Caption = TLabel::CreateSpecial(caption, 0, 0, 1, 0, 0);
    Background = background;
    DialogColor = TColor::Create(150, 150, 150, 1.0f);
    w = width;
    // A width of 0 leaves FixedWidth at 0, which lets CalcSize set w from the caption. The
    // position given here lasts only while Centre is 0, since CalcXY overwrites it otherwise.
    FixedWidth = width != 0 ? 1 : 0;
    h = height;
    x = px;
    y = py;
    return 0;
}

int TDialog::Start() {
    CalcAll();
    MenuPosition();
    // The old value is saved before it is overwritten; Finalise puts it back when
    // ReenableEscapeKey is set.
    OldIgnoreEscapeKey = Game->IgnoreEscapeKey;
    Game->IgnoreEscapeKey = 1;
    Active = 1;
    // CalcOffset knows only directions 1 to 4, so a 5 stored directly in Slide is settled here,
    // once for the whole showing.
    if (Slide == 5) Slide = ccFastRand(1, 4);
    return CalcOffset();
}

int TDialog::SetupCaption(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                          const TShadowRef& shadow, const TBitmapFontRef& bitmapFont) {
    Caption->Init(imageFont, color, shadow, 0, bitmapFont, nullptr, u"");
    CalcAll();
    return MenuPosition();
}

int TDialog::SetupTextHeader(const String& text, const plat::ImageFontPtr& imageFont,
                             const TColorRef& color, const TShadowRef& shadow,
                             const TBitmapFontRef& bitmapFont, int px, int py,
                             int centreVertically) {
    TextHeader = TLabel::CreateSpecial(text, static_cast<float>(px), static_cast<float>(py), 1, 0,
                                       centreVertically);
    TextHeader->Init(imageFont, color, shadow, 0, bitmapFont, nullptr, u"");
    return 0;
}

int TDialog::SetSlide(int direction, int sine) {
    Slide = direction;
    SlideSine = sine;
    if (Slide == 5) Slide = ccFastRand(1, 4);
    if (Slide > 0) {
        if (Caption) Caption->RoundCoords = 0;
        if (TextHeader) TextHeader->RoundCoords = 0;
    }
    return 0;
}

int TDialog::SetTransitions(int inMs, int outMs, float dim, int fade, int direction, int sine) {
    SetSlide(direction, sine);
    if (inMs > 0) {
        TransitionIn = TAnimation::Create(inMs, 0, 0, 0, 0);
        TransitionIn->Start();
        Transitioning = 1;
        // Puts the box at its starting offset at once, so that a Draw before the next Manage does
        // not show it in place. Start computes the offset again after its layout.
        CalcOffset();
        if (SlideInSound) PlayPooledSound(SlideInSound);
    }
    // Only created here; Close starts it, and its presence is what makes Close wait.
    if (outMs > 0) TransitionOut = TAnimation::Create(outMs, 0, 0, 0, 0);
    DimBackground = dim;
    FadeDialog = fade;
    return 0;
}

int TDialog::CalcAll() {
    CalcSize();
    return SetLabelsXY();
}

// The picture's size wins over the one given to Init. Without a picture or a fixed width, a
// caption 200 wide with Border 20 gives w = 240.
int TDialog::CalcSize() {
    Caption->CalcWidth();
    Caption->CalcHeight();
    if (Background) {
        Background->MidHandle(0);
        w = Background->w;
        h = Background->h;
    } else if (FixedWidth == 0) {
        w = static_cast<int>(static_cast<float>(2 * Border) + Caption->W);
    }
    int wrap = 0;
    if (FixedWidth == 1) {
        // A positive WordWrapWidth is the limit itself; 0 means the room between the borders. With
        // w = 300 and Border 20, a caption 280 wide needs 320 and so is wrapped at 260.
        if (WordWrapWidth > 0 && Caption->W > static_cast<float>(WordWrapWidth))
            wrap = WordWrapWidth;
        else if (WordWrapWidth == 0 &&
                 static_cast<float>(2 * Border) + Caption->W > static_cast<float>(w))
            wrap = w - 2 * Border;
    }
    // A line break is no glyph: a caption that holds one is drawn line by line, its lines
    // wrapped only where the width above asks for it. (Not before the caption has its
    // font: the line height is taken from the font once.)
    const bool hasFont = Caption->BitmapFont || Caption->ImageFont;
    if (wrap == 0 && hasFont && Caption->Text.find(u'\n') != String::npos) {
        wrap = FixedWidth == 1 && w > 2 * Border ? w - 2 * Border : kUnwrappedWidth;
    }
    if (wrap != 0) {
        Caption->WordWrap = wrap;
        Caption->PreCalcWordWrap();
        Caption->CalcHeight();
        // A box sized by its caption takes the widest line, not all lines end to end.
        if (!Background && FixedWidth == 0) {
            w = static_cast<int>(static_cast<float>(2 * Border) + WidestLine(*Caption));
        }
    }
    return CalcXY();
}

int TDialog::CalcXY() {
    if (Centre != 0) {
        x = (ScreenWidth - w) / 2;
        y = (ScreenHeight - h) / 2;
    }
    return 0;
}

int TDialog::SetLabelsXY() {
    // One non-zero coordinate is enough to make both absolute. Otherwise a wrapped or vertically
    // centred caption is set around the middle: y = 100, h = 200 and H = 60 at scale 1 give Y =
    // 170. The offsets are added in either case.
    if (CaptionOX == 0 && CaptionOY == 0) {
        Caption->X = static_cast<float>(x + w / 2);
        if (Caption->WordWrap > 0 || CaptionCentreVert != 0)
            Caption->Y = static_cast<float>(y + h / 2) - (Caption->H / 2) * Caption->Scale;
        else
            Caption->Y = static_cast<float>(y + Border);
    } else {
        Caption->X = static_cast<float>(CaptionOX);
        Caption->Y = static_cast<float>(CaptionOY);
    }
    Caption->X += static_cast<float>(CaptionOffsetX);
    Caption->Y += static_cast<float>(CaptionOffsetY);
    return 0;
}

int TDialog::CaptionGetCentredX() {
    return x + w / 2;
}

int TDialog::HeaderLoad(const String& name, float px, float py) {
    Header = TSprite::Create(TGameImage::Create(Game->ImagePath + name + Ext, -1, 1), px, py);
    return 0;
}

int TDialog::MenuPosition() {
    if (Menu) Menu->ManageNoSound(OffsetX, OffsetY);
    return 0;
}

int TDialog::PlaceMenu(float passOffsetX, float passOffsetY) {
    CalcAll();
    if (!Menu) return 0;
    if (MenuOX == 0 && MenuOY == 0) {
        Menu->SetX(static_cast<float>(MenuGetCentredX()));
        Menu->SetY(static_cast<float>(y + h - Menu->CalcHeight() - Border));
    } else {
        Menu->SetX(static_cast<float>(MenuOX));
        Menu->SetY(static_cast<float>(MenuOY));
    }
    return Menu->ManageNoSound(passOffsetX, passOffsetY);
}

int TDialog::MenuGetCentredX() {
    return x + (w - Menu->CalcWidth()) / 2;
}

// The offset is zero unless a transition runs and a direction is set. GetRatio falls from 1 to 0,
// so r goes from 1 to 0 on the way in and from 0 to 1 on the way out.
int TDialog::CalcOffset() {
    OffsetX = 0;
    OffsetY = 0;
    if (Transitioning <= 0 || Slide <= 0) return 0;
    const auto& running = Transitioning == 1 ? TransitionIn : TransitionOut;
    if (!running) return 0;
    // r: the part of the way the box is still away from its place.
    const float p = running->GetRatio();
    float r;
    if (Transitioning == 1)
        r = SlideSine ? 1.0f - running->GetRatioInvSine() : p;
    else
        r = SlideSine ? 1.0f - running->GetRatioSine() : 1.0f - p;
    switch (Slide) {
        case 1:
            // At r = 1 the box is just off the screen plus SlideExtra: y = 200, h = 150 and
            // SlideExtra = 10 give -360, which puts the bottom edge at -10.
            OffsetY = static_cast<float>(-(y + h + SlideExtra)) * r;
            break;
        case 2:
            OffsetX = static_cast<float>(ScreenWidth - x + SlideExtra) * r;
            break;
        case 3:
            OffsetY = static_cast<float>(ScreenHeight - y + SlideExtra) * r;
            break;
        case 4:
            OffsetX = static_cast<float>(-(x + w + SlideExtra)) * r;
            break;
        default:
            break;
    }
    return 0;
}

void TDialog::RoundLabel(TLabel& label) const {
    if (Slide <= 0) {
        label.RoundCoords = 1;
        return;
    }
    // Only the axis the box moves along stays unrounded while it moves.
    const bool vertical = Slide == 1 || Slide == 3;
    // At rest both axes are rounded again. During a slide from the top RoundXCoord is 1 and
    // RoundYCoord 0, so the text can move by fractions of a pixel vertically.
    const int still = Transitioning == 0 ? 1 : 0;
    label.RoundCoords = 0;
    label.RoundXCoord = vertical ? 1 : still;
    label.RoundYCoord = vertical ? still : 1;
}

int TDialog::ManageTransitions() {
    if (TransitionIn && TransitionIn->Manage() == 1) {
        Transitioning = 0;
        // Draw calls SetAlphas only while its alpha differs from 1, so the final full value has to
        // be set here or the parts would keep their last faded one.
        if (FadeDialog) SetAlphas(1.0f);
        if (ActivateSound) FadeChannel = PlayPooledSound(ActivateSound);
        ccFlushAll();
    }
    if (TransitionOut) {
        if (TransitionOut->Manage() == 1) {
            if (FadeDialog) SetAlphas(0.0f);
            Transitioning = 0;
            ccFlushAll();
            // Finalise runs before the return so that the owner finds CloseResult set on this same
            // tick.
            Finalise();
            if (FadeChannel) FadePooledChannel(FadeChannel, 0.0f);
            return 1;
        }
        if (Transitioning == 2 && FadeChannel)
            FadePooledChannel(FadeChannel, TransitionOut->GetRatio());
    }
    if (Caption) RoundLabel(*Caption);
    if (TextHeader) RoundLabel(*TextHeader);
    CalcOffset();
    return 0;
}

int TDialog::Manage() {
    return ManageCore();
}

int TDialog::ManageCore() {
    if (Active == 0) return 0;
    if (ManageTransitions() == 1) return 1;
    // The menu takes input only at rest and while not Disabled. On the way out, or when Disabled,
    // it just keeps its glow; on the way in an enabled menu is not run at all.
    if (Disabled != 0 || Transitioning == 2) {
        if (Menu) Menu->ManageFixedGlowOnly();
    } else if (Transitioning == 0) {
        if (Menu) Menu->Manage(0, 0);
    }
    return 1;
}

int TDialog::SetAlphas(float alpha) {
    if (Header) Header->Alpha = alpha;
    if (Menu) Menu->SetAlpha(alpha);
    if (Caption) Caption->Alpha = alpha;
    if (TextHeader) TextHeader->Alpha = alpha;
    return 0;
}

int TDialog::SetWordWrap(int width) {
    // From now on the caption no longer sets the width, so w must come from Init or a background
    // picture. The wrap takes effect at the next CalcSize.
    FixedWidth = 1;
    WordWrapWidth = width;
    return 0;
}

int TDialog::DoDrawHighlight(float alpha) {
    if (DrawHighlight == 0) return 0;
    const float bx = static_cast<float>(x) + OffsetX, by = static_cast<float>(y) + OffsetY;
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(0.5f * alpha);
    plat::DrawLine(bx, by, bx + static_cast<float>(w - 1), by);
    plat::DrawLine(bx, by, bx, by + static_cast<float>(h - 1));
    plat::SetAlpha(alpha);
    return 0;
}

void TDialog::DrawFreePicture(const TGameImageRef& picture, int px, int py, float scale,
                              float angle, const TShadowRef& shadow) const {
    if (!picture || !picture->image) return;
    plat::SetScale(scale, scale);
    plat::SetRotation(angle);
    if (shadow) {
        // The shadow's alpha is scaled for this one drawing and then put back; left changed, it
        // would shrink again on every faded frame. A shadow of 0.4 in a box at 0.5 is drawn at
        // 0.2.
        const float own = shadow->Alpha;
        shadow->Alpha *= Alpha;
        shadow->Apply();
        plat::DrawImage(picture->image, static_cast<float>(px) + shadow->X + OffsetX,
                        static_cast<float>(py) + shadow->Y + OffsetY, 0);
        shadow->Restore();
        shadow->Alpha = own;
    }
    plat::SetAlpha(Alpha);
    plat::DrawImage(picture->image, static_cast<float>(px) + OffsetX,
                    static_cast<float>(py) + OffsetY, 0);
    plat::SetScale(1.0f, 1.0f);
    plat::SetRotation(0.0f);
}

int TDialog::Draw() {
    if (Active == 0) return 0;
    Alpha = 1.0f;
    float veil = DimBackground;
    // The fades are linear whatever the slide's easing.
    if (Transitioning == 1 && TransitionIn) {
        const float p = TransitionIn->GetRatio();
        if (FadeDialog) Alpha = 1.0f - p;
        // With DimBackground = 0.6 and p = 0.25 the veil is 0.45 on the way in and 0.15 on the way
        // out.
        if (DimBackground != 0) veil = (1.0f - p) * DimBackground;
    } else if (Transitioning == 2 && TransitionOut) {
        const float p = TransitionOut->GetRatio();
        if (FadeDialog) Alpha = p;
        if (DimBackground != 0) veil = p * DimBackground;
    }
    if (veil > 0) ccDimScreen(veil);
    plat::SetAlpha(Alpha);
    if (Alpha != 1.0f) SetAlphas(Alpha);
    const float bx = static_cast<float>(x) + OffsetX, by = static_cast<float>(y) + OffsetY;
    if (Background) {
        ccDrawImage(Background->image, bx, by, Shadow);
    } else {
        if (DialogColor) DialogColor->Apply();
        ccDrawRect(bx, by, static_cast<float>(w), static_cast<float>(h), Shadow);
        plat::SetColor(255, 255, 255);
        plat::SetAlpha(Alpha);
    }
    DoDrawHighlight(Alpha);
    if (Header) {
        Header->UseOffset = Slide != 0 ? 1 : 0;
        Header->offx = OffsetX;
        Header->offy = OffsetY;
        Header->Draw();
    }
    if (TextHeader) TextHeader->Draw(OffsetX, OffsetY, 1);
    if (Caption) Caption->Draw(OffsetX, OffsetY, 1);
    ccTextAlpha = 1.0f;
    if (Menu && MenuShow) Menu->Draw(OffsetX, OffsetY);
    DrawFreePicture(Picture, PictureX, PictureY, PictureScale, PictureAngle, PictureShadow);
    DrawFreePicture(Picture2, Picture2X, Picture2Y, Picture2Scale, Picture2Angle, Picture2Shadow);
    plat::SetAlpha(1.0f);
    return 1;
}

int TDialog::Close(int result) {
    // The result waits here until Finalise copies it to CloseResult, so an owner polling
    // CloseResult does not act while the box is still sliding out.
    CloseResultTemp = result;
    if (!TransitionOut) {
        Finalise();
        return result;
    }
    TransitionOut->Start();
    Transitioning = 2;
    if (SlideOutSound) PlayPooledSound(SlideOutSound);
    return 0;
}

int TDialog::Finalise() {
    Active = 0;
    if (ReenableEscapeKey) Game->IgnoreEscapeKey = OldIgnoreEscapeKey;
    CloseResult = CloseResultTemp;
    return 0;
}

int TDialog::Kill() {
    if (Caption) Caption->Kill();
    Background.reset();
    Shadow.reset();
    DialogColor.reset();
    if (Menu) {
        Menu->Kill();
        Menu.reset();
    }
    Picture.reset();
    Picture2.reset();
    ActivateSound.reset();
    SlideInSound.reset();
    SlideOutSound.reset();
    return 0;
}
