// The level messages on the running level screen: the event hints, the buy reminders on
// the fake clock, the queue behind the real message window and what its closing gives
// back.
#include <gtest/gtest.h>

#include <string>

#include "campaign/level_start_window.h"
#include "dize/objects/sheep.h"
#include "shop_fixture.h"

namespace {

using shoptest::NotingMessageWindow;

constexpr const char* kTipSlots[] = {
    "tips8",  "tips9",  "tips11", "tips12", "tips13", "tips14", "tips15", "tips16", "tips17",
    "tips18", "tips19", "tips21", "tips22", "tips24", "tips25", "tips26", "tips27", "tips28",
    "tips31", "tips32", "tips34", "tips37", "tips38", "tips39", "tips40", "tips42", "tips43"};

constexpr int kWait = 12000;
// Reminder time is counted in steps of the messages' own tick.
constexpr int kStep = 50;

class MessagesTest : public shoptest::ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        ButtonPictures("ok", 100, 40);
        Sound("sound/buttonclick");
        Game->SetEscapeSound(u"buttonclick");
        if (!Game->EscapeChannel) Game->EscapeChannel = plat::AllocChannel();
        for (const char* sound :
             {"objAnimalChew", "objMachineWorking", "objMachineProduced", "objMachineOutOfPowder",
              "objCauldronWorking", "objPeacockProduced", "objPeacockWater", "objSheepProduced",
              "objSheepShave", "objSheepFood"}) {
            Sound("sound/" + plat::ToUtf8(plat::Lower(plat::FromUtf8(sound))));
            sounds->Load(plat::FromUtf8(sound), 1.0f, 1.0f, u"", 0);
        }
        String table;
        for (int n = 1; n <= 38; ++n) {
            const String number = plat::FromUtf8(std::to_string(n));
            table +=
                u"[TEXT]\nIngame #" + number + u"\nHint " + number + u"\nbody " + number + u"\n";
        }
        TipsText->ReadText(table);
        for (const char* slot : kTipSlots)
            *imgs->Slot(slot) = std::make_shared<shoptest::NotingImage>();
        window = &InstallMessageWindow();
        Play();
    }
    void Play() {
        realFarm->dizeState = TFarmplay::dizeStatePlaying;
        states->disableButtons = 0;
    }
    void At(int chapter, int level) {
        Campaign().CurrentChapter = chapter;
        Campaign().CurrentLevel = level;
    }
    QMImageRef Picture(const char* slot) { return slot ? *imgs->Slot(slot) : nullptr; }
    // The level messages' own ticks, kStep ms each, for at most that long: the time it
    // took a message to open, or -1. (The whole level screen's ticks would take minutes
    // for the waits here.)
    int MsUntilShown(int most) {
        const size_t before = window->shown.size();
        // A logic tick is 5 ms of play.
        Game->FixedRateLogic->SetDelta(float(kStep) / 5.0f);
        int at = -1;
        for (int t = kStep; t <= most && at < 0; t += kStep) {
            LevelMessages->Logic();
            if (window->shown.size() > before) at = t;
        }
        Game->FixedRateLogic->SetDelta(1.0f);
        return at;
    }
    NotingMessageWindow* window = nullptr;
};

TEST_F(MessagesTest, EachEventHintShowsOnceInRelaxedAndNormalOnly) {
    const struct {
        int check, type;
        const char* slot;
        int y;
    } rows[] = {
        {14, 1, "tips22", 317}, {15, 1, "tips22", 317}, {16, 1, "tips38", 317},
        {17, 1, "tips27", 317}, {18, 1, "tips39", 317}, {19, 1, "tips37", 329},
        {20, 1, "tips19", 317}, {21, 1, "tips19", 317}, {22, 1, "tips12", 329},
        {23, 1, "tips9", 329},  {24, 1, "tips9", 329},  {25, 1, "tips26", 329},
        {26, 1, "tips25", 317}, {27, 1, "tips24", 329}, {28, 1, "tips28", 329},
        {29, 1, nullptr, 329},  {30, 1, "tips34", 317}, {31, 1, "tips32", 329},
        {32, 1, "tips31", 329}, {33, 1, "tips12", 317}, {34, 1, "tips22", 317},
        {35, 1, "tips40", 311}, {36, 1, "tips42", 317}, {37, 0, "tips43", 351},
    };
    for (int mode = 0; mode <= 4; ++mode) {
        Mode(mode);
        for (const auto& r : rows) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(r.check));
            LevelMessages->HasShownIngameMessage.fill(0);
            window->shown.clear();
            Play();
            LevelMessages->StartEvent(r.check);
            LevelMessages->StartEvent(r.check);
            if (mode >= 2) {
                EXPECT_TRUE(window->shown.empty());
                EXPECT_EQ(LevelMessages->HasShownIngameMessage[size_t(r.check)], 0);
                continue;
            }
            ASSERT_EQ(window->shown.size(), 1u);
            const auto& s = window->shown[0];
            const std::string n = std::to_string(r.check + 1);
            EXPECT_EQ(s.type, r.type);
            EXPECT_EQ(s.image, Picture(r.slot));
            EXPECT_EQ(s.header, plat::FromUtf8("Hint " + n));
            EXPECT_EQ(s.body, plat::FromUtf8("body " + n));
            EXPECT_EQ(s.y, r.y);
            EXPECT_EQ(s.index, r.check);
            EXPECT_EQ(LevelMessages->HasShownIngameMessage[size_t(r.check)], 1);
            EXPECT_EQ(LevelMessages->MessageQueue->Count(), 0u) << "reported again: nothing";
            EXPECT_EQ(window->Menu->FindButton(u"ok")->y, r.type == 0 ? 510 : 475);
            if (r.check == TLevelMessages::CHECK_BROOM_BOUGHTNOW) realFarm->dizeState = 1;
            window->Hide();
            realFarm->AbortMovedObject();
        }
    }
    // Checks below 14 are the reminders': reporting them shows and sets nothing.
    Mode(0);
    LevelMessages->HasShownIngameMessage.fill(0);
    window->shown.clear();
    for (int check = 0; check < 14; ++check) LevelMessages->StartEvent(check);
    EXPECT_TRUE(window->shown.empty());
    EXPECT_EQ(LevelMessages->HasShownIngameMessage,
              decltype(LevelMessages->HasShownIngameMessage){});
    EXPECT_EQ(LevelMessages->HasShownAllIngameMessages, 0) << "nothing sets flag 7";
}

TEST_F(MessagesTest, ABuyReminderComesAfterEachTwelveSecondsOfPlayUntilThePlayerHasIt) {
    enum { Seed, Object };
    const struct {
        int chapter, level, check, needs, code, key;
        const char* slot;
    } rows[] = {
        {1, 3, 9, Seed, 3, 11, "tips11"},  {2, 1, 0, Object, 4, 1, "tips12"},
        {2, 3, 3, Object, 2, 5, "tips13"}, {3, 1, 6, Object, 6, 8, "tips17"},
        {3, 3, 1, Object, 3, 3, "tips18"}, {3, 4, 10, Seed, 4, 12, "tips14"},
        {4, 2, 2, Object, 5, 4, "tips19"}, {4, 4, 11, Seed, 5, 13, "tips15"},
        {5, 1, 5, Object, 8, 7, "tips21"}, {5, 3, 12, Seed, 6, 14, "tips16"},
        {6, 1, 4, Object, 7, 6, "tips9"},  {7, 1, 8, Object, 14, 10, "tips8"},
    };
    for (int mode : {0, 1}) {
        Mode(mode);
        for (const auto& r : rows) {
            SCOPED_TRACE(std::to_string(mode) + " " + std::to_string(r.chapter) + "." +
                         std::to_string(r.level));
            At(r.chapter, r.level);
            LevelMessages->HasShownIngameMessage.fill(0);
            // The feeding hint that follows the sheep has a test of its own.
            LevelMessages->HasShownIngameMessage[TLevelMessages::CHECK_FEED_SHEEP] = 1;
            LevelMessages->WaitBuyAnimation.reset();
            Campaign().numCrops.fill(0);
            window->shown.clear();
            Play();
            EXPECT_EQ(MsUntilShown(2 * kWait), kWait + kStep) << "the first tick starts the wait";
            ASSERT_EQ(window->shown.size(), 1u);
            const auto& s = window->shown[0];
            EXPECT_EQ(s.header, plat::FromUtf8("Hint " + std::to_string(r.key)));
            EXPECT_EQ(s.image, Picture(r.slot));
            EXPECT_EQ(s.type, 1);
            EXPECT_EQ(s.y, 329);
            EXPECT_EQ(s.index, r.check);
            // While it shows nothing else is tried.
            EXPECT_EQ(MsUntilShown(2 * kWait), -1);
            window->Hide();
            EXPECT_EQ(MsUntilShown(2 * kWait), kWait) << "again after a full wait";
            EXPECT_EQ(LevelMessages->HasShownIngameMessage[size_t(r.check)], 0);
            if (r.needs == Seed) {
                Campaign().numCrops[size_t(r.code)] = 2;
            } else {
                ASSERT_TRUE(realFarm->map->AddObject(r.code, 3, 3, 0));
            }
            window->Hide();
            EXPECT_EQ(MsUntilShown(3 * kWait), -1) << "settled";
            EXPECT_EQ(LevelMessages->HasShownIngameMessage[size_t(r.check)], 1);
            for (int n = 0; r.needs == Object && n < 5 && realFarm->map->GetObjectCount(r.code);
                 ++n)
                realFarm->map->RemoveObject(realFarm->map->GetObjectList(r.code)->begin()->second);
        }
    }
}

TEST_F(MessagesTest, RemindersWaitOnlyInPlayAndNeverInTheOtherModes) {
    At(1, 3);
    for (int mode : {2, 3, 4}) {
        SCOPED_TRACE(mode);
        Mode(mode);
        LevelMessages->WaitBuyAnimation.reset();
        EXPECT_EQ(MsUntilShown(3 * kWait), -1);
        EXPECT_FALSE(LevelMessages->WaitBuyAnimation);
    }
    // The shop's time does not count: the wait goes on from where it stood.
    Mode(0);
    EXPECT_EQ(MsUntilShown(kWait / 2), -1);
    realFarm->dizeState = TFarmplay::dizeStateShop;
    EXPECT_EQ(MsUntilShown(3 * kWait), -1);
    Play();
    EXPECT_EQ(MsUntilShown(kWait), kWait / 2 + kStep);
    EXPECT_EQ(window->shown.back().header, u"Hint 11");
}

TEST_F(MessagesTest, TheFeedingHintIsDecidedOnceFiveSecondsAfterTheSheep) {
    for (int fed : {0, 1}) {
        SCOPED_TRACE(fed);
        Mode(0);
        At(2, 1);
        LevelMessages->HasShownIngameMessage.fill(0);
        LevelMessages->WaitBuyAnimation.reset();
        window->shown.clear();
        Play();
        auto sheep = std::dynamic_pointer_cast<TSheep>(
            realFarm->map->AddObject(TMapObject::objTypeSheep, 3, 3, 0));
        ASSERT_TRUE(sheep);
        sheep->supplyWheat = fed;
        EXPECT_EQ(MsUntilShown(kWait + kStep), -1);
        EXPECT_EQ(LevelMessages->HasShownIngameMessage[TLevelMessages::CHECK_BOUGHT_SHEEP], 1);
        EXPECT_EQ(LevelMessages->HasShownIngameMessage[TLevelMessages::CHECK_FEED_SHEEP], 0);
        const int at = MsUntilShown(2 * kWait);
        // The wait starts in the very tick the sheep's reminder is settled.
        EXPECT_EQ(at, fed ? -1 : 5000);
        EXPECT_EQ(LevelMessages->HasShownIngameMessage[TLevelMessages::CHECK_FEED_SHEEP], 1);
        ASSERT_EQ(window->shown.size(), fed ? 0u : 1u);
        if (!fed) {
            EXPECT_EQ(window->shown[0].header, u"Hint 2");
            EXPECT_EQ(window->shown[0].index, TLevelMessages::CHECK_FEED_SHEEP);
            window->Hide();
        }
        realFarm->map->RemoveObject(sheep);
    }
}

// Two events at once: the first shows, the rest wait in order, each with its own OK, and
// play comes back only after the last.
TEST_F(MessagesTest, QueuedHintsShowInTurn) {
    Mode(0);
    for (int check : {14, 20, 25}) LevelMessages->StartEvent(check);
    for (int check : {14, 20, 25})
        EXPECT_EQ(LevelMessages->HasShownIngameMessage[size_t(check)], 1);
    for (int check : {14, 20, 25}) {
        ASSERT_EQ(window->Active, 1);
        EXPECT_EQ(window->MessageIndex, check);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShowingMessage);
        KeyPress(KEY_ENTER);
        Frame();
    }
    EXPECT_EQ(window->Active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
}

TEST_F(MessagesTest, EscapeEnterSpaceAndOkEachClose) {
    Mode(0);
    ASSERT_TRUE(Game->EscapeSound);
    const auto escapes = [this] { return audio->Plays(Game->EscapeSound->sound); };
    const int before = escapes();
    for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(way);
        Play();
        LevelMessages->ShowMessageWindow(way % 2, nullptr, u"Header\r\nBody", 300, 14);
        Frames(2);
        ASSERT_EQ(window->Active, 1) << "the click or key that opened it is gone";
        const TButtonRef ok = window->Menu->FindButton(u"ok");
        switch (way) {
            case 0:
                KeyPress(KEY_ESCAPE);
                Frame();
                EXPECT_EQ(escapes(), before + 1) << "the escape sound";
                break;
            case 1:
                KeyPress(KEY_ENTER);
                Frame();
                break;
            case 2:
                KeyPress(' ');
                Frame();
                break;
            default:
                ClickAt(int(ok->x) + 20, int(ok->y) + 20);
                break;
        }
        EXPECT_EQ(window->Active, 0);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
        EXPECT_EQ(states->disableButtons, 0);
    }
}

// The broom goes to the hand once, after the last message in a row has closed, whether
// its hint came first or waited behind another.
TEST_F(MessagesTest, TheBroomIsHandedOverOnceAfterTheLastOk) {
    Campaign().Score = 3000;
    Unlocks(0, 0, 3);
    for (int hintFirst : {1, 0}) {
        SCOPED_TRACE(hintFirst);
        Mode(0);
        LevelMessages->HasShownIngameMessage.fill(0);
        Play();
        // As the shop leaves it: closed, the hand readied for the broom.
        realFarm->dizeState = TFarmplay::dizeStateMovingObjects;
        if (!hintFirst) LevelMessages->StartEvent(14);
        LevelMessages->StartEvent(TLevelMessages::CHECK_BROOM_BOUGHTNOW);
        if (hintFirst) LevelMessages->StartEvent(14);
        ASSERT_EQ(window->Active, 1);
        window->Hide();
        EXPECT_EQ(window->Active, 1) << "the second message";
        EXPECT_FALSE(realFarm->movedObject->objectReference) << "not before the last OK";
        window->Hide();
        EXPECT_EQ(window->Active, 0);
        ASSERT_TRUE(realFarm->movedObject->objectReference);
        EXPECT_EQ(realFarm->movedObject->objectReference->objType, TMapObject::objTypeBroom);
        EXPECT_EQ(realFarm->map->GetObjectCount(TMapObject::objTypeBroom), 1) << "bought once";
        realFarm->AbortMovedObject();
        Frame();
    }
}

// A message that comes up in the tick of a click on the farm does not eat the click:
// the click is carried out first (the heroine's walk is queued), the message opens on
// the next tick, and after its OK she is still on her way. The message comes from the
// interface's step (the 2.1 sheep reminder falling due) or from the farm's own step (a
// sheep that has eaten and has her wool ready).
TEST_F(MessagesTest, AClickInTheTickAMessageComesUpIsCarriedOutBeforeIt) {
    Mode(0);
    for (const bool reminder : {true, false}) {
        SCOPED_TRACE(reminder ? "reminder" : "wool hint");
        LevelMessages->HasShownIngameMessage.fill(0);
        LevelMessages->HasShownIngameMessage[TLevelMessages::CHECK_FEED_SHEEP] = 1;
        window->shown.clear();
        heroine->queue->items.clear();
        Play();
        // The pointer rests on the field, the button up.
        At(1, 2);
        MoveMouse(400, 420);
        Frame();
        ASSERT_EQ(states->hasJustMadeSelection, 0);
        if (reminder) {
            At(2, 1);
            // The wait runs out on the next tick.
            LevelMessages->WaitBuyAnimation = TAnimation::Create(1, 0, 0, 0, 0);
            LevelMessages->WaitBuyAnimation->Start();
            LevelMessages->HasRestartedWaitBuyAnimation = 1;
        } else {
            LevelMessages->WaitBuyAnimation.reset();
            const auto sheep =
                std::dynamic_pointer_cast<TSheep>(realFarm->map->AddObject(4, 18, 4, 0));
            ASSERT_TRUE(sheep);
            sheep->animalState = TSheep::animalStateEating;
            sheep->currentlyEaten = TSheep::sheepEatReq - 1;
            sheep->eatCounter = TAnimation::Create(1, 0, 0, 0, 0);
            sheep->eatCounter->Start();
        }
        Push(plat::EventId::MouseDown, 1, 400, 420);
        Frame();
        EXPECT_EQ(window->Active, 0) << "not before the click has had its turn";
        ASSERT_EQ(heroine->queue->items.size(), 1u) << "the click is queued";
        Push(plat::EventId::MouseUp, 1, 400, 420);
        Frame();
        ASSERT_EQ(window->Active, 1);
        EXPECT_EQ(window->MessageIndex,
                  reminder ? TLevelMessages::CHECK_BOUGHT_SHEEP : TLevelMessages::CHECK_SHEEP_WOOL);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShowingMessage);
        KeyPress(KEY_ENTER);
        Frame();
        EXPECT_EQ(window->Active, 0);
        EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
        EXPECT_EQ(heroine->queue->items.size(), 1u) << "she goes where she was sent";
        for (int n = 0; n < 5 && realFarm->map->GetObjectCount(4); ++n)
            realFarm->map->RemoveObject(realFarm->map->GetObjectList(4)->begin()->second);
    }
}

// A message that opens while a bought object is in the hand (a field's thirst is
// reported while the farm is drawn behind it) only holds the placing: after its OK the
// purchase is still in the hand and is paid where it is put down.
TEST_F(MessagesTest, AMessageOverAPurchaseInTheHandKeepsThePurchase) {
    Mode(0);
    Campaign().Score = 6000;
    Unlocks(0, 3, 0);
    OpenOn("shopanimals");
    ClickOn(Item("shopcow"));
    ASSERT_EQ(realFarm->dizeState, TFarmplay::dizeStateMovingObjects);
    const TMapObjectRef bought = realFarm->movedObject->objectReference;
    ASSERT_TRUE(bought);
    MoveMouse(500, 400);
    Frames(3);
    LevelMessages->StartEvent(TLevelMessages::CHECK_SOIL_THIRSTY);
    ASSERT_EQ(window->Active, 1);
    Frames(3);
    KeyPress(KEY_ENTER);
    Frame();
    EXPECT_EQ(window->Active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateMovingObjects);
    EXPECT_EQ(realFarm->movedObject->objectReference, bought) << "still in the hand";
    EXPECT_EQ(Money(), 6000) << "held, not paid";
    Frames(3);
    ClickAt(500, 400);
    EXPECT_EQ(Money(), 1000) << "paid where it is put down";
    EXPECT_EQ(realFarm->map->GetObjectCount(TMapObject::objTypeCow), 1);
}

// A field reports its thirst while it is drawn, so the hint can open over the level's
// start window: closing it gives that window its state back, and "start" still starts.
TEST_F(MessagesTest, AHintOverTheStartWindowLeavesThatWindowInPlace) {
    Mode(0);
    gameplay->RoundStartWindow->Show();
    Frames(400);
    ASSERT_EQ(realFarm->dizeState, TFarmplay::dizeStateBeforeLevel);
    LevelMessages->StartEvent(TLevelMessages::CHECK_SOIL_THIRSTY);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateShowingMessage);
    Frames(5);
    EXPECT_EQ(gameplay->RoundStartWindow->Active(), 1);
    KeyPress(KEY_ENTER);
    Frame();
    EXPECT_EQ(window->Active, 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStateBeforeLevel);
    EXPECT_EQ(states->disableButtons, 1);
    EXPECT_EQ(gameplay->RoundStartWindow->Active(), 1);
    Frames(2);
    KeyPress(KEY_ENTER);
    Frames(2);
    EXPECT_EQ(gameplay->RoundStartWindow->Active(), 0);
    EXPECT_EQ(realFarm->dizeState, TFarmplay::dizeStatePlaying);
}

}  // namespace
