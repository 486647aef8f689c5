// The sixteen trophies of a player and the counters they are judged by. The counters
// run on across levels, runs of the program and games, because the player file keeps
// them; the earned flags are the current player's TrophiesList (0 not won, 1 won, 2 won
// and revealed by the trophy room). The farm, the bonus game and the level windows tell
// the object of events; each checks the trophies it can bring at once, and the level
// end runs the larger check.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/io/stream.h"

class TTrophies {
public:
    static constexpr int kCounters = 18;

    static constexpr int HARVEST_GOAL_1 = 10;
    static constexpr int HARVEST_GOAL_2 = 25;
    static constexpr int EARN_POINTS_FOR_ALL_GAMES = 1000000;
    static constexpr int ICE_CREAMS_IN_A_ROW = 25;
    // Compared in double precision as the float it is: exactly three fifths falls short.
    static constexpr float COMPLETE_ORDER_WITH_TIME_LEFT = 0.6f;
    static constexpr int BONUS_ROUND_SCORE = 18000;
    static constexpr int NUM_COMPLETED_ORDERS_IN_A_ROW = 20;
    static constexpr int NUM_EGGS_WITHOUT_GETTING_PECKED = 20;
    static constexpr int BIG_ITEM_CREATE_COUNT = 200;

    TTrophies() = default;
    TTrophies(const TTrophies&) = default;
    TTrophies& operator=(const TTrophies&) = default;
    virtual ~TTrophies() = default;

    int32_t lastItem = 0;
    int32_t lastItemCount = 0;
    int32_t numIceCreamsInARow = 0;
    int32_t numBigItemsMade = 0;
    int32_t numEggsWithoutBeingPecked = 0;
    int32_t totalPointsEarned = 0;
    int32_t numCompletedOrdersInARow = 0;
    // Goods kept for the bonus sale: stored with the rest, raised by nothing.
    int32_t numMilkStoredForAuction = 0;
    int32_t numEggsStoredForAuction = 0;
    int32_t numOrangesStoredForAuction = 0;
    int32_t numIceCreamStoredForAuction = 0;
    int32_t numPiesStoredForAuction = 0;
    int32_t numSweatersStoredForAuction = 0;
    int32_t numWoolStoredForAuction = 0;
    int32_t numFailedOrdersInThisGame = 0;
    int32_t numMagicSpellsUsed = 0;
    int32_t numPlantsDestroyedByRodents = 0;
    // 1 when a trophy was won since the level screen (or the bonus game) last cleared it.
    int32_t checkNewTrophies = 0;

    // The 18 integers in the order above.
    virtual int Save(plat::Stream& stream);
    virtual int Load(plat::Stream& stream);
    // Every counter 0.
    virtual int Clear();
    // Entry n of the current player's TrophiesList; 0 for n outside 1 to 16 or without
    // a player.
    virtual int GetTrophy(int n);
    // Entry n := value (n 1 to 16; otherwise nothing); value 1 raises checkNewTrophies.
    virtual int SetTrophy(int n, int value);
    // A product reached the barn: the run of one product, the ice creams since the last
    // melt and the points (its price, asked with questAware); trophies 3, 4, 10 and 5.
    virtual int HarvestedItem(int product, int questAware);
    virtual int IceCreamMelted();
    // Trophy 16.
    virtual int BigItemCreated();
    // Trophy 15; once it is won the run stops counting.
    virtual int GotEggs();
    virtual int WasPecked();
    // A bonus round's own trophies, 12 and 14; its points count with the sale's takings.
    virtual int FinishedBonusRound(int score, int allSuppliesFull);
    // A bonus sale closed: its takings to the points, trophy 5. Counted with the money
    // they pay, never before: a game left during the sale plays it again.
    virtual int FinishedBonusSale(int takings);
    // Counts only in expert mode.
    virtual int FailedLevel();
    // The level-end check, with the level's payment and time bonus; resumed 1 (the
    // window reopened from a saved game) adds neither the points nor the completed order.
    virtual int CheckForNewTrophiesAfterLevel(int payment, int resumed);
    // Trophy 1, once trophies 2 to 16 are all won.
    virtual int CheckObtainedAll();
    // 1 when the campaign stands at chapter 8 level 5 with no failure recorded.
    virtual int FinishedGameOnAnyMode();
    // Counts only in chapter 3.
    virtual int PlantDestroyedByRodent();
    // Counts only in relaxed mode.
    virtual int UsedMagicSpell();

    // The running level's time limit and the whole seconds left of it, as the level-end
    // check reads them for trophy 11. The running level installs it; unset: no level
    // (0 and 0).
    struct LevelTime {
        int TimeLimit = 0;
        int TimeLeft = 0;
    };
    static std::function<LevelTime()> CurrentLevelTime;

private:
    std::array<int32_t*, kCounters> Counters();
};
