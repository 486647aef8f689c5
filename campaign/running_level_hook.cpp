/*
 * Answers for the running campaign level by looking up the current profile's record, its game and
 * that game's level parts afresh on each call. The adapter holds no state, so one instance stays
 * valid across profile changes, new games and loads. Without a level, numeric answers come from
 * the base class and writes are dropped. The hooks share these lookups, except the one loading a
 * level by name.
 */
#include "campaign/running_level_hook.h"

#include "campaign/game_play.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/screen_list.h"
#include "campaign/trophies.h"
#include "studio/profile.h"

namespace {

// The running game, when it has a campaign level: free mode's farm has no orders and
// no level clock, so it answers as the empty level too.
TSaveGame* RunningGame() {
    // This pointer and those taken from it are borrowed: a new game or a load replaces savegame,
    // so use them at once and don't store them.
    TSaveData* record = currentProfile ? currentProfile->savedata.get() : nullptr;
    if (!record || record->gameType == 3) return nullptr;
    return record->savegame.get();
}

TLevelProgress* Progress() {
    TSaveGame* game = RunningGame();
    return game ? game->LevelProgress.get() : nullptr;
}

TLevelData* Data() {
    TSaveGame* game = RunningGame();
    return game ? game->LevelData.get() : nullptr;
}

class SaveGameLevel final : public TRunningLevel {
public:
    int GoalLeft(int product) override {
        TLevelProgress* p = Progress();
        // The qualified base call skips virtual dispatch; a plain GoalLeft(product) would enter
        // this override again without end.
        return p ? p->GoalLeft(product) : TRunningLevel::GoalLeft(product);
    }
    int HarvestedItem(int product, float x, float y) override {
        TLevelProgress* p = Progress();
        return p ? p->HarvestedItem(product, x, y) : TRunningLevel::HarvestedItem(product, x, y);
    }
    int IsOrderCompleted() override {
        TLevelProgress* p = Progress();
        return p ? p->IsOrderCompleted() : TRunningLevel::IsOrderCompleted();
    }
    int GetTimeLeft() override {
        TLevelProgress* p = Progress();
        return p ? p->TimeLeft : TRunningLevel::GetTimeLeft();
    }
    void SetTimeLeft(int seconds) override {
        if (TLevelProgress* p = Progress()) p->TimeLeft = seconds;
    }
    std::shared_ptr<TAnimation> GetClockTimer() override {
        TLevelProgress* p = Progress();
        return p ? p->ClockTimer : nullptr;
    }
    void SetClockTimer(std::shared_ptr<TAnimation> clock) override {
        if (TLevelProgress* p = Progress()) p->ClockTimer = std::move(clock);
    }
    void ClearWaitingCustomers() override {
        TLevelProgress* p = Progress();
        if (p && p->CustomerLeft) p->CustomerLeft->Clear();
    }
    int TimeLimit() override {
        TLevelData* d = Data();
        // The limit depends on LevelData but the time left on LevelProgress, so with only one
        // present, one of the two is the base class's answer.
        return d ? d->TimeLimit : TRunningLevel::TimeLimit();
    }
    int PaymentScore() override {
        TLevelData* d = Data();
        return d ? d->PaymentScore : TRunningLevel::PaymentScore();
    }
};

}  // namespace

bool CampaignLevelRunning() {
    return Progress() != nullptr;
}

TRunningLevel& CampaignRunningLevel() {
    static SaveGameLevel level;
    return level;
}

void InstallLevelHooks() {
    TScreenList::Screens.levelData = [](const String& name) {
        // A fresh object per request, so reading another level's file leaves the running game's
        // LevelData untouched.
        auto data = std::make_shared<TLevelData>();
        data->Clear();
        data->LoadLevelData(name, 0);
        return data;
    };
    TGamePlay::CurrentLevelFileNumbers = [] {
        TLevelData* d = Data();
        return d ? std::pair{d->ChapterNumber, d->LevelNumber} : std::pair{0, 0};
    };
    TTrophies::CurrentLevelTime = [] {
        TTrophies::LevelTime time;
        // Read through the adapter, so the base class's fallbacks apply here too.
        time.TimeLimit = CampaignRunningLevel().TimeLimit();
        time.TimeLeft = CampaignRunningLevel().GetTimeLeft();
        return time;
    };
}
