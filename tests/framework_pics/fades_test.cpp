// The blocking picture fade on a display whose flips take 10 ms of the fake clock:
// alphas frame by frame, skipping by key, click and window close, the moving
// background, the screen fade built on it, and the cross fade on the logic clock.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "framework/cross_fade.h"
#include "framework/draw_helpers.h"
#include "framework/input_layer.h"
#include "framework/timed_fade.h"
#include "pics_support.h"
#include "platform/input/input.h"

namespace pics {
namespace {

// Every flip takes the step on the clock; events can be delivered at a given flip.
class PacedGraphics : public RecordingGraphics {
public:
    plat::FakeClock* clock = nullptr;
    int step = 10;
    std::map<size_t, std::vector<plat::Event>> eventAtFlip;  // delivered after that many flips
    // The quads of each frame, split at the flips.
    std::vector<std::vector<DrawnQuad>> frames;

protected:
    void DeviceFlip(int sync) override {
        RecordingGraphics::DeviceFlip(sync);
        frames.push_back(quads);
        quads.clear();
        if (clock) clock->Advance(step);
        auto e = eventAtFlip.find(flips.size());
        if (e == eventAtFlip.end()) return;
        for (const auto& event : e->second) plat::Platform().input->PushEvent(event);
    }
};

class FadesTest : public PicsTest {
protected:
    void SetUp() override {
        PicsTest::SetUp();
        auto paced = std::make_unique<PacedGraphics>();
        paced->clock = clock;
        screen = paced.get();
        plat::Platform().graphics = std::move(paced);
        gfx = screen;
        plat::OpenGraphics(1024, 768);
        picture = plat::CreateImage(100, 50, 1, -1);
        picture->Lock(0)->ClearPixels(0xffffffffu);
        backdrop = plat::CreateImage(300, 300, 1, -1);
        backdrop->Lock(0)->ClearPixels(0xff0000ffu);
        ccEnablePolledInput();  // as the splash screens do around their fades
    }
    void TearDown() override {
        ccDisablePolledInput();
        PicsTest::TearDown();
    }
    // The alpha of the last quad of every frame (the picture is drawn last).
    std::vector<float> PictureAlphas() const {
        std::vector<float> out;
        for (const auto& f : screen->frames) out.push_back(f.empty() ? -1.0f : f.back().alpha);
        return out;
    }
    static void ExpectAlphas(const std::vector<float>& got, const std::vector<float>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << i;
    }
    static plat::Event Key(int code) { return {plat::EventId::KeyDown, code, 0, 0}; }

    PacedGraphics* screen = nullptr;
    plat::ImagePtr picture, backdrop;
};

TEST_F(FadesTest, FadeInAndOutDrawEveryPassUpToTheEndRatio) {
    auto fade = TFade::Create();
    fade->Init(100, picture, nullptr);
    fade->CentreImage();
    EXPECT_EQ(fade->X, 462);
    EXPECT_EQ(fade->Y, 359);
    EXPECT_EQ(fade->FadeDo(0), 1);
    // The pass that first measures beyond the length still draws, at the end ratio.
    ExpectAlphas(PictureAlphas(), {0, .1f, .2f, .3f, .4f, .5f, .6f, .7f, .8f, .9f, 1, 1});
    EXPECT_FLOAT_EQ(screen->frames[0].back().left, 462);
    EXPECT_EQ(plat::GetBlend(), plat::SOLIDBLEND);
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1.0f);

    // Without a Reset the timer is already past the length: no frame at all.
    screen->frames.clear();
    EXPECT_EQ(fade->FadeDo(1), 1);
    EXPECT_TRUE(screen->frames.empty());

    fade->Reset();
    EXPECT_EQ(fade->FadeDo(1), 1);
    ExpectAlphas(PictureAlphas(), {1, .9f, .8f, .7f, .6f, .5f, .4f, .3f, .2f, .1f, 0, 0});
}

TEST_F(FadesTest, AKeyFromBeforeIsDroppedAKeyDuringSkipsAndIsDroppedToo) {
    plat::Platform().input->PushEvent(Key(65));  // pressed before the fade
    screen->eventAtFlip[3] = {Key(66), Key(67)};
    auto fade = TFade::Create();
    fade->Init(100, picture, nullptr);
    plat::SetBlend(plat::ALPHABLEND);
    EXPECT_EQ(fade->FadeDo(0), -1);
    EXPECT_EQ(screen->frames.size(), 3u);
    EXPECT_EQ(KeyHit(67), 0);  // the rest is dropped
    EXPECT_EQ(plat::GetBlend(), plat::SOLIDBLEND);

    // A click skips as well.
    screen->frames.clear();
    screen->flips.clear();
    screen->eventAtFlip = {{2, {plat::Event{plat::EventId::MouseDown, 1, 5, 5}}}};
    fade->Reset();
    EXPECT_EQ(fade->FadeDo(1), -1);
    EXPECT_EQ(screen->frames.size(), 2u);
}

TEST_F(FadesTest, HoldRunsItsTimeAndLeavesTheSkippingKeyForTheCaller) {
    auto fade = TFade::Create();
    fade->Init(100, picture, nullptr);
    EXPECT_EQ(fade->WaitForTime(50), 0);
    EXPECT_EQ(fade->Out, -1);
    ExpectAlphas(PictureAlphas(), {1, 1, 1, 1, 1, 1, 1});

    screen->frames.clear();
    screen->flips.clear();
    screen->eventAtFlip[2] = {Key(70), Key(71)};
    EXPECT_EQ(fade->WaitForTime(1000), -1);
    EXPECT_EQ(screen->frames.size(), 2u);
    // The first key ended it; the rest of the input is left as it is.
    EXPECT_EQ(KeyHit(71), 1);
}

TEST_F(FadesTest, WindowCloseEndsEveryLoopAndStaysForTheMainLoop) {
    screen->eventAtFlip[4] = {plat::Event{plat::EventId::AppTerminate, 0, 0, 0}};
    auto fade = TFade::Create();
    fade->Init(10000, picture, nullptr);
    EXPECT_EQ(fade->FadeDo(0), -1);
    EXPECT_EQ(screen->frames.size(), 4u);
    // The next loops of a splash end at once too.
    EXPECT_EQ(fade->WaitForTime(10000), -1);
    fade->Reset();
    EXPECT_EQ(fade->FadeDo(1), -1);
    EXPECT_EQ(screen->frames.size(), 4u);
    // The request is still queued when polled input ends, for the main loop's pump.
    ccDisablePolledInput();
    plat::Event e;
    ASSERT_TRUE(plat::Platform().input->PollEvent(e));
    EXPECT_EQ(e.id, plat::EventId::AppTerminate);
    ccEnablePolledInput();

    // A quit the game object has already taken up ends the loops as well.
    Game->QuitAccepted = 1;
    fade->Reset();
    EXPECT_EQ(fade->FadeDo(0), -1);
    EXPECT_EQ(fade->WaitForTime(10000), -1);
}

TEST_F(FadesTest, WithoutADisplayTheLoopSleepsAndEnds) {
    plat::Platform().graphics->CloseGraphics();
    auto fade = TFade::Create();
    fade->Init(30, picture, nullptr);
    const int start = plat::MilliSecs();
    EXPECT_EQ(fade->FadeDo(0), 1);
    EXPECT_EQ(plat::MilliSecs() - start, 32);  // passes at 0 .. 31 ms
    EXPECT_EQ(clock->Delays(), std::vector<int>(32, 1));
    EXPECT_FLOAT_EQ(fade->Ratio, 1.0f);
    EXPECT_EQ(fade->WaitForTime(20), 0);
}

TEST_F(FadesTest, LengthOfZeroDrawsTheEndState) {
    auto fade = TFade::Create();
    fade->Init(0, picture, nullptr);
    EXPECT_EQ(fade->FadeDo(0), 1);
    ExpectAlphas(PictureAlphas(), {1, 1});  // at 0 ms, then at 10 ms beyond the length
    fade->Reset();
    screen->frames.clear();
    EXPECT_EQ(fade->FadeDo(1), 1);
    ExpectAlphas(PictureAlphas(), {0, 0});
}

TEST_F(FadesTest, BackgroundScrollsZoomsAndFadesAtTheEnds) {
    auto fade = TFade::Create();
    fade->Init(100, picture, nullptr);
    fade->Background = backdrop;
    fade->BackgroundXSpeed = 100;  // pixels a second: 1 per 10 ms pass
    fade->BackgroundYSpeed = -50;
    fade->BackgroundZoomSpeed = 1;
    fade->BackgroundFadeTime = 40;
    EXPECT_EQ(fade->FadeDo(0), 1);
    ASSERT_EQ(screen->frames.size(), 12u);
    std::vector<float> alphas;
    for (const auto& f : screen->frames) {
        ASSERT_EQ(f.size(), 2u);
        alphas.push_back(f[0].alpha);
    }
    ExpectAlphas(alphas, {0, .25f, .5f, .75f, 1, 1, 1, 1, 1, 1, 1, 1});
    // After the eleventh move (110 ms): offset (11, -5.5) at zoom 1.11.
    const auto& last = screen->frames.back()[0];
    EXPECT_NEAR(fade->BackgroundX, 11.0f, 1e-3);
    EXPECT_NEAR(fade->BackgroundZoom, 1.11f, 1e-4);
    EXPECT_NEAR(last.left, -11.0f * 1.11f, 1e-2);
    EXPECT_NEAR(last.top, 5.5f * 1.11f, 1e-2);
    EXPECT_NEAR(last.width, 300 * 1.11f, 1e-2);

    // The fade-out fades the background over its last 40 ms only.
    screen->frames.clear();
    fade->Reset();
    EXPECT_EQ(fade->FadeDo(1), 1);
    alphas.clear();
    for (const auto& f : screen->frames) alphas.push_back(std::fmin(f[0].alpha, 1.0f));
    ExpectAlphas(alphas, {1, 1, 1, 1, 1, 1, 1, .75f, .5f, .25f, 0, 0});
}

TEST_F(FadesTest, BackgroundFadeTimeOfZeroShowsItFullyUntilTheEnd) {
    auto fade = TFade::Create();
    fade->Init(30, picture, nullptr);
    fade->Background = backdrop;
    EXPECT_EQ(fade->FadeDo(0), 1);
    for (const auto& f : screen->frames) EXPECT_FLOAT_EQ(f[0].alpha, 1.0f);
    screen->frames.clear();
    fade->Reset();
    EXPECT_EQ(fade->FadeDo(1), 1);
    std::vector<float> alphas;
    for (const auto& f : screen->frames) alphas.push_back(f[0].alpha);
    ExpectAlphas(alphas, {1, 1, 1, 0, 0});
    EXPECT_EQ(fade->WaitForTime(10), 0);
    EXPECT_FLOAT_EQ(fade->BackgroundAlpha, 1.0f);
}

TEST_F(FadesTest, ScreenFadeFadesACopyOfTheScreenAndEndsEmptyOrFull) {
    ccFadeScreen(50, 1, nullptr);
    ASSERT_EQ(screen->frames.size(), 8u);  // seven passes and the end state
    const auto& first = screen->frames[0].back();
    EXPECT_FLOAT_EQ(first.left, 0);
    EXPECT_FLOAT_EQ(first.top, 0);
    EXPECT_FLOAT_EQ(first.width, 1024);
    EXPECT_FLOAT_EQ(first.height, 768);
    EXPECT_FLOAT_EQ(first.alpha, 1.0f);
    EXPECT_FLOAT_EQ(screen->frames.back().back().alpha, 0.0f);
    EXPECT_EQ(plat::GetBlend(), plat::SOLIDBLEND);

    screen->frames.clear();
    ccFadeScreen(50, 0, nullptr);
    EXPECT_FLOAT_EQ(screen->frames[0].back().alpha, 0.0f);
    EXPECT_FLOAT_EQ(screen->frames.back().back().alpha, 1.0f);
}

TEST_F(FadesTest, CrossFadeRisesWithTheTicksAndEndsAtTheSecondPicture) {
    auto second = plat::CreateImage(20, 20, 1, -1);
    auto blend = TCrossFade::Create(picture, second, 100);  // 20 ticks
    blend->SetImage1Coords(10, 20);
    blend->SetImage2Coords(30, 40);
    auto drawn = [&] {
        gfx->quads.clear();
        blend->Draw();
        return gfx->quads;
    };
    auto q = drawn();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].blend, plat::SOLIDBLEND);
    EXPECT_FLOAT_EQ(q[0].left, 10);
    EXPECT_EQ(q[1].blend, plat::ALPHABLEND);
    EXPECT_FLOAT_EQ(q[1].left, 30);
    EXPECT_FLOAT_EQ(q[1].alpha, 0.0f);  // only the first picture shows
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 1.0f);
    EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);

    for (int i = 0; i < 10; ++i) blend->Manage();
    EXPECT_FLOAT_EQ(drawn()[1].alpha, 0.5f);
    for (int i = 0; i < 10; ++i) blend->Manage();
    EXPECT_FLOAT_EQ(drawn()[1].alpha, 1.0f);
    EXPECT_EQ(blend->Anim->Active, 0);
    for (int i = 0; i < 50; ++i) blend->Manage();
    EXPECT_FLOAT_EQ(drawn()[1].alpha, 1.0f);

    // Init again restarts with new pictures; a length of 0 is over at once.
    blend->Init(second, picture, 0);
    EXPECT_FLOAT_EQ(drawn()[1].alpha, 1.0f);
    EXPECT_FLOAT_EQ(drawn()[1].width, 100);
}

}  // namespace
}  // namespace pics
