// The bonus sale between two chapters, tick by tick on the level screen's fixture: the
// stock put out on the stall, buyers served by a click on their ball, the round's end on
// time or sold out, the count-up, the trophies of a round and the close that pays the
// takings and moves the campaign on, through the trophy room after a new trophy.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "campaign/trophies.h"
#include "framework/channels.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "frontend/bonus_game_screen.h"
#include "level_fixture.h"
#include "platform/core/string_util.h"
#include "studio/profile.h"
#include "studio/startup_globals.h"

namespace bartest {
// Declared by hand, with no header for it; the fixture below gives its result to the star and
// trophy effects, and the count-up test relies on the star to see a live effect at a row.
plat::EffectPtr EmittingTrail();
}  // namespace bartest

namespace leveltest {
namespace {

using Stock = std::array<int, TBonusGame::kKinds>;
// Ten of each of the eight kinds. Ten is also the most the stall shows of one kind: a stock of 12
// puts out 10 and leaves 2 for the next round.
constexpr Stock kFullStall = {10, 10, 10, 10, 10, 10, 10, 10};

// Drives the sale through the real screen object. The tests read the game's own state between
// ticks, so helpers such as Sale() return references and not copies, and a test may also write to
// that state to reach a moment quickly.
class BonusGameTest : public LevelTest {
protected:
    // The base fixture goes first because the rest uses what it sets up, such as the sound list.
    // The button pictures and sounds are in place before the screen is made, and each sound is
    // handed to Sound() with its folder before Load asks for it by its bare name.
    void SetUp() override {
        LevelTest::SetUp();
        ButtonPictures("start", 150, 54);
        ButtonPictures("continuesmall", 120, 54);
        for (const char16_t* s : kSounds) {
            Sound("sound/" + plat::ToUtf8(s));
            sounds->Load(s, 1.0f, 1.0f, u"", 0);
        }
        // Set before the profile is created, because the tests go straight through savedata to the
        // trophies without a null check.
        QMProfile::NewSaveData = [] { return TSaveData::Create(); };
        currentProfile = QMProfile::Create(u"Ada");
        BonusGameScreen = std::make_shared<TBonusGameScreen>();
        ParticleEffects.star = bartest::EmittingTrail();
        ParticleEffects.trophy = bartest::EmittingTrail();
    }
    // Undoes the globals set above, so that no effect, hook or screen of this test reaches the
    // next one. The base fixture goes last, after the screen has been released.
    void TearDown() override {
        ParticleEffects = {};
        QMProfile::NewSaveData = nullptr;
        BonusGameScreen.reset();
        LevelTest::TearDown();
    }

    // A name checked with Plays() has to stand in this list, or the check sees -1.
    static constexpr const char16_t* kSounds[] = {
        u"bonuscrowd", u"bonussale", u"bonusover", u"applause",  u"windowland",  u"statsscreen",
        u"points1",    u"points2",   u"timer",     u"rounddone", u"roundfailed", u"revealtrophy"};

    // Gives -1 for a sound that was not loaded, so that a misspelt name cannot pass a check for 0
    // plays.
    int Plays(const char16_t* name) const {
        const auto sound = sounds->Find(name);
        return sound ? audio->Plays(sound->sound) : -1;
    }
    TTrophies& Trophies() { return *currentProfile->savedata->trophies; }
    // Looked up again at each call, so a test that enters several sales does not hold on to an
    // earlier game.
    TBonusGame& Sale() { return *BonusGameScreen->BonusGame; }

    // Sale n entered from the campaign with that stock, its fade-in over.
    void Enter(int n, const Stock& stock) {
        // The stock has to be in the campaign's progress before the sale is entered, as the sale
        // fills its stall from there.
        progress->BonusGameStock = stock;
        BonusGameScreen->Init(n);
        BonusGameScreen->Load();
        BonusGameScreen->Start();
        // The fade is ended by hand so that the test's first tick already belongs to the sale.
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
    }
    // The condition is tested before each tick, so one that already holds costs no tick. The
    // default cap is 24000 ticks, two minutes at 200 ticks a second; at the cap the result is
    // false and the caller's ASSERT_TRUE fails instead of the test hanging.
    bool TicksUntil(const std::function<bool()>& done, int cap = 200 * 120) {
        for (int i = 0; i < cap && !done(); ++i) LevelTick();
        return done();
    }
    // Waits for the window to come to rest, since a button that is still moving is no fixed target
    // for a click. A failed ASSERT here leaves this helper but not the test that called it.
    void PressWindowButton(const char16_t* name) {
        ASSERT_TRUE(TicksUntil([&] { return Sale().WindowAtRest == 1; }));
        ClickButton(Sale().Menu, name);
        LevelTick();
        LevelTick();
    }
    // Checks the state on both sides of the click, so a round that was not ready and a button that
    // did nothing fail at different lines.
    void StartRound() {
        ASSERT_EQ(Sale().state, TBonusGame::StateRoundStart);
        PressWindowButton(u"start");
        ASSERT_EQ(Sale().state, TBonusGame::StatePlaying);
    }
    // Gives the lowest place with a waiting buyer, or -1. PlaceTaken is asked first, so the state
    // of a buyer at a free place is not considered.
    int WaitingPlace() {
        for (int p = 0; p < TBonusGame::kPlaces; ++p) {
            if (Sale().PlaceTaken[size_t(p)] &&
                Sale().Buyers[size_t(p)].state == TBonusBuyer::Waiting)
                return p;
        }
        return -1;
    }
    // Press and release go into separate ticks, so the sale sees the button held for one tick. The
    // coordinates are cut to whole pixels, which moves the point by less than one pixel.
    void ClickAt(float x, float y) {
        MoveMouse(int(x), int(y));
        Push(plat::EventId::MouseDown, 1, int(x), int(y));
        LevelTick();
        Push(plat::EventId::MouseUp, 1, int(x), int(y));
        LevelTick();
    }
    // A player who serves each buyer once it has waited that long, until the round ends.
    void PlayRound(int delayMs) {
        // The buyer's counter runs in ticks, so the delay is converted once here. A delay of 0
        // serves a buyer as soon as it is seen waiting.
        const float delay = TBonusGame::MsTicks(delayMs);
        // The loop has no cap of its own: it ends because the round runs out of time or goods.
        // When a Sell empties the stall the state changes inside the inner loop; a Sell for a
        // later place then returns 0, and one more tick runs before this condition is tested
        // again.
        while (Sale().state == TBonusGame::StatePlaying) {
            for (int p = 0; p < TBonusGame::kPlaces; ++p) {
                const TBonusBuyer& b = Sale().Buyers[size_t(p)];
                if (Sale().PlaceTaken[size_t(p)] && b.state == TBonusBuyer::Waiting &&
                    b.counter >= delay)
                    Sale().Sell(p);
            }
            LevelTick();
        }
    }
    // The round's banner and count-up passed; the result window's button pressed.
    void FinishRound() {
        // First the banner has to give way to the result window, then the rows have to finish
        // counting; the button is pressed after both.
        ASSERT_TRUE(TicksUntil([&] { return Sale().state == TBonusGame::StateResult; }));
        ASSERT_TRUE(TicksUntil([&] { return Sale().CountedUp == 1; }));
        PressWindowButton(u"continuesmall");
    }
    // What a close leaves behind, whichever way it came about. The destination is compared as the
    // same object. The stock is all zero even when goods were left: the Escape test sells one of
    // nine units and still ends with none.
    void ExpectClosedTowards(const std::shared_ptr<TScreen>& destination) {
        EXPECT_EQ(Sale().state, TBonusGame::StateClosed);
        EXPECT_EQ(Game->DestinationTScreen, destination);
        EXPECT_EQ(Game->GameFade->Out, 1);
        EXPECT_EQ(progress->BonusGameStock, Stock{});
        EXPECT_EQ(currentProfile->savedata->hasUnsavedGameplay, 1);
    }
};

TEST_F(BonusGameTest, TheStallShowsTheStockAndAClickOnABallSellsOneUnit) {
    progress->Score = 1000;
    Enter(1, {4, 0, 0, 0, 0, 2, 0, 6});
    // Supplies is what lies on the stall and Stock what is held back for later rounds. None of
    // these counts is above ten, so all of it goes out and nothing is held back.
    EXPECT_EQ(Sale().Supplies, (Stock{4, 0, 0, 0, 0, 2, 0, 6}));
    EXPECT_EQ(Sale().Stock, Stock{});
    EXPECT_EQ(Sale().allSuppliesAreFull, 0);
    EXPECT_EQ(Plays(u"bonuscrowd"), 1);
    // The campaign's stock stays until the close: a game quit now resumes at the sale.
    EXPECT_EQ(progress->BonusGameStock, (Stock{4, 0, 0, 0, 0, 2, 0, 6}));
    EXPECT_EQ(Plays(u"windowland"), 0);
    StartRound();
    EXPECT_EQ(Plays(u"windowland"), 1);

    ASSERT_TRUE(TicksUntil([&] { return WaitingPlace() >= 0; }));
    const int place = WaitingPlace();
    const int kind = Sale().Buyers[size_t(place)].kind;
    EXPECT_TRUE(kind == 0 || kind == 5 || kind == 7) << "only goods on the stall are asked for";
    float x = 0, y = 0;
    Sale().BallCentre(place, x, y);
    // Three pixels beyond the radius stay outside the ball even after the cut to whole pixels. The
    // next click is 5 across and 5 up, about 7 pixels from the centre.
    ClickAt(x + TBonusGame::kBallRadius + 3, y);
    EXPECT_EQ(Sale().UnitsSold, 0) << "beside the ball";
    ClickAt(x + 5, y - 5);
    EXPECT_EQ(Sale().UnitsSold, 1);
    EXPECT_EQ(Plays(u"bonussale"), 1);
    EXPECT_EQ(Sale().Buyers[size_t(place)].state, TBonusBuyer::Happy);
    // The expected sum is the price and a quarter of it, rounded down: 130 + 32 = 162 for kind 0,
    // 460 + 115 = 575 for kind 5, 150 + 37 = 187 for kind 7. Which of them applies depends on what
    // the buyer asked for.
    const int price = TBonusGame::UnitPrice(kind);
    EXPECT_EQ(Sale().RoundScoreSum, price + TBonusGame::QuickSaleBonus(kind))
        << "served at once: a quick sale";
    const Stock start = {4, 0, 0, 0, 0, 2, 0, 6};
    EXPECT_EQ(Sale().Supplies[size_t(kind)], start[size_t(kind)] - 1);
    EXPECT_EQ(progress->Score, 1000) << "paid at the close";
}

TEST_F(BonusGameTest, PricesAndTheRoundsTableByNumber) {
    const int prices[TBonusGame::kKinds] = {130, 200, 170, 220, 240, 460, 100, 150};
    for (int k = 0; k < TBonusGame::kKinds; ++k) {
        EXPECT_EQ(TBonusGame::UnitPrice(k), prices[k]) << k;
        // Whole-number division drops the remainder, so 130 gives 32, 170 gives 42 and 150 gives
        // 37.
        EXPECT_EQ(TBonusGame::QuickSaleBonus(k), prices[k] / 4) << k;
    }
    // A kind on either side of the range 0 to 7 has a price of 0 and does not read outside the
    // table.
    EXPECT_EQ(TBonusGame::UnitPrice(-1), 0);
    EXPECT_EQ(TBonusGame::UnitPrice(8), 0);
    // A broken campaign list plays the nearest row.
    const std::pair<int, int> rows[] = {{-3, 1}, {0, 1}, {1, 1}, {4, 4}, {7, 7}, {8, 7}, {99, 7}};
    // Sales are numbered from 1 and rows from 0. Comparing addresses proves that the very row of
    // the table comes back, not one with equal values.
    for (auto [n, row] : rows) EXPECT_EQ(&BonusRoundsFor(n), &kBonusRounds[size_t(row - 1)]) << n;
    // A broken game file: a negative count is nothing.
    Enter(2, {-5, 3, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Sale().Supplies, (Stock{0, 3, 0, 0, 0, 0, 0, 0}));
}

TEST_F(BonusGameTest, TheDesignDocumentHoldsTheRoundsTable) {
    // Binary mode keeps the line ends as they are stored. The begin marker includes its line feed,
    // so a document with carriage returns there would not be matched.
    std::ifstream in(BWD_SOURCE_DIR "/docs/bonus-game.md", std::ios::binary);
    std::stringstream doc;
    doc << in.rdbuf();
    std::string table =
        "| sale | rounds | seconds a round | buyers at once | patience (ms) |\n"
        "|---|---|---|---|---|\n";
    // The expected text is built from the table the game plays by, so a change to kBonusRounds
    // fails here until the document has the same row, spaces included.
    for (size_t i = 0; i < kBonusRounds.size(); ++i) {
        const TBonusRounds& r = kBonusRounds[i];
        table += "| " + std::to_string(i + 1) + " | " + std::to_string(r.rounds) + " | " +
                 std::to_string(r.seconds) + " | " + std::to_string(r.buyers) + " | " +
                 std::to_string(r.patienceMs) + " |\n";
    }
    const std::string text = doc.str();
    const std::string begin = "<!-- bonus rounds: begin -->\n", end = "<!-- bonus rounds: end -->";
    const size_t from = text.find(begin), to = text.find(end);
    // Guards the substr below. The two markers cannot overlap, so with from before to the length
    // cannot drop below zero and wrap round.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    EXPECT_EQ(text.substr(from + begin.size(), to - from - begin.size()), table);
}

TEST_F(BonusGameTest, BuyersAskOnlyForWhatCanBeServed) {
    // One unit on the stall and three places: one buyer at a time wants it.
    Enter(1, {0, 0, 0, 0, 0, 0, 1, 0});
    StartRound();
    int mostAtOnce = 0;
    // Ten seconds at most, long enough to see one buyer follow another.
    for (int i = 0; i < 200 * 10 && Sale().state == TBonusGame::StatePlaying; ++i) {
        LevelTick();
        int asking = 0;
        for (int p = 0; p < TBonusGame::kPlaces; ++p) {
            const TBonusBuyer& b = Sale().Buyers[size_t(p)];
            if (Sale().PlaceTaken[size_t(p)] &&
                (b.state == TBonusBuyer::Arriving || b.state == TBonusBuyer::Waiting)) {
                // A buyer still walking up counts too, because it already has a claim on the unit;
                // counting the waiting ones alone would miss two buyers on their way for the same
                // one.
                ++asking;
                EXPECT_EQ(b.kind, 6);
            }
        }
        mostAtOnce = std::max(mostAtOnce, asking);
    }
    // Exactly 1: a 2 would mean the unit was promised twice, a 0 that nobody came.
    EXPECT_EQ(mostAtOnce, 1);
    // The first buyer's patience ran out meanwhile; the next one is served.
    ASSERT_TRUE(TicksUntil([&] { return WaitingPlace() >= 0; }));
    EXPECT_EQ(Sale().Sell(WaitingPlace()), 1);
    // Emptied: the round ends sold out at once, and nothing more sells.
    EXPECT_EQ(Sale().state, TBonusGame::StateRoundOver);
    EXPECT_EQ(Sale().SoldOut, 1);
    EXPECT_EQ(Plays(u"applause"), 1);
    // Sell checks for itself whether the round is running, so a late call returns 0 and sells
    // nothing.
    EXPECT_EQ(Sale().Sell(0), 0);
}

TEST_F(BonusGameTest, TimeUpOnTheLastTickKeepsItsSaleAndCountsUpWithStarsAndChimes) {
    Enter(3, {0, 0, 0, 0, 0, 5, 0, 0});
    StartRound();
    ASSERT_TRUE(TicksUntil([&] { return WaitingPlace() >= 0; }));
    const int place = WaitingPlace();
    // Let the quick sale pass, then sell in the round's very last tick.
    Sale().Buyers[size_t(place)].counter = TBonusGame::MsTicks(TBonusGame::kQuickSaleMs) + 1;
    // One tick takes this to 0.5 and the round goes on; the next takes it below zero and ends it.
    // The click is queued between the two, so it is handled in the very tick in which time runs
    // out.
    Sale().RoundTicksLeft = 1.5f;
    LevelTick();
    ASSERT_EQ(Sale().state, TBonusGame::StatePlaying);
    float x = 0, y = 0;
    Sale().BallCentre(place, x, y);
    MoveMouse(int(x), int(y));
    Push(plat::EventId::MouseDown, 1, int(x), int(y));
    LevelTick();
    EXPECT_EQ(Sale().state, TBonusGame::StateRoundOver);
    EXPECT_EQ(Sale().SoldOut, 0);
    EXPECT_EQ(Sale().UnitsSold, 1);
    EXPECT_EQ(Sale().RoundScoreSum, 460) << "no quick-sale bonus";
    EXPECT_EQ(Plays(u"bonusover"), 1);
    // Releases the button so that the clicks later in the test do not start with it held down.
    Push(plat::EventId::MouseUp, 1, int(x), int(y));

    // The count-up: "statsscreen" loops while the rows count, a star and a chime each.
    ASSERT_TRUE(TicksUntil([&] { return Sale().state == TBonusGame::StateResult; }));
    // Once the count stands at the second row, the first is done: hence one chime so far.
    ASSERT_TRUE(TicksUntil([&] { return Sale().CountRow == TBonusGame::kQuickRow; }));
    EXPECT_EQ(Plays(u"statsscreen"), 1);
    EXPECT_EQ(Plays(u"points1"), 1);
    EXPECT_GT(Sale().ParticleManager->EffectCount(), 0) << "a star at the row";
    ASSERT_TRUE(TicksUntil([&] { return Sale().CountedUp == 1; }));
    // Two rows end on points1 and the last on points2. The quick-sale row counts to 0 here and
    // still has its chime.
    EXPECT_EQ(Plays(u"points1"), 2);
    EXPECT_EQ(Plays(u"points2"), 1);
    EXPECT_EQ(Plays(u"rounddone"), 1);
    EXPECT_EQ(Sale().Shown, (std::array<int, TBonusGame::kRows>{1, 0, 460}));
    EXPECT_FALSE(Sale().PrintSoundChannel) << "the loop stopped";
    EXPECT_EQ(Trophies().totalPointsEarned, 0) << "counted with the money, when the sale closes";
}

TEST_F(BonusGameTest, TheCloseAfterTheLastRoundPaysOnceAndMovesOnOnce) {
    progress->Score = 5000;
    progress->ScreenListIndex = 7;
    // Thirty units of one kind fill three rounds of ten, with no goods left over.
    Enter(1, {0, 0, 30, 0, 0, 0, 0, 0});
    int earned = 0;
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(Sale().Supplies[2], 10) << round;
        StartRound();
        PlayRound(0);
        // Taken before FinishRound, which opens the next round with a sum of its own.
        earned += Sale().RoundScoreSum;
        EXPECT_EQ(Sale().SoldOut, 1) << round;
        FinishRound();
    }
    // Each unit brings 170 and a quick-sale bonus of 42, so 212 for each of 30 units: 6360 in all,
    // and a score of 11360.
    EXPECT_EQ(earned, 3 * 10 * (170 + 42));
    ExpectClosedTowards(GameScreen);
    EXPECT_EQ(progress->Score, 5000 + earned);
    EXPECT_EQ(progress->ScreenListIndex, 8);
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
    EXPECT_EQ(shell->HasBeenSetToNextScreen, 0);
    EXPECT_GE(game->soundStops, 1);
    EXPECT_EQ(Sale().CrowdChannel, nullptr);
    // Nothing more happens while the fade runs, nor on a second close.
    Ticks(50);
    // A null result marks a sale that is already closed. Score and index are compared again below
    // because a second payment or step would show there.
    EXPECT_EQ(Sale().Close(), nullptr);
    EXPECT_EQ(progress->Score, 5000 + earned);
    EXPECT_EQ(progress->ScreenListIndex, 8);
}

TEST_F(BonusGameTest, AFullStallPlayedQuicklyWinsBothTrophiesAnUnhurriedOneFallsShort) {
    // Every sale's time lets a quick player sell a full stall out.
    for (int n = 1; n <= int(kBonusRounds.size()); ++n) {
        // Both the trophies and the profile's list are emptied for each sale, so a trophy won in
        // one sale cannot pass the check for the next.
        Trophies().Clear();
        currentProfile->savedata->TrophiesList.fill(0);
        Enter(n, kFullStall);
        EXPECT_EQ(Sale().allSuppliesAreFull, 1);
        StartRound();
        PlayRound(0);
        EXPECT_EQ(Sale().SoldOut, 1) << "sale " << n;
        // A full stall is worth 1670 for one unit of each kind, 16700 for ten; with the quick-sale
        // bonuses of 4160 the most a round can bring is 20860. The trophy's score has to stay
        // within that.
        EXPECT_GE(Sale().RoundScoreSum, TTrophies::BONUS_ROUND_SCORE) << "sale " << n;
        EXPECT_NE(Trophies().GetTrophy(12), 0) << "sale " << n;
        EXPECT_NE(Trophies().GetTrophy(14), 0) << "sale " << n;
    }
    // Serving each buyer after two seconds: no quick sale, and short of the trophy.
    currentProfile->savedata->TrophiesList.fill(0);
    Enter(1, kFullStall);
    StartRound();
    // Two seconds is past the quick-sale limit, so the bonus is lost and the slower pace also
    // costs sales or their value. Trophy 12 goes by the round's score, trophy 14 by the full
    // stall.
    PlayRound(2000);
    EXPECT_EQ(Sale().QuickBonus, 0);
    EXPECT_LT(Sale().RoundScoreSum, TTrophies::BONUS_ROUND_SCORE);
    EXPECT_EQ(Trophies().GetTrophy(12), 0);
    EXPECT_NE(Trophies().GetTrophy(14), 0) << "the stall was full all the same";
}

TEST_F(BonusGameTest, ARoundsTrophyIsShownAndStillLeadsToTheRoomAfterLaterRounds) {
    progress->ScreenListIndex = 3;
    // The first round full and sold out (trophies 12 and 14), the next one from the two
    // units of milk left, without a trophy.
    Enter(2, {12, 10, 10, 10, 10, 10, 10, 10});
    StartRound();
    PlayRound(0);
    EXPECT_EQ(Trophies().GetTrophy(12), 1);
    EXPECT_EQ(Trophies().GetTrophy(14), 1);
    // The banner took the flag down, as the level screen would; the sale keeps its own.
    LevelTick();
    EXPECT_EQ(Trophies().checkNewTrophies, 0);
    EXPECT_GE(Sale().TrophyCounter, 0.0f);
    EXPECT_EQ(Plays(u"revealtrophy"), 1);
    // The sale's own flag outlives the profile's checkNewTrophies, which the banner clears; the
    // close many ticks later goes by it.
    EXPECT_EQ(Sale().gotNewTrophy, 1);
    FinishRound();
    EXPECT_EQ(Sale().allSuppliesAreFull, 0);
    EXPECT_EQ(Sale().Supplies, (Stock{2, 0, 0, 0, 0, 0, 0, 0}));
    StartRound();
    PlayRound(0);
    EXPECT_EQ(Sale().SoldOut, 1);
    EXPECT_EQ(Trophies().checkNewTrophies, 0);
    FinishRound();
    // The last round won nothing, so this destination can only come from the flag kept since the
    // first round.
    ExpectClosedTowards(TrophyRoomScreen);
    EXPECT_EQ(TrophyRoomScreen->ReturnScreen, 3);
    EXPECT_EQ(progress->ScreenListIndex, 4) << "raised before the room, once";
    EXPECT_GT(Game->MusicFadeOutCounter, 0.0f);
}

TEST_F(BonusGameTest, TakingsThatCrossAMillionPointsWinTheirTrophyAtTheCloseAndLeadToTheRoom) {
    Trophies().totalPointsEarned = 999000;
    Enter(1, {0, 0, 0, 0, 0, 0, 0, 9});
    StartRound();
    PlayRound(0);
    ASSERT_EQ(Sale().SoldOut, 1);
    const int takings = Sale().Takings;
    // Nine units at 150 make 1350 even without a bonus, enough to pass from 999000 to over a
    // million.
    ASSERT_GE(takings, 1000);
    EXPECT_EQ(Trophies().totalPointsEarned, 999000) << "nothing counted before the close";
    EXPECT_EQ(Trophies().GetTrophy(5), 0);
    FinishRound();
    // The trophy is won by the payment itself, so the close has to choose its destination after it
    // has paid.
    ExpectClosedTowards(TrophyRoomScreen);
    EXPECT_EQ(Trophies().totalPointsEarned, 999000 + takings);
    EXPECT_EQ(Trophies().GetTrophy(5), 1);
    EXPECT_EQ(TrophyRoomScreen->ReturnScreen, 3);
}

TEST_F(BonusGameTest, EscapeEndsTheSaleWithTheTakingsSoFarNeverTheProgram) {
    progress->Score = 100;
    Enter(4, {0, 0, 0, 0, 0, 0, 0, 9});
    StartRound();
    ASSERT_TRUE(TicksUntil([&] { return WaitingPlace() >= 0; }));
    ASSERT_EQ(Sale().Sell(WaitingPlace()), 1);
    // Kept before Escape, since the close comes in the middle of the round and the checks below
    // need the sum it had then.
    const int sold = Sale().RoundScoreSum;
    LevelTick();
    KeyPress(KEY_ESCAPE);
    LevelTick();
    ExpectClosedTowards(GameScreen);
    // Escape handled by the framework would lead to the exit screen; the sale has to take the key
    // first.
    EXPECT_NE(Game->DestinationTScreen, Game->ExitScreen);
    EXPECT_EQ(progress->Score, 100 + sold);
    EXPECT_EQ(Trophies().totalPointsEarned, sold) << "the round under way counts";
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
}

}  // namespace
}  // namespace leveltest
