// The tool bar along the bottom of the level screen and its hot keys: the pause menu
// (Escape), move (M), remove (R), shovel (D), the shop, the spell book and the seeds
// button (S). Every choice first switches the other pointer modes off, so at most one
// of moving, deleting, digging, sowing and spell casting is ever in force.
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/running_game.h"
#include "campaign/seed_menu.h"
#include "campaign/tutorial.h"
#include "dize/game_progress.h"
#include "dize/state.h"
#include "framework/input_layer.h"
#include "framework/widgets/studio_mouse.h"

namespace {

constexpr int KEY_D = 68;
constexpr int KEY_M = 77;
constexpr int KEY_R = 82;
constexpr int KEY_S = 83;

TPlayer* Heroine() {
    const auto farm = RunningFarm();
    return farm && farm->player ? farm->player.get() : nullptr;
}

void AbortMovedObject() {
    if (const auto farm = RunningFarm()) farm->AbortMovedObject();
}

// The pointer modes a window or the seed menu ends before it opens.
void PointerModesOff() {
    if (TPlayer* player = Heroine()) {
        player->TurnOffDigMode();
        player->TurnOffSowMode();
        player->TurnOffDeleteMode();
        player->SpellModeTurnOff();
    }
}

void DisableAllClouds() {
    const auto farm = RunningFarm();
    if (farm && farm->map) farm->map->DisableAllClouds();
}

}  // namespace

int TGameGUI::CheckButtonClicks() {
    // The seed menu slides in every state; its buttons work only while it rests.
    if (showCropsMenu || (cropsMenuCounter && cropsMenuCounter->Active)) {
        if (cropsMenuCounter) cropsMenuCounter->Manage();
        if (!(cropsMenuCounter && cropsMenuCounter->Active) && cropsMenu) cropsMenu->Manage(0, 0);
    }
    ProcessPopupMessages();
    if (states && states->disableButtons == 0) {
        // The question of what to move keeps the tool bar and its Escape for itself.
        if (RunningDizeState() == TFarmplay::dizeStateAskWhatToMove) return 0;
        const bool menuUp = gameMenu && gameMenu->Active;
        if (!menuUp && btnCrops) btnCrops->Manage();
        // Escape closes the topmost window first: a pop-up over the pause menu takes the
        // key itself, and the pause menu under it stays; an open seed menu shuts (as its
        // button shuts it) before the pause menu opens.
        const bool menuButton = MainMenu && MainMenu->Clicked(u"menu");
        // The question of what to remove answers Escape itself (as its no).
        const bool asking = RunningDizeState() == TFarmplay::dizeStateAskDeleteItem;
        const bool escape = !menuButton && !PopupIsOpen() && !asking && KeyHit(KEY_ESCAPE);
        if (escape && !menuUp && showCropsMenu) {
            ClickCrops();
        } else if (menuButton || escape) {
            ClickMenu();
        }
        if (!FreeModeRunning()) {
            if (Tutorial && Tutorial->Active && Tutorial->CheckMouseClick() == 0) return 0;
            if (MouseOverNextCustomers && kmouse && kmouse->LeftClick() != 0) {
                ClickCustomerList();
                kmouse->UseLeftClick();
            }
        }
        const auto farm = RunningFarm();
        TPlayer* player = Heroine();
        auto chosen = [this](const char16_t* button, int key, bool menuUp) {
            if (MainMenu && MainMenu->Clicked(button)) return true;
            // The key is asked (and its press used up) even under the pause menu.
            return KeyHit(key) && !menuUp;
        };
        if (chosen(u"move", KEY_M, menuUp) && farm && player) {
            player->TurnOffDigMode();
            player->TurnOffSowMode();
            player->TurnOffDeleteMode();
            player->SpellModeTurnOff();
            DisableAllClouds();
            // A second press cancels the move in progress.
            if (farm->dizeState == TFarmplay::dizeStateMovingObjects) {
                farm->AbortMovedObject();
            } else {
                farm->ToggleMoveMode();
            }
        }
        if (chosen(u"remove", KEY_R, menuUp) && farm && player) {
            player->TurnOffDigMode();
            player->TurnOffSowMode();
            player->SpellModeTurnOff();
            farm->AbortMovedObject();
            DisableAllClouds();
            if (player->isShowingDeletePointer == 0) {
                player->TurnOnDeleteMode();
            } else {
                player->TurnOffDeleteMode();
            }
            // The press that chose the mode must not also count on the field.
            if (kmouse) kmouse->UpdateMouseClicks();
        }
        if (MainMenu && MainMenu->Clicked(u"shop")) ClickShop();
        if (MainMenu && MainMenu->Clicked(u"spellbook") && farm && player) {
            farm->AbortMovedObject();
            player->TurnOffDigMode();
            player->TurnOffSowMode();
            player->TurnOffDeleteMode();
            player->TurnOffSpellPointer();
            // The open book holds the tool bar (it sets disableButtons); it closes itself.
            farm->SpellbookTurnOn();
        }
        if (chosen(u"shovel", KEY_D, menuUp) && farm && player) {
            const int digging = player->isShowingDigPointer;
            farm->AbortMovedObject();
            player->TurnOffSowMode();
            player->TurnOffDeleteMode();
            player->SpellModeTurnOff();
            if (digging == 0) {
                player->TurnOnDigMode();
            } else {
                player->TurnOffDigMode();
            }
        }
        // S works under the pause menu too.
        if ((btnCrops && btnCrops->Clicked) || KeyHit(KEY_S)) ClickCrops();
        if (kmouse && kmouse->RightClick() != 0 && showCropsMenu && player &&
            player->isShowingPlantPointer != 0) {
            kmouse->UseRightClick();
            player->TurnOffSowMode();
            CloseCropsMenu(0, 0);
            return 0;
        }
    }
    if ((states && states->disableButtons == 0) || RunningDizeState() == TFarmplay::dizeStateShop)
        HandleSeedButtons(*this);
    return 0;
}

int TGameGUI::ClickMenu() {
    AbortMovedObject();
    PointerModesOff();
    if (!gameMenu) return 0;
    if (!gameMenu->Active) {
        gameMenu->Show();
    } else {
        gameMenu->Hide();
    }
    return 0;
}

int TGameGUI::ClickShop() {
    AbortMovedObject();
    PointerModesOff();
    if (const auto farm = RunningFarm()) farm->ToggleShop();
    return 0;
}

int TGameGUI::ClickCrops() {
    if (const auto farm = RunningFarm(); farm && farm->IsMovingObjects()) farm->AbortMovedObject();
    PointerModesOff();
    if (showCropsMenu == 0) {
        OpenCropsMenu(0, 1);
    } else {
        CloseCropsMenu(0, 1);
    }
    return 0;
}

int TGameGUI::ClickCustomerList() {
    if (FreeModeRunning()) return 0;
    if (gameplay && gameplay->CustomerListWindow) gameplay->CustomerListWindow->Show();
    return 0;
}
