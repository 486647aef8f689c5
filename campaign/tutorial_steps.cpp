// What ends each tutorial step: a timed step shows its bubble for a while and fades; an
// action step waits a minimum time, then tests its condition on the farm once a tick
// and, once it holds, fades the bubble and moves on after a short delay. Some steps keep
// the tool they teach switched on, and the closing step brings the music back up.
#include <memory>

#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_progress.h"
#include "campaign/level_window_motion.h"
#include "campaign/tutorial.h"
#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/item.h"
#include "dize/objects/crop_field.h"
#include "dize/player.h"
#include "framework/animation.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/globals.h"

namespace {

int DizeState() {
    const TFarmplay* farm = WindowFarm();
    return farm ? farm->dizeState : -1;
}

bool NoScreenFade() {
    return !Game || !Game->GameFade || Game->GameFade->Active == 0;
}

TContainer* Bar() {
    TFarmplay* farm = WindowFarm();
    return farm ? farm->container.get() : nullptr;
}

TPlayer* StepHeroine() {
    TFarmplay* farm = WindowFarm();
    return farm ? farm->player.get() : nullptr;
}

TMapObjectRef ObjectCovering(int column, int row) {
    TFarmplay* farm = WindowFarm();
    return farm && farm->map ? farm->map->GetObjectAtMapPosition(column, row, -1) : nullptr;
}

// A crop field on the tile, sown with the plant.
bool FieldPlanted(int column, int row, int plant) {
    const auto field = std::dynamic_pointer_cast<TSoil>(ObjectCovering(column, row));
    return field && field->plant == plant;
}

// The slot's item holds the product (what a harvest puts into a crate).
bool SlotHolds(int slot, int product) {
    const TContainer* bar = Bar();
    if (!bar || slot < 0 || slot >= TContainer::kSlots) return false;
    const TItemRef& item = bar->items[static_cast<size_t>(slot)];
    return item && item->contents2 == product;
}

int FlowersWanted() {
    constexpr int kFlowers = 1;  // the product code, as the orders count it
    TLevelProgress* level = WindowLevelProgress();
    return level ? level->GetProductLeft(kFlowers, 1) : -1;
}

bool CropsMenuOpen() {
    return gameGUI && gameGUI->showCropsMenu != 0;
}

int PlantPointer() {
    const TPlayer* heroine = StepHeroine();
    return heroine ? heroine->isShowingPlantPointer : 0;
}

int DigPointer() {
    const TPlayer* heroine = StepHeroine();
    return heroine ? heroine->isShowingDigPointer : 0;
}

// Switched off by a click elsewhere, the seed pointer comes back; the shop closes.
void KeepSowing(int plant) {
    TPlayer* heroine = StepHeroine();
    if (!heroine || heroine->isShowingPlantPointer == plant) return;
    heroine->ToggleSowing(plant);
    if (TFarmplay* farm = WindowFarm()) farm->TurnOffShop();
}

// The shovel comes back, and whatever mode replaced it ends.
void KeepDigging() {
    TPlayer* heroine = StepHeroine();
    if (!heroine || heroine->isShowingDigPointer != 0) return;
    if (TFarmplay* farm = WindowFarm()) farm->AbortMovedObject();
    heroine->TurnOffSowMode();
    heroine->TurnOffDeleteMode();
    heroine->SpellModeTurnOff();
    heroine->TurnOnDigMode();
}

std::shared_ptr<TAnimation> StartedTimeline(int ms) {
    auto timeline = TAnimation::Create(ms, 0, 0, 0, 0);
    timeline->Start();
    return timeline;
}

void SetMusic(int volume) {
    Game->MusicSetVolume(volume, 0);
    if (Game->MusicVolume > 0) Game->MusicOn();
}

}  // namespace

int TTutorial::LogicWaitCheck(int ms) {
    if (!WaitCheckAnimation) WaitCheckAnimation = StartedTimeline(ms);
    WaitCheckAnimation->Manage();
    return 0;
}

int TTutorial::LogicWaitForAction(int ms) {
    if (FinishedActionAnimation) {
        LogicFinishedActionAnimation();
        return 0;
    }
    LogicWaitCheck(ms);
    return WaitCheckAnimation && WaitCheckAnimation->Finished ? 1 : 0;
}

int TTutorial::LogicFinishedActionAnimation() {
    if (!FinishedActionAnimation) return 0;
    FinishedActionAnimation->Manage();
    if (FinishedActionAnimation->Finished) {
        FinishedActionAnimation.reset();
        NextBubble();
    }
    return 0;
}

int TTutorial::StartFinishedActionAnimation(int ms) {
    if (CurrentMessage && CurrentMessage->Bubble && CurrentMessage->Bubble->BeganFadingOut == 0)
        CurrentMessage->Bubble->FadeOut();
    FinishedActionAnimation = StartedTimeline(ms);
    return 0;
}

int TTutorial::LogicWait(int displayMs, int fadeMs) {
    if (!MessageAnimation) {
        MessageAnimation = TAnimation::Create(displayMs, 0, 0, 0, 0);
        MessageAnimation->AddPhase(fadeMs);
        MessageAnimation->Start();
    }
    MessageAnimation->Manage();
    if (MessageAnimation->CurrentPhase == 0) {
        DrawMessage = 1;
    } else {
        if (CurrentMessage && CurrentMessage->Bubble && CurrentMessage->Bubble->BeganFadingOut == 0)
            CurrentMessage->Bubble->FadeOut();
        DrawMessage = 0;
    }
    if (MessageAnimation->Finished) {
        NextBubble();
        return 1;
    }
    return 0;
}

namespace {

// One row of the step table: a timed step (display and fade) or an action step (its
// minimum wait, its condition and the delay after it; -1 moves on at once).
struct StepRule {
    int display = -1, fade = 0;
    int wait = 0;
    bool (*holds)() = nullptr;
    int delay = 500;
};

constexpr StepRule Timed(int display, int fade) {
    return {display, fade, 0, nullptr, 0};
}
constexpr StepRule Action(int wait, bool (*holds)(), int delay = 500) {
    return {-1, 0, wait, holds, delay};
}

bool StartWindowClosed() {
    return DizeState() == TFarmplay::dizeStatePlaying && NoScreenFade();
}
bool ShopOpen() {
    return DizeState() == TFarmplay::dizeStateShop && gameplay && gameplay->DizeShop &&
           NoScreenFade();
}
bool BackToPlaying() {
    return DizeState() == TFarmplay::dizeStatePlaying;
}
bool EmptyCrateInBar() {
    TContainer* bar = Bar();
    return bar && bar->GetEmptyBox() != -1;
}
bool FlowersInBar() {
    TContainer* bar = Bar();
    return bar && bar->HasBoxWithContents(3) != 0;
}
bool BarFull() {
    TContainer* bar = Bar();
    return bar && bar->AreAllSpacesEmpty() != 0;
}
bool OrangeSeedsBought() {
    const TGameProgress* progress = TGameProgress::Running();
    return progress && progress->numCrops[TSoil::plantOrange] == TGameProgress::maxCrops;
}
bool OrderComplete() {
    TFarmplay* farm = WindowFarm();
    return farm && farm->IsOrderCompleted() != 0;
}

// The rules of steps 1 to 43, step N at index N - 1.
const StepRule kSteps[] = {
    /* 1 */ Action(1000, StartWindowClosed),
    /* 2 */ Timed(6000, 1000),
    /* 3 */ Action(5000, EmptyCrateInBar),
    /* 4 */ Timed(10000, 1000),
    /* 5 */ Action(2000, FlowersInBar),
    /* 6 */ Action(5000, [] { return FlowersWanted() == 3; }),
    /* 7 */ Timed(2000, 1000),
    /* 8 */ Timed(7000, 1000),
    /* 9 */ Action(2000, CropsMenuOpen),
    /* 10 */ Action(1000, [] { return PlantPointer() == TSoil::plantFlower; }),
    /* 11 */ Action(1000, [] { return FieldPlanted(9, 11, TSoil::plantFlower); }),
    /* 12 */ Action(500, [] { return FieldPlanted(11, 11, TSoil::plantFlower); }),
    /* 13 */ Action(1000, [] { return !CropsMenuOpen(); }),
    /* 14 */ Action(3000, BarFull),
    /* 15 */ Action(0, [] { return SlotHolds(0, TItem::contents2Flower); }),
    /* 16 */ Action(0, [] { return SlotHolds(1, TItem::contents2Flower); }),
    /* 17 */ Action(0, [] { return SlotHolds(2, TItem::contents2Flower); }),
    /* 18 */ Action(3000, [] { return FlowersWanted() == 0; }),
    /* 19 */ Timed(11000, 1000),
    /* 20 */ Action(2000, [] { return DigPointer() != 0; }),
    /* 21 */ Action(500, [] { return ObjectCovering(1, 11) != nullptr; }),
    /* 22 */ Action(500, [] { return ObjectCovering(3, 11) != nullptr; }),
    /* 23 */ Action(500, [] { return ObjectCovering(5, 11) != nullptr; }),
    /* 24 */ Action(1000, [] { return DigPointer() == 0; }),
    /* 25 */ Action(3000, ShopOpen),
    /* 26 */ Action(1000, OrangeSeedsBought),
    /* 27 */ Action(500, BackToPlaying, 0),
    /* 28 */ Action(1000, [] { return PlantPointer() == TSoil::plantOrange; }),
    /* 29 */ Action(1000, [] { return FieldPlanted(1, 11, TSoil::plantOrange); }),
    /* 30 */ Action(500, [] { return FieldPlanted(3, 11, TSoil::plantOrange); }),
    /* 31 */ Action(500, [] { return FieldPlanted(5, 11, TSoil::plantOrange); }),
    /* 32 */ Action(1000, [] { return !CropsMenuOpen(); }),
    /* 33 */ Action(3000, BarFull),
    /* 34 */ Action(0, [] { return SlotHolds(0, TItem::contents2Orange); }),
    /* 35 */ Action(0, [] { return SlotHolds(1, TItem::contents2Orange); }),
    /* 36 */ Action(0, [] { return SlotHolds(2, TItem::contents2Orange); }),
    /* 37 */ Action(2000, OrderComplete, -1),
    /* 38 */ Action(2000, BackToPlaying, 0),
    /* 39 */ Timed(4000, 1000),
    /* 40 */ Timed(2000, 1000),
    /* 41 */ Timed(12000, 1000),
    /* 42 */ Timed(7000, 1000),
    /* 43 */ Timed(2000, 0),
};
constexpr int kClosingStep = 43;
static_assert(std::size(kSteps) == kClosingStep);

}  // namespace

int TTutorial::LogicMessage() {
    const int step = CurrentMessageIndex;
    if (step < 1 || step > kClosingStep) return 0;
    const StepRule& rule = kSteps[step - 1];
    if (rule.holds == nullptr) {
        const int ended = LogicWait(rule.display, rule.fade);
        if (step == kClosingStep) BringMusicBack(ended);
        return 0;
    }
    if (LogicWaitForAction(rule.wait) == 1 && rule.holds()) {
        if (rule.delay < 0) {
            NextBubble();
        } else {
            StartFinishedActionAnimation(rule.delay);
        }
    }
    // The tool the step teaches stays on, also while the delay runs.
    if (step == 11 || step == 12) KeepSowing(TSoil::plantFlower);
    if (step >= 29 && step <= 31) KeepSowing(TSoil::plantOrange);
    if (step >= 21 && step <= 23) KeepDigging();
    return 0;
}

// Over the closing step the music rises from a third of the volume it had before the
// tutorial to all of it, which it has exactly once the step has ended.
int TTutorial::BringMusicBack(int ended) {
    if (!Game || OldMusicVolume == -1) return 0;
    const int v = OldMusicVolume;
    if (ended == 1) {
        SetMusic(v);
        OldMusicVolume = -1;
        return 0;
    }
    if (!MessageAnimation || MessageAnimation->CurrentPhase != 0) return 0;
    const float rising = static_cast<float>(v - v / 3) * MessageAnimation->GetRatioInv();
    const int volume = static_cast<int>(static_cast<float>(v / 3) + rising);
    if (volume != Game->MusicVolume) SetMusic(volume);
    return 0;
}
