/*
 * Carries out what farm objects share: the common saved record, the hover test, moves and their
 * undo, the sign's flash, the outlines and the links to queued targets. The hover test works on
 * the farm's state: it sets farm->highlightedObject, and CommonDrawCalls later reads that together
 * with farm->movedObject to choose an outline or a red fill. SetPreviousPositions has to run
 * before a move for RestorePreviousPosition to bring the old place back. UpdateMovement derives
 * the walk target, the depth and the queued walk points from sx and sy, so it belongs after a
 * change of those.
 */
#include "dize/objects/map_object.h"

#include <algorithm>
#include <cmath>

#include "dize/action_queue.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "framework/drawing.h"
#include "framework/truncation.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/graphics/graphics.h"
#include "platform/system/random.h"
#include "studio/game_text.h"
#include "studio/save_records.h"

float ReadFiniteFloat(plat::Stream& stream) {
    const float value = stream.ReadFloat();
    // NaN has to be stopped here: every ordered comparison with it is false, so the bound test in
    // ReadPlace would let it through.
    if (!std::isfinite(value)) throw DamagedRecordError();
    return value;
}

void DrawPicture(const QMImageRef& picture, float x, float y) {
    if (picture) picture->Draw(x, y);
}

void RaiseObjectHint(int check) {
    if (const auto shell = TPlayShell::Current) shell->StartEvent(check);
}

int SpreadRand(int base, float spread) {
    const double b = base;
    // Widening the float keeps its rounding error, which can shift a bound: base 100 with spread
    // 0.1f gives 89.9999998 and 110.0000001, so the call is Rand(89, 110), not Rand(90, 110).
    const double s = spread;
    return plat::Rand(TruncateToInt32(b - b * s), TruncateToInt32(b * s + b));
}

bool AnimationRunning(const QMAnimationRef& anim) {
    // A picture without an animation admin counts as not running, so callers need no null test of
    // their own.
    return anim && anim->admin && anim->admin->Active != 0;
}

void RestartAnimation(const QMAnimationRef& anim) {
    if (!anim || !anim->admin) return;
    anim->admin->Counter = 0;
    anim->admin->Start();
}

int ReadIntInRange(plat::Stream& stream, int lo, int hi) {
    const int value = stream.ReadInt();
    if (value < lo || value > hi) throw DamagedRecordError();
    return value;
}

int TMapObject::SaveCommon(const plat::Ref<plat::Stream>& stream) {
    // Seven floats and two ints of four bytes each make the 36 bytes of kCommonRecordSize.
    // LoadCommon reads them in this same order, so a change here needs the same change there and
    // in that constant.
    stream->WriteFloat(sx);
    stream->WriteFloat(sy);
    stream->WriteFloat(mx);
    stream->WriteFloat(my);
    stream->WriteFloat(harvestX);
    stream->WriteFloat(harvestY);
    stream->WriteFloat(ppy);
    stream->WriteInt(objState);
    stream->WriteInt(finishedSupply);
    return 0;
}

float ReadPlace(plat::Stream& stream) {
    const float value = ReadFiniteFloat(stream);
    // The bound itself is accepted on both sides, so 100000 and -100000 still load.
    if (std::fabs(value) > kFarthestPlace) throw DamagedRecordError();
    return value;
}

int TMapObject::LoadCommon(const plat::Ref<plat::Stream>& stream) {
    // Places on and around the farm only.
    auto place = [&stream] { return ReadPlace(*stream); };
    // Fields are assigned as they are read, with no rollback: a damaged value further on throws
    // with the earlier fields already replaced.
    sx = place();
    sy = place();
    mx = place();
    my = place();
    harvestX = place();
    harvestY = place();
    ppy = place();
    objState = stream->ReadInt();
    // Each subclass checks the states its own machine knows and the products its sign
    // can hold.
    finishedSupply = stream->ReadInt();
    // A flight is not part of the record, so a loaded object starts with none and the heroine has
    // nothing to wait for.
    effect.reset();
    return 0;
}

int TMapObject::LogicMove() {
    // Unlike CommonLogicCalls this does not advance the sign's flash, which therefore stands still
    // during such a tick unless LogicSpecialMove runs it.
    IsMouseAboveThisObject();
    LogicSpecialMove();
    return 0;
}

int TMapObject::SetPreviousPositions() {
    prevsx = sx;
    prevsy = sy;
    prevmx = mx;
    prevmy = my;
    return 0;
}

int TMapObject::RestorePreviousPosition() {
    sx = prevsx;
    sy = prevsy;
    mx = prevmx;
    my = prevmy;
    // A cloud is drawn at drawX and drawY, apart from sx and sy, so restoring the place alone
    // would leave its picture where the move ended.
    if (objType == objTypeMagicCloud) {
        if (auto* cloud = dynamic_cast<TMagicCloud*>(this)) {
            cloud->drawX = sx;
            cloud->drawY = sy;
        }
    }
    return 0;
}

int TMapObject::UpdateMovement() {
    // These are defaults for objects without offsets of their own. The virtual call comes after
    // them so that an override has the last word, and before the loop so that the queued items get
    // the final point.
    harvestX = sx;
    harvestY = sy;
    ppy = sy;
    UpdateHarvestPosition();
    // Walk points of clicks already queued for the object follow it.
    for (const auto& weak : activeQueueItems) {
        // Targets that no longer exist are passed over here; RemoveQueueReference is what clears
        // their entries.
        if (const auto item = weak.lock()) {
            // The x is stored first because the walk point's y is worked out from it.
            item->sx = TruncateToInt32(harvestX);
            // Clear of the bars, as when it was queued.
            item->sy = TruncateToInt32(
                TFarmplay::ObjectWalkPointY(float(item->sx), float(TruncateToInt32(harvestY))));
        }
    }
    return 0;
}

bool TMapObject::CoversTile(int c, int r) const {
    // Both edges are inclusive: with mx 3 and tileWidth 2 the last column is 3 + 2 - 1 = 4, so
    // columns 3 and 4 are covered and 5 is not.
    return static_cast<float>(c) >= mx &&
           static_cast<float>(c) <= mx + static_cast<float>(tileWidth) - 1 &&
           static_cast<float>(r) >= my &&
           static_cast<float>(r) <= my + static_cast<float>(tileHeight) - 1;
}

int TMapObject::IsMouseAboveThisObjectMapPosition() {
    const auto farm = TPlayShell::Farm();
    if (!farm) return 0;
    return CoversTile(farm->mouseMapX, farm->mouseMapY) ? 1 : 0;
}

int TMapObject::IsMouseAboveThisObject() {
    // Cleared before any early return, so a flag from the previous tick cannot survive when the
    // pointer has left.
    mouseAboveFinishedSupply = 0;
    const auto farm = TPlayShell::Farm();
    if (!farm) return 0;
    // First the one question that sends nearly every object of the farm away at each
    // tick; the ones before it in the old order only ask, so the answer is the same.
    if (IsMouseAboveThisObjectMapPosition() != 1) return 0;
    // Off the field the pointer tile keeps the last one the pointer crossed: the pointer
    // on the tool bar's buttons or past the field's edge is over no object.
    if (!kmouse || kmouse->x <= TFarmplay::kFieldLeft || kmouse->x >= TFarmplay::kFieldRight ||
        kmouse->y <= TFarmplay::kFieldTop || kmouse->y >= TFarmplay::kFieldBottom) {
        return 0;
    }
    const bool moving = farm->IsMovingObjects() != 0;
    if (const auto gui = TGameInterface::Current) {
        if (gui->TakeTheScreenshot() != 0) return 0;
        if (const auto crops = gui->CropsButton(); crops && crops->MouseOver != 0) return 0;
        if (gui->ShowCropsMenu() != 0) {
            const int x = kmouse->x;
            const int y = kmouse->y;
            // With the crops menu open this strip belongs to it. The bounds are strict: x from 959
            // to 1023 and y from 412 to 767 are blocked.
            if (x > 958 && x < 1024 && y > 411 && y < 768) return 0;
        }
        // Nothing hidden under the HUD bar or the tool bar lights up through it: a press
        // there is the interface's.
        if (kmouse && gui->CoversPoint(kmouse->x, kmouse->y) != 0) return 0;
    }
    if (moving && objType == objTypeCatObject) return 0;
    const TMapObjectRef self = shared_from_this();
    const TMapObjectRef held = farm->movedObject ? farm->movedObject->objectReference : nullptr;
    // With another object in hand, a highlight already on the same top-left tile stays put.
    // Otherwise whichever object is tested later would take it over.
    if (held && held != self && farm->highlightedObject && farm->highlightedObject->mx == mx &&
        farm->highlightedObject->my == my) {
        return 0;
    }
    // Waiting products win over the object itself: the pointer on them sets the flag and leaves
    // the highlight alone. During a move they are ignored, so the object can still be picked.
    if (IsMouseAboveFinishedSupply() == 1 && !moving && finishedSupply > 0) {
        mouseAboveFinishedSupply = 1;
        return 0;
    }
    // A highlighted peacock keeps the highlight while the pointer's tile is in its footprint, so
    // objects tested after it cannot take it away.
    if (const auto& current = farm->highlightedObject;
        current && current->objType == objTypePeacock &&
        current->IsMouseAboveThisObjectMapPosition() == 1) {
        return 0;
    }
    // Kept so that a peacock can hand the highlight back below.
    const TMapObjectRef before = farm->highlightedObject;
    farm->highlightedObject = self;
    if (!moving && !(farm->player && farm->player->isShowingDeletePointer != 0) &&
        objType == objTypePeacock) {
        const auto* peacock = dynamic_cast<const TAnimal*>(this);
        // Outside moving and deleting, a peacock lights up only when it needs water. In other
        // states the earlier highlight returns, yet the result is still 1 because the hover test
        // itself was passed.
        if (peacock && peacock->animalState != TAnimal::animalStateNeedWater) {
            farm->highlightedObject = before;
        }
    }
    return 1;
}

int TMapObject::StartPlankAnimation() {
    plankAnimation = std::make_shared<TAnimation>();
    plankAnimation->Init(kPlankFlashUpMs, 0, 0, 0, 0);
    plankAnimation->AddPhase(kPlankFlashDownMs);
    plankAnimation->AddPhase(kPlankFlashPlainMs);
    plankAnimation->Start();
    return 0;
}

int TMapObject::LogicAnimations() {
    if (!plankAnimation) return 0;
    plankAnimation->Manage();
    // The animation runs once and is started again here. One round takes 500 + 500 + 21000 = 22000
    // ms, so the sign flashes for one second in every 22.
    if (plankAnimation->Finished != 0) {
        plankAnimation->Reset();
        plankAnimation->Start();
    }
    return 0;
}

int TMapObject::CommonLogicCalls() {
    IsMouseAboveThisObject();
    LogicAnimations();
    return 0;
}

void FillFootprint(int left, int top, int width, int height) {
    plat::SetColor(250, 30, 30);
    plat::SetAlpha(0.7f);
    plat::DrawRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                   static_cast<float>(height));
    plat::SetAlpha(1);
    plat::SetColor(255, 255, 255);
}

void DrawNestedOutline(int left, int top, int width, int height) {
    plat::SetAlpha(1);
    ccDrawRectOutline(left, top, width, height);
    plat::SetAlpha(0.66f);
    ccDrawRectOutline(left - 1, top - 1, width + 2, height + 2);
    // Alpha stays at 0.25 on return; CommonDrawCalls sets it back to 1 afterwards.
    plat::SetAlpha(0.25f);
    ccDrawRectOutline(left - 2, top - 2, width + 4, height + 4);
}

int TMapObject::CommonDrawCalls() {
    const auto farm = TPlayShell::Farm();
    if (!farm) return 0;
    const TMapObjectRef self = shared_from_this();
    const TMapObjectRef held = farm->movedObject ? farm->movedObject->objectReference : nullptr;
    // Tiles are 29 by 27 pixels and the grid starts at (5, 18): tile (3, 2) has its corner at 29 *
    // 3 + 5 = 92 and 27 * 2 + 18 = 72.
    const int left = TruncateToInt32(29.0 * mx + 5);
    const int top = TruncateToInt32(27.0 * my + 18);
    const int width = 29 * tileWidth;
    const int height = 27 * tileHeight;
    const bool isHeld = held == self;
    if (farm->highlightedObject == self || isHeld) {
        const bool digging =
            objType == objTypeSoil && farm->player && farm->player->isShowingDigPointer != 0;
        // A cloud in hand and a field under the dig pointer get no outline at all.
        if ((isHeld && objType == objTypeMagicCloud) || digging) return 0;
        // On a collision both the held object and the highlighted one turn red. Otherwise the held
        // one is outlined in cyan and a merely hovered one in yellow.
        if (held && farm->crashesWithObject != 0) {
            FillFootprint(left, top, width, height);
        } else {
            if (isHeld) {
                plat::SetColor(0, 255, 255);
            } else {
                plat::SetColor(255, 240, 3);
            }
            DrawNestedOutline(left, top, width, height);
        }
        plat::SetAlpha(1);
        plat::SetColor(255, 255, 255);
    }
    if (DRAW_MASK != 0) ccDrawRectOutline(left, top, width, height);
    if (farm->IsMovingObjects() != 0 && markAsCrashObject != 0) {
        FillFootprint(left, top, width, height);
        // The mark lasts for one drawing, so the collision check has to set it again for the fill
        // to stay visible.
        markAsCrashObject = 0;
    }
    return 0;
}

int TMapObject::AddNewQueueReference(const std::shared_ptr<QMQueueItem>& item) {
    if (item) activeQueueItems.push_back(item);
    return 0;
}

int TMapObject::RemoveQueueReference(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    std::erase_if(activeQueueItems, [&](const std::weak_ptr<QMQueueItem>& weak) {
        const auto held = weak.lock();
        // Expired entries go along with the item, which keeps the list from filling up with dead
        // targets.
        return !held || held == item;
    });
    return 0;
}

plat::Ref<plat::TLink<TVector>> TMapObject::GetNearestAnchor(int x, int y) {
    plat::Ref<plat::TLink<TVector>> best;
    int bestDistance = 0;
    for (auto link = AnchorPoints->FirstLink(); link; link = link->NextLink()) {
        const auto& v = link->Value();
        if (!v) continue;
        // Distances are compared as whole pixels: offsets of 3.9 and 4.2 become 3 and 4, giving 5.
        // An anchor at exactly (5, 0) then ties, and the earlier one in the list stays.
        const int dx = TruncateToInt32(std::fabs(x - (sx + v->x)));
        const int dy = TruncateToInt32(std::fabs(y - (sy + v->y)));
        const int d = TruncateToInt32(
            std::sqrt(static_cast<double>(TruncateToInt32(double(dx) * dx + double(dy) * dy))));
        if (!best || d < bestDistance) {
            best = link;
            bestDistance = d;
        }
    }
    return best;
}

String TMapObject::GetObjectName() {
    const char16_t* name = nullptr;
    switch (objType) {
        case objTypeBarn:
            name = u"Name Barn";
            break;
        case objTypePeacock:
            name = u"Name Peacock";
            break;
        case objTypeCow:
            name = u"Name Cow";
            break;
        case objTypeSheep:
            name = u"Name Sheep";
            break;
        case objTypeChicken:
            name = u"Name Chicken";
            break;
        case objTypeSweaterMaker:
            name = u"Name Sweater";
            break;
        case objTypeIceCreamMaker:
            name = u"Name Ice Cream";
            break;
        case objTypePieMaker:
            name = u"Name Pie";
            break;
        case objTypeWell:
            name = u"Name Well";
            break;
        case objTypeCrates:
            name = u"Name Crates";
            break;
        case objTypeBroom:
            name = u"Name Broom";
            break;
        case objTypeCaldron:
            name = u"Name Magic Cauldron";
            break;
        case objTypeMagicCloud:
            name = u"Name Magic Cloud";
            break;
        case objTypeMagicPowder:
            name = u"Name Magic Powder";
            break;
        case objTypeFeather:
            name = u"Name Feather";
            break;
        case objTypeSoil: {
            static const char16_t* kPlants[] = {
                u"Name Soil", u"Name Flower",     u"Name Orange",    u"Name Wheat",
                u"Name Corn", u"Name Strawberry", u"Name Watermelon"};
            const auto* soil = dynamic_cast<const TSoil*>(this);
            // The table is indexed by plant, so its order must match the plant codes, and a new
            // plant needs both an entry and a higher bound. A value outside 0 to 6 leaves the name
            // unset.
            if (soil && soil->plant >= 0 && soil->plant <= 6) name = kPlants[soil->plant];
            break;
        }
        default:
            break;
    }
    // Types without a case, such as the cat, end up here and get an empty string, as does every
    // type while no game text is loaded.
    if (!name || !GameText) return String();
    return GameText->FindString(name);
}
