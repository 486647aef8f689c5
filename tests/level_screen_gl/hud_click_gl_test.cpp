// The bars over the farm in the real program, with pushed input: a press on any drawn
// piece of the HUD bar (its ends, the clock plank and its dial, a customer's plank and
// portrait, the box of waiting customers) or of the tool bar (its backdrop, the seeds
// button, the open seed menu) sends the heroine nowhere; the box keeps its own click,
// which opens the customer list; the field right under the bar still takes a press.
// Escape over the options opened from the pause menu closes the options only.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "campaign/hud_ends.h"
#include "dize/objects/objects.h"
#include "dize/player.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/options_window.h"
#include "level_on_screen.h"
#include "studio/picture_slots.h"

namespace starttest {
namespace {

// The program's private X server is registered once, in level_screen_gl_test.cpp.

class BarsOnScreen : public LevelOnScreen {
protected:
    void Move(int x, int y) {
        plat::MoveMouse(x, y);
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
    }
    // A press and its release at the point, with the pointer resting there first.
    void PressAt(std::pair<int, int> at) {
        Move(at.first, at.second);
        Frames(2);
        auto& in = *plat::Platform().input;
        in.PushEvent(plat::Event{plat::EventId::MouseDown, 1, at.first, at.second});
        Frame();
        in.PushEvent(plat::Event{plat::EventId::MouseUp, 1, at.first, at.second});
        Frames(3);
    }
    static int Half(QMImageRef TImages::*slot, bool width) {
        const QMImageRef picture = ImageSlot(slot);
        if (!picture || !picture->image) return 0;
        return (width ? picture->image->w : picture->image->h) / 2;
    }
    static QMQueue& Queue() { return *gameplay->farmplay->player->queue; }
    static void EmptyQueue() {
        while (!Queue().items.empty()) Queue().DeleteItemNo(0);
    }
    // The bar of five customers (three planks and the box of the next two) at rest.
    void FiveCustomersAtRest() {
        SetLevel(5);
        gameGUI->UpdateHudDropPosition();
        Move(5, 700);
        ASSERT_TRUE(FramesUntil(
            [] {
                if (gameGUI->HudCurrentPositionX != 0 || !gameGUI->HudBounced) return false;
                for (const auto& c :
                     *currentProfile->savedata->savegame->LevelProgress->CustomerLeft)
                    if (c->Position >= 1 && c->X != c->GotoX) return false;
                return gameGUI->HudLeft->X == gameGUI->HudLeft->GotoX &&
                       gameGUI->HudNext->X == gameGUI->HudNext->GotoX;
            },
            900));
        Frames(5);
    }
};

struct Spot {
    std::string name;
    std::pair<int, int> at;
};

TEST_F(BarsOnScreen, APressOnAnyPieceOfTheBarsSendsTheHeroineNowhere) {
    ToTitle();
    EnterLevel(2);  // expert: the level has a clock
    FiveCustomersAtRest();
    if (HasFatalFailure()) return;
    const auto farm = gameplay->farmplay;
    const auto& customers = *currentProfile->savedata->savegame->LevelProgress->CustomerLeft;
    const int plankY = Half(&TImages::fieldPlank, false);  // the planks hang from the top edge
    const int left = static_cast<int>(gameGUI->HudLeft->X);
    const int leftW = 2 * Half(&TImages::fieldLeft, true);
    const int clockW = 2 * Half(&TImages::fieldClock, true);
    const int plankW = 2 * Half(&TImages::fieldPlank, true);
    const int next = static_cast<int>(gameGUI->HudNext->X) + Half(&TImages::fieldNext, true);
    std::vector<Spot> spots = {
        {"the left end", {left + leftW / 2, plankY + 10}},
        {"the clock plank", {left + leftW + clockW / 2, plankY + 20}},
        // The dial hangs over the left end and the clock plank, below its top rows.
        {"the clock's dial", {left + leftW + clockW / 2 + 7 - 17 - 70, 28}},
        // Below the hover band at the top, where the box itself takes no click.
        {"the box of waiting customers", {next, 2 * plankY - 10}},
        {"the right end",
         {static_cast<int>(gameGUI->HudRight->X) + Half(&TImages::fieldRight, true), plankY}},
    };
    int plank = 0;
    for (const auto& customer : customers) {
        if (++plank > 3) break;
        const int centre = static_cast<int>(customer->X) + plankW / 2;
        spots.push_back({"plank " + std::to_string(plank), {centre + 40, plankY + 15}});
        // The portrait stands at the plank's left, lower than the plank reaches.
        spots.push_back({"portrait " + std::to_string(plank), {centre - 68, plankY + 20}});
    }
    spots.push_back({"the tool bar's backdrop", {600, 700}});
    // Last: the press opens the seed menu.
    spots.push_back({"the seeds button's top",
                     {static_cast<int>(gameGUI->btnCrops->x) + 30,
                      static_cast<int>(gameGUI->btnCrops->y) + 4}});
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.name + " at (" + std::to_string(spot.at.first) + ", " +
                     std::to_string(spot.at.second) + ")");
        EmptyQueue();
        PressAt(spot.at);
        EXPECT_TRUE(Queue().items.empty()) << "the press reached the field under the bar";
        EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    }

    // A well standing under plank 2 neither lights up through the plank nor takes the
    // press there; its part below the bar is the field's.
    const int under = static_cast<int>(customers.ValueAtIndex(1)->X) + plankW / 2 + 40;
    const TMapObjectRef well =
        farm->map->AddObject(TMapObject::objTypeWell, (under - 5) / TFarmplay::kTileWidth, 0, 0);
    ASSERT_TRUE(well);
    farm->map->mapCount += 1;
    farm->map->UpdateMapLayout(1);
    Move(under, plankY);
    Frames(3);
    EXPECT_TRUE(farm->highlightedObject != well) << "the well lights up through the plank";
    EmptyQueue();
    PressAt({under, plankY});
    EXPECT_TRUE(Queue().items.empty()) << "the press on the plank reached the well";
    Move(under, 2 * plankY + 4);
    Frames(3);
    EXPECT_TRUE(farm->highlightedObject == well) << "below the bar the well is the field's";

    // The seed menu opened by the button: its panel between the bags and its edge are
    // the tool bar too.
    Frames(80);
    ASSERT_EQ(gameGUI->showCropsMenu, 1);
    for (const Spot& spot :
         {Spot{"the seed menu's panel", {1016, 500}}, Spot{"the seed menu's edge", {960, 690}}}) {
        SCOPED_TRACE(spot.name);
        EmptyQueue();
        PressAt(spot.at);
        EXPECT_TRUE(Queue().items.empty()) << "the press reached the field under the menu";
        EXPECT_EQ(farm->player->isShowingPlantPointer, 0) << "no bag was taken";
    }
    gameGUI->CloseCropsMenu(0, 1);
    Frames(80);

    // The field right under the bar is the field: a press there sends her.
    EmptyQueue();
    PressAt({next, 2 * plankY + 40});
    EXPECT_EQ(Queue().items.size(), 1u) << "the field under the bar takes a press";

    // The box's own click (its hover band) opens the customer list and queues nothing.
    EmptyQueue();
    PressAt({next, 20});
    EXPECT_TRUE(Queue().items.empty());
    EXPECT_TRUE(
        FramesUntil([&] { return farm->dizeState == TFarmplay::dizeStateCustomerListWindow; }, 60));
}

TEST_F(BarsOnScreen, APressOnTheFreeModeCalendarSendsTheHeroineNowhere) {
    ToTitle();
    EnterLevel(3);
    const auto farm = gameplay->farmplay;
    // The free mode's greeting first.
    ASSERT_TRUE(
        FramesUntil([&] { return farm->dizeState == TFarmplay::dizeStateShowingMessage; }, 400));
    Frames(100);
    Key(13);
    ASSERT_TRUE(FramesUntil([&] { return farm->dizeState == TFarmplay::dizeStatePlaying; }, 200));
    ASSERT_TRUE(FramesUntil([] { return gameGUI->HudBounced == 1; }, 600));
    Frames(100);
    // The free-mode bar: the left end, then the calendar plank, centred on the screen
    // (no order running, so no goods between it and the right end).
    const int width = 2 * (Half(&TImages::fieldLeft, true) + Half(&TImages::fieldClock, true) +
                           Half(&TImages::fieldRight, true));
    const int barLeft = (1024 - width) / 2;
    const int plankY = Half(&TImages::fieldPlank, false);
    for (const Spot& spot :
         {Spot{"the left end", {barLeft + 10, plankY + 10}},
          Spot{"the calendar", {barLeft + 2 * Half(&TImages::fieldLeft, true) + 40, plankY + 20}},
          Spot{"the right end", {barLeft + width - 10, plankY + 10}}}) {
        SCOPED_TRACE(spot.name);
        EmptyQueue();
        PressAt(spot.at);
        EXPECT_TRUE(Queue().items.empty()) << "the press reached the field under the bar";
    }
    EmptyQueue();
    PressAt({512, 2 * plankY + 40});
    EXPECT_EQ(Queue().items.size(), 1u) << "the field under the bar takes a press";
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
}

// Pause menu, its options, Escape: the options close and the pause menu stays; a second
// Escape then closes the pause menu.
TEST_F(BarsOnScreen, EscapeClosesTheOptionsOverThePauseMenuFirst) {
    ToTitle();
    EnterLevel(1);
    Key(27);
    Frames(40);
    ASSERT_EQ(gameGUI->gameMenu->Active, 1);
    ClickOn(gameGUI->gameMenu->Buttons(), u"smalloptions");
    ASSERT_TRUE(
        FramesUntil([] { return OptionsWindow->Active == 1 && OptionsWindow->Fade == 1; }, 100));
    Key(27);
    ASSERT_TRUE(FramesUntil([] { return OptionsWindow->Active == 0; }, 100))
        << "Escape closes the options";
    Frames(40);
    EXPECT_EQ(gameGUI->gameMenu->Active, 1) << "the pause menu under them stays";
    EXPECT_EQ(gameGUI->gameMenu->Selected, 0);
    Key(27);
    EXPECT_TRUE(FramesUntil([] { return gameGUI->gameMenu->Active == 0; }, 100))
        << "the next Escape closes the pause menu";
}

}  // namespace
}  // namespace starttest
