/*
 * Moves one customer through its states and draws it on the order bar. Each Logic call copies the
 * resting position into DrawX and DrawY, the current state adds its slide or tween, and Draw uses
 * the result once and clears RanLogic. Deliveries take two steps: DecreaseContainer reserves a
 * unit and launches its particle, then UnitArrived books it off and starts the stamp when nothing
 * is owed. A stamped customer removes itself from the shared list, and whoever is then third drops
 * in.
 */
#include "campaign/customer.h"

#include <algorithm>

#include "campaign/game_gui.h"
#include "campaign/hud.h"
#include "campaign/hud_ends.h"
#include "campaign/level_progress.h"
#include "campaign/running_game.h"
#include "dize/line_position.h"
#include "framework/animation.h"
#include "platform/graphics/graphics.h"
#include "studio/picture_slots.h"

namespace {

constexpr int kStampMs = 500;
constexpr int kDropWaitMs = 500;
constexpr int kDropMs = 500;
constexpr int kFaceFlightMs = 1500;

float HalfPlankHeight() {
    return static_cast<float>(hud::Height(imgs ? imgs->fieldPlank : nullptr) / 2);
}

// A tween that moves from the start of its second phase on; waitMs may be 0.
std::shared_ptr<TLinePosition> Tween(float x0, float y0, float x1, float y1, int waitMs,
                                     int lengthMs) {
    auto tween = std::make_shared<TLinePosition>();
    tween->Start(x0, y0, x1, y1, waitMs, lengthMs, 0, 0, 0, 1);
    return tween;
}

}  // namespace

int TCustomer::SetStateStart() {
    State = 1;
    Y = GotoY = HalfPlankHeight();
    return 0;
}

int TCustomer::SetStateNormal() {
    State = 2;
    FaceX = FaceY = -1;
    FlyDropIncrease = 0.1f;
    FlyBounced = 0;
    return 0;
}

int TCustomer::SetStateFinished() {
    State = 3;
    HasPlayedStampSound = 0;
    // Two phases of 500 ms: the stamp shrinks in the first and rests in the second. The rise takes
    // another 500 ms, so the customer leaves about 1500 ms after its last delivery.
    Animation = TAnimation::Create(kStampMs, 0, 0, 0, 0);
    Animation->AddPhase(kStampMs);
    Animation->Start();
    return 0;
}

int TCustomer::SetStateAppearFromStack() {
    State = 4;
    if (gameGUI) gameGUI->CalculateHudLength(0, 0, Position, &X, -1);
    Y = 0;
    LinePosition = Tween(0, kRise, 0, HalfPlankHeight(), kDropWaitMs, kDropMs);
    // A flight already under way is kept, because LogicAppearFromStack calls this method a second
    // time for the plank alone.
    if (!FacePosition) {
        const THudNext* next = gameGUI ? gameGUI->HudNext.get() : nullptr;
        const float fromX = next ? next->GotoX + 44 : 0;
        const float fromY = next ? next->GotoY - 12 : 0;
        FacePosition = Tween(fromX, fromY, GotoX + 32, GotoY - 12, 0, kFaceFlightMs);
    }
    CheckedPosition = 0;
    return 0;
}

int TCustomer::Logic() {
    RanLogic = 1;
    DrawX = X;
    DrawY = Y;
    FaceX = FaceY = -1;
    switch (State) {
        case 1:
            LogicStart();
            break;
        case 2:
            LogicNormal(1);
            break;
        case 3:
            // A stamped customer still slides to its place; flag 0 keeps a landing from putting it
            // back into the normal state, which would cancel its departure.
            LogicNormal(0);
            LogicFinished();
            break;
        case 4:
            LogicAppearFromStack();
            break;
        default:
            break;
    }
    return 0;
}

int TCustomer::LogicStart() {
    if (gameGUI && gameGUI->HudCurrentPositionX == 0 && gameGUI->HudBounced == 1) SetStateNormal();
    return 0;
}

int TCustomer::LogicNormal(int flag) {
    // A plank moving right settles without the recoil.
    const int landed = hud::Slide(X, GotoX, FlyDropIncrease, FlyBounced, false);
    if (landed != 0 && flag == 1) SetStateNormal();
    return 0;
}

int TCustomer::LogicAppearFromStack() {
    if (LinePosition) {
        // Hold the tween while this step may restart it.
        const auto tween = LinePosition;
        // The target may shift while the plank is on its way, so the offset is taken anew each
        // time: X 200 and GotoX 150 give EndX -50.
        if (GotoX != -1) tween->EndX = GotoX - X;
        // When the first wait ends, the place is worked out again and the tween restarted, once
        // only: CheckedPosition is set after the call because the call clears it. The plank thus
        // waits 500 + 500 ms and drops for 500 ms, matching the portrait's 1500 ms flight.
        if (tween->Animation && tween->Animation->CurrentPhase == 1 && CheckedPosition == 0) {
            SetStateAppearFromStack();
            CheckedPosition = 1;
        }
        const auto& plank = LinePosition;
        plank->Manage();
        DrawX = X + plank->GetCurrentX(1);
        DrawY = Y + plank->GetCurrentY(1);
        if (plank->IsFinished()) {
            // The offset is folded into the resting position and the target set equal to it, so
            // the normal state finds no slide left to make.
            X += plank->EndX;
            Y += plank->EndY;
            GotoX = DrawX = X;
            GotoY = DrawY = Y;
            LinePosition.reset();
            SetStateNormal();
        }
    }
    if (FacePosition) {
        if (GotoX != -1) FacePosition->EndX = GotoX + 32;
        FacePosition->Manage();
        FaceX = FacePosition->GetCurrentX(1);
        FaceY = FacePosition->GetCurrentY(1);
        if (FacePosition->IsFinished()) {
            FaceX = FaceY = -1;
            FacePosition.reset();
        }
    }
    return 0;
}

int TCustomer::LogicFinished() {
    if (Animation) {
        Animation->Manage();
        // The interface's flag is shared, so customers stamped together make one sound; it is
        // cleared when a stamp animation ends.
        if (HasPlayedStampSound == 0 && Animation->CurrentPhase == 1) {
            HasPlayedStampSound = 1;
            TLevelProgress* progress = hud::Progress();
            const int complete = progress ? progress->IsOrderCompleted() : 1;
            // The last customer of a level is stamped silently.
            if (gameGUI && gameGUI->hasPlayedCustomerStampSound == 0 && complete == 0) {
                PlayBankSound(u"stamp");
                gameGUI->hasPlayedCustomerStampSound = 1;
            }
        }
        if (Animation->Active == 0) {
            Animation.reset();
            if (gameGUI) gameGUI->hasPlayedCustomerStampSound = 0;
            LinePosition = Tween(0, 0, 0, kRise, 0, kRiseMs);
        }
    }
    if (LinePosition) {
        LinePosition->Manage();
        DrawX += LinePosition->GetCurrentX(1);
        DrawY += LinePosition->GetCurrentY(1);
        if (LinePosition->IsFinished()) {
            LinePosition.reset();
            // Leaving: whoever walks the list goes on with the customers behind.
            const auto list = hud::Customers();
            // No member is touched after this line, since the list may hold the last reference to
            // this customer.
            if (list) list->Remove(this);
            // Positions are brought up to date first, because the drop below places the customer
            // by its Position. If the first of five leaves, index 2 is the one who was fourth.
            if (gameGUI) gameGUI->UpdateCustomerPosition();
            if (list && list->Count() > 2) {
                if (const auto third = list->ValueAtIndex(2)) third->SetStateAppearFromStack();
            }
        }
    }
    return 0;
}

int TCustomer::Draw() {
    if (Position < 1 || Position > 3) return 0;
    // Without a Logic call since the last Draw, DrawX still carries the half plank width added
    // below; starting from X again keeps the plank from creeping right.
    if (RanLogic == 0) {
        DrawX = X;
        DrawY = Y;
    }
    if (State == 1 && gameGUI) DrawX += gameGUI->HudCurrentPositionX;
    const QMImageRef plank = imgs ? imgs->fieldPlank : nullptr;
    DrawX += static_cast<float>(hud::Width(plank) / 2);
    hud::DrawPiece(plank, DrawX, DrawY);
    if (gameGUI) gameGUI->DrawHUDCustomer(DrawX, this, DrawY, FaceX, FaceY);
    if (State == 3) {
        float scale = 1;
        float alpha = 1;
        if (Animation && Animation->CurrentPhase == 0) {
            // A ratio of 1 gives scale 3 and alpha 0.8, a ratio of 0.9 gives 2.8 and 0.9, and 0
            // gives the final size, opaque.
            const float r = Animation->GetRatio();
            scale = 1 + 2 * r;
            if (1 - r < 0.2f) alpha = 0.8f + (1 - r);
        }
        plat::SetScale(scale, scale);
        plat::SetAlpha(std::min(alpha, 1.0f));
        hud::DrawAt(imgs ? imgs->check2 : nullptr, DrawX + 21, DrawY - 9);
        plat::SetScale(1, 1);
        plat::SetAlpha(1);
    }
    RanLogic = 0;
    return 0;
}

int TCustomer::DecreaseContainer(int contentType, float x, float y) {
    if (!ProductList) return 0;
    for (const auto& line : *ProductList) {
        if (!line || line->ContentType != contentType) continue;
        // Flying units count as taken: Count 3 with DeleteCount 2 accepts one more, and after that
        // the search goes on to a later line of the same product.
        if (line->Count - line->DeleteCount <= 0) continue;
        if (gameGUI)
            gameGUI->CreateHarvestedParticle(x - 50, y + 60, line->X, line->Y,
                                             weak_from_this().lock(), line);
        line->DeleteCount += 1;
        return 1;
    }
    return 0;
}

int TCustomer::UnitArrived(const TCustomerProductRef& line) {
    // The line may have gone while its particle flew. Leaving here also keeps a customer with an
    // empty list from being stamped again.
    if (!line || !ProductList || !ProductList->Contains(line)) return 0;
    line->DeleteCount = std::max(0, line->DeleteCount - 1);
    line->Count = std::max(0, line->Count - 1);
    if (line->Count == 0) ProductList->Remove(line);
    if (ProductList->IsEmpty()) SetStateFinished();
    return 0;
}

QMImageRef GetContainerIcon(int contentType) {
    if (!imgs) return nullptr;
    // Both tables are in product code order and must stay so: code 3 and its big form 103 both use
    // index 2.
    static constexpr QMImageRef TImages::*kIcons[] = {
        &TImages::iconFlowers,    &TImages::iconOranges, &TImages::iconStrawberries,
        &TImages::iconWatermelon, &TImages::iconWheat,   &TImages::iconCorn,
        &TImages::iconFeather,    &TImages::iconMilk,    &TImages::iconWool,
        &TImages::iconEggs,       &TImages::iconPie,     &TImages::iconSweater,
        &TImages::iconIceCream};
    static constexpr QMImageRef TImages::*kBigIcons[] = {
        &TImages::iconBigFlowers,    &TImages::iconBigOranges, &TImages::iconBigStrawberries,
        &TImages::iconBigWatermelon, &TImages::iconBigWheat,   &TImages::iconBigCorn,
        &TImages::iconBigFeather,    &TImages::iconBigMilk,    &TImages::iconBigWool,
        &TImages::iconBigEggs,       &TImages::iconBigPie,     &TImages::iconBigSweater,
        &TImages::iconBigIceCream};
    if (contentType >= 1 && contentType <= 13) return imgs.get()->*kIcons[contentType - 1];
    if (contentType >= 101 && contentType <= 113) return imgs.get()->*kBigIcons[contentType - 101];
    return nullptr;
}
