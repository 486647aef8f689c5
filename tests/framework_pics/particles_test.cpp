// Sparkles fly, spin, fade and die; lists survive removals during their walks; generators
// emit on their interval.
#include <gtest/gtest.h>

#include "framework/particles.h"
#include "framework/pointer.h"
#include "framework/utilities.h"
#include "pics_support.h"

namespace pics {
namespace {

class ParticlesTest : public PicsTest {
protected:
    void SetUp() override {
        PicsTest::SetUp();
        auto picture = plat::CreateImage(10, 10, 1, -1);
        picture->Lock(0)->ClearPixels(0xffffffffu);
        topLeft = TGameImage::CreateFromImage(picture, u"spark", 0);
        auto centred = plat::CreateImage(10, 10, 1, -1);
        centre = TGameImage::CreateFromImage(centred, u"spark", 1);
        list = std::make_shared<TParticleList>();
    }
    // A still particle in the middle of the screen with the given fade and life.
    TParticleRef Still(float fadeMs = 0, int lifeMs = 0) {
        return list->AddNew(500, 400, topLeft, 0, 0, 0, fadeMs, 0, 0, 0, 1, 0, lifeMs, 0);
    }
    TGameImageRef topLeft, centre;
    TParticleListRef list;
};

TEST_F(ParticlesTest, FliesUnderGravityAndSpinsWithWrap) {
    auto p = list->AddNew(100, 100, topLeft, 2, -3, 0.5f, 0, 0, 1, 100, 1, 0, 0, 0);
    EXPECT_EQ(p->active, 1);
    EXPECT_EQ(p->w, 10);
    p->Rotation = 300;
    list->Move();
    EXPECT_FLOAT_EQ(p->x, 102);
    EXPECT_FLOAT_EQ(p->y, 97);  // position first, then the speed
    EXPECT_FLOAT_EQ(p->dy, -2.5f);
    EXPECT_FLOAT_EQ(p->Rotation, 40);  // 400 wraps once
    Delta = 0.5f;
    list->Move();
    EXPECT_FLOAT_EQ(p->x, 103);
    EXPECT_FLOAT_EQ(p->y, 95.75f);
    EXPECT_FLOAT_EQ(p->Rotation, 90);

    auto back = list->AddNew(100, 100, topLeft, 0, 0, 0, 0, 0, -1, 50, 1, 0, 0, 0);
    Delta = 1;
    back->Rotation = 10;
    back->Move();
    EXPECT_FLOAT_EQ(back->Rotation, 320);
}

TEST_F(ParticlesTest, FadeOutOfOneSecondLasts200Ticks) {
    auto p = Still(1000);
    EXPECT_FLOAT_EQ(p->FadeLength, 200);
    for (int tick = 1; tick < 200; ++tick) {
        list->Manage();
        ASSERT_EQ(p->active, 1) << tick;
    }
    p->Draw();
    EXPECT_FLOAT_EQ(p->Alpha, 1.0f / 200);
    list->Manage();
    EXPECT_EQ(p->active, 0);
    EXPECT_FLOAT_EQ(p->Alpha, 0);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(p->Draw(), 0);
}

TEST_F(ParticlesTest, FadeEnvelopeInSustainOut) {
    auto p = Still();
    p->SetFade(200, 300, 1000);
    EXPECT_FLOAT_EQ(p->Alpha, 0);
    std::vector<float> alphas;
    int died = -1;
    for (int tick = 1; tick <= 400 && died < 0; ++tick) {
        list->Manage();
        if (!p->active) died = tick;
        p->Draw();
        alphas.push_back(p->Alpha);
    }
    EXPECT_FLOAT_EQ(alphas[19], 0.5f);  // half way through the 40-tick fade-in
    EXPECT_FLOAT_EQ(alphas[39], 1.0f);
    EXPECT_FLOAT_EQ(alphas[99], 1.0f);  // the 60 sustained ticks
    EXPECT_FLOAT_EQ(alphas[199], 0.5f);
    EXPECT_EQ(died, 300);
}

TEST_F(ParticlesTest, WhatKeepsAParticleAlive) {
    // No fade, no life: only the screen's edge ends it.
    auto forever = Still();
    forever->KillOnFade = 1;
    for (int i = 0; i < 1000; ++i) list->Move();
    EXPECT_EQ(forever->active, 1);

    // KillOnFade 0: faded out but still alive, moving and ageing.
    auto faded = Still(100, 200);
    faded->KillOnFade = 0;
    faded->dx = 1;
    for (int i = 0; i < 20; ++i) list->Move();
    EXPECT_EQ(faded->active, 1);
    EXPECT_FLOAT_EQ(faded->Alpha, 0);
    for (int i = 0; i < 20; ++i) list->Move();
    EXPECT_EQ(faded->active, 0);  // its 40-tick life ends
    EXPECT_FLOAT_EQ(faded->x, 540);

    // A shrinking particle dies in the tick its scale reaches 0.
    auto shrink = list->AddNew(500, 400, topLeft, 0, 0, 0, 0, 0, 0, 0, 1, -0.25f, 0, 0);
    for (int i = 0; i < 3; ++i) list->Move();
    EXPECT_EQ(shrink->active, 1);
    list->Move();
    EXPECT_EQ(shrink->active, 0);
}

TEST_F(ParticlesTest, OutOfBoundsLimitsByHandle) {
    struct Case {
        const char* what;
        bool centred;
        float x, y;
        bool alive;
    } cases[] = {
        {"left by its width", false, -10, 100, true},
        {"past the left", false, -10.5f, 100, false},
        {"right edge", false, 1024, 100, true},
        {"past the right", false, 1024.5f, 100, false},
        {"top by its height", false, 100, -10, true},
        {"bottom edge", false, 100, 768, true},
        {"centred right", true, 1029, 100, true},
        {"centred past the right", true, 1029.5f, 100, false},
        {"centred left", true, -5, 100, true},
        {"centred past the top", true, 100, -5.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = list->AddNew(0, 0, c.centred ? centre : topLeft, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
        p->x = c.x;
        p->y = c.y;
        EXPECT_EQ(p->Move(), c.alive ? 1 : 0);
        EXPECT_EQ(p->active == 1, c.alive);
    }
    auto kept = list->AddNew(0, 0, topLeft, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    kept->NoOutOfBounds = 1;
    kept->x = -500;
    EXPECT_EQ(kept->Move(), 1);
}

TEST_F(ParticlesTest, DelayHidesAndFreezesUntilItEnds) {
    auto p = list->AddNew(100, 100, topLeft, 1, 0, 0, 0, 0, 0, 0, 1, 0, 50, 0);  // 10 ticks life
    p->SetDelay(25);                                                             // 5 ticks
    EXPECT_EQ(p->Draw(), 1);  // drawn before its first move
    int finished = 0;
    p->DelayFinished = [&](TParticle&) { return ++finished; };
    for (int i = 0; i < 4; ++i) list->Manage();
    EXPECT_EQ(p->Hidden, 1);
    EXPECT_FLOAT_EQ(p->x, 100);
    EXPECT_EQ(p->Draw(), 0);
    list->Manage();  // the delay ends and the particle moves in the same tick
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(p->Hidden, 0);
    EXPECT_FLOAT_EQ(p->x, 101);
    EXPECT_FLOAT_EQ(p->LifeCounter, 9);
}

TEST_F(ParticlesTest, PhasesRunInTurnAndTheLastEndKills) {
    auto p = Still();
    auto first = p->AddPhase(100);
    first->dx = 1;
    auto second = p->AddPhase(100);
    second->dx = -2;
    second->SetAngle = 1;
    second->Angle = 45;
    int called = 0;
    first->UserFunction = [&](TParticle&) { return ++called; };
    p->StartPhases();
    for (int tick = 1; tick < 20; ++tick) EXPECT_EQ(p->Move(), 1);
    EXPECT_FLOAT_EQ(p->x, 519);
    EXPECT_EQ(p->Move(), 1);  // tick 20: the second phase, and its motion at once
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(p->dx, -2);
    EXPECT_FLOAT_EQ(p->Rotation, 45);
    for (int tick = 21; tick < 40; ++tick) EXPECT_EQ(p->Move(), 1);
    EXPECT_EQ(p->Move(), 0);  // tick 40: the last phase is over
    EXPECT_EQ(p->active, 0);
    p->KillPhases();
    EXPECT_FALSE(p->PhaseList);
}

TEST_F(ParticlesTest, EveryKillRunsUserKillAndLeavesTheList) {
    auto p = list->AddNew(500, 400, topLeft, 0, 0, 0, 5, 0, 0, 0, 1, -1, 5, 0);
    int kills = 0;
    p->UserKill = [&](TParticle&) { return ++kills; };
    p->DataObject = std::make_shared<int>(3);
    list->Move();  // fade, scale and life all end in this tick
    EXPECT_EQ(kills, 3);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_FALSE(p->DataObject);
}

TEST_F(ParticlesTest, WalksSurviveRemovalsOfTheCurrentAndTheNext) {
    auto a = Still(5);  // dies in the first tick
    auto b = Still();
    auto c = Still();
    a->AttachedParticle = b;  // and takes b with it before the walk reaches b
    int bMoved = 0, cMoved = 0;
    b->UserMove = [&](TParticle&) { return ++bMoved; };
    c->UserMove = [&](TParticle&) { return ++cMoved; };
    list->Manage();
    EXPECT_EQ(bMoved, 0);
    EXPECT_EQ(cMoved, 1);
    EXPECT_EQ(b->active, 0);
    EXPECT_EQ(list->Count(), 1u);
    EXPECT_EQ(list->First(), c);
}

TEST_F(ParticlesTest, DrawOrderBlendAndAddFirst) {
    auto back = Still();
    auto front = list->AddNew(10, 10, topLeft, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1);
    plat::SetBlend(plat::SOLIDBLEND);
    list->Draw();
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_FLOAT_EQ(gfx->quads[0].left, 10);  // added first: drawn first, underneath
    EXPECT_EQ(gfx->quads[0].blend, plat::LIGHTBLEND);
    EXPECT_EQ(gfx->quads[1].blend, plat::ALPHABLEND);
    EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);
    EXPECT_TRUE(std::make_shared<TParticleList>()->Draw() == 0);
}

TEST_F(ParticlesTest, AnimationEndKillsOnlyAfterTheDelay) {
    auto p = Still();
    p->SetupAnim(4, 20, 0, 0, 0, 0, 0);  // 4 ticks, once
    p->KillAfterAnim = 1;
    p->SetDelay(10);
    for (int i = 0; i < 2; ++i) list->Animate();
    EXPECT_FLOAT_EQ(p->AnimCounter, 4);  // not advanced while waiting
    for (int i = 0; i < 8 && p->active; ++i) list->Manage();
    EXPECT_EQ(p->active, 0);
}

TEST_F(ParticlesTest, ListPlacesParticlesAtAScale) {
    auto p = Still();
    list->EnableUpdateOriginalCoords();
    EXPECT_EQ(p->UpdateOriginalCoords, 1);
    p->dx = 10;
    list->Move();
    EXPECT_FLOAT_EQ(p->x, 500);  // the original coordinates move instead
    EXPECT_FLOAT_EQ(p->ox, 510);
    list->ProcessScale(0.5f, 2, 3, 4);
    EXPECT_FLOAT_EQ(p->x, 258);
    EXPECT_FLOAT_EQ(p->y, 804);
    list->SetBaseScale(1, 1);
    list->ScaleCoords();
    list->AddOffsets(1, 1);
    EXPECT_FLOAT_EQ(p->x, 511);
    list->FadeAll(100);
    EXPECT_FLOAT_EQ(p->FadeCounter, 20);
}

TEST_F(ParticlesTest, GeneratorsEmitOnTheirInterval) {
    TParticleGeneratorList generators;
    std::vector<int> emittedAt;
    int tick = 0;
    auto make = [&](TParticleGenerator&) {
        emittedAt.push_back(tick);
        return 0;
    };
    generators.Add(0, 0, 3, 100, make);
    EXPECT_EQ(generators.Count(), 1u);
    for (tick = 1; tick <= 60; ++tick) {
        generators.Manage();
        if (tick == 40) {
            EXPECT_TRUE(generators.IsEmpty());
        }
    }
    EXPECT_EQ(emittedAt, (std::vector<int>{0, 20, 40}));

    emittedAt.clear();
    tick = 0;
    generators.Add(0, 0, 1, 100, make);  // one at once, not kept
    EXPECT_TRUE(generators.IsEmpty());
    auto zero = TParticleGenerator::Create(0, 0, 5, 0, make, 0, 0, 1);
    for (int i = 0; i < 10; ++i) zero->Manage();
    EXPECT_EQ(emittedAt.size(), 2u);  // only the one made at once

    // Quantity 1 through Create never finishes; a long tick emits twice.
    emittedAt.clear();
    auto endless = TParticleGenerator::Create(0, 0, 1, 10, make, 0, 0, 0);
    Delta = 4.5f;
    EXPECT_EQ(endless->Manage(), 0);
    EXPECT_EQ(emittedAt.size(), 2u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(endless->Manage(), 0);
    endless->Active = 0;
    EXPECT_EQ(endless->Manage(), -1);
}

TEST_F(ParticlesTest, SeededSparkleTrailFadesAway) {
    // A trail like the pointer's: random drift from a fixed seed, a short fade each.
    ccFastRandSeed(42);
    for (int i = 0; i < 20; ++i) {
        auto s = list->AddNew(500 + ccFastRand(-8, 8), 400 + ccFastRand(-8, 8), centre,
                              static_cast<float>(ccFastRand(-10, 10)) / 10, -0.5f, 0.02f, 0, 1, 1,
                              3, 0.5f, 0.01f, 0, 0);
        s->SetFade(50, 50, 250);
    }
    list->Manage();
    EXPECT_EQ(list->Count(), 20u);
    for (int i = 0; i < 69; ++i) list->Manage();
    EXPECT_EQ(list->Count(), 0u);
}

}  // namespace
}  // namespace pics

namespace pics {
namespace {

TEST_F(ParticlesTest, PointerEmitsManagesAndDrawsItsSparklesUnderItself) {
    TMousePointer pointer;
    pointer.x = 300;
    pointer.y = 200;
    pointer.Image = plat::CreateImage(4, 4, 1, -1);
    Game->FullScreen = 1;  // keep the event pump's position
    pointer.ParticleFunc = [&] {
        pointer.ParticleList->AddNew(pointer.x, pointer.y, topLeft, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0,
                                     0);
        return 0;
    };
    pointer.Manage();
    pointer.Manage();
    ASSERT_EQ(pointer.ParticleList->Count(), 2u);
    EXPECT_FLOAT_EQ(pointer.ParticleList->First()->x, 302);  // emitted, then moved twice
    pointer.Draw();
    ASSERT_EQ(gfx->quads.size(), 3u);
    EXPECT_EQ(gfx->quads[2].frame, pointer.Image->FrameAt(0));  // the pointer on top

    // Without the hook nothing moves; Off empties the list.
    pointer.ParticleFunc = nullptr;
    pointer.Manage();
    EXPECT_FLOAT_EQ(pointer.ParticleList->First()->x, 302);
    pointer.Off();
    EXPECT_TRUE(pointer.ParticleList->IsEmpty());
}

}  // namespace
}  // namespace pics
