/*
 * Sizes, fades and draws a box of text with an optional bobbing arrow. Init fixes the geometry:
 * the text gives a pixel size, the size gives whole cell counts, and DrawBubble builds the frame
 * from those counts. FadeIn and FadeOut start a timer that Logic advances and Draw turns into
 * alpha, so a showing needs Logic to be called regularly. FadeType tells Logic what the timer's
 * end means: start the voice-over, or mark the bubble as gone.
 */
#include "campaign/tutorial_bubble.h"

#include <algorithm>
#include <cmath>

#include "campaign/hud.h"
#include "dize/line_position.h"
#include "framework/draw_helpers.h"
#include "framework/game.h"
#include "framework/game_sound.h"
#include "framework/globals.h"
#include "framework/string_helpers.h"
#include "framework/truncation.h"
#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"
#include "studio/studio_text.h"

namespace {

constexpr int kCell = TTutorialBubble::kCell;
// How far the arrow stands off the box, and how far it bobs.
constexpr float kArrowOffset = 43;
constexpr int kArrowMoveMs = 1000;

struct LinesLayout {
    float height;
    int textOffset;
};

// The box's height for a number of text lines; six or more lines take the two-line one.
LinesLayout LayoutFor(size_t lines) {
    // Three lines take {84, 4}: a box 84 high with the text starting 4 below its top. No lines at
    // all also falls to the two-line pair.
    static constexpr LinesLayout kLayouts[] = {{34, 2}, {56, 1}, {84, 4}, {104, 1}, {132, 1}};
    return lines >= 1 && lines <= 5 ? kLayouts[lines - 1] : kLayouts[1];
}

// How far below the box's top the text starts, for the heights the layouts give; 0 for
// any other height.
int TextOffsetFor(float height) {
    for (size_t lines = 1; lines <= 5; ++lines)
        if (LayoutFor(lines).height == height) return LayoutFor(lines).textOffset;
    return 0;
}

void DrawSlot(const QMImageRef& picture, float x, float y) {
    if (picture) picture->Draw(x, y);
}

// The cells from..to (to excluded) of an edge whose i-th piece is centred on first +
// i x cell that can show on a screen that wide: a script's huge width over a text of no
// width must not make a frame draw millions of pieces off the screen.
struct CellRange {
    int from, to;
};
CellRange ShownCells(float first, float cell, int count, float screen) {
    if (count <= 0 || cell <= 0) return {0, 0};
    // A piece counts as shown while its centre lies within one cell beyond either screen edge.
    // With first -97, cell 6, count 200 and screen 800, lo is 16 (centre -1; piece 15 at -7 is
    // out) and hi is 151, so piece 150 at 803 is the last.
    const double lo = std::ceil((-cell - first) / cell);
    const double hi = std::floor((screen + cell - first) / cell) + 1;
    // The clamp is done on doubles, before the cast, because a far-off position can give a value
    // that does not fit an int.
    return {static_cast<int>(std::clamp(lo, 0.0, double(count))),
            static_cast<int>(std::clamp(hi, 0.0, double(count)))};
}

}  // namespace

std::shared_ptr<TLinePosition> MakeTutorialArrow(float x, float y, float toY) {
    auto tween = std::make_shared<TLinePosition>();
    tween->Start(x, y, x, toY, 0, kArrowMoveMs, 0, 0, 0, 1);
    return tween;
}

void BobTutorialArrow(TLinePosition& tween) {
    tween.Manage();
    // At the end of a run the direction flips and the tween restarts; the second Manage advances
    // the new run within the same tick.
    if (tween.IsFinished() != 1 || !tween.Animation) return;
    TAnimation& a = *tween.Animation;
    a.Reverse = a.Reverse == 0 ? 1 : 0;
    a.Reset();
    tween.Manage();
}

int TTutorialBubble::Init(const String& text, float x, float y, const TBitmapFontRef& font,
                          int arrowLocation, int arrowPosition, float sizeX, float sizeY,
                          const String& voFile) {
    FadeType = 0;
    BeganFadingOut = 0;
    HasFadedOut = 0;
    HasPlayedVo = 0;
    Text = text;
    X = x;
    Y = y;
    BitmapFont = font;
    ArrowLocation = arrowLocation;
    ArrowPosition = arrowPosition;
    SizeX = sizeX;
    SizeY = sizeY;
    VoFile = voFile;
    // A width of 0 or a missing font keeps the caller's size. Otherwise a widest line of 200 gives
    // SizeX 210 and three lines give SizeY 84; text that measures 0 wide keeps the width passed
    // in.
    if (BitmapFont && SizeX != 0) {
        const StringArray lines = ccSplitStringIntoLines(Text);
        int widest = 0;
        for (const String& line : lines)
            widest = std::max(widest, TruncateToInt32(BitmapFont->StringWidth(line)));
        if (widest != 0) SizeX = static_cast<float>(widest) + 10;
        if (!lines.empty()) SizeY = LayoutFor(lines.size()).height;
    }
    // Whole cells, the rest cut off: 210 by 84 gives 35 by 14, and 56 gives 9. The arrow below the
    // box needs CountVertical, so the counts come first.
    CountHorizontal = TruncateToInt32(SizeX / kCell);
    CountVertical = TruncateToInt32(SizeY / kCell);
    ArrowAnimation.reset();
    // The tween counts in the game object's ticks; a script read without one (a tool's
    // look at the file) has no arrows to move.
    if (ArrowLocation != 0 && Game) {
        float ax = 0, ay = 0, toY = 0;
        // With X 100, Y 200 and ArrowPosition 5, an arrow above starts at (130, 157) and rises to
        // 142. Below a box of 14 cells it starts at (136, 327) and sinks to 342.
        if (ArrowLocation == 1) {
            ax = X + kCell * static_cast<float>(ArrowPosition);
            ay = Y - kArrowOffset;
            toY = ay - kTutorialArrowBob;
        } else {
            ax = X + kCell + kCell * static_cast<float>(ArrowPosition);
            ay = Y + kArrowOffset + kCell * static_cast<float>(CountVertical);
            toY = ay + kTutorialArrowBob;
        }
        ArrowAnimation = MakeTutorialArrow(ax, ay, toY);
    }
    return 0;
}

int TTutorialBubble::FadeIn() {
    BeganFadingOut = 0;
    HasFadedOut = 0;
    HasPlayedVo = 0;
    FadeType = 0;
    FadeAnimation = TAnimation::Create(kFadeMs, 0, 0, 0, 0);
    FadeAnimation->Start();
    return 0;
}

int TTutorialBubble::FadeOut() {
    // Set at once so that a caller can tell the fade is under way and not start it again;
    // HasFadedOut follows from Logic when the fade ends.
    BeganFadingOut = 1;
    FadeType = 1;
    FadeAnimation = TAnimation::Create(kFadeMs, 0, 0, 0, 0);
    FadeAnimation->Start();
    return 0;
}

int TTutorialBubble::Draw() {
    // Put back at the end so that the fade does not reach what is drawn afterwards. With no fade
    // running, the bubble is drawn at this alpha.
    const float before = plat::GetAlpha();
    if (FadeAnimation)
        plat::SetAlpha(FadeType == 0 ? FadeAnimation->GetRatioInv() : FadeAnimation->GetRatio());
    if (HasFadedOut == 0) DrawBubble();
    plat::SetAlpha(before);
    return 0;
}

int TTutorialBubble::DrawBubble() {
    if (Text.empty() || CountVertical == 0 || CountHorizontal == 0 || !imgs) return 0;
    const TImages& slots = *imgs;
    // The box's drawn size comes from the edge pictures, while Init placed the arrow by kCell: the
    // two agree as long as those pictures are 6 pixels long.
    const auto tw = static_cast<float>(hud::Width(slots.bubbleTop));
    const auto lh = static_cast<float>(hud::Height(slots.bubbleLeft));
    const float w = static_cast<float>(CountHorizontal) * tw;
    const float h = static_cast<float>(CountVertical) * lh;
    plat::SetColor(255, 255, 255);
    ccDrawRect(X, Y, w, h, nullptr);
    DrawSlot(slots.bubbleTopLeft, X - 4, Y - 4);
    DrawSlot(slots.bubbleTopRight, X + w + 4, Y - 4);
    DrawSlot(slots.bubbleBottomLeft, X - 4, Y + h + 4);
    DrawSlot(slots.bubbleBottomRight, X + w + 4, Y + h + 4);
    const CellRange across = ShownCells(X + 3, tw, CountHorizontal, float(ScreenWidth));
    for (int i = across.from; i < across.to; ++i)
        DrawSlot(slots.bubbleTop, X + 3 + static_cast<float>(i) * tw, Y - 5);
    for (int i = across.from; i < across.to; ++i)
        DrawSlot(slots.bubbleBottom, X + 3 + static_cast<float>(i) * tw, Y + h + 5);
    const CellRange down = ShownCells(Y + 3, lh, CountVertical, float(ScreenHeight));
    for (int j = down.from; j < down.to; ++j)
        DrawSlot(slots.bubbleLeft, X - 4, Y + 3 + static_cast<float>(j) * lh);
    for (int j = down.from; j < down.to; ++j)
        DrawSlot(slots.bubbleRight, X + w + 4, Y + 3 + static_cast<float>(j) * lh);
    if (ArrowAnimation && (ArrowLocation == 1 || ArrowLocation == 2)) {
        DrawSlot(ArrowLocation == 1 ? slots.arrowUp : slots.arrowDown,
                 ArrowAnimation->GetCurrentX(1), ArrowAnimation->GetCurrentY(1));
    }
    plat::SetColor(0, 0, 0);
    zqDrawMultiLineTextBitmapFont(Text, X, Y + static_cast<float>(TextOffsetFor(SizeY)), BitmapFont,
                                  0, 0, 0, 0, 0);
    plat::SetColor(255, 255, 255);
    return 0;
}

int TTutorialBubble::Logic() {
    if (ArrowAnimation) BobTutorialArrow(*ArrowAnimation);
    if (!FadeAnimation) return 0;
    FadeAnimation->Manage();
    if (FadeAnimation->Active != 0) return 0;
    // Dropping the finished fade makes the early return above catch the following ticks, so what
    // comes next runs once per fade.
    FadeAnimation.reset();
    if (FadeType == 0) {
        if (!VoFile.empty() && !VoSound && Game)
            VoSound = TGameSound::Create(Game->SpeechPath + VoFile, 0);
        if (HasPlayedVo == 0 && VoSound) {
            if (Game) Game->SpeechPlay(VoSound, 1);
            HasPlayedVo = 1;
        }
    } else {
        if (Game) Game->SpeechStop();
        HasFadedOut = 1;
        VoSound.reset();
    }
    return 0;
}
