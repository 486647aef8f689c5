// Slides run their in, hold and out effects tick by tick (scrolling, zooming, fading
// through black, cross-fading over the previous slide, masks); the slide show steps
// them in turn and frames the picture with letter-box bars.
#include <gtest/gtest.h>

#include "framework/slides.h"
#include "pics_support.h"

namespace pics {
namespace {

// Builds slides around an in-memory picture, sets effect lengths straight in ticks, then
// alternates Manage, which moves time on by Delta, with draws whose quads are read back. What is
// drawn depends on the counter, so a draw before the first Manage shows progress 0. Quads are
// recorded in painting order: the previous slide in a cross fade, then the picture, the mask and
// the veil.
class SlidesTest : public PicsTest {
protected:
    // The base SetUp has to come first: it installs the platform and opens the graphics. The
    // picture, made with 0, is drawn with its left edge at the slide's x; the mask, made with 1,
    // is drawn around its centre.
    void SetUp() override {
        PicsTest::SetUp();
        auto image = plat::CreateImage(40, 30, 1, -1);
        image->Lock(0)->ClearPixels(0xffffffffu);
        picture = TGameImage::CreateFromImage(image, u"slide", 0);
        auto maskImage = plat::CreateImage(10, 10, 1, -1);
        mask = TGameImage::CreateFromImage(maskImage, u"mask", 1);
    }
    // An effect of the given type and length in ticks.
    static TTransitionEffectRef Effect(int type, int ticks) {
        // Length is set by hand after a creation with 0 milliseconds, so tests count in ticks
        // without the 5 ms conversion.
        auto e = TTransitionEffect::Create(type, 0);
        e->Length = ticks;
        return e;
    }
    TSlideRef Slide(const TTransitionEffectRef& in, const TTransitionEffectRef& hold,
                    const TTransitionEffectRef& out) {
        // The empty file name leaves the slide without a picture, so the shared one is put in
        // afterwards; x and y start at 0.
        auto s = TSlide::Create(u"", 0, 0, in, hold, out, u"unused");
        s->Image = picture;
        return s;
    }
    // Ticks until Manage reports 1 (at most 10000).
    static int RunToEnd(TSlide& slide) {
        // The result counts the calls, the finishing one included, so it equals ticks only while
        // Delta is 1; -1 means the limit was reached.
        for (int tick = 1; tick <= 10000; ++tick)
            if (slide.Manage() == 1) return tick;
        return -1;
    }
    std::vector<DrawnQuad> Drawn(TSlide& slide) {
        gfx->quads.clear();
        slide.Draw();
        return gfx->quads;
    }

    TGameImageRef picture, mask;
};

TEST_F(SlidesTest, EffectsFromMillisecondsAndTheirCopies) {
    auto e = TTransitionEffect::Create(1, 500);
    EXPECT_EQ(e->EffectType, 1);
    EXPECT_EQ(e->Length, 100);  // 5 ms a tick
    EXPECT_EQ(e->MaskImage, nullptr);
    EXPECT_FLOAT_EQ(e->ScrollSpeedX + e->ScrollSpeedY + e->ZoomSpeed, 0.0f);
    EXPECT_FLOAT_EQ(e->MaskStartSize, 1.0f);
    e->MaskImage = mask;
    e->ScrollSpeedX = 2;
    e->MaskEndSize = 3;
    auto copy = e->CreateCopy();
    EXPECT_NE(copy, e);
    EXPECT_EQ(copy->MaskImage, mask);  // shared, not duplicated
    EXPECT_EQ(copy->Length, 100);
    EXPECT_FLOAT_EQ(copy->ScrollSpeedX, 2);
    EXPECT_FLOAT_EQ(copy->MaskEndSize, 3);
}

TEST_F(SlidesTest, ACentredSlideFromAFile) {
    WritePicture("pics/one.png", 40, 30);
    auto s = TSlide::Create(P("pics/one.png"), 0, 1, Effect(0, 10), nullptr, nullptr, u"");
    ASSERT_NE(s->Image, nullptr);
    EXPECT_EQ(s->Image->midhandled, 1);
    // The screen centre replaces the 0, 0 passed in; the left edge is then 512 - 40 / 2 = 492.
    EXPECT_FLOAT_EQ(s->x, 512);
    EXPECT_FLOAT_EQ(s->y, 384);
    EXPECT_TRUE(s->name.empty());
    auto q = Drawn(*s);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].left, 492);
    // Without a picture the centre is not taken.
    auto bare = TSlide::Create(u"", 0, 1, Effect(0, 10), nullptr, nullptr, u"");
    EXPECT_FLOAT_EQ(bare->x, 0);
    s->Kill();
    EXPECT_EQ(s->Image, nullptr);
}

TEST_F(SlidesTest, EffectsRunInTurnAndCarryTheRemainder) {
    auto in = Effect(0, 40), hold = Effect(0, 40), out = Effect(0, 40);
    auto s = Slide(in, hold, out);
    EXPECT_EQ(s->CurrentEffect, in);
    for (int i = 1; i < 40; ++i) ASSERT_EQ(s->Manage(), 0);
    EXPECT_EQ(s->Manage(), 0);  // the 40th switches to the hold effect
    EXPECT_EQ(s->CurrentEffect, hold);
    EXPECT_FLOAT_EQ(s->Counter, 0.0f);

    // After 53 calls of 0.75 the hold stands at 39.75; the 54th passes 40, switches to the out
    // effect and carries 0.5 over.
    Delta = 0.75f;
    for (int i = 0; i < 54; ++i) s->Manage();  // 40.5 ticks
    EXPECT_EQ(s->CurrentEffect, out);
    EXPECT_FLOAT_EQ(s->Counter, 0.5f);
    Delta = 1.0f;
    EXPECT_EQ(RunToEnd(*s), 40);  // 39.5 more, in whole ticks
    EXPECT_EQ(s->CurrentEffect, out);

    // Only an out effect: it starts with it and ends with it.
    auto lone = Slide(nullptr, nullptr, out);
    EXPECT_EQ(lone->CurrentEffect, out);
    EXPECT_EQ(RunToEnd(*lone), 40);
    // In and out without a hold.
    auto pair = Slide(Effect(0, 5), nullptr, Effect(0, 7));
    EXPECT_EQ(RunToEnd(*pair), 12);
    // One record used for every effect still runs each of them once.
    auto shared = Effect(0, 10);
    // All three stages hold the same pointer, so comparing CurrentEffect with a stage's effect
    // can't tell which one is running; 3 x 10 ticks shows that none is skipped or repeated.
    auto thrice = Slide(shared, shared, shared);
    EXPECT_EQ(RunToEnd(*thrice), 30);
    // Without any effect a slide is over at once.
    auto none = Slide(nullptr, nullptr, nullptr);
    EXPECT_EQ(none->Manage(), 1);
    EXPECT_EQ(Drawn(*none).size(), 1u);
}

TEST_F(SlidesTest, MovementFollowsTheEffectUnlessTheHookHoldsIt) {
    auto in = Effect(0, 10);
    in->ScrollSpeedX = 2;
    in->ScrollSpeedY = -1;
    in->ZoomSpeed = 0.01f;
    auto s = Slide(in, Effect(0, 10), nullptr);
    for (int i = 0; i < 5; ++i) s->Manage();
    // Scroll speeds are subtracted from the position: 5 ticks at 2 give x = -10, and at -1 give y
    // = 5. Zoom is added to the scale: 1 + 5 x 0.01.
    EXPECT_FLOAT_EQ(s->x, -10);
    EXPECT_FLOAT_EQ(s->y, 5);
    EXPECT_NEAR(s->scale, 1.05f, 1e-5);
    auto q = Drawn(*s);
    EXPECT_NEAR(q[0].width, 40 * 1.05f, 1e-3);
    EXPECT_EQ(q[0].blend, plat::SOLIDBLEND);

    int asked = 0;
    // The comma expression counts the call and returns 0, the answer that holds the slide still.
    // The counter runs regardless: 5 ticks before the hook and 5 under it use up the in effect's
    // 10.
    s->UserManage = [&](TSlide&) { return ++asked, 0; };
    for (int i = 0; i < 5; ++i) s->Manage();
    EXPECT_EQ(asked, 5);
    EXPECT_FLOAT_EQ(s->x, -10);       // frozen
    EXPECT_NE(s->CurrentEffect, in);  // but its time ran on

    int drawnOver = 0;
    s->UserDraw = [&](TSlide& slide) {
        EXPECT_EQ(&slide, s.get());
        EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);
        return ++drawnOver;
    };
    Drawn(*s);
    EXPECT_EQ(drawnOver, 1);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1.0f);
}

TEST_F(SlidesTest, FadesThroughBlackUnderAVeil) {
    auto s = Slide(Effect(1, 10), nullptr, Effect(2, 10));
    // Each sample is drawn before its Manage, so sample i sees i ticks of progress. The tenth
    // Manage of the first run switches to the out effect, so the second run starts at that
    // effect's tick 0; at i = 3 the veils are 0.7 and 0.3.
    auto veilAlphas = [&] {
        std::vector<float> out;
        for (int i = 0; i < 10; ++i) {
            auto q = Drawn(*s);
            // EXPECT and not ASSERT: a fatal assertion returns without a value, which a lambda
            // returning a vector can't do.
            EXPECT_EQ(q.size(), 2u);  // the picture and the veil over the whole screen
            EXPECT_FLOAT_EQ(q.back().width, 1024);
            EXPECT_EQ(q.back().r, 0);
            out.push_back(q.back().alpha);
            s->Manage();
        }
        return out;
    };
    const auto in = veilAlphas();
    const auto out = veilAlphas();
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(in[static_cast<size_t>(i)], 1.0f - i / 10.0f, 1e-5);
        EXPECT_NEAR(out[static_cast<size_t>(i)], i / 10.0f, 1e-5);
    }
}

TEST_F(SlidesTest, MasksGrowOverAFadeAndStandStillOtherwise) {
    auto in = Effect(1, 10);
    in->MaskImage = mask;
    in->MaskStartSize = 1;
    in->MaskEndSize = 3;
    auto plain = Effect(0, 10);
    plain->MaskImage = mask;
    plain->MaskEndSize = 2;
    auto s = Slide(in, plain, nullptr);
    for (int i = 0; i < 5; ++i) s->Manage();
    auto q = Drawn(*s);
    ASSERT_EQ(q.size(), 2u);                    // no veil without MaskAndFade
    EXPECT_NEAR(q[1].width, 20.0f, 1e-3);       // scale 1 + 0.5 x (3 - 1)
    EXPECT_NEAR(q[1].left, 512 - 10.0f, 1e-3);  // centred on the screen
    EXPECT_EQ(q[1].blend, plat::ALPHABLEND);

    // The slide shares the effect record, so the flag acts on the next draw.
    in->MaskAndFade = 1;
    q = Drawn(*s);
    ASSERT_EQ(q.size(), 3u);
    EXPECT_FLOAT_EQ(q[2].alpha, 0.5f);

    // Five more ticks start the plain effect at counter 0. A mask growing from its start size 1
    // would be 10 wide here; type 0 uses the end size 2 at once, giving 20.
    for (int i = 0; i < 5; ++i) s->Manage();
    q = Drawn(*s);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(q[1].width, 20.0f, 1e-3);  // the plain effect's end size
    float sx, sy;
    plat::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1.0f);
}

TEST_F(SlidesTest, CrossFadeDrawsAndMovesThePreviousSlideUnderTheNewOne) {
    auto old = Effect(0, 50);
    old->ScrollSpeedX = 1;
    old->ZoomSpeed = 0.1f;
    auto first = Slide(old, nullptr, nullptr);
    first->x = 100;
    auto second = Slide(Effect(3, 10), nullptr, nullptr);
    second->x = 300;
    // Only the second slide is managed, so the first one's movement comes through this link: its
    // left edge goes 100, 99, 98 while its width grows from 40 by 4 a tick. Its own effect lasts
    // 50 ticks and doesn't run out within the ten drawn.
    second->LastSlide = first;
    int drawnUnder = 0;
    first->UserDraw = [&](TSlide&) { return ++drawnUnder; };
    std::vector<float> alphas;
    for (int i = 0; i < 10; ++i) {
        auto q = Drawn(*second);
        ASSERT_EQ(q.size(), 2u);
        EXPECT_EQ(q[0].blend, plat::SOLIDBLEND);
        EXPECT_FLOAT_EQ(q[0].left, 100.0f - static_cast<float>(i));
        EXPECT_NEAR(q[0].width, 40 * (1 + 0.1f * i), 1e-3);
        EXPECT_FLOAT_EQ(q[1].left, 300);
        alphas.push_back(q[1].alpha);
        second->Manage();
    }
    EXPECT_EQ(drawnUnder, 10);
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(alphas[static_cast<size_t>(i)], i / 10.0f, 1e-5);

    // A cross fade with nothing before it draws the slide alone, fading in.
    auto orphan = Slide(Effect(3, 10), nullptr, nullptr);
    auto q = Drawn(*orphan);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].alpha, 0.0f);
    EXPECT_EQ(orphan->Manage(), 0);
}

TEST_F(SlidesTest, AnEffectUnderOneTickShowsItsEndAndPassesAtOnce) {
    // A length of 0 counts as complete, not as progress 0: the veil is still drawn, but with alpha
    // 0 where a fade in would start at 1.
    auto s = Slide(Effect(1, 0), Effect(0, 3), nullptr);
    auto q = Drawn(*s);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[1].alpha, 0.0f);  // faded in: the veil is gone
    EXPECT_EQ(s->Manage(), 0);
    EXPECT_EQ(s->CurrentEffect, s->HoldEffect);
    // The length 0 uses up nothing, so the whole tick is carried into the hold effect.
    EXPECT_FLOAT_EQ(s->Counter, 1.0f);
}

TEST_F(SlidesTest, ShowStepsItsSlidesAndFinishesOnce) {
    auto show = TSlideShow::Create();
    std::vector<TSlideRef> slides;
    for (int i = 0; i < 3; ++i) {
        slides.push_back(
            show->AddSlide(u"", 0, 0, Effect(i == 0 ? 0 : 3, 4), nullptr, nullptr, u"s"));
        slides.back()->Image = picture;
    }
    EXPECT_EQ(show->GetCurrentSlide(), slides[0]);
    show->PreCache();
    std::vector<int> results;
    for (int tick = 0; tick < 16; ++tick) results.push_back(show->Manage());
    // Four ticks a slide: 2 marks the step to the next slide, 1 the end of the last one at the
    // 12th tick, and the four calls after it give 0, so the end is reported just once.
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0}));
    EXPECT_EQ(show->CurrentSlide, 2);
    EXPECT_EQ(show->Finished, 1);
    EXPECT_EQ(slides[1]->LastSlide, slides[0]);
    EXPECT_EQ(slides[2]->LastSlide, slides[1]);
    EXPECT_EQ(slides[0]->LastSlide, nullptr);

    gfx->quads.clear();
    show->LetterBoxHeight = 600;
    EXPECT_EQ(show->Draw(), 0);  // finished: nothing, not even the bars
    EXPECT_TRUE(gfx->quads.empty());

    // The vector still refers to the slides after the show has dropped them, so their cleared
    // Image and LastSlide can be read. Kill leaves the show's position and Finished as they were.
    show->Kill();
    EXPECT_TRUE(show->IsEmpty());
    EXPECT_EQ(slides[2]->Image, nullptr);
    EXPECT_EQ(slides[2]->LastSlide, nullptr);
    EXPECT_EQ(show->CurrentSlide, 2);
    EXPECT_EQ(show->Finished, 1);

    auto one = TSlideShow::Create();
    one->AddSlide(u"", 0, 0, Effect(0, 2), nullptr, nullptr, u"");
    EXPECT_EQ(one->Manage(), 0);
    EXPECT_EQ(one->Manage(), 1);
    EXPECT_EQ(one->CurrentSlide, 0);

    // An empty show has nothing to wait for.
    auto empty = TSlideShow::Create();
    EXPECT_EQ(empty->GetCurrentSlide(), nullptr);
    EXPECT_EQ(empty->Manage(), 1);
    EXPECT_EQ(empty->Manage(), 0);
}

TEST_F(SlidesTest, LetterBoxBarsFrameThePictureBand) {
    auto show = TSlideShow::Create();
    show->AddSlide(u"", 0, 0, Effect(0, 10), nullptr, nullptr, u"")->Image = picture;
    show->LetterBoxHeight = 600;
    plat::SetColor(9, 9, 9);
    EXPECT_EQ(show->Draw(), 1);
    // The first quad is the slide, the next two the bars: (768 - 600) / 2 = 84 high, the lower one
    // starting at 84 + 600 = 684.
    ASSERT_EQ(gfx->quads.size(), 3u);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(gfx->quads[i].r + gfx->quads[i].g + gfx->quads[i].b, 0);
        EXPECT_FLOAT_EQ(gfx->quads[i].width, 1024);
        EXPECT_FLOAT_EQ(gfx->quads[i].height, 84);
    }
    EXPECT_FLOAT_EQ(gfx->quads[1].top, 0);
    EXPECT_FLOAT_EQ(gfx->quads[2].top, 684);
    int r, g, b;
    plat::GetColor(r, g, b);
    // The bars were black in spite of the 9, 9, 9 set before Draw, and Draw leaves white behind
    // instead of putting that colour back.
    EXPECT_EQ(r + g + b, 3 * 255);
    EXPECT_EQ(plat::GetBlend(), plat::SOLIDBLEND);

    gfx->quads.clear();
    show->LetterBoxHeight = 0;
    show->Draw();
    EXPECT_EQ(gfx->quads.size(), 1u);
}

}  // namespace
}  // namespace pics
