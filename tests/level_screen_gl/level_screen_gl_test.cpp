// A level from the real program's loop: start-up to the title with a new player, then
// a new normal game from the title's New game onto 1.1; the pause menu (half faded in
// and open, campaign and free mode) and the tips pop-up against golden pictures; the
// screenshot of the last frame; the trophy room and back with the level's song asked
// for anew, coming back paused; the clock standing after the trophy room until the
// player resumes; a sheep clicked as her wool comes ready, shorn after the hint without a
// second click; and back to the title, which writes nothing after a tutorial level. The
// first level's farm on its first tick of play against a golden picture.
#include <gtest/gtest.h>

#include <array>
#include "level_on_screen.h"

#include "../startup/startup_fixture.h"
#include "campaign/game_gui.h"
#include "campaign/game_play.h"
#include "campaign/level_messages.h"
#include "campaign/message_window.h"
#include "campaign/save_data.h"
#include "campaign/save_game.h"
#include "campaign/screen_list.h"
#include "dize/effect_handler.h"
#include "dize/game_progress.h"
#include "dize/objects/sheep.h"
#include "dize/play_shell.h"
#include "dize/running_level.h"
#include "framework/fade.h"
#include "framework/logic_clock.h"
#include "framework/pointer.h"
#include "framework/widgets/menu.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/game_screen.h"
#include "frontend/tips_window.h"
#include "frontend/trophy_room.h"
#include "platform/audio/audio.h"
#include "platform/graphics/graphics.h"
#include "platform/input/input.h"
#include "platform/system/fake_clock.h"
#include "platform/system/random.h"
#include "platform/system/system_services.h"
#include "studio/profile.h"
#include "tests/platform_gl/xvfb.h"
#include "tests/support/golden.h"
#include "tests/support/wave_audio.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

TEST_F(LevelOnScreen, PauseScreenshotTrophyRoomAndBackToTheTitle) {
    ToTitle();
    const fs::path player = fs::path(plat::ToUtf8(Game->ProfilePath)) / "Ada.dat";
    EnterLevel(1);
    // The start window of 1.1 has saved the player.
    EXPECT_TRUE(fs::exists(player));
    fs::remove(player);
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying);
    const String song = Game->MusicFileName;
    EXPECT_EQ(song.substr(0, 5), u"music") << "a song stream opened";
    EXPECT_TRUE(Game->MusicChannel);

    // Escape opens the pause menu: half faded in after 100 ms, then open.
    Key(27);
    Frames(20);
    ASSERT_EQ(gameGUI->gameMenu->Active, 1);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "pause_menu_half"), "");
    Frames(30);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "pause_menu_campaign"), "");

    // "tips" opens the pop-up over it; its button closes it again.
    ClickOn(gameGUI->gameMenu->Buttons(), u"tips");
    Frames(3);
    ASSERT_EQ(TipsWindow->Active, 1);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "tips_popup"), "");
    TipsWindow->Active = 0;
    Frames(2);

    // "screenshot": the picture is the last frame shown, without menu and pointer.
    ClickOn(gameGUI->gameMenu->Buttons(), u"screenshot");
    plat::PixmapPtr last;
    for (int i = 0; i < 200 && !gameGUI->OKInput; ++i) {
        if (!gameGUI->gameMenu->Active && gameGUI->takeTheScreenshot) last = Shot();
        Frame();
    }
    const fs::path picture =
        folders.Root() / "home" / "Papers" / "Bramblewick Deza - 2026-03-05 090703 screenshot.jpg";
    ASSERT_TRUE(fs::exists(picture));
    plat::PixmapPtr saved = plat::LoadPixmap(plat::FromUtf8(picture.string()));
    ASSERT_TRUE(saved && last);
    EXPECT_EQ(bwdtest::MatchPixmaps(saved, last, 48, 1024 * 768 / 100), "")
        << "the frame within JPEG tolerance";
    Key(13);
    Frames(3);
    EXPECT_FALSE(gameGUI->OKInput);

    // "trophyroom", then Escape there: the same level, whose song is asked for anew (on
    // the first level, its own song again).
    Key(27);
    Frames(45);
    ClickOn(gameGUI->gameMenu->Buttons(), u"trophyroom");
    Frames(110);
    ASSERT_EQ(Game->CurrentTScreen, TrophyRoomScreen);
    Frames(110);
    const int songBefore = gameplay->CurrentMusicSong;
    Key(27);
    Frames(220);
    ASSERT_EQ(Game->CurrentTScreen, GameScreen);
    EXPECT_EQ(gameplay->gameState, TGamePlay::GameStatePlaying) << "the same level";
    EXPECT_EQ(gameplay->CurrentMusicSong, songBefore);
    EXPECT_EQ(Game->MusicFileName, song) << "the first level's own song";
    EXPECT_EQ(gameGUI->gameMenu->Active, 1) << "back to the paused game it was left from";

    // "backtomenu": the title. The tutorial level left nothing unsaved: it replays from
    // its start, and nothing more is written.
    EXPECT_FALSE(fs::exists(player));
    ClickOn(gameGUI->gameMenu->Buttons(), u"backtomenu");
    Frame();
    EXPECT_FALSE(fs::exists(player)) << "leaving saves nothing itself";
    Frames(220);
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    EXPECT_FALSE(fs::exists(player));
}

// Expert mode's first level has a running clock. Left from the pause menu for the
// trophy room, the level comes back as the player left it: the pause menu open and the
// clock standing; only "resume" sets it going again.
TEST_F(LevelOnScreen, BackFromTheTrophyRoomTheClockStandsUntilResume) {
    ToTitle();
    EnterLevel(2);
    const auto clock = [] {
        const auto timer = TPlayShell::Level().GetClockTimer();
        return timer ? timer->Counter : -1.0f;
    };
    ASSERT_GE(clock(), 0.0f) << "the level has a clock";
    Key(27);
    Frames(45);
    ASSERT_EQ(gameGUI->gameMenu->Active, 1);
    ClickOn(gameGUI->gameMenu->Buttons(), u"trophyroom");
    ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == TrophyRoomScreen; }, 300));
    Frames(110);
    Key(27);
    ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == GameScreen; }, 300));
    ASSERT_EQ(gameGUI->gameMenu->Active, 1) << "the pause menu is open again";
    const float standing = clock();
    Frames(200);
    EXPECT_EQ(clock(), standing) << "the clock stands a second later";
    ClickOn(gameGUI->gameMenu->Buttons(), u"resume");
    Frames(100);
    EXPECT_EQ(gameGUI->gameMenu->Active, 0);
    EXPECT_NE(clock(), standing) << "resumed, the clock runs";
}

// A sheep clicked in the very tick her wool comes ready: the hint "Wool is ready" opens
// after the click has been taken, and once it is closed the heroine goes and shears her
// without a second click.
TEST_F(LevelOnScreen, ASheepClickedAsHerWoolComesReadyIsShornAfterTheHint) {
    ToTitle();
    EnterLevel(1);
    const auto farm = gameplay->farmplay;
    ASSERT_TRUE(farm && farm->map && LevelMessages);
    for (int c = 25; c < 28; ++c)
        for (int r = 3; r < 6; ++r) ASSERT_FALSE(farm->map->GetObjectAtMapPosition(c, r, -1));
    const auto sheep =
        std::dynamic_pointer_cast<TSheep>(farm->map->AddObject(TMapObject::objTypeSheep, 25, 3, 0));
    ASSERT_TRUE(sheep);
    ++farm->map->mapCount;
    farm->map->UpdateMapLayout(1);
    // A point of the screen that finds the sheep.
    int x = -1, y = -1;
    for (int dy = 0; dy < 60 && x < 0; dy += 2)
        for (int dx = 0; dx < 60 && x < 0; dx += 2) {
            const int px = static_cast<int>(sheep->sx) + dx, py = static_cast<int>(sheep->sy) + dy;
            if (farm->map->GetObjectAtScreenPos(px + 1, py + 1, -1, -1, -1) == sheep) {
                x = px;
                y = py;
            }
        }
    ASSERT_GE(x, 0);
    auto& in = *plat::Platform().input;
    plat::MoveMouse(x, y);
    in.PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
    Frames(3);
    // Her last portion is eaten on the next tick.
    sheep->animalState = TSheep::animalStateEating;
    sheep->currentlyEaten = TSheep::sheepEatReq - 1;
    sheep->eatCounter = TAnimation::Create(1, 0, 0, 0, 0);
    sheep->eatCounter->Start();
    in.PushEvent(plat::Event{plat::EventId::MouseDown, 1, x, y});
    Frame();
    in.PushEvent(plat::Event{plat::EventId::MouseUp, 1, x, y});
    Frames(2);
    ASSERT_EQ(sheep->animalState, TSheep::animalStateReadyForShave);
    ASSERT_TRUE(LevelMessages->MessageWindow && LevelMessages->MessageWindow->Active);
    EXPECT_EQ(LevelMessages->MessageWindow->MessageIndex, TLevelMessages::CHECK_SHEEP_WOOL);
    Key(13);
    Frames(2);
    ASSERT_EQ(LevelMessages->MessageWindow->Active, 0);
    EXPECT_TRUE(
        FramesUntil([&] { return sheep->animalState == TSheep::animalStateBeingShaved; }, 3000))
        << "she went to shear without a second click";
}

// A new normal game's first level, from the level file of the built data, with the
// game's generator and the effects' particles seeded: the farm as the player first sees
// it, on the first tick of play once the fade-in is over (the tutorial's first level
// opens without a start window).
TEST_F(LevelOnScreen, TheFirstLevelsFarmOnItsFirstTickOfPlay) {
    ToTitle();
    ASSERT_TRUE(gameplay && gameplay->effectHandler);
    plat::SeedRnd(5);
    gameplay->effectHandler->particleManager->Seed(7);
    ReachLevel(1);
    ASSERT_TRUE(gameplay->ScreenList && gameplay->ScreenList->CurrentScreen);
    EXPECT_EQ(gameplay->ScreenList->CurrentScreen->ScreenType, TCurrentScreen::SCREENTYPE_LEVEL);
    EXPECT_EQ(plat::ToUtf8(gameplay->ScreenList->CurrentScreen->ScreenValue), "001");
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "level_001_first_tick"), "");
}

TEST_F(LevelOnScreen, InFreeModeTheRankingTopsThePauseMenu) {
    ToTitle();
    EnterLevel(3);
    // A new free-mode game opens with its own message; OK gives the farm back.
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStateShowingMessage);
    Key(13);
    Frames(5);
    ASSERT_EQ(gameplay->farmplay->dizeState, TFarmplay::dizeStatePlaying);
    Key(27);
    Frames(50);
    ASSERT_EQ(gameGUI->gameMenu->Active, 1);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "pause_menu_free_mode"), "");
}

}  // namespace
}  // namespace starttest

namespace starttest {
namespace {

// The tool bar on the running level with pushed keys and clicks: the shovel's preview,
// the seed menu half open, moving the well and removing it for three quarters of its
// price, with goldens of what each shows.
TEST_F(LevelOnScreen, DigPreviewSeedMenuMoveAndRemoveTheWell) {
    ToTitle();
    EnterLevel(1);
    const auto farm = gameplay->farmplay;
    ASSERT_TRUE(farm && farm->map);
    // A well bought earlier, on free ground up to the right.
    for (int c = 25; c < 27; ++c)
        for (int r = 3; r < 5; ++r) ASSERT_FALSE(farm->map->GetObjectAtMapPosition(c, r, -1));
    const TMapObjectRef well = farm->map->AddObject(TMapObject::objTypeWell, 25, 3, 0);
    ASSERT_TRUE(well);
    ++farm->map->mapCount;
    // And crates beside it, to be in the way.
    for (int c = 20; c < 23; ++c)
        for (int r = 3; r < 5; ++r) ASSERT_FALSE(farm->map->GetObjectAtMapPosition(c, r, -1));
    const TMapObjectRef crates = farm->map->AddObject(TMapObject::objTypeCrates, 20, 3, 0);
    ASSERT_TRUE(crates);
    ++farm->map->mapCount;
    farm->map->UpdateMapLayout(1);
    auto& in = *plat::Platform().input;
    // The system cursor is the pointer's source on the real display: it is moved too.
    auto point = [&](int x, int y) {
        plat::MoveMouse(x, y);
        in.PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        Frames(2);
    };
    auto click = [&](int x, int y) {
        plat::MoveMouse(x, y);
        in.PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
        in.PushEvent(plat::Event{plat::EventId::MouseDown, 1, x, y});
        Frame();
        in.PushEvent(plat::Event{plat::EventId::MouseUp, 1, x, y});
        Frames(2);
    };
    auto rgb = [](std::uint32_t p) {
        return std::array<int, 3>{int((p >> 16) & 255u), int((p >> 8) & 255u), int(p & 255u)};
    };

    // D: the white square over free ground at (100, 200) has its corner at (63, 180).
    Key(68);
    Frame();
    ASSERT_EQ(farm->player->isShowingDigPointer, 1);
    point(100, 200);
    ASSERT_NEAR(kmouse->x, 100, 2);
    plat::PixmapPtr shot = Shot();
    EXPECT_EQ(bwdtest::MatchGolden(shot, "dig_preview"), "");
    const auto corner = rgb(shot->ReadPixel(63, 200));
    EXPECT_GE(corner[0] + corner[1] + corner[2], 3 * 240) << "the inner outline, white";
    // Over the well it is red.
    const int wellX = static_cast<int>(29 * well->mx + 5) + 20;
    const int wellY = static_cast<int>(27 * well->my + 18) + 20;
    point(wellX + 14 - 5, wellY + 20 - 5);
    const auto red = rgb(Shot()->ReadPixel(wellX - 10, wellY - 10));
    EXPECT_GT(red[0], red[1] + 80) << "red over the well";
    Key(68);
    Frame();
    EXPECT_EQ(farm->player->isShowingDigPointer, 0);

    // S: the seed menu half open after 150 ms.
    point(5, 5);
    Key(83);
    Frames(30);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "seed_menu_half"), "");
    // At rest, the pointer held on Close: six buttons clear of it, each gauge beside its
    // button, and no "Seeds" label over the open menu.
    point(985, 740);
    Frames(150);
    ASSERT_EQ(gameGUI->cropsMenuCounter->Active, 0);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "seed_menu_open"), "");
    Key(83);
    Frames(70);
    ASSERT_EQ(gameGUI->cropsMenuCounter->Active, 0);

    // M, the well picked up, carried and put down elsewhere.
    Key(77);
    Frame();
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStateMovingObjects);
    click(wellX, wellY);
    ASSERT_EQ(farm->movedObject->objectReference, well);
    // Over the crates both are filled red.
    point(static_cast<int>(crates->sx), static_cast<int>(crates->sy) - 10);
    EXPECT_EQ(farm->crashesWithObject, 1);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "move_crash"), "");
    point(800, 560);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "move_held"), "");
    ASSERT_EQ(farm->crashesWithObject, 0);
    click(800, 560);
    EXPECT_FALSE(farm->movedObject->objectReference);
    EXPECT_GE(static_cast<int>(well->my), 18) << "put down low on the farm";
    Key(77);
    Frame();
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);

    // R, the well chosen, Y: the money shows +$750.
    const int money = TGameProgress::Running()->Score;
    Key(82);
    Frame();
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStateDeleteItem);
    const int newX = static_cast<int>(29 * well->mx + 5) + 20;
    const int newY = static_cast<int>(27 * well->my + 18) + 20;
    click(newX, newY);
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStateAskDeleteItem);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "delete_confirm"), "");
    in.PushEvent(plat::Event{plat::EventId::KeyDown, 89, 0, 0});
    Frames(2);
    in.PushEvent(plat::Event{plat::EventId::KeyUp, 89, 0, 0});
    Frame();
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(TGameProgress::Running()->Score, money + 750);
    EXPECT_EQ(farm->buyAnimationText, u"+$750");
    EXPECT_FALSE(farm->map->InStore(well));
}

}  // namespace
}  // namespace starttest
