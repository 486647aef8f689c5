// The level screen's tick and frame: the fade-in, the trophy flag's one tick, what is
// drawn while the campaign moves on, the "menu" button alone under a level window, the
// selection flag, and the pause menu holding the farm.
#include <gtest/gtest.h>

#include "framework/fade.h"
#include "framework/input_layer.h"
#include "level_fixture.h"

namespace leveltest {
namespace {

TEST_F(LevelTest, TheFadeInStepsNothingAndAKeyEndsIt) {
    EnterLevel(false);
    Ticks(99);
    EXPECT_EQ(farm->logics, 0);
    EXPECT_EQ(Game->GameFade->Active, 1);
    // A key ends the fade; the key is the fade's, and the level runs from that tick on.
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(Game->GameFade->Active, 0);
    EXPECT_EQ(Menu().Active, 0);
    EXPECT_EQ(farm->logics, 1);

    // Left alone, the fade takes 100 ticks; its last one runs the level.
    EnterLevel(false);
    Ticks(99);
    EXPECT_EQ(farm->logics, 1);
    LevelTick();
    EXPECT_EQ(Game->GameFade->Active, 0);
    EXPECT_EQ(farm->logics, 2);
}

// The interface that notes the flag as its trophy step sees it.
struct TrophyWatcher : TGameGUI {
    std::vector<int> seen;
    int ProcessTrophy() override {
        seen.push_back(currentProfile->savedata->trophies->checkNewTrophies);
        return 0;
    }
};
// A controller that wins a trophy on the ticks it is told to.
struct WinningFarm : CountingFarmplay {
    bool win = false;
    int Logic() override {
        if (win) currentProfile->savedata->trophies->checkNewTrophies = 1;
        return CountingFarmplay::Logic();
    }
};

TEST_F(LevelTest, ANewTrophyFlagLivesOneTick) {
    currentProfile = std::make_shared<QMProfile>();
    currentProfile->savedata = TSaveData::Create();
    EnterLevel();
    auto watcher = std::make_shared<TrophyWatcher>();
    gameGUI = watcher;
    watcher->Load();
    watcher->Start();
    auto winning = std::make_shared<WinningFarm>();
    shell->farmplay = winning;
    winning->win = true;
    LevelTick();
    EXPECT_EQ(currentProfile->savedata->trophies->checkNewTrophies, 1);
    winning->win = false;
    Ticks(2);
    EXPECT_EQ(watcher->seen, std::vector<int>({0, 1, 0}))
        << "won during the shell's step, seen by the interface on the next tick only";
    EXPECT_EQ(currentProfile->savedata->trophies->checkNewTrophies, 0);
}

TEST_F(LevelTest, MovingOnShowsNoInterfaceAndTheFarmOnlyUnderTheRightFades) {
    EnterLevel();
    graphics->drawn.clear();
    GameScreen->Draw();
    EXPECT_EQ(farm->draws, 1);
    EXPECT_FALSE(graphics->drawn.empty()) << "the tool bar";

    shell->gameState = TGamePlay::GameStateSetNextScreen;
    shell->HasBeenSetToNextScreen = 1;
    const struct {
        const char* to;
        std::shared_ptr<TScreen> screen;
        bool fading;
        int farmDrawn;
    } cases[] = {
        {"no fade", GameScreen, false, 0},          {"level screen", GameScreen, true, 1},
        {"trophy room", TrophyRoomScreen, true, 1}, {"title", title, true, 0},
        {"ranking", CompetitionScreen, true, 0},
    };
    for (const auto& c : cases) {
        farm->draws = 0;
        Game->GameFade->Active = 0;
        if (c.fading) Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
        Game->DestinationTScreen = c.screen;
        graphics->drawn.clear();
        GameScreen->Draw();
        EXPECT_EQ(farm->draws, c.farmDrawn) << c.to;
        EXPECT_TRUE(graphics->drawn.empty()) << c.to << ": no interface";
    }
    // The interface's logic still runs: Escape still opens the pause menu.
    Game->GameFade->Active = 0;
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(Menu().Active, 1);
}

TEST_F(LevelTest, UnderALevelWindowOnlyTheMenuButtonLightsAndReportsItsClick) {
    EnterLevel();
    TMenuRef bar = gameGUI->MainMenu;
    for (int state : {TFarmplay::dizeStateBeforeLevel, TFarmplay::dizeStateAfterLevel,
                      TFarmplay::dizeStateFailedLevel}) {
        farm->dizeState = state;
        states->disableButtons = 1;  // as the window keeps it
        TButtonRef move = bar->FindButton(u"move");
        MoveMouse(static_cast<int>(move->x) + 2, static_cast<int>(move->y) + 2);
        LevelTick();
        EXPECT_EQ(move->MouseOver, 0) << state;
        ClickButton(bar, u"menu");
        LevelTick();
        TButtonRef menu = bar->FindButton(u"menu");
        EXPECT_EQ(menu->MouseOver, 1) << state;
        EXPECT_EQ(menu->Clicked, 1) << state << ": for the window to open the pause menu";
        EXPECT_EQ(Menu().Active, 0) << state << ": the tool bar itself does nothing";
        MoveMouse(0, 0);
        LevelTick();
    }
    // Another window that owns the input: not even the menu button.
    farm->dizeState = TFarmplay::dizeStateShowingMessage;
    ClickButton(bar, u"menu");
    LevelTick();
    EXPECT_EQ(bar->FindButton(u"menu")->MouseOver, 0);
}

TEST_F(LevelTest, TheSelectionFlagClearsOnlyOnATickWithTheLeftButtonUp) {
    EnterLevel();
    states->hasJustMadeSelection = 1;
    MouseDown();
    Ticks(5);
    EXPECT_EQ(states->hasJustMadeSelection, 1) << "held";
    MouseUp();
    LevelTick();
    EXPECT_EQ(states->hasJustMadeSelection, 0);
}

TEST_F(LevelTest, ThePauseMenuHoldsTheFarmAndEscapeTogglesIt) {
    EnterLevel();
    LevelTick();
    EXPECT_EQ(farm->logics, 1);
    ASSERT_EQ(TGameInterface::Current->PauseMenuActive(), 0);
    OpenPauseMenu();
    EXPECT_EQ(TGameInterface::Current->PauseMenuActive(), 1);
    EXPECT_EQ(farm->logics, 1);
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(Menu().FadeOut->Active, 1);
    for (int i = 0; i < 100 && Menu().Active; ++i) LevelTick();
    EXPECT_EQ(farm->logics, 2) << "frozen until the tick the fade-out ends";
    LevelTick();
    EXPECT_EQ(farm->logics, 3);
    // In the ask-what-to-move question neither Escape nor the button opens it.
    farm->dizeState = TFarmplay::dizeStateAskWhatToMove;
    KeyPress(KEY_ESCAPE);
    LevelTick();
    EXPECT_EQ(Menu().Active, 0);
}

TEST_F(LevelTest, MadeCurrentWithoutLoadingTheScreenMakesItsInterface) {
    ASSERT_FALSE(gameGUI);
    Game->CurrentTScreen = GameScreen;
    LevelTick();
    ASSERT_TRUE(gameGUI);
    EXPECT_TRUE(gameGUI->MainMenu);
    EXPECT_EQ(farm->logics, 1);
    // A later hand-over without a load keeps the interface as it stands.
    auto kept = gameGUI;
    LevelTick();
    EXPECT_EQ(gameGUI, kept);
}

TEST_F(LevelTest, StartBuildsTheToolBarWithTheCheckButtonsOfTheMovingState) {
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    EnterLevel();
    TMenuRef bar = gameGUI->MainMenu;
    const struct {
        const char16_t* name;
        float x, y;
    } places[] = {{u"menu", 35, 735},    {u"move", 825, 730}, {u"remove", 868, 730},
                  {u"shovel", 911, 730}, {u"shop", 158, 735}, {u"spellbook", 281, 735}};
    for (const auto& p : places) {
        TButtonRef b = bar->FindButton(p.name);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->x, p.x);
        EXPECT_EQ(b->y, p.y);
    }
    EXPECT_EQ(gameGUI->btnCrops->x, 960);
    EXPECT_EQ(gameGUI->btnCrops->y, 711);
    EXPECT_EQ(gameGUI->cropsMenu->Count(), 6u);
    EXPECT_EQ(TGameInterface::Current->MainMenu(), bar);
    EXPECT_EQ(TGameInterface::Current->CropsButton(), gameGUI->btnCrops);
}

TEST_F(LevelTest, AMissingButtonPictureIsTheCataloguesFatalError) {
    std::filesystem::remove(dir_ / "menus" / "resume.png");
    EXPECT_THROW(GameScreen->Load(), plat::RuntimeError);
}

}  // namespace
}  // namespace leveltest
