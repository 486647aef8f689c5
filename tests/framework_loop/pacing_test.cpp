// The flip's own pacing where the vertical sync does not hold: a drawing layer whose
// swap returns at once, stepped on the fake clock. Not a timing test: time moves
// only when the loop sleeps.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/graphics/flip_pacer.h"
#include "tests/framework_loop/loop_fixture.h"

namespace {

using looptest::LoopTest;

// The null drawing layer with a swap that returns at once, as a driver that ignores
// the swap interval does. Its time is the fake clock's; a sleep moves it on.
class InstantSwapGraphics final : public plat::Graphics {
public:
    explicit InstantSwapGraphics(plat::FakeClock& clock) : clock_(clock) {
        pacer_.SetTime([this] { return Now(); },
                       [this](std::int64_t until) {
                           const std::int64_t ms = (until - Now() + 999) / 1000;
                           if (ms > 0) clock_.Advance(int(ms));
                       });
    }
    std::vector<std::int64_t> flips;  // fake microseconds of each swap
    const plat::FlipPacer& Pacer() const { return pacer_; }

protected:
    bool DeviceOpen(int, int, bool, int hertz) override {
        pacer_.Reset(hertz);
        return true;
    }
    void DeviceFlip(int sync) override {
        pacer_.BeforeSwap(sync > 0   ? plat::FlipPacer::Mode::VSync
                          : sync < 0 ? plat::FlipPacer::Mode::Paced
                                     : plat::FlipPacer::Mode::Immediate);
        flips.push_back(Now());
        pacer_.AfterSwap();
    }

private:
    std::int64_t Now() const { return std::int64_t(std::uint32_t(clock_.MilliSecs())) * 1000; }
    plat::FakeClock& clock_;
    plat::FlipPacer pacer_;
};

// Adds up the advance of every logic tick.
class CountingScreen : public looptest::TestScreen {
public:
    CountingScreen() : TestScreen(u"count") {}
    double advance = 0.0;
    int Logic() override {
        advance += Delta;
        return TestScreen::Logic();
    }
};

class PacingTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        auto g = std::make_unique<InstantSwapGraphics>(*clock);
        graphics = g.get();
        plat::Platform().graphics = std::move(g);
        Game->GraphicsCreate();
        screen = std::make_shared<CountingScreen>();
        Game->CurrentTScreen = screen;
        screen->Load();
        screen->Start();
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
        Game->FixedRateLogic->Init();
    }
    void TearDown() override {
        screen.reset();
        LoopTest::TearDown();
    }
    // The program body's loop, for as long as the fake clock says.
    void RunFor(int ms) {
        const int end = clock->MilliSecs() + ms;
        while (clock->MilliSecs() < end) {
            ASSERT_NE(Game->MainLogicLoop(), -1);
            Game->ScreenDraw();
        }
    }
    InstantSwapGraphics* graphics = nullptr;
    std::shared_ptr<CountingScreen> screen;
};

TEST_F(PacingTest, IgnoredVSyncIsPacedToTheRefreshRateAndLogicKeepsItsRate) {
    ASSERT_EQ(ccFlipSync, 1);  // vertical sync asked for, as the settings have it
    RunFor(1000);              // long enough to find that the swap does not wait
    ASSERT_TRUE(graphics->Pacer().PacingVSync());
    const std::int64_t period = graphics->Pacer().PeriodMicros();
    EXPECT_EQ(period, 16667);  // no refresh rate reported: 60 Hz

    graphics->flips.clear();
    const double advanceBefore = screen->advance;
    RunFor(2000);
    const auto& f = graphics->flips;
    ASSERT_GE(f.size(), 2u);
    // Every flip a refresh after the one before (the fake clock counts whole
    // milliseconds, hence the tolerance), about 60 a second.
    for (std::size_t i = 1; i < f.size(); ++i) {
        EXPECT_NEAR(double(f[i] - f[i - 1]), double(period), 1000.0) << "flip " << i;
    }
    EXPECT_NEAR(double(f.size()), 120.0, 2.0);
    // The logic still runs at 200 ticks a second: 400 ticks' worth in two seconds.
    EXPECT_NEAR(screen->advance - advanceBefore, 400.0, 4.0);
}

TEST_F(PacingTest, FlipsThatWaitForTheDisplayAreLeftAlone) {
    // A swap that keeps the refresh rate by itself (here: a frame that takes a
    // refresh) is not paced on top.
    plat::FlipPacer pacer;
    std::int64_t now = 0;
    int sleeps = 0;
    pacer.SetTime([&] { return now; }, [&](std::int64_t until) { ++sleeps, now = until; });
    pacer.Reset(60);
    for (int i = 0; i < 5 * plat::FlipPacer::kWindow; ++i) {
        pacer.BeforeSwap(plat::FlipPacer::Mode::VSync);
        now += 16667;  // the swap waits for the vertical blank
        pacer.AfterSwap();
    }
    EXPECT_FALSE(pacer.PacingVSync());
    EXPECT_EQ(sleeps, 0);
}

TEST_F(PacingTest, FlipWithoutSyncIsNeverPacedAndALateFrameStartsTheScheduleAnew) {
    plat::FlipPacer pacer;
    std::int64_t now = 0;
    std::vector<std::int64_t> sleptTo;
    pacer.SetTime([&] { return now; },
                  [&](std::int64_t until) { sleptTo.push_back(until), now = until; });
    pacer.Reset(50);  // 20 ms
    for (int i = 0; i < 3 * plat::FlipPacer::kWindow; ++i) {
        pacer.BeforeSwap(plat::FlipPacer::Mode::Immediate);
        now += 1000;
        pacer.AfterSwap();
    }
    EXPECT_TRUE(sleptTo.empty());

    // Paced by request: the second flip waits for its slot; one 100 ms frame is not
    // followed by a burst of flips to catch up.
    pacer.BeforeSwap(plat::FlipPacer::Mode::Paced);
    const std::int64_t first = now;
    pacer.AfterSwap();
    pacer.BeforeSwap(plat::FlipPacer::Mode::Paced);
    ASSERT_EQ(sleptTo.size(), 1u);
    EXPECT_EQ(sleptTo[0], first + 20000);
    pacer.AfterSwap();
    now += 100000;
    pacer.BeforeSwap(plat::FlipPacer::Mode::Paced);
    EXPECT_EQ(sleptTo.size(), 1u);  // late: at once
    const std::int64_t late = now;
    pacer.AfterSwap();
    pacer.BeforeSwap(plat::FlipPacer::Mode::Paced);
    ASSERT_EQ(sleptTo.size(), 2u);
    EXPECT_EQ(sleptTo[1], late + 20000);
}

}  // namespace
