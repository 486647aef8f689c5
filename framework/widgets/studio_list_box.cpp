/*
 * Maps a click's height to an entry of Strings, keeps it as Index and Value, and draws the visible
 * rows with a bar on the selected one. The owner fills Strings and moves StartList and EndList;
 * Manage and Draw both read that window, so the row clicked is the row shown. LineHeight is shared
 * by the hit test and the bar, which is why CalcLineHeight has to run again after a change of
 * font, Gap or box height.
 */
#include "framework/widgets/studio_list_box.h"

#include <cmath>

#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/text_drawing.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"

// LineHeight is still 0 on return. Until SetupFont or CalcLineHeight sets it, rows have no height
// and no click can hit one.
QMListBoxRef QMListBox::Create(int gap, int centred, int drawBox, int doubleClickMs) {
    auto l = std::make_shared<QMListBox>();
    l->Init(gap, centred, drawBox);
    l->Font = TFont::Create(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr,
                            nullptr, u"");
    l->Box = TBox::Create(0, 0, 0, 0, TColor::Create(0, 0, 0, 1.0f));
    l->HighlightCol = TColor::Create(0, 0, 150, 1.0f);
    l->DoubleClickTime = Game->CalcAnimLength(doubleClickMs);
    l->ClickChannel = plat::AllocChannel();
    return l;
}

int QMListBox::Init(int gap, int centred, int drawBox) {
    Gap = gap;
    Centred = centred;
    DrawBox = drawBox;
    return 0;
}

int QMListBox::SetupFont(const plat::ImageFontPtr& imageFont, const TColorRef& color,
                         const TShadowRef& shadow) {
    Font->Init(imageFont, color, shadow, 0, nullptr, nullptr, u"");
    return CalcLineHeight();
}

int QMListBox::SetCoords(float px, float py, float width, float height) {
    Box->X = px;
    Box->Y = py;
    Box->W = width;
    Box->H = height;
    return 0;
}

int QMListBox::SetupBox(const TColorRef& color) {
    Box->Color = color;
    return 0;
}

// A Gap of 5 and a font height of 14 give 24, and a box 200 high is cut to 8 rows, or 192. The cut
// overwrites Box->H, so a smaller font later does not bring the lost height back; call SetCoords
// first for that.
int QMListBox::CalcLineHeight() {
    LineHeight = static_cast<int>(static_cast<float>(2 * Gap) + Font->H);
    // No font height and no gap leave nothing to divide the box by.
    if (RoundHeight == 1 && LineHeight > 0) {
        const auto line = static_cast<float>(LineHeight);
        Box->H = line * std::floor(Box->H / line);
    }
    return 0;
}

int QMListBox::ClearIndex() {
    Index = -1;
    Clicked = -1;
    Value.clear();
    return 0;
}

// Value is a copy of the text, so refilling Strings afterwards leaves it unchanged until the next
// selection.
int QMListBox::SetIndex(int index) {
    if (index < 0 || index >= Count()) {
        // Not an entry: nothing is selected rather than a selection without a text.
        Index = -1;
        Value.clear();
        return 0;
    }
    Index = index;
    Value = Strings[static_cast<size_t>(index)];
    return 0;
}

int QMListBox::Manage() {
    if (Game->Mouse->GetMh(1) > 0) {
        const auto mx = static_cast<float>(Game->Mouse->x);
        const auto my = static_cast<float>(Game->Mouse->y);
        const auto line = static_cast<float>(LineHeight);
        // With the box at y 100, a LineHeight of 24 and StartList 3, a click at y 130 falls in row
        // 1 and selects entry 4. Rows beyond the end of Strings are skipped.
        for (int r = 0; r <= EndList - StartList; ++r) {
            const int k = StartList + r;
            if (k < 0 || k >= Count()) continue;
            const auto fr = static_cast<float>(r);
            // Left edge inside, right edge outside; both row borders outside.
            if (!(Box->X <= mx && mx < Box->X + Box->W && Box->Y + fr * line < my &&
                  my < Box->Y + (fr + 1) * line))
                continue;
            // Tested before SetIndex overwrites Index, since the previous selection decides
            // whether this is a second click. A double click plays no sound.
            if (DoubleClickCounter > 0 && Index == k)
                DoubleClicked = k;
            else if (ClickSound)
                ClickSound->PlayInChannel(ClickChannel, 0.0f);
            SetIndex(k);
            // The time restarts on a double click too, so a third quick click on the row counts as
            // another one.
            DoubleClickCounter = DoubleClickTime;
            Game->Mouse->UsePress();
            break;
        }
    }
    // Runs on ticks without a click as well. It may end slightly below 0, hence the tests for
    // greater than 0.
    if (DoubleClickCounter > 0) DoubleClickCounter -= 1.0f * Delta;
    return 0;
}

int QMListBox::Draw() {
    if (DrawBox == 1) Box->Draw();
    const float tx = static_cast<float>(static_cast<int>(
        Centred == 1 ? Box->X + Box->W / 2 : Box->X + static_cast<float>(TextBorder)));
    float ty = static_cast<float>(static_cast<int>(Box->Y + static_cast<float>(Gap)));
    if (HighlightUnder == 1) DrawHighlight();
    Font->Apply();
    const float alpha = Font->Color ? Font->Color->Alpha : 1.0f;
    const int alignment = Centred == 1 ? 1 : 0;
    // Text appears only when EndList is an existing entry. An owner with 3 entries therefore has
    // to lower EndList to 2.
    if (EndList < Count()) {
        for (int k = StartList; k <= EndList; ++k) {
            if (k < 0) continue;
            const String& text = Strings[static_cast<size_t>(k)];
            if (Font->Shadow) {
                Font->Shadow->ApplyToText();
                ccTextAlpha = alpha;
                ccDrawTextAligned(text, tx, ty, 1, alignment, 1);
            } else {
                plat::SetAlpha(alpha);
                ccDrawTextAligned(text, tx, ty, 0, alignment, 1);
            }
            // The step uses the measured text height while the bar uses LineHeight; the two stay
            // aligned as long as that height equals Font->H.
            ty += static_cast<float>(plat::TextHeight(text) + 2 * Gap);
        }
    }
    if (Font->Color)
        Font->Color->Restore();
    else
        TColor().Restore();
    if (HighlightUnder == 0) DrawHighlight();
    return 0;
}

// A selection scrolled out of the window is kept but gets no bar. Index 5 with StartList 3 and a
// LineHeight of 24 puts the bar 48 below the box's top.
int QMListBox::DrawHighlight() {
    if (Index < StartList || Index > EndList || Index < 0) return 0;
    HighlightCol->Apply();
    plat::DrawRect(Box->X, Box->Y + static_cast<float>((Index - StartList) * LineHeight), Box->W,
                   static_cast<float>(LineHeight));
    HighlightCol->Restore();
    return 0;
}

int QMListBox::Kill() {
    if (Box) Box->Kill();
    if (Font) Font->Kill();
    Strings.clear();
    HighlightCol.reset();
    if (ClickChannel) plat::StopChannel(ClickChannel);
    ClickChannel.reset();
    return 0;
}
