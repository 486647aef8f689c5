// The shop's enabling rules, seed bags refilled and paid at once, objects bought into
// the hand and paid only when put down, the peacock limit, the broom and its hint, and
// the tutorial's click gate, each through the level screen's ticks and real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "shop_fixture.h"

namespace shoptest {
namespace {

using Names = std::vector<std::string>;

TEST_F(ShopTest, ItemsAreEnabledByTheirUnlockLevelAndTheMoneyAtHand) {
    const struct {
        int money, crops, animals, makers;
        Names enabled;
    } cases[] = {
        // A new campaign.
        {10000, 0, 0, 0, {"shopflowers", "shoporange", "shopbarn", "shopcrates", "shopwell"}},
        // Money equal to the price is enough; one less buys nothing.
        {200, 6, 4, 7, {"shopflowers", "shoporange"}},
        {199, 6, 4, 7, {}},
        // The makers' level 2 unlocks nothing more than 1.
        {1000, 0, 0, 1, {"shopflowers", "shoporange", "shopwell", "shoppowder"}},
        {1000, 0, 0, 2, {"shopflowers", "shoporange", "shopwell", "shoppowder"}},
        {1000, 0, 0, 3, {"shopflowers", "shoporange", "shopwell", "shoppowder", "shopbroom"}},
        {100000,
         6,
         4,
         7,
         {"shopflowers", "shoporange", "shopwheat", "shopcorn", "shopstrawberry", "shopwatermelon",
          "shopsheep", "shoppeacock", "shopcow", "shopchicken", "shopbarn", "shopcrates",
          "shopwell", "shoppowder", "shopbroom", "shopsweater", "shoppie", "shopicecream",
          "shopcaldron"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        Campaign().Score = c.money;
        Unlocks(c.crops, c.animals, c.makers);
        Shop().Init();
        EXPECT_EQ(Enabled(), c.enabled);
    }
    // Money is read at Show, not while the window stays open.
    Campaign().Score = 10000;
    Unlocks(0, 0, 0);
    Shop().Init();
    Campaign().Score = 0;
    Frame();
    EXPECT_EQ(Enabled().size(), 5u);
    Open();
    EXPECT_TRUE(Enabled().empty());
}

TEST_F(ShopTest, OpeningClosingAndThePageKeptBetween) {
    Open();
    EXPECT_EQ(Shop().active, 1);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShop);
    EXPECT_EQ(states->disableButtons, 1);
    EXPECT_EQ(Plays("openwindow"), 1);
    Frame();
    ClickOn(Button(Shop().MenuPages, "shopmakers"));
    EXPECT_EQ(plat::ToUtf8(Shop().CurrentPage), "shopmakers");
    // Escape closes it as the close button does.
    KeyPress(KEY_ESCAPE);
    Frame();
    EXPECT_EQ(Shop().active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(states->disableButtons, 0);
    EXPECT_EQ(states->hasJustMadeSelection, 1) << "the closing press stays off the farm";
    // Reopened on the page it was closed on, its items appearing anew.
    Open();
    Frame();
    EXPECT_EQ(plat::ToUtf8(Shop().CurrentPage), "shopmakers");
    EXPECT_EQ(Shop().changePageShowAnimation, 1);
    Frames(320);
    ClickOn(Button(Shop().Menu, "shopclose"));
    EXPECT_EQ(Shop().active, 0);
    // A new level starts on the seeds page.
    Shop().Init();
    EXPECT_EQ(plat::ToUtf8(Shop().CurrentPage), "shopseeds");
}

// A seed button hides the shop whatever is open: a shop that is not open leaves the
// play state and the tool bar's hold to the window that owns them. (The seed menu, open
// under the pause menu over the level-start window, once dropped that window into play
// and left it stranded.)
TEST_F(ShopTest, HidingAShopThatIsNotOpenLeavesTheOpenWindowItsState) {
    for (const int state : {TFarmplay::dizeStateBeforeLevel, TFarmplay::dizeStateSpellbook,
                            TFarmplay::dizeStateCustomerListWindow}) {
        SCOPED_TRACE(state);
        realFarm->dizeState = state;
        states->disableButtons = 1;
        realFarm->TurnOffShop();
        EXPECT_EQ(Shop().active, 0);
        EXPECT_EQ(realFarm->dizeState, state);
        EXPECT_EQ(states->disableButtons, 1);
    }
    realFarm->dizeState = TFarmplay::dizeStatePlaying;
    states->disableButtons = 0;
    Open();
    realFarm->TurnOffShop();
    EXPECT_EQ(Shop().active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(states->disableButtons, 0);
}

TEST_F(ShopTest, ATabClickOnTheShownPageRestartsItsAppearing) {
    OpenOn("shopseeds");
    ClickOn(Button(Shop().MenuPages, "shopseeds"));
    EXPECT_EQ(Shop().changePageShowAnimation, 1);
    EXPECT_EQ(Shop().changePageTimers[5]->CurrentPhase, 0);
}

TEST_F(ShopTest, SeedsAreRefilledAndPaidAtOnceAndTheShopStaysOpen) {
    Campaign().Score = 1000;
    Unlocks(6, 0, 0);
    Campaign().numCrops[1] = 3;
    gameGUI->CloseCropsMenu(0, 0);
    OpenOn("shopseeds");
    ClickOn(Item("shopflowers"));
    EXPECT_EQ(Money(), 800);
    EXPECT_EQ(Campaign().numCrops[1], 15);
    EXPECT_EQ(Plays("buy"), 1);
    EXPECT_EQ(Shop().active, 1);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShop);
    EXPECT_EQ(gameGUI->showCropsMenu, 1) << "the seed menu opens";
    EXPECT_EQ(Enabled(), (Names{"shopflowers", "shoporange", "shopwheat", "shopcorn"}));
    // The price floats up from (970, 375) to (970, 325) in 500 ms.
    ASSERT_TRUE(realFarm->buyAnimation);
    EXPECT_EQ(realFarm->buyAnimationText, u"-$200");
    const TLinePosition& f = *realFarm->buyAnimation;
    EXPECT_EQ(std::vector<float>({f.StartX, f.StartY, f.EndX, f.EndY}),
              std::vector<float>({970, 375, 970, 325}));
    EXPECT_EQ(f.WaitLength, 0);
    EXPECT_EQ(f.Length, 500);
    // Halfway up 250 ms after the press (the press and the release frame included).
    Frames(49);
    ASSERT_TRUE(realFarm->buyAnimation);
    EXPECT_FLOAT_EQ(realFarm->buyAnimation->GetCurrentY(0), 350);
}

TEST_F(ShopTest, ABagOneShortCostsTheFullPriceAndAFullBagNothing) {
    Campaign().Score = 5000;
    Campaign().numCrops[2] = 14;
    OpenOn("shopseeds");
    ClickOn(Item("shoporange"));
    EXPECT_EQ(Money(), 4800);
    EXPECT_EQ(Campaign().numCrops[2], 15);
    ClickOn(Item("shoporange"));
    EXPECT_EQ(Money(), 4800);
    EXPECT_EQ(Campaign().numCrops[2], 15);
    EXPECT_EQ(Plays("buy"), 1) << "the full bag plays nothing";
    EXPECT_EQ(Shop().active, 1);
}

TEST_F(ShopTest, ACowIsPaidWhenPutDownAndCostsNothingWhenCancelled) {
    Campaign().Score = 6000;
    Unlocks(0, 3, 0);
    OpenOn("shopanimals");
    ClickOn(Item("shopcow"));
    EXPECT_EQ(Shop().active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateMovingObjects);
    EXPECT_EQ(realFarm->hasBoughtAnObject, 1);
    EXPECT_EQ(realFarm->buyAnimationSum, TDizeShop::PRICE_ANIMAL_COW);
    ASSERT_TRUE(realFarm->movedObject->objectReference);
    EXPECT_EQ(realFarm->movedObject->objectReference->objType, TMapObject::objTypeCow);
    MoveMouse(500, 400);
    Frames(3);
    EXPECT_EQ(Money(), 6000) << "held, not paid";
    ClickAt(500, 400);
    EXPECT_EQ(Money(), 1000);
    EXPECT_EQ(realFarm->map->GetObjectCount(TMapObject::objTypeCow), 1);
    EXPECT_EQ(realFarm->hasBoughtAnObject, 0);

    // Bought again and cancelled with a right click: no money, no cow.
    Campaign().Score = 6000;
    OpenOn("shopanimals");
    ClickOn(Item("shopcow"));
    MoveMouse(300, 300);
    Frames(3);
    ClickAt(300, 300, 2);
    EXPECT_EQ(Money(), 6000);
    EXPECT_EQ(realFarm->map->GetObjectCount(TMapObject::objTypeCow), 1);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_FALSE(realFarm->movedObject->objectReference);
}

TEST_F(ShopTest, ThePeacockIsRefusedAtEveryClickOnceTwoStandOnTheFarm) {
    NotingMessageWindow& window = InstallMessageWindow();
    Campaign().Score = 9000;
    Unlocks(0, 2, 0);
    realFarm->map->AddObject(TMapObject::objTypePeacock, 5, 5, 0);
    realFarm->map->AddObject(TMapObject::objTypePeacock, 25, 15, 0);
    ASSERT_EQ(realFarm->map->GetObjectCount(TMapObject::objTypePeacock), 2);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        OpenOn("shopanimals");
        EXPECT_EQ(Item("shoppeacock")->Disabled, 0) << "the button stays enabled";
        ClickOn(Item("shoppeacock"));
        EXPECT_EQ(Shop().active, 0);
        ASSERT_EQ(window.shown.size(), size_t(round + 1));
        const auto& s = window.shown.back();
        EXPECT_EQ(s.type, 1);
        EXPECT_EQ(s.image, imgs->tips13);
        EXPECT_EQ(s.header, u"No more peacocks");
        EXPECT_EQ(s.body, u"");
        EXPECT_EQ(s.y, 329);
        EXPECT_EQ(s.index, 0);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShowingMessage);
        EXPECT_EQ(Money(), 9000);
        EXPECT_EQ(realFarm->map->GetObjectCount(TMapObject::objTypePeacock), 2);
        window.Hide();
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
    }
    // With one peacock the purchase goes ahead.
    realFarm->map->RemoveObject(
        realFarm->map->GetObjectList(TMapObject::objTypePeacock)->begin()->second);
    OpenOn("shopanimals");
    ClickOn(Item("shoppeacock"));
    EXPECT_EQ(window.shown.size(), 2u);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateMovingObjects);
    EXPECT_EQ(realFarm->buyAnimationSum, TDizeShop::PRICE_ANIMAL_PEACOCK);
}

TEST_F(ShopTest, TheFirstBroomWaitsForItsHintAndIsPaidWhenPutDown) {
    NotingMessageWindow& window = InstallMessageWindow();
    Campaign().Score = 3000;
    Unlocks(0, 0, 3);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Mode(mode);
        LevelMessages->HasShownIngameMessage[34] = 0;
        window.shown.clear();
        Campaign().Score = 3000;
        OpenOn("shopmakers");
        ClickOn(Item("shopbroom"));
        EXPECT_EQ(Shop().active, 0);
        ASSERT_EQ(window.shown.size(), 1u);
        EXPECT_EQ(window.shown[0].header, u"The broom");
        EXPECT_EQ(window.shown[0].index, 34);
        EXPECT_EQ(LevelMessages->HasShownIngameMessage[34], 1);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShowingMessage);
        EXPECT_FALSE(realFarm->movedObject->objectReference) << "nothing in the hand yet";
        Frames(3);
        window.Hide();
        ASSERT_TRUE(realFarm->movedObject->objectReference);
        EXPECT_EQ(realFarm->movedObject->objectReference->objType, TMapObject::objTypeBroom);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateMovingObjects);
        MoveMouse(400 + 200 * mode, 500);
        Frames(3);
        EXPECT_EQ(Money(), 3000);
        ClickAt(400 + 200 * mode, 500);
        EXPECT_EQ(Money(), 2500);
        EXPECT_FALSE(realFarm->movedObject->objectReference);
    }
}

TEST_F(ShopTest, OtherBroomsGoToTheHandAtOnce) {
    const struct {
        int mode;
        int shownBefore;
        int shownAfter;
    } cases[] = {
        {1, 1, 1},  // a second broom
        {2, 0, 0},  // expert
        {3, 0, 0},  // free mode
        {4, 0, 0},  // extra
    };
    Unlocks(0, 0, 3);
    NotingMessageWindow& window = InstallMessageWindow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Mode(c.mode);
        LevelMessages->HasShownIngameMessage[34] = c.shownBefore;
        Campaign().Score = 3000;
        OpenOn("shopmakers");
        ClickOn(Item("shopbroom"));
        ASSERT_TRUE(realFarm->movedObject->objectReference);
        EXPECT_EQ(realFarm->movedObject->objectReference->objType, TMapObject::objTypeBroom);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateMovingObjects);
        EXPECT_EQ(realFarm->buyAnimationSum, TDizeShop::PRICE_MACHINE_BROOM);
        EXPECT_EQ(LevelMessages->HasShownIngameMessage[34], c.shownAfter);
        realFarm->AbortMovedObject();
        Frame();
    }
    EXPECT_TRUE(window.shown.empty()) << "no hint";
}

// The message window holds play in the message state with the tool bar still; a
// second message waits and opens when the first closes, and the last closing gives play
// back (to the spell book when that is open).
TEST_F(ShopTest, TheMessageWindowHoldsPlayAndGivesItBack) {
    NotingMessageWindow& window = InstallMessageWindow();
    for (int book : {0, 1}) {
        SCOPED_TRACE(book);
        window.shown.clear();
        gameplay->spellbook->active = book;
        LevelMessages->ShowMessageWindow(0, nullptr, u"one", 300, 5);
        EXPECT_EQ(window.Active, 1);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShowingMessage);
        EXPECT_EQ(states->disableButtons, 1);
        LevelMessages->ShowMessageWindow(1, nullptr, u"two\r\nits body", 300, 6);
        EXPECT_EQ(window.shown.size(), 1u) << "the second one waits";
        EXPECT_EQ(LevelMessages->MessageQueue->Count(), 1u);
        window.Hide();
        ASSERT_EQ(window.shown.size(), 2u);
        EXPECT_EQ(window.shown[1].header, u"two");
        EXPECT_EQ(window.shown[1].body, u"its body");
        EXPECT_EQ(window.shown[1].index, 6);
        EXPECT_EQ(window.Active, 1);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShowingMessage);
        states->hasJustMadeSelection = 0;
        window.Hide();
        EXPECT_EQ(window.Active, 0);
        EXPECT_EQ(LevelMessages->MessageQueue->Count(), 0u);
        EXPECT_EQ(realFarm->dizeState,
                  book ? TFarmplay::dizeStateSpellbook : TFarmplay::dizeStatePlaying);
        EXPECT_EQ(states->disableButtons, 0);
        EXPECT_EQ(states->hasJustMadeSelection, 1);
    }
    gameplay->spellbook->active = 0;
    // Ids outside the checks do nothing; a hint reported again shows once.
    Mode(0);
    window.shown.clear();
    const auto flags = LevelMessages->HasShownIngameMessage;
    LevelMessages->StartEvent(-1);
    LevelMessages->StartEvent(TLevelMessages::CHECKS_COUNT);
    EXPECT_EQ(LevelMessages->HasShownIngameMessage, flags);
    EXPECT_TRUE(window.shown.empty());
    LevelMessages->StartEvent(16);
    LevelMessages->StartEvent(16);
    EXPECT_EQ(window.shown.size(), 1u);
    window.Hide();
    EXPECT_EQ(window.Active, 0);
}

// A farm map on which no broom can be made.
class NoBroomMap : public TDizeMap {
public:
    TMapObjectRef AddBroom(float, float) override { return nullptr; }
};

TEST_F(ShopTest, ABroomThatCannotBeMadeIsNeverCharged) {
    auto* system = plat::RecordedSystem();
    ASSERT_TRUE(system);
    auto map = std::make_shared<NoBroomMap>();
    const TMapObjectRef barn = map->AddObject(TMapObject::objTypeBarn, 10, 10, 0);
    map->UpdateMapLayout(1);
    realFarm->map = map;
    Unlocks(0, 0, 3);
    Campaign().Score = 3000;
    // Straight from the shop (expert): the shop stays open.
    const struct {
        int mode, open, state;
    } cases[] = {
        {2, 1, TFarmplay::dizeStateShop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Mode(c.mode);
        OpenOn("shopmakers");
        system->ClearRecord();
        ClickOn(Item("shopbroom"));
        EXPECT_EQ(system->Lines(), std::vector<String>{u"NB! Couldn't create bought object"});
        EXPECT_EQ(Shop().active, c.open);
        EXPECT_EQ(realFarm->dizeState, c.state);
        EXPECT_EQ(realFarm->hasBoughtAnObject, 0);
        EXPECT_EQ(LevelMessages->HasShownIngameMessage[34], 0);
        EXPECT_EQ(Money(), 3000);
        if (Shop().active) {
            KeyPress(KEY_ESCAPE);
            Frame();
        }
    }
    // After the hint (relaxed): the hand stays empty, so play resumes, not move mode,
    // with nothing owed.
    Mode(0);
    NotingMessageWindow& window = InstallMessageWindow();
    OpenOn("shopmakers");
    ClickOn(Item("shopbroom"));
    ASSERT_EQ(window.shown.size(), 1u);
    window.Hide();
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(realFarm->hasBoughtAnObject, 0);
    EXPECT_EQ(Money(), 3000);
    // Moving the barn afterwards costs nothing and leaves move mode on.
    realFarm->ToggleMoveMode();
    ASSERT_EQ(realFarm->dizeState, TFarmplay::dizeStateMovingObjects);
    // A point on one of its tiles.
    const int bx = int(29 * (barn->mx + 1) + 5) + 10, by = int(27 * (barn->my + 1) + 18) + 10;
    MoveMouse(bx, by);
    Frames(2);
    ClickAt(bx, by);
    ASSERT_EQ(realFarm->movedObject->objectReference, barn);
    MoveMouse(700, 500);
    Frames(2);
    ClickAt(700, 500);
    EXPECT_FALSE(realFarm->movedObject->objectReference);
    EXPECT_EQ(Money(), 3000);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateMovingObjects);
}

TEST_F(ShopTest, ARefusingTutorialKeepsEveryClickButNotTheHover) {
    auto& gate = static_cast<windowtest::GateTutorial&>(*Tutorial);
    Campaign().Score = 5000;
    OpenOn("shopseeds");
    gate.Active = 1;
    gate.refuse = 1;
    const int before = Money();
    ClickOn(Button(Shop().MenuPages, "shopmakers"));
    ClickOn(Item("shopflowers"));
    KeyPress(KEY_ESCAPE);
    Frame();
    ClickOn(Button(Shop().Menu, "shopclose"));
    EXPECT_EQ(Shop().active, 1);
    EXPECT_EQ(plat::ToUtf8(Shop().CurrentPage), "shopseeds");
    EXPECT_EQ(Money(), before);
    // The pointer still lights and presses the buttons.
    PointAt(Item("shoporange"));
    Frame();
    EXPECT_EQ(Item("shoporange")->MouseOver, 1);
    EXPECT_EQ(Shop().MenuCrops->MouseOverName, u"SHOPORANGE");
    // In free mode the tutorial is not asked.
    Mode(3);
    ClickOn(Item("shopflowers"));
    EXPECT_EQ(Money(), before - 200);
}

// Escape in a level closes the topmost window or question first and leaves the pause
// menu closed; the pause menu comes only with an Escape over the bare farm.
TEST_F(ShopTest, EscapeClosesTheTopmostWindowOfTheLevelBeforeThePauseMenu) {
    InstallMessageWindow();
    Mode(0);
    for (const char* b : {"yes", "yesmo", "no", "nomo"})
        Picture(std::string("menus/") + b + ".png", 80, 40);
    const auto deleteQuestion = [this] {
        realFarm->DeleteObject = realFarm->map->AddObject(TMapObject::objTypeWell, 20, 10, 0);
        realFarm->dizeState = TFarmplay::dizeStateAskDeleteItem;
    };
    const struct {
        const char* window;
        std::function<void()> open;
        std::function<bool()> isOpen;
    } cases[] = {
        {"shop", [this] { Open(); }, [this] { return Shop().active != 0; }},
        {"spell book", [this] { realFarm->SpellbookTurnOn(); },
         [] { return gameplay->spellbook->Active() != 0; }},
        {"customer list", [] { gameplay->CustomerListWindow->Show(); },
         [] { return gameplay->CustomerListWindow->Active() != 0; }},
        {"message", [] { LevelMessages->ShowMessageWindow(1, nullptr, u"Hint\r\nBody", 300, 14); },
         [] { return LevelMessages->MessageWindow->Active != 0; }},
        {"delete question", deleteQuestion,
         [this] { return realFarm->dizeState == TFarmplay::dizeStateAskDeleteItem; }},
        {"seed bag", [] { gameGUI->ClickCrops(); }, [] { return gameGUI->showCropsMenu != 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        realFarm->dizeState = TFarmplay::dizeStatePlaying;
        states->disableButtons = 0;
        if (gameGUI->showCropsMenu) gameGUI->CloseCropsMenu(0, 0);
        if (gameGUI->gameMenu->Active) gameGUI->gameMenu->Hide();
        Frames(70);
        ASSERT_EQ(gameGUI->gameMenu->Active, 0);
        c.open();
        Frames(400);
        ASSERT_TRUE(c.isOpen());
        // Held for a tick, as a player's press is.
        KeyDownOnly(KEY_ESCAPE);
        Frame();
        KeyUpOnly(KEY_ESCAPE);
        Frame();
        EXPECT_FALSE(c.isOpen());
        EXPECT_EQ(gameGUI->gameMenu->Active, 0) << "the pause menu stays closed";
    }
    Frames(2);
    KeyPress(KEY_ESCAPE);
    Frame();
    EXPECT_EQ(gameGUI->gameMenu->Active, 1) << "over the bare farm";
}

}  // namespace
}  // namespace shoptest
