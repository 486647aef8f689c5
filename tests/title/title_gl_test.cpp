// The first start of the game on a real display (Mesa on a private Xvfb), with an empty
// profile folder: the loading screen hands over to the name prompt over the sky with no
// music; the typed name loses the characters a file name cannot hold; confirming it
// writes the player file and names the player in the settings file; then the intro
// starts with the title music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

#include "../startup/startup_fixture.h"
#include "campaign/game_play.h"
#include "framework/bitmap_font.h"
#include "framework/fade.h"
#include "framework/ini_file.h"
#include "framework/logic_clock.h"
#include "framework/records.h"
#include "framework/widgets/menu.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/system/fake_clock.h"
#include "platform/system/system_services.h"
#include "studio/game_text.h"
#include "studio/picture_slots.h"
#include "studio/profile.h"
#include "studio/qb_player_manager.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/golden.h"
#include "tests/support/wave_audio.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

class FirstStart : public ::testing::Test {
protected:
    void SetUp() override {
        // OpenAL Soft mixes into a wave file of the test's own.
        bwdtest::UseWaveFileAudio(folders.Root());
        InstallBackends();
    }
    void TearDown() override { EndRun(); }
    void InstallBackends() {
        FreshProcessState();
        plat::InstallPlatform(plat::Backend::Real);
        plat::Platform().system = plat::CreateSystemServices(plat::Backend::Null);
        plat::Platform().dataPrefix = kShare.string() + "/";
        clock = &plat::InstallFakeClock(1000);
    }
    void EndRun() {
        Shutdown(1);
        ForgetRun();
        currentProfile.reset();
        gameplay.reset();
        plat::ShutdownPlatform();
    }
    // The program's start, up to its first title frames.
    TTitleScreen& Launch() {
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
        EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
        return *TitleScreen;
    }
    // Enter (the name prompt's confirmation, the intro's skip), then the frames after it.
    void PressEnter(int frames) {
        Push(plat::EventId::KeyDown, 13);
        Push(plat::EventId::KeyUp, 13);
        for (int i = 0; i < frames; ++i) Frame();
    }
    // A first start's name prompt answered with the name, the intro skipped and the menu
    // risen into place.
    void NameThenFinishedTitle(const String& name) {
        for (char16_t c : name) Push(plat::EventId::KeyChar, c);
        for (int i = 0; i < 5; ++i) Frame();
        PressEnter(5);
        PressEnter(400);
        ASSERT_EQ(TitleScreen->showIntro, 0);
    }
    // The mode chooser of a new game, landed, as the play button opens it.
    void OpenModeChooser(TTitleScreen& title) {
        title.doMenuFalling = 1;
        title.fallStep = 0;
        title.refreshedButtons = 0;
        title.loadingGame = 0;
        title.StartNewGame(1, 1);
        for (int i = 0; i < 600 && title.doMenuFalling; ++i) Frame();
        ASSERT_EQ(title.showAskGameType, 1);
        ASSERT_EQ(title.fallMenuY, 384);
    }
    // One frame of the program's loop, a logic tick's worth of time later. Windowed, the
    // pointer is read from the system again each frame: a pointer the test has placed is
    // pushed anew before every one.
    void Frame() {
        if (pointer) {
            plat::Platform().input->PushEvent(
                plat::Event{plat::EventId::MouseMove, 0, pointer->first, pointer->second});
        }
        clock->Advance(5);
        Game->MainLogicLoop();
        Game->ScreenDraw();
    }
    void Push(plat::EventId id, int data) {
        plat::Platform().input->PushEvent(plat::Event{id, data, 0, 0});
    }

    // A left click at the pointer's place, pressed and released a few frames apart.
    void Click() {
        ASSERT_TRUE(pointer);
        plat::Platform().input->PushEvent(
            plat::Event{plat::EventId::MouseDown, 1, pointer->first, pointer->second});
        for (int i = 0; i < 3; ++i) Frame();
        plat::Platform().input->PushEvent(
            plat::Event{plat::EventId::MouseUp, 1, pointer->first, pointer->second});
        for (int i = 0; i < 3; ++i) Frame();
    }

    StartupFolders folders;
    plat::FakeClock* clock = nullptr;
    std::optional<std::pair<int, int>> pointer;
};

TEST_F(FirstStart, TheNamePromptMakesThePlayerThenTheIntroPlaysItsMusic) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);

    // The entry view: the prompt over the sky and hills, no music.
    TTitleScreen& title = *TitleScreen;
    ASSERT_TRUE(title.EnterName);
    EXPECT_EQ(title.showEnterName, 1);
    EXPECT_EQ(title.showIntro, 0);
    EXPECT_EQ(title.EnterName->Active, 1);
    EXPECT_EQ(title.EnterName->Caption->Text, GameText->FindString(u"Enter Name"));
    EXPECT_FALSE(title.EnterName->Menu->FindButton(u"Cancel"));
    const String noMusic = Game->MusicFileName;
    EXPECT_NE(noMusic, u"title.ogg");

    for (char16_t c : String(u"a/b:c")) Push(plat::EventId::KeyChar, c);
    for (int i = 0; i < 20; ++i) Frame();
    ASSERT_TRUE(title.EnterName);
    EXPECT_EQ(title.EnterName->TextInput->Text, u"abc");
    EXPECT_EQ(Game->MusicFileName, noMusic) << "still no music while a name is entered";

    Push(plat::EventId::KeyDown, 13);
    Push(plat::EventId::KeyUp, 13);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_FALSE(title.EnterName);
    EXPECT_EQ(title.showEnterName, 0);
    EXPECT_EQ(title.showIntro, 1);

    const fs::path profiles = fs::path(plat::ToUtf8(Game->ProfilePath));
    const std::string player = ReadFile(profiles / "Abc.dat");
    ASSERT_EQ(player.size(), 206u);
    EXPECT_EQ(player.substr(0, 10), std::string("\1\0\0\0"
                                                "1.10\r\n",
                                                10));
    EXPECT_EQ(player.substr(202), std::string("\2\0\0\0", 4));
    const std::string settings = ReadFile(plat::ToUtf8(Game->Ini->FileName) + ".ini");
    EXPECT_NE(settings.find("PROFILE NAME=Abc\r\n"), std::string::npos) << settings;
    ASSERT_TRUE(currentProfile);
    EXPECT_EQ(currentProfile->Name, u"Abc");

    // The intro: its first step starts the title music.
    EXPECT_EQ(Game->MusicFileName, u"title.ogg");
    EXPECT_EQ(Game->MusicLooped, 1);
    EXPECT_GE(title.introStep, 1);

    // Enter shows the finished title at once; the menu then rises from below the
    // screen to its place, the continue button 56 px above it.
    Push(plat::EventId::KeyDown, 13);
    Push(plat::EventId::KeyUp, 13);
    Frame();
    EXPECT_EQ(title.showIntro, 0);
    EXPECT_EQ(title.xcounter, 2048);
    auto& menu = static_cast<TMenu&>(*title.Menu);
    EXPECT_GT(menu.y, 800);
    for (int i = 0; i < 400; ++i) Frame();
    EXPECT_EQ(menu.y, 420);
    EXPECT_EQ(title.btnContinue->y, 364);
    EXPECT_TRUE(title.LogoAnimation);

    // The change-player button's chooser lists the new player, selected; Escape closes it.
    title.showEnterName = 1;
    title.showIntro = 0;
    title.ShowPlayerManager();
    Frame();
    ASSERT_TRUE(title.PlayerManager);
    EXPECT_EQ(title.PlayerManager->ListBox->Strings, StringArray{u"Abc"});
    EXPECT_EQ(title.PlayerManager->ListBox->Value, u"Abc");
    Push(plat::EventId::KeyDown, 27);
    Push(plat::EventId::KeyUp, 27);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(title.PlayerManager);
    EXPECT_EQ(title.showEnterName, 0);
    EXPECT_EQ(title.showIntro, 0) << "no second intro";

    // Escape on the main menu leaves the program after its fade.
    Push(plat::EventId::KeyDown, 27);
    Push(plat::EventId::KeyUp, 27);
    Frame();
    ASSERT_TRUE(Game->ExitScreen);
    EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
    EXPECT_EQ(Game->GameFade->Active, 1);
}

// The mode chooser over the finished title for a new player: expert, free mode and extra are
// locked, each with one padlock beside its caption.
TEST_F(FirstStart, TheModeChooserShowsItsLockedModesOnTheRealDisplay) {
    TTitleScreen& title = Launch();
    NameThenFinishedTitle(u"Ada");
    OpenModeChooser(title);
    EXPECT_TRUE(title.btnExpert->Disabled && title.btnFreemode->Disabled &&
                title.btnExtra->Disabled);
    EXPECT_FALSE(title.btnRelaxed->Disabled || title.btnNormal->Disabled);
    title.Draw();
    EXPECT_EQ(bwdtest::MatchGolden(plat::GrabPixmap(0, 0, 1024, 768), "title_mode_chooser"), "");
    // The header stands on the ribbon's red band, which begins 36 px in from either end of the
    // picture drawn at three quarters of its size, with a margin at both ends.
    ASSERT_TRUE(imgs && imgs->banner && imgs->banner->image);
    const double band = 0.75 * (imgs->banner->image->w - 2 * 36);
    EXPECT_LE(BitMapFont25b->StringWidth(GameText->FindString(u"Game Mode Header")), band - 2 * 10);
}

// The welcome line of the first start greets the new player without a "back"; once she has
// a saved game the next start of the program welcomes her back. The sign is looked at in
// both.
TEST_F(FirstStart, ANewPlayerIsWelcomedAndOneWithASavedGameWelcomedBack) {
    TTitleScreen& first = Launch();
    NameThenFinishedTitle(u"Ada");
    EXPECT_EQ(first.WelcomeLine(), GameText->FindString(u"Welcome New Message") + u"Ada!");
    EXPECT_EQ(first.WelcomeLine(), u"Welcome, Ada!");
    first.Draw();
    EXPECT_EQ(bwdtest::MatchGolden(plat::GrabPixmap(0, 690, 260, 78), "title_welcome_new"), "");
    const fs::path profiles = fs::path(plat::ToUtf8(Game->ProfilePath));
    EndRun();

    // A game of hers in relaxed mode, as its level's start window saves it.
    std::ofstream(profiles / "Ada_r.sav") << "saved";
    InstallBackends();
    TTitleScreen& next = Launch();
    ASSERT_FALSE(next.EnterName) << "the last player is loaded without asking";
    PressEnter(400);  // skip the intro
    ASSERT_EQ(next.showIntro, 0);
    EXPECT_EQ(next.WelcomeLine(), u"Welcome back, Ada!");
    next.Draw();
    EXPECT_EQ(bwdtest::MatchGolden(plat::GrabPixmap(0, 690, 260, 78), "title_welcome_back"), "");
}

// The mode chooser's tooltips, each shown by the pointer resting on its mode's button as a
// player's would: the tooltip stands beside the caption and leaves it readable. Every text
// drawn on that plate (the chooser's and the shop's) fits on it.
TEST_F(FirstStart, AModesTooltipLeavesTheHoveredButtonsCaptionUncovered) {
    TTitleScreen& title = Launch();
    NameThenFinishedTitle(u"Ada");
    OpenModeChooser(title);
    auto grab = [&] {
        title.Draw();
        return plat::GrabPixmap(0, 0, 1024, 768);
    };
    // A channel of a pixel read as 0xAARRGGBB.
    auto channels = [](std::uint32_t p, int shift) {
        return static_cast<int>((p >> shift) & 0xff);
    };
    auto differ = [&](const plat::PixmapPtr& a, const plat::PixmapPtr& b, int x, int y) {
        for (int shift : {0, 8, 16}) {
            if (std::abs(channels(a->ReadPixel(x, y), shift) -
                         channels(b->ReadPixel(x, y), shift)) > 24)
                return true;
        }
        return false;
    };
    const std::pair<TButtonRef, const char*> modes[] = {{title.btnRelaxed, "relaxed"},
                                                        {title.btnNormal, "normal"},
                                                        {title.btnExpert, "expert"},
                                                        {title.btnFreemode, "free mode"},
                                                        {title.btnExtra, "extra"}};
    for (const auto& [button, mode] : modes) {
        SCOPED_TRACE(mode);
        const int bx = static_cast<int>(button->x), by = static_cast<int>(button->y);
        pointer = {bx + 8, by + button->h / 2};  // on the button, left of its caption
        for (int i = 0; i < 80; ++i) Frame();    // 400 ms: the tooltip is fully shown
        ASSERT_EQ(title.mouseAboveAButton, title.mouseAbovePreviousButton);
        const plat::PixmapPtr after = grab();
        // The same frame without it: the tooltip waits while the button seems new.
        const int shownFor = title.mouseAbovePreviousButton;
        title.mouseAbovePreviousButton = 0;
        const plat::PixmapPtr before = grab();
        title.mouseAbovePreviousButton = shownFor;

        // The caption: the light letters in the middle rows of the button's face (its
        // rounded ends show the window's light parchment).
        int c0 = 1024, c1 = -1;
        for (int y = by + button->h / 4; y < by + button->h * 3 / 4; ++y) {
            for (int x = bx + button->h / 2; x < bx + button->w - button->h / 2; ++x) {
                const std::uint32_t p = before->ReadPixel(x, y);
                if (channels(p, 16) >= 225 && channels(p, 8) >= 225 && channels(p, 0) >= 200) {
                    c0 = std::min(c0, x);
                    c1 = std::max(c1, x);
                }
            }
        }
        ASSERT_LT(c0, c1) << "no caption found";
        int covered = 0, shown = 0;
        for (int y = by - 70; y < by + button->h; ++y) {
            for (int x = 300; x < 1024; ++x) {
                if (!differ(before, after, x, y)) continue;
                ++shown;
                if (x >= c0 - 2 && x <= c1 + 2 && y >= by) ++covered;
            }
        }
        EXPECT_GT(shown, 5000) << "the tooltip did not show";
        EXPECT_EQ(covered, 0) << "the tooltip covers the caption (x " << c0 << " to " << c1 << ")";
        if (button == title.btnFreemode) {
            EXPECT_EQ(bwdtest::MatchGolden(after, "title_mode_tooltip"), "");
        }
    }

    // Each tooltip text, at most three lines, fits on the plate with a margin either side.
    ASSERT_TRUE(imgs->spellBookTooltip && imgs->spellBookTooltip->image);
    const double room = imgs->spellBookTooltip->image->w - 2 * 8;
    std::vector<String> keys = {u"Relaxed Tooltip", u"Normal Tooltip", u"Expert Tooltip",
                                u"Freemode Tooltip", u"Extra Tooltip"};
    for (const char16_t* shop :
         {u"Flowers", u"Orange",  u"Wheat",         u"Corn",    u"Strawberry", u"Watermelon",
          u"Sheep",   u"Peacock", u"Cow",           u"Chicken", u"Barn",       u"Crates",
          u"Well",    u"Powder",  u"Broom",         u"Sweater", u"Pie",        u"IceCream",
          u"Caldron", u"Locked",  u"NotEnoughMoney"})
        keys.push_back(String(u"ShopTip") + shop);
    for (const String& key : keys) {
        SCOPED_TRACE(plat::ToUtf8(key));
        const String text = GameText->FindString(key);
        ASSERT_FALSE(text.empty());
        int lines = 0;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(u'\n', start);
            if (end == String::npos) end = text.size();
            String line = text.substr(start, end - start);
            if (!line.empty() && line.back() == u'\r') line.pop_back();
            ++lines;
            EXPECT_LE(BitMapFont20->StringWidth(line), room) << plat::ToUtf8(line);
            start = end + 1;
        }
        EXPECT_LE(lines, 3);
    }
}

// The player chooser, opened by a click on the change-player button: its list and its row of
// four buttons lie on the parchment inside the panel's wooden frame, the list ends above the
// buttons, and the buttons do not touch one another and stand centred on the parchment. A
// player made there is welcomed as new.
TEST_F(FirstStart, ThePlayerChoosersListAndButtonsStayInsideItsFrame) {
    TTitleScreen& title = Launch();
    NameThenFinishedTitle(u"Ada");
    pointer = {static_cast<int>(title.btnChangePlayer->x) + 20,
               static_cast<int>(title.btnChangePlayer->y) + 10};
    Frame();
    Click();
    ASSERT_TRUE(title.PlayerManager);
    QBPlayerManager& chooser = *title.PlayerManager;

    // The parchment's edges in the panel picture: the first light pixel in from each side.
    const plat::PixmapPtr panel = plat::LoadPixmap(Game->ImagePath + u"backgroundpopup.png");
    ASSERT_TRUE(panel);
    ASSERT_EQ(panel->Width(), chooser.w);
    ASSERT_EQ(panel->Height(), chooser.h);
    auto parchment = [&](int x, int y) {
        const std::uint32_t p = panel->ReadPixel(x, y);
        return ((p >> 16) & 0xff) >= 235 && ((p >> 8) & 0xff) >= 215 && (p & 0xff) >= 170;
    };
    int left = 0, right = panel->Width() - 1, bottom = panel->Height() - 1;
    while (left < right && !parchment(left, panel->Height() / 2)) ++left;
    while (right > left && !parchment(right, panel->Height() / 2)) --right;
    while (bottom > 0 && !parchment(panel->Width() / 2, bottom)) --bottom;
    ASSERT_GT(left, 10) << "no wooden frame found";
    const float innerLeft = static_cast<float>(chooser.x + left);
    const float innerRight = static_cast<float>(chooser.x + right + 1);
    const float innerBottom = static_cast<float>(chooser.y + bottom + 1);

    const TBox& list = *chooser.ListBox->Box;
    EXPECT_EQ(list.Y, 250);
    EXPECT_GE(list.X, innerLeft);
    EXPECT_LE(list.X + list.W, innerRight);
    EXPECT_GE(chooser.ListBox->DisplayLines, 7) << "room for the seven players it allows";
    float previousRight = 0, rowLeft = 0;
    int n = 0;
    for (const auto& button : *chooser.Menu) {
        if (n == 0) rowLeft = button->x;
        SCOPED_TRACE(n++ == 0 ? "OK" : "Create, Delete or Cancel");
        EXPECT_EQ(button->y, 510);
        EXPECT_LE(list.Y + list.H, button->y) << "the list runs behind the buttons";
        EXPECT_GE(button->x, innerLeft);
        EXPECT_LE(button->x + static_cast<float>(button->w), innerRight);
        EXPECT_LE(button->y + static_cast<float>(button->h), innerBottom);
        EXPECT_GT(button->x, previousRight);
        previousRight = button->x + static_cast<float>(button->w);
    }
    EXPECT_NEAR(rowLeft - innerLeft, innerRight - previousRight, 2) << "the row is off-centre";
    title.Draw();
    EXPECT_EQ(bwdtest::MatchGolden(plat::GrabPixmap(0, 0, 1024, 768), "title_player_chooser"), "");

    // A second player made there and chosen is greeted as the new player she is.
    auto clickOn = [&](const char16_t* name) {
        const TButtonRef button = chooser.Menu->FindButton(name);
        ASSERT_TRUE(button);
        pointer = {static_cast<int>(button->x) + 20, static_cast<int>(button->y) + 20};
        Frame();
        Click();
    };
    clickOn(u"Create");
    ASSERT_TRUE(chooser.EnterName);
    for (char16_t c : String(u"Bob")) Push(plat::EventId::KeyChar, c);
    for (int i = 0; i < 5; ++i) Frame();
    PressEnter(5);
    ASSERT_FALSE(chooser.EnterName);
    EXPECT_EQ(chooser.ListBox->Value, u"Bob");
    clickOn(u"OK");
    EXPECT_FALSE(title.PlayerManager);
    ASSERT_TRUE(currentProfile);
    EXPECT_EQ(currentProfile->Name, u"Bob");
    EXPECT_EQ(title.WelcomeLine(), u"Welcome, Bob!");
}

// Where the sky and the hills stand still the title draws them as one composed picture:
// the name prompt's frames and the finished title's are pixel for pixel those the
// pictures make drawn one by one.
TEST_F(FirstStart, TitleFramesOverTheComposedBackdropAreThoseDrawnPictureByPicture) {
    CreateGlobals();
    GameInits();
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3 && Game->CurrentTScreen != TitleScreen; ++i) Frame();
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    TTitleScreen& title = *TitleScreen;
    auto composedAgainstOneByOne = [&](const char* what) {
        for (int i = 0; i < 3; ++i) Frame();
        ASSERT_TRUE(title.HasComposedBackdrop()) << what;
        title.Draw();
        const plat::PixmapPtr composed = plat::GrabPixmap(0, 0, 1024, 768);
        title.ForgetComposedBackdrop();
        title.Draw();  // one by one, and composed again
        EXPECT_TRUE(title.HasComposedBackdrop()) << what;
        EXPECT_EQ(bwdtest::MatchPixmaps(composed, plat::GrabPixmap(0, 0, 1024, 768), 0), "")
            << what;
    };
    composedAgainstOneByOne("the name prompt");
    for (char16_t c : String(u"Ada")) Push(plat::EventId::KeyChar, c);
    for (int k = 0; k < 2; ++k) {  // confirm the name, then skip the intro
        for (int i = 0; i < 5; ++i) Frame();
        Push(plat::EventId::KeyDown, 13);
        Push(plat::EventId::KeyUp, 13);
    }
    for (int i = 0; i < 400; ++i) Frame();
    ASSERT_EQ(title.showIntro, 0);
    ASSERT_EQ(title.showEnterName, 0);
    composedAgainstOneByOne("the finished title");
    // In any other drawing state the layers are drawn one by one.
    plat::SetAlpha(0.5f);
    title.SkyAndHills(0);
    EXPECT_FALSE(title.HasComposedBackdrop());
    plat::SetAlpha(1);
}

}  // namespace
}  // namespace starttest
