// The farm cat on a real display, drawn with the program's own pictures after a real
// start-up on the starting farm: the cat facing a rodent it noticed with the rodent
// icon under it, a preening cat at its corner, the food icon over the waiting cat, and
// a heart on its way up, each against a golden picture (BWD_UPDATE_GOLDEN=1 writes them
// anew).
#include <gtest/gtest.h>

#include "dize/objects/cat.h"
#include "dize/objects/objects.h"
#include "dize/objects/rodent.h"
#include "platform/system/random.h"
#include "tests/dize_gl/farm_gl_fixture.h"

namespace starttest {
namespace {

bool Lit(const plat::PixmapPtr& p, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if ((p->ReadPixel(x, y) & 0xFFFFFFu) != 0) return true;
    return false;
}

class CatFrame : public FarmFrame {
protected:
    void SetUp() override {
        FarmFrame::SetUp();
        farm = StartFarm();
        ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
        Delta = 1.0f;
        plat::SeedRnd(35);
        cat = std::make_shared<TCat>();
        farm->cat = cat;
        cat->Init();
        ASSERT_EQ(cat->active, 1);
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(5);
            cat->Logic();
        }
    }
    plat::PixmapPtr ShotOfCat() {
        return Shot([this] { cat->Draw(); });
    }

    std::shared_ptr<TFarmplay> farm;
    TCatRef cat;
};

TEST_F(CatFrame, TheCatFacingANoticedRodentWithTheIconUnderIt) {
    auto rodent = std::make_shared<TRodent>();
    rodent->sx = 200;
    rodent->sy = cat->sy;
    rodent->rodentState = TRodent::rodentStateIdle;
    farm->rodents->AddLast(rodent);
    Tick();
    ASSERT_EQ(cat->catState, TCat::catStateNoticedRodent);
    const plat::PixmapPtr noticed = ShotOfCat();
    ExpectGolden(noticed, "cat_noticed_rodent");
    const int dx = static_cast<int>(cat->sx) + 5, dy = static_cast<int>(cat->sy);
    // The icon stands 25 px below the draw point; running on, it is gone.
    EXPECT_TRUE(Lit(noticed, dx - 4, dy + 25 - 4, 8, 8));
    Tick(200);
    ASSERT_EQ(cat->catState, TCat::catStateRunning);
    const plat::PixmapPtr running = ShotOfCat();
    ExpectGolden(running, "cat_running");
}

TEST_F(CatFrame, APreeningCatAtItsCorner) {
    Tick();
    ASSERT_TRUE(cat->catTimer);
    const plat::PixmapPtr resting = ShotOfCat();
    // Into the preening phase, half-way through it.
    cat->catTimer->CurrentPhase = 1;
    cat->catTimer->Counter = cat->catTimer->Length[1];
    Tick(200);
    ASSERT_EQ(cat->catTimer->CurrentPhase, 1);
    const plat::PixmapPtr preening = ShotOfCat();
    ExpectGolden(preening, "cat_preening");
    EXPECT_GT(DifferingPixels(resting, preening), 50);
}

TEST_F(CatFrame, TheFoodIconOverTheWaitingCat) {
    cat->wantMilkWaitCounter->Counter = 1;
    Tick();
    ASSERT_EQ(cat->catState, TCat::catStateWantsMilk);
    const auto waiting = farm->map->GetCatObject();
    ASSERT_TRUE(waiting);
    const plat::PixmapPtr shot = Shot([&] {
        waiting->Draw();
        cat->Draw();
    });
    ExpectGolden(shot, "cat_wants_milk");
    EXPECT_TRUE(Lit(shot, static_cast<int>(cat->sx) - 4, static_cast<int>(cat->sy) - 34, 8, 8));
}

TEST_F(CatFrame, AHeartOnItsWayUp) {
    cat->catState = TCat::catStateWaitOutsideScreen;  // nothing but the heart is drawn
    cat->StartHeartAnimation(500, 400);
    const auto heartTicks = [this](int ms) {
        for (int i = 0; i < static_cast<int>(Game->CalcAnimLength(ms)); ++i) {
            cat->LogicHeartAnimation();
        }
    };
    heartTicks(250);
    const plat::PixmapPtr rising = ShotOfCat();
    ExpectGolden(rising, "cat_heart");
    // A quarter of the way up: about 12 px above its start, not yet fading.
    EXPECT_TRUE(Lit(rising, 496, 384, 8, 8));
    heartTicks(1000);
    EXPECT_FALSE(Lit(ShotOfCat(), 0, 0, 1024, 768));
}

}  // namespace
}  // namespace starttest
