// The farm effects: the paths the three flights take, and the handler's pass tick by
// tick (when each kind is done, when a barn flight's item lands, hidden trails, the
// plant spell, clearing).
#include <cmath>

#include "carry_bar_fixture.h"

namespace {

using bartest::BarTest;

// Starts effects on the handler and steps them by hand with Logic, so a test can pin what holds
// after one exact pass. A flight spends its first pass on its speed, then moves along its curve
// until t reaches 1. What ends it depends on the kind: a fly or a drop is done one pass later,
// while a barn flight with a visible trail waits until that trail is dead. The barn landing test
// goes through the bar and Tick instead, because it also checks the delivered item. Tests that
// look at a trail set ParticleEffects.fly before they start the flight.
class EffectsTest : public BarTest {};

TEST_F(EffectsTest, TheThreeArcsTakeTheirControlPointsFromStartAndEnd) {
    const TEffectRef fly = effects->StartFly(100, 200, 646, 748, nullptr);
    const TBezier& b = *fly->bezier;
    EXPECT_EQ(fly->effecttype, TEffectHandler::effectTypeFly);
    EXPECT_FLOAT_EQ(b.ax, 100);
    EXPECT_FLOAT_EQ(b.ay, 200);
    // B lies two thirds of the way across, 100 + 546 * 2 / 3 = 464, and half the height difference
    // above the start, 200 - 548 / 2 = -74. C lies three quarters of that difference above the
    // start, 200 - 411 = -211.
    EXPECT_FLOAT_EQ(b.bx, 464);
    EXPECT_FLOAT_EQ(b.by, -74);
    EXPECT_FLOAT_EQ(b.cx, 646);
    EXPECT_FLOAT_EQ(b.cy, -211);
    EXPECT_FLOAT_EQ(b.dx, 646);
    EXPECT_FLOAT_EQ(b.dy, 748);
    // It climbs to the top edge at about 41 % of the path and drops in vertically.
    TBezier probe = b;
    float x = 0, y = 0, top = 1e9f, topAt = 0;
    for (float s = 0; s <= 1.0f; s += 0.001f) {
        probe.GetPoint(s, x, y);
        if (y < top) top = y, topAt = s;
    }
    EXPECT_NEAR(top, -2, 1.5);
    EXPECT_NEAR(topAt, 0.41, 0.01);
    float x1 = 0, y1 = 0;
    probe.GetPoint(0.999f, x1, y1);
    // C and D share their x, so the curve has no sideways speed left at its end. At 0.999 it is
    // less than a thousandth of a pixel from 646.
    EXPECT_NEAR(x1, 646, 0.01);

    struct Door {
        float x;
        float bdx, cdx;
    };
    // The two doors are one pixel apart on either side of a switch in the offsets: 599 puts B at
    // 494, while 600 puts it at 435. The heights of B and C are the same for both.
    for (Door d : {Door{599, -105, -140}, Door{600, -165, -190}}) {
        const TEffectRef barn = effects->StartFlyToBarn(712, 748, d.x, 300, nullptr);
        EXPECT_EQ(barn->effecttype, TEffectHandler::effectTypeFlyToBarn);
        EXPECT_FLOAT_EQ(barn->bezier->bx, d.x + d.bdx) << d.x;
        EXPECT_FLOAT_EQ(barn->bezier->by, 460);
        EXPECT_FLOAT_EQ(barn->bezier->cx, d.x + d.cdx) << d.x;
        EXPECT_FLOAT_EQ(barn->bezier->cy, 345);
    }

    // The drop arc: B straight below the start, C a third of the way across, either side.
    for (float endX : {646.0f, 100.0f}) {
        const TEffectRef drop = effects->StartFlyImageTowardsContainer(
            400, 300, endX, 748, imdb->FindImage(u"containerPie"));
        ASSERT_TRUE(drop);
        EXPECT_FLOAT_EQ(drop->bezier->bx, 400);
        // The drop is 748 - 300 = 448 high, so B is half of it down (224) and C three quarters
        // (336).
        EXPECT_FLOAT_EQ(drop->bezier->by, 300 + 224);
        // The distance is taken without its sign: an end at 646 puts C at 482, and an end at 100
        // puts it at 500, to the right of the start as well.
        EXPECT_FLOAT_EQ(drop->bezier->cx, 400 + std::fabs(400 - endX) / 3);
        EXPECT_FLOAT_EQ(drop->bezier->cy, 300 + 336);
        EXPECT_EQ(drop->particleEffect, nullptr) << "no trail";
    }
    // One fly, two barn flights and two drops. No pass has run yet, so none of them can have left
    // the list.
    EXPECT_EQ(effects->effects->Count(), 5u);
}

TEST_F(EffectsTest, AFlightMovesAboutSixPixelsAlongTheCurveEachTick) {
    const TEffectRef fly = effects->StartFly(100, 200, 646, 748, nullptr);
    effects->Logic(0, nullptr);  // works out the speed only
    // The first point is read after the speed pass, so every step measured in the loop is a real
    // move.
    float px = fly->bezier->x, py = fly->bezier->y;
    for (int i = 0; i < 50; ++i) {
        effects->Logic(0, nullptr);
        const float step = std::hypot(fly->bezier->x - px, fly->bezier->y - py);
        EXPECT_NEAR(step, 6.0, 0.6) << "tick " << i;
        px = fly->bezier->x, py = fly->bezier->y;
    }
}

TEST_F(EffectsTest, FlyAndDropAreDoneOnThePassAfterTheyReachTheEnd) {
    ParticleEffects.fly = bartest::EmittingTrail();
    // Start and end are the same point, so the path has no length and each stage takes a single
    // pass: speed, end reached, done, dropped from the list.
    const TEffectRef same = effects->StartFly(300, 300, 300, 300, nullptr);
    effects->Logic(0, nullptr);
    EXPECT_LT(same->bezier->t, 1.0f);
    effects->Logic(0, nullptr);
    EXPECT_GE(same->bezier->t, 1.0f) << "at the end on pass 2";
    EXPECT_EQ(same->done, 0);
    EXPECT_FALSE(same->particleEffect->dying());
    effects->Logic(0, nullptr);
    EXPECT_EQ(same->done, 1) << "done on pass 3";
    EXPECT_TRUE(same->particleEffect->dying()) << "the trail is soft-killed";
    float x = 0, y = 0;
    same->bezier->GetCurrentPoint(x, y);
    EXPECT_FLOAT_EQ(x, 300);
    EXPECT_FLOAT_EQ(y, 300);
    effects->Logic(0, nullptr);
    EXPECT_FALSE(effects->effects->Contains(same)) << "dropped on the next pass";

    for (int type :
         {TEffectHandler::effectTypeFly, TEffectHandler::effectTypeFlyImageTowardsContainer}) {
        const QMImageRef pic = imdb->FindImage(u"containerPie");
        const TEffectRef e = type == 1
                                 ? effects->StartFly(100, 100, 646, 748, pic)
                                 : effects->StartFlyImageTowardsContainer(100, 100, 646, 748, pic);
        int reachedAt = -1;
        int passes = 0;
        while (e->done == 0 && passes < 1000) {
            effects->Logic(0, nullptr);
            ++passes;
            // Keeps only the first pass at the end. If the end is never reached, reachedAt stays
            // -1 and the comparison after the loop fails.
            if (reachedAt < 0 && e->bezier->t >= 1.0f) reachedAt = passes;
        }
        EXPECT_EQ(passes, reachedAt + 1) << "type " << type;
    }
}

TEST_F(EffectsTest, ABarnFlightsItemLandsWhileItsTrailDiesAndTheEffectStaysUntilDead) {
    ParticleEffects.fly = bartest::EmittingTrail();
    auto barn = OnMap<bartest::RecordingBarn>("0000", TMapObject::objTypeBarn, 400, 200);
    Rest(1, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    ASSERT_EQ(bar->SendItem(1, 349, 250, barn, 0), 1);
    bar->items[1]->isFlyingTowardsObject = 1;
    const TEffectRef e = bar->items[1]->effect;
    ASSERT_TRUE(e && e->particleEffect);
    EXPECT_EQ(barn->effect, e);
    int ticks = 0;
    while (!e->particleEffect->dying() && ticks < 2000) {
        Tick();
        ++ticks;
        // The item lands on the same tick that turns the trail to dying, so the last round of the
        // loop must not expect an empty barn.
        if (!e->particleEffect->dying()) {
            EXPECT_TRUE(barn->received.empty()) << ticks;
        }
    }
    ASSERT_TRUE(e->particleEffect->dying());
    EXPECT_GE(e->bezier->t, 1.0f);
    EXPECT_EQ(barn->received, (std::vector<int>{8})) << "lands on the tick the trail dies down";
    EXPECT_EQ(bar->items[1]->itemState, TItem::itemStateNone);
    // Landing and ending are separate steps: the item has been delivered and its slot is free, but
    // the effect stays in the list while its last particles fade.
    EXPECT_EQ(e->done, 0);
    EXPECT_TRUE(effects->effects->Contains(e));
    while (e->done == 0 && ticks < 5000) {
        Tick();
        ++ticks;
    }
    EXPECT_TRUE(e->particleEffect->dead());
    // The ticks spent waiting for the trail to die must not deliver the item a second time.
    EXPECT_EQ(barn->received.size(), 1u);
}

TEST_F(EffectsTest, AHiddenTrailIsHardKilledEachPassAndTheFlightEndsWithItsPath) {
    ParticleEffects.fly = bartest::EmittingTrail();
    const TEffectRef e = effects->StartFlyToBarn(646, 748, 349, 250, nullptr);
    // A hidden trail is hard-killed on each pass and never reports dead. If the flight waited for
    // that, as a visible one does, it would stay in the list for good.
    e->drawEffect = 0;
    int passes = 0;
    while (e->bezier->t < 1.0f && passes < 1000) {
        effects->Logic(0, nullptr);
        ++passes;
        EXPECT_FALSE(e->particleEffect->Running()) << "hard-killed";
        EXPECT_EQ(e->done, 0);
    }
    effects->Logic(0, nullptr);
    // The soft-kill is still needed on a trail that no longer runs, because dying() is the sign on
    // which the item lands.
    EXPECT_TRUE(e->particleEffect->dying()) << "soft-killed at its end: its item lands";
    EXPECT_FALSE(e->particleEffect->dead());
    EXPECT_EQ(e->done, 1) << "a hidden trail never goes dead";
    effects->Logic(0, nullptr);
    EXPECT_TRUE(effects->effects->IsEmpty());
}

TEST_F(EffectsTest, DyingIsSetBySoftkillAlsoAfterClearAllOrHardkill) {
    ParticleEffects.fly = bartest::EmittingTrail();
    const TEffectRef a = effects->StartFlyToBarn(646, 748, 349, 250, nullptr);
    const TEffectRef b = effects->StartFlyToBarn(646, 748, 349, 250, nullptr);
    effects->Logic(0, nullptr);
    // ClearAll reaches both trails, so a covers a soft-kill after ClearAll alone and b one after
    // ClearAll and a hard-kill.
    effects->particleManager->ClearAll();
    b->particleEffect->hardkill();
    a->particleEffect->softkill();
    b->particleEffect->softkill();
    EXPECT_TRUE(a->particleEffect->dying());
    EXPECT_TRUE(b->particleEffect->dying());
}

TEST_F(EffectsTest, LinkedBarnFlightsEndTogetherAndAMovedBarnEndsItsFlights) {
    ParticleEffects.fly = bartest::EmittingTrail();
    const TEffectRef a = effects->StartFlyToBarn(646, 748, 349, 250, nullptr);
    const TEffectRef b = effects->StartFlyToBarn(712, 748, 349, 250, nullptr);
    const TEffectRef c = effects->StartFlyToBarn(778, 748, 349, 250, nullptr);
    // Only a holds the links; b and c do not point back. Their own trails are still emitting, so
    // they can end here only because a does.
    a->ref1 = b;
    a->ref2 = c;
    // The first one's trail goes dead early (it falls idle): its delivery ends with it.
    a->particleEffect->hardkill();
    // The replacement is built from an empty definition and has nothing to emit. It must be added
    // to the manager as well, since the handler did not start it.
    a->particleEffect = plat::CopyEffect(
        plat::MakeEffectTemplate(std::make_shared<plat::EffectDef>()), effects->particleManager, 0);
    effects->particleManager->addeffect(a->particleEffect);
    int passes = 0;
    while (a->done == 0 && passes < 200) {
        effects->Logic(1, nullptr);
        ++passes;
    }
    EXPECT_EQ(a->done, 1);
    EXPECT_EQ(b->done, 1);
    EXPECT_EQ(c->done, 1);

    TBarn barn;
    // A flight to a barn at 400, 200 ends at 349, 250, which is 51 left of it and 50 below. The
    // flight that ends at 500 does not fit this barn and is done on the first pass that is given
    // it.
    barn.sx = 400;
    barn.sy = 200;
    const TEffectRef here = effects->StartFlyToBarn(646, 748, 349, 250, nullptr);
    const TEffectRef away = effects->StartFlyToBarn(646, 748, 500, 250, nullptr);
    effects->Logic(0, &barn);
    EXPECT_EQ(here->done, 0);
    EXPECT_EQ(away->done, 1);
}

TEST_F(EffectsTest, PlantGrowEffectsShareOneAnimationAndEndTogether) {
    auto anim = std::make_shared<QMAnimation>();
    anim->Init2(nullptr, 4, 1000, imdb->FindImage(u"containerPie"), 1);
    anim->admin->Init(1000, 0, 0, 0, 0);  // runs once
    // Switched off by hand, so that the check below shows that StartPlantGrow itself starts the
    // animation.
    anim->admin->Active = 0;
    farm->magic->animPlantSpell = anim;
    effects->StartPlantGrow(100, 100);
    ASSERT_EQ(anim->admin->Active, 1);
    for (int i = 0; i < 40; ++i) effects->Logic(0, nullptr);  // 200 ms
    // The second start sets the shared animation back to its beginning, so the first effect lasts
    // longer than its own 1000 ms.
    effects->StartPlantGrow(200, 100);
    const TEffectRef first = effects->effects->First();
    const TEffectRef second = effects->effects->Last();
    EXPECT_EQ(first->effecttype, TEffectHandler::effectTypePlantGrow);
    EXPECT_FLOAT_EQ(second->sx, 200);
    int passes = 0;
    while (first->done == 0 && passes < 1000) {
        effects->Logic(0, nullptr);
        ++passes;
        EXPECT_EQ(first->done, second->done);
    }
    // 40 passes make 200 ms, so a pass is 5 ms and 1000 ms take 200 passes. Without the restart
    // the first effect would end after only 160 more.
    EXPECT_NEAR(passes, 200, 2) << "1000 ms after the second start";
}

TEST_F(EffectsTest, AfterRemoveAllEffectsOrOutsidePlayNothingMoves) {
    const TEffectRef e = effects->StartFly(100, 200, 646, 748, nullptr);
    const TEffectRef keep = effects->StartFly(100, 200, 646, 748, nullptr);
    effects->Logic(0, nullptr);
    // The first pass only works out the speed, so a second is needed to have the flight under way
    // before it is removed.
    effects->Logic(0, nullptr);
    effects->RemoveEffect(keep);
    EXPECT_EQ(effects->effects->Count(), 1u);
    effects->RemoveAllEffects();
    // The test still holds the removed flight, so it can see that later passes leave its t alone.
    const float t = e->bezier->t;
    for (int i = 0; i < 10; ++i) effects->Logic(0, nullptr);
    EXPECT_FLOAT_EQ(e->bezier->t, t);
    EXPECT_TRUE(effects->effects->IsEmpty());

    // Outside mode 0 the play controller does not step the bar, and the shell does not
    // step the handler: an item in flight stays where it is.
    TEffectHandler fresh;
    fresh.RemoveEffect(e);  // never started anything: nothing happens
    // The list is still null here, so RemoveEffect has to cope with that and must not create one.
    EXPECT_EQ(fresh.effects, nullptr);
}

TEST_F(EffectsTest, ThePoolHoldsFiveThousandParticles) {
    EXPECT_EQ(effects->particleManager->PoolSize(), 5000);
}

}  // namespace
