// The reward particles through the level screen's tick: the delivered unit's path and
// arrival, the combo's flight, payment and text, the trophy announcement, and when they
// run. Checks of a unit's arrival at its line pass against the fixture's stand-in for
// the customer's side until the HUD's customers land.
#include "reward_fixture.h"

namespace rewardtest {
namespace {

// Product code of the first order line in these tests; a second line, where one is needed, uses
// code 8.
constexpr int kEggs = 10;

// Pins the four control points for a start at x 300. Up to and including 100 px of sideways
// distance the curve first swings 100 px away from the target and 100 px down: target 350 gives bx
// 300 - 100 = 200, by 400 + 100 = 500. Beyond that it swings 150 px towards the target and 150 px
// down: target 450 gives 450 and 550.
TEST_F(RewardTest, AHarvestPathSwingsByWhereTheTargetLies) {
    const struct {
        float x1, x2;
        float bx, by;
    } cases[] = {
        {300, 350, 200, 500},  // 50 px right: away from it
        {300, 300, 200, 500},  // the same x: the first case
        {300, 400, 200, 500},  // exactly 100 right
        {300, 250, 400, 500},  // 50 px left
        {300, 450, 450, 550},  // 150 px right: towards it
        {300, 150, 150, 550},  // 150 px left
    };
    auto customer = CustomerWanting({{kEggs, 9}});
    auto line = customer->ProductList->First();
    for (const auto& c : cases) {
        // The fractions tell truncation from rounding: 400.7 must become 400, and 30.9 must become
        // 30 before 15 is added, giving 45. No tick runs in this loop, so all six particles are
        // still in flight when their paths are read.
        gui->CreateHarvestedParticle(c.x1, 400.7f, c.x2, 30.9f, customer, line);
        const THarvestParticle& p = *gui->HarvestParticleList->Last();
        SCOPED_TRACE(::testing::Message() << c.x1 << " to " << c.x2);
        EXPECT_EQ(p.HarvestBezier->ax, c.x1);
        EXPECT_EQ(p.HarvestBezier->ay, 400) << "whole pixels";
        EXPECT_EQ(p.HarvestBezier->bx, c.bx);
        EXPECT_EQ(p.HarvestBezier->by, c.by);
        EXPECT_EQ(p.HarvestBezier->cx, static_cast<int>(c.x2) + 5);
        EXPECT_EQ(p.HarvestBezier->cy, 45);
        // The last two control points coincide, so the curve's end is the target's corner moved by
        // 5 and 15 px.
        EXPECT_EQ(p.HarvestBezier->dx, p.HarvestBezier->cx);
        EXPECT_EQ(p.HarvestBezier->dy, 45);
        EXPECT_EQ(p.Customer, customer);
        EXPECT_EQ(p.CustomerProduct, line);
        EXPECT_TRUE(p.HarvestParticleEffect && p.HarvestParticleEffect->Running());
    }
}

// A flight is 200 ticks of 5 ms, one second. Each arrival takes one from Count and one from
// DeleteCount, so two units turn 3 and 2 into 1 and 0.
TEST_F(RewardTest, AUnitArrivesAfterExactly200TicksAndCountsDownOnce) {
    auto customer = CustomerWanting({{kEggs, 3}});
    auto line = customer->ProductList->First();
    line->DeleteCount = 2;  // two reserved, as the customer does before launching
    gui->CreateHarvestedParticle(600, 500, 300, 40, customer, line);
    gui->CreateHarvestedParticle(600, 500, 300, 40, customer, line);
    Ticks(199);
    EXPECT_EQ(ArrivalStandIn::arrivals, 0);
    EXPECT_EQ(Plays(u"field"), 0);
    LevelTick();
    EXPECT_EQ(ArrivalStandIn::arrivals, 2) << "tick 200";
    EXPECT_EQ(line->Count, 1);
    EXPECT_EQ(line->DeleteCount, 0);
    EXPECT_EQ(Plays(u"field"), 1) << "one sound for the burst";
    // Arrival soft-kills the trail but leaves the particle listed until its last sparks are gone,
    // which is why a second count has to be ruled out further down.
    EXPECT_TRUE(gui->HarvestParticleList->First()->HarvestParticleEffect->dying());
    // The effects die down and the particles leave the list; nothing counts again.
    Ticks(400);
    EXPECT_EQ(gui->HarvestParticleList->Count(), 0u);
    EXPECT_EQ(ArrivalStandIn::arrivals, 2);
    EXPECT_EQ(line->Count, 1);
    // A later launch plays the sound again.
    line->DeleteCount = 1;
    gui->CreateHarvestedParticle(600, 500, 300, 40, customer, line);
    Ticks(200);
    EXPECT_EQ(Plays(u"field"), 2);
}

// The launches are 100 ticks apart, so the eggs land at tick 200 and the milk at tick 300. Between
// the two the customer must stay in state 2, because one line is still open.
TEST_F(RewardTest, TheLastUnitFinishesTheCustomer) {
    auto customer = CustomerWanting({{kEggs, 1}, {8, 1}});
    auto eggs = customer->ProductList->First();
    auto milk = customer->ProductList->Last();
    eggs->DeleteCount = milk->DeleteCount = 1;
    gui->CreateHarvestedParticle(600, 500, 300, 40, customer, eggs);
    Ticks(100);
    gui->CreateHarvestedParticle(600, 500, 340, 40, customer, milk);
    Ticks(100);
    EXPECT_EQ(customer->ProductList->Count(), 1u) << "a line with none left goes";
    EXPECT_EQ(customer->State, 2);
    Ticks(100);
    EXPECT_EQ(customer->ProductList->Count(), 0u);
    EXPECT_EQ(customer->State, 3);
    EXPECT_EQ(ArrivalStandIn::finished, 1);
}

// Starting a combo clears the particle manager, which stops the trail in mid-flight. The arrival
// must therefore hang on the path's own progress, and the removal must accept an effect that has
// stopped without dying down.
TEST_F(RewardTest, AComboClearingTheManagerStillLetsTheUnitArriveOnceAndLeave) {
    auto customer = CustomerWanting({{kEggs, 2}});
    auto line = customer->ProductList->First();
    line->DeleteCount = 1;
    gui->CreateHarvestedParticle(600, 500, 300, 40, customer, line);
    Ticks(50);
    gui->CreateComboParticle(600, 500, 50);
    EXPECT_FALSE(gui->HarvestParticleList->First()->HarvestParticleEffect->Running());
    // With the 50 ticks before the combo this makes the full 200 of the flight.
    Ticks(150);
    EXPECT_EQ(ArrivalStandIn::arrivals, 1);
    EXPECT_EQ(line->Count, 1);
    EXPECT_EQ(gui->HarvestParticleList->Count(), 0u) << "its effect will never turn dead";
    Ticks(300);
    EXPECT_EQ(ArrivalStandIn::arrivals, 1);
    EXPECT_EQ(line->DeleteCount, 0) << "never negative";
}

// The line leaves the order while its unit is in the air. The test still holds the line, so it can
// see that the late arrival left both of its counts alone.
TEST_F(RewardTest, AUnitForALineTheCustomerNoLongerHoldsChangesNoOrder) {
    auto customer = CustomerWanting({{kEggs, 2}, {8, 1}});
    auto line = customer->ProductList->First();
    line->DeleteCount = 1;
    gui->CreateHarvestedParticle(600, 500, 300, 40, customer, line);
    customer->ProductList->Remove(line);
    Ticks(300);
    EXPECT_EQ(line->Count, 2);
    EXPECT_EQ(line->DeleteCount, 1);
    EXPECT_EQ(customer->ProductList->Count(), 1u);
}

// The start is truncated and shifted: 620 - 50 = 570 and 480 + 50 = 530. The text later starts 75
// px above the path's end (753 - 75 = 678) and rises another 75 to 603.
TEST_F(RewardTest, AComboFliesToTheMoneyPaysOnceAndRaisesItsText) {
    const int before = progress->Score;
    gui->CreateComboParticle(620.4f, 480.9f, 50);
    EXPECT_EQ(Plays(u"revealtrophy"), 1);
    ASSERT_TRUE(gui->ComboBezier);
    // This reference, like the one to the text's rise below, is good only until the long wait near
    // the end, when the screen drops both objects.
    const TBezier& path = *gui->ComboBezier;
    EXPECT_EQ(path.ax, 570);
    EXPECT_EQ(path.ay, 530);
    EXPECT_EQ(path.bx, 765);
    EXPECT_EQ(path.by, 543);
    EXPECT_EQ(path.cx, 665);
    EXPECT_EQ(path.cy, 643);
    EXPECT_EQ(path.dx, 500);
    EXPECT_EQ(path.dy, 753);
    Ticks(199);
    EXPECT_EQ(progress->Score, before);
    EXPECT_FALSE(gui->ComboLineAnimation);
    LevelTick();
    EXPECT_EQ(progress->Score, before + 50) << "the money at once";
    EXPECT_EQ(gui->ScoreAdder, 50) << "the display counts it up";
    EXPECT_EQ(Plays(u"bonus"), 1);
    ASSERT_TRUE(gui->ComboLineAnimation);
    const TLinePosition& rise = *gui->ComboLineAnimation;
    EXPECT_FLOAT_EQ(rise.StartX, 500);
    EXPECT_FLOAT_EQ(rise.StartY, 678);
    EXPECT_FLOAT_EQ(rise.EndX, 500);
    EXPECT_FLOAT_EQ(rise.EndY, 603);
    EXPECT_EQ(rise.Length, 1500);
    // The rise needs 300 ticks at 5 ms each; the rest gives the soft-killed effect time to die
    // out.
    Ticks(600);
    EXPECT_EQ(progress->Score, before + 50) << "once";
    EXPECT_EQ(Plays(u"bonus"), 1);
    EXPECT_FALSE(gui->ComboBezier) << "dropped once its effect is dead";
    EXPECT_FALSE(gui->ComboLineAnimation) << "1500 ms";
}

// The trophy's start clears the effects on the tick after it is won, 21 ticks into the combo's
// flight. Payment has to follow the path and not the effect, or the money would be lost.
TEST_F(RewardTest, ATrophysClearAllDoesNotStopTheComboPayingOnce) {
    const int before = progress->Score;
    gui->CreateComboParticle(600, 500, 50);
    Ticks(20);
    WinTrophy();
    Ticks(1);
    EXPECT_FALSE(gui->ComboParticleEffect->Running());
    Ticks(400);
    EXPECT_EQ(progress->Score, before + 50);
    EXPECT_EQ(Plays(u"bonus"), 1);
}

// There is one slot for a flying combo, so a new one settles the old one first, silently and
// without text: 50 at once, then 70 on landing, makes 120 with a single bonus sound.
TEST_F(RewardTest, ASecondComboBeforeTheFirstArrivesPaysBoth) {
    const int before = progress->Score;
    gui->CreateComboParticle(600, 500, 50);
    Ticks(100);
    gui->CreateComboParticle(600, 500, 70);
    EXPECT_EQ(progress->Score, before + 50) << "the first paid at once";
    EXPECT_FALSE(gui->ComboLineAnimation) << "without its text";
    Ticks(200);
    EXPECT_EQ(progress->Score, before + 120);
    EXPECT_EQ(gui->ComboSum, 70);
    EXPECT_TRUE(gui->ComboLineAnimation);
    EXPECT_EQ(Plays(u"bonus"), 1);
    // A combo after one that has arrived pays only its own.
    Ticks(400);
    // The earlier combo has been paid, so only 50 is added: 120 + 50 = 170. Settling it again
    // would give 240.
    gui->CreateComboParticle(600, 500, 50);
    Ticks(200);
    EXPECT_EQ(progress->Score, before + 170);
}

TEST_F(RewardTest, TheComboTextFadesOverItsLastQuarter) {
    GameText->ReadText(u"[TEXT]\nCombo Bonus\nCombo\n");
    BitMapFontPrice = FixtureFont(20);
    gui->CreateComboParticle(600, 500, 50);
    Ticks(200);
    // Clears the record first so that the last entry belongs to this draw, and returns -1 when
    // nothing was drawn instead of reading from an empty list.
    auto alphaNow = [&] {
        graphics->drawn.clear();
        gui->DrawComboParticle();
        EXPECT_FALSE(graphics->drawn.empty());
        return graphics->drawn.empty() ? -1.0f : graphics->drawn.back().alpha;
    };
    EXPECT_FLOAT_EQ(alphaNow(), 1.0f) << "at the start of the rise";
    Ticks(150);  // half way
    EXPECT_FLOAT_EQ(alphaNow(), 1.0f);
    // 262 of 300 ticks is 0.873 of the rise. Over the last quarter alpha falls from 1 to 0, so it
    // is (1 - 0.873) * 4, about 0.51; one tick changes it by about 0.013, well within the
    // tolerance.
    Ticks(112);  // 7/8 of the way
    EXPECT_NEAR(alphaNow(), 0.5f, 0.03f);
    // RewardTest's own TearDown does not drop this font, so the test does. The checks above use
    // EXPECT, which lets a failing run still get here.
    BitMapFontPrice.reset();
}

TEST_F(RewardTest, TheTrophyFliesHoldsAndFadesAlsoUnderThePauseMenu) {
    WinTrophy();
    LevelTick();
    EXPECT_EQ(currentProfile->savedata->trophies->checkNewTrophies, 0) << "cleared by the screen";
    ASSERT_TRUE(gui->gotTrophyBezier);
    const TBezier& path = *gui->gotTrophyBezier;
    EXPECT_EQ(path.ax, 0);
    EXPECT_EQ(path.ay, -100);
    EXPECT_EQ(path.bx, 40);
    EXPECT_EQ(path.by, 730);
    EXPECT_EQ(path.cx, 500);
    EXPECT_EQ(path.cy, 680);
    EXPECT_EQ(path.dx, 512);
    EXPECT_EQ(path.dy, 634);
    EXPECT_EQ(Plays(u"revealtrophy"), 1);
    OpenPauseMenu();  // 42 ticks, the menu now open
    const plat::EffectPtr effect = gui->TrophyParticleEffect;
    const int particles = effect->ParticleCount();
    // 1 tick at the start, 42 for opening the menu and these 156 make 199, one short of arrival.
    Ticks(156);  // the path also stepped on the tick it began
    EXPECT_FALSE(gui->gotTrophyCounter) << "199 ticks of flight";
    EXPECT_EQ(effect->ParticleCount(), particles) << "its particles stand still";
    LevelTick();
    ASSERT_TRUE(gui->gotTrophyCounter) << "arrived after one second";
    EXPECT_TRUE(effect->dying());
    // The hold's timer also steps on the tick it is made, so 198 more make 199 of its 200 ticks.
    // The fade then takes 100.
    Ticks(198);
    EXPECT_EQ(gui->gotTrophyCounter->CurrentPhase, 0) << "holding";
    LevelTick();
    EXPECT_EQ(gui->gotTrophyCounter->CurrentPhase, 1) << "fading after one second";
    Ticks(99);
    EXPECT_TRUE(gui->gotTrophyBezier);
    LevelTick();
    EXPECT_FALSE(gui->gotTrophyCounter) << "half a second of fade";
    EXPECT_FALSE(gui->gotTrophyBezier);
}

// The timer made at tick 200 lasts 300 ticks, 200 holding and 100 fading, and a new trophy does
// not reset it. It runs out at tick 499, just before the second flight, begun at tick 301, would
// land at tick 500.
TEST_F(RewardTest, ATrophyDuringTheHoldRestartsTheFlightAndTheOldTimerEndsIt) {
    WinTrophy();
    Ticks(300);  // arrived, holding
    ASSERT_TRUE(gui->gotTrophyCounter);
    WinTrophy();
    LevelTick();
    EXPECT_LT(gui->gotTrophyBezier->t, 0.01f) << "a new flight";
    Ticks(199);
    EXPECT_FALSE(gui->gotTrophyBezier) << "the running timer removed the picture";
}

// Stepping and drawing are gated alike: of the states listed only 0 and 6 pass, and an open pause
// menu blocks even 0.
TEST_F(RewardTest, RewardsStepOnlyWhilePlayingOrAtTheRoundEnd) {
    const struct {
        int state;
        bool pauseMenu;
        bool steps;
    } cases[] = {{0, false, true},  {6, false, true},  {3, false, false}, {7, false, false},
                 {2, false, false}, {9, false, false}, {0, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " menu " << c.pauseMenu);
        farm->dizeState = c.state;
        gui->gameMenu->Active = c.pauseMenu ? 1 : 0;
        // A fresh combo for each row puts the path back at t 0 and gives an effect not yet placed,
        // so a row cannot pass on movement left by the one before.
        gui->CreateComboParticle(600, 500, 50);
        gui->LogicParticles();
        EXPECT_EQ(gui->ComboBezier->t > 0, c.steps);
        graphics->drawn.clear();
        gui->DrawParticles();
        EXPECT_EQ(gui->ComboParticleEffect->X() != 0, c.steps) << "moved to its path when drawn";
    }
    // The last row leaves the menu marked open; it is closed again before the fixture is torn
    // down.
    gui->gameMenu->Active = 0;
}

}  // namespace
}  // namespace rewardtest
