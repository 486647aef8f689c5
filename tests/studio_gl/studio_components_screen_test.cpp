// A test screen in a real window showing the studio's reusable components built from
// the generated pictures: each is stepped tick by tick through the framework's event
// pump with pushed input and checked on the drawn screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "framework/channels.h"
#include "framework/errors.h"
#include "framework/fade.h"
#include "framework/game.h"
#include "framework/image_bank.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/screen.h"
#include "framework/sound_bank.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/pixmap.h"
#include "platform/input/input.h"
#include "platform/services.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/end_level_menu.h"
#include "studio/generate_screen.h"
#include "studio/level_list.h"
#include "studio/startup_globals.h"
#include "studio/tutorial_window.h"
#include "tests/widgets_gl/gl_screen_fixture.h"

namespace {

// The shared screen fixture with the studio's pieces: the click-tracking mouse updated
// every tick, channels, the picture and sound banks and the two fonts the components
// draw with; the per-user folder holds a level folder and a profile folder.
class StudioComponentsOnScreen : public gltest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(std::filesystem::exists(plat::ToUtf8(data + u"data/graphics/levelback.png")))
            << "the generated content is missing";
        home_ = userDir;
        std::filesystem::create_directories(home_ / "levels");
        std::filesystem::create_directories(home_ / "profile");
        Game->ProfilePath = Home("profile/");
        Game->ChannelsCreate(4);
        plat::AutoMidHandle(true);
        images->SetPath(Game->ImagePath);
        sounds = std::make_shared<TSoundBank>();
        sounds->SetPath(Game->SoundPath);
        FontCalibri25 = plat::LoadImageFont(data + u"fonts/DejaVuSans.ttf", 25);
        FontCalibri16 = plat::LoadImageFont(data + u"fonts/DejaVuSans.ttf", 16);
        ASSERT_TRUE(FontCalibri25 && FontCalibri16);
    }
    void TearDown() override {
        FontCalibri25.reset();
        FontCalibri16.reset();
        images->Clear();
        sounds.reset();
        *kmouse = QMMouse();
        ScreenTest::TearDown();
    }

    String Home(const std::string& rel) const { return plat::FromUtf8((home_ / rel).string()); }
    // The real display puts the pointer back where the system cursor is on a tick
    // without events, so every press and release comes with its position.
    void MoveTo(int x, int y) { Push(plat::EventId::MouseMove, 0, x, y); }
    void Press(int x, int y) {
        MoveTo(x, y);
        Push(plat::EventId::MouseDown, 1, x, y);
    }
    void Release(int x, int y) {
        MoveTo(x, y);
        Push(plat::EventId::MouseUp, 1, x, y);
    }
    void ClickAt(int x, int y) {
        Press(x, y);
        Release(x, y);
    }
    void ClickButton(const TButtonRef& b) {
        ClickAt(static_cast<int>(b->x) + b->w / 2, static_cast<int>(b->y) + b->h / 2);
    }
    // One logic tick, with the studio's mouse updated first, and one drawn frame.
    void Frame(const std::function<void()>& step = {}) {
        ScreenTest::Frame([&] {
            kmouse->UpdateMouseClicks();
            if (step) step();
        });
    }
    std::uint32_t PixelAt(int x, int y) { return Pixels(x, y, 1, 1).front() & 0xffffffu; }
    static int Brightness(std::uint32_t p) {
        return static_cast<int>((p >> 16 & 0xff) + (p >> 8 & 0xff) + (p & 0xff));
    }

    std::filesystem::path home_;
};

TEST_F(StudioComponentsOnScreen, GenerateOverlayFadesInGeneratesAndFadesOut) {
    images->Load(u"generating", u"", -1, 1);
    QMGenerateScreen overlay;
    int calls = 0;
    overlay.GenerateFunction = [&] { return ++calls; };
    overlay.Load();
    screen->draw = [&] {
        // Something bright behind the overlay, so the darkening shows.
        plat::SetColor(200, 200, 200);
        plat::DrawRect(0, 0, 100, 100);
        plat::SetColor(255, 255, 255);
        overlay.Draw();
    };
    overlay.Show();
    Frame();
    const auto header = images->Find(u"generating");
    const int hx = 512 - header->w / 2, hy = 384 - header->h / 2;
    // The first frame: no darkening yet, the header still invisible.
    EXPECT_EQ(Painted(hx + 10, hy + 10, header->w - 20, header->h - 20), 0);
    const int bright = Brightness(PixelAt(50, 50));
    for (int i = 0; i < 100; ++i) Frame([&] { overlay.Logic(); });
    EXPECT_EQ(calls, 1);
    EXPECT_GT(Painted(hx + 10, hy + 10, header->w - 20, header->h - 20),
              (header->w - 20) * (header->h - 20) * 3 / 4);
    const int darkened = Brightness(PixelAt(50, 50));
    EXPECT_NEAR(darkened, bright / 2, 6) << "half-dark backdrop";

    overlay.Hide();
    for (int i = 0; i < 100; ++i) Frame([&] { overlay.Logic(); });
    EXPECT_EQ(overlay.Active, 0);
    EXPECT_EQ(Brightness(PixelAt(50, 50)), bright);
    EXPECT_EQ(Painted(hx + 10, hy + 10, header->w - 20, header->h - 20), 0);
    EXPECT_EQ(calls, 1);
}

TEST_F(StudioComponentsOnScreen, LevelChooserShowsPagesSelectsAndStarts) {
    for (int i = 1; i <= 10; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "levels/%03d.lvl", i);
        std::ofstream(home_ / name) << "level\n";
    }
    std::ofstream(home_ / "profile/standard.ini") << "002=1\r\n";
    for (const char16_t* name : {u"levelhighlight", u"levelback", u"check"})
        images->Load(name, u"", -1, 1);
    auto list = QMLevelList::Create(Home("levels/"), u"lvl", u"", u"Cards",
                                    u"There are no levels currently available", 1, 0, 10,
                                    u"standard", u"", 112, 0, 1, 300);
    // Thumbnails: a small field picture whose green tells the levels apart.
    list->CreateLevelImageFunction = [](const String&, int& size, int index) {
        auto pixmap = plat::CreatePixmap(100, 50);
        pixmap->ClearPixels(0xff000000u | static_cast<std::uint32_t>(40 + index * 20) << 8);
        size = 52;
        return plat::LoadImage(pixmap);
    };
    list->Init();
    list->CreateImages(1);
    ASSERT_EQ(list->LevelList.size(), 10u);
    screen->draw = [&] { list->Draw(); };
    Frame([&] { list->Manage(); });

    // Eight cards, the selected (first) one highlighted; the arrows below them.
    for (int cell = 0; cell < 8; ++cell) {
        EXPECT_GT(Painted(list->CellX(cell) - 70, list->CellY(cell) - 45, 140, 90), 140 * 90 / 2)
            << cell;
    }
    const auto right = list->NavigationMenu->FindButton(u"arrowRight");
    EXPECT_GT(Painted(static_cast<int>(right->x), static_cast<int>(right->y), right->w, right->h),
              right->w * right->h / 3);
    const int x1 = list->CellX(1), y1 = list->CellY(1);
    const int x2 = list->CellX(2), y2 = list->CellY(2);
    // The check mark of level 002 sits at the card's top-left corner.
    EXPECT_NE(Pixels(x1 - 74 - 4, y1 - 50 - 4, 8, 8), Pixels(x2 - 74 - 4, y2 - 50 - 4, 8, 8));

    // A press on the third card selects it, a second press soon after starts it.
    const auto before = Pixels(x2 - 84, y2 - 30, 6, 60);
    MoveTo(x2, y2 - 30);
    Frame([&] { list->Manage(); });
    Press(x2, y2 - 30);
    Frame([&] { list->Manage(); });
    EXPECT_EQ(list->CurrentLevel, u"003");
    EXPECT_EQ(list->StartLevel, 0);
    EXPECT_NE(Pixels(x2 - 84, y2 - 30, 6, 60), before) << "the highlight moved to the card";
    Release(x2, y2 - 30);
    Frame([&] { list->Manage(); });
    clock->Advance(120);
    Press(x2, y2 - 30);
    int started = 0;
    Frame([&] {
        list->Manage();
        started = list->StartLevel;
    });
    EXPECT_EQ(started, 1);
    Release(x2, y2 - 30);
    Frame([&] { list->Manage(); });
    EXPECT_EQ(list->StartLevel, 0);

    // The right arrow shows the last page, pulled back to levels 3 to 10.
    const auto firstPage = Pixels(list->CellX(0) - 50, list->CellY(0) + 10, 100, 20);
    MoveTo(0, 0);
    Frame([&] { list->Manage(); });
    ClickButton(right);
    Frame([&] { list->Manage(); });
    EXPECT_EQ(list->CurrentPagePosition, 2);
    EXPECT_EQ(list->CurrentLevel, u"003");
    EXPECT_NE(Pixels(list->CellX(0) - 50, list->CellY(0) + 10, 100, 20), firstPage);
}

TEST_F(StudioComponentsOnScreen, LevelChooserWithoutLevelsShowsItsText) {
    auto list = QMLevelList::Create(Home("levels/"), u"lvl", u"", u"Cards",
                                    u"There are no levels currently available", 1, 0, 0,
                                    u"standard", u"", 112, 0, 1, 40);
    list->Init();
    list->CreateImages(1);
    screen->draw = [&] { list->Draw(); };
    Frame([&] { list->Manage(); });
    EXPECT_GT(Painted(262, 250, 500, 30), 200);  // the text, its last line at y 250
    EXPECT_EQ(Painted(0, 300, 1024, 100), 0);
}

TEST_F(StudioComponentsOnScreen, EndOfLevelMenuOffersTheAllowedChoices) {
    QMEndLevelMenu menu;
    menu.Init(-1, -1);
    screen->draw = [&] { menu.Draw(1, 0, 1); };
    Frame([&] { menu.Logic(1, 0, 1); });
    const auto back = images->Find(u"endlevelback");
    EXPECT_GT(Painted(512 - back->w / 2 + 10, 384 - back->h / 2 + 10, back->w - 20, 40),
              (back->w - 20) * 40 * 3 / 4);
    ASSERT_FALSE(menu.Menu->FindButton(u"restartpuzzle"));
    auto next = menu.Menu->FindButton(u"nextpuzzle");
    auto home = menu.Menu->FindButton(u"backtomenu");
    // The removed button's row shows only the backing.
    const int gapY = static_cast<int>(next->y) + next->h + 10 + 27;
    const auto gap = Pixels(static_cast<int>(next->x) + 30, gapY, next->w - 60, 1);
    const auto button = Pixels(static_cast<int>(next->x) + 30,
                               static_cast<int>(next->y) + next->h / 2, next->w - 60, 1);
    EXPECT_NE(gap, button);

    int selected = -1;
    ClickButton(home);
    Frame([&] {
        menu.Logic(1, 0, 1);
        selected = menu.Selected;
    });
    EXPECT_EQ(selected, QMEndLevelMenu::kBackToMenu);
    ClickButton(next);
    Frame([&] {
        menu.Logic(1, 0, 1);
        selected = menu.Selected;
    });
    EXPECT_EQ(selected, QMEndLevelMenu::kNextPuzzle);
}

TEST_F(StudioComponentsOnScreen, PictureTutorialPagesThroughToClose) {
    sounds->Load(u"tutprev", 1, 1, u"", 0);
    sounds->Load(u"tutnext", 1, 1, u"", 0);
    QMTutorial tut;
    tut.posx = 302;
    tut.posy = 220;
    tut.Init(1, 3, u"tutpage", u"tuttitle");
    screen->draw = [&] {
        if (tut.isActive) tut.Draw();
    };
    Frame([&] { tut.Logic(); });
    // The title centred above the anchor, the page by its corner on it.
    EXPECT_GT(Painted(302 - 100, 220 - 177 - 10, 200, 20), 200 * 20 * 3 / 4);
    EXPECT_GT(Painted(302 + 20, 220 + 20, 380, 260), 380 * 260 * 3 / 4);
    const auto page1 = Pixels(302 + 40, 220 + 40, 340, 40);

    Key(13);  // Return turns to the next page
    Frame([&] { tut.Logic(); });
    Frame([&] { tut.Logic(); });
    EXPECT_EQ(tut.currPage, 1);
    EXPECT_NE(Pixels(302 + 40, 220 + 40, 340, 40), page1);
    auto next = tut.menu->FindButton(u"tutnext");
    auto prev = tut.menu->FindButton(u"tutprev");
    auto close = tut.menu->FindButton(u"tutclose");
    // The buttons stand over the page's lower part; back and the left half of close lie
    // left of the page.
    ASSERT_LT(prev->x + prev->w, 302);
    const int closeLeft = static_cast<int>(close->x), closeTop = static_cast<int>(close->y);
    EXPECT_GT(Painted(static_cast<int>(prev->x), static_cast<int>(prev->y), prev->w, prev->h),
              prev->w * prev->h / 3);
    EXPECT_EQ(Painted(closeLeft, closeTop, 302 - closeLeft, close->h), 0);

    ClickButton(next);
    Frame([&] { tut.Logic(); });
    Frame([&] { tut.Logic(); });
    EXPECT_EQ(tut.currPage, 2);
    EXPECT_EQ(next->Active, 0);
    EXPECT_GT(Painted(closeLeft, closeTop, 302 - closeLeft, close->h),
              (302 - closeLeft) * close->h / 3);
    ClickButton(close);
    Frame([&] { tut.Logic(); });
    EXPECT_EQ(tut.isActive, 0);
    EXPECT_EQ(tut.currPage, 2);
    EXPECT_EQ(Painted(0, 0, 1024, 768), 0);
}

}  // namespace
