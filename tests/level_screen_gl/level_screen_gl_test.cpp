// A level from the real program's loop: start-up to the title with a new player, then
// a running normal game entered as the title enters it; the pause menu (half faded in
// and open, campaign and free mode) and the tips pop-up against golden pictures; the
// screenshot of the last frame; the trophy room and back with a new song; and back to
// the title, which then writes the player file.
#include <gtest/gtest.h>

#include "level_on_screen.h"

namespace starttest {
namespace {

const auto* const kXvfb = ::testing::AddGlobalTestEnvironment(new bwdtest::XvfbEnvironment);

TEST_F(LevelOnScreen, PauseScreenshotTrophyRoomAndBackToTheTitle) {
    ToTitle();
    const fs::path player = fs::path(plat::ToUtf8(Game->ProfilePath)) / "Ada.dat";
    fs::remove(player);
    EnterLevel(1);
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

    // "trophyroom", then Escape there: the same level with a new song.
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
    EXPECT_NE(gameplay->CurrentMusicSong, songBefore) << "the rotation moved on";

    // "backtomenu": the title, which writes the player file of the unsaved play.
    EXPECT_FALSE(fs::exists(player));
    Key(27);
    Frames(45);
    ClickOn(gameGUI->gameMenu->Buttons(), u"backtomenu");
    Frame();
    EXPECT_FALSE(fs::exists(player)) << "leaving saves nothing itself";
    Frames(220);
    ASSERT_EQ(Game->CurrentTScreen, TitleScreen);
    EXPECT_TRUE(fs::exists(player));
}

TEST_F(LevelOnScreen, InFreeModeTheRankingTopsThePauseMenu) {
    ToTitle();
    EnterLevel(3);
    Key(27);
    Frames(50);
    ASSERT_EQ(gameGUI->gameMenu->Active, 1);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "pause_menu_free_mode"), "");
}

}  // namespace
}  // namespace starttest
