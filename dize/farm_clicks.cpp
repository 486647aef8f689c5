// The mouse buttons on the farm: the gate that keeps a click off the field, a left
// click while playing (sow, dig, or a new target for the heroine) and the right
// button's cancel table. The left button in move and delete mode comes with those
// modes.
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/objects/objects_standin.h"
#include "dize/play_shell.h"
#include "dize/state.h"
#include "framework/widgets/studio_mouse.h"

namespace {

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

}  // namespace

int TFarmplay::CheckMouseClick() {
    if (states && states->hasJustMadeSelection) return 0;
    if (TGameProgress::RunningGameType() == 3) {
        if (sideQuest && sideQuest->IsInPlayableState() == 0) return 0;
    } else if (TPlayShell::Current && TPlayShell::Current->TutorialLetsClickPass() == 0) {
        return 0;
    }
    if (!kmouse || !player) return 0;
    const bool left = kmouse->LeftClick() == 1;
    const bool right = !left && kmouse->RightClick() == 1;
    const int x = kmouse->x, y = kmouse->y;

    if (left && dizeState == dizeStatePlaying) {
        if (player->isShowingPlantPointer != 0 &&
            map->SowPlant(x, y, player->isShowingPlantPointer) != 0) {
            // The seed went into the field (or its sowing still runs).
        } else if (player->isShowingDigPointer != 0) {
            map->AddShovel(x, y);
        } else if (player->isShowingSpellPointer != 0) {
            // Casting the armed spell comes with the spells.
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

    if (!right) return 0;
    if (dizeState == dizeStateSpellbook) {
        SpellbookTurnOff();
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
