// The level-complete window: the stamp and its burst, the count-up's lengths, stars and
// chimes, closing during it, and the campaign step with and without a trophy, the
// level-end check running exactly once however the window ends.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "dize/objects/barn.h"
#include "framework/fade.h"
#include "framework/input_layer.h"
#include "frontend/trophy_room.h"
#include "studio/startup_globals.h"
#include "studio/studio_funcs.h"
#include "window_fixture.h"

namespace bartest {
plat::EffectPtr EmittingTrail();
}

namespace windowtest {
namespace {

using W = TPlayShell::Window;

// The little-endian integer at that offset of the player file as the next save writes it.
int SavedIntAt(WindowTest& t, size_t offset) {
    // Saving first makes the file match the live profile, so each call also has the effects of a
    // save, such as running a level-end check that is still due.
    currentProfile->Save();
    std::ifstream in(plat::ToUtf8(t.Path("profiles/Tester.dat")), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // A missing file reads as empty, so it gives -1 just as a short one does.
    if (bytes.size() < offset + 4) return -1;
    std::uint32_t v = 0;
    // Goes from the highest byte down, so 01 00 00 00 gives 1. The cast keeps a byte of 0x80 or
    // more from being sign-extended into the bytes above it.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<int>(v);
}
// 22 + 36 = 58, the four-byte entry with index 9 counted from offset 22.
constexpr size_t kTrophy9Offset = 22 + 9 * 4;
// 130 + 20 = 150, likewise the entry with index 5 counted from offset 130.
constexpr size_t kTotalPointsOffset = 130 + 5 * 4;

class CompleteWindowTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ParticleEffects.end = bartest::EmittingTrail();
        ParticleEffects.star = bartest::EmittingTrail();
    }
    void TearDown() override {
        // The effects live in a global, so they are dropped here or they would carry over into the
        // next test.
        ParticleEffects = {};
        WindowTest::TearDown();
    }
    TRoundEndWindow& W6() { return *gameplay->RoundEndWindow; }
    int Points() { return Record().trophies->totalPointsEarned; }
    // Ticks until the stamp has ended, the window rests and the count-up has had its
    // first tick.
    void UntilCounting() {
        // The bound turns a count-up that never starts into a failed expectation in the caller
        // instead of a hang. If counting is already on, only the single tick below runs.
        for (int t = 0; W6().doScoreCounter == 0 && t < 3000; ++t) LevelTick();
        LevelTick();
    }
    // After a Hide: this level screen stays for the next case.
    void StayOnTheLevel() {
        // Hide leaves a fade and GameStateSetNextScreen pending. Unless both are undone, later
        // ticks would leave the level screen and the next case would not run on it.
        Game->GameFade->Active = 0;
        shell->gameState = TGamePlay::GameStatePlaying;
    }
    // Chapter 1 level 3 won without a failure: trophy 9.
    void TrophyLevel() {
        progress->CurrentChapter = 1;
        progress->CurrentLevel = 3;
    }
};

TEST_F(CompleteWindowTest, TheStampItsSoundItsBurstAndTheBarnsPoints) {
    auto barn = std::make_shared<TBarn>();
    barn->objType = 1;
    barn->getPointsAnimation = std::make_shared<TLinePosition>();
    realFarm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    // The barn has to be in the map before Show, which is expected to clear its points animation.
    realFarm->map->mapObjects->Insert(u"1", barn);
    Window(W::RoundEnd)->Show();
    EXPECT_EQ(Plays("rounddone"), 1);
    EXPECT_FALSE(barn->getPointsAnimation);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateAfterLevel);
    ASSERT_TRUE(W6().EndParticleEffect);
    // Absolute ticks of 5 ms each, so the phases begin at 0, 500, 3250 and 3750 ms. The tick
    // counter is therefore not reset between phases.
    const int phaseStarts[] = {0, 100, 650, 750};
    int tick = 0;
    for (int phase = 0; phase < 4; ++phase) {
        while (tick < phaseStarts[phase]) {
            LevelTick();
            ++tick;
        }
        // The animation is gone once the stamp has ended, so this must hold before it is
        // dereferenced.
        ASSERT_TRUE(W6().ShowAnimation);
        EXPECT_EQ(W6().ShowAnimation->CurrentPhase, phase) << tick;
        EXPECT_EQ(Plays("stamp"), phase >= 1 ? 1 : 0) << phase;
        EXPECT_EQ(W6().EndParticleEffect->dying(), phase >= 2) << phase;
    }
    // The stamp: twice its size and clear at the start, its size at the end of phase 0.
    auto& stamp = Slot("roundEnd");
    // Still empty after 750 ticks, because LevelTick only advances the logic and pictures are
    // noted when DrawnLines draws.
    EXPECT_TRUE(stamp.drawn.empty());
    // A second Show without a Hide starts the stamp again from phase 0.
    Window(W::RoundEnd)->Show();
    LevelTick();
    DrawnLines();
    ASSERT_EQ(stamp.drawn.size(), 1u);
    EXPECT_NEAR(stamp.drawn[0].scaleX, 2.0f, 0.02f);
    EXPECT_NEAR(stamp.drawn[0].alpha, 0.0f, 0.02f);
    EXPECT_TRUE(lines.empty()) << "only the window picture above the screen, no texts";
    // With the tick above this makes 701, which is 51 of the 100 ticks of phase 2 (650 to 750), so
    // a linear fade stands at about 0.49.
    for (int i = 0; i < 700; ++i) LevelTick();
    // Draws pile up in the slot, so without this the size below would be 2.
    stamp.drawn.clear();
    DrawnLines();
    ASSERT_EQ(stamp.drawn.size(), 1u);
    EXPECT_NEAR(stamp.drawn[0].alpha, 0.5f, 0.03f) << "half faded out in phase 2";
    EXPECT_FLOAT_EQ(stamp.drawn[0].scaleX, 1.0f);
}

TEST_F(CompleteWindowTest, ARowOfAmountATakesATicksUpTo350) {
    // The counts fit a step of amount / 350 rounded down, but at least 1. So 500 steps by 1 and
    // takes 500 ticks, 700 steps by 2 and takes 350, and 1399 steps by 3 and takes 467, the last
    // step being cut short.
    const struct {
        int amount, ticks;
    } rows[] = {{1, 1}, {349, 349}, {500, 500}, {700, 350}, {1399, 467}, {0, 1}};
    for (const auto& r : rows) {
        // The count-up is set up by hand, without Show or the stamp. The same window serves every
        // row, so each field the last row changed is set again.
        auto& w = W6();
        w.doScoreCounter = 1;
        w.FieldCounter = -1;
        w.ScoreAdder = 0;
        w.MoneyScore = 0;
        w.MoneyScoreAdd = w.MoneyScoreSum = r.amount;
        w.TimeScoreAdd = w.TimeScoreSum = 5;
        int ticks = 0;
        // The body must run before the test, since an amount of 0 still uses one tick.
        do {
            w.LogicScore();
            ++ticks;
        } while (w.MoneyScore < r.amount && ticks < 5000);
        EXPECT_EQ(ticks, r.ticks) << r.amount;
        EXPECT_EQ(w.FieldCounter, 0);
        w.LogicScore();
        EXPECT_EQ(w.FieldCounter, 1) << "the next row starts one tick later";
        w.PrintSoundChannel.reset();
    }
}

TEST_F(CompleteWindowTest, StarsChimesAndTheCountingLoop) {
    // A payment of 0 still sounds points1, while a bonus of 0 does not, which leaves one instead
    // of two. The chime points2 sounds once in each case.
    const struct {
        int mode, payment, bonus;
        int points1, points2;
    } cases[] = {{1, 300, 40, 2, 1}, {1, 0, 40, 2, 1}, {0, 300, 0, 1, 1}, {1, 300, 0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.payment));
        Mode(c.mode);
        level->PaymentScore = c.payment;
        realFarm->timeBonus = c.bonus;
        // Plays counts from the start of the test, so each case compares against its own starting
        // values.
        const int p1 = Plays("points1"), p2 = Plays("points2"), loop = Plays("statsscreen");
        const int done = Plays("rounddone");
        Window(W::RoundEnd)->Show();
        UntilCounting();
        EXPECT_EQ(Plays("statsscreen"), loop + 1) << "one loop for the whole count-up";
        for (int i = 0; i < 1200 && W6().FieldCounter < 3; ++i) LevelTick();
        EXPECT_EQ(W6().TotalScore, c.payment + c.bonus);
        EXPECT_EQ(Plays("points1"), p1 + c.points1);
        EXPECT_EQ(Plays("points2"), p2 + c.points2);
        EXPECT_EQ(Plays("rounddone"), done + 2) << "at opening and at the total";
        EXPECT_FALSE(W6().PrintSoundChannel) << "the loop stops at the total";
        ASSERT_TRUE(W6().TotalAnimation) << "the total pulses";
        // Stepped twice a tick: its three phases of 150 ms pass in 45 ticks, not 90.
        int pulse = 0;
        while (W6().TotalAnimation && pulse < 200) {
            LevelTick();
            ++pulse;
        }
        EXPECT_NEAR(pulse, 45, 1);
        const auto drawn = DrawnLines();
        ASSERT_EQ(Slot("character1h").drawn.empty(), false);
        // Mode 0 draws a picture for the bonus, while mode 1 prints the amount, even when it is 0.
        if (c.mode == 0) {
            EXPECT_EQ(Slot("infinite").drawn.size(), 1u);
        } else {
            EXPECT_TRUE(LineOf(drawn, zqGetMoneyString(c.bonus)) || c.bonus == c.payment);
        }
        for (int i = 0; i < 100; ++i) LevelTick();
        EXPECT_EQ(W6().FieldCounter, 3) << "stops at 3";
        // Emptied so that the next case's check cannot pass on this case's draws.
        Slot("character1h").drawn.clear();
        EXPECT_EQ(Plays("points2"), p2 + c.points2);
        W6().Hide();
        StayOnTheLevel();
        Slot("infinite").drawn.clear();
    }
}

TEST_F(CompleteWindowTest, AClickDuringTheCountUpClosesAtOnce) {
    level->PaymentScore = 300;
    realFarm->timeBonus = 100;
    Window(W::RoundEnd)->Show();
    UntilCounting();
    // At one point a tick this is about 51 of 300, well inside the first row.
    for (int i = 0; i < 50; ++i) LevelTick();
    ASSERT_EQ(W6().FieldCounter, 0);
    const int p1 = Plays("points1"), p2 = Plays("points2");
    ClickButton(W6().Menu, u"continuesmall");
    LevelTick();
    EXPECT_EQ(W6().active, 0);
    // Closing fills in the final amounts, 300 and 300 + 100, although the count had only reached
    // about 51.
    EXPECT_EQ(W6().MoneyScore, 300);
    EXPECT_EQ(W6().TotalScore, 400);
    EXPECT_FALSE(W6().PrintSoundChannel);
    // Longer than the 249 and 100 points left in the two rows, so a chime still on its way would
    // have sounded by now.
    for (int i = 0; i < 600; ++i) LevelTick();
    EXPECT_EQ(Plays("points1"), p1);
    EXPECT_EQ(Plays("points2"), p2);
}

TEST_F(CompleteWindowTest, WithoutATrophyTheNextEntryOpensFromTheLevelScreen) {
    progress->ScreenListIndex = 4;
    const int money = progress->Score;
    level->PaymentScore = 250;
    Window(W::RoundEnd)->Show();
    UntilCounting();
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(progress->Score, money) << "the window never changes the money";
    EXPECT_EQ(progress->ScreenListIndex, 5);
    EXPECT_EQ(progress->hasShownLevelStartWindow, 0);
    EXPECT_EQ(Game->DestinationTScreen, GameScreen);
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
    // The payment is the only source of points here, so a second run of the check would show 500.
    EXPECT_EQ(Points(), 250) << "the level-end check ran once";
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
}

TEST_F(CompleteWindowTest, ATrophyLeadsThroughTheRoomAndTheCampaignMovesOnOnce) {
    TrophyLevel();
    progress->ScreenListIndex = 9;
    Window(W::RoundEnd)->Show();
    UntilCounting();
    // Already granted while the window is open, by the check at the stamp's end and not by the
    // closing.
    EXPECT_EQ(Record().TrophiesList[9], 1);
    EXPECT_EQ(W6().gotNewTrophy, 1);
    ClickButton(W6().Menu, u"continuesmall");
    LevelTick();
    EXPECT_EQ(Game->DestinationTScreen, TrophyRoomScreen);
    EXPECT_EQ(TrophyRoomScreen->ReturnScreen, 3);
    EXPECT_GT(Game->MusicFadeOutCounter, 0);
    // The index moves when the window closes, before the room is entered, which is why the way
    // back must leave it alone.
    EXPECT_EQ(progress->ScreenListIndex, 10);
    EXPECT_EQ(W6().gotNewTrophy, 0);
    EXPECT_EQ(SavedIntAt(*this, kTrophy9Offset), 1) << "01 00 00 00 at offset 58";
    // The room's way back opens the next entry without moving the index again.
    Game->GameFade->Active = 0;
    TrophyRoomScreen->GoBack();
    EXPECT_EQ(progress->ScreenListIndex, 10);
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
}

TEST_F(CompleteWindowTest, ClosedBeforeTheStampEndsATrophyStillLeadsToTheRoom) {
    TrophyLevel();
    Window(W::RoundEnd)->Show();
    while (W6().ShowAnimation && W6().ShowAnimation->CurrentPhase < 3) LevelTick();
    // The loop above also stops if the stamp has ended. In that case the check would have run
    // already and closing would prove nothing.
    ASSERT_TRUE(W6().ShowAnimation);
    KeyPress(KEY_ESCAPE);
    LevelTick();
    ASSERT_EQ(W6().active, 0);
    EXPECT_EQ(Record().TrophiesList[9], 1);
    EXPECT_EQ(Game->DestinationTScreen, TrophyRoomScreen);
    EXPECT_EQ(TrophyRoomScreen->ReturnScreen, 3);
}

TEST_F(CompleteWindowTest, TheLevelEndCheckRunsOnceHoweverTheWindowEnds) {
    // Each opening that counts adds 100, so the totals below go 100, 200 and stay at 200.
    level->PaymentScore = 100;
    // Escape in the stamp's last phase, before the stamp ends.
    Window(W::RoundEnd)->Show();
    while (W6().ShowAnimation && W6().ShowAnimation->CurrentPhase < 3) LevelTick();
    KeyPress(KEY_ESCAPE);
    LevelTick();
    ASSERT_EQ(W6().active, 0);
    EXPECT_EQ(Points(), 100);
    StayOnTheLevel();

    // A quit during the stamp saves the game: the points are in the player file, and
    // the stamp's end adds nothing more.
    Window(W::RoundEnd)->Show();
    // Tick 300 lies in phase 1 (100 to 650), so the check is still due and the save inside
    // SavedIntAt has to run it.
    for (int i = 0; i < 300; ++i) LevelTick();
    EXPECT_EQ(SavedIntAt(*this, kTotalPointsOffset), 200);
    UntilCounting();
    EXPECT_EQ(Points(), 200);
    W6().Hide();
    StayOnTheLevel();

    // Reopened from a saved game: everything runs, the points are not counted again.
    W6().Show(1);
    UntilCounting();
    W6().Hide();
    EXPECT_EQ(Points(), 200);
    // Nothing is left pending, so a later save adds no points either.
    EXPECT_EQ(W6().LevelEndCheckDue(), 0);
}

TEST_F(CompleteWindowTest, ShowStopsThePointerModesMarksUnsavedAndDropsTheQueue) {
    heroine->queue->items.push_back(std::make_shared<QMQueueItem>());
    // Cleared first, so the 1 below can only come from Show.
    Record().hasUnsavedGameplay = 0;
    Window(W::RoundEnd)->Show();
    // Comparing the whole list also fixes the order and that each mode is turned off once.
    EXPECT_EQ(heroine->turnedOff, (std::vector<std::string>{"sow", "delete", "dig", "spell"}));
    EXPECT_TRUE(heroine->queue->items.empty());
    EXPECT_EQ(Record().hasUnsavedGameplay, 1);
    for (int i = 0; i < 10; ++i) LevelTick();
    EXPECT_EQ(heroine->wandSteps, 10) << "a wave begun before the end plays out";
}

}  // namespace
}  // namespace windowtest
