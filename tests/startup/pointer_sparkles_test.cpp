// The pointer's sparkles: their rhythm, where they appear and how they are set up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "framework/game.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/records.h"
#include "platform/services.h"
#include "studio/pointer_sparkles.h"

namespace {

// Calls PointerParticles directly, one call per tick, with the pointer fixed at 300, 200, and
// reads the sparkles back from the pointer's ParticleList. SparkleCounter carries the rhythm from
// call to call, so a test either lets it run or sets it to 0 to get a sparkle at once.
class PointerSparklesTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::InstallPlatform(plat::Backend::Null);
        Game = std::make_shared<TGame>();
        Game->Mouse->x = 300;
        Game->Mouse->y = 200;
        Game->Mouse->w = 40;
        Game->Mouse->h = 45;
        Delta = 1.0f;
    }
    void TearDown() override {
        Game.reset();
        plat::ShutdownPlatform();
    }
    int Count() { return Game->Mouse->ParticleList->Count(); }
};

TEST_F(PointerSparklesTest, OneSparkleAtOnceThenOnEveryFifteenthTick) {
    std::vector<int> emittedOn;
    for (int tick = 1; tick <= 46; ++tick) {
        const int before = Count();
        PointerParticles();
        if (Count() > before) emittedOn.push_back(tick);
    }
    // The first gap is 14 ticks and the later ones 15, because the first sparkle comes at once
    // while the others fall on multiples of 15.
    EXPECT_EQ(emittedOn, (std::vector<int>{1, 15, 30, 45}));
}

TEST_F(PointerSparklesTest, SparklesLieOverThePointerPictureWithTheirSettings) {
    // The two heights put h - 25 on either side of 1: 45 gives 20, and 20 gives -5, where the
    // random range runs backwards.
    for (int h : {45, 20}) {
        Game->Mouse->h = h;
        Game->Mouse->ParticleList->Clear();
        for (int i = 0; i < 60; ++i) {
            // Without this reset most calls would emit nothing, and 60 calls would not give 60
            // sparkles.
            Game->Mouse->SparkleCounter = 0;
            PointerParticles();
        }
        ASSERT_EQ(Count(), 60);
        // Rand covers 1 .. h-25, or h-25 .. 1 when that is below 1.
        const int yLo = 200 + std::min(1, h - 25) - 5, yHi = 200 + std::max(1, h - 25) - 5;
        // For h = 45 the y range is 196 to 215, for h = 20 it is 190 to 196; x lies between 296
        // and 315 in both.
        for (const auto& p : *Game->Mouse->ParticleList) {
            EXPECT_GE(p->y, yLo);
            EXPECT_LE(p->y, yHi);
            EXPECT_GE(p->x, 300 + 1 - 5);
            EXPECT_LE(p->x, 300 + 20 - 5);
            EXPECT_EQ(p->DoLightBlend, 1);
            EXPECT_GE(p->ScaleX, 0.2f);
            EXPECT_LE(p->ScaleX, 0.5f);
            EXPECT_EQ(p->ScaleX, p->ScaleY);
            ASSERT_TRUE(p->Color);
            for (int c : {p->Color->R, p->Color->G, p->Color->B}) {
                EXPECT_GE(c, 100);
                EXPECT_LE(c, 255);
            }
            EXPECT_FLOAT_EQ(p->ygravity, 0.0016f);
        }
    }
}

}  // namespace
