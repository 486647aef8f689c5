// Presses in the real program's loop under Xvfb, with pushed input. A press that opens a
// window, held down and dragged over the window's own controls, does nothing inside it;
// a fresh press after it does. A quick tap on the farm (press and release drained in one
// tick) queues its target once, as a long press does.
// A press on any drawn piece of the HUD bar (its ends, the clock plank and its dial, a
// customer's plank and portrait, the box of waiting customers) or of the tool bar (its
// backdrop, the seeds button, the open seed menu) sends the heroine nowhere and lights
// nothing beneath; the box keeps its own click; the field right under the bar still
// takes a press. Escape over the options opened from the pause menu closes them only.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "campaign/customer.h"
#include "campaign/customer_list_window.h"
#include "campaign/dize_shop.h"
#include "campaign/game_menu.h"
#include "campaign/hud_ends.h"
#include "campaign/level_progress.h"
#include "dize/game_progress.h"
#include "dize/objects/objects.h"
#include "dize/player.h"
#include "framework/widgets/studio_mouse.h"
#include "frontend/options_window.h"
#include "level_on_screen.h"
#include "studio/picture_slots.h"

namespace starttest {
namespace {

// The program's private X server is registered once, in level_screen_gl_test.cpp.

class HeldPress : public LevelOnScreen {
protected:
    // The pointer (and the system cursor, its source on the real display) at (x, y).
    void Move(int x, int y) {
        plat::MoveMouse(x, y);
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseMove, 0, x, y});
    }
    void Down(int x, int y) {
        Move(x, y);
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseDown, 1, x, y});
    }
    void Up(int x, int y) {
        plat::Platform().input->PushEvent(plat::Event{plat::EventId::MouseUp, 1, x, y});
    }
    static std::pair<int, int> Middle(const TButtonRef& b) {
        if (!b) {
            ADD_FAILURE() << "no such button";
            return {-1, -1};
        }
        return {static_cast<int>(b->x + b->offx) + b->w / 2,
                static_cast<int>(b->y + b->offy) + b->h / 2};
    }
    static std::pair<int, int> Middle(const QMSliderRef& s) {
        return {static_cast<int>(s->x) + s->w / 2, static_cast<int>(s->y) + s->h / 2};
    }
    // A fresh press and release in one tick at a control that the held press passed over.
    void Tap(std::pair<int, int> at) {
        Down(at.first, at.second);
        Up(at.first, at.second);
        Frames(3);
    }
    static TButtonRef Button(const TMenuRef& menu, const char16_t* name) {
        return menu ? menu->FindButton(name) : nullptr;
    }

    // One window opened by a press: the press goes down at `at` and stays down; the
    // window must be open after `settle` frames; the held pointer then moves onto each
    // of `targets` (the window's own controls) and rests there; `unchanged` must still
    // hold, and the window must still be open, before the button is let go.
    struct Opening {
        std::string name;
        std::function<std::pair<int, int>()> at;
        std::function<bool()> open;
        std::function<std::vector<std::pair<int, int>>()> targets;
        std::function<bool()> unchanged;
        int settle = 20;
    };
    void PressAndHold(const Opening& w) {
        SCOPED_TRACE(w.name);
        const auto [ox, oy] = w.at();
        Down(ox, oy);
        Frames(w.settle);
        ASSERT_TRUE(w.open()) << "the press opened the window";
        EXPECT_TRUE(w.unchanged()) << "right under the pointer";
        for (const auto& [tx, ty] : w.targets()) {
            Move(tx, ty);
            Frames(20);
            EXPECT_TRUE(w.unchanged()) << "held over (" << tx << ", " << ty << ")";
            EXPECT_TRUE(w.open()) << "held over (" << tx << ", " << ty << ")";
        }
        Up(ox, oy);
        Frames(2);
        EXPECT_TRUE(w.unchanged()) << "let go";
    }

    // The three volumes as the game holds them.
    struct Volumes {
        int music, sound, speech;
        bool operator==(const Volumes&) const = default;
    };
    static Volumes NowVolumes() {
        return {Game->MusicVolume, Game->SoundVolume, Game->SpeechVolume};
    }
    static std::vector<std::pair<int, int>> Sliders() {
        const TOptionsWindow& o = *OptionsWindow;
        return {Middle(o.MusicSlider), Middle(o.SoundSlider), Middle(o.SpeechSlider),
                Middle(Button(o.Menu, u"OK"))};
    }
    // After the held press: a fresh press on the music slider's middle moves it (the
    // slider is alive), and OK closes the window.
    void FreshPressMovesTheMusicAndOKCloses() {
        const auto [mx, my] = Middle(OptionsWindow->MusicSlider);
        Down(mx, my);
        Frames(3);
        Up(mx, my);
        Frames(2);
        EXPECT_EQ(OptionsWindow->MusicSlider->Value, 50) << "a fresh press acts";
        const auto [kx, ky] = Middle(Button(OptionsWindow->Menu, u"OK"));
        Down(kx, ky);
        Frame();
        Up(kx, ky);
        Frames(80);
        EXPECT_EQ(OptionsWindow->Active, 0);
    }
};

TEST_F(HeldPress, APressThatOpensAWindowOnTheLevelDoesNothingInsideIt) {
    ToTitle();
    EnterLevel(1);
    const auto farm = gameplay->farmplay;
    TGameProgress& campaign = *TGameProgress::Running();
    campaign.Score = 5000;
    campaign.numCrops[2] = 4;
    // A well to be asked about.
    const TMapObjectRef well = farm->map->AddObject(TMapObject::objTypeWell, 25, 3, 0);
    ASSERT_TRUE(well);
    ++farm->map->mapCount;
    farm->map->UpdateMapLayout(1);
    const int wellX = static_cast<int>(29 * well->mx + 5) + 20;
    const int wellY = static_cast<int>(27 * well->my + 18) + 20;
    Game->MusicVolume = 80;
    Game->SoundVolume = 60;
    Game->SpeechVolume = 70;
    const Volumes volumes = NowVolumes();
    TDizeShop& shop = *gameplay->DizeShop;
    auto pauseMenu = [] { return gameGUI->gameMenu->Buttons(); };
    auto openPauseMenu = [&] {
        Move(5, 5);
        Key(27);
        Frames(50);
        ASSERT_EQ(gameGUI->gameMenu->Active, 1);
    };
    auto closePauseMenu = [&] {
        Key(27);
        Frames(50);
        ASSERT_EQ(gameGUI->gameMenu->Active, 0);
    };

    openPauseMenu();
    PressAndHold({"options from the pause menu",
                  [&] { return Middle(Button(pauseMenu(), u"smalloptions")); },
                  [] { return OptionsWindow->Active == 1; }, Sliders,
                  [&] { return NowVolumes() == volumes; }});
    FreshPressMovesTheMusicAndOKCloses();

    PressAndHold({"tips from the pause menu", [&] { return Middle(Button(pauseMenu(), u"tips")); },
                  [] { return TipsWindow->Active == 1; },
                  [] { return std::vector{Middle(TipsWindow->btnClose)}; },
                  [] { return TipsWindow->Active == 1; }});
    Tap(Middle(TipsWindow->btnClose));
    EXPECT_EQ(TipsWindow->Active, 0) << "a fresh press closes it";
    closePauseMenu();

    const int score = campaign.Score;
    PressAndHold({"the shop from the tool bar",
                  [] { return Middle(Button(gameGUI->MainMenu, u"shop")); },
                  [&] { return shop.active == 1; },
                  [&] {
                      return std::vector{Middle(Button(shop.MenuCrops, u"shoporange")),
                                         Middle(Button(shop.Menu, u"shopclose"))};
                  },
                  [&] { return campaign.Score == score && campaign.numCrops[2] == 4; }, 90});
    Tap(Middle(Button(shop.MenuCrops, u"shoporange")));
    EXPECT_EQ(campaign.numCrops[2], 15) << "a fresh press buys";
    Tap(Middle(Button(shop.Menu, u"shopclose")));
    ASSERT_EQ(shop.active, 0);

    // The remove question, opened by a press on the well in remove mode.
    Key(82);
    Frame();
    ASSERT_EQ(farm->dizeState, TFarmplay::dizeStateDeleteItem);
    const int paid = campaign.Score;
    auto asked = [&] { return farm->dizeState == TFarmplay::dizeStateAskDeleteItem; };
    PressAndHold({"the remove question from the farm",
                  [&] {
                      return std::pair{wellX, wellY};
                  },
                  asked,
                  [&] {
                      return std::vector{Middle(farm->btnYes), Middle(farm->btnNo)};
                  },
                  [&] { return asked() && farm->map->InStore(well) && campaign.Score == paid; }});
    Tap(Middle(farm->btnNo));
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_TRUE(farm->map->InStore(well));

    // Four more customers waiting: the HUD shows the box of the next ones, and a press on
    // it (taken through the studio mouse) opens the customer list, which falls in.
    TLevelProgress& level = *currentProfile->savedata->savegame->LevelProgress;
    for (int n = 0; n < 4; ++n) {
        auto customer = std::make_shared<TCustomer>();
        customer->CharacterImage = n + 3;
        auto milk = std::make_shared<TCustomerProduct>();
        milk->ContentType = 8;
        milk->Count = 2;
        customer->ProductList->AddLast(milk);
        level.CustomerLeft->AddLast(customer);
    }
    Frames(5);
    std::pair<int, int> nextBox{-1, -1};
    for (int x = 500; x < 1024 && nextBox.first < 0; x += 10) {
        for (int y = 4; y < 60 && nextBox.first < 0; y += 8) {
            Move(x, y);
            Frame();
            if (gameGUI->MouseOverNextCustomers) nextBox = {x, y};
        }
    }
    ASSERT_GE(nextBox.first, 0) << "the box of the next customers";
    const TMenuRef listMenu = gameplay->CustomerListWindow->Menu;
    PressAndHold({"the customer list from the HUD", [&] { return nextBox; },
                  [&] { return farm->dizeState == TFarmplay::dizeStateCustomerListWindow; },
                  [&] { return std::vector{Middle(Button(listMenu, u"ok"))}; },
                  [&] { return farm->dizeState == TFarmplay::dizeStateCustomerListWindow; }, 400});
    Tap(Middle(Button(listMenu, u"ok")));
    Frames(10);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
}

TEST_F(HeldPress, TheTitlesWindowsTakeNothingFromThePressThatOpensThem) {
    ToTitle();
    ASSERT_TRUE(FramesUntil(
        [] { return TitleScreen->MenuCurrentPositionY == TTitleScreen::MenuPositionY; }, 600));
    Game->MusicVolume = 80;
    const Volumes volumes = NowVolumes();
    PressAndHold({"options from the title",
                  [] {
                      return Middle(
                          Button(std::dynamic_pointer_cast<TMenu>(TitleScreen->Menu), u"options"));
                  },
                  [] { return OptionsWindow->Active == 1; }, Sliders,
                  [&] { return NowVolumes() == volumes; }});
    FreshPressMovesTheMusicAndOKCloses();

    // The player chooser: its list and its buttons (a question or a name prompt would
    // open on theirs).
    auto chooserAlone = [] {
        const auto& chooser = TitleScreen->PlayerManager;
        return chooser && chooser->Active && !chooser->DialogOK && !chooser->DialogYesNo &&
               !chooser->EnterName;
    };
    PressAndHold({"the player chooser from the title",
                  [] { return Middle(TitleScreen->btnChangePlayer); }, chooserAlone,
                  [] {
                      const auto& chooser = *TitleScreen->PlayerManager;
                      const TListBox& list = *chooser.ListBox;
                      std::vector<std::pair<int, int>> at{
                          {static_cast<int>(list.Box->X + list.Box->W / 2),
                           static_cast<int>(list.Box->Y) + list.LineHeight / 2}};
                      for (const char16_t* name : {u"OK", u"Create", u"Delete", u"Cancel"})
                          at.push_back(Middle(Button(chooser.Menu, name)));
                      return at;
                  },
                  [&] { return chooserAlone() && currentProfile->Name == u"Ada"; }});
    // A fresh press on Cancel closes it.
    const auto [cx, cy] = Middle(Button(TitleScreen->PlayerManager->Menu, u"Cancel"));
    Down(cx, cy);
    Up(cx, cy);
    Frames(30);
    EXPECT_FALSE(TitleScreen->PlayerManager && TitleScreen->PlayerManager->Active);
}

// A tap is a press and its release drained in one tick; a long press is held 120 ms.
TEST_F(HeldPress, ATapOnTheFarmQueuesItsTargetOnceAsALongPressDoes) {
    ToTitle();
    EnterLevel(1);
    const auto farm = gameplay->farmplay;
    QMQueue& queue = *farm->player->queue;
    const TMapObjectRef well = farm->map->AddObject(TMapObject::objTypeWell, 25, 3, 0);
    const TMapObjectRef crates = farm->map->AddObject(TMapObject::objTypeCrates, 20, 3, 0);
    ASSERT_TRUE(well && crates);
    farm->map->mapCount += 2;
    farm->map->UpdateMapLayout(1);
    auto middleOf = [](const TMapObjectRef& o) {
        return std::pair{static_cast<int>(29 * o->mx + 5) + 20,
                         static_cast<int>(27 * o->my + 18) + 20};
    };
    struct Target {
        const char* name;
        std::pair<int, int> at;
        TMapObjectRef object;  // none: the ground
    };
    const Target targets[] = {{"the ground", {300, 420}, nullptr},
                              {"the crates", middleOf(crates), crates},
                              {"the well", middleOf(well), well}};
    for (const int holdTicks : {0, 24}) {
        for (const Target& t : targets) {
            SCOPED_TRACE(std::string(t.name) + (holdTicks ? ", held 120 ms" : ", tapped"));
            while (!queue.items.empty()) queue.DeleteItemNo(0);
            const auto [x, y] = t.at;
            Move(x, y);
            Frames(2);
            ASSERT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
            Down(x, y);
            if (holdTicks) Frames(holdTicks);
            Up(x, y);
            Frames(3);
            ASSERT_EQ(queue.items.size(), 1u);
            const QMQueueItemRef item = queue.items.front();
            EXPECT_EQ(item->objectReference, t.object);
            if (!t.object) {
                EXPECT_EQ(std::pair(item->sx, item->sy), t.at);
            }
        }
    }
}

// The bars over the farm: a press on any drawn piece of the HUD bar or the tool bar sends
// the heroine nowhere; Escape over the options opened from the pause menu closes the
// options only.
class BarsOnScreen : public HeldPress {
protected:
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
