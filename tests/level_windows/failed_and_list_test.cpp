// The level-failed window (its sound, the pointer modes, the expert failure counted
// once per opening, the replay of the same entry) and the customer list (columns,
// totals, tooltips, closing without touching the farm).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/fade.h"
#include "framework/input_layer.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

using W = TPlayShell::Window;

// The little-endian integer at that offset of a file of the fixture; -1 when short.
int IntAt(WindowTest& t, const std::string& rel, size_t offset) {
    std::ifstream in(plat::ToUtf8(t.Path(rel)), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    if (bytes.size() < offset + 4) return -1;
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return static_cast<int>(v);
}

constexpr size_t kFailedLevelsOffset = 186;

class FailedWindowTest : public WindowTest {
protected:
    TRoundFailedWindow& W7() { return *gameplay->RoundFailedWindow; }
    int SavedFailures() {
        currentProfile->Save();
        return IntAt(*this, "profiles/Tester.dat", kFailedLevelsOffset);
    }
};

TEST_F(FailedWindowTest, ShowSoundsStopsThePointerModesAndEmptiesTheQueue) {
    heroine->queue->items.push_back(std::make_shared<QMQueueItem>());
    heroine->queue->items.push_back(std::make_shared<QMQueueItem>());
    Window(W::RoundFailed)->Show();
    EXPECT_EQ(Plays("roundfailed"), 1);
    EXPECT_EQ(heroine->turnedOff, (std::vector<std::string>{"sow", "delete", "dig", "spell"}));
    EXPECT_TRUE(heroine->queue->items.empty());
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateFailedLevel);
    EXPECT_EQ(states->disableButtons, 1);
}

TEST_F(FailedWindowTest, AnExpertFailureCountsOncePerOpeningHoweverItCloses) {
    const struct {
        int mode;
        int ticksBeforeClose;  // 300: the timeline has ended; 20: still dropping
        int added;
    } cases[] = {{2, 300, 1}, {2, 20, 1}, {2, 0, 1}, {1, 300, 0}, {1, 20, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.ticksBeforeClose));
        Mode(c.mode);
        const int before = SavedFailures();
        ASSERT_GE(before, 0);
        Window(W::RoundFailed)->Show();
        for (int i = 0; i < c.ticksBeforeClose; ++i) LevelTick();
        if (c.ticksBeforeClose == 300) {
            ASSERT_FALSE(W7().ShowAnimation);
        }
        KeyPress(KEY_ESCAPE);
        LevelTick();
        ASSERT_EQ(W7().active, 0);
        EXPECT_EQ(SavedFailures(), before + c.added);
        // Stay on this level screen for the next case.
        Game->GameFade->Active = 0;
        shell->gameState = TGamePlay::GameStatePlaying;
    }
    // A game resumed in the window shows it again, and that opening counts again.
    Mode(2);
    const int before = SavedFailures();
    Window(W::RoundFailed)->Show();
    Window(W::RoundFailed)->Show();
    for (int i = 0; i < 300; ++i) LevelTick();
    EXPECT_EQ(SavedFailures(), before + 1) << "a second Show before the end counts one";
}

TEST_F(FailedWindowTest, HideFadesToTheSameEntryWithEverySoundStopped) {
    progress->ScreenListIndex = 5;
    progress->hasShownLevelStartWindow = 1;
    Window(W::RoundFailed)->Show();
    for (int i = 0; i < 40; ++i) LevelTick();
    const int stops = game->soundStops;
    ClickButton(W7().Menu, u"continuesmall");
    LevelTick();
    EXPECT_EQ(W7().active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(states->disableButtons, 0);
    EXPECT_EQ(states->hasJustMadeSelection, 1);
    EXPECT_EQ(progress->hasShownLevelStartWindow, 0);
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->DestinationTScreen, GameScreen);
    EXPECT_EQ(shell->gameState, TGamePlay::GameStateSetNextScreen);
    EXPECT_EQ(shell->HasBeenSetToNextScreen, 0);
    EXPECT_EQ(progress->ScreenListIndex, 5);
    EXPECT_EQ(game->soundStops, stops + 1);
    // After the fade-out's 500 ms the level screen is entered anew.
    const TGameGUI* before = gameGUI.get();
    int ticks = 0;
    while (gameGUI.get() == before && ticks < 500) {
        LevelTick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 100, 2);
}

TEST_F(FailedWindowTest, DrawsItsMessageAndQuote) {
    Window(W::RoundFailed)->Show();
    for (int i = 0; i < 200; ++i) LevelTick();
    const auto drawn = DrawnLines();
    const auto* title = LineOf(drawn, u"Failed");
    const auto* quote = LineOf(drawn, u"\"Again\"");
    ASSERT_TRUE(title && quote);
    EXPECT_EQ(title->y, 384 - 119);
    EXPECT_EQ(quote->y, 384 - 33);
    EXPECT_EQ(quote->r, 55);
    ASSERT_EQ(Slot("backgroundPopup").drawn.size(), 1u);
    EXPECT_FLOAT_EQ(Slot("backgroundPopup").drawn[0].scaleX, 0.7f);
}

// The in-game interface's tooltip question answered as the HUD answers it: a count that
// is not 0 and the pointer strictly inside the 45 x 24 box; it notes each question, so
// the test sees what the window asks.
struct TooltipStandInGUI : TGameGUI {
    struct Asked {
        int count, x, product, y;
    };
    std::vector<Asked> asked;
    int CheckMouseOverCropPopup(int count, int x, int product, int y) override {
        asked.push_back({count, x, product, y});
        return count != 0 && kmouse->x > x && kmouse->x < x + 45 && kmouse->y > y &&
               kmouse->y < y + 24;
    }
};

class CustomerListTest : public WindowTest {
protected:
    TCustomerListWindow& W9() { return *gameplay->CustomerListWindow; }
    void OpenAtRest() {
        Window(W::CustomerList)->Show();
        for (int i = 0; i < 300 && W9().doMenuFalling; ++i) LevelTick();
    }
};

TEST_F(CustomerListTest, ColumnsOfEightAndTheTotalsRow) {
    for (int n = 1; n <= 25; ++n) AddCustomer(n % 13 + 1, {{8, n}, {111, 1}});
    OpenAtRest();
    ASSERT_TRUE(running->TotalProducts);
    ASSERT_EQ(running->TotalProducts->Count(), 2u);
    const auto drawn = DrawnLines();
    const struct {
        const char16_t* number;
        int x, y;
    } places[] = {{u"1.", 279, 218},  {u"8.", 279, 218 + 7 * 41},
                  {u"9.", 550, 218},  {u"16.", 550, 218 + 7 * 41},
                  {u"17.", 821, 218}, {u"24.", 821, 218 + 7 * 41},
                  {u"25.", 1092, 218}};  // off the screen's right edge
    for (const auto& p : places) {
        const auto* line = LineOf(drawn, p.number);
        ASSERT_TRUE(line) << plat::ToUtf8(p.number);
        EXPECT_EQ(line->x, p.x - 35);
        EXPECT_EQ(line->y, p.y - 13);
        EXPECT_EQ(line->r + line->g + line->b, 0) << "numbers in black";
    }
    // The ninth customer's goods: 9 milk at x 550 + 52, one big pie at 550 + 104.
    bool milk = false;
    for (const auto& l : drawn) milk |= l.text == u"9" && l.x == 550 + 52 + 15 && l.y == 205;
    EXPECT_TRUE(milk);
    // Totals: 325 milk, 25 big pies; the first icon at 507 - 30 m with m = 2.
    const auto* totalMilk = LineOf(drawn, u"325");
    ASSERT_TRUE(totalMilk);
    EXPECT_EQ(totalMilk->x, 507 - 60 + 15);
    EXPECT_EQ(totalMilk->y, 544 - 13);
    bool pies = false;
    for (const auto& l : drawn) pies |= l.text == u"25" && l.x == 507 - 60 + 65 + 15 && l.y == 531;
    EXPECT_TRUE(pies);
    EXPECT_EQ(totalMilk->r, 55);
    const auto* title = LineOf(drawn, u"Waiting");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->y, 384 - 244);
}

// Every good, a customer's and the totals', is drawn with its order icon (the HUD's
// "icon..." pictures), centred on the good's place; a code that is no product draws none.
TEST_F(CustomerListTest, EachGoodIsDrawnWithItsOrderIconAtItsPlace) {
    for (const char* slot : {"iconMilk", "iconBigPie", "iconOranges"})
        *imgs->Slot(slot) = std::make_shared<NotingImage>();
    AddCustomer(1, {{8, 2}, {111, 1}});
    AddCustomer(2, {{2, 0}, {55, 3}});  // a count of 0 keeps its icon; 55 is no product
    for (int n = 3; n <= 9; ++n) AddCustomer(n, {{8, 1}});
    OpenAtRest();
    DrawnLines();
    // Totals in order of first appearance: milk, big pie, oranges, 55; m = 4.
    const int t = 512 - 30 * 5 - 40, yt = 544;
    const struct {
        const char* slot;
        std::vector<std::pair<float, float>> at;
    } cases[] = {
        {"iconMilk",
         {{331, 218},
          {331, 300},
          {331, 341},
          {331, 382},
          {331, 423},
          {331, 464},
          {331, 505},
          {602, 218},
          {float(t + 65), yt}}},
        {"iconBigPie", {{383, 218}, {float(t + 130), yt}}},
        {"iconOranges", {{331, 259}, {float(t + 195), yt}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto& drawn = Slot(c.slot).drawn;
        ASSERT_EQ(drawn.size(), c.at.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_EQ(drawn[i].x, c.at[i].first) << i;
            EXPECT_EQ(drawn[i].y, c.at[i].second) << i;
        }
    }
}

TEST_F(CustomerListTest, TotalsAreRebuiltOnlyWhenItOpens) {
    AddCustomer(1, {{8, 2}});
    OpenAtRest();
    running->CustomerLeft->First()->ProductList->First()->Count = 1;
    EXPECT_TRUE(LineOf(DrawnLines(), u"2")) << "the open list keeps its totals";
    W9().Hide();
    Window(W::CustomerList)->Show();
    EXPECT_FALSE(LineOf(DrawnLines(), u"2"));
}

TEST_F(CustomerListTest, HoveredGoodsAreHandedToTheTooltipButACountOfZeroIsNot) {
    auto gui = std::make_shared<TooltipStandInGUI>();
    gameGUI = gui;
    gui->Load();
    gui->Start();
    AddCustomer(3, {{8, 0}, {5, 4}});
    OpenAtRest();
    // The first customer's second good: icon at 279 + 104, row 218.
    const int x = 279 + 104, y = 218;
    const struct {
        int px, py;
        int hovered;
    } points[] = {{x - 11, y - 14, 1}, {x - 12, y - 14, 0}, {x + 32, y + 8, 1},
                  {x + 33, y + 8, 0},  {x + 10, y + 9, 0},  {x + 10, y - 15, 0}};
    for (const auto& p : points) {
        kmouse->x = p.px;
        kmouse->y = p.py;
        gui->MouseWasOverThisButton = 7;
        DrawnLines();
        EXPECT_EQ(gui->MouseWasOverThisButton, p.hovered ? x : -1) << p.px << "," << p.py;
        if (p.hovered) {
            EXPECT_EQ(gui->MouseOverProduct, 5);
        }
    }
    // The count of 0 is drawn, and never hovered.
    kmouse->x = 279 + 52;
    kmouse->y = 218;
    const auto drawn = DrawnLines();
    EXPECT_TRUE(LineOf(drawn, u"0"));
    EXPECT_EQ(gui->MouseWasOverThisButton, -1);
    bool askedZero = false;
    for (const auto& a : gui->asked)
        askedZero |= a.count == 0 && a.x == 279 + 52 - 12 && a.y == 203;
    EXPECT_TRUE(askedZero);
}

TEST_F(CustomerListTest, OnlyTheLandingSoundsAndTheClosingClickStaysOffTheFarm) {
    AddCustomer(1, {{8, 2}});
    const int lands = Plays("windowland");
    OpenAtRest();
    for (int i = 0; i < 200; ++i) LevelTick();
    EXPECT_EQ(Plays("windowland"), lands + 1);
    // The HUD's planks dropping in beneath it have their own sound.
    EXPECT_EQ(audio->cued.size() - size_t(Plays("move1")), 1u);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateCustomerListWindow);
    states->hasJustMadeSelection = 0;
    ClickButton(W9().Menu, u"ok");
    LevelTick();
    EXPECT_EQ(W9().active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(states->disableButtons, 0);
    EXPECT_EQ(states->hasJustMadeSelection, 1);
    EXPECT_EQ(Game->GameFade->Active, 0) << "play goes on where it stopped";
}

TEST_F(CustomerListTest, WithNoCustomerOnlyTheTitleAndTheButton) {
    OpenAtRest();
    const auto drawn = DrawnLines();
    ASSERT_EQ(drawn.size(), 2u) << "the title and its shadow";
    EXPECT_EQ(drawn[1].text, u"Waiting");
}

}  // namespace
}  // namespace windowtest
