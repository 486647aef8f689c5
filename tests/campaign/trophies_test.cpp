/*
 * Checks a player's sixteen trophies against the events that win them: deliveries, eggs, big
 * goods, bonus rounds and level ends. Tests set the mode, chapter and level in the shared progress
 * and record, raise events on the record's trophies object, then read the won flags and the
 * counters behind them. NewPlayer gives a clean start and has to run between cases, because flags
 * and counters build up in the record. Two recording subclasses log what the trophy code asks of
 * the price list and of its own flags, so tests can check order as well as outcome. The later
 * tests cover counter overflow, out-of-range trophy numbers, the saved file's byte layout and the
 * route through the play shell.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/trophies.h"
#include "campaign_fixture.h"
#include "dize/play_shell.h"
#include "studio/profile.h"

namespace {

namespace fs = std::filesystem;
using camptest::IntAt;
using camptest::Le32;

// The trophy counters are int32_t, so this is the value at which they have to stop rather than
// wrap.
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// Values for gameType; At writes them into the record, and several trophies depend on them.
constexpr int kRelaxed = 0, kNormal = 1, kExpert = 2, kFree = 3, kExtra = 4;
// Product codes as HarvestedItem takes them. kBig is an offset, not a product: 1 + 100 = 101 is
// the big version of product 1.
constexpr int kFlowers = 1, kOranges = 2, kEggs = 10, kIceCream = 13, kBig = 100;

// The price list as it stands, with every question it was asked.
class RecordingFarm : public TFarmplay {
public:
    // Logs the question before forwarding it, so the answer is still the real price and point
    // totals in the tests stay true sums.
    int GetScoreForItem(int product, int checkSideQuest, int skipSideQuest) override {
        asked.emplace_back(product, checkSideQuest, skipSideQuest);
        return TFarmplay::GetScoreForItem(product, checkSideQuest, skipSideQuest);
    }
    // Holds product, checkSideQuest and skipSideQuest, in call order.
    std::vector<std::tuple<int, int, int>> asked;
};

// Which trophies the checks ask about, in order.
class RecordingTrophies : public TTrophies {
public:
    // Forwards to the real lookup, so recording does not change which trophies are won. It sees
    // the checks' own questions because they go through this virtual method.
    int GetTrophy(int n) override {
        asked.push_back(n);
        return TTrophies::GetTrophy(n);
    }
    std::vector<int> asked;
};

class TrophiesTest : public camptest::CampaignTest {
protected:
    // The base set-up has to come first: NewPlayer uses the progress and gameplay objects of the
    // fixture.
    void SetUp() override {
        CampaignTest::SetUp();
        NewPlayer();
    }
    // The profile and the level clock are globals that would outlive the test; a clock left behind
    // would let a later level end win trophy 11.
    void TearDown() override {
        currentProfile.reset();
        TTrophies::CurrentLevelTime = nullptr;
        CampaignTest::TearDown();
    }

public:
    // A new player in normal mode at chapter 1 level 1, and a play controller with no
    // failure recorded.
    void NewPlayer() {
        // A fresh record is what clears the flags and counters, and a fresh farm is what clears
        // failedLevel and the list of questions. The progress object, in contrast, is reused, so
        // the At call below has to put it back to chapter 1 level 1.
        currentProfile = QMProfile::Create(u"Abc");
        record = TSaveData::Create();
        currentProfile->savedata = record;
        record->savegame->GameProgress = progress;
        farm = std::make_shared<RecordingFarm>();
        gameplay->farmplay = farm;
        At(kNormal, 1, 1);
        // With no function installed, a level end has no remaining time to judge, so trophy 11
        // stays out of cases that are not about the clock.
        TTrophies::CurrentLevelTime = nullptr;
    }
    // Moves the player without raising an event. It is const because it writes through shared
    // pointers, which lets the other const helpers and the table rows use it freely.
    void At(int mode, int chapter, int level) const {
        record->gameType = mode;
        progress->CurrentChapter = chapter;
        progress->CurrentLevel = level;
    }
    // Installs a fixed clock of limit and remaining seconds. The values are captured by copy, so
    // the function stays valid after this call returns.
    void LevelTime(int limit, int left) const {
        TTrophies::CurrentLevelTime = [limit, left] { return TTrophies::LevelTime{limit, left}; };
    }
    // Looks the object up through the record at each call, so it follows NewPlayer and also a
    // trophies object that a test swaps in.
    TTrophies& T() const { return *record->trophies; }
    // Passes 0 as the quest flag, meaning an ordinary delivery. Repeated calls build a run of the
    // same product.
    void Deliver(int product, int times) const {
        for (int i = 0; i < times; ++i) T().HarvestedItem(product, 0);
    }
    // The 0 marks a check that is not resumed, so the payment is added and a completed level can
    // count.
    void LevelEnd(int payment = 0) const { T().CheckForNewTrophiesAfterLevel(payment, 0); }
    // Treats every nonzero flag as won, whether 1 (not yet revealed) or 2 (revealed). Slot 0
    // belongs to no trophy and is left out.
    std::set<int> Won() const {
        std::set<int> won;
        for (int n = 1; n <= 16; ++n) {
            if (record->TrophiesList[size_t(n)] != 0) won.insert(n);
        }
        return won;
    }
    // Every trophy from 2 to 16 but the one left, won; some revealed (2) already.
    void WinAllBut(int left) const {
        // Writes the flags directly, past SetTrophy, so checkNewTrophies is not raised. Odd
        // numbers get 1 and even ones 2, to show that both count as won. The entry left out is not
        // cleared, merely untouched, and passing 0 wins the whole range from 2 to 16.
        for (int n = 2; n <= 16; ++n) {
            if (n != left) record->TrophiesList[size_t(n)] = n % 2 ? 1 : 2;
        }
    }

    TSaveDataRef record;
    std::shared_ptr<RecordingFarm> farm;
};

// Pins each price, since deliveries add them to the points total. The big price is no fixed
// multiple of the plain one: 20 goes with 50, but 100 goes with 230.
TEST(ProductPrices, EveryCodeAndItsBigVersion) {
    TFarmplay farm;
    const int prices[][3] = {
        {1, 20, 50},     {2, 30, 70},    {3, 60, 130},   {4, 70, 150},  {5, 40, 90},
        {6, 50, 110},    {7, 100, 230},  {8, 130, 290},  {9, 170, 370}, {10, 200, 450},
        {11, 460, 1000}, {12, 220, 480}, {13, 240, 520},
    };
    for (const auto& [code, plain, big] : prices) {
        EXPECT_EQ(farm.GetScoreForItem(code, 0, 0), plain) << code;
        EXPECT_EQ(farm.GetScoreForItem(code + kBig, 0, 0), big) << code + kBig;
        EXPECT_EQ(farm.GetScoreForItem(code, 1, 0), plain) << "no side quest claims it";
    }
    // Codes next to the valid ranges: 14 is one past the last product, 100 would be the big
    // version of product 0 and 114 that of product 14. The two ends of int's range catch
    // arithmetic on the code that could overflow.
    for (int other : {0, 14, 100, 114, 200, -1, -101, std::numeric_limits<int>::min(),
                      std::numeric_limits<int>::max()}) {
        EXPECT_EQ(farm.GetScoreForItem(other, 0, 0), 0) << other;
    }
}

// Each row starts from a new player in normal mode at chapter 1 level 1.
TEST_F(TrophiesTest, TheSixteenRules) {
    struct Row {
        const char* situation;
        std::function<void(TrophiesTest&)> run;
        std::set<int> won;
    };
    // The same-product run wins trophy 3 at 10 and trophy 4 at 25. Another product starts the run
    // again, and a big flower counts as another product: 9, then one of code 101, then 9 wins
    // nothing, although 18 plain flowers were delivered.
    const Row rows[] = {
        {"nine flowers", [](TrophiesTest& t) { t.Deliver(kFlowers, 9); }, {}},
        {"ten flowers", [](TrophiesTest& t) { t.Deliver(kFlowers, 10); }, {3}},
        {"twenty-four flowers", [](TrophiesTest& t) { t.Deliver(kFlowers, 24); }, {3}},
        {"twenty-five flowers", [](TrophiesTest& t) { t.Deliver(kFlowers, 25); }, {3, 4}},
        {"an orange between nine flowers and nine",
         [](TrophiesTest& t) {
             t.Deliver(kFlowers, 9);
             t.Deliver(kOranges, 1);
             t.Deliver(kFlowers, 9);
         },
         {}},
        {"the run after the orange reaches ten",
         [](TrophiesTest& t) {
             t.Deliver(kFlowers, 9);
             t.Deliver(kOranges, 1);
             t.Deliver(kFlowers, 10);
         },
         {3}},
        {"a big flower between nine flowers and nine",
         [](TrophiesTest& t) {
             t.Deliver(kFlowers, 9);
             t.Deliver(kFlowers + kBig, 1);
             t.Deliver(kFlowers, 9);
         },
         {}},
        {"ten big flowers", [](TrophiesTest& t) { t.Deliver(kFlowers + kBig, 10); }, {3}},
        {"twenty-five ice creams, each after a big one",
         [](TrophiesTest& t) {
             // Codes 113 and 13 alternate, so the same-product run never passes 1 and trophies 3
             // and 4 stay out. The ice cream run is counted separately and is not broken by the
             // big ones, so trophy 10 comes.
             for (int i = 0; i < 25; ++i) {
                 t.Deliver(kIceCream + kBig, 1);
                 t.Deliver(kIceCream, 1);
             }
         },
         {10}},
        {"a melt after twenty-four ice creams",
         [](TrophiesTest& t) {
             for (int i = 0; i < 24; ++i) {
                 t.Deliver(kIceCream + kBig, 1);
                 t.Deliver(kIceCream, 1);
             }
             // The melt empties the ice cream run, so the delivery after it starts again instead
             // of completing the twenty-five.
             t.T().IceCreamMelted();
             t.Deliver(kIceCream, 1);
         },
         {}},
        {"twenty-five ice creams in a row",
         [](TrophiesTest& t) { t.Deliver(kIceCream, 25); },
         {3, 4, 10}},
        {"twenty eggs",
         [](TrophiesTest& t) {
             for (int i = 0; i < 20; ++i) t.T().GotEggs();
         },
         {15}},
        {"a peck after nineteen eggs, then nineteen",
         [](TrophiesTest& t) {
             for (int i = 0; i < 19; ++i) t.T().GotEggs();
             // The peck sets the egg run back to 0. Thirty-eight eggs are collected in total, but
             // neither stretch reaches 20.
             t.T().WasPecked();
             for (int i = 0; i < 19; ++i) t.T().GotEggs();
         },
         {}},
        {"199 big goods",
         [](TrophiesTest& t) {
             for (int i = 0; i < 199; ++i) t.T().BigItemCreated();
         },
         {}},
        {"200 big goods",
         [](TrophiesTest& t) {
             for (int i = 0; i < 200; ++i) t.T().BigItemCreated();
         },
         {16}},
        {"a delivery to 999,999 points",
         [](TrophiesTest& t) {
             // A plain flower is worth 20, so 999979 + 20 = 999999 falls one point short; the next
             // row starts at 999980 and lands exactly on a million.
             t.T().totalPointsEarned = 999979;
             t.Deliver(kFlowers, 1);
         },
         {}},
        {"a delivery to a million points",
         [](TrophiesTest& t) {
             t.T().totalPointsEarned = 999980;
             t.Deliver(kFlowers, 1);
         },
         {5}},
        {"a bonus sale's takings to a million points",
         [](TrophiesTest& t) {
             // 999000 + 1000 reaches the limit, so closing the sale checks trophy 5 itself.
             t.T().totalPointsEarned = 999000;
             t.T().FinishedBonusSale(1000);
         },
         {5}},
        {"a bonus round of a million points before its sale closes",
         [](TrophiesTest& t) { t.T().FinishedBonusRound(1000000, 0); },
         {12}},
        {"a level end to a million points",
         [](TrophiesTest& t) {
             t.T().totalPointsEarned = 999000;
             t.LevelEnd(1000);
         },
         {5}},
        {"a bonus round of 17,999",
         [](TrophiesTest& t) { t.T().FinishedBonusRound(17999, 0); },
         {}},
        {"a bonus round of 18,000",
         [](TrophiesTest& t) { t.T().FinishedBonusRound(18000, 0); },
         {12}},
        {"a bonus round with all supplies full",
         [](TrophiesTest& t) { t.T().FinishedBonusRound(0, 1); },
         {14}},
        {"chapter 1 level 3",
         [](TrophiesTest& t) {
             t.At(kNormal, 1, 3);
             t.LevelEnd();
         },
         {9}},
        {"chapter 1 level 3 after its clock ran out",
         [](TrophiesTest& t) {
             t.At(kNormal, 1, 3);
             // The flag sits on the farm, not in the trophies object. While it is up, the level
             // end does not count as a completed level and trophy 9 is withheld.
             t.farm->failedLevel = 1;
             t.LevelEnd();
         },
         {}},
        {"chapter 3 level 5 with no plant lost",
         [](TrophiesTest& t) {
             t.At(kRelaxed, 3, 5);
             t.LevelEnd();
         },
         {8}},
        {"chapter 3 level 5 after a rodent ate a plant in chapter 3",
         [](TrophiesTest& t) {
             t.At(kRelaxed, 3, 2);
             // The loss is counted at level 2 and judged at level 5, so the count has to survive
             // the levels between. Moving with At does not touch it.
             t.T().PlantDestroyedByRodent();
             t.At(kRelaxed, 3, 5);
             t.LevelEnd();
         },
         {}},
        {"chapter 8 level 5 in normal mode",
         [](TrophiesTest& t) {
             t.At(kNormal, 8, 5);
             t.LevelEnd();
         },
         {6}},
        {"chapter 8 level 5 in free mode",
         [](TrophiesTest& t) {
             t.At(kFree, 8, 5);
             t.LevelEnd();
         },
         {6}},
        {"chapter 8 level 5 in expert mode, no failure in this game",
         [](TrophiesTest& t) {
             t.At(kExpert, 8, 5);
             t.LevelEnd();
         },
         {2, 6}},
        {"chapter 8 level 5 in expert mode after a failed level",
         [](TrophiesTest& t) {
             t.At(kExpert, 8, 2);
             // FailedLevel is called in expert mode, where it is counted; the later win at level 5
             // still gives trophy 6 but no longer trophy 2.
             t.T().FailedLevel();
             t.At(kExpert, 8, 5);
             t.LevelEnd();
         },
         {6}},
        {"chapter 8 level 5 in expert mode with the clock's failure flag up",
         [](TrophiesTest& t) {
             t.At(kExpert, 8, 5);
             // Trophy 6 looks at the flag and is withheld. Trophy 2 looks at the count of
             // failures, which stays 0 here because FailedLevel was not called.
             t.farm->failedLevel = 1;
             t.LevelEnd();
         },
         {2}},
        {"chapter 8 level 5 in relaxed mode, no spell",
         [](TrophiesTest& t) {
             t.At(kRelaxed, 8, 5);
             t.LevelEnd();
         },
         {6, 7}},
        {"chapter 8 level 5 in relaxed mode after a spell",
         [](TrophiesTest& t) {
             t.At(kRelaxed, 8, 1);
             // The spell is counted because the mode is relaxed at that moment. Trophy 7 needs the
             // count to be 0 at the end, while trophy 6 ignores it.
             t.T().UsedMagicSpell();
             t.At(kRelaxed, 8, 5);
             t.LevelEnd();
         },
         {6}},
        {"chapter 2, 181 of 300 s left",
         [](TrophiesTest& t) {
             t.At(kNormal, 2, 1);
             // The limit lies at 60 percent of the time and has to be passed: 181 of 300 wins
             // trophy 11, exactly 180 does not. The rows after these show that chapter 1 and
             // relaxed mode are excluded even with the full time left.
             t.LevelTime(300, 181);
             t.LevelEnd();
         },
         {11}},
        {"chapter 2, 180 of 300 s left",
         [](TrophiesTest& t) {
             t.At(kNormal, 2, 1);
             t.LevelTime(300, 180);
             t.LevelEnd();
         },
         {}},
        {"chapter 7 in extra mode, all 300 s left",
         [](TrophiesTest& t) {
             t.At(kExtra, 7, 4);
             t.LevelTime(300, 300);
             t.LevelEnd();
         },
         {11}},
        {"chapter 1, all 300 s left",
         [](TrophiesTest& t) {
             t.At(kNormal, 1, 2);
             t.LevelTime(300, 300);
             t.LevelEnd();
         },
         {}},
        {"relaxed chapter 2, all 300 s left",
         [](TrophiesTest& t) {
             t.At(kRelaxed, 2, 1);
             t.LevelTime(300, 300);
             t.LevelEnd();
         },
         {}},
        {"a time limit of 0 counts as 1: 1 s left",
         [](TrophiesTest& t) {
             t.At(kNormal, 2, 1);
             // Counting a limit of 0 as 1 keeps the share of time left defined: 1 of 1 wins, 0 of
             // 1 does not.
             t.LevelTime(0, 1);
             t.LevelEnd();
         },
         {11}},
        {"a time limit of 0 with no time left",
         [](TrophiesTest& t) {
             t.At(kNormal, 2, 1);
             t.LevelTime(0, 0);
             t.LevelEnd();
         },
         {}},
        {"chapter 2 without a running level",
         [](TrophiesTest& t) {
             t.At(kNormal, 2, 1);
             t.LevelEnd();
         },
         {}},
        {"nineteen completed levels",
         [](TrophiesTest& t) {
             t.At(kNormal, 2, 1);
             for (int i = 0; i < 19; ++i) t.LevelEnd();
         },
         {}},
        {"twenty completed levels with a failed one between them",
         [](TrophiesTest& t) {
             t.At(kExpert, 2, 1);
             for (int i = 0; i < 10; ++i) t.LevelEnd();
             // Despite the counter's name, a failed level between the two tens does not set it
             // back, so 10 + 10 gives trophy 13.
             t.T().FailedLevel();
             for (int i = 0; i < 10; ++i) t.LevelEnd();
         },
         {13}},
        {"twenty completed levels in relaxed mode",
         [](TrophiesTest& t) {
             t.At(kRelaxed, 2, 1);
             for (int i = 0; i < 20; ++i) t.LevelEnd();
         },
         {}},
        {"twenty level ends while the clock's failure flag is up",
         [](TrophiesTest& t) {
             t.At(kNormal, 2, 1);
             t.farm->failedLevel = 1;
             for (int i = 0; i < 20; ++i) t.LevelEnd();
         },
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.situation);
        NewPlayer();
        row.run(*this);
        EXPECT_EQ(Won(), row.won);
        // The flag has to go up exactly when a row wins something, since it tells the game that
        // there is a new trophy to show.
        EXPECT_EQ(T().checkNewTrophies, row.won.empty() ? 0 : 1);
        // Slot 0 exists so that trophy numbers can serve as indexes; no event may write to it.
        EXPECT_EQ(record->TrophiesList[0], 0);
    }
}

// The counters filter at the moment of the event, not when a trophy is judged. An event in the
// wrong mode or chapter is lost, and changing the mode later does not bring it in.
TEST_F(TrophiesTest, EachCounterCountsOnlyInItsModeOrChapter) {
    for (int mode : {kRelaxed, kNormal, kExpert, kFree, kExtra}) {
        SCOPED_TRACE(mode);
        NewPlayer();
        At(mode, 3, 1);
        T().FailedLevel();
        T().UsedMagicSpell();
        EXPECT_EQ(T().numFailedOrdersInThisGame, mode == kExpert ? 1 : 0);
        EXPECT_EQ(T().numMagicSpellsUsed, mode == kRelaxed ? 1 : 0);
    }
    for (int chapter : {0, 1, 2, 3, 4, 8}) {
        SCOPED_TRACE(chapter);
        NewPlayer();
        At(kExpert, chapter, 2);
        T().PlantDestroyedByRodent();
        EXPECT_EQ(T().numPlantsDestroyedByRodents, chapter == 3 ? 1 : 0);
    }
    // Without a player nothing has a mode or a chapter.
    currentProfile.reset();
    // Not attached to a record; with currentProfile empty, the three methods have to return
    // without reading a mode or chapter.
    TTrophies loose;
    loose.FailedLevel();
    loose.UsedMagicSpell();
    loose.PlantDestroyedByRodent();
    EXPECT_EQ(loose.numFailedOrdersInThisGame + loose.numMagicSpellsUsed +
                  loose.numPlantsDestroyedByRodents,
              0);
}

TEST_F(TrophiesTest, TheLevelEndCheckRunsItsStepsInOrder) {
    auto recording = std::make_shared<RecordingTrophies>();
    // The swap has to come before LevelEnd, which reaches the object through the record.
    record->trophies = recording;
    At(kNormal, 2, 5);
    LevelEnd();
    // Nothing is won at chapter 2 level 5 in normal mode, yet each flag is asked for. The first 2
    // belongs to the expert check. The closing 1, 2 is the all-won check: trophy 1 is not won yet,
    // then trophy 2 is found missing and the search ends.
    const std::vector<int> asked = {5, 9, 13, 6, 2, 7, 8, 11, 1, 2};
    EXPECT_EQ(recording->asked, asked) << "the all-won check stops at the first missing one";

    // The points come before trophy 5, the completed order before trophy 13, the
    // all-won check after every other trophy, and the rodent count is cleared last.
    NewPlayer();
    WinAllBut(8);
    record->TrophiesList[5] = 0;
    record->TrophiesList[13] = 0;
    // One point and one level short of their trophies, so 5 and 13 can be won in this check only
    // if the payment and the level are counted before the flags are judged.
    T().totalPointsEarned = 999999;
    T().numCompletedOrdersInARow = 19;
    At(kNormal, 3, 5);
    // One lost plant withholds trophy 8 at chapter 3 level 5, which in turn withholds trophy 1.
    T().numPlantsDestroyedByRodents = 1;
    LevelEnd(1);
    EXPECT_EQ(Won(), (std::set<int>{2, 3, 4, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 5}));
    // Cleared after trophy 8 was judged. Clearing it earlier would have handed out trophy 8 in
    // this same check.
    EXPECT_EQ(T().numPlantsDestroyedByRodents, 0);
    LevelEnd();
    EXPECT_EQ(Won().count(8), 1u) << "the next fifth level finds the count cleared";
    EXPECT_EQ(Won().count(1), 1u) << "and trophy 1 follows in that same check";
}

TEST_F(TrophiesTest, TrophyOneComesWithTheLastOfTheOthersOnlyInACheck) {
    // The fifteenth won in a level-end check brings trophy 1 in the same check.
    WinAllBut(9);
    // Completing chapter 1 level 3 wins trophy 9, the one left out, and the all-won check at the
    // end of the same call then finds nothing missing.
    At(kRelaxed, 1, 3);
    LevelEnd();
    EXPECT_EQ(record->TrophiesList[9], 1);
    EXPECT_EQ(record->TrophiesList[1], 1);

    // Won by a delivery, it waits for the next level-end check ...
    NewPlayer();
    WinAllBut(3);
    // Ten flowers win trophy 3 from within HarvestedItem, which does not run the all-won check, so
    // trophy 1 stays open although the other fifteen are won.
    Deliver(kFlowers, 10);
    EXPECT_EQ(record->TrophiesList[3], 1);
    EXPECT_EQ(record->TrophiesList[1], 0);
    LevelEnd();
    EXPECT_EQ(record->TrophiesList[1], 1);

    // ... or for the trophy room, which asks directly.
    NewPlayer();
    WinAllBut(15);
    for (int i = 0; i < 20; ++i) T().GotEggs();
    EXPECT_EQ(record->TrophiesList[1], 0);
    T().CheckObtainedAll();
    EXPECT_EQ(record->TrophiesList[1], 1);

    // With one missing there is no trophy 1, and a won one is left as it is.
    NewPlayer();
    WinAllBut(16);
    T().CheckObtainedAll();
    EXPECT_EQ(record->TrophiesList[1], 0);
    // Fills in trophy 16 as well, so the check below stops because trophy 1 is already won and not
    // because another is missing.
    WinAllBut(0);
    record->TrophiesList[1] = 2;
    T().checkNewTrophies = 0;
    T().CheckObtainedAll();
    EXPECT_EQ(record->TrophiesList[1], 2);
    EXPECT_EQ(T().checkNewTrophies, 0);
}

TEST_F(TrophiesTest, AWonTrophyIsNeverWonAgain) {
    // Revealed by the trophy room (2) or not yet (1): neither is set back to 1, and
    // neither raises the flag again.
    for (int value : {1, 2}) {
        SCOPED_TRACE(value);
        NewPlayer();
        // Every flag starts out as won, then the events below meet the conditions of most trophies
        // again: 25 ice creams for 3, 4 and 10, the eggs for 15, the bonus round for 12 and 14,
        // and twenty expert finales for 2, 6 and 13.
        WinAllBut(0);
        record->TrophiesList[1] = value;
        for (int n = 2; n <= 16; ++n) record->TrophiesList[size_t(n)] = value;
        Deliver(kIceCream, 25);
        // One below the largest total, so the flower also runs into the upper limit while trophy 5
        // is already won.
        T().totalPointsEarned = kMax - 1;
        Deliver(kFlowers, 1);
        for (int i = 0; i < 25; ++i) T().GotEggs();
        for (int i = 0; i < 200; ++i) T().BigItemCreated();
        T().FinishedBonusRound(20000, 1);
        T().FinishedBonusSale(20000);
        At(kExpert, 8, 5);
        for (int i = 0; i < 20; ++i) LevelEnd();
        for (int n = 1; n <= 16; ++n) EXPECT_EQ(record->TrophiesList[size_t(n)], value) << n;
        EXPECT_EQ(T().checkNewTrophies, 0);
    }
}

TEST_F(TrophiesTest, EggsStopCountingOnceTrophy15IsWon) {
    // The twentieth egg wins trophy 15 and the last five are ignored, so the count rests at 20 and
    // not 25.
    for (int i = 0; i < 25; ++i) T().GotEggs();
    EXPECT_EQ(T().numEggsWithoutBeingPecked, 20);
    NewPlayer();
    // A trophy that is already revealed stops the count from the first egg on.
    record->TrophiesList[15] = 2;
    T().GotEggs();
    EXPECT_EQ(T().numEggsWithoutBeingPecked, 0);
}

TEST_F(TrophiesTest, AResumedCheckAddsNoPointsNorOrderButRunsTheRest) {
    At(kNormal, 1, 3);
    T().numCompletedOrdersInARow = 20;
    T().totalPointsEarned = 500;
    // The 1 marks a resumed check. Adding 999999 to 500 would have won trophy 5, so its absence
    // below confirms that the payment was skipped. Trophy 13 still comes, because the stored count
    // of 20 is judged without being raised.
    T().CheckForNewTrophiesAfterLevel(999999, 1);
    EXPECT_EQ(T().totalPointsEarned, 500);
    EXPECT_EQ(T().numCompletedOrdersInARow, 20);
    EXPECT_EQ(Won(), (std::set<int>{9, 13}));

    NewPlayer();
    At(kNormal, 4, 5);
    T().numPlantsDestroyedByRodents = 2;
    LevelTime(100, 100);
    T().CheckForNewTrophiesAfterLevel(700, 1);
    EXPECT_EQ(Won(), std::set<int>{11});
    // Clearing the rodent count is part of the steps that a resumed check still runs.
    EXPECT_EQ(T().numPlantsDestroyedByRodents, 0);
    EXPECT_EQ(T().numCompletedOrdersInARow, 0);

    // Not resumed, the payment and the order count.
    T().CheckForNewTrophiesAfterLevel(700, 0);
    EXPECT_EQ(T().totalPointsEarned, 700);
    EXPECT_EQ(T().numCompletedOrdersInARow, 1);
}

TEST_F(TrophiesTest, TheRodentCountIsClearedAfterAnyFifthLevel) {
    const struct {
        int mode, chapter, level, failed;
        // The count expected after the level end; each case starts with 3.
        int32_t left;
    } cases[] = {
        {kNormal, 2, 5, 0, 0}, {kRelaxed, 7, 5, 0, 0}, {kExpert, 3, 5, 1, 0},
        {kNormal, 3, 4, 0, 3}, {kNormal, 3, 1, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chapter << "." << c.level);
        NewPlayer();
        At(c.mode, c.chapter, c.level);
        farm->failedLevel = c.failed;
        T().numPlantsDestroyedByRodents = 3;
        LevelEnd();
        EXPECT_EQ(T().numPlantsDestroyedByRodents, c.left);
    }
}

TEST_F(TrophiesTest, AFreeModeQuestCountsLikeALevel) {
    // A quest is played at chapter 0 level 0, so no chapter trophy can match. Twenty payments of
    // 2500 make 50000 points, and the twenty completions give trophy 13.
    At(kFree, 0, 0);
    for (int i = 0; i < 20; ++i) T().CheckForNewTrophiesAfterLevel(2500, 0);
    EXPECT_EQ(T().totalPointsEarned, 50000);
    EXPECT_EQ(Won(), std::set<int>{13});
}

TEST_F(TrophiesTest, ADeliveryAsksThePriceListWithItsOwnQuestFlag) {
    // The second argument is handed on as checkSideQuest and skipSideQuest stays 0. Code 111 is
    // the big version of product 11 and brings 1000.
    T().HarvestedItem(8, 1);
    T().HarvestedItem(111, 0);
    const std::vector<std::tuple<int, int, int>> asked = {{8, 1, 0}, {111, 0, 0}};
    EXPECT_EQ(farm->asked, asked);
    EXPECT_EQ(T().totalPointsEarned, 130 + 1000);

    // Without a play controller there is no price to ask for.
    gameplay->farmplay.reset();
    T().HarvestedItem(8, 0);
    EXPECT_EQ(T().totalPointsEarned, 1130);
    EXPECT_EQ(T().lastItem, 8);
}

TEST_F(TrophiesTest, CountersStopAtTheirLargestValue) {
    struct Row {
        const char* op;
        // A pointer to member lets one loop preset and check whichever counter the row names.
        int32_t TTrophies::*counter;
        std::function<void(TrophiesTest&)> run;
    };
    const Row rows[] = {
        {"delivery", &TTrophies::totalPointsEarned,
         [](TrophiesTest& t) { t.Deliver(11 + kBig, 1); }},
        {"bonus round", &TTrophies::totalPointsEarned,
         [](TrophiesTest& t) { t.T().FinishedBonusRound(std::numeric_limits<int>::max(), 0); }},
        {"level end", &TTrophies::totalPointsEarned,
         [](TrophiesTest& t) { t.LevelEnd(std::numeric_limits<int>::max()); }},
        {"same good", &TTrophies::lastItemCount,
         [](TrophiesTest& t) {
             // The last product has to match, or the delivery would start a new run and replace
             // the preset count instead of trying to raise it.
             t.T().lastItem = kEggs;
             t.Deliver(kEggs, 1);
         }},
        {"ice cream", &TTrophies::numIceCreamsInARow,
         [](TrophiesTest& t) { t.Deliver(kIceCream, 1); }},
        {"big good", &TTrophies::numBigItemsMade, [](TrophiesTest& t) { t.T().BigItemCreated(); }},
        {"eggs", &TTrophies::numEggsWithoutBeingPecked,
         [](TrophiesTest& t) {
             t.record->TrophiesList[15] = 0;
             // GotEggs counts while trophy 15 is open, so the flag is kept at 0 here to make the
             // call reach the addition.
             t.T().numEggsWithoutBeingPecked = kMax;
             t.T().GotEggs();
         }},
        {"completed level", &TTrophies::numCompletedOrdersInARow,
         [](TrophiesTest& t) { t.LevelEnd(); }},
        {"expert failure", &TTrophies::numFailedOrdersInThisGame,
         [](TrophiesTest& t) {
             // The row moves to expert mode because the loop's normal mode would ignore the
             // failure, and the counter would then stay at its limit without being tested. The
             // spell and rodent rows move for the same reason.
             t.At(kExpert, 2, 1);
             t.T().FailedLevel();
         }},
        {"relaxed spell", &TTrophies::numMagicSpellsUsed,
         [](TrophiesTest& t) {
             t.At(kRelaxed, 2, 1);
             t.T().UsedMagicSpell();
         }},
        {"rodent", &TTrophies::numPlantsDestroyedByRodents,
         [](TrophiesTest& t) {
             t.At(kNormal, 3, 1);
             t.T().PlantDestroyedByRodent();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.op);
        NewPlayer();
        At(kNormal, 2, 1);
        // Set after NewPlayer and At and before the event, so the event's own addition is what
        // meets the limit.
        T().*row.counter = kMax;
        row.run(*this);
        EXPECT_EQ(T().*row.counter, kMax);
    }

    // A negative payment cannot wrap the total the other way either.
    T().totalPointsEarned = std::numeric_limits<int32_t>::min();
    LevelEnd(-1);
    EXPECT_EQ(T().totalPointsEarned, std::numeric_limits<int32_t>::min());
}

TEST_F(TrophiesTest, AForgedPlayerFileAtTheLargestTotalStaysThere) {
    // Lays out the stream as three leading numbers, 27 values (the 17 trophy slots and ten more)
    // and 18 counters. The total is the counter at index 5, the same place the scripted run below
    // finds it in.
    std::string bytes = Le32(0) + Le32(0) + Le32(0);
    for (int i = 0; i < 27; ++i) bytes += Le32(0);
    for (int i = 0; i < 18; ++i) bytes += Le32(i == 5 ? kMax : 0);
    ASSERT_EQ(LoadProfileGameData(*camptest::StreamOf(bytes)), 1);
    ASSERT_EQ(T().totalPointsEarned, kMax);
    // Adding 200 to the largest value would wrap to a negative total and lose trophy 5. Held at
    // the limit, the total still passes a million.
    Deliver(kEggs, 1);
    EXPECT_EQ(T().totalPointsEarned, kMax);
    EXPECT_EQ(Won(), std::set<int>{5});
}

TEST_F(TrophiesTest, TrophyNumbersOutsideOneToSixteenAnswerNothing) {
    // Slot 0 is filled on purpose: GetTrophy(0) has to answer 0 because the number is out of
    // range, not because the slot happens to be empty.
    record->TrophiesList[0] = 1;
    for (int n :
         {0, -1, 17, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(T().GetTrophy(n), 0);
        T().SetTrophy(n, 1);
        EXPECT_EQ(T().checkNewTrophies, 0);
    }
    EXPECT_EQ(record->TrophiesList[0], 1);
    EXPECT_EQ(Won(), std::set<int>{});

    // Within the range: only value 1 raises the flag.
    T().SetTrophy(16, 2);
    EXPECT_EQ(T().GetTrophy(16), 2);
    EXPECT_EQ(T().checkNewTrophies, 0);
    T().SetTrophy(1, 1);
    EXPECT_EQ(T().GetTrophy(1), 1);
    EXPECT_EQ(T().checkNewTrophies, 1);

    // Without a player there are no flags to read or write.
    currentProfile.reset();
    TTrophies loose;
    EXPECT_EQ(loose.GetTrophy(1), 0);
    loose.SetTrophy(2, 1);
    EXPECT_EQ(loose.checkNewTrophies, 0);
}

TEST_F(TrophiesTest, AScriptedRunInThePlayerFile) {
    const fs::path folder = dir.path() / "profiles";
    fs::create_directories(folder);
    Game->ProfilePath = dir.P("profiles/");
    // Opens the file anew at each call, so the second read sees what the second save wrote. Binary
    // mode keeps the bytes unchanged on every platform.
    const auto read = [&folder] {
        std::ifstream in(folder / "Abc.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    At(kExpert, 1, 3);
    Deliver(kFlowers, 10);
    T().GotEggs();
    farm->failedLevel = 1;  // the clock ran out ...
    // Expert mode counts the failure, and the count has to remain in the file after the replay
    // succeeds.
    T().FailedLevel();
    farm->failedLevel = 0;  // ... and the replay is won
    T().CheckForNewTrophiesAfterLevel(1500, 0);

    ASSERT_EQ(SaveProfile(), 1);
    const std::string bytes = read();
    // The trophy slots start at byte 22 and take 17 * 4 = 68 bytes, ten more numbers run from 90
    // to 130, and the 18 counters end at 202. Four further bytes close the file.
    ASSERT_EQ(bytes.size(), 206u);
    for (int n = 0; n < 17; ++n) {
        // Trophy 3 came from the ten flowers and trophy 9 from completing chapter 1 level 3.
        EXPECT_EQ(IntAt(bytes, 22 + 4 * size_t(n)), n == 3 || n == 9 ? 1 : 0) << "trophy " << n;
    }
    for (size_t offset = 90; offset < 130; offset += 4) EXPECT_EQ(IntAt(bytes, offset), 0);
    const int32_t counters[18] = {
        kFlowers, 10, 0, 0, 1, 10 * 20 + 1500,
        1,  // goods stored for the sale follow
        0,        0,  0, 0, 0, 0,
        0,  // ... and stay 0
        1,        0,  0, 1,
    };
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(IntAt(bytes, 130 + 4 * size_t(i)), counters[i]) << "counter " << i;
    }
    // Offsets follow from the index: counter 5 is at 130 + 4 * 5 = 150, counter 14 at 186 and
    // counter 17 at 198. Moving a counter would make existing player files load into the wrong
    // fields.
    EXPECT_EQ(IntAt(bytes, 150), 1700) << "totalPointsEarned";
    EXPECT_EQ(IntAt(bytes, 186), 1) << "numFailedOrdersInThisGame";
    EXPECT_EQ(IntAt(bytes, 198), 1) << "checkNewTrophies is kept with the rest";

    // Loaded by a new record and saved again: the same bytes. (The load prepares the
    // shell's level windows and shop, whose button pictures and sounds this test does not
    // have.)
    gameplay->DizeShop.reset();
    gameplay->RoundStartWindow.reset();
    gameplay->RoundEndWindow.reset();
    gameplay->RoundFailedWindow.reset();
    gameplay->CustomerListWindow.reset();
    // A new profile and record hold none of the run's values, so what the second save writes has
    // to come from the file.
    currentProfile = QMProfile::Create(u"Abc");
    currentProfile->savedata = TSaveData::Create();
    ASSERT_EQ(LoadProfile(), 1);
    EXPECT_EQ(currentProfile->savedata->trophies->checkNewTrophies, 1);
    EXPECT_EQ(currentProfile->savedata->TrophiesList[9], 1);
    ASSERT_EQ(SaveProfile(), 1);
    EXPECT_EQ(read(), bytes);
}

}  // namespace

// The farm reaches the player's trophies through the play shell: a good at the barn and
// a peck count for the current player, and with no player nothing happens.
TEST_F(TrophiesTest, TheFarmReportsThroughThePlayShell) {
    // The calls below go through this global, so its absence has to end the test here.
    ASSERT_TRUE(TPlayShell::Current);
    TPlayShell::Current->TrophiesHarvestedItem(8, 0);
    EXPECT_EQ(T().lastItem, 8);
    EXPECT_EQ(T().lastItemCount, 1);
    T().GotEggs();
    // The peck falls between two eggs, so the count ends at 1; without reaching the current
    // player's trophies it would be 2.
    TPlayShell::Current->WasPecked();
    T().GotEggs();
    EXPECT_EQ(T().numEggsWithoutBeingPecked, 1);

    // The shell looks up the current player at each call, and with none it has to answer 0 instead
    // of following an empty pointer.
    currentProfile.reset();
    EXPECT_EQ(TPlayShell::Current->TrophiesHarvestedItem(8, 0), 0);
    EXPECT_EQ(TPlayShell::Current->WasPecked(), 0);
}
