// The play controller: coordinate conversions, the pointer's tile, the order of the
// tick and of the playing tick, each mode's handler, the tool-bar switches and the level
// start.
#include "tests/dize/farm_fixture.h"

namespace farmtest {
namespace {

// Heroine, carry bar, cat, spells and side quest that write their steps to the log.
class LogPlayer : public TPlayer {
public:
    explicit LogPlayer(Log& log) : log_(log) {}
    int Logic() override { return Note("player.Logic"); }
    int ToggleDigMode() override {
        isShowingDigPointer = 0;
        return Note("player.ToggleDigMode");
    }
    int TurnOffDigMode() override {
        isShowingDigPointer = 0;
        return Note("player.TurnOffDigMode");
    }
    int Note(const char* what) {
        log_.push_back(what);
        return 0;
    }
    Log& log_;
};
class LogContainer : public TContainer {
public:
    explicit LogContainer(Log& log) : log_(log) {}
    int Logic() override {
        log_.push_back("container.Logic");
        return 0;
    }
    Log& log_;
};
class LogCat : public TCat {
public:
    explicit LogCat(Log& log) : log_(log) {}
    int Logic() override {
        log_.push_back("cat.Logic");
        return 0;
    }
    Log& log_;
};
class LogMagic : public TMagicAdmin {
public:
    explicit LogMagic(Log& log) : log_(log) {}
    int Logic() override {
        log_.push_back("magic.Logic");
        return 0;
    }
    Log& log_;
};
class LogQuest : public TSideQuest {
public:
    explicit LogQuest(Log& log) : log_(log) {}
    int Logic() override {
        log_.push_back("sideQuest.Logic");
        return 0;
    }
    Log& log_;
};
class LogMap : public TDizeMap {
public:
    explicit LogMap(Log& log) : log_(log) {}
    int Logic() override {
        log_.push_back("map.Logic");
        return TDizeMap::Logic();
    }
    int Init() override {
        log_.push_back("map.Init");
        return TDizeMap::Init();
    }
    Log& log_;
};

// A controller whose steps of other parts write to the log.
class LogFarm : public TFarmplay {
public:
    explicit LogFarm(Log& log) : log_(log) {
        map = std::make_shared<LogMap>(log);
        container = std::make_shared<LogContainer>(log);
        magic = std::make_shared<LogMagic>(log);
    }
    int N(const char* what) {
        log_.push_back(what);
        return 0;
    }
    int LogicCheats() override { return N("LogicCheats"); }
    int LogicPlaying() override {
        N("LogicPlaying");
        return TFarmplay::LogicPlaying();
    }
    int LogicMovingObjects() override { return N("LogicMovingObjects"); }
    int LogicShop() override {
        N("LogicShop");
        return TFarmplay::LogicShop();
    }
    int LogicSpellbook() override { return N("LogicSpellbook"); }
    int LogicAskWhatToMove() override { return N("LogicAskWhatToMove"); }
    int LogicDeleteItem() override { return N("LogicDeleteItem"); }
    int LogicAskDeleteItem() override { return N("LogicAskDeleteItem"); }
    int LogicAnimations() override {
        N("LogicAnimations");
        return TFarmplay::LogicAnimations();
    }
    int AbortMovedObject() override {
        movedObject->objectReference.reset();
        return N("AbortMovedObject") + 1;
    }
    int CheckMouseClick() override { return N("CheckMouseClick"); }
    int ProgressYear() override { return N("ProgressYear"); }
    int LogicRodents() override { return N("LogicRodents"); }
    int IsRoundFinished() override { return N("IsRoundFinished"); }
    int LogicFreeModeTime() override { return N("LogicFreeModeTime"); }
    int ProcessSpellPoints() override { return N("ProcessSpellPoints"); }
    int Init() override {
        N("Init");
        return TFarmplay::Init();
    }
    Log& log_;
};

class FarmplayTest : public FarmTest {
protected:
    std::shared_ptr<LogFarm> MakeFarm() {
        auto farm = Install(std::make_shared<LogFarm>(log));
        farm->player = std::make_shared<LogPlayer>(log);
        farm->cat = std::make_shared<LogCat>(log);
        return farm;
    }
    Log Tick(TFarmplay& farm) {
        log.clear();
        farm.Logic();
        return log;
    }
};

TEST_F(FarmplayTest, ConversionsTruncateTowardZero) {
    TFarmplay farm;
    struct Case {
        int in, toMapX, averageX;
    };
    for (const Case& c : {Case{-20, 0, -1}, Case{5, 0, 0}, Case{19, 0, 0}, Case{33, 0, 0},
                          Case{34, 1, 0}, Case{47, 1, 0}, Case{48, 1, 1}}) {
        EXPECT_EQ(farm.ScreenToMapX(c.in), c.toMapX) << c.in;
        EXPECT_EQ(farm.ScreenToAverageX(c.in), c.averageX) << c.in;
    }
    EXPECT_EQ(farm.ScreenToMapY(-8), 0);
    EXPECT_EQ(farm.ScreenToMapY(45), 1);
    EXPECT_EQ(farm.ScreenToAverageY(30), 0);
    EXPECT_FLOAT_EQ(farm.MapToScreenX(3), 92.0f);
    EXPECT_FLOAT_EQ(farm.MapToScreenY(2), 72.0f);
}

TEST_F(FarmplayTest, PointerTileIsOnePixelAheadAndKeptOffTheField) {
    auto farm = MakeFarm();
    struct Step {
        int x, y, wantX, wantY;
    };
    // Starting from (100, 100) -> tile (3, 3); the edges of the field keep the old tile.
    for (const Step& s : {Step{100, 100, 3, 3}, Step{32, 100, 0, 3}, Step{33, 100, 1, 3},
                          Step{5, 200, 1, 3}, Step{1020, 200, 1, 3}, Step{200, 18, 1, 3},
                          Step{200, 720, 1, 3}, Step{1019, 719, 35, 26}}) {
        kmouse->x = s.x;
        kmouse->y = s.y;
        farm->Logic();
        EXPECT_EQ(farm->mouseMapX, s.wantX) << s.x << "," << s.y;
        EXPECT_EQ(farm->mouseMapY, s.wantY) << s.x << "," << s.y;
    }
    EXPECT_EQ(farm->ScreenToMapX(33), 0);
}

TEST_F(FarmplayTest, TickRunsItsSevenStepsAndTheHandlerOfEachMode) {
    auto farm = MakeFarm();
    farm->map->mapCount = 0;
    // Modes that hand over to a window or a handler; 0 is checked below.
    struct Case {
        int mode;
        const char* handler;
    };
    for (const Case& c :
         {Case{1, "LogicMovingObjects"}, Case{2, "LogicShop"}, Case{3, "roundstart.Logic"},
          Case{4, "LogicSpellbook"}, Case{5, "LogicAskWhatToMove"}, Case{6, "roundend.Logic"},
          Case{7, "roundfailed.Logic"}, Case{9, "customers.Logic"}, Case{10, "LogicDeleteItem"},
          Case{11, "LogicAskDeleteItem"}}) {
        farm->dizeState = c.mode;
        EXPECT_EQ(Tick(*farm),
                  (Log{"LogicCheats", c.handler, "LogicAnimations", "CheckMouseClick"}))
            << c.mode;
    }
    // No handler for the hint window or for a mode that does not exist.
    for (int mode : {8, 12, -1, 99}) {
        farm->dizeState = mode;
        EXPECT_EQ(Tick(*farm), (Log{"LogicCheats", "LogicAnimations", "CheckMouseClick"})) << mode;
    }
    // An object left in the hand goes back, and a spell being cast runs, in every mode.
    farm->dizeState = 12;
    farm->movedObject->objectReference = std::make_shared<TMapObject>();
    farm->magic->magicState = 1;
    EXPECT_EQ(Tick(*farm), (Log{"LogicCheats", "LogicAnimations", "AbortMovedObject", "magic.Logic",
                                "CheckMouseClick"}));
    // In move mode the object stays in the hand, and so it does under a message, which
    // gives move mode back when it closes.
    for (int mode : {1, 8}) {
        farm->dizeState = mode;
        farm->movedObject->objectReference = std::make_shared<TMapObject>();
        farm->magic->magicState = 0;
        EXPECT_EQ(Tick(*farm), mode == 1
                                   ? (Log{"LogicCheats", "LogicMovingObjects", "LogicAnimations",
                                          "CheckMouseClick"})
                                   : (Log{"LogicCheats", "LogicAnimations", "CheckMouseClick"}))
            << mode;
    }
}

TEST_F(FarmplayTest, AnOutlineLastsOnlyWhileTheFarmTakesThePointer) {
    auto farm = MakeFarm();
    // In the shop, the spell book and the level's windows and messages the farm takes no
    // pointer: the last object hovered is outlined no longer. Moving, removing, the choice
    // of what to move and the removal's question keep theirs.
    struct Case {
        int state;
        bool kept;
    };
    for (const Case c :
         {Case{TFarmplay::dizeStateShop, false}, Case{TFarmplay::dizeStateSpellbook, false},
          Case{TFarmplay::dizeStateShowingMessage, false},
          Case{TFarmplay::dizeStateCustomerListWindow, false},
          Case{TFarmplay::dizeStateAskWhatToMove, true},
          Case{TFarmplay::dizeStateAskDeleteItem, true}}) {
        farm->dizeState = c.state;
        farm->highlightedObject = std::make_shared<TMapObject>();
        Tick(*farm);
        EXPECT_EQ(farm->highlightedObject != nullptr, c.kept) << c.state;
    }
}

TEST_F(FarmplayTest, PlayingTickStepsTheFarmInOrder) {
    auto farm = MakeFarm();
    farm->highlightedObject = std::make_shared<TMapObject>();
    EXPECT_EQ(Tick(*farm), (Log{"LogicCheats", "LogicPlaying", "map.Logic", "player.Logic",
                                "container.Logic", "cat.Logic", "LogicRodents", "IsRoundFinished",
                                "ProcessSpellPoints", "LogicAnimations", "CheckMouseClick"}));
    EXPECT_FALSE(farm->highlightedObject);
    // Once the order is complete the level end is not checked again.
    farm->alreadyCheckedIfFinished = 1;
    farm->cat.reset();
    EXPECT_EQ(Tick(*farm),
              (Log{"LogicCheats", "LogicPlaying", "map.Logic", "player.Logic", "container.Logic",
                   "LogicRodents", "ProcessSpellPoints", "LogicAnimations", "CheckMouseClick"}));
}

TEST_F(FarmplayTest, FreeModePlayingFollowsTheSideQuest) {
    gameType = 3;
    auto farm = MakeFarm();
    farm->cat.reset();
    auto quest = std::make_shared<LogQuest>(log);
    farm->sideQuest = quest;
    EXPECT_EQ(Tick(*farm),
              (Log{"LogicCheats", "LogicPlaying", "sideQuest.Logic", "ProgressYear", "map.Logic",
                   "player.Logic", "container.Logic", "LogicRodents", "LogicFreeModeTime",
                   "ProcessSpellPoints", "LogicAnimations", "CheckMouseClick"}));
    // A letter or dialog of the quest holds the farm still.
    quest->questState = 2;
    EXPECT_EQ(Tick(*farm), (Log{"LogicCheats", "LogicPlaying", "sideQuest.Logic", "LogicAnimations",
                                "CheckMouseClick"}));
    // Without a side quest free mode still plays, and nothing is asked of a quest.
    farm->sideQuest.reset();
    EXPECT_EQ(Tick(*farm)[2], "ProgressYear");
    // Free mode has no level start window: state 3 becomes 0 on the next tick.
    farm->dizeState = 3;
    EXPECT_EQ(Tick(*farm), (Log{"LogicCheats", "LogicAnimations", "CheckMouseClick"}));
    EXPECT_EQ(farm->dizeState, 0);
}

TEST_F(FarmplayTest, HintWindowFreezesTheFarmWhileFloatsRun) {
    auto farm = MakeFarm();
    farm->dizeState = TFarmplay::dizeStateShowingMessage;
    farm->buyAnimation = std::make_shared<TLinePosition>();
    farm->buyAnimation->Start(0, 0, 0, -50, 0, 10, 0, 0, 0, 1);
    const Log ticked = Tick(*farm);
    EXPECT_EQ(std::count(ticked.begin(), ticked.end(), "map.Logic"), 0);
    EXPECT_EQ(farm->buyAnimation->Animation->CurrentPhase, 1);  // the float moved on
    EXPECT_EQ(ticked.back(), "CheckMouseClick");
}

TEST_F(FarmplayTest, ToggleMoveMode) {
    auto farm = MakeFarm();
    farm->player->isShowingDigPointer = 1;
    farm->ToggleMoveMode();
    EXPECT_EQ(farm->dizeState, 1);
    EXPECT_EQ(log, (Log{"shop.Hide", "player.TurnOffDigMode"}));
    EXPECT_EQ(gui->toolBarRedraws, 1);
    farm->ToggleMoveMode();
    EXPECT_EQ(farm->dizeState, 0);
    EXPECT_EQ(gui->toolBarRedraws, 2);
    // In every other mode only the button is redrawn.
    for (int mode = 2; mode <= 11; ++mode) {
        log.clear();
        farm->dizeState = mode;
        farm->ToggleMoveMode();
        EXPECT_EQ(farm->dizeState, mode);
        EXPECT_TRUE(log.empty()) << mode;
        EXPECT_EQ(gui->toolBarRedraws, mode + 1);
    }
}

TEST_F(FarmplayTest, ShopAndSpellbookFromMoveMode) {
    auto farm = MakeFarm();
    // TurnOffShop in move mode ends in mode 0 (the shop's Hide), the button redrawn while
    // move mode was still on.
    farm->dizeState = 1;
    farm->TurnOffShop();
    EXPECT_EQ(farm->dizeState, 0);
    EXPECT_EQ(log, (Log{"shop.Hide"}));
    EXPECT_EQ(gui->toolBarRedraws, 1);

    // SpellbookTurnOn puts the held object back before the book opens.
    log.clear();
    farm->dizeState = 1;
    farm->movedObject->objectReference = std::make_shared<TMapObject>();
    farm->SpellbookTurnOn();
    EXPECT_EQ(log, (Log{"AbortMovedObject", "spellbook.Show"}));
    EXPECT_EQ(farm->dizeState, 4);
    farm->SpellbookTurnOff();
    EXPECT_EQ(farm->dizeState, 0);

    // ToggleShop leaves a held object to the next tick.
    log.clear();
    farm->dizeState = 1;
    farm->movedObject->objectReference = std::make_shared<TMapObject>();
    farm->ToggleShop();
    EXPECT_EQ(log, (Log{"shop.Show"}));
    EXPECT_EQ(farm->dizeState, 2);
    EXPECT_TRUE(farm->movedObject->objectReference);
    EXPECT_EQ(Tick(*farm), (Log{"LogicCheats", "LogicShop", "shop.Logic", "LogicAnimations",
                                "AbortMovedObject", "CheckMouseClick"}));
}

TEST_F(FarmplayTest, LevelStartRenewsTheFarmUnlessASavedGameWasLoaded) {
    auto farm = MakeFarm();
    farm->StartNextLevel();
    EXPECT_EQ(log, (Log{"Init", "map.Init"}));
    EXPECT_EQ(farm->map->mapCount, 6);
    EXPECT_TRUE(farm->map->mapDrawOrder);
    log.clear();
    isLoadingOldGame = 1;
    auto heroine = farm->player;
    farm->StartNextLevel();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(farm->player, heroine);
}

TEST_F(FarmplayTest, FarmBuiltWhileLoadingIsLaidOutAtTheLevelStart) {
    // A game saved before its first layout: the reader's Init builds the farm but lays
    // nothing out, and no map section follows.
    auto farm = Install();
    isLoadingOldGame = 1;
    farm->Init();
    ASSERT_EQ(farm->map->mapCount, 6);
    EXPECT_FALSE(farm->map->mapDrawOrder);
    EXPECT_EQ(farm->map->IsCrash(600, 200), 0);
    ASSERT_FALSE(ConsoleLines().empty());
    EXPECT_EQ(ConsoleLines().back(), u"Exception is crash");
    farm->StartNextLevel();
    ASSERT_TRUE(farm->map->mapDrawOrder);
    EXPECT_EQ(farm->map->mapDrawOrder->size(), 6u);
    EXPECT_TRUE(farm->map->collisionMask);
}

TEST_F(FarmplayTest, InitRenewsHeroineAndSideQuestInFreeMode) {
    auto farm = Install();
    farm->Init();
    EXPECT_TRUE(farm->player);
    EXPECT_FALSE(farm->sideQuest);
    gameType = 3;
    farm->magic->spellPoints = 0.5f;
    farm->Init();
    ASSERT_TRUE(farm->sideQuest);
    EXPECT_EQ(farm->sideQuest->IsInPlayableState(), 1);
    EXPECT_FLOAT_EQ(farm->magic->spellPoints, 0.5f);
}

TEST_F(FarmplayTest, FeedbackFloatsAreDroppedWhenFinished) {
    auto farm = Install();
    farm->dizeState = 8;
    for (auto* f : {&farm->buyAnimation, &farm->magicFullAnimation, &farm->clockWarningAnimation,
                    &farm->clockNewYearCounter}) {
        *f = std::make_shared<TLinePosition>();
    }
    farm->buyAnimation->Start(0, 0, 0, 0, 0, 500, 0, 0, 0, 1);
    farm->magicFullAnimation->Start(0, 0, 0, 0, 0, 2500, 0, 0, 0, 1);
    farm->clockWarningAnimation->Start(0, 0, 0, 0, 0, 10, 0, 0, 0, 1);
    farm->clockNewYearCounter->Start(0, 0, 0, 0, 0, 10, 0, 0, 0, 1);
    for (int i = 0; i < 11; ++i) farm->Logic();
    EXPECT_TRUE(farm->buyAnimation);
    EXPECT_FALSE(farm->clockWarningAnimation);
    EXPECT_FALSE(farm->clockNewYearCounter);
    for (int i = 0; i < 90; ++i) farm->Logic();
    EXPECT_FALSE(farm->buyAnimation);
    EXPECT_TRUE(farm->magicFullAnimation);
}

TEST_F(FarmplayTest, MoneyFloatIsOpaqueHalfItsRiseThenFades) {
    auto farm = Install();
    farm->buyAnimation = std::make_shared<TLinePosition>();
    // A purchase put down at (400, 300): from 40 pixels above the click, 50 pixels up.
    farm->buyAnimation->Start(400, 260, 400, 210, 0, TFarmplay::ANIMATION_BUY_FLOAT_LENGTH, 0, 0, 0,
                              1);
    farm->buyAnimationText = u"-$5,000";
    EXPECT_FLOAT_EQ(farm->BuyAnimationAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(farm->buyAnimation->GetCurrentY(0), 260.0f);
    farm->dizeState = 8;
    for (int tick = 1; tick <= 51; ++tick) farm->Logic();  // 250 ms into the rise
    EXPECT_NEAR(farm->BuyAnimationAlpha(), 1.0f, 1e-5);
    EXPECT_NEAR(farm->buyAnimation->GetCurrentY(0), 235.0f, 1e-3);
    for (int tick = 52; tick <= 76; ++tick) farm->Logic();
    EXPECT_NEAR(farm->BuyAnimationAlpha(), 0.5f, 1e-5);
    for (int tick = 77; tick <= 100; ++tick) farm->Logic();
    EXPECT_NEAR(farm->BuyAnimationAlpha(), 0.02f, 1e-5);
    farm->Logic();
    EXPECT_FALSE(farm->buyAnimation);
}

class LogEffects : public TEffectHandler {
public:
    explicit LogEffects(Log& log) : log_(log) {}
    int Draw() override {
        log_.push_back("effects.Draw");
        return 0;
    }
    Log& log_;
};

TEST_F(FarmplayTest, FrameLayersByMode) {
    auto farm = Install();
    shell->effects = std::make_shared<LogEffects>(log);
    auto frame = [&](int mode) {
        farm->dizeState = mode;
        log.clear();
        farm->Draw();
        farm->DrawWindowsAfterGUI();
        return log;
    };
    EXPECT_EQ(frame(0), (Log{"effects.Draw"}));
    // The pause menu holds the farm's effects back.
    gui->pause = 1;
    EXPECT_TRUE(frame(0).empty());
    gui->pause = 0;
    // Shop and spell book under the interface, drawn in their modes even when closed.
    EXPECT_EQ(frame(2), (Log{"shop.Draw"}));
    EXPECT_EQ(frame(4), (Log{"spellbook.Draw"}));
    // The level windows over it.
    EXPECT_EQ(frame(3), (Log{"roundstart.Draw"}));
    EXPECT_EQ(frame(6), (Log{"roundend.Draw"}));
    EXPECT_EQ(frame(7), (Log{"roundfailed.Draw"}));
    EXPECT_EQ(frame(9), (Log{"customers.Draw"}));
    for (int mode : {1, 5, 8, 10, 11, 12}) EXPECT_TRUE(frame(mode).empty()) << mode;
    // The shop's and the spell book's logic run only while they are open.
    farm->dizeState = 2;
    log.clear();
    farm->LogicShop();
    farm->LogicSpellbook();
    EXPECT_TRUE(log.empty());
    shell->shop.active = 1;
    shell->book.active = 1;
    farm->LogicShop();
    farm->LogicSpellbook();
    EXPECT_EQ(log, (Log{"shop.Logic", "spellbook.Logic"}));
}

}  // namespace
}  // namespace farmtest
