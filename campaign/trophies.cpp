/*
 * Keeps the running counts of farm, bonus and level events and turns them into trophies. Event
 * methods first bring a counter up to date, then compare it with its goal and mark the trophy in
 * the current player's record through SetTrophy. The counts live in the object and pass through
 * Save and Load, while the won marks live in the record, so without a record counting goes on but
 * no trophy is given. CheckForNewTrophiesAfterLevel judges what depends on chapter, level, mode or
 * time, and ends with the trophy for having all the others.
 */
#include "campaign/trophies.h"

#include <algorithm>
#include <limits>

#include "campaign/game_play.h"
#include "campaign/running_game.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "studio/profile.h"

std::function<TTrophies::LevelTime()> TTrophies::CurrentLevelTime;

namespace {

constexpr int kFirstTrophy = 1;
constexpr int kLastTrophy = 16;
constexpr int kIceCream = 13;
constexpr int kModeRelaxed = 0;
constexpr int kModeExpert = 2;
constexpr int kLastChapter = 8;
constexpr int kLastLevel = 5;
constexpr int kRodentChapter = 3;

int RecordGameType() {
    const TSaveData* record = CurrentRecord();
    // -1 equals no mode constant, so rules for expert only or relaxed only fail without a record,
    // while a test for "not relaxed" passes.
    return record ? record->gameType : -1;
}

// The campaign state's chapter and level; (0, 0) without a running game.
std::pair<int, int> ChapterAndLevel() {
    const TSaveData* record = CurrentRecord();
    // Level 0 and chapter 0 match none of the level-end conditions, so callers need no separate
    // check for a running game.
    if (!record || !record->savegame || !record->savegame->GameProgress) return {0, 0};
    const TGameProgress& progress = *record->savegame->GameProgress;
    return {progress.CurrentChapter, progress.CurrentLevel};
}

int FailedLevelFlag() {
    return gameplay && gameplay->farmplay ? gameplay->farmplay->failedLevel : 0;
}

int ScoreForItem(int product, int questAware) {
    return gameplay && gameplay->farmplay
               ? gameplay->farmplay->GetScoreForItem(product, questAware, 0)
               : 0;
}

// Counters stop at the ends of their range: a forged player file cannot make a total
// wrap round.
void Raise(int32_t& counter, int64_t amount) {
    // The sum is taken in 64 bits because overflow of a signed 32-bit addition is undefined. With
    // the counter at 2147483600, adding 100 stores 2147483647.
    const int64_t sum = int64_t(counter) + amount;
    counter = int32_t(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::array<int32_t*, TTrophies::kCounters> TTrophies::Counters() {
    // This order is the stored layout: Save and Load both walk it, so moving an entry would make
    // existing data load into the wrong counters. An entry left out would leave a null pointer at
    // the array's end, which all three loops dereference.
    return {&lastItem,
            &lastItemCount,
            &numIceCreamsInARow,
            &numBigItemsMade,
            &numEggsWithoutBeingPecked,
            &totalPointsEarned,
            &numCompletedOrdersInARow,
            &numMilkStoredForAuction,
            &numEggsStoredForAuction,
            &numOrangesStoredForAuction,
            &numIceCreamStoredForAuction,
            &numPiesStoredForAuction,
            &numSweatersStoredForAuction,
            &numWoolStoredForAuction,
            &numFailedOrdersInThisGame,
            &numMagicSpellsUsed,
            &numPlantsDestroyedByRodents,
            &checkNewTrophies};
}

int TTrophies::Save(plat::Stream& stream) {
    for (int32_t* counter : Counters()) stream.WriteInt(*counter);
    return 0;
}

int TTrophies::Load(plat::Stream& stream) {
    for (int32_t* counter : Counters()) *counter = stream.ReadInt();
    return 0;
}

int TTrophies::Clear() {
    for (int32_t* counter : Counters()) *counter = 0;
    return 0;
}

int TTrophies::GetTrophy(int n) {
    const TSaveData* record = CurrentRecord();
    if (!record || n < kFirstTrophy || n > kLastTrophy) return 0;
    // The trophy number is the index itself, so the list needs at least 17 entries. Callers test
    // for zero, so a revealed trophy (2) also counts as won and is not set back to 1.
    return record->TrophiesList[size_t(n)];
}

int TTrophies::SetTrophy(int n, int value) {
    TSaveData* record = CurrentRecord();
    if (!record || n < kFirstTrophy || n > kLastTrophy) return 0;
    record->TrophiesList[size_t(n)] = value;
    if (value == 1) checkNewTrophies = 1;
    return 0;
}

int TTrophies::HarvestedItem(int product, int questAware) {
    // Products 7, 7, 3 give counts 1, 2, 1: a different product starts its own run at 1, since it
    // is itself the first of that run.
    if (product == lastItem) {
        Raise(lastItemCount, 1);
    } else {
        lastItemCount = 1;
        lastItem = product;
    }
    if (lastItemCount >= HARVEST_GOAL_2 && !GetTrophy(4)) SetTrophy(4, 1);
    if (lastItemCount >= HARVEST_GOAL_1 && !GetTrophy(3)) SetTrophy(3, 1);
    // Other products harvested in between do not break this run, unlike the one above;
    // IceCreamMelted does.
    if (product == kIceCream) {
        Raise(numIceCreamsInARow, 1);
        if (numIceCreamsInARow >= ICE_CREAMS_IN_A_ROW && !GetTrophy(10)) SetTrophy(10, 1);
    }
    Raise(totalPointsEarned, ScoreForItem(product, questAware));
    if (!GetTrophy(5) && totalPointsEarned >= EARN_POINTS_FOR_ALL_GAMES) SetTrophy(5, 1);
    return 0;
}

int TTrophies::IceCreamMelted() {
    numIceCreamsInARow = 0;
    return 0;
}

int TTrophies::BigItemCreated() {
    Raise(numBigItemsMade, 1);
    if (!GetTrophy(16) && numBigItemsMade >= BIG_ITEM_CREATE_COUNT) SetTrophy(16, 1);
    return 0;
}

int TTrophies::GotEggs() {
    // Returning before the count keeps the number where it stood when the trophy was won.
    if (GetTrophy(15)) return 0;
    Raise(numEggsWithoutBeingPecked, 1);
    if (numEggsWithoutBeingPecked >= NUM_EGGS_WITHOUT_GETTING_PECKED) SetTrophy(15, 1);
    return 0;
}

int TTrophies::WasPecked() {
    numEggsWithoutBeingPecked = 0;
    return 0;
}

int TTrophies::FinishedBonusRound(int score, int allSuppliesFull) {
    if (!GetTrophy(12) && score >= BONUS_ROUND_SCORE) SetTrophy(12, 1);
    if (!GetTrophy(14) && allSuppliesFull != 0) SetTrophy(14, 1);
    return 0;
}

int TTrophies::FinishedBonusSale(int takings) {
    Raise(totalPointsEarned, takings);
    if (!GetTrophy(5) && totalPointsEarned >= EARN_POINTS_FOR_ALL_GAMES) SetTrophy(5, 1);
    return 0;
}

int TTrophies::FailedLevel() {
    if (RecordGameType() == kModeExpert) Raise(numFailedOrdersInThisGame, 1);
    return 0;
}

int TTrophies::CheckForNewTrophiesAfterLevel(int payment, int resumed) {
    const auto [ch, lv] = ChapterAndLevel();
    const int mode = RecordGameType();
    const int failed = FailedLevelFlag();
    const bool lastLevel = ch == kLastChapter && lv == kLastLevel;

    // Added before the points test below, so the payment of this very level can bring trophy 5.
    if (resumed == 0) Raise(totalPointsEarned, payment);
    if (!GetTrophy(5) && totalPointsEarned >= EARN_POINTS_FOR_ALL_GAMES) SetTrophy(5, 1);
    if (!GetTrophy(9) && ch == 1 && lv == 3 && failed == 0) SetTrophy(9, 1);
    if (failed == 0 && mode != kModeRelaxed) {
        // On a resumed window only the addition is skipped; the goal is still tested against the
        // count as it stands.
        if (resumed == 0) Raise(numCompletedOrdersInARow, 1);
        if (!GetTrophy(13) && numCompletedOrdersInARow >= NUM_COMPLETED_ORDERS_IN_A_ROW) {
            SetTrophy(13, 1);
        }
    }
    if (!GetTrophy(6) && FinishedGameOnAnyMode() == 1) SetTrophy(6, 1);
    // A failure earlier in this game counts, not the play controller's flag.
    if (!GetTrophy(2) && numFailedOrdersInThisGame == 0 && mode == kModeExpert && lastLevel) {
        SetTrophy(2, 1);
    }
    if (!GetTrophy(7) && mode == kModeRelaxed && numMagicSpellsUsed == 0 && failed == 0 &&
        lastLevel) {
        SetTrophy(7, 1);
    }
    if (!GetTrophy(8) && ch == kRodentChapter && lv == kLastLevel && failed == 0 &&
        numPlantsDestroyedByRodents == 0) {
        SetTrophy(8, 1);
    }
    if (!GetTrophy(11) && mode != kModeRelaxed && failed == 0 && ch >= 2) {
        const LevelTime time = CurrentLevelTime ? CurrentLevelTime() : LevelTime{};
        // A limit of 0, as without an installed time source, becomes 1 to avoid dividing by zero;
        // 0 seconds left then gives 0, below the goal.
        const int t = time.TimeLimit != 0 ? time.TimeLimit : 1;
        // With a limit of 200, 121 seconds left gives 0.605 and wins; 120 does not.
        if (double(time.TimeLeft) / double(t) >= double(COMPLETE_ORDER_WITH_TIME_LEFT)) {
            SetTrophy(11, 1);
        }
    }
    // Runs after the awards above, so a trophy won in this call can complete the set at once.
    CheckObtainedAll();
    // Cleared only after trophy 8 has been judged, or its test for zero destroyed plants would
    // hold every time. This happens at the last level of any chapter, failed or not.
    if (lv == kLastLevel) numPlantsDestroyedByRodents = 0;
    return 0;
}

int TTrophies::CheckObtainedAll() {
    if (GetTrophy(1)) return 0;
    // Starts at 2 because trophy 1 is the one being decided; counting it would make it impossible
    // to win.
    for (int n = 2; n <= kLastTrophy; ++n) {
        if (!GetTrophy(n)) return 0;
    }
    SetTrophy(1, 1);
    return 0;
}

int TTrophies::FinishedGameOnAnyMode() {
    const auto [ch, lv] = ChapterAndLevel();
    return ch == kLastChapter && lv == kLastLevel && FailedLevelFlag() == 0 ? 1 : 0;
}

int TTrophies::PlantDestroyedByRodent() {
    if (ChapterAndLevel().first == kRodentChapter) Raise(numPlantsDestroyedByRodents, 1);
    return 0;
}

int TTrophies::UsedMagicSpell() {
    if (RecordGameType() == kModeRelaxed) Raise(numMagicSpellsUsed, 1);
    return 0;
}
