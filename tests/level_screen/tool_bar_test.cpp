// The tool bar, its hot keys and the seed menu on the running level screen, with
// pushed keys and clicks: each choice switches the other pointer modes off, the pause
// menu swallows M, R and D, the tutorial and the question of what to move gate the
// bar, and the seed menu slides and takes its seeds.
#include <gtest/gtest.h>

#include "campaign/tutorial.h"
#include "dize/objects/objects.h"
#include "framework/input_layer.h"
#include "level_fixture.h"

namespace leveltest {
namespace {

constexpr int KEY_D = 68, KEY_M = 77, KEY_R = 82, KEY_S = 83;

// A controller whose tick only takes the clicks, with a heroine and an empty farm.
class ClickFarm : public CountingFarmplay {
public:
    ClickFarm() {
        player = std::make_shared<TPlayer>();
        map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    }
    int Logic() override {
        ++logics;
        return CheckMouseClick();
    }
};

// A tutorial step that waits for a click elsewhere.
class RefusingTutorial : public TTutorial {
public:
    int CheckMouseClick() override { return 0; }
};

class ToolBarTest : public LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // The "On" pictures are wider, so a check button's width tells its state.
        for (const char* b : {"moveOn", "removeOn", "shovelOn"}) ButtonPictures(b, 44, 40);
        for (const char* b : {"btnCropsClose"}) ButtonPictures(b, 48, 40);
        Picture("graphics/pointerMagic.png", 40, 44);
        // As the game's start-up does: M and S are the tool bar's, not the framework's.
        Game->IgnoreFrameworkKeys = 1;
        Game->IgnoreDebugKey = 1;
        click = std::make_shared<ClickFarm>();
        shell->farmplay = click;
        progress->numCrops = {0, 15, 15, 15, 15, 15, 15};
        EnterLevel();
    }
    void TearDown() override {
        Tutorial.reset();
        LevelTest::TearDown();
    }
    TPlayer& Hero() { return *click->player; }
    float ButtonWidth(const char16_t* name) {
        const auto b = gameGUI->MainMenu->FindButton(name);
        return b ? static_cast<float>(b->w) : -1;
    }
    void Key(int code) {
        KeyPress(code);
        LevelTick();
    }
    // The seed menu's button, looked up after the menu has been placed.
    TButtonRef SeedButton(const char16_t* name) { return gameGUI->cropsMenu->FindButton(name); }
    void ClickAt(int x, int y, int button = 1) {
        MoveMouse(x, y);
        Push(plat::EventId::MouseDown, button, x, y);
        LevelTick();
        Push(plat::EventId::MouseUp, button, x, y);
        LevelTick();
    }
    // Opens the seed menu with S and lets the slide end.
    void OpenSeeds() {
        Key(KEY_S);
        Ticks(61);
        ASSERT_EQ(gameGUI->showCropsMenu, 1);
        ASSERT_EQ(gameGUI->cropsMenuCounter->Active, 0);
        gameGUI->Draw();
    }

    std::shared_ptr<ClickFarm> click;
};

TEST_F(ToolBarTest, MTwiceCancelsTheMoveAndPutsTheObjectBack) {
    auto well = std::make_shared<TMapObject>();
    well->objType = TMapObject::objTypeWell;
    well->mx = 10;
    well->my = 10;
    well->sx = 334;
    well->sy = 315;
    click->map->Insert(well);
    Key(KEY_M);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStateMovingObjects);
    EXPECT_EQ(ButtonWidth(u"move"), 44) << "lit";
    click->movedObject->objectReference = well;
    well->SetPreviousPositions();
    well->sx = 600;
    well->mx = 20;
    Key(KEY_M);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(well->sx, 334);
    EXPECT_EQ(well->mx, 10);
    EXPECT_FALSE(click->movedObject->objectReference);
    EXPECT_EQ(ButtonWidth(u"move"), 40);
}

TEST_F(ToolBarTest, RWhileDiggingThenRAgainAndDWhileSowing) {
    Key(KEY_D);
    EXPECT_EQ(Hero().isShowingDigPointer, 1);
    EXPECT_EQ(ButtonWidth(u"shovel"), 44);
    Key(KEY_R);
    EXPECT_EQ(Hero().isShowingDigPointer, 0);
    EXPECT_EQ(Hero().isShowingDeletePointer, 1);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStateDeleteItem);
    EXPECT_EQ(ButtonWidth(u"shovel"), 40);
    EXPECT_EQ(ButtonWidth(u"remove"), 44);
    Key(KEY_R);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(ButtonWidth(u"remove"), 40);

    // D while sowing: the seed goes, the shovel comes, the seed menu stays open.
    OpenSeeds();
    Hero().ToggleSowing(3);
    Key(KEY_D);
    EXPECT_EQ(Hero().isShowingPlantPointer, 0);
    EXPECT_EQ(Hero().isShowingDigPointer, 1);
    EXPECT_EQ(gameGUI->showCropsMenu, 1);
}

// The open book holds the tool bar: a second click leaves it open; a right click on the
// farm hands the farm back.
TEST_F(ToolBarTest, TheSpellBookButtonOpensTheBookWhichHoldsTheToolBarUntilItCloses) {
    ASSERT_TRUE(gameplay->spellbook);
    const auto book = gameGUI->MainMenu->FindButton(u"spellbook");
    ASSERT_TRUE(book);
    const int x = static_cast<int>(book->x) + book->w / 2,
              y = static_cast<int>(book->y) + book->h / 2;
    ClickAt(x, y);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStateSpellbook);
    EXPECT_EQ(gameplay->spellbook->Active(), 1);
    ClickAt(x, y);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStateSpellbook);
    EXPECT_EQ(gameplay->spellbook->Active(), 1);
    ClickAt(500, 400, 2);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(gameplay->spellbook->Active(), 0);
}

TEST_F(ToolBarTest, ThePauseMenuSwallowsMButNotS) {
    OpenPauseMenu();
    Key(KEY_S);
    EXPECT_EQ(gameGUI->showCropsMenu, 1) << "S slides under the pause menu";
    Key(KEY_M);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStatePlaying);
    Key(KEY_ESCAPE);
    Ticks(41);
    EXPECT_EQ(Menu().Active, 0);
    LevelTick();
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStatePlaying) << "the M was used up";
}

TEST_F(ToolBarTest, EscapeEndsEveryModeAndOpensTheMenu) {
    Hero().isShowingDigPointer = 1;
    Hero().isShowingPlantPointer = 2;
    Hero().isShowingSpellPointer = 1;
    Hero().isShowingDeletePointer = 1;
    click->dizeState = TFarmplay::dizeStateDeleteItem;
    Key(KEY_ESCAPE);
    EXPECT_EQ(Menu().Active, 1);
    EXPECT_EQ(Hero().isShowingDigPointer, 0);
    EXPECT_EQ(Hero().isShowingPlantPointer, 0);
    EXPECT_EQ(Hero().isShowingSpellPointer, 0);
    EXPECT_EQ(Hero().isShowingDeletePointer, 0);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStatePlaying);
}

// The seed menu lies over the farm like a window: Escape shuts it (dropping the seed, as
// its button does) and leaves the pause menu closed; the next Escape opens that.
TEST_F(ToolBarTest, EscapeShutsTheSeedMenuBeforeItOpensThePauseMenu) {
    OpenSeeds();
    Hero().ToggleSowing(2);
    ASSERT_EQ(Hero().isShowingPlantPointer, 2);
    Key(KEY_ESCAPE);
    EXPECT_EQ(Menu().Active, 0) << "the seed menu was on top";
    EXPECT_EQ(gameGUI->showCropsMenu, 0);
    EXPECT_EQ(Hero().isShowingPlantPointer, 0);
    Ticks(61);
    EXPECT_EQ(gameGUI->cropsMenuCounter->Active, 0) << "slid shut";
    Key(KEY_ESCAPE);
    EXPECT_EQ(Menu().Active, 1);
    // Opened under the pause menu, the seed menu lies beneath it: Escape closes the
    // pause menu first.
    Ticks(41);
    Key(KEY_S);
    ASSERT_EQ(gameGUI->showCropsMenu, 1);
    Key(KEY_ESCAPE);
    Ticks(41);
    EXPECT_EQ(Menu().Active, 0);
    EXPECT_EQ(gameGUI->showCropsMenu, 1);
}

TEST_F(ToolBarTest, ARightClickWithASeedChosenShutsTheMenuAndNothingElse) {
    OpenSeeds();
    Hero().queue->AddNew(nullptr, 300, 300);
    Hero().queue->AddNew(nullptr, 310, 300);
    Hero().ToggleSowing(2);
    ClickAt(300, 300, 2);
    EXPECT_EQ(Hero().isShowingPlantPointer, 0);
    EXPECT_EQ(gameGUI->showCropsMenu, 0);
    EXPECT_EQ(Hero().queue->items.size(), 2u) << "the field never saw the press";
    // Without a seed the right click goes on to the field.
    OpenSeeds();
    ClickAt(300, 300, 2);
    EXPECT_EQ(gameGUI->showCropsMenu, 1);
    EXPECT_EQ(Hero().queue->items.size(), 1u);
}

TEST_F(ToolBarTest, TheTutorialGatesTheBarOutsideFreeModeOnly) {
    Tutorial = std::make_shared<RefusingTutorial>();
    Tutorial->Active = 1;
    Key(KEY_M);
    Key(KEY_D);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(Hero().isShowingDigPointer, 0);
    Key(KEY_ESCAPE);
    EXPECT_EQ(Menu().Active, 1) << "the menu and Escape still work";
    Key(KEY_ESCAPE);
    Ticks(41);
    // In free mode the tutorial never gates, and the next customers open nothing.
    gameType = 3;
    Key(KEY_M);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStateMovingObjects);
    gameGUI->MouseOverNextCustomers = 1;
    ClickAt(700, 30);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStateMovingObjects);
}

TEST_F(ToolBarTest, TheQuestionOfWhatToMoveKeepsEscapeAndTheMenu) {
    click->dizeState = TFarmplay::dizeStateAskWhatToMove;
    Key(KEY_ESCAPE);
    EXPECT_EQ(Menu().Active, 0);
    ClickButton(gameGUI->MainMenu, u"menu");
    Ticks(2);
    EXPECT_EQ(Menu().Active, 0);
}

TEST_F(ToolBarTest, TheSeedMenuSlidesOverSixtyTicksAndTurnsRoundWhereItIs) {
    Key(KEY_S);
    EXPECT_EQ(gameGUI->btnCrops->w, 48) << "the close pictures from the first tick";
    Ticks(59);
    EXPECT_EQ(gameGUI->cropsMenuCounter->Active, 1);
    LevelTick();
    EXPECT_EQ(gameGUI->cropsMenuCounter->Active, 0);
    gameGUI->Draw();
    EXPECT_EQ(SeedButton(u"btnFlower")->y, 414);
    // Closing takes as long; S halfway up sinks it back from there, in no longer.
    auto ticksToRest = [&] {
        int n = 0;
        while (gameGUI->cropsMenuCounter->Active && n < 200) {
            LevelTick();
            ++n;
        }
        return n;
    };
    Key(KEY_S);
    EXPECT_EQ(gameGUI->btnCrops->w, 40);
    // A timeline counting up rests two ticks after it reaches its length.
    EXPECT_NEAR(ticksToRest() + 1, 60, 2);
    Key(KEY_S);
    Ticks(29);
    gameGUI->Draw();
    EXPECT_NEAR(SeedButton(u"btnFlower")->y, 414 + 151, 6) << "halfway up";
    Key(KEY_S);
    EXPECT_NEAR(ticksToRest() + 1, 30, 2);
    EXPECT_EQ(gameGUI->showCropsMenu, 0);
}

TEST_F(ToolBarTest, SeedButtonsChooseDropAndUseUpTheirPress) {
    Key(KEY_S);
    Ticks(10);
    gameGUI->Draw();
    auto flower = SeedButton(u"btnFlower");
    ClickAt(static_cast<int>(flower->x) + 5, static_cast<int>(flower->y) + 5);
    EXPECT_EQ(Hero().isShowingPlantPointer, 0) << "dead while it slides";
    Hero().queue->items.clear();
    Ticks(60);
    gameGUI->Draw();
    // An empty bag: nothing, and the press does not reach the field.
    progress->numCrops[1] = 0;
    ClickAt(static_cast<int>(flower->x) + 5, static_cast<int>(flower->y) + 5);
    EXPECT_EQ(Hero().isShowingPlantPointer, 0);
    EXPECT_TRUE(Hero().queue->items.empty());
    progress->numCrops[1] = 4;
    ClickAt(static_cast<int>(flower->x) + 5, static_cast<int>(flower->y) + 5);
    EXPECT_EQ(Hero().isShowingPlantPointer, 1);
    EXPECT_TRUE(Hero().queue->items.empty());
    ClickAt(static_cast<int>(flower->x) + 5, static_cast<int>(flower->y) + 5);
    EXPECT_EQ(Hero().isShowingPlantPointer, 0) << "the chosen seed's button drops it";
    EXPECT_EQ(gameGUI->showCropsMenu, 1);
    // With the shop open the seed buttons still work, and a seed closes the shop.
    click->dizeState = TFarmplay::dizeStateShop;
    states->disableButtons = 1;
    auto melon = SeedButton(u"btnMelon");
    ClickAt(static_cast<int>(melon->x) + 5, static_cast<int>(melon->y) + 5);
    EXPECT_EQ(Hero().isShowingPlantPointer, 6);
    EXPECT_EQ(click->dizeState, TFarmplay::dizeStatePlaying);
}

}  // namespace
}  // namespace leveltest
