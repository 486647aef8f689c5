/*
 * Moves and draws the pieces around the customers' planks. Logic changes a piece's resting place
 * and Draw adds the bar's offset on top, so that offset never enters X. The two ends also pass a
 * draw point from Logic to Draw: Logic computes it and sets RanLogic, and Draw walks it across the
 * pictures and clears the flag. The waiting box keeps no draw point and reports hovering through
 * fields of gameGUI.
 */
#include "campaign/hud_ends.h"

#include <algorithm>

#include "campaign/customer.h"
#include "campaign/game_gui.h"
#include "campaign/hud.h"
#include "dize/line_position.h"
#include "studio/picture_slots.h"

namespace {

// Must not exceed the number of entries in kPiles, which Draw indexes with the capped count less
// one.
constexpr int kMostWaitingShown = 5;

float BarOffset() {
    return gameGUI ? gameGUI->HudCurrentPositionX : 0;
}

float HalfWidth(QMImageRef TImages::*slot) {
    return static_cast<float>(hud::Width(ImageSlot(slot)) / 2);
}

}  // namespace

// --- The box of waiting customers.

int THudPiece::ResetFly() {
    FlyDropIncrease = 0.1f;
    FlyBounced = 0;
    return 0;
}

int THudNext::Logic() {
    if (hud::Slide(X, GotoX, FlyDropIncrease, FlyBounced, true) != 0) ResetFly();
    return 0;
}

int THudNext::Draw() {
    const float x = X + BarOffset();
    const float y = Y;
    const auto customers = hud::Customers();
    // The first three customers are not counted as waiting: 5 customers give 2 and the second
    // pile, 10 give 7, cut to 5. Zero or less must return before the table is indexed with waiting
    // - 1.
    const int waiting = std::min(hud::CustomerCount() - 3, kMostWaitingShown);
    if (waiting <= 0 || !gameGUI) return 0;
    const float c = x + HalfWidth(&TImages::fieldNext);
    hud::DrawPiece(ImageSlot(&TImages::fieldNext), c, y);
    const int left = static_cast<int>(c - 21);
    if (gameGUI->CheckMouseOverCropPopup(1, left, 500, static_cast<int>(y - 16)) == 1) {
        gameGUI->MouseWasOverThisButton = left;
        gameGUI->MouseOverProduct = 500;
        gameGUI->MouseOverNextCustomers = 1;
    }
    const bool over = gameGUI->MouseOverNextCustomers == 1;
    struct Pile {
        QMImageRef TImages::*picture;
        QMImageRef TImages::*hovered;
        float dx;
        float frontDx;
    };
    // Indexed by waiting - 1. A single waiting customer has no pile behind, only the front card at
    // 1; three use next2 at 3 with the front card at -4.
    static constexpr Pile kPiles[] = {
        {nullptr, nullptr, 0, 1},
        {&TImages::fieldCustomer, &TImages::fieldCustomerMO, 4, -1},
        {&TImages::next2, &TImages::next2MO, 3, -4},
        {&TImages::next3, &TImages::next3MO, 4, -6},
        {&TImages::next4, &TImages::next4MO, 3, -9},
    };
    const Pile& pile = kPiles[waiting - 1];
    if (pile.picture)
        hud::DrawPiece(ImageSlot(over ? pile.hovered : pile.picture), c + pile.dx, y - 12);
    const float p = c + pile.frontDx;
    // Index 3 matches the three customers subtracted above. If there is no portrait, the front
    // card is left out too and only the pile shows.
    const auto front = customers ? customers->ValueAtIndex(3) : nullptr;
    const QMImageRef portrait = front ? hud::Portrait(front->CharacterImage, false) : nullptr;
    if (portrait) {
        hud::DrawPiece(ImageSlot(over ? &TImages::fieldCustomerMO : &TImages::fieldCustomer), p,
                       y - 12);
        hud::DrawPiece(portrait, p, y - 12);
    }
    return 0;
}

// --- The two ends.

int THudEnd::Logic() {
    RanLogic = 1;
    const int landed = hud::Slide(X, GotoX, FlyDropIncrease, FlyBounced, true);
    if (landed != 0) ResetFly();
    // Without a clock the bar has nothing left to show once the last customer is gone:
    // the ends rise away when the shrinking bar brings the right end home.
    if (landed == 1 && !hud::LevelHasClock() && !LinePosition && hud::CustomerCount() == 0 &&
        gameGUI) {
        // Whichever end lands starts the tween on both. The LinePosition test above keeps an end
        // that already has one from starting it over.
        for (THudEnd* end : {static_cast<THudEnd*>(gameGUI->HudLeft.get()),
                             static_cast<THudEnd*>(gameGUI->HudRight.get())}) {
            if (!end) continue;
            end->LinePosition = std::make_shared<TLinePosition>();
            end->LinePosition->Start(0, 0, 0, TCustomer::kRise, 0, TCustomer::kRiseMs, 0, 0, 0, 1);
        }
    }
    DrawX = X;
    DrawY = Y;
    if (LinePosition) {
        // The sideways part is measured anew each tick from what is left to travel: X 100 and
        // GotoX 80 give -20. A GotoX of -1 means no target and leaves EndX alone.
        if (GotoX != -1) LinePosition->EndX = GotoX - X;
        LinePosition->Manage();
        DrawX += LinePosition->GetCurrentX(1);
        DrawY += LinePosition->GetCurrentY(1);
        // The finished tween stays, so its offset is added again on every later tick.
        if (LinePosition->IsFinished()) {
            X += LinePosition->EndX;
            Y += LinePosition->EndY;
            // With GotoX equal to X, the next tick computes an EndX of 0, so only the vertical
            // offset goes on adding up.
            GotoX = DrawX = X;
            GotoY = DrawY = Y;
        }
    }
    return 0;
}

void THudEnd::DrawStart() {
    // Draw moves DrawX along the bar, so a second draw without a tick between must start again
    // from X, or the widths and the offset would add up.
    if (RanLogic == 0) {
        DrawX = X;
        DrawY = Y;
    }
    DrawX += BarOffset();
}

int THudLeft::Draw() {
    DrawStart();
    // DrawPiece is given the picture's centre, so half a width is added before drawing and half
    // after, which leaves DrawX at the edge where the next picture begins.
    DrawX += HalfWidth(&TImages::fieldLeft);
    hud::DrawPiece(ImageSlot(&TImages::fieldLeft), DrawX, DrawY);
    DrawX += HalfWidth(&TImages::fieldLeft);
    if (hud::LevelHasClock()) {
        const int clockWidth = hud::Width(ImageSlot(&TImages::fieldClock));
        DrawX += HalfWidth(&TImages::fieldClock);
        hud::DrawPiece(ImageSlot(&TImages::fieldClock), DrawX, DrawY);
        // The clock keeps its own height whatever the piece does.
        if (gameGUI) gameGUI->DrawClock(DrawX + static_cast<float>((clockWidth - 110) / 2), -6);
        DrawX += HalfWidth(&TImages::fieldClock);
    }
    RanLogic = 0;
    return 0;
}

int THudRight::Draw() {
    DrawStart();
    DrawX += HalfWidth(&TImages::fieldRight);
    hud::DrawPiece(ImageSlot(&TImages::fieldRight), DrawX, DrawY);
    DrawX += HalfWidth(&TImages::fieldRight);
    RanLogic = 0;
    return 0;
}
