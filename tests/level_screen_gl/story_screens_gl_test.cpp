// The story screens in the real program with the game's own comics and map: a new
// normal game's first comic talking (the speaker's mouth open), a click cutting its
// bubble short and Escape skipping it, the chapter map at rest and mid-zoom, the farm
// after it taking Escape as its pause menu; and the fight of the eighth comic.
#include <gtest/gtest.h>

#include <cstring>

#include "campaign/game_gui.h"
#include "campaign/game_menu.h"
#include "dize/game_progress.h"
#include "frontend/comic_strip_screen.h"
#include "frontend/map_screen.h"
#include "level_on_screen.h"

namespace starttest {
namespace {

class StoryOnScreen : public LevelOnScreen {
protected:
    int Index() const {
        TGameProgress* progress = TGameProgress::Running();
        return progress ? progress->ScreenListIndex : -1;
    }
    // A bubble on the comic whose speaker's mouth is open this frame.
    static bool MouthOpenOnABubble() {
        const auto& b = ComicStripScreen->CurrentBubble;
        return b && b->shownTicks > 40 && ComicStripScreen->Talking() &&
               static_cast<int>(b->shownTicks / TComicStripScreen::kMouthTicks) % 2 == 0;
    }
    // A new normal game from the title's New game, up to its first comic faded in.
    void NewNormalGame() {
        ToTitle();
        if (HasFatalFailure()) return;
        NewGameOnTheTitle(1);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(FramesUntil(
            [] { return Game->CurrentTScreen == ComicStripScreen && Game->GameFade->Active == 0; },
            400));
        plat::MoveMouse(5, 5);
    }
    // A new normal game's first comic skipped, up to its chapter map faded in.
    void NewGameAtTheMap() {
        NewNormalGame();
        if (HasFatalFailure()) return;
        ClickButton(ComicStripScreen->btnSkip);
        ASSERT_TRUE(FramesUntil(
            [] { return Game->CurrentTScreen == MapScreen && Game->GameFade->Active == 0; }, 600));
    }
    // The campaign index the player's game file holds (bytes 10 to 13).
    int SavedIndex() const {
        const std::string bytes = ReadFile(fs::path(plat::ToUtf8(Game->ProfilePath)) / "Ada_n.sav");
        int32_t index = -1;
        if (bytes.size() >= 14) std::memcpy(&index, bytes.data() + 10, 4);
        return index;
    }
};

TEST_F(StoryOnScreen, TheFirstComicTalksAndSkipsToTheMapWhichZoomsOntoTheFarm) {
    NewNormalGame();
    if (HasFatalFailure()) return;
    EXPECT_EQ(ComicStripScreen->ComicNumber, 1);
    // The campaign list's first entry is its version line.
    EXPECT_EQ(Index(), 1);

    // A talk bubble with its speaker's mouth open.
    ASSERT_TRUE(FramesUntil(MouthOpenOnABubble, 2000));
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "comic_talk"), "");

    // A click ends the bubble before its time.
    const std::vector<String> cut = ComicStripScreen->CurrentBubble->lines;
    ClickAt(512, 700);
    EXPECT_TRUE(!ComicStripScreen->CurrentBubble || ComicStripScreen->CurrentBubble->lines != cut);
    EXPECT_EQ(ComicStripScreen->Ended, 0);

    // Escape skips the comic: once, on to the map; the farm is not drawn on the way.
    Key(27);
    Frame();
    EXPECT_EQ(ComicStripScreen->Ended, 1);
    EXPECT_EQ(Index(), 2);
    ASSERT_TRUE(FramesUntil(
        [] {
            EXPECT_TRUE(Game->CurrentTScreen != GameScreen || gameplay->JustStartedNewGame == 1)
                << "the farm before the map";
            return Game->CurrentTScreen == MapScreen && Game->GameFade->Active == 0;
        },
        600));
    EXPECT_EQ(Index(), 2) << "the comic's fade-out raised it once";
    EXPECT_EQ(MapScreen->Chapter, 1);
    EXPECT_EQ(MapScreen->Money, 10000);
    plat::MoveMouse(5, 5);
    Frames(40);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "chapter_map"), "");

    // Continue: the zoom, mid-way, then the level screen fading in.
    ClickButton(MapScreen->btnContinue);
    ASSERT_TRUE(FramesUntil([] { return MapScreen->ZoomAmount() >= 2.0f; }, 600));
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "chapter_map_zoom"), "");
    EXPECT_EQ(Index(), 2);
    ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == GameScreen; }, 600));
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(Game->GameFade->Active, 1) << "the level screen fades in";
    ASSERT_TRUE(FramesUntil([] { return Game->GameFade->Active == 0; }, 200));
    EXPECT_EQ(Index(), 3);

    // Escape on the farm opens the pause menu; the game goes on.
    Frames(300);
    Key(27);
    Frames(45);
    EXPECT_EQ(gameGUI->gameMenu->Active, 1);
    EXPECT_EQ(Game->CurrentTScreen, GameScreen);
}

TEST_F(StoryOnScreen, TheMapsMainMenuLeadsToTheTitleWhoseContinueResumesAtTheMap) {
    NewGameAtTheMap();
    if (HasFatalFailure()) return;
    ClickButton(MapScreen->btnMainMenu);
    EXPECT_GT(Game->MusicFadeOutCounter, 0.0f) << "the music fades with the screen";
    ASSERT_TRUE(FramesUntil(
        [] { return Game->CurrentTScreen == TitleScreen && Game->GameFade->Active == 0; }, 600));
    EXPECT_EQ(Index(), 2);
    EXPECT_EQ(SavedIndex(), 2) << "the game file holds the map's entry";
    ASSERT_TRUE(FramesUntil(
        [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 600));
    ASSERT_EQ(TitleScreen->haveGameplaySaves, 1);
    ClickButton(TitleScreen->btnContinue);
    ASSERT_TRUE(FramesUntil(
        [] { return Game->CurrentTScreen == MapScreen && Game->GameFade->Active == 0; }, 600));
    EXPECT_EQ(Index(), 2);
    // Escape on the map is its way to the title too.
    Key(27);
    ASSERT_TRUE(FramesUntil([] { return Game->CurrentTScreen == TitleScreen; }, 600));
    EXPECT_EQ(Index(), 2);
}

TEST_F(StoryOnScreen, AWindowCloseInTheMapsLastStretchEndsTheGameWithItSaved) {
    // Closed with less of the zoom left than the exit fade lasts: the map hands over to
    // the level screen under the exit fade, and the close still ends the game.
    NewGameAtTheMap();
    if (HasFatalFailure()) return;
    ClickButton(MapScreen->btnContinue);
    const float lastStretch = 1.0f - 300.0f / TMapScreen::kZoomMs;
    ASSERT_TRUE(FramesUntil(
        [&] {
            return MapScreen->ZoomAnimation && MapScreen->ZoomAnimation->GetRatio() >= lastStretch;
        },
        600));
    plat::Platform().input->PushEvent(plat::Event{plat::EventId::AppTerminate, 0, 0, 0});
    ASSERT_TRUE(FramesUntil([] { return Game->InstantExit == 1; }, 400))
        << "the game goes on" << (Game->CurrentTScreen == GameScreen ? " on the farm" : "");
    EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
    // The next logic step ends the program body, which returns the exit code 0.
    clock->Advance(5);
    EXPECT_EQ(Game->MainLogicLoop(), -1);
    // The shutdown saves the game where it stood: past the map, at the first level.
    Shutdown(1);
    EXPECT_EQ(Index(), 3);
    EXPECT_EQ(SavedIndex(), 3);
}

TEST_F(StoryOnScreen, TheEighthComicsFight) {
    ToTitle();
    if (HasFatalFailure()) return;
    ComicStripScreen->ReturnScreen = 1;
    ComicStripScreen->InitFromGallery(8);
    Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
    Game->DestinationTScreen = ComicStripScreen;
    ASSERT_TRUE(FramesUntil(
        [] { return Game->CurrentTScreen == ComicStripScreen && Game->GameFade->Active == 0; },
        600));
    plat::MoveMouse(5, 5);
    // The villain's first words cut short; the fight runs a moment.
    ASSERT_TRUE(ComicStripScreen->CurrentBubble);
    ClickAt(512, 700);
    ASSERT_TRUE(ComicStripScreen->FightAnimation);
    Frames(60);
    ASSERT_TRUE(ComicStripScreen->FightAnimation);
    EXPECT_EQ(bwdtest::MatchGolden(Shot(), "comic_fight"), "");
    // Skipped, it goes back to the trophy room with no loop left playing.
    Key(27);
    Frame();
    EXPECT_TRUE(ComicStripScreen->Loops.empty());
    EXPECT_EQ(Game->DestinationTScreen, TrophyRoomScreen);
}

}  // namespace
}  // namespace starttest
