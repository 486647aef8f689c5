// The tutorial's steps on the starting farm of the first level, with the real play
// controller, tool bar, seed menu, shop and level-start window: what ends each step
// and when, the tool each step keeps on, the closing step's music, which pointer places
// each step lets a click through, and what each step points at.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "campaign/tutorial.h"
#include "dize/dize_map.h"
#include "dize/objects/crop_field.h"
#include "framework/fade.h"
#include "framework/widgets/studio_mouse.h"
#include "platform/io/bank.h"
#include "shop_fixture.h"
#include "studio/glow.h"

namespace shoptest {
namespace {

// 68 is the ASCII code of the letter D, the form in which KeyPress takes it here.
constexpr int KEY_D = 68;

// A 43-step script whose every step has a bubble.
std::string Script() {
    std::string s;
    // Steps count from 1 while the message list counts from 0: the line for step 3 becomes message
    // 2. The step rules below rely on this when they read ValueAtIndex(step - 1).
    for (int i = 1; i <= 43; ++i)
        s += "OBJECT=step" + std::to_string(i) + ",,10,20,Tutorial " + std::to_string(i) +
             ",20,0,0,1,2,,end\n";
    return s;
}

// Copies the bytes through iterators, so zero bytes inside the string survive. The restored-game
// test needs that, as three of its four bytes are zero.
plat::Ref<plat::Stream> StreamOf(const std::string& bytes) {
    return plat::OpenBankStream(
        plat::New<plat::Bank>(std::vector<uint8_t>(bytes.begin(), bytes.end())));
}

// The tutorial that notes the pointers it draws instead of drawing them.
class NotingTutorial : public TTutorial {
public:
    std::vector<std::string> drawn;
    int gateQuestions = 0;
    int DrawArrowAnimation(const std::shared_ptr<QMImage>&, float x, float y,
                           int direction) override {
        // Coordinates are cut to whole numbers. A direction other than 2 leaves " up?" in the
        // text, so an arrow turned the wrong way fails the comparison with the expected table.
        drawn.push_back("arrow " + std::to_string(int(x)) + "," + std::to_string(int(y)) +
                        (direction == 2 ? "" : " up?"));
        return 0;
    }
    int CheckMouseClick() override {
        // Counts the question before passing it on, so a test can prove that a caller did not ask
        // at all, which the answer alone would not show.
        ++gateQuestions;
        return TTutorial::CheckMouseClick();
    }
};

// A glow that notes each picture drawn through it.
class NotingGlow : public QMGlow {
public:
    int starts = 0;
    // The base method is not called, so nothing is rendered; the count is what
    // EachStepPointsWhereItsClickGoes reports as "outline".
    int Process1_StartGlow() override {
        ++starts;
        return 0;
    }
    int Process2_EndGlow() override { return 0; }
};

class TutorialPlayTest : public ShopTest {
public:
    void SetUp() override {
        // The base fixture has to come first: the lines below work on the farm, heroine and game
        // that it leaves ready.
        ShopTest::SetUp();
        ButtonPictures("skiptutorial", 80, 30);
        // As the game's start-up does: D is the tool bar's.
        Game->IgnoreFrameworkKeys = 1;
        tutorial = std::make_shared<NotingTutorial>();
        tutorial->ReadScript(*StreamOf(Script()));
        // The game's own code asks the global Tutorial, so it must be this same object for the
        // gate counts and step changes to be seen here.
        Tutorial = tutorial;
        realFarm->map->Init();
        realFarm->container->Init();
        heroine->isShowingPlantPointer = 0;
        running->CustomerLeft->Clear();
        // The customer starts with 4 of product 1 wanted. Step 6 ends at 3, so it is not already
        // fulfilled by the set-up.
        AddCustomer(1, {{1, 4}, {2, 3}});
        realFarm->dizeState = TFarmplay::dizeStatePlaying;
    }
    // Makes step n current, from its beginning.
    void Step(int n) {
        // NextBubble moves on by one and starts that step afresh, so the index is first put one
        // below the wanted step. Setting the index to n directly would leave the previous step's
        // bubble and waits in place.
        tutorial->CurrentMessageIndex = n - 1;
        tutorial->NextBubble();
        ASSERT_EQ(tutorial->CurrentMessageIndex, n);
    }
    // Runs the step rule tick by tick; the ticks until the step changed, -1 if it did not
    // within the bound.
    int TicksUntilNextStep(int most) {
        const int step = tutorial->CurrentMessageIndex;
        for (int t = 1; t <= most; ++t) {
            tutorial->LogicMessage();
            if (tutorial->CurrentMessageIndex != step) return t;
        }
        return -1;
    }
    void Slot(int i, int contents, int contents2) {
        TItem& item = *realFarm->container->items[size_t(i)];
        item.contents = contents;
        item.contents2 = contents2;
        item.itemState = TItem::itemStateInContainer;
    }
    // Replaces all customers by one who wants this many of product 1. A negative number leaves
    // nobody waiting, which is what step 37 needs; 0 still leaves a customer who wants product 2.
    void Flowers(int wanted) {
        running->CustomerLeft->Clear();
        if (wanted >= 0) AddCustomer(1, {{1, wanted}, {2, 3}});
    }
    std::shared_ptr<TSoil> Field(int c, int r) {
        return std::dynamic_pointer_cast<TSoil>(realFarm->map->GetObjectAtMapPosition(c, r, -1));
    }
    void Undug(int c, int r) {
        if (auto f = Field(c, r)) realFarm->map->RemoveObject(f);
    }
    void OrangeSeeds(int n) { Campaign().numCrops[2] = n; }
    // A field dug on the tile, sown with the plant.
    void Dug(int c, int r, int plant) {
        if (!Field(c, r)) realFarm->map->AddObject(TMapObject::objTypeSoil, c, r, 0);
        Field(c, r)->plant = plant;
    }
    // The pointer at a screen point, over a farm tile.
    void Pointer(int x, int y, int column, int row) {
        kmouse->x = x;
        kmouse->y = y;
        realFarm->mouseMapX = column;
        realFarm->mouseMapY = row;
    }
    // Tiles are 29 by 27 pixels with the grid's corner at 5,18, and 14,13 leads to the middle of
    // one. Tile 19,16 gives x = 5 + 551 + 14 = 570 and y = 18 + 432 + 13 = 463.
    void PointerOnTile(int c, int r) { Pointer(5 + 29 * c + 14, 18 + 27 * r + 13, c, r); }
    void PointerOn(const TButtonRef& b) {
        ASSERT_TRUE(b);
        // The farm tile is set to 33,24, which no step takes as a target, so a click passing here
        // passed because of the button.
        Pointer(int(b->x) + b->w / 2, int(b->y) + b->h / 2, 33, 24);
    }
    std::shared_ptr<NotingTutorial> tutorial;
};

// Per action step: its minimum wait, its delay (-1 at once) and what makes its
// condition hold or fail.
struct ActionCase {
    int step;
    int waitMs;
    int delayMs;
    // Called with true to make the step's condition hold and with false to make it fail. It must
    // set the state fully both ways, since rows run one after another on the same farm.
    std::function<void(TutorialPlayTest&, bool)> set;
};

class TutorialStepRules : public TutorialPlayTest {
public:
    void SetCrops(bool open) { gameGUI->showCropsMenu = open ? 1 : 0; }
    void SetState(int s) { realFarm->dizeState = s; }
    void SetPlant(int p) { heroine->isShowingPlantPointer = p; }
    void SetDig(int d) { heroine->isShowingDigPointer = d; }
    void SetSlotsFull(bool full) {
        // The failing case leaves two of the three slots filled, so a step that is content with
        // fewer than three is caught.
        for (int i = 0; i < 3; ++i) Slot(i, TItem::contentsBox, 0);
        if (!full) Slot(2, TItem::contentsNone, 0);
    }
    void SetSlotHolds(int slot, int product, bool holds) {
        // When it should fail, the product lies in the two other slots instead of nowhere. For
        // slot 1 and false, slots 0 and 2 carry it, so a step that looks at the wrong slot ends
        // too early and is found.
        for (int i = 0; i < 3; ++i) Slot(i, TItem::contentsBox, holds == (i == slot) ? product : 0);
    }
    void Test(const ActionCase& c);
};

void TutorialStepRules::Test(const ActionCase& c) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    // A tick is 5 ms, and a wait of 0 still takes one tick. Step 15 has wait 0 and delay 500 ms,
    // so it ends after 1 + 100 = 101 ticks.
    const int wait = std::max(c.waitMs / 5, 1);
    // A delay of 0 costs one tick, whereas -1 costs none: step 27 ends at 100 + 1 = 101, step 37
    // at exactly 400.
    const int delay = c.delayMs < 0 ? 0 : std::max(c.delayMs / 5, 1);
    // Holding from the start: the minimum wait first, then the delay.
    c.set(*this, true);
    Step(c.step);
    // The tick that finishes the wait also sees the condition, so no tick is added between them:
    // step 3 takes 1000 + 100 = 1100. The bound of 5000 is far above the longest row.
    EXPECT_EQ(TicksUntilNextStep(5000), wait + delay);
    // Failing: the step waits on; once it holds, it ends after the delay.
    c.set(*this, false);
    Step(c.step);
    // 600 ticks beyond the minimum wait exceed the longest delay of 100, so a step that ignored
    // its condition would have ended by now.
    EXPECT_EQ(TicksUntilNextStep(wait + 600), -1);
    EXPECT_FALSE(tutorial->CurrentMessage->Bubble->BeganFadingOut);
    c.set(*this, true);
    // One tick notices the condition and the delay follows, hence the + 1. The minimum wait has
    // already passed and is not served again.
    EXPECT_EQ(TicksUntilNextStep(delay + 5), delay + 1);
    // Fading unless the step moves on at once.
    EXPECT_EQ(tutorial->Messages->ValueAtIndex(c.step - 1)->Bubble->BeganFadingOut,
              c.delayMs < 0 ? 0 : 1);
}

TEST_F(TutorialStepRules, EveryActionStepWaitsItsTimeThenItsCondition) {
    using T = TutorialStepRules;
    auto state = [](int yes, int no) {
        return [=](TutorialPlayTest& t, bool h) { static_cast<T&>(t).SetState(h ? yes : no); };
    };
    auto crops = [](bool openHolds) {
        return [=](TutorialPlayTest& t, bool h) { static_cast<T&>(t).SetCrops(h == openHolds); };
    };
    auto plant = [](int p) {
        // 3 - p swaps plants 1 and 2, so the failing case has the wrong plant in hand and not
        // merely an empty hand. The sown rows below do the same with the field.
        return [=](TutorialPlayTest& t, bool h) { static_cast<T&>(t).SetPlant(h ? p : 3 - p); };
    };
    auto dig = [](bool onHolds) {
        return [=](TutorialPlayTest& t, bool h) { static_cast<T&>(t).SetDig(h == onHolds); };
    };
    auto full = [](TutorialPlayTest& t, bool h) { static_cast<T&>(t).SetSlotsFull(h); };
    auto slot = [](int i, int product) {
        return [=](TutorialPlayTest& t, bool h) { static_cast<T&>(t).SetSlotHolds(i, product, h); };
    };
    auto sown = [](int c, int plant) {
        return [=](TutorialPlayTest& t, bool h) { t.Dug(c, 11, h ? plant : 3 - plant); };
    };
    auto dug = [](int c) {
        return [=](TutorialPlayTest& t, bool h) {
            if (h) {
                t.Dug(c, 11, 0);
            } else {
                t.Undug(c, 11);
            }
        };
    };
    // Each row gives step, wait in ms, delay in ms and the condition. Failing values sit next to
    // the limit where there is one: 14 seeds against 15 in step 26, 1 flower still wanted against
    // 0 in step 18.
    const ActionCase cases[] = {
        {1, 1000, 500, state(0, 3)},
        {3, 5000, 500,
         [](TutorialPlayTest& t, bool h) {
             t.Slot(0, h ? TItem::contentsBox : TItem::contentsNone, 0);
         }},
        {5, 2000, 500,
         [](TutorialPlayTest& t, bool h) {
             t.Slot(1, TItem::contentsBox, h ? TItem::contents2Flower : 0);
         }},
        {6, 5000, 500, [](TutorialPlayTest& t, bool h) { t.Flowers(h ? 3 : 4); }},
        {9, 2000, 500, crops(true)},
        {10, 1000, 500, plant(1)},
        {11, 1000, 500, sown(9, 1)},
        {12, 500, 500, sown(11, 1)},
        {13, 1000, 500, crops(false)},
        {14, 3000, 500, full},
        {15, 0, 500, slot(0, TItem::contents2Flower)},
        {16, 0, 500, slot(1, TItem::contents2Flower)},
        {17, 0, 500, slot(2, TItem::contents2Flower)},
        {18, 3000, 500, [](TutorialPlayTest& t, bool h) { t.Flowers(h ? 0 : 1); }},
        {20, 2000, 500, dig(true)},
        {21, 500, 500, dug(1)},
        {22, 500, 500, dug(3)},
        {23, 500, 500, dug(5)},
        {24, 1000, 500, dig(false)},
        {25, 3000, 500, state(2, 0)},
        {26, 1000, 500, [](TutorialPlayTest& t, bool h) { t.OrangeSeeds(h ? 15 : 14); }},
        {27, 500, 0, state(0, 2)},
        {28, 1000, 500, plant(2)},
        {29, 1000, 500, sown(1, 2)},
        {30, 500, 500, sown(3, 2)},
        {31, 500, 500, sown(5, 2)},
        {32, 1000, 500, crops(false)},
        {33, 3000, 500, full},
        {34, 0, 500, slot(0, TItem::contents2Orange)},
        {35, 0, 500, slot(1, TItem::contents2Orange)},
        {36, 0, 500, slot(2, TItem::contents2Orange)},
        {37, 2000, -1, [](TutorialPlayTest& t, bool h) { t.Flowers(h ? -1 : 1); }},
        {38, 2000, 0, state(0, 3)},
    };
    for (const ActionCase& c : cases) {
        // The tool-keeping steps switch their own tool on: the next rows start clean.
        heroine->isShowingDigPointer = 0;
        heroine->isShowingPlantPointer = 0;
        realFarm->dizeState = 0;
        Test(c);
    }
}

TEST_F(TutorialPlayTest, TimedStepsShowTheirTimeThenFadeAndTheStepsBetweenAreNone) {
    // Per step, the time shown and then the time fading, both in ms. Step 2 is shown for 6000 / 5
    // = 1200 ticks and fades for 200, so it lasts 1400.
    const std::map<int, std::pair<int, int>> timed = {
        {2, {6000, 1000}},   {4, {10000, 1000}}, {7, {2000, 1000}},  {8, {7000, 1000}},
        {19, {11000, 1000}}, {39, {4000, 1000}}, {40, {2000, 1000}}, {41, {12000, 1000}},
        {42, {7000, 1000}},  {43, {2000, 0}}};
    for (const auto& [step, times] : timed) {
        SCOPED_TRACE(step);
        Step(step);
        const int display = times.first / 5;
        const int fade = std::max(times.second / 5, 1);
        // Stops one tick short of the display time, so that the single LogicMessage call below is
        // exactly the one that starts the fade.
        EXPECT_EQ(TicksUntilNextStep(display - 1), -1);
        EXPECT_EQ(tutorial->DrawMessage, 1);
        tutorial->LogicMessage();
        // The fade phase: the bubble fades and the pointers hide.
        if (step != 43) {
            EXPECT_EQ(tutorial->DrawMessage, 0);
            EXPECT_EQ(tutorial->CurrentMessage->Bubble->BeganFadingOut, 1);
        }
        // Step 43 has no fade time but still needs one more tick, which makes 400 + 1 = 401 in
        // all.
        EXPECT_EQ(TicksUntilNextStep(fade + 5), fade);
        EXPECT_EQ(tutorial->DrawMessage, 1);
    }
    // A step number outside the script's steps does nothing.
    for (int step : {0, 44, 1000}) {
        // The index is set directly because there is no message to start for these numbers. No
        // timer may be created for them either.
        tutorial->CurrentMessageIndex = step;
        tutorial->LogicMessage();
        EXPECT_EQ(tutorial->CurrentMessageIndex, step);
        EXPECT_FALSE(tutorial->MessageAnimation);
        EXPECT_FALSE(tutorial->WaitCheckAnimation);
    }
}

TEST_F(TutorialPlayTest, TheCrateLandingLateOrEarlyInStepThree) {
    // A crate landing at tick 1440, after the 1000-tick wait, is seen in that same tick and the
    // delay of 100 leads to 1540. Landing at 400 it has to sit out the wait, so the step ends at
    // 1000 + 100 = 1100.
    for (const auto& [landsAtTick, nextAtTick] : {std::pair{1440, 1540}, {400, 1100}}) {
        Slot(0, TItem::contentsNone, 0);
        Step(3);
        int t = 1;
        for (; t < 3000 && tutorial->CurrentMessageIndex == 3; ++t) {
            if (t == landsAtTick) Slot(0, TItem::contentsBox, 0);
            tutorial->LogicMessage();
        }
        // The loop raises t once more after the tick that ended the step, hence t - 1.
        EXPECT_EQ(t - 1, nextAtTick) << landsAtTick;
    }
}

TEST_F(TutorialPlayTest, ADelayStillRunningWhenTheStepIsChangedFromOutsideEndsNothing) {
    Slot(0, TItem::contentsBox, 0);
    Step(3);
    // The condition is met at tick 1000, so tick 1001 is inside the 100-tick delay, which the next
    // line confirms.
    TicksUntilNextStep(1001);
    ASSERT_TRUE(tutorial->FinishedActionAnimation);
    // Restored at step 5, whose flowers are not in the bar.
    tutorial->Load(StreamOf(std::string("\x04\0\0\0", 4)));
    ASSERT_EQ(tutorial->CurrentMessageIndex, 5);
    // Had the delay of step 3 survived the load, it would have ended step 5 within about 100
    // ticks. The bound also covers step 5's own wait of 400 ticks plus its delay.
    EXPECT_EQ(TicksUntilNextStep(1000), -1);
    Step(3);
    TicksUntilNextStep(1001);
    realFarm->dizeState = TFarmplay::dizeStateBeforeLevel;
    tutorial->Init(1);
    // 300 ticks is when step 1 would end if its condition held (200 + 100), so staying put shows
    // that neither the old delay nor the wait alone ends it.
    EXPECT_EQ(TicksUntilNextStep(300), -1) << "step 1 waits for the start window";
}

TEST_F(TutorialPlayTest, TheTaughtToolStaysOnAlsoWhileTheDelayRuns) {
    // Flower sowing in step 11: switched off, it comes back and the shop closes.
    Step(11);
    Open();
    ASSERT_EQ(realFarm->dizeState, TFarmplay::dizeStateShop);
    heroine->isShowingPlantPointer = 0;
    tutorial->LogicMessage();
    EXPECT_EQ(heroine->isShowingPlantPointer, 1);
    EXPECT_NE(realFarm->dizeState, TFarmplay::dizeStateShop);
    Dug(9, 11, 1);
    // With the one tick already run this makes 201, just past the 200-tick minimum wait of step
    // 11. The field is sown, so the delay has begun but has 99 or so ticks left.
    TicksUntilNextStep(200);
    ASSERT_TRUE(tutorial->FinishedActionAnimation);
    heroine->isShowingPlantPointer = 2;
    tutorial->LogicMessage();
    EXPECT_EQ(heroine->isShowingPlantPointer, 1) << "during the delay";
    // Orange sowing in steps 29 to 31.
    Step(30);
    heroine->isShowingPlantPointer = 1;
    tutorial->LogicMessage();
    EXPECT_EQ(heroine->isShowingPlantPointer, 2);
    // The shovel in step 22: everything that replaced it ends.
    Step(22);
    heroine->turnedOff.clear();
    heroine->isShowingDigPointer = 0;
    tutorial->LogicMessage();
    EXPECT_EQ(heroine->isShowingDigPointer, 1);
    // The fixture's heroine logs what was switched off; the comparison covers the order too, and
    // shows that the other three tools are ended, not just hidden by the shovel.
    EXPECT_EQ(heroine->turnedOff, (std::vector<std::string>{"sow", "delete", "spell"}));
    // A step that does not teach a tool leaves it off.
    Step(24);
    heroine->isShowingDigPointer = 0;
    tutorial->LogicMessage();
    EXPECT_EQ(heroine->isShowingDigPointer, 0);
}

TEST_F(TutorialPlayTest, TheClosingStepBringsTheMusicBack) {
    Game->MusicVolume = 80;
    // -1 stands for no volume being kept. Clearing it lets Init take the 80 set above as the one
    // to return to, while the music drops to 26.
    tutorial->OldMusicVolume = -1;
    tutorial->Init(1);
    ASSERT_EQ(Game->MusicVolume, 26);
    Step(43);
    std::vector<int> heard;
    while (tutorial->CurrentMessageIndex == 43) {
        tutorial->LogicMessage();
        // Noted after each tick, so the last entry is the volume on the tick that ended the step.
        heard.push_back(Game->MusicVolume);
    }
    // 400 ticks of display and the one closing tick. The volume climbs without a step back during
    // them and reaches the kept 80 on the last one, not before.
    ASSERT_EQ(heard.size(), 401u);
    EXPECT_EQ(heard.front(), 26);
    EXPECT_TRUE(std::is_sorted(heard.begin(), heard.end()));
    EXPECT_LT(heard[heard.size() - 2], 80);
    EXPECT_EQ(heard.back(), 80);
    // The kept volume is given up once restored. Otherwise the second run of step 43 would pull
    // the music back to 80 instead of leaving it at 33.
    EXPECT_EQ(tutorial->OldMusicVolume, -1);
    // Without a lowered volume the music is left as it is.
    Game->MusicVolume = 33;
    Step(43);
    while (tutorial->CurrentMessageIndex == 43) tutorial->LogicMessage();
    EXPECT_EQ(Game->MusicVolume, 33);
}

TEST_F(TutorialPlayTest, NoWaitRunsWhileThePauseMenuIsOpenOrTheFarmIsElsewhere) {
    Step(2);
    realFarm->dizeState = TFarmplay::dizeStateShowingMessage;
    Frames(1300);
    EXPECT_EQ(tutorial->CurrentMessageIndex, 2);
    // The wait was not even created, so no time is credited to the step for when the farm returns
    // to play.
    EXPECT_FALSE(tutorial->MessageAnimation);
    realFarm->dizeState = TFarmplay::dizeStatePlaying;
    gameGUI->gameMenu->Show();
    Frames(1300);
    EXPECT_EQ(tutorial->CurrentMessageIndex, 2);
    gameGUI->gameMenu->Hide();
    // Slightly above the 1200 + 200 = 1400 ticks that step 2 needs in full.
    Frames(1450);
    EXPECT_EQ(tutorial->CurrentMessageIndex, 3);
}

// Where the pointer may lie in the probes of the gate's table.
enum Probe {
    Crates,
    Flowered,
    Field9,
    Field11,
    Barn,
    Dig1,
    Dig3,
    Dig5,
    Ground,
    Crops,
    Flower,
    Orange,
    Shovel,
    ShopButton,
    ShopOrange,
    ShopClose,
    Start,
    kProbes
};
const char* const kProbeNames[] = {"crates", "7,11", "9,11",       "11,11",     "barn",   "dig1",
                                   "dig3",   "dig5", "ground",     "crops",     "flower", "orange",
                                   "shovel", "shop", "shoporange", "shopclose", "start"};

TEST_F(TutorialPlayTest, EachStepLetsThroughOnlyItsTargets) {
    // The three new fields dug and sown, the seed menu open, the shop and the
    // level-start window up, so every button of the table is there.
    for (int c : {1, 3, 5}) Dug(c, 11, 2);
    gameplay->RoundStartWindow->Show();
    gameplay->RoundStartWindow->active = 1;
    auto button = [&](Probe p) -> TButtonRef {
        switch (p) {
            case Crops:
                return gameGUI->btnCrops;
            case Flower:
                return gameGUI->cropsMenu->FindButton(u"btnFlower");
            case Orange:
                return gameGUI->cropsMenu->FindButton(u"btnOrange");
            case Shovel:
                return gameGUI->MainMenu->FindButton(u"shovel");
            case ShopButton:
                return gameGUI->MainMenu->FindButton(u"shop");
            case ShopOrange:
                return Shop().MenuCrops->FindButton(u"shoporange");
            case ShopClose:
                return Shop().Menu->FindButton(u"shopclose");
            case Start:
                return gameplay->RoundStartWindow->Menu->FindButton(u"start");
            default:
                return nullptr;
        }
    };
    auto place = [&](Probe p) {
        switch (p) {
            case Crates:
                return PointerOnTile(19, 16);
            case Flowered:
                // A field covers two by two tiles from its upper left one, so 8,12 belongs to the
                // field at 7,11. Probing away from the corner tile checks the whole field and not
                // just its origin.
                return PointerOnTile(8, 12);  // the field's lower right tile
            case Field9:
                return PointerOnTile(10, 11);
            case Field11:
                return PointerOnTile(11, 12);
            case Barn:
                return PointerOnTile(19, 6);
            // Where the shovel digs at (1, 11), (3, 11), (5, 11), off the new fields.
            case Dig1:
                // The three dig points lie on edges of the accepted areas: the lower left corner
                // of the first, the upper right corner of the second and the left edge of the
                // third. The farm tile 30,20 is far off, so only the screen point can let them
                // through.
                return Pointer(48, 361, 30, 20);
            case Dig3:
                return Pointer(134, 335, 30, 20);
            case Dig5:
                return Pointer(164, 350, 30, 20);
            case Ground:
                return PointerOnTile(28, 20);
            default:
                return PointerOn(button(p));
        }
    };
    // Puts the pointer on every probe in turn and joins the names of those the gate accepts, so
    // one comparison shows missing and surplus targets together.
    auto passing = [&]() {
        std::string out;
        for (int p = 0; p < kProbes; ++p) {
            place(Probe(p));
            if (tutorial->CheckMouseClick())
                out += std::string(out.empty() ? "" : " ") + kProbeNames[p];
        }
        return out;
    };
    const std::string flowers = "crates 7,11 9,11 11,11 barn";
    const std::string sowFlowers = "9,11 11,11 crops flower";
    const std::string digging = "dig1 dig3 dig5 shovel";
    const std::string sowOranges = "crops orange";
    const std::string all =
        "crates 7,11 9,11 11,11 barn dig1 dig3 dig5 ground crops flower "
        "orange shovel shop shoporange shopclose start";
    // A step missing here must refuse every probe, as the timed steps 2, 4 and 7 do. Steps 42 and
    // 43 accept everything, even the bare ground.
    const std::map<int, std::string> expected = {
        {1, "start"},
        {3, "crates"},
        {5, "7,11"},
        {6, "barn"},
        {9, "crops"},
        {10, "crops flower"},
        {11, sowFlowers},
        {12, sowFlowers},
        {13, "crops"},
        {14, "crates"},
        {15, "7,11 9,11 11,11 barn"},
        {16, "7,11 9,11 11,11 barn"},
        {17, "7,11 9,11 11,11 barn"},
        {18, "barn"},
        {20, "shovel"},
        {21, digging},
        {22, digging},
        {23, digging},
        {24, "shovel"},
        {25, "shop"},
        {26, "shop shoporange"},
        {27, "shopclose"},
        {28, sowOranges},
        {32, "crops"},
        {33, "crates"},
        {34, "barn"},
        {35, "barn"},
        {36, "barn"},
        {37, "barn"},
        {38, "start"},
        {42, all},
        {43, all},
    };
    (void)flowers;
    // Runs from 0 to 44 to include a number on either side of the script, where nothing passes.
    for (int step = 0; step <= 44; ++step) {
        SCOPED_TRACE(step);
        tutorial->CurrentMessageIndex = step;
        const auto it = expected.find(step);
        std::string want = it == expected.end() ? "" : it->second;
        // The new fields are objects: the pointer on their tiles (the dig probes lie on
        // their row, but the farm's pointer tile is elsewhere) does not count.
        if (step >= 29 && step <= 31) want = sowOranges;
        EXPECT_EQ(passing(), want);
    }
    // The new fields count as objects wherever the farm's pointer tile lies on them.
    for (int step : {29, 30, 31, 34, 35, 36}) {
        tutorial->CurrentMessageIndex = step;
        // Fields at columns 1, 3 and 5 are two tiles wide and so fill columns 1 to 6; row 12 is
        // their lower row.
        for (int c : {1, 2, 3, 4, 5, 6}) {
            PointerOnTile(c, 12);
            EXPECT_EQ(tutorial->CheckMouseClick(), 1) << step << " " << c;
        }
    }
    // Undug, they are no target.
    for (int c : {1, 3, 5}) realFarm->map->RemoveObject(Field(c, 11));
    tutorial->CurrentMessageIndex = 34;
    PointerOnTile(1, 11);
    EXPECT_EQ(tutorial->CheckMouseClick(), 0);
    // Steps 1 and 38 only while the window is up.
    place(Start);
    // The pointer still lies on the start button, so the refusal comes from the window being
    // inactive and not from the place.
    gameplay->RoundStartWindow->active = 0;
    for (int step : {1, 38}) {
        tutorial->CurrentMessageIndex = step;
        EXPECT_EQ(tutorial->CheckMouseClick(), 0) << step;
    }
}

TEST_F(TutorialPlayTest, TheDigTilesBoundsAndTheFloweredField) {
    tutorial->CurrentMessageIndex = 21;
    // The first area spans x 48 to 76 and y 335 to 361, both ends included, which is one tile of
    // 29 by 27 pixels. The next two begin 58 pixels (two tiles) further each: 106, then 164 to
    // 192.
    const struct {
        int x, y;
        int passes;
    } points[] = {{48, 335, 1},  {76, 361, 1},  {77, 348, 0}, {47, 348, 0}, {106, 348, 1},
                  {192, 348, 1}, {193, 348, 0}, {60, 334, 0}, {60, 362, 0}};
    for (const auto& p : points) {
        Pointer(p.x, p.y, 30, 20);
        EXPECT_EQ(tutorial->CheckMouseClick(), p.passes) << p.x << "," << p.y;
    }
    // In step 11 all tiles of both flower fields being sown are accepted, also those of the field
    // that step 12 asks for, while the field at 7,11 is refused.
    tutorial->CurrentMessageIndex = 11;
    for (const auto& [c, r, passes] : {std::tuple{9, 11, 1},
                                       {10, 11, 1},
                                       {9, 12, 1},
                                       {10, 12, 1},
                                       {11, 11, 1},
                                       {12, 12, 1},
                                       {7, 11, 0},
                                       {8, 12, 0}}) {
        PointerOnTile(c, r);
        EXPECT_EQ(tutorial->CheckMouseClick(), passes) << c << "," << r;
    }
}

TEST_F(TutorialPlayTest, EachStepPointsWhereItsClickGoes) {
    // Steps 29 to 31 and 34 to 36 highlight the field object itself, so there must be one on each
    // tile.
    for (int c : {1, 3, 5}) Dug(c, 11, 2);
    gameplay->RoundStartWindow->active = 1;
    auto glow = std::make_shared<NotingGlow>();
    auto drawn = [&](int step) {
        tutorial->CurrentMessageIndex = step - 1;
        tutorial->NextBubble();
        // The noting glow is put in and the notes cleared after the step has started, so only what
        // DrawMessageGraphics does in this one frame is reported.
        tutorial->Glow = glow;
        tutorial->drawn.clear();
        glow->starts = 0;
        tutorial->DrawMessageGraphics();
        std::vector<std::string> out = tutorial->drawn;
        if (tutorial->GlowObject)
            out.push_back("highlight " + std::to_string(int(tutorial->GlowObject->mx)) + "," +
                          std::to_string(int(tutorial->GlowObject->my)));
        // The crops button is recognised by identity, the others by name in lower case, which is
        // why the table says btnflower for btnFlower.
        if (tutorial->GlowButton)
            out.push_back(tutorial->GlowButton == gameGUI->btnCrops
                              ? "glow crops"
                              : "glow " + plat::ToUtf8(plat::Lower(tutorial->GlowButton->name)));
        if (glow->starts) out.push_back("outline");
        std::string s;
        for (const auto& o : out) s += (s.empty() ? "" : "; ") + o;
        return s;
    };
    // The parts come in a fixed order: arrow, highlighted tile, glowing button, outline. Steps
    // without an entry, among them 1 and 38 with the start window active, must point at nothing.
    const std::map<int, std::string> expected = {
        {3, "highlight 19,16"},
        {5, "highlight 7,11"},
        {6, "highlight 19,6"},
        {9, "glow crops"},
        {10, "glow btnflower"},
        {11, "highlight 9,11"},
        {12, "arrow 357,265; highlight 11,11"},
        {13, "glow crops"},
        {14, "highlight 19,16"},
        {15, "highlight 7,11"},
        {16, "arrow 292,260; highlight 9,11"},
        {17, "arrow 352,260; highlight 11,11"},
        {18, "highlight 19,6"},
        {20, "glow shovel"},
        {21, "arrow 62,260; outline"},
        {22, "arrow 122,260; outline"},
        {23, "arrow 182,260; outline"},
        {24, "arrow 932,660; glow shovel"},
        {25, "glow shop"},
        {26, "arrow 492,120; glow shoporange"},
        {27, "arrow 767,515; glow shopclose"},
        {28, "glow btnorange"},
        {29, "arrow 62,260; highlight 1,11"},
        {30, "arrow 122,260; highlight 3,11"},
        {31, "arrow 182,260; highlight 5,11"},
        {32, "glow crops"},
        {33, "highlight 19,16"},
        {34, "arrow 62,260; highlight 1,11"},
        {35, "arrow 122,260; highlight 3,11"},
        {36, "arrow 182,260; highlight 5,11"},
        {37, "arrow 682,135; highlight 19,6"},
    };
    for (int step = 1; step <= 43; ++step) {
        const auto it = expected.find(step);
        EXPECT_EQ(drawn(step), it == expected.end() ? "" : it->second) << step;
    }
    // Outside the steps nothing is drawn; without a glow the outline is not, the arrow is.
    tutorial->CurrentMessageIndex = 44;
    tutorial->drawn.clear();
    tutorial->DrawMessageGraphics();
    EXPECT_TRUE(tutorial->drawn.empty());
    drawn(22);
    tutorial->Glow.reset();
    tutorial->drawn.clear();
    glow->starts = 0;
    tutorial->DrawMessageGraphics();
    EXPECT_EQ(tutorial->drawn, (std::vector<std::string>{"arrow 122,260"}));
    EXPECT_EQ(glow->starts, 0);
    // A highlight found once stays, even when the object moves away; an empty tile is
    // looked up again on the next frame.
    drawn(29);
    const auto first = tutorial->GlowObject;
    // Taking the field off the map does not clear the tutorial's own reference, so the same object
    // is still highlighted on the next frame.
    realFarm->map->RemoveObject(Field(1, 11));
    tutorial->DrawMessageGraphics();
    EXPECT_EQ(tutorial->GlowObject, first);
    // Starting the step anew drops the old highlight, and with the tile now empty the lookup finds
    // nothing.
    drawn(29);
    EXPECT_FALSE(tutorial->GlowObject);
    Dug(1, 11, 2);
    tutorial->DrawMessageGraphics();
    EXPECT_TRUE(tutorial->GlowObject);
}

// The callers: a refused click on the farm does nothing; the hot keys follow the
// pointer; Escape is refused like the button it stands for; free mode never asks.
TEST_F(TutorialPlayTest, TheCallersActOnlyOnWhatTheGateLetsThrough) {
    Step(3);
    ClickAt(5 + 29 * 28 + 14, 18 + 27 * 20 + 13);
    // The queue length tells whether the click reached the heroine as a task; a refused click must
    // leave it at 0.
    EXPECT_EQ(heroine->queue->items.size(), 0u) << "the ground is refused";
    ClickAt(5 + 29 * 19 + 14, 18 + 27 * 16 + 13);
    EXPECT_EQ(heroine->queue->items.size(), 1u) << "the crates pass";

    Step(20);
    // Step 20 accepts only the shovel button, and the D key stands for that button. With the
    // pointer on the ground the key is therefore refused.
    PointerOnTile(28, 20);
    KeyPress(KEY_D);
    Frame();
    EXPECT_EQ(heroine->isShowingDigPointer, 0) << "D with the pointer elsewhere";
    ClickOn(gameGUI->MainMenu->FindButton(u"shovel"));
    EXPECT_EQ(heroine->isShowingDigPointer, 1) << "the shovel button passes";

    Step(27);
    heroine->isShowingDigPointer = 0;
    Open();
    Frames(320);
    MoveMouse(900, 700);
    Frame();
    KeyPress(KEY_ESCAPE);
    Frame();
    // The step's target is the close button, so Escape works only with the pointer on it, as the
    // second try shows.
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShop) << "Escape off the close button";
    PointAt(Shop().Menu->FindButton(u"shopclose"));
    Frame();
    KeyPress(KEY_ESCAPE);
    Frame();
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);

    Mode(3);
    Step(2);
    // The earlier parts of this test have asked the gate already, so the count starts again here.
    // A click, a hot key and opening the shop must then leave it at 0.
    tutorial->gateQuestions = 0;
    ClickAt(5 + 29 * 28 + 14, 18 + 27 * 20 + 13);
    KeyPress(KEY_D);
    Frame();
    Open();
    Frames(20);
    EXPECT_EQ(tutorial->gateQuestions, 0);
}

}  // namespace
}  // namespace shoptest
