// A test screen in a real window with the generated pictures: a scroll bar with its
// arrows and track, the value slider, a tool tip and the save-game chooser with the
// studio's question box, driven by pushed input through the framework's event pump and
// checked on the drawn screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "framework/bitmap_font.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/image_bank.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/widgets/save_game_manager.h"
#include "framework/widgets/scroll_bar.h"
#include "framework/widgets/tool_tip.h"
#include "framework/widgets/value_slider.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/dialog_builders.h"
#include "studio/startup_globals.h"
#include "tests/widgets_gl/gl_screen_fixture.h"

namespace {

class StudioWidgetsOnScreen : public gltest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Game->Mouse->CalcSize();
        ASSERT_TRUE(std::filesystem::exists(plat::ToUtf8(data + u"data/menus/load.png")))
            << "the widget pictures are missing";
        FontCalibri20 = font;
        images = std::make_shared<TImageBank>();
        images->SetPath(Game->ImagePath);
        images->Load(u"input", u"", -1, 0);
        images->Load(u"inputlong", u"", -1, 0);
        saves_ = userDir / "saves";
        std::filesystem::create_directories(saves_);
    }
    void TearDown() override {
        images.reset();
        FontCalibri20.reset();
        ScreenTest::TearDown();
    }

    TGameImageRef Picture(const char16_t* name) const {
        return TGameImage::Create(Game->ImagePath + name + u".png", -1, 0);
    }
    // The window's own pointer goes there too, so that a late motion event of the X
    // server's pointer cannot take it back.
    void Move(int x, int y) {
        plat::MoveMouse(x, y);
        Push(plat::EventId::MouseMove, 0, x, y);
    }
    void Down(int x, int y) { Push(plat::EventId::MouseDown, 1, x, y); }
    void Up(int x, int y) { Push(plat::EventId::MouseUp, 1, x, y); }
    void Click(int x, int y) {
        Move(x, y);
        Down(x, y);
        Up(x, y);
    }

    std::filesystem::path saves_;
};

TEST_F(StudioWidgetsOnScreen, ScrollBarDragsAndSteps) {
    auto bar = TScrollBar::Create(Picture(u"scrollslider"), 240, 10, 300, 200, 1);
    bar->SetArrows(u"up", u"down", 100);
    bar->SetBackground(Picture(u"scrolltrack"), 304, 200);
    screen->draw = [&] {
        plat::SetBlend(plat::ALPHABLEND);
        bar->Draw();
    };
    Frame([&] { bar->Manage(); });
    // The slider (24 x 40) sits at the track's start; the travel is 200.
    EXPECT_GT(Painted(300, 200, 24, 40), 24 * 40 / 2);
    EXPECT_EQ(bar->Travel(), 200);
    const auto upArrow = bar->Menu->FindButton(u"up");
    const auto disabledLook =
        Pixels(static_cast<int>(upArrow->x), static_cast<int>(upArrow->y), upArrow->w, upArrow->h);
    // Drag it half way down: value 5, the slider drawn at its new place.
    Move(310, 210);
    Frame([&] { bar->Manage(); });
    Down(310, 210);
    Frame([&] { bar->Manage(); });
    Move(310, 310);
    Frame([&] { bar->Manage(); });
    Up(310, 310);
    Frame([&] { bar->Manage(); });
    EXPECT_EQ(bar->SliderPosition, 100);
    EXPECT_EQ(bar->Value, 5);
    EXPECT_GT(Painted(300, 300, 24, 40), 24 * 40 / 2);
    EXPECT_EQ(Painted(290, 205, 10, 30), 0) << "left of the bar stays empty";
    EXPECT_NE(
        Pixels(static_cast<int>(upArrow->x), static_cast<int>(upArrow->y), upArrow->w, upArrow->h),
        disabledLook)
        << "the up arrow no longer shows disabled";
    // The down arrow steps by one.
    const auto down = bar->Menu->FindButton(u"down");
    Click(static_cast<int>(down->x) + 10, static_cast<int>(down->y) + 10);
    Frame([&] { bar->Manage(); });
    EXPECT_EQ(bar->Value, 6);
    EXPECT_EQ(bar->SliderPosition, 120);
}

TEST_F(StudioWidgetsOnScreen, ValueSliderAndToolTip) {
    auto slider = TSlider::CreateSpecial(u"slidertrack", u"sliderdot", 400, 500, 10, u"volume", 5);
    TToolTip tip;
    tip.image = Picture(u"tooltipbox");
    tip.Font = TFont::Create(
        nullptr, TColor::Create(40, 30, 20, 1.0f), nullptr, 0,
        TBitmapFont::Create(data + u"data/resources/font16", -1, 1, 0, u".bin"), nullptr, u"");
    tip.SetText(u"Drag the dot");
    // The hot area: the slider's track.
    auto over = [&] {
        return Game->Mouse->x >= 400 && Game->Mouse->x < 640 && Game->Mouse->y >= 500 &&
               Game->Mouse->y < 516;
    };
    auto step = [&] {
        slider->Manage();
        tip.Collide(over() ? 1 : 0);
    };
    screen->draw = [&] {
        plat::SetBlend(plat::ALPHABLEND);
        slider->Draw();
        tip.Draw();
    };
    Frame(step);
    EXPECT_EQ(slider->DotX, 400 + 10 + 110 - 11);
    const int dotBefore = Painted(slider->DotX, 500, 22, 30);
    EXPECT_GT(dotBefore, 100);
    // A press near the right end moves the dot there.
    Move(620, 508);
    Down(620, 508);
    Frame(step);
    Up(620, 508);
    Frame(step);
    EXPECT_EQ(slider->Value, 95);
    EXPECT_GT(Painted(slider->DotX, 500, 22, 30), 100);
    // Resting on the track (since the press) brings the tip up on the 51st tick, beside
    // the pointer.
    int frames = 2;
    while (!tip.Visible && frames < 100) {
        Frame(step);
        ++frames;
    }
    EXPECT_EQ(frames, 51);
    for (int i = 0; i < 60; ++i) Frame(step);
    EXPECT_EQ(tip.FadeLevel, 1.0f);
    const int tx = static_cast<int>(tip.x), ty = static_cast<int>(tip.y);
    EXPECT_EQ(tx, 620);
    EXPECT_EQ(ty, 508 + 16 + 5);
    EXPECT_GT(Painted(tx, ty, 220, 64), 220 * 64 * 3 / 4);
    // Its text is drawn in the box's middle in the dark font colour.
    int dark = 0;
    for (std::uint32_t p : Pixels(tx + 40, ty + 20, 140, 24))
        dark += ((p >> 16) & 255) < 120 && (p & 255) < 120 ? 1 : 0;
    EXPECT_GT(dark, 30);
    // Leaving the area fades it out.
    Move(100, 100);
    for (int i = 0; i < 30; ++i) Frame(step);
    EXPECT_EQ(tip.Visible, 0);
    EXPECT_EQ(Painted(tx, ty + 4, 220, 60), 0) << "below the dot";
}

TEST_F(StudioWidgetsOnScreen, SaveGameChooserListsScrollsAndDeletes) {
    for (int i = 0; i < 10; ++i)
        std::ofstream(saves_ / ("game" + std::to_string(i) + ".sav")) << "x";
    std::ofstream(saves_ / "notes.txt") << "x";
    auto chooser =
        TSaveGameManager::Create(u"Load Game", Picture(u"backgroundpopup"), 0, 0, 0, u"sav",
                                 plat::FromUtf8(saves_.string() + "/"), u"Delete this game?");
    chooser->SetupCaption(FontCalibri20, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr);
    chooser->ListBox->SetupFont(FontCalibri20, TColor::Create(255, 255, 255, 1.0f), nullptr);
    chooser->ListBox->SetupBox(TColor::Create(30, 60, 30, 1.0f));
    chooser->DialogYesNoFunc = zqMakeDialogYesNo;
    chooser->DimWhenShowingDialogs = 1;
    chooser->Start();
    int result = 0;
    auto step = [&] { result = chooser->Manage(); };
    screen->draw = [&] { chooser->Draw(); };
    Frame(step);
    ASSERT_EQ(chooser->ListBox->Strings.size(), 10u);
    const auto& box = *chooser->ListBox->Box;
    const int line = chooser->ListBox->LineHeight;
    EXPECT_EQ(chooser->ListBox->EndList, 7);
    EXPECT_GE(box.H, static_cast<float>(8 * line)) << "room for the eight rows";
    // Rows are drawn: white text over the box's green.
    auto whiteIn = [&](int row) {
        int n = 0;
        for (std::uint32_t p : Pixels(static_cast<int>(box.X), static_cast<int>(box.Y) + row * line,
                                      static_cast<int>(box.W), line))
            n += (p & 0xffffffu) == 0xffffffu ? 1 : 0;
        return n;
    };
    EXPECT_GT(whiteIn(0), 20);
    EXPECT_GT(whiteIn(7), 20);
    EXPECT_EQ(whiteIn(8), 0) << "eight rows only";
    // Down scrolls the window by one row.
    auto downArrow = chooser->MenuArrowDown->FindButton(u"Down");
    Click(static_cast<int>(downArrow->x) + 10, static_cast<int>(downArrow->y) + 10);
    Frame(step);
    EXPECT_EQ(chooser->ListBox->StartList, 1);
    // Select the first visible row, ask to delete it, say yes.
    const String chosen = chooser->ListBox->Strings[1];
    Click(static_cast<int>(box.X) + 30, static_cast<int>(box.Y) + line / 2);
    Frame(step);
    EXPECT_EQ(chooser->ListBox->Value, chosen);
    EXPECT_GT(
        Painted(static_cast<int>(box.X), static_cast<int>(box.Y), static_cast<int>(box.W), line),
        0);
    auto del = chooser->Menu->FindButton(u"Delete");
    Click(static_cast<int>(del->x) + 10, static_cast<int>(del->y) + 10);
    Frame(step);
    ASSERT_TRUE(chooser->DialogYesNo);
    // The question box is drawn over the dimmed chooser.
    const auto& q = *chooser->DialogYesNo;
    EXPECT_GT(Painted(q.x + 10, q.y + 10, q.w - 20, q.h - 20), (q.w - 20) * (q.h - 20) / 2);
    Frame(step);
    auto yes = q.Menu->FindButton(u"Yes");
    Click(static_cast<int>(yes->x) + 10, static_cast<int>(yes->y) + 10);
    Frame(step);
    Frame(step);
    EXPECT_FALSE(chooser->DialogYesNo);
    EXPECT_FALSE(std::filesystem::exists(saves_ / (plat::ToUtf8(chosen) + ".sav")));
    EXPECT_EQ(chooser->ListBox->Strings.size(), 9u);
    EXPECT_EQ(chooser->ListBox->StartList, 0);
    // A double click on a name loads it.
    const int y = static_cast<int>(box.Y) + line * 2 + line / 2;
    Click(static_cast<int>(box.X) + 30, y);
    Frame(step);
    Click(static_cast<int>(box.X) + 30, y);
    Frame(step);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(chooser->ListBox->Value, chooser->ListBox->Strings[2]);
}

}  // namespace
