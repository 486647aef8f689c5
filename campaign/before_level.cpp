#include "campaign/before_level.h"

#include <array>

#include "campaign/customer_list_window.h"
#include "campaign/dize_shop.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_complete_window.h"
#include "campaign/level_data.h"
#include "campaign/level_failed_window.h"
#include "campaign/level_messages.h"
#include "campaign/level_progress.h"
#include "campaign/level_start_window.h"
#include "campaign/message_window.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/screen_list.h"
#include "campaign/spell_book.h"
#include "campaign/tutorial.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "framework/game.h"
#include "framework/text_drawing.h"
#include "studio/profile.h"

namespace {

constexpr int kRelaxed = 0;
constexpr int kNormal = 1;

// What a row of the unlock schedule does once the level being started is at or after
// its chapter and level: a counter raised to at least a value, a flag set, a comic strip
// unlocked.
enum class Unlock { Crops, Makers, Animals, Magic, Watering, Cat, Comic };

struct UnlockRow {
    int chapter;
    int level;
    Unlock what;
    int value;
};

constexpr std::array<UnlockRow, 30> kSchedule = {{
    {1, 1, Unlock::Comic, 0},   {1, 3, Unlock::Crops, 3},    {1, 3, Unlock::Comic, 1},
    {2, 1, Unlock::Animals, 1}, {2, 2, Unlock::Watering, 1}, {2, 3, Unlock::Makers, 1},
    {2, 3, Unlock::Animals, 2}, {2, 4, Unlock::Makers, 3},   {2, 5, Unlock::Magic, 1},
    {3, 1, Unlock::Makers, 4},  {3, 1, Unlock::Comic, 2},    {3, 3, Unlock::Animals, 3},
    {3, 4, Unlock::Crops, 4},   {3, 5, Unlock::Magic, 2},    {4, 1, Unlock::Cat, 1},
    {4, 1, Unlock::Comic, 3},   {4, 2, Unlock::Animals, 4},  {4, 4, Unlock::Crops, 5},
    {5, 1, Unlock::Makers, 5},  {5, 1, Unlock::Comic, 4},    {5, 2, Unlock::Magic, 3},
    {5, 3, Unlock::Crops, 6},   {6, 1, Unlock::Makers, 6},   {6, 1, Unlock::Comic, 5},
    {6, 3, Unlock::Magic, 4},   {7, 1, Unlock::Makers, 7},   {7, 1, Unlock::Comic, 6},
    {7, 3, Unlock::Magic, 5},   {8, 1, Unlock::Magic, 6},    {8, 1, Unlock::Comic, 7},
}};

TSaveGame* RunningSave() {
    TSaveData* record = CurrentRecord();
    return record ? record->savegame.get() : nullptr;
}

void RaiseTo(int& counter, int value) {
    if (counter < value) counter = value;
}

void FillSpellPoints() {
    if (gameplay && gameplay->farmplay && gameplay->farmplay->magic)
        gameplay->farmplay->magic->spellPoints = 1.0f;
}

void ApplyRow(const UnlockRow& row, TGameProgress& progress) {
    switch (row.what) {
        case Unlock::Crops:
            RaiseTo(progress.availableCrops, row.value);
            break;
        case Unlock::Makers:
            RaiseTo(progress.availableMakers, row.value);
            break;
        case Unlock::Animals:
            RaiseTo(progress.availableAnimals, row.value);
            break;
        case Unlock::Magic:
            // Each new spell comes with a full spell meter.
            if (progress.availableMagic < row.value) {
                progress.availableMagic = row.value;
                FillSpellPoints();
            }
            break;
        case Unlock::Watering:
            progress.soilNeedWater = 1;
            break;
        case Unlock::Cat:
            progress.HasCat = 1;
            break;
        case Unlock::Comic:
            if (TSaveData* record = CurrentRecord())
                record->UnlockedComicStrips[size_t(row.value)] = 1;
            break;
    }
}

// A fresh level's file and running level, read for the level's name (free mode: an
// empty free level).
void StartRunningLevel(TSaveGame& save, const String& levelName) {
    save.LevelData = std::make_shared<TLevelData>();
    save.LevelData->Clear();
    save.LevelData->LoadLevel(levelName);
    save.LevelProgress = std::make_shared<TLevelProgress>();
    save.LevelProgress->Clear();
    save.LevelProgress->SetFromLevelData(save.LevelData);
}

// The start common to both kinds of level: the shell plays, the controller renewed
// (unless a saved game was loaded), the heroine at the barn, the text shadow, and no
// tutorial part unless the level asks for one.
// The windows a level left for the title still had open (the level start, the shop, a
// hint...) went with it: none of them is open over the level that starts now.
void ForgetOpenWindows(TGamePlay& shell) {
    for (TLevelWindowMotion* window :
         {static_cast<TLevelWindowMotion*>(shell.RoundStartWindow.get()),
          static_cast<TLevelWindowMotion*>(shell.RoundEndWindow.get()),
          static_cast<TLevelWindowMotion*>(shell.RoundFailedWindow.get()),
          static_cast<TLevelWindowMotion*>(shell.CustomerListWindow.get())})
        if (window) window->active = 0;
    if (shell.DizeShop) shell.DizeShop->active = 0;
    if (shell.spellbook) shell.spellbook->active = 0;
    if (LevelMessages && LevelMessages->MessageWindow) LevelMessages->MessageWindow->Active = 0;
    if (LevelMessages && LevelMessages->MessageQueue) LevelMessages->MessageQueue->Clear();
}

void BeginLevelStart(TGamePlay& shell) {
    ForgetOpenWindows(shell);
    shell.gameState = TGamePlay::GameStatePlaying;
    if (shell.farmplay) shell.farmplay->StartNextLevel();
    if (shell.farmplay && shell.farmplay->player) shell.farmplay->player->SetPositionAsBarn();
    ccShadowTextSet(2, 2, 0.8f);
    if (Tutorial) Tutorial->Init(0);
}

// The farm cat joins once the campaign has one; an existing cat stays.
void MakeCatWhenDue(TFarmplay* farm) {
    const TGameProgress* progress = TGameProgress::Running();
    if (!farm || !progress || progress->HasCat == 0 || farm->cat) return;
    farm->cat = std::make_shared<TCat>();
    farm->cat->Init();
}

// A new song unless the level follows a level (the song then goes on), or whenever the
// shell asks for one.
void ChooseSong(TGamePlay& shell) {
    const auto& previous = shell.ScreenList ? shell.ScreenList->PreviousScreen : nullptr;
    if (shell.forcePlayMusic != 0 || !previous ||
        previous->ScreenType != TCurrentScreen::SCREENTYPE_LEVEL) {
        shell.CurrentMusicSong = shell.GetNewSong();
        shell.PlayIngameMusic();
    }
}

void ClearEffects(TGamePlay& shell) {
    if (!shell.effectHandler) return;
    if (shell.effectHandler->particleManager) shell.effectHandler->particleManager->ClearAll();
    shell.effectHandler->RemoveAllEffects();
}

// The window that was open when the game was saved opens again; a hint's window is not
// part of the saved game: one still open is closed, and that state resumes as play.
void ReopenSavedWindow(TGamePlay& shell) {
    TFarmplay* farm = shell.farmplay.get();
    if (!farm) return;
    switch (farm->dizeState) {
        case TFarmplay::dizeStateAfterLevel:
            if (shell.RoundEndWindow) shell.RoundEndWindow->Show(1);
            break;
        case TFarmplay::dizeStateFailedLevel:
            if (shell.RoundFailedWindow) shell.RoundFailedWindow->Show();
            break;
        case TFarmplay::dizeStateShowingMessage:
            if (LevelMessages && LevelMessages->MessageWindow) LevelMessages->MessageWindow->Hide();
            farm->dizeState = TFarmplay::dizeStatePlaying;
            break;
        case TFarmplay::dizeStateCustomerListWindow:
            if (shell.CustomerListWindow) shell.CustomerListWindow->Show();
            break;
        default:
            break;
    }
}

}  // namespace

int TBeforeLevel::Init(const String& levelName) {
    if (!gameplay) return 0;
    TGamePlay& shell = *gameplay;
    BeginLevelStart(shell);
    TFarmplay* farm = shell.farmplay.get();
    TGameProgress* progress = TGameProgress::Running();
    TSaveGame* save = RunningSave();
    if (!progress || progress->hasShownLevelStartWindow == 0) {
        if (save) StartRunningLevel(*save, levelName);
        LevelStartupChecks();
        // The level file has just set the chapter and level.
        progress = TGameProgress::Running();
        const int mode = TGameProgress::RunningGameType();
        const bool firstLevel =
            progress && progress->CurrentChapter == 1 && progress->CurrentLevel == 1;
        const bool secondLevel =
            progress && progress->CurrentChapter == 1 && progress->CurrentLevel == 2;
        const bool tutorialMode = mode == kRelaxed || mode == kNormal;
        if (tutorialMode && Tutorial) {
            if (firstLevel) Tutorial->Init(1);
            if (secondLevel) Tutorial->Init(2);
        }
        if (shell.RoundStartWindow) shell.RoundStartWindow->Show();
        if (farm && farm->player) farm->player->StartEntranceState();
        // The first level begins without its start window.
        if (tutorialMode && firstLevel && shell.RoundStartWindow) shell.RoundStartWindow->Hide();
    } else {
        if (farm) farm->StartClockTimer(0);
        ReopenSavedWindow(shell);
    }
    MakeCatWhenDue(farm);
    ChooseSong(shell);
    if (farm) farm->failedLevel = 0;
    shell.forcePlayMusic = 0;
    if (shell.effectHandler) shell.effectHandler->RemoveAllEffects();
    if (farm) {
        farm->highlightedObject.reset();
        farm->alreadyCheckedIfFinished = 0;
        // The sum over the barn shows what this level's sales earn.
        farm->EndBarnPointsDisplays();
    }
    if (gameGUI) gameGUI->UpdateHudDropPosition();
    if (shell.DizeShop) shell.DizeShop->Init();
    ClearEffects(shell);
    if (Game) Game->IgnoreEscapeKey = 1;
    return 0;
}

int TBeforeLevel::InitFreeMode() {
    if (!gameplay) return 0;
    TGamePlay& shell = *gameplay;
    BeginLevelStart(shell);
    TGameProgress* progress = TGameProgress::Running();
    if (!progress || progress->hasShownLevelStartWindow == 0) {
        if (TSaveGame* save = RunningSave()) StartRunningLevel(*save, String());
        LevelStartupChecks();
        shell.JustStartedNewGame = 0;
        if (shell.RoundStartWindow) shell.RoundStartWindow->Show();
        if (TSaveData* record = CurrentRecord()) record->hasUnsavedGameplay = 1;
        if (LevelMessages) LevelMessages->CheckStartupMessage();
        if (TGameProgress* now = TGameProgress::Running()) now->hasShownLevelStartWindow = 1;
    }
    MakeCatWhenDue(shell.farmplay.get());
    ChooseSong(shell);
    if (shell.farmplay) shell.farmplay->failedLevel = 0;
    shell.forcePlayMusic = 0;
    if (gameGUI) gameGUI->UpdateFreeModeHudDropPosition();
    if (shell.DizeShop) shell.DizeShop->Init();
    ClearEffects(shell);
    if (Game) Game->IgnoreEscapeKey = 1;
    return 0;
}

int TBeforeLevel::LevelStartupChecks() {
    TGameProgress* progress = TGameProgress::Running();
    if (!progress) return 0;
    if (TGameProgress::RunningGameType() == kFreeModeGameType) {
        progress->availableMakers = 7;
        progress->availableCrops = 6;
        progress->availableMagic = 6;
        progress->availableAnimals = 4;
        progress->HasCat = 1;
        progress->Score = 5000;
        return 0;
    }
    const int chapter = progress->CurrentChapter;
    const int level = progress->CurrentLevel;
    for (const UnlockRow& row : kSchedule) {
        if (chapter > row.chapter || (chapter == row.chapter && level >= row.level))
            ApplyRow(row, *progress);
    }
    return 0;
}
