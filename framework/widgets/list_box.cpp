/*
 * Shows a list of strings as a window of lines over a box and tracks the selected one. Box and
 * font have to be set before the line height is worked out, which SetupFont does. Each tick Manage
 * takes TopIndex from the scroll bar, if there is one, then turns mouse presses and arrow keys
 * into SetIndex calls. SetIndex keeps Index, Value, TopIndex and the scroll bar in step, and Draw
 * and the hit test use the same range from TopIndex to GetTempLimit. A double click is held until
 * GetDoubleClicked collects it.
 */
#include "framework/widgets/list_box.h"

#include <algorithm>
#include <cmath>

#include "framework/game.h"
#include "framework/input_layer.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/text_drawing.h"
#include "framework/utilities.h"
#include "framework/widgets/widget_sound.h"
#include "platform/graphics/graphics.h"

TListBoxRef TListBox::Create(int first, int gap, int centred, int drawBox, int doubleClickMs) {
    auto l = std::make_shared<TListBox>();
    l->Init(first, gap, centred, drawBox);
    l->Font = TFont::Create(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr,
                            nullptr, u"");
    l->Box = TBox::Create(0, 0, 0, 0, TColor::Create(0, 0, 0, 1.0f));
    l->HighlightCol = TColor::Create(0, 0, 150, 1.0f);
    l->DoubleClickTime = Game->CalcAnimLength(doubleClickMs);
    l->UpKeyRepeat = TKeyRepeat::Create(400, 100);
    l->DownKeyRepeat = TKeyRepeat::Create(400, 100);
    l->ClickChannel = WidgetPrivateChannel();
    return l;
}

int TListBox::Init(int first, int gap, int centred, int drawBox) {
    Gap = gap;
    Centred = centred;
    DrawBox = drawBox;
    return 0;
}

int TListBox::SetCoords(float px, float py, float width, float height) {
    Box->X = px;
    Box->Y = py;
    Box->W = width;
    Box->H = height;
    return 0;
}

int TListBox::SetupBox(const TColorRef& color) {
    Box->Color = color;
    return 0;
}

int TListBox::SetupFont(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                        const TShadowRef& shadow, const TBitmapFontRef& bitmapFont,
                        const TColorRef& inverseColor) {
    Font->Init(imageFont, color, shadow, 0, bitmapFont, inverseColor, u"");
    CalcLineHeight();
    if (bitmapFont) OldScale = bitmapFont->ScaleFactor;
    return 0;
}

int TListBox::SetClickSound(const std::shared_ptr<TGameSound>& sound) {
    ClickSound = sound;
    // Reaches only a scroll bar already attached, so the bar has to be there before the sound is
    // set for its arrows to get it.
    if (ScrollBar && ScrollBar->Menu) {
        for (const String& name : {ScrollBar->UpName, ScrollBar->DownName}) {
            if (TButtonRef arrow = ScrollBar->Menu->FindButton(name)) arrow->SoundClick2 = sound;
        }
    }
    return 0;
}

int TListBox::CalcLineHeight() {
    // With a font 18 high and Gap 2 a line is 22; a box 100 high is then cut to 88 when
    // RoundHeight is set, and four lines fit.
    LineHeight = ccRound(Font->H) + 2 * Gap;
    // A font without height and no gap would leave nothing to divide by.
    if (LineHeight < 1) {
        DisplayLines = 0;
        return 0;
    }
    const float line = static_cast<float>(LineHeight);
    if (RoundHeight != 0) Box->H = line * std::floor(Box->H / line);
    DisplayLines = static_cast<int>(Box->H / line);
    return 0;
}

int TListBox::GetTempLimit() {
    if (Limit == 0) return Count();
    // The end is exclusive: 10 lines, TopIndex 7 and Limit 5 give 10, not 12.
    return std::min(Count(), TopIndex + Limit);
}

int TListBox::SetIndex(int index) {
    Index = index;
    if (index == -1) {
        Value.clear();
    } else {
        Value = index >= 0 && index < Count() ? Strings[static_cast<size_t>(index)] : String();
        if (Index < TopIndex) TopIndex = Index;
        // Scrolls just far enough to make the line the last visible one: Index 7 with Limit 5
        // moves TopIndex from 0 to 3.
        if (Limit > 0 && TopIndex < Index - (Limit - 1)) TopIndex = Index - (Limit - 1);
    }
    // Manage copies the bar's value back into TopIndex, so a scroll not passed on here would be
    // undone on the next tick.
    if (ScrollBar) {
        ScrollBar->SliderSetPosition(TopIndex);
        ScrollBar->ValueCalc();
        ScrollBar->DisableButtons();
    }
    return 0;
}

int TListBox::SetTopIndex(int top) {
    TopIndex = std::max(top, 0);
    // Keeps the last page full: top 8 with 10 lines and Limit 4 becomes 6. A list of 3 lines would
    // give -1, which the next line raises to 0.
    if (TopIndex + Limit > Count() - 1) TopIndex = Count() - Limit;
    TopIndex = std::max(TopIndex, 0);
    return 0;
}

int TListBox::ClearIndex() {
    Index = -1;
    Clicked = -1;
    Value.clear();
    return 0;
}

int TListBox::GetIndexY() {
    if (Index == -1) return 0;
    return static_cast<int>(
        static_cast<float>(Index - TopIndex) * static_cast<float>(LineHeight) * Scale + Box->Y);
}

int TListBox::GetDoubleClicked() {
    // Reading clears the mark, so one double click is reported once.
    const int d = DoubleClicked;
    DoubleClicked = -1;
    return d;
}

int TListBox::Manage() {
    if (ScrollBar) {
        ScrollBar->Manage();
        TopIndex = ScrollBar->Value;
    }
    // The hits are taken whether or not a line is hit, so owners run their buttons first.
    if (Game->Mouse->GetMh(1) > 0) {
        const auto mx = static_cast<float>(Game->Mouse->x);
        const auto my = static_cast<float>(Game->Mouse->y);
        const float band = static_cast<float>(LineHeight) * Scale;
        const int end = GetTempLimit();
        for (int i = TopIndex; i < end; ++i) {
            const auto r = static_cast<float>(i - TopIndex);
            // Left edge inside, right edge outside; both line borders outside.
            if (Box->X <= mx && mx < Box->X + Box->W * Scale && Box->Y + r * band < my &&
                my < Box->Y + (r + 1) * band) {
                // A second press on the selected line while the counter runs is a double click,
                // and no click sound is played for it. Index is compared before SetIndex moves it.
                if (DoubleClickCounter > 0 && Index == i)
                    DoubleClicked = i;
                else
                    PlayClick();
                SetIndex(i);
                // After a double click the counter is 0, so a quick third press starts a new count
                // instead of making another double click.
                DoubleClickCounter = DoubleClicked == -1 ? DoubleClickTime : 0;
                Game->Mouse->UsePress();
                break;
            }
        }
    }
    if (ArrowKeysMoveHighlight != 0) {
        // Both timers are asked every tick so that they follow their keys.
        if (UpKeyRepeat->GetKey(KEY_UP) == 1 && Index > 0) {
            PlayClick();
            SetIndex(Index - 1);
        }
        if (DownKeyRepeat->GetKey(KEY_DOWN) == 1 && Index < Count() - 1) {
            PlayClick();
            SetIndex(Index + 1);
        }
    }
    if (DoubleClickCounter > 0) DoubleClickCounter -= Delta;
    return 0;
}

int TListBox::PlayClick() {
    return PlayWidgetSound(ClickSound, ClickChannel);
}

void TListBox::DrawLine(const String& text, float px, float py, int alignment, bool plain,
                        float alpha) {
    // The rounding settings count only at scale 1. The shadowed branch below needs Font->Shadow,
    // which Draw's plain flag ensures.
    const bool exact = Scale == 1.0f;
    if (plain) {
        plat::SetAlpha(alpha);
        if (Font->BitmapFont)
            Font->BitmapFont->DrawAligned(text, px, py, alignment, exact ? RoundTextX : 0,
                                          exact ? RoundTextY : 0, 0);
        else
            ccDrawTextAligned(text, px, py, 0, alignment, 1);
    } else {
        Font->Shadow->ApplyToText();
        ccTextAlpha = alpha;
        if (Font->BitmapFont)
            Font->BitmapFont->DrawAlignedWithShadow(text, px, py, alignment, exact ? RoundTextX : 0,
                                                    exact ? RoundTextY : 0);
        else
            ccDrawTextAligned(text, px, py, 1, alignment, 1);
    }
}

int TListBox::Draw() {
    if (Background && Background->image)
        plat::DrawImage(Background->image, Box->X + static_cast<float>(BackgroundOffsetX),
                        Box->Y + static_cast<float>(BackgroundOffsetY), 0);
    if (DrawBox != 0) Box->Draw();
    const float tx =
        Centred ? Box->X + (Box->W / 2) * Scale : Box->X + static_cast<float>(TextBorder) * Scale;
    float ty = Box->Y + static_cast<float>(Gap + LineYOffset) * Scale;
    const int alignment = Centred ? 1 : 0;
    // Drawn before Font->Apply because the highlight sets a colour of its own.
    if (HighlightUnder != 0) DrawHighlight();
    Font->Apply();
    if (Font->BitmapFont)
        Font->BitmapFont->ScaleFactor = Scale * FontScale;
    else
        plat::SetScale(Scale, Scale);
    const int end = GetTempLimit();
    for (int i = TopIndex; i < end; ++i) {
        const bool selected = i == Index;
        bool locked = false;
        if (selected) {
            if (Font->InverseColor) Font->InverseColor->Apply();
        } else if (!LockedArray.empty() && i < static_cast<int>(LockedArray.size()) &&
                   LockedArray[static_cast<size_t>(i)] != 0) {
            locked = true;
            if (LockedColor) LockedColor->Apply();
        }
        float alpha = Font->Color ? Font->Color->Alpha : 1.0f;
        if (locked && LockedColor) alpha = LockedColor->Alpha;
        const bool plain = !Font->Shadow || (NoShadowOnHighlighted == 1 && selected);
        DrawLine(Strings[static_cast<size_t>(i)], tx, ty, alignment, plain, alpha);
        ty += static_cast<float>(LineHeight) * Scale;
        // The next line sets no colour unless it is selected or locked, so the normal one is put
        // back here.
        if ((selected || locked) && Font->Color) Font->Color->Apply();
    }
    if (Font->BitmapFont)
        Font->BitmapFont->ScaleFactor = OldScale;
    else
        plat::SetScale(1.0f, 1.0f);
    if (Font->Color) Font->Color->Restore();
    if (HighlightUnder == 0) DrawHighlight();
    if (ScrollBar) ScrollBar->Draw();
    return 0;
}

int TListBox::DrawHighlight() {
    if (Index == -1 || Index < TopIndex || Index >= GetTempLimit()) return 0;
    const float band = static_cast<float>(LineHeight) * Scale;
    HighlightCol->Apply();
    // The two borders are not scaled: a band of 22 with borders 2 and 1 leaves a bar 19 high.
    plat::DrawRect(Box->X,
                   Box->Y + static_cast<float>(Index - TopIndex) * band +
                       static_cast<float>(HighlightTopBorder),
                   Box->W * Scale,
                   band - static_cast<float>(HighlightTopBorder + HighlightBottomBorder));
    HighlightCol->Restore();
    return 0;
}

int TListBox::Kill() {
    if (Box) Box->Kill();
    if (Font) Font->Kill();
    Strings.clear();
    HighlightCol.reset();
    // The channel is stopped here only when Game->Channels is not set; otherwise this box just
    // lets go of it.
    if (!Game->Channels) StopWidgetChannel(ClickChannel);
    ClickChannel.reset();
    return 0;
}
