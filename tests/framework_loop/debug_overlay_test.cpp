// The debug overlay: switched on by the debug key, its lines read from a fake clock's
// frames and the two timing probes, and its panel's place and height.
#include <string>
#include <vector>

#include "framework/probes.h"
#include "framework/text_drawing.h"
#include "loop_fixture.h"
#include "platform/core/string_util.h"

namespace looptest {
namespace {

// The null drawing layer that keeps the plain rectangles and the glyph quads it is asked
// to draw, with the colour and alpha of the moment.
class QuadLog : public plat::Graphics {
public:
    struct Quad {
        bool textured;
        float left, top, width, height;
        int r, g, b;
        float alpha;
    };
    std::vector<Quad> quads;
    std::vector<Quad> Rects() const {
        std::vector<Quad> out;
        for (const Quad& q : quads)
            if (!q.textured) out.push_back(q);
        return out;
    }

protected:
    void DeviceQuad(plat::Image::Frame* frame, int, const plat::Quad& q, const float*,
                    const float*) override {
        quads.push_back({frame != nullptr, q.x[0], q.y[0], q.x[1] - q.x[0], q.y[3] - q.y[0], red_,
                         green_, blue_, alpha_});
    }
};

// A screen whose logic and drawing take the given milliseconds of the fake clock: the
// logic once per frame, at the frame's first tick.
class TimedScreen : public TestScreen {
public:
    explicit TimedScreen(plat::FakeClock* c) : TestScreen(u"timed"), clock(c) {}
    plat::FakeClock* clock;
    int logicMs = 0, drawMs = 0;
    bool logicDone = false;
    int Logic() override {
        if (!logicDone) clock->Advance(logicMs);
        logicDone = true;
        return TestScreen::Logic();
    }
    int Draw() override {
        clock->Advance(drawMs);
        logicDone = false;
        return 0;
    }
};

class DebugOverlayTest : public LoopTest {
protected:
    void SetUp() override {
        LoopTest::SetUp();
        auto log = std::make_unique<QuadLog>();
        quads = log.get();
        plat::Platform().graphics = std::move(log);
        ASSERT_TRUE(plat::OpenGraphics(1024, 768));
        screen = std::make_shared<TimedScreen>(clock);
        screen->Load();
        screen->Start();
        Game->GameFade->Finish();
        Game->GameFade->GetDone();
        Game->Mouse->Active = 0;  // the pointer draws nothing here
        // The labels the game object's Init gives the probes.
        Game->LogicTime->Label = u"Logic   ";
        Game->DrawTime->Label = u"Draw    ";
        Game->FPS->Label = u"FPS     ";
        Game->FixedRateLogic->Label = u"Ticks   ";
    }
    void TearDown() override {
        screen.reset();
        LoopTest::TearDown();
    }
    // One frame as the program body runs it, periodMs after the last one: logic, then
    // drawing, which ends with the loop's 3 ms rest after the flip.
    void Frame(int periodMs) {
        clock->Advance(periodMs - 3);
        screen->logicDone = false;
        Game->MainLogicLoop();
        quads->quads.clear();
        Game->ScreenDraw();
    }
    void DebugKey(bool shift) {
        if (shift) Push(plat::EventId::KeyDown, KEY_LSHIFT);
        Key(FRAMEWORK_DEBUG_KEY);
        Tick();
        if (shift) Push(plat::EventId::KeyUp, KEY_LSHIFT);
        Tick();
    }
    String Line(int number) {
        const auto lines = Game->DebugLines();
        return number >= 1 && number <= static_cast<int>(lines.size())
                   ? lines[static_cast<size_t>(number - 1)]
                   : u"(none)";
    }

    QuadLog* quads = nullptr;
    std::shared_ptr<TimedScreen> screen;
};

TEST_F(DebugOverlayTest, HiddenUntilTheDebugKeySwitchesItOn) {
    Frame(10);
    EXPECT_TRUE(quads->quads.empty());
    EXPECT_EQ(Game->DebugPrint(), 0);

    DebugKey(false);
    ASSERT_EQ(Game->Debug, 1);
    EXPECT_EQ(Game->DebugShowFPSOnly, 0);
    Frame(10);
    // The black panel at 40 % behind 27 lines of 12 pixels, then white text.
    const auto rects = quads->Rects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].left, -5);
    EXPECT_EQ(rects[0].top, -5);
    EXPECT_EQ(rects[0].width, 350);
    EXPECT_EQ(rects[0].height, 27 * 12 + 10);
    EXPECT_EQ(rects[0].r + rects[0].g + rects[0].b, 0);
    EXPECT_FLOAT_EQ(rects[0].alpha, 0.4f);
    ASSERT_GT(quads->quads.size(), 27u * 4);
    EXPECT_EQ(quads->quads.back().r + quads->quads.back().g + quads->quads.back().b, 3 * 255);
    EXPECT_FLOAT_EQ(ccShadowTextDepthX, 1.0f);
    EXPECT_FLOAT_EQ(ccShadowTextAlpha, 1.0f);

    DebugKey(false);
    EXPECT_EQ(Game->Debug, 0);
    Frame(10);
    EXPECT_TRUE(quads->quads.empty());
}

TEST_F(DebugOverlayTest, TheFrameRateComesFromTheClockPeriodsOfJustOverASecond) {
    DebugKey(false);
    EXPECT_EQ(Line(3), u"FPS     000/999");
    // 10 ms frames: the period of more than 1001 ms ends at the 101st frame.
    for (int i = 0; i < 100; ++i) Frame(10);
    EXPECT_EQ(Line(3), u"FPS     000/999");
    Frame(10);
    EXPECT_EQ(Line(3), u"FPS     101/101");
    // Slower frames: the rate falls and the line keeps the lowest.
    for (int i = 0; i < 51; ++i) Frame(20);
    EXPECT_EQ(Line(3), u"FPS     051/051");
    EXPECT_EQ(Game->FPS->maximum, 101);
    for (int i = 0; i < 101; ++i) Frame(10);
    EXPECT_EQ(Line(3), u"FPS     101/051");

    // Counted only while shown.
    DebugKey(false);
    const int counted = Game->FPS->counter;
    for (int i = 0; i < 10; ++i) Frame(10);
    EXPECT_EQ(Game->FPS->counter, counted);
}

TEST_F(DebugOverlayTest, TheProbesShowThisFrameAndTheWorstSoFar) {
    DebugKey(false);
    screen->logicMs = 17;
    screen->drawMs = 1500;
    Frame(10);
    EXPECT_EQ(Line(1), u"Logic   017/017");
    // The duration is not capped; the worst case is.
    EXPECT_EQ(Line(2), u"Draw    1500/999");
    screen->logicMs = 7;
    screen->drawMs = 4;
    Frame(10);
    Frame(10);
    EXPECT_EQ(Line(1), u"Logic   007/017");
    EXPECT_EQ(Line(2), u"Draw    004/999");
    // Switching off and on again starts the worst cases anew.
    DebugKey(false);
    DebugKey(false);
    Frame(10);
    EXPECT_EQ(Line(1), u"Logic   007/007");
    EXPECT_EQ(Line(2), u"Draw    004/004");
}

TEST_F(DebugOverlayTest, TheLinesShowTheSettingsAndState) {
    DebugKey(false);
    Game->Driver = 0;
    Game->Debug1 = 5;
    Game->Debug2 = -2;
    Game->Debug3 = 1.5f;
    Game->Fast = 1;
    Game->NoTiming = 0;
    Game->MusicVolume = 70;
    Game->Music = 0;
    Game->Mouse->x = 321;
    Game->Mouse->y = 123;
    ccFlipSync = -1;
    const auto lines = Game->DebugLines();
    ASSERT_EQ(lines.size(), 27u);
    struct Case {
        int number;
        String text;
    };
    for (const Case& c :
         {Case{4, u"Desk Hz " + plat::IntToString(Game->DesktopRefreshRate)},
          Case{7, u"Flip    -1"}, Case{8, u"Fast    1"}, Case{11, u"Timing  1"},
          Case{12, u"Gfx Drv DirectX "}, Case{13, u"Snd Drv " + Game->SoundDriver},
          Case{16, u"Win Mem 0MB Used/0MB Total = 0% Load"}, Case{17, u"M. Vol. 70 (off)"},
          Case{18, u"S. Vol. 100 (on)"}, Case{19, u"Sp. Vol.100 (on)"}, Case{20, u"Mouse X 321"},
          Case{21, u"Mouse Y 123"}, Case{22, u"Screen  timed"}, Case{24, u"Debug1  5"},
          Case{25, u"Debug2  -2"}, Case{26, u"Debug3  " + plat::FloatToString(1.5f)}}) {
        EXPECT_EQ(lines[static_cast<size_t>(c.number - 1)], c.text) << c.number;
    }
    ccFlipSync = 1;
    EXPECT_EQ(lines[5].substr(0, 8), u"Ticks   ");
    EXPECT_EQ(lines[14].substr(0, 8), u"GC Mem  ");
    Game->Driver = 1;
    EXPECT_EQ(Line(12), u"Gfx Drv OpenGL");

    // Graphic placement adds two lines and the panel grows with them.
    Game->GraphicPlacement = 1;
    Game->gpX = 12;
    Game->gpY = -3;
    EXPECT_EQ(Line(28), u"GP X    12");
    EXPECT_EQ(Line(29), u"GP Y    -3");
    Frame(10);
    ASSERT_FALSE(quads->Rects().empty());
    EXPECT_EQ(quads->Rects()[0].height, 29 * 12 + 10);
}

TEST_F(DebugOverlayTest, ShiftShowsTheFrameRateAloneOnASmallPanel) {
    DebugKey(true);
    ASSERT_EQ(Game->DebugShowFPSOnly, 1);
    EXPECT_EQ(Game->DebugLines(), std::vector<String>{u"FPS     000/999"});
    Frame(10);
    const auto rects = quads->Rects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].height, 22);
    EXPECT_EQ(Game->DebugPrint(), 1);
}

TEST_F(DebugOverlayTest, LinesFollowTheGapAndWithoutAPanelKeepTheColour) {
    DebugKey(false);
    Game->DebugPanel = 0;
    Game->DebugShadow = 0;
    Game->DebugImageFontGap = 20;
    Game->DebugDisplayX = 30;
    Game->DebugDisplayY = 40;
    plat::SetColor(200, 10, 10);
    plat::SetAlpha(0.5f);
    quads->quads.clear();
    Game->DebugPrint();
    ASSERT_TRUE(quads->Rects().empty());
    // Every glyph is red at half alpha, in one of 27 bands 20 pixels apart from y 40.
    std::vector<int> perLine(27, 0);
    for (const auto& q : quads->quads) {
        EXPECT_EQ(q.r, 200);
        EXPECT_FLOAT_EQ(q.alpha, 0.5f);
        EXPECT_GE(q.left, 28);  // a glyph may reach a pixel left of its pen
        const int band = static_cast<int>(q.top - 40) / 20;
        ASSERT_GE(q.top, 40);
        ASSERT_LT(band, 27);
        ++perLine[static_cast<size_t>(band)];
    }
    for (int i = 0; i < 27; ++i) EXPECT_GT(perLine[static_cast<size_t>(i)], 0) << i;
}

}  // namespace
}  // namespace looptest
