// The running level: deliveries, the bonus-game stock, completion, totals, its record,
// and the hooks through which the farm, the campaign list, the music and the trophies
// read it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "campaign/game_gui.h"
#include "campaign/level_data.h"
#include "campaign/level_progress.h"
#include "campaign/reward_particles.h"
#include "campaign/running_level_hook.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/trophies.h"
#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/play_shell.h"
#include "dize/running_level.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "studio/profile.h"
#include "studio/save_records.h"
#include "tests/campaign/campaign_fixture.h"

namespace {

using camptest::BankStream;
using camptest::CampaignTest;
using camptest::Le32;
using camptest::StreamOf;

// These tests drive a running level from a small level text through its deliveries, totals and
// saved record, and then through the hooks that other parts of the game use. The first fixture
// builds a standalone level and compares customer lines as short strings and records as bytes. The
// second puts a level inside a player's saved game and reaches it through the shared running-level
// interface. Both work on the base fixture's progress object, where unwanted goods are counted in
// BonusGameStock. Product codes are plain numbers here, and adding 100 gives the big variety of
// the same product.
constexpr int kMilk = 8, kWool = 9, kEggs = 10, kSweater = 12, kWatermelon = 4;

class LevelProgressTest : public CampaignTest {
protected:
    // The GUI object must exist before a delivery reserves a unit for a customer, because the
    // flight is added to its HarvestParticleList.
    void SetUp() override {
        CampaignTest::SetUp();
        gameGUI = std::make_shared<TGameGUI>();
    }
    // These pointers and the trophy callback are globals, so they outlive a fixture object.
    // Clearing them stops one test's player, hook or shell from being seen by the next.
    void TearDown() override {
        gameGUI.reset();
        currentProfile.reset();
        TTrophies::CurrentLevelTime = nullptr;
        TPlayShell::Current.reset();
        CampaignTest::TearDown();
    }

    // A running level with these customer values, loaded through a level file.
    TLevelProgress Running(const std::vector<std::string>& customers, int timeLimit = 60) {
        std::string text = "TIMELIMIT=" + std::to_string(timeLimit) + "\n";
        for (size_t i = 0; i < customers.size(); ++i)
            text += "CUSTOMER" + std::to_string(i + 1) + "=" + customers[i] + "\n";
        OpenArchive({{"001.ini", text}});
        data = std::make_shared<TLevelData>();
        data->Clear();
        data->LoadLevelData(u"001", 0);
        TLevelProgress level;
        level.Clear();
        level.SetFromLevelData(data);
        return level;
    }

    // Writes each line as reserved/wanted and closes each customer with a bar. "1/1 |2/2 |" means
    // the front customer has its one unit and the second has both of its two, counting units still
    // in flight.
    static std::string Reserved(const TLevelProgress& level) {
        std::string out;
        for (const auto& customer : *level.CustomerLeft) {
            for (const auto& line : *customer->ProductList)
                out += std::to_string(line->DeleteCount) + "/" + std::to_string(line->Count) + " ";
            out += "|";
        }
        return out;
    }

    // The saved bytes serve as a full snapshot of what a level stores, so two levels can be
    // compared without looking at their fields one by one.
    static std::vector<uint8_t> Record(TLevelProgress& level) {
        BankStream out;
        level.Save(out.stream);
        return out.Bytes();
    }

    // Kept beside the running level so that a test can check that playing does not alter the
    // loaded original.
    TLevelDataRef data;
};

TEST_F(LevelProgressTest, OnlyTheFirstThreeCustomersAreOfferedAProduct) {
    auto level = Running({"1,1-FL", "2,1-FL", "3,1-FL", "4,1-EG"});
    // Customer four is the one who wants an egg, but only three are offered goods, so this egg
    // goes to stock entry 1. GoalLeft looks at the same front three and gives 0, while
    // GetProductLeft gives 1.
    level.DecreaseContainer(kEggs, 100, 200);
    EXPECT_EQ(Reserved(level), "0/1 |0/1 |0/1 |0/1 |");
    EXPECT_EQ(progress->BonusGameStock[1], 1);
    // The fourth still counts for the totals.
    EXPECT_EQ(level.GetProductLeft(kEggs, 1), 1);
    EXPECT_EQ(level.GoalLeft(kEggs), 0);
}

TEST_F(LevelProgressTest, TheFrontCustomerGetsTheFirstUnitAndAFlyingUnitStillCounts) {
    auto level = Running({"1,1-MI", "2,2-MI"});
    level.DecreaseContainer(kMilk, 100, 200);
    EXPECT_EQ(Reserved(level), "1/1 |0/2 |");
    // The unit flies from the barn's door to the line.
    ASSERT_EQ(gameGUI->HarvestParticleList->Count(), 1u);
    const THarvestParticle& flight = *gameGUI->HarvestParticleList->First();
    // The delivery was made at 100,200 and the curve starts at 50,260, so the start point is
    // shifted from the coordinates passed in.
    EXPECT_EQ(flight.HarvestBezier->ax, 50);
    EXPECT_EQ(flight.HarvestBezier->ay, 260);
    EXPECT_EQ(flight.Customer, level.CustomerLeft->First());
    EXPECT_EQ(flight.CustomerProduct, level.CustomerLeft->First()->ProductList->First());
    // The front customer's single line is already fully reserved, so both of these units pass to
    // the second customer.
    level.DecreaseContainer(kMilk, 100, 200);
    level.DecreaseContainer(kMilk, 100, 200);
    EXPECT_EQ(Reserved(level), "1/1 |2/2 |");
    // Every unit flying: still wanted for GoalLeft, complete, the next to the stock.
    EXPECT_EQ(level.GoalLeft(kMilk), 3);
    EXPECT_EQ(level.IsOrderCompleted(), 1);
    // The fourth milk finds no open line. It raises stock entry 0 and starts no flight, so the
    // particle count stays at 3.
    level.DecreaseContainer(kMilk, 100, 200);
    EXPECT_EQ(progress->BonusGameStock[0], 1);
    EXPECT_EQ(gameGUI->HarvestParticleList->Count(), 3u);
}

TEST_F(LevelProgressTest, TheStockTakesWhatNobodyWants) {
    // Each row gives a product, its stock entry and the units added. A big product counts double
    // in the plain one's entry: 110 adds 2 to entry 1. Products 1 and 4 share entry 7.
    const struct {
        int product;
        size_t entry;
        int units;
    } rows[] = {{kEggs + 100, 1, 2}, {kWatermelon, 7, 1}, {kSweater + 100, 3, 2},
                {1, 7, 1},           {13, 4, 1},          {11, 5, 1},
                {7, 6, 1},           {kWool, 2, 1}};
    for (const auto& row : rows) {
        // The stock starts from zero for each row, so the sum over all entries shows that no
        // second entry was touched.
        progress->BonusGameStock = {};
        TLevelProgress level;
        level.DecreaseContainer(row.product, 0, 0);
        EXPECT_EQ(progress->BonusGameStock[row.entry], row.units) << row.product;
        int sum = 0;
        for (int v : progress->BonusGameStock) sum += v;
        EXPECT_EQ(sum, row.units) << row.product;
    }
    // Outside the table and with a flag nothing changes.
    progress->BonusGameStock = {};
    TLevelProgress level;
    // The first argument is the flag and the second the product. Codes 14 and -1 lie outside the
    // table, and a nonzero flag blocks even milk, which would otherwise count.
    level.CheckBonusGameStock(0, 14);
    level.CheckBonusGameStock(0, -1);
    level.CheckBonusGameStock(1, kMilk);
    EXPECT_EQ(progress->BonusGameStock, (std::array<int, 8>{}));
}

TEST_F(LevelProgressTest, PlainAndBigAreDifferentProducts) {
    auto level = Running({"1,1-BWO"});
    // The line wants code 109, so plain wool, code 9, does not match and goes to stock entry 2.
    // Only the delivery of 109 reserves the line.
    level.DecreaseContainer(kWool, 0, 0);
    EXPECT_EQ(Reserved(level), "0/1 |");
    EXPECT_EQ(progress->BonusGameStock[2], 1);
    level.DecreaseContainer(kWool + 100, 0, 0);
    EXPECT_EQ(Reserved(level), "1/1 |");
}

TEST_F(LevelProgressTest, CompletionWithNoCustomersAndWithCountZeroLines) {
    auto empty = Running({});
    EXPECT_EQ(empty.IsOrderCompleted(), 1);
    empty.DecreaseContainer(kMilk, 0, 0);
    EXPECT_EQ(progress->BonusGameStock[0], 1);

    // The flower line asks for 0 and so is met from the start; the milk line alone holds the order
    // open until its unit is reserved.
    auto zero = Running({"1,0-FL,1-MI"});
    EXPECT_EQ(zero.IsOrderCompleted(), 0);
    zero.DecreaseContainer(kMilk, 0, 0);
    EXPECT_EQ(zero.IsOrderCompleted(), 1);
    // A count-0 line takes nothing.
    zero.DecreaseContainer(1, 0, 0);
    EXPECT_EQ(Reserved(zero), "0/0 1/1 |");
}

TEST_F(LevelProgressTest, TotalsCountEveryOpenOrderOncePerProduct) {
    auto level = Running({"1,1-FL", "2,1-MI", "3,1-MI", "4,1-MI", "5,2-EG,1-MI,3-EG"});
    // The second argument 1 recounts and 0 reads the last count. Customer five has two egg lines,
    // which merge into 2 + 3 = 5, and customers beyond the front three are included. Three
    // products are wanted, so the list has three entries.
    EXPECT_EQ(level.GetProductLeft(kEggs, 1), 5);
    EXPECT_EQ(level.GetProductLeft(kMilk, 0), 4);
    EXPECT_EQ(level.GetProductLeft(kWool, 0), 0);
    ASSERT_EQ(level.TotalProducts->Count(), 3u);
    EXPECT_EQ(level.TotalProducts->First()->ContentType, 1);
    // A cache: stale until recounted, and Clear leaves it.
    level.CustomerLeft->RemoveLast();
    EXPECT_EQ(level.GetProductLeft(kEggs, 0), 5);
    EXPECT_EQ(level.GetProductLeft(kEggs, 1), 0);
    level.Clear();
    EXPECT_TRUE(level.TotalProducts);
}

TEST_F(LevelProgressTest, SetFromLevelDataIsADeepCopy) {
    auto level = Running({"3,2-MI"}, 120);
    EXPECT_EQ(level.TimeLeft, 120);
    EXPECT_FALSE(level.ClockTimer);
    level.DecreaseContainer(kMilk, 0, 0);
    // Changes a count in the running level on top of the reservation just made. If lines were
    // shared with the level data, the original would now read 7 wanted and 1 reserved instead of 2
    // and 0.
    level.CustomerLeft->First()->ProductList->First()->Count = 7;
    const auto& original = *data->CustomerList->First()->ProductList->First();
    EXPECT_EQ(original.Count, 2);
    EXPECT_EQ(original.DeleteCount, 0);
    EXPECT_NE(level.CustomerLeft->First(), data->CustomerList->First());
    // No level data changes nothing.
    level.SetFromLevelData(nullptr);
    EXPECT_EQ(level.TimeLeft, 120);
}

TEST_F(LevelProgressTest, TheRecordByteForByte) {
    auto level = Running({"3,2-MI,1-BWO"}, 60);
    level.DecreaseContainer(kMilk, 0, 0);  // flying units are not stored
    // The order is time left, clock flag, number of customers, then for each customer the
    // portrait, number of lines and code/count pairs. 0x6D is 109, the big wool. The reserved milk
    // is still written as 2 wanted, so loading gives 0/2 and the unit must be delivered again.
    const std::string expected =
        Le32(60) + Le32(0) + Le32(1) + Le32(3) + Le32(2) + Le32(8) + Le32(2) + Le32(0x6D) + Le32(1);
    const auto bytes = Record(level);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);

    TLevelProgress back;
    back.Load(StreamOf(expected));
    EXPECT_EQ(Record(back), bytes);
    EXPECT_EQ(Reserved(back), "0/2 0/1 |");
    EXPECT_FALSE(back.ClockTimer);

    // A one-phase clock takes 40 bytes and comes back as it was.
    level.ClockTimer = TAnimation::Create(60000, 0, 1, 0, 0);
    // A fractional counter shows that the float is stored unrounded. The clock replaces the lone
    // 4-byte flag with 40 bytes including that flag, hence 36 bytes more.
    level.ClockTimer->Counter = 1234.5f;
    EXPECT_EQ(Record(level).size(), bytes.size() + 36);
    const auto withClock = Record(level);
    TLevelProgress again;
    again.Load(StreamOf(std::string(withClock.begin(), withClock.end())));
    ASSERT_TRUE(again.ClockTimer);
    EXPECT_EQ(again.ClockTimer->Counter, 1234.5f);
    EXPECT_EQ(Record(again), withClock);
}

TEST_F(LevelProgressTest, ACustomerWithNoLinesIsDropped) {
    // Two customers are announced: portrait 4 with no lines and portrait 5 with one milk. Loading
    // must still read past the first one's header to find the second.
    const std::string record =
        Le32(10) + Le32(0) + Le32(2) + Le32(4) + Le32(0) + Le32(5) + Le32(1) + Le32(8) + Le32(1);
    TLevelProgress level;
    level.Load(StreamOf(record));
    ASSERT_EQ(level.CustomerLeft->Count(), 1u);
    EXPECT_EQ(level.CustomerLeft->First()->CharacterImage, 5);
}

TEST_F(LevelProgressTest, AServedCustomerRisingOffThePlanksIsNotWritten) {
    // The front customer served and still in the line, the one behind still waiting: the
    // record holds only the second, and loads back to the same bytes.
    auto level = Running({"3,1-MI", "4,2-WO"}, 60);
    // An empty product list is what marks a customer as served. The customer count in the record
    // must leave that customer out too, so it is 1 although two are in the line.
    level.CustomerLeft->First()->ProductList->Clear();
    const std::string expected =
        Le32(60) + Le32(0) + Le32(1) + Le32(4) + Le32(1) + Le32(kWool) + Le32(2);
    const auto bytes = Record(level);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    TLevelProgress back;
    back.Load(StreamOf(expected));
    EXPECT_EQ(Record(back), bytes);
}

TEST_F(LevelProgressTest, ADamagedRecordThrowsAndLeavesTheObjectAsItWas) {
    const std::string noClock = Le32(0);
    // Builds the clock part of a record, starting with its flag. The counter and phase lengths are
    // copied as raw float bytes, which lets a row store a value that is not a number.
    auto clock = [](int phases, float counter, float length) {
        std::string s = Le32(1) + Le32(1);
        float c = counter;
        s += std::string(reinterpret_cast<const char*>(&c), 4);
        s += Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(1) + Le32(phases);
        for (int i = 0; i < phases; ++i)
            s += std::string(reinterpret_cast<const char*>(&length), 4);
        return s;
    };
    // Builds one customer whose lines are all alike, so a row can spoil a single value or the
    // number of lines.
    auto one = [](int portrait, int lines, int code, int count) {
        std::string s = Le32(portrait) + Le32(lines);
        for (int i = 0; i < lines; ++i) s += Le32(code) + Le32(count);
        return s;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Several rows sit one step past a limit that is accepted below: 86401 against 86400, portrait
    // 14 against 13, 17 lines against 16, count 1000 against 999. Others end too early, so a count
    // in the record cannot be taken on trust.
    const struct {
        const char* what;
        std::string bytes;
    } rows[] = {
        {"time left below 0", Le32(-1) + noClock + Le32(0)},
        {"time left above 86400", Le32(86401) + noClock + Le32(0)},
        {"a clock without phases", Le32(5) + Le32(1) + Le32(1) + Le32(0) + Le32(0) + Le32(0) +
                                       Le32(0) + Le32(0) + Le32(0) + Le32(0) + Le32(0)},
        {"a phase of length 0", Le32(5) + clock(1, 10, 0) + Le32(0)},
        {"a counter that is no number", Le32(5) + clock(1, nan, 100) + Le32(0)},
        {"17 customers", Le32(5) + noClock + Le32(17) + std::string(17 * 24, '\1')},
        {"-1 customers", Le32(5) + noClock + Le32(-1)},
        {"17 lines", Le32(5) + noClock + Le32(1) + one(1, 17, 8, 1)},
        {"portrait 0", Le32(5) + noClock + Le32(1) + one(0, 1, 8, 1)},
        {"portrait 14", Le32(5) + noClock + Le32(1) + one(14, 1, 8, 1)},
        {"code 14", Le32(5) + noClock + Le32(1) + one(1, 1, 14, 1)},
        {"code -1", Le32(5) + noClock + Le32(1) + one(1, 1, -1, 1)},
        {"count -1", Le32(5) + noClock + Le32(1) + one(1, 1, 8, -1)},
        {"count 1000", Le32(5) + noClock + Le32(1) + one(1, 1, 8, 1000)},
        {"3 customers, one there", Le32(5) + noClock + Le32(3) + one(1, 1, 8, 1)},
        {"cut short", Le32(5) + noClock + Le32(1) + one(1, 2, 8, 1).substr(0, 14)},
        {"nothing", ""},
    };
    for (const auto& row : rows) {
        auto level = Running({"3,2-MI"}, 60);
        // Load has to check the whole record before it changes the level. A failure found late,
        // such as the missing second customer, must leave the same bytes as one found in the first
        // number.
        const auto before = Record(level);
        EXPECT_THROW(level.Load(StreamOf(row.bytes)), DamagedRecordError) << row.what;
        EXPECT_EQ(Record(level), before) << row.what;
    }
    // The bounds themselves load.
    TLevelProgress level;
    // The highest time left, portrait, line count, product code and item count are combined with
    // the shortest phase tried, 1. Code 113 is product 13 in its big form.
    level.Load(StreamOf(Le32(86400) + clock(1, 0, 1) + Le32(1) + one(13, 16, 113, 999)));
    EXPECT_EQ(level.CustomerLeft->First()->ProductList->Count(), 16u);
}

// The running level as the farm, the campaign list, the music and the trophies see it.
class RunningLevelHookTest : public LevelProgressTest {
protected:
    // The saved game shares the fixture's progress object, so stock and score changes made through
    // the hooks show up in progress. Installing the hooks connects the farm's calls to this
    // player's level.
    void NewPlayer() {
        currentProfile = QMProfile::Create(u"Abc");
        record = TSaveData::Create();
        currentProfile->savedata = record;
        record->savegame->GameProgress = progress;
        record->gameType = 1;
        InstallLevelHooks();
    }
    // Replaces both the level data and the running level, so a test can start a second level for
    // the same player. The running level is filled last because it copies its customers and time
    // from the data.
    void StartLevel(const std::string& file) {
        OpenArchive({{"001.ini", file}});
        auto& game = *record->savegame;
        game.LevelData = std::make_shared<TLevelData>();
        game.LevelData->Clear();
        game.LevelData->LoadLevel(u"001");
        game.LevelProgress = std::make_shared<TLevelProgress>();
        game.LevelProgress->Clear();
        game.LevelProgress->SetFromLevelData(game.LevelData);
    }
    std::shared_ptr<TSaveData> record;
};

TEST_F(RunningLevelHookTest, WithoutAGameTheFarmSeesTheEmptyLevel) {
    // The shell is dropped on the last pass because nothing in the loop restores it. In all three
    // cases the setters are accepted but have no effect, so the time still reads 0 after being set
    // to 5.
    for (int way = 0; way < 3; ++way) {
        // Through the play shell, the campaign's own view, and with no shell at all.
        if (way == 2) TPlayShell::Current.reset();
        TRunningLevel& level = way == 1 ? CampaignRunningLevel() : TPlayShell::Level();
        EXPECT_EQ(level.GoalLeft(kMilk), 0);
        EXPECT_EQ(level.IsOrderCompleted(), 1);
        EXPECT_EQ(level.GetTimeLeft(), 0);
        EXPECT_FALSE(level.GetClockTimer());
        EXPECT_EQ(level.TimeLimit(), 0);
        EXPECT_EQ(level.PaymentScore(), 0);
        level.SetTimeLeft(5);
        level.HarvestedItem(kMilk, 0, 0);
        EXPECT_EQ(level.GetTimeLeft(), 0);
    }
    NewPlayer();  // a player without a running level
    EXPECT_EQ(CampaignRunningLevel().IsOrderCompleted(), 1);
    EXPECT_EQ(TGamePlay::CurrentLevelFileNumbers(), (std::pair<int, int>{0, 0}));
}

TEST_F(RunningLevelHookTest, TheFarmReachesTheRunningGamesLevel) {
    NewPlayer();
    StartLevel(
        "TIMELIMIT=300\nPAYMENTSCORE=1200\nCHAPTERNUMBER=3\nLEVELNUMBER=4\n"
        "CUSTOMER1=2,1-MI\n");
    TRunningLevel& level = CampaignRunningLevel();
    EXPECT_EQ(level.TimeLimit(), 300);
    EXPECT_EQ(level.PaymentScore(), 1200);
    EXPECT_EQ(level.GetTimeLeft(), 300);
    EXPECT_EQ(TGamePlay::CurrentLevelFileNumbers(), (std::pair<int, int>{3, 4}));
    EXPECT_EQ(level.GoalLeft(kMilk), 1);
    EXPECT_EQ(level.IsOrderCompleted(), 0);
    level.SetTimeLeft(200);
    // The hook hands on the same clock object, not a copy, and the time set through it is found in
    // the saved game's own level.
    auto clock = TAnimation::Create(300000, 0, 1, 0, 0);
    level.SetClockTimer(clock);
    EXPECT_EQ(record->savegame->LevelProgress->TimeLeft, 200);
    EXPECT_EQ(level.GetClockTimer(), clock);
    // The barn's delivery counts for the trophies and serves the customer.
    level.HarvestedItem(kMilk, 0, 0);
    EXPECT_EQ(record->trophies->lastItem, kMilk);
    EXPECT_EQ(level.IsOrderCompleted(), 1);

    // Free mode's farm answers as the empty level.
    record->gameType = 3;
    EXPECT_EQ(level.TimeLimit(), 0);
    EXPECT_FALSE(level.GetClockTimer());
    level.SetTimeLeft(9);
    EXPECT_EQ(record->savegame->LevelProgress->TimeLeft, 200);
}

// The level words typed in play act on the running game's level: "quorndale" clears its
// customers, so the next playing tick wins it with the payment; "vusk" leaves a second on
// its clock, and the level is lost about a second later.
TEST_F(RunningLevelHookTest, TheLevelWordsWinOrLoseTheRunningGamesLevel) {
    NewPlayer();
    progress->CurrentChapter = 2;
    progress->CurrentLevel = 3;
    // Puts each letter into the 256-entry key queue and runs the check at once. charPut keeps
    // counting up, and the mask wraps it to a slot, so entry 256 would use slot 0 again.
    auto type = [](TFarmplay& farm, const std::string& word) {
        for (char ch : word) {
            charQueue[size_t(charPut & 255)] = ch;
            ++charPut;
            farm.LogicCheats();
        }
    };
    StartLevel("TIMELIMIT=300\nPAYMENTSCORE=1200\nCUSTOMER1=2,1-MI\n");
    TRunningLevel& level = CampaignRunningLevel();
    level.SetClockTimer(TAnimation::Create(300000, 0, 1, 0, 0));
    TFarmplay winner;
    ASSERT_EQ(level.IsOrderCompleted(), 0);
    type(winner, "quorndale");
    EXPECT_EQ(level.IsOrderCompleted(), 1);
    // A known start makes the payment measurable. The test asks for at least 1000 + 1200 = 2200,
    // as the time bonus comes on top and its size is not fixed here.
    progress->Score = 1000;
    winner.IsRoundFinished();
    EXPECT_EQ(winner.alreadyCheckedIfFinished, 1);
    EXPECT_GE(progress->Score, 1000 + 1200) << "the payment and its time bonus";

    // The level reference from above stays in use. It reads whichever level the saved game holds
    // now, so it follows this replacement.
    StartLevel("TIMELIMIT=300\nPAYMENTSCORE=1200\nCUSTOMER1=2,1-MI\n");
    level.SetClockTimer(TAnimation::Create(300000, 0, 1, 0, 0));
    TFarmplay loser;
    type(loser, "vusk");
    int ticks = 0;
    // The limit of 1000 ticks makes a level that is never lost fail the test instead of hanging
    // it. The expected count is one second converted to ticks, give or take 2.
    while (loser.failedLevel == 0 && ticks < 1000) {
        loser.IsRoundFinished();
        ++ticks;
    }
    EXPECT_NEAR(ticks, Game->CalcAnimLength(1000), 2);
    EXPECT_EQ(level.GetTimeLeft(), 0);
    EXPECT_EQ(level.IsOrderCompleted(), 0);
}

// The last trip of a level: the wheat that fills the last order first, two flowers that
// nobody wants behind it, after two flowers delivered before. The level is won as the
// wheat lands; the flowers of the trip reach the bonus-game stock all the same, whether
// they are still on their way then or land on the winning tick too, and the game saved
// under the level's end holds them.
TEST_F(RunningLevelHookTest, TheGoodsOfTheWinningTripReachTheBonusStockAndTheSavedGame) {
    constexpr int kWheat = 5, kFlowers = 1, kCrops = 7;
    for (const bool sameTick : {false, true}) {
        SCOPED_TRACE(sameTick ? "all three land on the winning tick" : "flowers still flying");
        NewPlayer();
        gameType = 1;
        StartLevel("TIMELIMIT=300\nPAYMENTSCORE=100\nCUSTOMER1=2,1-WH\n");
        // The type is changed only after the level has been loaded under type 1, and both the
        // record and the global must agree.
        record->gameType = gameType = 0;  // relaxed, as the level 1.5 it stands for
        progress->CurrentChapter = 1;
        progress->CurrentLevel = 5;
        progress->BonusGameStock = {};
        progress->BonusGameStock[kCrops] = 2;
        TFarmplay& farm = *gameplay->farmplay;
        // Init has to come before the barn is looked up and before the bar's slots are filled.
        farm.Init();
        farm.dizeState = TFarmplay::dizeStatePlaying;
        farm.alreadyCheckedIfFinished = 0;
        const auto barn = farm.map->GetFirstBarnForCat();
        ASSERT_TRUE(barn);
        TContainer& bar = *farm.container;
        // Slot 0 gets the wheat and slots 1 and 2 the flowers. Each item is placed at rest, with
        // its position equal to its goal, so nothing is still sliding into the bar when unloading
        // begins.
        for (int slot = 0; slot < 3; ++slot) {
            TItem& item = *bar.items[size_t(slot)];
            item.Clear(0);
            item.contents = TItem::contentsBox;
            item.contents2 = slot == 0 ? kWheat : kFlowers;
            item.itemState = TItem::itemStateInContainer;
            item.sx = TContainer::SlotX(slot);
            item.sy = item.goaly = TContainer::starty;
            item.goalx = int(item.sx);
        }
        barn->StartAction(0);
        // StartAction has given each item its flight. Marking all three as done makes them land on
        // the same tick; otherwise they land one after another and the wheat wins while flowers
        // are in the air.
        if (sameTick) {
            for (const TItemRef& item : bar.items) item->effect->done = 1;
        }
        for (int tick = 0; tick < 5000 && farm.alreadyCheckedIfFinished == 0; ++tick) {
            // Flights move first, then the farm handles those that have ended and checks for the
            // win, so a landing can finish the level within the same pass.
            gameplay->effectHandler->Logic(0, nullptr);
            farm.LogicPlaying();
        }
        ASSERT_EQ(farm.alreadyCheckedIfFinished, 1);
        EXPECT_EQ(farm.dizeState, TFarmplay::dizeStateAfterLevel);
        // Two flowers delivered before plus two from this trip make 4 in both variants. The wheat
        // filled the order and adds nothing.
        EXPECT_EQ(progress->BonusGameStock[kCrops], 4);
        for (const TItemRef& item : bar.items) {
            EXPECT_EQ(item->contents2, 0);
            EXPECT_NE(item->itemState, TItem::itemStateFlying);
        }
        // Their flights are over: nothing is left flying under the window.
        for (const TEffectRef& flight : *gameplay->effectHandler->effects) {
            if (flight->effecttype == TEffectHandler::effectTypeFlyToBarn) {
                EXPECT_EQ(flight->done, 1);
            }
        }
        // The game file written now (as the next level's start window writes it) holds
        // them, and saving puts nothing back into the bar.
        BankStream out;
        // Saving and loading into a fresh progress object shows that the 4 is in the file itself,
        // not only in memory.
        record->savegame->SaveGameplay(out.stream);
        const auto bytes = out.Bytes();
        auto saved = TGameProgress::New();
        saved->Load(StreamOf(std::string(bytes.begin(), bytes.end())));
        EXPECT_EQ(saved->BonusGameStock[kCrops], 4);
        for (const TItemRef& item : bar.items) EXPECT_EQ(item->contents2, 0);
        // The effects belong to the shared gameplay object, so they are removed before the second
        // variant starts its own flights.
        gameplay->effectHandler->RemoveAllEffects();
    }
}

TEST_F(RunningLevelHookTest, TheCampaignListsPreviewReadsTheNextLevelWithoutRodents) {
    NewPlayer();
    // Only 002.ini is in the archive beside the list, so a time limit of 90 shows that the comic
    // was skipped and the second level read. Its rodent line must not place a rodent on the farm
    // in play.
    OpenArchive({{"main.ini", "V1\nLEVEL=001\nCOMIC=1\nLEVEL=002\nEND\n"},
                 {"002.ini", "TIMELIMIT=90\nRODENT1=10,20\n"}});
    gameplay->ScreenList->LoadList();
    progress->ScreenListIndex = 1;
    auto next = gameplay->ScreenList->GetNextOrderLevelData();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->TimeLimit, 90);
    EXPECT_TRUE(gameplay->farmplay->rodents->IsEmpty());
}

TEST_F(RunningLevelHookTest, TheTimeTrophyReadsTheRunningLevel) {
    // With a limit of 300, 181 left earns the trophy and 180 does not, so the bound is strict. In
    // the last row no level is started, and the 300 only labels a failure.
    const struct {
        int left;
        bool started;
        bool won;
    } rows[] = {{181, true, true}, {180, true, false}, {300, false, false}};
    for (const auto& row : rows) {
        // A fresh player for each row starts with no trophies, so a win in the first row cannot
        // carry over to the next.
        NewPlayer();
        if (row.started) {
            StartLevel("TIMELIMIT=300\nCHAPTERNUMBER=2\nLEVELNUMBER=1\n");
            record->savegame->LevelProgress->TimeLeft = row.left;
        } else {
            // Without a level file, chapter and level are set directly. The check then runs for
            // the same place in the campaign, and only the running level is absent.
            progress->CurrentChapter = 2;
            progress->CurrentLevel = 1;
        }
        record->trophies->CheckForNewTrophiesAfterLevel(0, 0);
        EXPECT_EQ(record->TrophiesList[11] != 0, row.won) << row.left;
    }
}

}  // namespace
