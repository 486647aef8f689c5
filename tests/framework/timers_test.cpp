// The flasher's on and off stretches tick by tick, and counters that run out once.
#include <gtest/gtest.h>

#include "framework/flasher.h"
#include "tests/framework/test_game.h"

namespace {

class TimersTest : public fwtest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Delta = 1.0f;
    }
};

TEST_F(TimersTest, FlasherSwitchesEachStretchOneTickAfterItsLength) {
    auto f = TFlasher::Create(1000, 50, 50, 0);  // 200 ticks, stretches of 10
    EXPECT_FLOAT_EQ(f->AnimCounter, 200);
    EXPECT_EQ(f->OnLength, 10);
    EXPECT_EQ(f->FlashState, 1);
    std::vector<int> switches;  // ticks at which the state changed
    int state = f->FlashState;
    for (int tick = 1; tick <= 199; ++tick) {
        ASSERT_EQ(f->Manage(), 0) << tick;
        if (f->FlashState != state) switches.push_back(tick);
        state = f->FlashState;
    }
    ASSERT_GE(switches.size(), 3u);
    EXPECT_EQ(switches[0], 11);  // on for ticks 1 to 10
    EXPECT_EQ(switches[1], 22);
    EXPECT_EQ(switches[2], 33);
    EXPECT_EQ(f->Manage(), 1);  // tick 200
    EXPECT_FLOAT_EQ(f->AnimCounter, 0);
    const int last = f->FlashState;
    EXPECT_EQ(f->Manage(), 1);
    EXPECT_EQ(f->FlashState, last);  // the state stays as it was
}

TEST_F(TimersTest, FlasherDelayAndOff) {
    auto none = TFlasher::Create(0, 50, 50, 0);
    EXPECT_EQ(none->Manage(), 1);
    EXPECT_EQ(none->FlashState, 1);

    // A delay of 100 ms: 20 ticks before the first stretch counts down.
    auto f = TFlasher::Create(1000, 50, 100, 100);
    EXPECT_EQ(f->DelayEnd, 180);
    f->SetToOff();
    EXPECT_EQ(f->FlashState, 0);
    EXPECT_FLOAT_EQ(f->FlashCounter, 20);
    int tick = 0;
    while (f->FlashState == 0 && tick < 200) {
        f->Manage();
        ++tick;
    }
    // 19 ticks of delay (the 20th already counts), then the off stretch and its extra tick.
    EXPECT_EQ(tick, 19 + 21);
}

TEST_F(TimersTest, CounterRunsOutOnceAndStopOnlyClearsActive) {
    auto c = TCounter::Create(100, 1);  // 20 ticks
    EXPECT_EQ(c->Active, 1);
    EXPECT_FLOAT_EQ(c->GetRatio(), 1.0f);
    for (int tick = 1; tick < 20; ++tick) ASSERT_EQ(c->Manage(), 0);
    EXPECT_FLOAT_EQ(c->GetRatio(), 1.0f / 20);
    EXPECT_EQ(c->Manage(), 1);
    EXPECT_FLOAT_EQ(c->Counter, 0);
    EXPECT_EQ(c->Active, 0);
    EXPECT_EQ(c->Manage(), 0);

    auto kept = TCounter::Create(50, 1);
    kept->Stop(0);
    EXPECT_EQ(kept->Active, 0);
    int ticks = 1;
    while (kept->Manage() == 0 && ticks < 100) ++ticks;
    EXPECT_EQ(ticks, 10);  // it still counts down and reports its end

    auto plain = std::make_shared<TCounter>();
    plain->Activate();
    EXPECT_FLOAT_EQ(plain->Counter, 1000);
    EXPECT_FLOAT_EQ(TCounter::Create(0, 0)->GetRatio(), 0.0f);  // no length, no ratio
    EXPECT_EQ(TCounter::Create(100, 0)->Active, 0);
}

TEST_F(TimersTest, CounterListKeepsOrDropsFinishedCounters) {
    for (int remove : {0, 1}) {
        TCounterList list;
        auto shortOne = list.AddNew(10);  // 2 ticks
        auto longOne = list.AddNew(20);   // 4 ticks
        EXPECT_EQ(list.Last(), longOne);
        EXPECT_EQ(shortOne->Active, 1);
        for (int tick = 0; tick < 3; ++tick) list.Manage(remove);
        EXPECT_EQ(list.Contains(shortOne), remove == 0) << remove;
        EXPECT_TRUE(list.Contains(longOne));
        list.Manage(remove);
        EXPECT_EQ(list.Count(), remove == 0 ? 2u : 0u);
    }
}

}  // namespace
