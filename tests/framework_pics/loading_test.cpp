// The loading bar's steps and drawing, and lines sliding from point to point.
#include <gtest/gtest.h>

#include "framework/globals.h"
#include "framework/loading_bar.h"
#include "framework/slide_lines.h"
#include "pics_support.h"

namespace pics {
namespace {

using LoadingBarTest = PicsTest;

plat::ImagePtr Picture(int w, int h) {
    return plat::CreateImage(w, h, 1, -1);
}

TEST_F(LoadingBarTest, AdvancesBy45StepsAndOneMore) {
    TLoadingBar bar;
    bar.Mode = 1;
    auto full = Picture(450, 20), empty = Picture(450, 20);
    plat::MidHandleImage(full);
    bar.Init(full, empty, nullptr);
    EXPECT_FLOAT_EQ(plat::ImageXHandle(full), 0);
    bar.Centre(584);
    EXPECT_EQ(bar.x, (1024 - 450) / 2);
    bar.SetSteps(45);
    for (int i = 1; i <= 44; ++i) bar.Progress();
    EXPECT_EQ(bar.Finished, 0);
    EXPECT_FLOAT_EQ(bar.Position, 44 * 10);
    bar.Progress();
    EXPECT_EQ(bar.Finished, 1);
    EXPECT_FLOAT_EQ(bar.Position, 450);
    bar.Progress();
    EXPECT_EQ(bar.Finished, 1);
    EXPECT_EQ(bar.CurrentStep, 46);
    EXPECT_FLOAT_EQ(bar.Position, 46.0f * 450 / 45);

    // Without a final picture the fill is drawn, no wider than the bar picture.
    EXPECT_EQ(bar.Draw(), 1);
    ASSERT_EQ(gfx->quads.size(), 2u);
    EXPECT_EQ(gfx->quads[0].frame, empty->FrameAt(0));
    EXPECT_EQ(gfx->quads[1].frame, full->FrameAt(0));
    EXPECT_FLOAT_EQ(gfx->quads[1].width, 450);
    EXPECT_FLOAT_EQ(gfx->quads[1].left, 287);
    EXPECT_EQ(plat::GetBlend(), plat::SOLIDBLEND);

    // With one, only the final picture.
    auto final = Picture(450, 20);
    bar.FinalImage = final;
    gfx->quads.clear();
    bar.Draw();
    ASSERT_EQ(gfx->quads.size(), 1u);
    EXPECT_EQ(gfx->quads[0].frame, final->FrameAt(0));
    EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);

    // Init starts again at nothing.
    bar.Init(full, empty, nullptr);
    EXPECT_EQ(bar.CurrentStep + bar.Finished, 0);
    EXPECT_FLOAT_EQ(bar.Position + bar.Steps, 0);
}

TEST_F(LoadingBarTest, DrawsPartOfTheFullPictureOverTheBox) {
    TLoadingBar bar;
    EXPECT_EQ(bar.Draw(), 1);  // box mode without pictures: an empty box
    gfx->quads.clear();
    TLoadingBar unset;
    unset.Mode = 1;
    EXPECT_EQ(unset.Draw(), 0);
    EXPECT_TRUE(gfx->quads.empty());

    auto full = Picture(200, 10);
    bar.Init(full, nullptr, nullptr);
    bar.SetSteps(4);
    bar.Progress();
    bar.SetBackgroundColour(1, 2, 3);
    bar.Draw();
    ASSERT_GE(gfx->quads.size(), 2u);
    EXPECT_EQ(gfx->quads.front().r, 1);  // the box first, in its colour
    EXPECT_FLOAT_EQ(gfx->quads.front().width, 200);
    const DrawnQuad& fill = gfx->quads.back();
    EXPECT_EQ(fill.frame, full->FrameAt(0));
    EXPECT_FLOAT_EQ(fill.width, 50);
    EXPECT_FLOAT_EQ(fill.u1, 50);
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 3 * 255);

    for (auto [width, x] : {std::pair{1025, 0}, {1027, -1}}) {
        bar.Init(Picture(width, 10), nullptr, nullptr);
        bar.Centre(7);
        EXPECT_EQ(bar.x, x);
        EXPECT_EQ(bar.y, 7);
    }
    bar.SetSteps(0);  // no positive count: no step size, never finished
    bar.Progress();
    EXPECT_FLOAT_EQ(bar.Position, 0);
    EXPECT_EQ(bar.Finished, 0);
}

TEST_F(LoadingBarTest, SlideLineWaitsSlidesAndHolds) {
    TSlideLineList list;
    auto row = list.Add(u"", -300, 100, -300, 100, 0);
    row->AddPhaseSpecial(-300, 100, 200, 100, 600);
    row->AddPhaseSpecial(200, 100, 200, 100, 500);
    EXPECT_FLOAT_EQ(row->GetX(), 200);  // before Start: the last end point
    list.Start();
    list.Manage();  // ends the 0 ms wait
    EXPECT_EQ(row->CurrentPhase, 1);
    EXPECT_FLOAT_EQ(row->GetX(), -300);
    for (int i = 0; i < 60; ++i) list.Manage();
    EXPECT_FLOAT_EQ(row->GetX(), -50);  // half way over the 120 ticks
    EXPECT_FLOAT_EQ(row->GetY(), 100);
    for (int i = 0; i < 60; ++i) list.Manage();
    EXPECT_EQ(row->CurrentPhase, 2);
    EXPECT_FLOAT_EQ(row->GetX(), 200);
    for (int i = 0; i < 99; ++i) list.Manage();
    EXPECT_EQ(row->Active, 1);
    EXPECT_FLOAT_EQ(row->GetX(), 200);
    list.Manage();
    EXPECT_EQ(row->Active, 0);
    EXPECT_FLOAT_EQ(row->GetX(), 200);
    EXPECT_FLOAT_EQ(row->DX, 0);  // phase 0's distance again, ready for a new start
}

TEST_F(LoadingBarTest, SlideLinesShareTheListColour) {
    TSlideLineList list;
    auto a = list.Add(u"a", 0, 0, 10, 10, 100);
    auto b = list.Add(u"b", 0, 20, 10, 30, 100);
    list.Color->Set(200, 0, 0, 1.0f);
    EXPECT_EQ(a->Color->R, 200);
    EXPECT_EQ(b->Color, list.Color);
    a->AttachObject(std::make_shared<int>(5));
    EXPECT_EQ(*std::static_pointer_cast<int>(a->AttachedObject), 5);
    list.Draw();
    ASSERT_FALSE(gfx->quads.empty());
    EXPECT_EQ(gfx->quads[0].r, 200);
    int r, g, bl;
    plat::GetColor(r, g, bl);
    EXPECT_EQ(r + g + bl, 3 * 255);
}

}  // namespace
}  // namespace pics
