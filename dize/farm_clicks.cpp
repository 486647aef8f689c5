// The mouse buttons on the farm: the gate that keeps a click off the field, a left
// click while playing (sow, dig, cast, or a new target for the heroine), in move mode
// (pick up, put down, pay for a purchase) and in delete mode (choose what to remove),
// and the right button's cancel table.
#include <algorithm>
#include <limits>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_interface.h"
#include "dize/game_progress.h"
#include "dize/objects/objects.h"
#include "dize/play_shell.h"
#include "dize/state.h"
#include "framework/widgets/studio_mouse.h"
#include "studio/studio_funcs.h"

namespace {

// The hint raised when a bought cauldron is put down.
constexpr int kHintCaldronBought = 28;

// A crop still growing; a growth timer without a phase length (an empty field's)
// counts as not growing.
bool StillGrowing(const TMapObjectRef& obj) {
    const auto soil = std::dynamic_pointer_cast<TSoil>(obj);
    if (!soil || !soil->growth) return false;
    const TAnimation& growth = *soil->growth;
    const int phase = growth.CurrentPhase;
    if (phase < 0 || phase >= TAnimation::MAX_PHASES) return false;
    const float length = growth.Length[static_cast<size_t>(phase)];
    if (length == 0) return false;
    return growth.Counter / length < 1.0f;
}

// The pointer (x, y) clicks in move mode: the held object is put down where it fits
// (a purchase is paid then), or the object under the pointer is picked up, or the
// choice between a field and its cloud opens.
void LeftClickMoving(TFarmplay& farm, int x, int y) {
    TDizeMap& map = *farm.map;
    const TMapObjectRef held = farm.movedObject->objectReference;
    if (held && farm.crashesWithObject == 0) {
        // The held object's top-left tile, where whoever stands in its way goes.
        const float fx = farm.MapToScreenX(static_cast<int>(held->mx));
        const float fy = farm.MapToScreenY(static_cast<int>(held->my));
        bool putDown = true;
        if (held->objType == TMapObject::objTypeMagicCloud) {
            // A cloud lands only on a crop field, and never while hidden at the edge.
            putDown =
                farm.movedObject->doNotDraw == 0 &&
                map.GetObjectAtMapPosition(static_cast<int>(held->mx), static_cast<int>(held->my),
                                           TMapObject::objTypeSoil) != nullptr;
        }
        if (putDown) {
            if (auto* peacock = dynamic_cast<TPeacock*>(held.get())) peacock->HasBeenMoved();
            held->UpdateMovement();
            farm.movedObject->objectReference.reset();
            farm.movedObject->doNotDraw = 0;
            map.UpdateMapLayout(1);
            if (farm.hasBoughtAnObject == 0) {
                PlayFarmSound(u"move2");
            } else {
                farm.ToggleMoveMode();
                PlayFarmSound(u"buy");
                const int price = std::max(farm.buyAnimationSum, -std::numeric_limits<int>::max());
                AddMoney(-price);
                farm.buyAnimationText = u"-" + zqGetMoneyString(farm.buyAnimationSum);
                farm.buyAnimation = std::make_shared<TLinePosition>();
                farm.buyAnimation->Start(
                    static_cast<float>(x), static_cast<float>(y - 40), static_cast<float>(x),
                    static_cast<float>(y - 40 - TFarmplay::ANIMATION_BUY_FLOAT_OFFSETY), 0,
                    TFarmplay::ANIMATION_BUY_FLOAT_LENGTH, 0, 0, 0, 1);
                if (held->objType == TMapObject::objTypeCaldron) {
                    if (const auto shell = TPlayShell::Current)
                        shell->StartEvent(kHintCaldronBought);
                }
            }
        }
        farm.hasBoughtAnObject = 0;
        TPlayer& player = *farm.player;
        if (map.IsCrash(player.sx, player.sy + TPlayer::collisionModifyY)) {
            player.sx = fx;
            player.sy = fy;
            player.mx = farm.ScreenToMapX(static_cast<int>(fx));
            player.my = farm.ScreenToMapY(static_cast<int>(fy));
        }
        if (farm.cat && farm.cat->catState == TCat::catStateRunning &&
            map.IsCrash(farm.cat->sx,
                        farm.cat->sy + static_cast<float>(farm.cat->collisionModifyY))) {
            farm.cat->sx = fx;
            farm.cat->sy = fy;
        }
        farm.CheckRodentsCrashWithObject(fx, fy);
    } else if (farm.highlightedObject && farm.crashesWithObject == 0) {
        const TMapObjectRef h = farm.highlightedObject;
        const TMapObjectRef cloud = map.TileContainsMagicCloud(h->mx, h->my);
        const TMapObjectRef field = map.GetObjectAtMapPosition(
            static_cast<int>(h->mx), static_cast<int>(h->my), TMapObject::objTypeSoil);
        if (cloud) {
            farm.dizeState = TFarmplay::dizeStateAskWhatToMove;
            farm.askObject1 = field ? field : h;
            farm.askObject2 = cloud;
            return;
        }
        farm.movedObject->objectReference = h;
        h->SetPreviousPositions();
        farm.movedObject->doNotDraw = 0;
        PlayFarmSound(u"move1");
    }
}

}  // namespace

int TFarmplay::CheckMouseClick() {
    if (states && states->hasJustMadeSelection) return 0;
    if (TGameProgress::RunningGameType() == 3) {
        if (sideQuest && sideQuest->IsInPlayableState() == 0) return 0;
    } else if (TPlayShell::Current && TPlayShell::Current->TutorialLetsClickPass() == 0) {
        return 0;
    }
    if (!kmouse || !player) return 0;
    const bool pressed = kmouse->LeftClick() == 1;
    const bool right = !pressed && kmouse->RightClick() == 1;
    const int x = kmouse->x, y = kmouse->y;
    // The tool bar and the HUD bar lie over the field: a press on either never acts on
    // what is hidden beneath it.
    const auto gui = TGameInterface::Current;
    const bool left = pressed && !(gui && gui->CoversPoint(x, y) != 0);
    // The left button acts by the mode the tick's click found.
    const int state = dizeState;

    if (left && state == dizeStatePlaying) {
        if (player->isShowingPlantPointer != 0 &&
            map->SowPlant(x, y, player->isShowingPlantPointer) != 0) {
            // The seed went into the field (or its sowing still runs).
        } else if (player->isShowingDigPointer != 0) {
            map->AddShovel(x, y);
        } else if (player->isShowingSpellPointer != 0) {
            if (magic) magic->StartNewSpell();
        } else if (x > kFieldLeft && x < kFieldRight && y > kFieldTop && y < kFieldBottom) {
            QMQueue& queue = *player->queue;
            queue.MouseClicked();
            if (player->isShowingPlantPointer != 0 && !queue.items.empty()) {
                const QMQueueItemRef last = queue.items.back();
                if (last && StillGrowing(last->objectReference)) {
                    // The item goes again; the seed stays in the hand.
                    queue.DeleteLast();
                } else {
                    player->ToggleSowing(0);
                }
            }
        }
    }

    if (left && state == dizeStateMovingObjects) LeftClickMoving(*this, x, y);
    if (left && state == dizeStateDeleteItem && player->isShowingDeletePointer != 0) {
        DeleteObject = map->GetObjectToDelete(static_cast<float>(x), static_cast<float>(y));
        if (DeleteObject) {
            player->TurnOffDeleteMode();
            dizeState = dizeStateAskDeleteItem;
            deletePosX = x;
            deletePosY = y;
        }
    }

    if (!right) return 0;
    if (dizeState == dizeStateSpellbook) {
        // Only a book that takes input closes: under a hint's window it waits, and the
        // hint, when it closes, hands the book its state back.
        TPlayWindow* book = TPlayShell::WindowOf(TPlayShell::Window::Spellbook);
        if (!book || book->Active()) SpellbookTurnOff();
    } else if (dizeState == dizeStateShop) {
        if (TPlayWindow* shop = TPlayShell::WindowOf(TPlayShell::Window::Shop)) shop->Hide();
    } else if (player->isShowingDigPointer != 0) {
        player->ToggleDigMode();
    } else if (player->isShowingPlantPointer != 0) {
        player->ToggleSowing(0);
    } else if (IsMovingObjects()) {
        AbortMovedObject();
    } else if (player->isShowingSpellPointer != 0) {
        player->SpellModeTurnOff();
    } else if (player->isShowingDeletePointer != 0) {
        player->TurnOffDeleteMode();
    } else if (player->queue->items.size() > 1) {
        player->queue->DeleteLast();
    }
    return 0;
}
