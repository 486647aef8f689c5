// The HUD bar tick by tick on the fake clock: its drop-in and bounce, the layout around
// the customers, the slide with recoil, the customers' stamp, rise and appearance, the
// next box, the free-mode bar, the seed gauges and the plank contents.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/before_level.h"
#include "dize/line_position.h"
#include "hud_fixture.h"
#include "tests/framework/temp_dir.h"
#include "tests/support/test_campaign.h"

namespace leveltest {
namespace {

// The bar's offset runs from -842 to 0, which is its resting place. HudBounced turns on at the
// first arrival, the offset then swings back to about -22, and the bar comes down again to stay.
TEST_F(HudTest, TheBarDropsInBouncesOnceAndRests) {
    AddCustomers(2);
    EnterLevel();
    ASSERT_EQ(Gui().CalculateHudLength(0, 0, 0, nullptr, -1), 600);
    EXPECT_EQ(Gui().HudCurrentPositionX, -842);
    int arrival = 0;
    // The loop stops at the first tick that sets HudBounced. Its limit of 400 turns a bar that
    // never arrives into a failed check on 0 instead of an endless test.
    for (int t = 1; t <= 400 && !arrival; ++t) {
        LevelTick();
        if (Gui().HudBounced) arrival = t;
    }
    EXPECT_EQ(arrival, 317);
    EXPECT_EQ(Plays(u"move1"), 1);
    float lowest = 0;
    int rest = 0;
    for (int t = 1; t <= 200 && !rest; ++t) {
        LevelTick();
        lowest = std::min(lowest, Gui().HudCurrentPositionX);
        if (Gui().HudCurrentPositionX == 0) rest = t;
    }
    // The recoil is measured by its farthest point and its length in ticks. Both have a tolerance,
    // since they come from summing small speed steps.
    EXPECT_NEAR(lowest, -22, 1.5);
    EXPECT_NEAR(rest, 100, 5);
    // Another 50 ticks prove that the bar stays at 0 and that neither the recoil nor the second
    // landing plays the sound again.
    Ticks(50);
    EXPECT_EQ(Gui().HudCurrentPositionX, 0);
    EXPECT_EQ(Plays(u"move1"), 1) << "one sound a drop";
}

// The pause menu and the framework's pause act differently on the bar: the first lets it fall, the
// second holds it where it is until Paused is cleared.
TEST_F(HudTest, TheDropGoesOnUnderThePauseMenuAndStopsUnderThePause) {
    AddCustomers(1);
    EnterLevel();
    OpenPauseMenu();
    const float moved = Gui().HudCurrentPositionX;
    EXPECT_GT(moved, -842 - 42 * 0.1f) << "the drop ran under the menu";
    clock->Advance(6000);  // the framework's pause holds from 5 s after start-up on
    Game->Paused = 1;
    Ticks(20);
    // The offset is compared with the one read before the clock jumped, so neither the 6000 ms nor
    // the 20 paused ticks may have moved the bar.
    EXPECT_EQ(Gui().HudCurrentPositionX, moved);
    Game->Paused = 0;
    LevelTick();
    EXPECT_NE(Gui().HudCurrentPositionX, moved);
}

// The clock plank is 120 wide, so a bar with two customers measures 600 with it and 480 without.
// Mode 0 has none and modes 2 and 3 have one; in mode 1 it depends on chapter and level.
TEST_F(HudTest, LevelsWithoutAClockHaveNoClockPlank) {
    AddCustomers(2);
    const struct {
        int mode, chapter, level;
        float width;
    } cases[] = {{1, 2, 3, 600}, {0, 2, 3, 480}, {1, 1, 1, 480}, {2, 1, 1, 600}, {3, 1, 1, 600}};
    for (const auto& c : cases) {
        gameType = c.mode;
        progress->CurrentChapter = c.chapter;
        progress->CurrentLevel = c.level;
        EnterLevel();
        EXPECT_EQ(Gui().CalculateHudLength(0, 0, 0, nullptr, -1), c.width) << c.mode;
    }
    // Relaxed: the left end sits right before plank 1.
    gameType = 0;
    EnterLevel();
    // The left end is 40 wide. Without a clock plank the first customer starts where that end
    // stops, not 160 pixels in.
    EXPECT_EQ(Gui().HudLeft->X + 40, Customers().First()->X);
    DrawFrame();
    EXPECT_TRUE(Centres("fieldClock").empty());
}

// The bar is centred on x = 512, half the screen's 1024. From its left edge come the left end
// (40), the clock (120), up to three planks of 200, the next box (72) when more customers wait,
// and the right end (40).
TEST_F(HudTest, TheLayoutAroundTheCustomers) {
    EnterLevel();
    // No customers: both ends and the clock plank, centred.
    EXPECT_EQ(Gui().CalculateHudLength(1, 1, 0, nullptr, -1), 200);
    EXPECT_EQ(Gui().HudLeft->X, 412);
    EXPECT_EQ(Gui().HudRight->X, 572);

    AddCustomers(5);
    // Five customers give three planks and the next box. The left edge is 512 - 436 = 76, the
    // planks start at 236, 436 and 636, the box at 836 and the right end at 908.
    EXPECT_EQ(Gui().CalculateHudLength(1, 1, 0, nullptr, -1), 200 + 600 + 72);
    const float left = 512 - 872 / 2.0f;
    EXPECT_EQ(Gui().HudLeft->GotoX, left);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Customers().ValueAtIndex(i)->GotoX, left + 160 + 200 * i) << i;
    EXPECT_EQ(Gui().HudNext->GotoX, left + 760);
    EXPECT_EQ(Gui().HudRight->GotoX, left + 832);
    // Customers behind the third have no plank, and a GotoX of -1 marks that.
    EXPECT_EQ(Customers().ValueAtIndex(3)->GotoX, -1);
    EXPECT_EQ(Customers().ValueAtIndex(4)->GotoX, -1);

    // A plank the layout does not have leaves the answer alone.
    Customers().RemoveLast();
    Customers().RemoveLast();
    Customers().RemoveLast();
    // 12345 is a value the layout cannot produce here, so finding it unchanged shows that the call
    // did not write through the pointer. Two customers are left, so plank 3 does not exist.
    float edge = 12345;
    Gui().CalculateHudLength(0, 0, 3, &edge, -1);
    EXPECT_EQ(edge, 12345);
    Gui().CalculateHudLength(0, 0, 2, &edge, -1);
    // Plank 2 starts after the left end, the clock and plank 1: 212 + 160 + 200 = 572.
    EXPECT_EQ(edge, 512 - 300 + 160 + 200);
}

// LogicNormal is called directly, so each call is one step of the slide and no other part of the
// level moves the customer. The position changes by the current speed first, and the speed grows
// afterwards.
TEST_F(HudTest, TheSlideAcceleratesRecoilsOnceAndLands) {
    auto c = AddCustomer(1, {{1, 8}});
    EnterAndSettle();
    // Moving left from rest.
    c->X = 300;
    c->GotoX = 250;
    c->State = 2;
    c->LogicNormal(1);
    // The first step uses the starting speed of 0.1, giving 300 - 0.1 = 299.9. The speed then
    // rises by 0.0175 to 0.1175.
    EXPECT_FLOAT_EQ(c->X, 299.9f);
    EXPECT_FLOAT_EQ(c->FlyDropIncrease, 0.1175f);
    int touch = 0;
    for (int t = 0; t < 200 && !touch; ++t) {
        c->LogicNormal(1);
        if (c->FlyBounced) touch = 1;
    }
    EXPECT_EQ(c->X, 251) << "put one pixel back";
    // The speed at the touch is replaced by a fixed recoil of 0.85, whatever the slide had
    // reached. Its sign is negative because it leads away from the target.
    EXPECT_FLOAT_EQ(c->FlyDropIncrease, -0.85f);
    float farthest = c->X;
    int landed = 0;
    for (int t = 0; t < 300 && !landed; ++t) {
        c->LogicNormal(1);
        farthest = std::max(farthest, c->X);
        if (!c->FlyBounced) landed = 1;
    }
    // At 0.0175 a step, a speed of 0.85 is used up in about 49 steps and covers about 21 pixels.
    EXPECT_NEAR(farthest - 250, 21, 1.5);
    EXPECT_EQ(c->X, 250);
    // The second landing restores the starting speed. Without that the next slide would begin with
    // what was left of this one.
    EXPECT_FLOAT_EQ(c->FlyDropIncrease, 0.1f) << "normal again";

    // Moving right: the first touch goes on towards the target, without a recoil.
    c->GotoX = 260;
    for (int t = 0; t < 200 && !c->FlyBounced; ++t) c->LogicNormal(1);
    EXPECT_EQ(c->X, 259);
    // The touch again leaves the customer one pixel short, but here 0.85 is positive and points at
    // the target. From 259 one step gives 259.85 and the next passes 260, where the position is
    // held, so two steps are enough.
    EXPECT_FLOAT_EQ(c->FlyDropIncrease, 0.85f);
    for (int t = 0; t < 2 && c->FlyBounced; ++t) {
        c->LogicNormal(1);
        EXPECT_LE(c->X, 260);
    }
    EXPECT_EQ(c->X, 260);
    EXPECT_EQ(c->FlyBounced, 0);
}

TEST_F(HudTest, PlankContentsAndAimPoints) {
    EnterAndSettle();
    // Offsets of the first order line for 1 to 5 lines. Lines are 45 apart and the row stays
    // centred, so each further line moves the start left by 22.5: 14, -8.5, -31, -53.5, -76, with
    // the halves rounded to -9 and -54.
    const int firstSlot[] = {14, -9, -31, -54, -76};
    for (int n = 1; n <= 5; ++n) {
        TCustomer c;
        c.CharacterImage = 4;
        for (int i = 0; i < n; ++i) {
            auto line = std::make_shared<TCustomerProduct>();
            line->ContentType = 8;
            line->Count = 2;
            c.ProductList->AddLast(line);
        }
        Gui().DrawHUDCustomer(300, &c, 31, -1, -1);
        int i = 0;
        for (const auto& line : *c.ProductList) {
            // DrawHUDCustomer writes these points into the lines as it draws. With five lines the
            // first is at 300 - 76 + 13 = 237 and the last at 237 + 180 = 417.
            EXPECT_EQ(line->X, 300 + firstSlot[n - 1] + 45 * i + 13) << n;
            EXPECT_EQ(line->Y, 31 - 23);
            ++i;
        }
    }
    TCustomer c;
    c.CharacterImage = 4;
    graphics->drawn.clear();
    Gui().DrawHUDCustomer(300, &c, 31, -1, -1);
    // The two -1 arguments mean that the portrait sits on its plank, 68 left of and 12 above the
    // plank's centre (300, 31). Other values, as in the next call, place it freely.
    EXPECT_EQ(Centres("customer04b"), (std::vector<std::pair<float, float>>{{232, 19}}));
    graphics->drawn.clear();
    Gui().DrawHUDCustomer(300, &c, 31, 700, 40);
    EXPECT_EQ(Centres("customer04b"), (std::vector<std::pair<float, float>>{{700, 40}}));
    // Codes and portraits outside the tables draw nothing, not a crash.
    c.CharacterImage = 14;
    auto odd = std::make_shared<TCustomerProduct>();
    odd->ContentType = 55;
    odd->Count = 1;
    c.ProductList->AddLast(odd);
    graphics->drawn.clear();
    Gui().DrawHUDCustomer(300, &c, 31, -1, -1);
    EXPECT_TRUE(Centres("customer04b").empty());
    EXPECT_EQ(GetContainerIcon(55), nullptr);
    EXPECT_EQ(GetContainerIcon(0), nullptr);
    // Codes from 100 up give the big icons: 108 is the big form of 8, milk.
    EXPECT_EQ(GetContainerIcon(108), *imgs->Slot("iconBigMilk"));
}

// A line with nothing left to deliver is still drawn, but the mouse must pass through it. The eggs
// beside it are the counter-check that a hover at the same height does register.
TEST_F(HudTest, AnOrderLineAtZeroShowsZeroAndIsNeverHovered) {
    auto c = AddCustomer(2, {{0, 8}, {1, 10}});
    EnterAndSettle();
    // This draw puts the lines' X and Y in place, which the mouse positions below are taken from.
    DrawFrame();
    const auto& zero = c->ProductList->First();
    kmouse->x = static_cast<int>(zero->X) - 10;
    kmouse->y = 15;
    DrawFrame();
    // -1 stands for no button under the mouse.
    EXPECT_EQ(Gui().MouseWasOverThisButton, -1);
    const auto& eggs = c->ProductList->Last();
    kmouse->x = static_cast<int>(eggs->X) - 10;
    DrawFrame();
    EXPECT_EQ(Gui().MouseOverProduct, 10);
    EXPECT_EQ(Gui().MouseWasOverThisButton, static_cast<int>(eggs->X) - 25);
}

// DecreaseContainer sends units on their way and counts them in DeleteCount. Count stays as it is
// until UnitArrived, so a line can take more units only while DeleteCount is below Count.
TEST_F(HudTest, DeliveredUnitsGoToTheFirstThatCanTakeThem) {
    auto a = AddCustomer(1, {{2, 10}, {1, 8}, {1, 8}});
    auto b = AddCustomer(2, {{1, 10}});
    auto c = AddCustomer(3, {{1, 9}});
    auto d = AddCustomer(4, {{1, 11}});
    EnterAndSettle();
    TLevelProgress& level = *Game_().LevelProgress;
    // The first customer's line takes two of the three eggs and is then full, so the third egg
    // goes on to the second customer.
    for (int i = 0; i < 3; ++i) level.DecreaseContainer(10, 400, 300);
    EXPECT_EQ(a->ProductList->First()->DeleteCount, 2);
    EXPECT_EQ(a->ProductList->First()->Count, 2) << "the plank still shows 2";
    EXPECT_EQ(b->ProductList->First()->DeleteCount, 1);
    level.DecreaseContainer(10, 400, 300);
    // The stock has an order of its own: eggs (code 10) are at index 1 and pie (code 11) at index
    // 5.
    EXPECT_EQ(progress->BonusGameStock[1], 1) << "the fourth egg goes to the stock";
    // Two lines of one product: the first fills first.
    level.DecreaseContainer(8, 400, 300);
    EXPECT_EQ(a->ProductList->ValueAtIndex(1)->DeleteCount, 1);
    EXPECT_EQ(a->ProductList->ValueAtIndex(2)->DeleteCount, 0);
    // Only the fourth customer wants pie: it is not offered to it.
    level.DecreaseContainer(11, 400, 300);
    EXPECT_EQ(d->ProductList->First()->DeleteCount, 0);
    EXPECT_EQ(progress->BonusGameStock[5], 1);
}

// Each arrival lowers Count, and DeleteCount too if a unit was under way. A line is removed at 0,
// and the customer turns from state 2 to 3, finished, when its last line goes.
TEST_F(HudTest, ArrivalsCountDownDropLinesAndFinish) {
    auto a = AddCustomer(1, {{2, 10}, {1, 8}});
    EnterAndSettle();
    TLevelProgress& level = *Game_().LevelProgress;
    level.DecreaseContainer(10, 400, 300);
    // This is a copy of the shared reference, not a reference into the list, so the line outlives
    // its removal and can be passed in once more below.
    const auto eggs = a->ProductList->First();
    a->UnitArrived(eggs);
    EXPECT_EQ(eggs->Count, 1);
    EXPECT_EQ(eggs->DeleteCount, 0);
    EXPECT_EQ(a->ProductList->Count(), 2u);
    a->UnitArrived(eggs);
    EXPECT_EQ(a->ProductList->Count(), 1u) << "the line goes at 0";
    EXPECT_EQ(eggs->Count, 0) << "never below 0";
    a->UnitArrived(eggs);
    EXPECT_EQ(eggs->Count, 0) << "a line it no longer holds changes nothing";
    EXPECT_EQ(a->State, 2);
    // No milk was sent beforehand, so this arrival also covers a line whose DeleteCount is 0.
    a->UnitArrived(a->ProductList->First());
    EXPECT_EQ(a->State, 3);
    EXPECT_TRUE(a->Animation);
}

// Drives a customer's stamp through the real ticks and reports when it leaves.
TEST_F(HudTest, StampRiseAndTheNextCustomerAppears) {
    AddCustomers(5);
    EnterAndSettle();
    auto first = Customers().First();
    auto fourth = Customers().ValueAtIndex(3);
    auto fifth = Customers().ValueAtIndex(4);
    first->UnitArrived(first->ProductList->First());
    // The stamp shrinks from three times its size.
    DrawFrame();
    ASSERT_EQ(Centres("check2").size(), 1u);
    // The picture is 28 wide and starts at three times that, 84. Half way, after 50 ticks, the
    // scale is 2 and the width 56; at the landing it is 28.
    EXPECT_EQ(graphics->Of(imgs->check2->image->image)[0].w, 84);
    Ticks(50);
    DrawFrame();
    EXPECT_NEAR(graphics->Of(imgs->check2->image->image)[0].w, 56, 1);
    // 50 + 49 ticks stop one short of the landing, so the next tick is checked on its own.
    // DrawFrame in between does not advance the time.
    Ticks(49);
    EXPECT_EQ(Plays(u"stamp"), 0);
    LevelTick();
    EXPECT_EQ(Plays(u"stamp"), 1) << "the stamp lands at 500 ms";
    DrawFrame();
    EXPECT_EQ(graphics->Of(imgs->check2->image->image)[0].w, 28);
    Ticks(99);
    // The flag stays on for the 100 ticks after the landing and blocks other stamp sounds. The
    // tick that clears it also starts the rise, which is why LinePosition is set then.
    EXPECT_EQ(Gui().hasPlayedCustomerStampSound, 1);
    LevelTick();
    EXPECT_EQ(Gui().hasPlayedCustomerStampSound, 0);
    ASSERT_TRUE(first->LinePosition);
    int left = 0;
    float highest = first->Y;
    for (int t = 1; t <= 120 && !left; ++t) {
        LevelTick();
        // The rise shows in DrawY, while Y keeps the resting height it is measured from.
        highest = std::min(highest, first->DrawY);
        if (!Customers().Contains(first)) left = t;
    }
    EXPECT_NEAR(left, 101, 1);
    EXPECT_NEAR(first->Y - highest, 50, 1);
    // The new third was stepped in the same pass.
    EXPECT_EQ(fourth->Position, 3);
    EXPECT_EQ(fourth->State, 4);
    EXPECT_EQ(fourth->RanLogic, 1);
    ASSERT_TRUE(fourth->LinePosition);
    EXPECT_FLOAT_EQ(fourth->LinePosition->Animation->Counter, 99);
    EXPECT_EQ(fifth->RanLogic, 1);
    EXPECT_EQ(fourth->DrawY, -50) << "waiting above its place";
    // It waits 1000 ms, drops in 500 ms, and its portrait flies 1500 ms.
    const float boxX = Gui().HudNext->GotoX + 44;
    int dropping = 0, arrived = 0;
    float faceAt150 = -1;
    for (int t = 1; t <= 400 && !arrived; ++t) {
        LevelTick();
        if (!dropping && fourth->DrawY > -50) dropping = t;
        if (!arrived && fourth->State == 2) arrived = t;
        if (t == 150) faceAt150 = fourth->FaceX;
    }
    EXPECT_NEAR(dropping, 200, 3);
    EXPECT_NEAR(arrived, 300, 3);
    // 32 is the portrait's place on a plank measured from the left edge: the centre at 100 less
    // 68.
    const float home = fourth->GotoX + 32;
    EXPECT_NEAR(faceAt150, (boxX + home) / 2, 3) << "half way at 750 ms";
    EXPECT_EQ(fourth->Y, 31);
    LevelTick();
    EXPECT_EQ(fourth->FaceX, -1) << "the portrait on its plank";
}

// a's stamp lands at tick 100 and its flag holds until tick 200. b starts 60 ticks later and lands
// near 160, inside that span, so it adds no sound.
TEST_F(HudTest, StampSoundsAreOneAtATimeAndNotForTheLast) {
    auto a = AddCustomer(1, {{1, 8}});
    auto b = AddCustomer(2, {{1, 8}});
    auto c = AddCustomer(3, {{1, 8}});
    EnterAndSettle();
    a->UnitArrived(a->ProductList->First());
    Ticks(60);
    b->UnitArrived(b->ProductList->First());
    Ticks(60);
    EXPECT_EQ(Plays(u"stamp"), 1) << "b landed within 500 ms of a's sound";
    // Enough for both stamps and rises to end, which leaves c as the last customer in the list.
    Ticks(400);
    ASSERT_EQ(Customers().Count(), 1u);
    c->UnitArrived(c->ProductList->First());
    // c's stamp lands 100 ticks after its unit, so 150 ticks cover the moment a sound would have
    // played.
    Ticks(150);
    EXPECT_EQ(Plays(u"stamp"), 1) << "the last customer is stamped silently";
}

// A customer can be finished while it is still coming in, when drop and stamp run side by side.
// Each pass covers one order in which the two can end.
TEST_F(HudTest, FinishedWhileAppearing) {
    for (bool dropEndsFirst : {true, false}) {
        Customers().Clear();
        AddCustomers(4);
        EnterAndSettle();
        auto newThird = Customers().ValueAtIndex(3);
        auto first = Customers().First();
        first->UnitArrived(first->ProductList->First());
        for (int t = 0; t < 400 && Customers().Contains(first); ++t) LevelTick();
        ASSERT_EQ(newThird->State, 4);
        if (dropEndsFirst) {
            // Finished late in its drop: the drop ends before the stamp.
            Ticks(250);
            newThird->UnitArrived(newThird->ProductList->First());
            EXPECT_EQ(newThird->State, 3);
            int left = 0;
            for (int t = 1; t <= 100 && !left; ++t) {
                LevelTick();
                if (!Customers().Contains(newThird)) left = t;
            }
            EXPECT_NEAR(left, 50, 3) << "leaves when the drop ends, without a rise";
        } else {
            // A stamp that ends while the drop still runs.
            Ticks(10);
            newThird->UnitArrived(newThird->ProductList->First());
            LevelTick();
            // Setting the phase and counter by hand puts the stamp one tick from its end, instead
            // of waiting 200 ticks for it.
            newThird->Animation->CurrentPhase = 1;
            newThird->Animation->Counter = 0.5f;
            LevelTick();
            ASSERT_TRUE(newThird->LinePosition);
            EXPECT_EQ(newThird->LinePosition->StartY, 0);
            EXPECT_EQ(newThird->LinePosition->EndY, -50) << "the rise replaced the drop";
            EXPECT_EQ(newThird->Y, 0) << "from its appearing height";
            // The rise takes 100 ticks, and one more lets the customer be taken off the list.
            Ticks(101);
            EXPECT_FALSE(Customers().Contains(newThird));
        }
    }
}

// Landing after a slide must not turn a finished customer (state 3) back into a waiting one, or
// its stamp and rise would be lost. Moving right from 100 to 140 goes through the whole slide.
TEST_F(HudTest, AFinishedPlankPushedRightStaysFinished) {
    auto c = AddCustomer(1, {{1, 8}});
    EnterAndSettle();
    c->State = 3;
    c->X = 100;
    c->GotoX = 140;
    for (int t = 0; t < 200; ++t) c->LogicNormal(0);
    EXPECT_EQ(c->X, 140);
    EXPECT_EQ(c->State, 3);
}

TEST_F(HudTest, AFrameDrawnTwiceWithoutATickDrawsAtRest) {
    auto c = AddCustomer(1, {{1, 8}});
    EnterAndSettle();
    c->UnitArrived(c->ProductList->First());
    // 200 ticks of stamp and 50 of the rise, which puts the plank about half way up.
    Ticks(250);  // rising
    DrawFrame();
    const float risen = Centres("fieldPlank")[0].second;
    EXPECT_LT(risen, 31);
    // The raised height holds for one draw. A second draw without a tick in between falls back to
    // the resting height, 31, at the plank's centre, X + 100.
    DrawFrame();
    EXPECT_EQ(Centres("fieldPlank")[0], (std::pair<float, float>{c->X + 100, 31}));
}

// The box shows the fourth customer's card in front and, behind it, a pile that grows with the
// number waiting. With one waiting there is a card and no pile.
TEST_F(HudTest, TheNextBox) {
    AddCustomers(4);
    EnterAndSettle();
    DrawFrame();
    // The box is 72 wide, so its centre is 36 from its left edge.
    const float c = Gui().HudNext->X + 36;
    EXPECT_EQ(Centres("fieldNext"), (std::vector<std::pair<float, float>>{{c, 31}}));
    EXPECT_EQ(Centres("fieldCustomer"), (std::vector<std::pair<float, float>>{{c + 1, 19}}));
    for (const char* pile : {"next2", "next3", "next4"}) EXPECT_TRUE(Centres(pile).empty());

    AddCustomers(6);  // 10 in all: the pile stops at next4
    DrawFrame();
    // The centre is read again because the bar was laid out anew for the larger list. With a pile
    // the card moves from 1 right of the centre to 9 left of it.
    const float c10 = Gui().HudNext->X + 36;
    EXPECT_EQ(Centres("next4"), (std::vector<std::pair<float, float>>{{c10 + 3, 19}}));
    EXPECT_EQ(Centres("fieldCustomer"), (std::vector<std::pair<float, float>>{{c10 - 9, 19}}));

    // Hovering switches pile and card in the same frame.
    kmouse->x = static_cast<int>(c10 - 21) + 5;
    kmouse->y = 31 - 16 + 5;
    DrawFrame();
    // 500 is the number reported for the box, in the field that otherwise holds a product code.
    EXPECT_EQ(Gui().MouseOverProduct, 500);
    EXPECT_EQ(Gui().MouseOverNextCustomers, 1);
    EXPECT_TRUE(Centres("next4").empty());
    EXPECT_EQ(Centres("next4MO").size(), 1u);
    EXPECT_EQ(Centres("fieldCustomerMO").size(), 1u);

    // A front card whose portrait number is out of range shows no card.
    Customers().ValueAtIndex(3)->CharacterImage = 14;
    kmouse->y = 400;
    DrawFrame();
    EXPECT_EQ(Centres("next4").size(), 1u);
    EXPECT_TRUE(Centres("fieldCustomer").empty());
}

// Without the 72 pixels of the box the centred bar shrinks by 36 on each side: the left end goes
// from 76 to 112 and the right end from 908 to 872.
TEST_F(HudTest, AtThreeCustomersTheBoxGoesAndTheEndsCloseIn) {
    AddCustomers(4);
    EnterAndSettle();
    const float left = Gui().HudLeft->X, right = Gui().HudRight->X;
    Customers().RemoveLast();
    Ticks(400);
    EXPECT_EQ(Gui().HudLeft->X, left + 36);
    EXPECT_EQ(Gui().HudRight->X, right - 36);
    DrawFrame();
    EXPECT_TRUE(Centres("fieldNext").empty());
}

// Mode 0 has no clock plank, so an empty bar has nothing left to show and its ends leave. In mode
// 1 the clock must stay, and the ends with it.
TEST_F(HudTest, WithoutAClockTheEndsRiseAfterTheLastCustomer) {
    for (int mode : {0, 1}) {
        gameType = mode;
        Customers().Clear();
        auto c = AddCustomer(1, {{1, 8}});
        // Entering again also has to bring the ends back to 31, since the pass in mode 0 leaves
        // them far above the screen.
        EnterAndSettle();
        c->UnitArrived(c->ProductList->First());
        for (int t = 0; t < 400 && Customers().Contains(c); ++t) LevelTick();
        ASSERT_EQ(Customers().Count(), 0u);
        // The right end slides left, recoils and lands; then both rise and keep climbing.
        int risen = 0;
        for (int t = 0; t < 600 && !risen; ++t) {
            LevelTick();
            if (Gui().HudRight->LinePosition) risen = t;
        }
        if (mode == 1) {
            EXPECT_FALSE(risen) << "never in a clock level";
            EXPECT_EQ(Gui().HudLeft->Y, 31);
            continue;
        }
        ASSERT_TRUE(risen);
        ASSERT_TRUE(Gui().HudLeft->LinePosition);
        Ticks(100);
        EXPECT_NEAR(Gui().HudRight->Y, 31 - 50, 1);
        Ticks(4);
        EXPECT_LT(Gui().HudLeft->Y, 31 - 140) << "climbing for good";
    }
}

// Six boxes are drawn whatever the counts are. Bars come at about one and a half a bag, so 7 bags
// give 10 and 8 give 12; 15 bags give 23, and at 16 no bars are drawn.
TEST_F(HudTest, TheSeedGauges) {
    EnterAndSettle();
    const struct {
        int bags, bars;
    } cases[] = {{0, 0}, {1, 1}, {7, 10}, {8, 12}, {15, 23}, {16, 0}};
    for (const auto& c : cases) {
        for (int i = 1; i <= 6; ++i) progress->numCrops[size_t(i)] = i == 2 ? c.bags : 0;
        graphics->drawn.clear();
        Gui().DrawCropsMeasure();
        // The bars alternate between two pictures, so the number shown is the sum of both.
        const auto bars = Centres("cropsMeasure1").size() + Centres("cropsMeasure2").size();
        EXPECT_EQ(bars, size_t(c.bars)) << c.bags;
        EXPECT_EQ(Centres("cropsMeasureBox").size(), 6u);
    }
    progress->numCrops[2] = 2;
    graphics->drawn.clear();
    Gui().DrawCropsMeasure();
    // Three bars, alternating, stacking upwards 2 pixels apart under the box.
    EXPECT_EQ(Centres("cropsMeasure1"),
              (std::vector<std::pair<float, float>>{{1014, 412 + 96}, {1014, 412 + 96 - 4}}));
    EXPECT_EQ(Centres("cropsMeasure2"),
              (std::vector<std::pair<float, float>>{{1014, 412 + 96 - 2}}));
}

// The buttons and sounds a level start opens (the shop's among them), once the HUD's own
// are loaded.
void UseLevelStartFiles() {
    // The folder is static so that it is made once and still exists after the test that first
    // asked for it.
    static const fwtest::TempDir play;
    bwdtest::InstallPlayFiles(*Game, play.path());
}

// A controller whose level start renews nothing.
struct QuietFarm : CountingFarmplay {
    int StartNextLevel() override { return 0; }
};

TEST_F(HudTest, TheLevelStartStartsTheDrop) {
    AddCustomers(2);
    // The shell and the fixture must hold the same farm, and it has to be swapped before the level
    // is entered.
    shell->farmplay = farm = std::make_shared<QuietFarm>();
    EnterAndSettle();
    // A level under way: the start keeps the test's customers.
    progress->hasShownLevelStartWindow = 1;
    UseLevelStartFiles();
    TBeforeLevel().Init(u"001");
    // EnterAndSettle left the bar at 0, so -842 can come only from a new drop begun by Init.
    EXPECT_EQ(Gui().HudCurrentPositionX, -842);
    EXPECT_EQ(Customers().First()->State, 1);
}

// Mode 3 with a side quest holder that is still empty. The quest itself is made at the first call
// of Quest() or Need(), so a test can first look at the bar without one.
class FreeModeHud : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        gameType = 3;
        farm->sideQuest = std::make_shared<TSideQuest>();
    }
    TQuest& Quest() {
        if (!farm->sideQuest->quest) farm->sideQuest->quest = std::make_shared<TQuest>();
        return *farm->sideQuest->quest;
    }
    void Need(int product, int count) {
        // Goods are stored by quest item and not by product code, so the code has to be translated
        // before it is used as an index.
        Quest().numGoods[size_t(TQuest::GetQuestItemID(product))].count = count;
    }
};

// The same drop is run twice, first without a quest and then with two milk to deliver and
// questState 3. The count of move1 goes from 0 to 1, so the sound belongs to the second.
TEST_F(FreeModeHud, TheDropWithoutAQuestIsSilentAcceptingOneIsNot) {
    EnterLevel();
    Gui().UpdateFreeModeHudDropPosition();
    Ticks(500);
    EXPECT_EQ(Gui().HudBounced, 1);
    EXPECT_EQ(Plays(u"move1"), 0);
    Need(8, 2);
    farm->sideQuest->questState = 3;
    Gui().UpdateFreeModeHudDropPosition();
    EXPECT_LT(Gui().HudCurrentPositionX, -300);
    Ticks(500);
    EXPECT_EQ(Plays(u"move1"), 1);
}

// The bar shows one plank for each product with a count above 0, in a fixed order. The goods are
// set as milk, wool, flowers, so neither the order of setting nor that of the codes could pass by
// chance.
TEST_F(FreeModeHud, GoodsPlanksInTheBarsOrderWithCountsByProduct) {
    EnterAndSettle();
    DrawFrame();
    // No quest: left end, the free-mode clock plank, right end.
    EXPECT_EQ(Centres("clockFreemode").size(), 1u);
    EXPECT_TRUE(Centres("fieldClock").empty());
    EXPECT_TRUE(Centres("fieldPlankFree").empty());

    farm->sideQuest->questState = 3;
    Need(8, 3);  // milk: 7th on the bar
    Need(9, 1);  // wool: 4th
    Need(1, 2);  // flowers: 1st
    DrawFrame();
    const auto planks = Centres("fieldPlankFree");
    ASSERT_EQ(planks.size(), 3u);
    EXPECT_EQ(Centres("iconFlowers")[0].first, planks[0].first - 18);
    EXPECT_EQ(Centres("iconWool")[0].first, planks[1].first - 18);
    EXPECT_EQ(Centres("iconMilk")[0].first, planks[2].first - 18);
    // Both ends, the clock and three planks of 80 make 440, so the bar starts at 292 and the
    // centre of the left end is at 312.
    const int width = 40 + 120 + 40 + 3 * 80;
    EXPECT_EQ(Centres("fieldLeft")[0].first, (1024 - width) / 2 + 20);

    // Hover band 5 < y < 29 whatever the plank's height.
    kmouse->x = static_cast<int>(planks[2].first) - 20;
    for (int y : {5, 6, 28, 29}) {
        kmouse->y = y;
        DrawFrame();
        EXPECT_EQ(Gui().MouseOverProduct == 8 && Gui().MouseWasOverThisButton != -1,
                  y == 6 || y == 28)
            << y;
        // Reset by hand so that a hit at one height cannot count for the next.
        Gui().MouseOverProduct = 0;
    }

    // A plank goes in the frame its count reaches 0.
    Need(9, 0);
    DrawFrame();
    EXPECT_EQ(Centres("fieldPlankFree").size(), 2u);
    EXPECT_TRUE(Centres("iconWool").empty());

    // Every good delivered: left end, the quest's clock plank, right end.
    Need(8, 0);
    Need(1, 0);
    DrawFrame();
    EXPECT_TRUE(Centres("fieldPlankFree").empty());
    // With the quest still held, the clock is the fieldClock picture and not the clockFreemode one
    // shown without a quest.
    EXPECT_EQ(Centres("fieldClock").size(), 1u);
    EXPECT_EQ(Centres("fieldRight").size(), 1u);
}

TEST_F(FreeModeHud, TheFreeModeLevelStartStartsTheDrop) {
    shell->farmplay = farm = std::make_shared<QuietFarm>();
    // The new farm needs its own side quest, and Need() below reaches the quest through farm, so
    // this has to come first.
    farm->sideQuest = std::make_shared<TSideQuest>();
    EnterAndSettle();
    Need(5, 1);
    UseLevelStartFiles();
    TBeforeLevel().InitFreeMode();
    EXPECT_LT(Gui().HudCurrentPositionX, -300) << "a quest held: the drop starts afar";
    EXPECT_EQ(Gui().HudBounced, 0);
}

}  // namespace
}  // namespace leveltest
