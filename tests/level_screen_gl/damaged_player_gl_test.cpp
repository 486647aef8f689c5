// A player file damaged between two runs of the real program (Mesa on a private Xvfb):
// the first run writes it with its unlocks, trophies and a relaxed game; then one flag
// is broken (trophy 16's, 7). The second run refuses it at the start; New game, after
// its question, starts the level, whose first save keeps the damaged file beside
// itself before writing the new one, and the level shows the notice once in its dialog.
#include <gtest/gtest.h>

#include "frontend/title_screen.h"
#include "level_on_screen.h"
#include "platform/system/recording_system.h"

namespace starttest {
namespace {

class DamagedPlayerOnScreen : public LevelOnScreen {
protected:
    // A new run of the program in the same folders, up to the title's menu at rest;
    // between the two, the player's file is damaged.
    void StartAgain(const fs::path& player, const std::string& damaged) {
        EndProgram();
        std::ofstream(player, std::ios::binary) << damaged;
        SetUp();
        CreateGlobals();
        GameInits();
        Game->FixedRateLogic->Init();
        ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == TitleScreen; }, 400));
        ASSERT_TRUE(FramesUntil([] { return Game->GameFade->Active == 0; }, 200));
        // The intro, skipped.
        Key(13);
        Frames(5);
        ASSERT_TRUE(FramesUntil(
            [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 600));
    }
    fs::path Profiles() const { return fs::path(plat::ToUtf8(Game->ProfilePath)); }
};

TEST_F(DamagedPlayerOnScreen, TheRefusedFileIsKeptAndTheLevelSaysSoOnce) {
    ToTitle();
    TSaveData& first = *currentProfile->savedata;
    first.unlockedExpertMode = first.unlockedFreeMode = 1;
    for (int trophy = 1; trophy <= 3; ++trophy) first.TrophiesList[size_t(trophy)] = 1;
    ReachLevel(0);
    ASSERT_TRUE(fs::exists(Profiles() / "Ada_r.sav")) << "the level's start saved";
    const fs::path player = Profiles() / "Ada.dat";
    std::string damaged = ReadFile(player);
    ASSERT_EQ(damaged.size(), 206u);
    ASSERT_EQ(damaged.substr(26, 4), std::string("\1\0\0\0", 4)) << "trophy 1 won";
    damaged.replace(86, 4, std::string("\7\0\0\0", 4));

    StartAgain(player, damaged);
    ASSERT_TRUE(currentProfile);
    ASSERT_EQ(currentProfile->Name, u"Ada") << "the last player, taken up by the start";
    const auto& shown = plat::RecordedSystem()->Messages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, u"The saved game could not be loaded.");
    EXPECT_EQ(ReadFile(player), damaged) << "the load leaves it alone";

    ClickOn(std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu), u"play");
    ASSERT_TRUE(FramesUntil(
        [] { return TitleScreen->showAskGameType == 1 && TitleScreen->doMenuFalling == 0; }, 400));
    ClickButton(TitleScreen->btnRelaxed);
    ASSERT_EQ(TitleScreen->showAskNewGame, 1) << "the saved farm would be lost";
    ClickButton(TitleScreen->btnYes);
    ASSERT_EQ(Game->DestinationTScreen, GameScreen);
    ThroughComic();
    ThroughMap();
    ASSERT_TRUE(FramesUntil([] { return gameGUI && gameGUI->OKInput != nullptr; }, 600));
    EXPECT_EQ(ReadFile(Profiles() / "Ada.dat.damaged"), damaged) << "kept byte for byte";
    EXPECT_EQ(ReadFile(player).size(), 206u) << "a new one started";
    EXPECT_NE(ReadFile(player), damaged);
    EXPECT_EQ(shown.size(), 1u) << "the notice is the level's own dialog";

    // The dialog as the player sees it, its text inside its frame.
    Frames(120);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "damaged_player_kept"), "");
    Key(13);
    ASSERT_TRUE(FramesUntil([] { return gameGUI->OKInput == nullptr; }, 100));
    // Once: the next saves keep nothing more and tell nothing more.
    currentProfile->Save();
    Frames(5);
    EXPECT_EQ(gameGUI->OKInput, nullptr);
    EXPECT_FALSE(fs::exists(Profiles() / "Ada.dat.damaged.2"));
}

}  // namespace
}  // namespace starttest
