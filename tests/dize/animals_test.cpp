// The livestock: the cow, the sheep and the chicken coop with their factories, their
// ticks on a fake clock with the seeded generator, the heart, the landing sound, the
// egg theft and the records. The carry bar and the flights are the real ones; the
// hints, the trophies' egg count and the sounds are recorders in the test shell and the
// channel pool. The food spell's call is made by the tests.
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/objects/heart.h"
#include "dize/objects/sheep.h"
#include "framework/truncation.h"
#include "platform/io/bank.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"
#include "studio/save_records.h"
#include "tests/dize/carry_bar_fixture.h"

namespace animaltest {
namespace {

using farmtest::Log;

// Drives a cow, a sheep and a chicken coop one tick at a time and compares them with exact tick
// counts, positions and record bytes. SetUp puts a recording shell and channel pool in place and
// seeds the generator before a test makes its animals through Make. Tests then feed them with
// ReceivedObject or FillUpFood, advance them with Ticks, Until or UntilDrop, and read public
// fields and the recorders' lists. Save and Loaded carry an animal through its bytes and back. A
// tick is 5 ms here, so three seconds of laying is 600 calls of Logic.
class AnimalShell : public farmtest::TestShell {
public:
    using TestShell::TestShell;
    // Keeps the check number and returns 0 without calling the base, so a test can compare the
    // whole list of events in the order they were raised.
    int StartEvent(int check) override {
        events.push_back(check);
        return 0;
    }
    // Counts before returning, so the first eggs give 1. Tests read the field afterwards to tell a
    // real collection from a refused one.
    int GotEggs() override { return ++eggs; }
    int WasPecked() override { return ++pecks; }
    std::vector<int> events;
    int eggs = 0;
    int pecks = 0;
};

// Plays into fresh channels that carry the sound's name, and records what it plays
// and stops.
class AnimalChannels : public TChannelArray {
public:
    std::vector<std::string> played;
    std::vector<std::shared_ptr<TGameChannel>> stopped;
    // Makes a new channel for each call, so a test can tell one playing sound from another by
    // pointer. The name is copied onto the channel because the coop compares it before stopping
    // its peck sound. The channel passed in and both floats are ignored, and the sound must not be
    // null.
    std::shared_ptr<TGameChannel> PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                std::shared_ptr<TGameChannel>, float,
                                                float) override {
        played.push_back(plat::ToUtf8(sound->name));
        auto channel = std::make_shared<TGameChannel>();
        channel->name = sound->name;
        return channel;
    }
    // Keeps the pointer itself, so a test can check that exactly the coop's own peck channel was
    // stopped and not merely one with the same name.
    int StopGameChannel(const std::shared_ptr<TGameChannel>& channel) override {
        stopped.push_back(channel);
        return 0;
    }
    // Counts exact matches since SetUp. The played list is not cleared within a test, so sounds of
    // animals loaded from a record are included in the number.
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(played.begin(), played.end(), name));
    }
};

// SetUp enters these names in the sound table, and the tests count plays by the same spelling. A
// sound added to an animal needs its name here before a test can count it.
const char* const kAnimalSounds[] = {"OBJCOWFOOD",     "OBJANIMALCHEW",  "LANDONMAKER",
                                     "OBJSHEEPFOOD",   "OBJSHEEPSHAVE",  "OBJSHEEPPRODUCED",
                                     "OBJCHICKENFOOD", "PECKEDBYCHICKEN"};

// SetUp registers each of these at 40 by 30. The idle cow, the first sheep fence and the first
// coop picture are left out because SetUp gives them sizes of their own. Some names carry an
// extension and some do not, and they must be spelled as they are looked up.
const char* const kAnimalPictures[] = {"objCowShake1.png",
                                       "objCowShake2.png",
                                       "objCowShake3.png",
                                       "objCowShake4.png",
                                       "objCowMoo1.png",
                                       "objCowEating1.png",
                                       "objCowEating2.png",
                                       "objCowEating3.png",
                                       "objCowFence2",
                                       "objCowPlank1",
                                       "objCowPlank2",
                                       "objCowTrough1",
                                       "objCowTrough2",
                                       "objCowTrough3",
                                       "objCowTrough4",
                                       "objCowDirt",
                                       "objCowMask",
                                       "objSheepShakingShaved1.png",
                                       "objSheepShakingShaved2.png",
                                       "objSheepEating1.png",
                                       "objSheepEating2.png",
                                       "objSheepEating3.png",
                                       "objSheepHungry1.png",
                                       "objSheepHungry2.png",
                                       "objSheepHungry3.png",
                                       "objSheepHungry4.png",
                                       "objSheepShave1.png",
                                       "objSheepShave2.png",
                                       "objSheepShave3.png",
                                       "objSheepIdle.png",
                                       "objSheepIdle1.png",
                                       "objSheepGrow1.png",
                                       "objSheepFence1",
                                       "objSheepFence2",
                                       "objSheepPlank2",
                                       "objSheepShears",
                                       "objSheepMask",
                                       "objChickenHungryLeft1.png",
                                       "objChickenHungryRight1.png",
                                       "objChickenIdleLeft.png",
                                       "objChickenEating1.png",
                                       "objChickenEating2.png",
                                       "objChickenEating3.png",
                                       "objChickenWalkRight1.png",
                                       "objChickenWalkRight2.png",
                                       "objChickenWalkLeft1.png",
                                       "objChickenWalkLeft2.png",
                                       "objChickenRunLeft1.png",
                                       "objChickenLayingEggs.png",
                                       "objChickenPeckingPlayer1.png",
                                       "objChickenPeckingPlayer2.png",
                                       "objChickenNest1",
                                       "objChickenNest4",
                                       "objChickenBowl1",
                                       "objChickenBowl2",
                                       "objChickenBowl3",
                                       "objChickenBowl4",
                                       "objChickenCoop2",
                                       "objChickenMask"};

class AnimalTest : public bartest::BarTest {
protected:
    // The base runs first because the log, farm, effects and sound table used below belong to it.
    // The recorders have to be in place before a test makes an animal, or its first events and
    // sounds would go elsewhere.
    void SetUp() override {
        BarTest::SetUp();
        recShell = std::make_shared<AnimalShell>(log);
        recShell->farm = farm;
        recShell->effects = effects;
        shell = recShell;
        // The fixture's pointer and the static one now both name the recorder, so a call through
        // either ends up in recShell.
        TPlayShell::Current = shell;
        for (const char* name : kAnimalSounds) {
            auto s = std::make_shared<TGameSound>();
            s->name = plat::FromUtf8(name);
            sounds->Insert(s->name, s);
        }
        animalChannels = std::make_shared<AnimalChannels>();
        Game->Channels = animalChannels;
        for (const char* name : kAnimalPictures) Register(name, 40, 30);
        // These three get their own sizes after the common loop. They are not in the list above,
        // so each is registered once.
        Register("objCowIdle", 120, 100);
        Register("objSheepFence1", 200, 70);
        Register("objChickenCoop1", 120, 110);
        // The same seed before each test makes the random portion lengths repeat from run to run.
        // The tests still check ranges, so another seed should not break them.
        plat::SeedRnd(31);
    }
    template <typename T>
    std::shared_ptr<T> Make(int type, float mx = 4, float my = 5) {
        // The cast is not checked at run time, so the type number and T must name the same kind of
        // animal. The object is added to the farm's map and stays there until a test removes it.
        return std::static_pointer_cast<T>(farm->map->AddObject(type, mx, my, 0));
    }
    TCowRef Cow(float mx = 4, float my = 5) { return Make<TCow>(TMapObject::objTypeCow, mx, my); }
    TSheepRef Sheep() { return Make<TSheep>(TMapObject::objTypeSheep); }
    TChickenRef Coop() { return Make<TChicken>(TMapObject::objTypeChicken, 10, 8); }
    // Advances this one object only. Boxes in flight and the other animals stand still, which is
    // why tests that wait for a landing call Tick instead. A count of zero does nothing.
    static void Ticks(TMapObject& obj, int n) {
        for (int i = 0; i < n; ++i) obj.Logic();
    }
    // Ticks until the condition holds; the ticks taken, or -1 after the limit.
    template <typename Fn>
    static int Until(TMapObject& obj, Fn done, int limit = 20000) {
        // The condition is tested after each tick, so one that already holds still costs a tick
        // and returns 1. The default limit of 20000 ticks is 100 seconds. Callers that expect
        // success compare the result with zero to catch the -1.
        for (int i = 1; i <= limit; ++i) {
            obj.Logic();
            if (done()) return i;
        }
        return -1;
    }
    // The bank is declared before the stream because members are initialised in that order and the
    // stream is opened on the bank.
    struct Record {
        plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
        plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
        std::vector<std::uint8_t> Bytes() const {
            return {bank->Bytes().begin(), bank->Bytes().end()};
        }
        plat::Ref<plat::Stream> Reader() const { return plat::OpenBankStream(bank); }
    };
    // Returns a copy of the bytes, so the result outlives the bank and can be damaged or compared
    // freely.
    static std::vector<std::uint8_t> Save(TMapObject& obj) {
        Record r;
        obj.Save(r.stream);
        return r.Bytes();
    }
    // Takes the bytes by value and moves them into the bank. A caller's vector is copied on the
    // way in, so one saved record can be loaded several times.
    static plat::Ref<plat::Stream> StreamOf(std::vector<std::uint8_t> bytes) {
        return plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
    }
    // A fresh animal of the type reads the record, as loading a game does.
    template <typename T>
    std::shared_ptr<T> Loaded(const std::vector<std::uint8_t>& bytes, int type) {
        // The new animal starts at tile 0, 0, so a place that matches the original afterwards has
        // come from the record. UpdateMovement runs after Load because the walk targets and
        // similar points follow from the loaded position.
        auto obj = Make<T>(type, 0, 0);
        obj->Load(StreamOf(bytes));
        obj->UpdateMovement();
        return obj;
    }
    // Copies the four bytes instead of casting the pointer, since the offset need not be aligned.
    // There is no bounds check, so callers assert the record's size first. The value is read in
    // the machine's own byte order.
    static std::int32_t IntAt(const std::vector<std::uint8_t>& b, size_t at) {
        std::int32_t v;
        std::memcpy(&v, b.data() + at, 4);
        return v;
    }
    // The heroine taking the coop's eggs: her egg click queued and her feet on its
    // walk target, with her 1820 ms pick-up running.
    QMQueueItemRef StealEggs(const TChickenRef& coop) {
        TPlayer& hero = *farm->player;
        // Cleared before the click is queued, because the new item takes its side from this flag:
        // zero makes it an egg click, which the theft test confirms through
        // wasMouseAboveFinishedSupply.
        coop->mouseIsAboveFeedingArea = 0;
        hero.queue->AddNew(coop, TruncateToInt32(coop->harvestX), TruncateToInt32(coop->harvestY));
        // Takes the first item, not the last, so the queue has to be empty when the helper is
        // called. Tests that steal repeatedly clear the queue between rounds.
        const QMQueueItemRef item = hero.queue->GetFirstItem();
        hero.sx = static_cast<float>(item->sx);
        // Her position is kept 50 pixels above her feet, so the subtraction puts the feet on the
        // walk target. The coop matches her against that target when it looks for a theft.
        hero.sy = static_cast<float>(item->sy - 50);
        hero.StartStealingEggs();
        return item;
    }

    std::shared_ptr<AnimalShell> recShell;
    std::shared_ptr<AnimalChannels> animalChannels;
};

// Checks what the factories set up from fixed tile positions, then builds a second cow to separate
// what is shared, the pictures, from what belongs to one animal, its animations.
TEST_F(AnimalTest, FactoriesPlaceBuildAndRing) {
    const auto cow = Cow(0, 0);
    const auto coop = Make<TChicken>(TMapObject::objTypeChicken, 0, 0);
    const auto sheep = Make<TSheep>(TMapObject::objTypeSheep, 0, 0);
    EXPECT_EQ(cow->sx, 106);
    EXPECT_EQ(cow->sy, 18 + 135 - 50);
    EXPECT_EQ(coop->sx, 135);
    EXPECT_EQ(sheep->sx, 77);
    EXPECT_EQ(cow->masky, -3);
    EXPECT_EQ(coop->masky, 25);
    EXPECT_EQ(sheep->masky, 52);
    // Packs both tile sizes into one number: 75 is 7 wide and 5 high, 92 is 9 by 2, and 54 is 5 by
    // 4. This reads back clearly while heights stay below ten.
    EXPECT_EQ(cow->tileWidth * 10 + cow->tileHeight, 75);
    EXPECT_EQ(coop->tileWidth * 10 + coop->tileHeight, 92);
    EXPECT_EQ(sheep->tileWidth * 10 + sheep->tileHeight, 54);
    // The count with the first and last points is enough to notice a point dropped, added or put
    // at the wrong end, without listing the whole ring.
    struct Ring {
        const TMapObject* obj;
        size_t count;
        double firstX, firstY, lastX, lastY;
    };
    for (const Ring& r : {Ring{cow.get(), 17, 3, -49, -33, -46}, Ring{coop.get(), 17, 0, 2, -45, 1},
                          Ring{sheep.get(), 13, 18, -11, -16, -10}}) {
        // Stops the test on a wrong count, so First and Last below are not read from an empty
        // ring.
        ASSERT_EQ(r.obj->AnchorPoints->Count(), r.count);
        EXPECT_EQ(r.obj->AnchorPoints->First()->x, r.firstX);
        EXPECT_EQ(r.obj->AnchorPoints->First()->y, r.firstY);
        EXPECT_EQ(r.obj->AnchorPoints->Last()->x, r.lastX);
        EXPECT_EQ(r.obj->AnchorPoints->Last()->y, r.lastY);
    }
    EXPECT_EQ(coop->animIdleRight->length, 1299);
    const auto& idle2 = *coop->animIdle2Right->frames;
    // Guards the reads of element 15 and of the last element below, which would be out of range on
    // a shorter list.
    ASSERT_EQ(idle2.size(), 25u);
    EXPECT_EQ(coop->animIdle2Right->length, 1399);
    EXPECT_EQ(idle2[15], 31);
    EXPECT_EQ(idle2.back(), 40);
    EXPECT_EQ(*coop->animHungry->frames, (std::vector<int>{0, 1}));
    // The image list is measured first: with fewer than two images the expression gives 0 and
    // fails, even if numImages claims two.
    EXPECT_EQ(coop->animHungry->images.size() >= 2 ? coop->animHungry->numImages : 0, 2);
    EXPECT_EQ(coop->currentAnim, coop->animIdleLeft);
    // Starting one animation must leave the others stopped. The idle one is current and active,
    // while the walk made beside it is not.
    EXPECT_EQ(coop->animIdleLeft->admin->Active, 1);
    EXPECT_EQ(coop->animWalkLeft->admin->Active, 0);
    EXPECT_FALSE(sheep->imgPlank[0]);
    EXPECT_TRUE(sheep->imgPlank[1]);
    EXPECT_FALSE(cow->imgPlank[2]);
    EXPECT_FALSE(cow->imgPlank[3]);
    EXPECT_EQ(sheep->currentAnim, sheep->animIdle[0]);
    EXPECT_FALSE(sheep->animShaking[1]);
    EXPECT_EQ(sheep->animShaving->length, 4000);
    EXPECT_EQ(cow->animEating->admin->Cycle, 1);
    EXPECT_EQ(cow->animShaking->admin->Cycle, 0);
    // Walk targets, product points and sign rectangles from the screen place.
    EXPECT_EQ(cow->harvestX, cow->sx - 80);
    EXPECT_EQ(cow->ppy, cow->sy + 9);
    EXPECT_EQ(cow->FSW, static_cast<int>(cow->sx + 120));
    EXPECT_EQ(sheep->harvestY, sheep->sy - 5);
    EXPECT_EQ(sheep->FSH, static_cast<int>(sheep->sy + 85));
    EXPECT_EQ(coop->harvestX, coop->sx - 127);
    EXPECT_EQ(coop->deliverX, static_cast<int>(coop->sx + 128));

    // A second cow writes the same offsets again and runs its own animations.
    imdb->FindImage(u"objCowEating1.png")->modx = 40;
    // Together with the line above this disturbs two shared pictures. The next cow puts modx back
    // to -1 on the eating picture, but the 7 set here survives because the factory writes only
    // modx on the mooing one.
    imdb->FindImage(u"objCowMoo1.png")->mody = 7;
    const auto second = Cow(10, 10);
    EXPECT_EQ(imdb->FindImage(u"objCowEating1.png")->modx, -1);
    EXPECT_EQ(imdb->FindImage(u"objCowEating1.png")->mody, -1);
    EXPECT_EQ(imdb->FindImage(u"objCowMoo1.png")->modx, -3);
    EXPECT_EQ(imdb->FindImage(u"objCowMoo1.png")->mody, 7);
    // The pictures are shared but the animation objects are not, so feeding the first cow must
    // leave the second idle with its eating animation inactive.
    EXPECT_NE(second->animEating, cow->animEating);
    cow->FillUpFood(3);
    Ticks(*cow, 50);
    EXPECT_EQ(cow->currentAnim, cow->animEating);
    EXPECT_EQ(second->animEating->admin->Active, 0);
    EXPECT_EQ(second->currentAnim, second->animIdle);
}

}  // namespace
}  // namespace animaltest

namespace animaltest {
namespace {

// A picture that counts its draws.
class CountingPicture : public QMImage {
public:
    int draws = 0;
    // The draw alpha and the point of each draw.
    std::vector<float> alphas, ys;
    // Notes the alpha at the moment of the call, since the drawing code may set it for this
    // picture and restore it straight after. The x argument is dropped.
    int Draw(float, float y) override {
        ++draws;
        alphas.push_back(plat::GetAlpha());
        ys.push_back(y);
        return 0;
    }
};

std::shared_ptr<CountingPicture> Counting() {
    return std::make_shared<CountingPicture>();
}

// Ticks until the feed drops; the ticks taken.
template <typename Fn>
int UntilDrop(TMapObject& obj, Fn feed) {
    // The feed is read once before the first tick and any change ends the loop, a rise as well as
    // a drop. The limit of just under 5000 ticks leaves room for the longest portion tested, 2400
    // ticks for the sheep.
    const int before = feed();
    for (int i = 1; i < 5000; ++i) {
        obj.Logic();
        if (feed() != before) return i;
    }
    return -1;
}

// Follows one can from feeding to the plank, with a save in the middle. Three portions of equal
// length make a can, and the length drawn at the start has to survive loading.
TEST_F(AnimalTest, CowEatsPortionsOfOneLengthAndPutsOutACan) {
    auto cow = Cow();
    for (int i = 0; i < 4; ++i) cow->ReceivedObject(TItem::contents2Wheat);
    EXPECT_EQ(cow->supplyWheat, 3);  // the fourth box was lost
    cow->ReceivedObject(TItem::contents2Corn);
    EXPECT_EQ(cow->supplyWheat, 3);
    cow->Logic();
    ASSERT_EQ(cow->animalState, TAnimal::animalStateEating);
    EXPECT_EQ(cow->currentAnim, cow->animEating);
    EXPECT_EQ(animalChannels->Count("OBJANIMALCHEW"), 1);
    ASSERT_TRUE(cow->eatCounter);
    // The length is in ticks: 6400 to 9600 ms become 1280 to 1920. It is drawn at random, so the
    // test keeps the value and measures the later portions against it.
    const float length = cow->eatCounter->Length[0];
    EXPECT_GE(length, 6400 / 5);
    EXPECT_LE(length, 9600 / 5);
    auto wheat = [&] { return cow->supplyWheat; };
    // The result is thrown away because the portion was already running when counting began. The
    // next call counts from one drop to the next and so measures a whole portion.
    UntilDrop(*cow, wheat);
    const int second = UntilDrop(*cow, wheat);
    EXPECT_NEAR(second, length, 1);
    // Saved and loaded in the middle of the third portion, it keeps its eat time and
    // the count it had.
    Ticks(*cow, 100);
    auto loaded = Loaded<TCow>(Save(*cow), TMapObject::objTypeCow);
    EXPECT_EQ(loaded->eatCounter->Length[0], length);
    auto loadedWheat = [&] { return loaded->supplyWheat; };
    // The third portion had run 100 ticks when saved, so the loaded cow must need exactly the
    // rest. With a portion of 1500 ticks that is 1400. The original is then held to the same
    // number, which shows that saving did not disturb it.
    EXPECT_EQ(UntilDrop(*loaded, loadedWheat), second - 100);
    EXPECT_EQ(UntilDrop(*cow, wheat), second - 100);
    EXPECT_EQ(cow->finishedSupply, 1);
    EXPECT_EQ(cow->currentlyEaten, 0);
    EXPECT_EQ(cow->animalState, TAnimal::animalStateIdle);
    EXPECT_EQ(animalChannels->Count("OBJCOWFOOD"), 2);  // the loaded cow's can too
    ASSERT_TRUE(cow->plankAnimation);
    EXPECT_EQ(cow->plankAnimation->TotalPhases, 3);
    EXPECT_EQ(cow->plankAnimation->Length[0], 100);
    EXPECT_EQ(cow->plankAnimation->Length[1], 100);
    EXPECT_EQ(cow->plankAnimation->Length[2], 4200);
    // A waiting can keeps the cow from eating.
    cow->FillUpFood(3);
    // 3000 ticks is longer than the longest possible portion of 1920, so a cow that ate despite
    // the waiting can would have lost feed by the end.
    Ticks(*cow, 3000);
    EXPECT_EQ(cow->supplyWheat, 3);
    EXPECT_NE(cow->animalState, TAnimal::animalStateEating);
}

TEST_F(AnimalTest, FeedingSendsOnlyWhatTheTroughTakes) {
    auto cow = Cow();
    cow->supplyWheat = 1;
    // The trough holds one of three, so two of these three boxes fit. They are taken from the
    // highest slot down: slots 2 and 1 get the cow as their goal and slot 0 keeps its box.
    for (int s = 0; s < 3; ++s) Rest(s, TItem::contentsBox, TItem::contents2Wheat);
    EXPECT_EQ(cow->GetAppropriatePlayerAction(0), 7);
    EXPECT_EQ(cow->StartAction(0), 0);
    EXPECT_EQ(bar->items[2]->goalObj, cow);
    EXPECT_EQ(bar->items[1]->goalObj, cow);
    EXPECT_EQ(bar->items[2]->isFlyingTowardsObject, 1);
    EXPECT_FALSE(bar->items[0]->goalObj);
    EXPECT_EQ(cow->supplyWheat, 1);  // the feed rises as the boxes land
    EXPECT_TRUE(cow->effect);
    // Uses the fixture's Tick because the boxes have to fly to the trough before the feed rises.
    // The bound keeps a box that never lands from hanging the test.
    for (int i = 0; i < 3000 && cow->supplyWheat < 3; ++i) Tick();
    EXPECT_EQ(cow->supplyWheat, 3);
    EXPECT_EQ(cow->GetAppropriatePlayerAction(0), 0);
    // Two eaten and none in the trough: the sign wants one, the trough takes three.
    cow->supplyWheat = 0;
    // Needed beside the empty trough: the action must still ask for feeding when two of the three
    // portions for this can are already eaten.
    cow->currentlyEaten = 2;
    EXPECT_EQ(cow->GetAppropriatePlayerAction(0), 7);
    // A full carry bar leaves the can on the plank.
    Rest(1, TItem::contentsBox, TItem::contents2Wheat);
    // Slot 0 still holds the box that was not sent, so refilling slots 1 and 2 leaves no room for
    // the can. StartAction then returns 0 and the can stays where it is.
    Rest(2, TItem::contentsBox, TItem::contents2Wheat);
    cow->finishedSupply = 1;
    EXPECT_EQ(cow->StartAction(1), 0);
    EXPECT_EQ(cow->finishedSupply, 1);
}

// Traces the spell through two cans: three portions go into the first, three are left in the
// trough when it appears, and none remain after the second.
TEST_F(AnimalTest, FoodSpellFillsTheTroughForTwoCans) {
    imgs = plat::New<TImages>();
    auto sign = Counting();
    imgs->supplySign = sign;
    imgs->containerMilk = imdb->FindImage(u"containerMilkCan");
    auto cow = Cow();
    auto full = Counting();
    // Replaces the picture the cow draws for three portions. One draw of it and none of the sign
    // shows that a spell-fed trough looks full and asks for nothing.
    cow->imgTrough[3] = full;
    cow->FillUpFood(TAnimal::kSpellFood);
    Rest(0, TItem::contentsBox, TItem::contents2Wheat);
    // There is wheat in the bar, yet the answer is no action, because the spell's feed leaves no
    // room in the trough.
    EXPECT_EQ(cow->GetAppropriatePlayerAction(0), 0);
    cow->Draw();
    EXPECT_EQ(full->draws, 1);
    EXPECT_EQ(sign->draws, 0);
    ASSERT_GT(Until(*cow, [&] { return cow->finishedSupply == 1; }), 0);
    EXPECT_EQ(cow->supplyWheat, 3);
    // 2000 ticks is more than the longest portion of 1920, so an unchanged feed shows that the
    // waiting can stops the eating after a spell too.
    Ticks(*cow, 2000);
    EXPECT_EQ(cow->supplyWheat, 3);
    // Collected into the first free slot, the can drops into it on its own flight.
    EXPECT_EQ(cow->StartAction(1), 1);
    // Slot 0 holds the wheat box, so slot 1 is the first free one.
    EXPECT_EQ(bar->items[1]->contents2, TItem::contents2MilkCan);
    EXPECT_EQ(bar->items[1]->contents, TItem::contentsFinishedSupply);
    EXPECT_TRUE(bar->items[1]->effect);
    EXPECT_EQ(cow->finishedSupply, 0);
    EXPECT_FALSE(cow->plankAnimation);
    ASSERT_GT(Until(*cow, [&] { return cow->finishedSupply == 1; }), 0);
    EXPECT_EQ(cow->supplyWheat, 0);
    // The picture set is a global, so it is dropped here to keep the counting pictures out of
    // later tests.
    imgs.reset();
}

TEST_F(AnimalTest, AHungryCowAlternatesMooAndShake) {
    auto cow = Cow();
    // The idle wait is ten seconds, 2000 ticks, and the moo shows on the tick after it.
    EXPECT_EQ(Until(*cow, [&] { return cow->currentAnim == cow->animMooing; }), 2001);
    EXPECT_EQ(animalChannels->Count("OBJCOWFOOD"), 1);
    std::vector<QMAnimationRef> shown;
    // Each round waits for the idle to return before waiting for the next change. Without the
    // first wait the condition would hold at once on the animation still playing. The opening moo
    // was seen above, so the list starts with a shake.
    for (int i = 0; i < 4; ++i) {
        ASSERT_GT(Until(*cow, [&] { return cow->currentAnim == cow->animIdle; }), 0);
        ASSERT_GT(Until(*cow, [&] { return cow->currentAnim != cow->animIdle; }), 2000);
        shown.push_back(cow->currentAnim);
    }
    EXPECT_EQ(shown, (std::vector<QMAnimationRef>{cow->animShaking, cow->animMooing,
                                                  cow->animShaking, cow->animMooing}));
    // With a can waiting it only shakes.
    cow->finishedSupply = 1;
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(Until(*cow, [&] { return cow->currentAnim == cow->animIdle; }), 0);
        ASSERT_GT(Until(*cow, [&] { return cow->currentAnim != cow->animIdle; }), 0);
        EXPECT_EQ(cow->currentAnim, cow->animShaking);
    }
}

// Checks the heart's whole life by tick count: 200 ticks rising and 1200 waiting make 1400, or
// seven seconds. A box landing in that time feeds the cow but does not restart the heart.
TEST_F(AnimalTest, OneHeartInSevenSecondsRisingFiftyPixels) {
    auto cow = Cow();
    cow->ReceivedObject(TItem::contents2Wheat);
    const auto heart = cow->heartAnimation;
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->StartX, static_cast<int>(cow->sx - 40));
    EXPECT_EQ(heart->StartY, static_cast<int>(cow->sy - 30));
    EXPECT_EQ(heart->EndY, heart->StartY - 50);
    EXPECT_EQ(heart->Animation->Length[0], 200);
    EXPECT_EQ(heart->Animation->Length[1], 1200);
    Ticks(*cow, 100);
    // 100 of the 200 rising ticks have passed, so the heart is half way up its 50 pixels.
    EXPECT_EQ(heart->GetCurrentY(0), heart->StartY - 25);
    cow->ReceivedObject(TItem::contents2Wheat);
    EXPECT_EQ(cow->heartAnimation, heart);
    EXPECT_EQ(cow->supplyWheat, 2);
    // With the 100 ticks above this makes 1399, one short of the end. The single tick that follows
    // removes the heart, and the next box can start a new one.
    Ticks(*cow, 1299);
    EXPECT_EQ(cow->heartAnimation, heart);
    cow->Logic();
    EXPECT_FALSE(cow->heartAnimation);
    cow->ReceivedObject(TItem::contents2Wheat);
    EXPECT_TRUE(cow->heartAnimation);
    // The sheep's heart starts beside it, the hen's above her.
    auto sheep = Sheep();
    sheep->ReceivedObject(TItem::contents2Wheat);
    EXPECT_EQ(sheep->heartAnimation->StartY, static_cast<int>(sheep->sy));
    auto coop = Coop();
    // cx is the hen's distance from the coop's own position. Setting it to 30 shows that the heart
    // starts above the hen wherever she stands, here at sx plus 30.
    coop->cx = 30;
    coop->ReceivedObject(TItem::contents2Corn);
    EXPECT_EQ(coop->heartAnimation->StartX, static_cast<int>(coop->sx + 30));
    EXPECT_EQ(coop->heartAnimation->StartY, static_cast<int>(coop->sy - 20));
}

TEST_F(AnimalTest, TheHeartFadesOverTheSecondHalfOfItsRise) {
    imgs = plat::New<TImages>();
    auto picture = Counting();
    imgs->heart = picture;
    std::shared_ptr<TLinePosition> heart;
    heart::Start(heart, 100, 200);
    plat::SetAlpha(0.8f);
    // Draws before it advances, so draw number n shows the heart after n ticks of its rise. That
    // makes the indexes below fractions of 200: draw 150 is three quarters up.
    for (int tick = 0; tick < 400; ++tick) {
        heart::Draw(heart);
        heart::Logic(heart);
    }
    ASSERT_EQ(picture->draws, 200);               // nothing while it waits
    EXPECT_FLOAT_EQ(picture->alphas[50], 0.8f);   // a quarter up: the draw alpha
    EXPECT_FLOAT_EQ(picture->alphas[100], 0.8f);  // half way
    // Three quarters up the alpha is twice the remaining quarter, 0.5. It replaces the 0.8 set
    // above and is not multiplied by it, which would give 0.4. The last draw has 1/200 of the way
    // left and so gets 0.01.
    EXPECT_NEAR(picture->alphas[150], 0.5f, 1e-5);
    EXPECT_NEAR(picture->alphas[199], 0.01f, 1e-5);
    EXPECT_FLOAT_EQ(picture->ys[150], 200 - 37.5f);
    // The fade changes the global alpha for its own draw, so the old value must be back afterwards
    // or whatever is drawn next would be faint.
    EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.8f);
    plat::SetAlpha(1);
    imgs.reset();
}

// The three animals share one counter on the map, so boxes landing together on different animals
// make a single sound.
TEST_F(AnimalTest, TheLandingSoundPlaysOncePerHalfSecondAcrossTheFarm) {
    auto cow = Cow();
    auto sheep = Sheep();
    auto coop = Coop();
    cow->ReceivedObject(TItem::contents2Wheat);
    sheep->ReceivedObject(TItem::contents2Wheat);
    coop->ReceivedObject(TItem::contents2Corn);
    EXPECT_EQ(animalChannels->Count("LANDONMAKER"), 1);
    auto& guard = *farm->map->landOnMakerSoundCounter;
    // The counter is advanced by hand, since no animal's tick runs here. 99 steps are one short of
    // the 100 that make half a second.
    for (int i = 0; i < 99; ++i) guard.Manage();
    coop->ReceivedObject(TItem::contents2Corn);
    // The silenced landing must not start the half second again: one more step below is enough to
    // let the next box sound.
    EXPECT_EQ(animalChannels->Count("LANDONMAKER"), 1);
    guard.Manage();
    coop->ReceivedObject(TItem::contents2Corn);
    EXPECT_EQ(animalChannels->Count("LANDONMAKER"), 2);
}

// Takes the sheep through its whole round: three portions, wool growing, waiting, shaving, wool on
// the plank, collection and eating again. It begins eating on its first tick without being fed.
TEST_F(AnimalTest, SheepGrowsWoolAndIsShavenOnArrival) {
    auto sheep = Sheep();
    auto shears = Counting();
    sheep->imgShears = shears;
    sheep->Logic();
    ASSERT_EQ(sheep->animalState, TAnimal::animalStateEating);
    // In ticks, 8000 to 12000 ms become 1600 to 2400. The three portions before the wool have this
    // one length, with a tick of slack allowed for each.
    const float length = sheep->eatCounter->Length[0];
    EXPECT_GE(length, 8000 / 5);
    EXPECT_LE(length, 12000 / 5);
    const int grown = Until(*sheep, [&] { return sheep->animalState == 2; });
    EXPECT_NEAR(grown, 3 * length, 3);
    EXPECT_EQ(recShell->events, std::vector<int>{TAnimal::CHECK_SHEEP_WOOL});
    EXPECT_EQ(animalChannels->Count("OBJSHEEPFOOD"), 1);
    EXPECT_EQ(sheep->currentAnim, sheep->animGrowing);
    // The growing plays at twice its pace: over after a second.
    Ticks(*sheep, 199);
    // 199 ticks in, the growing still shows. Two more take it past the 200 ticks of one second,
    // and the idle for the next picture set follows.
    EXPECT_EQ(sheep->currentAnim, sheep->animGrowing);
    Ticks(*sheep, 2);
    EXPECT_EQ(sheep->currentAnim, sheep->animIdle[1]);
    // Ten seconds without a visitor change nothing: the sheep waits for the heroine however long
    // she takes.
    Ticks(*sheep, 2000);
    EXPECT_EQ(sheep->animalState, TAnimal::animalStateReadyForShave);
    // The heroine's arrival starts the shaving at once.
    Rest(0, TItem::contentsBox, TItem::contents2Wheat);
    // This question has a side effect: asking it of a sheep that is ready starts the shaving. It
    // must therefore be asked only when the heroine has really arrived. The wheat in slot 0 does
    // not turn the answer into feeding.
    EXPECT_EQ(sheep->GetAppropriatePlayerAction(0), 12);
    EXPECT_EQ(sheep->animalState, TAnimal::animalStateBeingShaved);
    EXPECT_EQ(sheep->currentAnim, sheep->animShaving);
    EXPECT_EQ(animalChannels->Count("OBJSHEEPSHAVE"), 1);
    sheep->Draw();
    // The shears are in use, so their resting picture is left out. It is drawn again once the wool
    // is done.
    EXPECT_EQ(shears->draws, 0);
    const int shaven = Until(*sheep, [&] { return sheep->finishedSupply == 1; });
    // 800 ticks are the shaving animation's 4000 ms, so the wool appears when the animation ends.
    EXPECT_NEAR(shaven, 800, 1);
    EXPECT_EQ(recShell->events.back(), TAnimal::CHECK_SHEEP_WOOLPRODUCED);
    EXPECT_EQ(animalChannels->Count("OBJSHEEPPRODUCED"), 1);
    EXPECT_TRUE(sheep->plankAnimation);
    EXPECT_EQ(sheep->currentAnim, sheep->animIdle[0]);
    sheep->Draw();
    EXPECT_EQ(shears->draws, 1);
    // With the wool waiting it idles; collected, it eats again.
    Ticks(*sheep, 500);
    EXPECT_EQ(sheep->animalState, TAnimal::animalStateIdle);
    EXPECT_EQ(sheep->StartAction(1), 1);
    EXPECT_EQ(bar->items[1]->contents2, TItem::contents2Wool);
    sheep->Logic();
    EXPECT_EQ(sheep->animalState, TAnimal::animalStateEating);
    // The food spell changes nothing lasting.
    sheep->FillUpFood(TAnimal::kSpellFood);
    // One tick brings the feed back to three, whatever the spell had put in.
    sheep->Logic();
    EXPECT_EQ(sheep->supplyWheat, 3);
}

TEST_F(AnimalTest, SheepTakesOneWheatBoxInTheStepOfAPortion) {
    auto sheep = Sheep();
    for (int s = 0; s < 3; ++s) Rest(s, TItem::contentsBox, TItem::contents2Wheat);
    sheep->Logic();
    EXPECT_EQ(sheep->GetAppropriatePlayerAction(0), 0);
    // Two is seen only on the tick that finishes a portion, so the feeding question has to be
    // asked right here, before another tick runs.
    ASSERT_GT(Until(*sheep, [&] { return sheep->supplyWheat == 2; }), 0);
    EXPECT_EQ(sheep->GetAppropriatePlayerAction(0), 7);
    sheep->StartAction(0);
    EXPECT_EQ(bar->items[2]->goalObj, sheep);
    EXPECT_FALSE(bar->items[1]->goalObj);
    // The box is still in flight, as only the sheep is advanced. The feed is back at three through
    // the sheep's own tick, so the box that lands later brings a heart but no more feed.
    sheep->Logic();
    EXPECT_EQ(sheep->supplyWheat, 3);
    sheep->ReceivedObject(TItem::contents2Wheat);
    EXPECT_TRUE(sheep->heartAnimation);
    EXPECT_EQ(sheep->supplyWheat, 3);
}

}  // namespace
}  // namespace animaltest

namespace animaltest {
namespace {

// Follows the hen from having no goal to her stroll between the two ends. Position is checked as
// sx plus cx because cx is relative to the coop.
TEST_F(AnimalTest, HenWalksFiftyPixelsPerCycleTowardsGoalTwo) {
    auto coop = Coop();
    EXPECT_EQ(coop->currentWalkGoal, -1);
    coop->Logic();
    EXPECT_EQ(coop->currentWalkGoal, TChicken::goalRight);
    EXPECT_EQ(coop->currentAnim, coop->animWalkRight);
    // A quarter pixel per tick gives 50 pixels in 200 ticks, one second. The value is exact in
    // binary, so plain equality holds even after many additions.
    EXPECT_EQ(coop->cx, 0.25f);
    Ticks(*coop, 199);
    EXPECT_EQ(coop->cx, 50);
    // The stroll turns at each end, the hen snapping onto the goal point.
    ASSERT_GT(Until(*coop, [&] { return coop->currentWalkGoal == TChicken::goalLeft; }), 0);
    // Exact equality works because the hen is set onto the goal when she reaches it, so fractions
    // left from her steps do not build up over many turns.
    EXPECT_EQ(coop->sx + coop->cx, coop->goalX[TChicken::goalRight]);
    coop->Logic();
    EXPECT_EQ(coop->isHungry, 1);  // strolling with an empty bowl
    ASSERT_GT(Until(*coop, [&] { return coop->currentWalkGoal == TChicken::goalRight; }), 0);
    EXPECT_EQ(coop->sx + coop->cx, coop->goalX[TChicken::goalLeft]);
}

// The hen has to walk between the stages, so the test waits for each state and measures only the
// parts with a fixed length: the portions and the laying.
TEST_F(AnimalTest, HenEatsThreePortionsThenLaysForThreeSeconds) {
    auto coop = Coop();
    for (int i = 0; i < 3; ++i) coop->ReceivedObject(TItem::contents2Corn);
    ASSERT_GT(Until(*coop, [&] { return coop->animalState == TAnimal::animalStateEating; }), 0);
    EXPECT_EQ(coop->sx + coop->cx, coop->goalX[TChicken::goalBowl]);
    const float length = coop->eatCounter->Length[0];
    EXPECT_GE(length, 4000 / 5);
    EXPECT_LE(length, 6000 / 5);
    auto corn = [&] { return coop->supplyCorn; };
    // Thrown away because eating had already begun when counting started. The next two run from
    // drop to drop and are compared with the drawn length.
    UntilDrop(*coop, corn);
    EXPECT_NEAR(UntilDrop(*coop, corn), length, 1);
    EXPECT_NEAR(UntilDrop(*coop, corn), length, 1);
    EXPECT_EQ(coop->currentWalkGoal, TChicken::goalNest);
    ASSERT_GT(Until(*coop, [&] { return coop->animalState == TChicken::animalStateLayingEggs; }),
              0);
    EXPECT_EQ(coop->currentlyEaten, 0);
    // 600 ticks of 5 ms are the three seconds of laying. The count is exact because the wait above
    // stopped on the very tick the laying began.
    EXPECT_EQ(Until(*coop, [&] { return coop->finishedSupply == 1; }), 600);
    EXPECT_EQ(animalChannels->Count("OBJCHICKENFOOD"), 1);
    EXPECT_EQ(recShell->events, std::vector<int>{TAnimal::CHECK_CHICKEN_EGG});
    EXPECT_EQ(coop->currentWalkGoal, TChicken::goalRight);
    EXPECT_TRUE(coop->plankAnimation);
    // Corn given while the eggs wait is counted and kept.
    coop->ReceivedObject(TItem::contents2Corn);
    coop->ReceivedObject(TItem::contents2Corn);
    // Checked on each tick, not just at the end, so even a short trip towards the bowl is caught
    // while the eggs still wait.
    for (int i = 0; i < 3000; ++i) {
        coop->Logic();
        ASSERT_EQ(coop->animalState, TAnimal::animalStateIdle) << i;
        ASSERT_NE(coop->currentWalkGoal, TChicken::goalBowl) << i;
    }
    EXPECT_EQ(coop->supplyCorn, 2);
}

TEST_F(AnimalTest, FoodSpellGivesTheHenTwoLayings) {
    auto coop = Coop();
    coop->FillUpFood(TAnimal::kSpellFood);
    ASSERT_GT(Until(*coop, [&] { return coop->finishedSupply == 1; }), 0);
    // The first laying used three portions and three are left, enough for the second one without
    // more corn.
    EXPECT_EQ(coop->supplyCorn, 3);
    EXPECT_EQ(coop->StartAction(1), 1);
    EXPECT_EQ(bar->items[0]->contents2, TItem::contents2Eggs);
    EXPECT_EQ(recShell->eggs, 1);
    // A second pick-up within 300 ms does nothing.
    coop->finishedSupply = 1;
    // No tick has passed since the first pick-up, so this one falls inside the guard time. It
    // still returns 1, but the eggs stay, the count does not rise and slot 1 stays empty.
    EXPECT_EQ(coop->StartAction(1), 1);
    EXPECT_EQ(coop->finishedSupply, 1);
    EXPECT_EQ(recShell->eggs, 1);
    EXPECT_EQ(bar->items[1]->contents, TItem::contentsNone);
    // Takes back the eggs set by hand above, since waiting eggs would keep the hen from eating the
    // second half.
    coop->finishedSupply = 0;
    ASSERT_GT(Until(*coop, [&] { return coop->finishedSupply == 1; }), 0);
    EXPECT_EQ(coop->supplyCorn, 0);
}

// Follows a theft from the hen noticing it to her stroll afterwards: run, peck, and the heroine's
// pick-up broken off. Only the coop is advanced, so the heroine's 1820 ms do not run down
// meanwhile.
TEST_F(AnimalTest, EggTheftWhileStrollingSendsTheHenRunning) {
    auto coop = Coop();
    coop->finishedSupply = 1;
    // Lets the hen stroll away from her starting point, 12.5 pixels in 50 ticks, so she has a real
    // distance to run back.
    Ticks(*coop, 50);
    const QMQueueItemRef item = StealEggs(coop);
    EXPECT_EQ(item->wasMouseAboveFinishedSupply, 1);
    EXPECT_EQ(item->sx, static_cast<int>(coop->harvestX));
    coop->Logic();
    EXPECT_EQ(coop->currentWalkGoal, TChicken::goalPeck);
    // She runs at 0.27 pixels a tick once the run animation shows.
    float before = coop->cx;
    int runs = 0;
    for (int i = 0; i < 1500 && coop->animalState == TAnimal::animalStateIdle; ++i) {
        coop->Logic();
        // Measures only steps to the left with the run animation showing. Turning, standing and
        // the tick that starts the peck would give other distances.
        if (coop->currentAnim == coop->animRunLeft && coop->animalState == 0 &&
            before - coop->cx > 0) {
            EXPECT_NEAR(before - coop->cx, 0.27f, 1e-4);
            ++runs;
        }
        before = coop->cx;
    }
    // Makes sure the speed check above really ran: without it, a hen that never showed the run
    // animation would pass unnoticed.
    EXPECT_GT(runs, 100);
    ASSERT_EQ(coop->animalState, TChicken::animalStatePeckingPlayer);
    // Her goal is goalPeck, but the place where she stands to peck is the nest's point.
    EXPECT_EQ(coop->sx + coop->cx, coop->goalX[TChicken::goalNest]);
    EXPECT_EQ(recShell->events, std::vector<int>{TAnimal::CHECK_CHICKEN_PECKED});
    EXPECT_EQ(animalChannels->Count("PECKEDBYCHICKEN"), 1);
    // Her pick-up has most of its time left: the peck stops it.
    coop->Logic();
    EXPECT_EQ(farm->player->playerState, TPlayer::playerStatePeckeByChicken);
    EXPECT_EQ(recShell->pecks, 1);
    // The peck over, the hen strolls on towards goal 2.
    ASSERT_GT(Until(*coop, [&] { return coop->animalState == TAnimal::animalStateIdle; }), 0);
    EXPECT_EQ(coop->currentWalkGoal, TChicken::goalRight);
}

// Separates the two conditions for a peck to break off the pick-up: enough of the pick-up must be
// left, and the peck must be in its first 400 ms. Failing either, the peck still plays but the
// heroine gets the eggs.
TEST_F(AnimalTest, ALayingHenPecksAtOnceAndALatePeckOnlyShows) {
    struct Case {
        const char* what;
        float heroineLeft;  // share of her pick-up left
        int quietTicks;     // ticks of the peck before her share is raised
        bool pecked;
    };
    for (const Case& c : {Case{"early, most left", 1.0f, 0, true},
                          Case{"early, under a fifth left", 0.19f, 0, false},
                          Case{"after 400 ms", 0.19f, 81, false}}) {
        auto coop = Coop();
        coop->Logic();
        // Starts the laying directly instead of feeding and waiting, so the hen is on the nest and
        // pecks on the next tick without a run.
        coop->StartLayingEggsState();
        ASSERT_EQ(coop->animalState, TChicken::animalStateLayingEggs);
        // The recorder is shared by all three cases, so the events of the earlier ones are dropped
        // before the exact comparison below.
        recShell->events.clear();
        StealEggs(coop);
        TPlayer& hero = *farm->player;
        auto& pickUp = *hero.currentAnim->admin;
        EXPECT_EQ(hero.currentAnim->length, 1820);
        // Counter holds the time left, so a share of 0.19 is a pick-up that is almost over. It
        // stays there because the heroine herself is not advanced.
        pickUp.Counter = pickUp.Length[0] * c.heroineLeft;
        coop->Logic();
        ASSERT_EQ(coop->animalState, TChicken::animalStatePeckingPlayer) << c.what;
        EXPECT_EQ(recShell->events, std::vector<int>{TAnimal::CHECK_CHICKEN_PECKED});
        Ticks(*coop, c.quietTicks);
        // In the last case the share goes back to full after 81 ticks, just past the 80 that make
        // 400 ms. Only lateness can then explain why she is not pecked. The other cases keep their
        // share.
        pickUp.Counter = c.quietTicks > 0 ? pickUp.Length[0] : pickUp.Counter;
        coop->Logic();
        EXPECT_EQ(hero.playerState == TPlayer::playerStatePeckeByChicken, c.pecked) << c.what;
        if (!c.pecked) {
            // She takes the eggs; her pick-up stops the peck's sound.
            coop->finishedSupply = 1;
            animalChannels->stopped.clear();
            const auto peck = coop->peckSound;
            EXPECT_EQ(coop->StartAction(1), 1);
            EXPECT_EQ(animalChannels->stopped, std::vector<std::shared_ptr<TGameChannel>>{peck});
        }
        // Brings the heroine, queue, bar and map back to the start for the next case. A leftover
        // queue item would be the one StealEggs picks up.
        hero.playerState = TPlayer::playerStateIdle;
        hero.queue->items.clear();
        for (auto& slot : bar->items) slot->Clear(0);
        farm->map->RemoveObject(coop);
    }
    EXPECT_EQ(recShell->pecks, 1);
    EXPECT_EQ(recShell->eggs, 2);
}

// The coop keeps a pointer to the channel its peck played on, but the pool may reuse that channel.
// The name is compared first, so collecting eggs does not cut off another sound.
TEST_F(AnimalTest, ThePeckSoundIsStoppedOnlyWhileItsChannelStillPlaysIt) {
    auto coop = Coop();
    coop->finishedSupply = 1;
    coop->peckSound = std::make_shared<TGameChannel>();
    coop->peckSound->name = u"MIRAVELMAGIC";  // the pool gave the channel away
    EXPECT_EQ(coop->StartAction(1), 1);
    EXPECT_TRUE(animalChannels->stopped.empty());
}

TEST_F(AnimalTest, MovingTheCoopDuringATheftMovesTheHeroine) {
    auto coop = Coop();
    coop->finishedSupply = 1;
    coop->Logic();
    const QMQueueItemRef item = StealEggs(coop);
    // Keeps the old place before it changes. UpdateMovement works from the difference, here 58 and
    // 27, to carry the heroine and her queued click along, so this call has to come first.
    coop->SetPreviousPositions();
    coop->sx += 58;
    coop->sy += 27;
    coop->UpdateMovement();
    TPlayer& hero = *farm->player;
    EXPECT_EQ(hero.sx, coop->harvestX);
    EXPECT_EQ(hero.sy, coop->harvestY - 50);
    EXPECT_EQ(item->sx, static_cast<int>(coop->harvestX));
    EXPECT_EQ(coop->goalX[TChicken::goalNest], static_cast<int>(coop->sx - 80));
    // The theft check still matches her against the moved walk target.
    coop->Logic();
    EXPECT_EQ(coop->currentWalkGoal, TChicken::goalPeck);
}

// One pixel either side of the coop's middle decides between feeding and eggs. The check returns 0
// here but also sets mouseIsAboveFeedingArea, which the queue item is then filled from, so the two
// calls must run in this order.
TEST_F(AnimalTest, CoopClicksSplitAtItsMiddle) {
    auto coop = Coop();
    farm->mouseMapX = static_cast<int>(coop->mx) + 1;
    farm->mouseMapY = static_cast<int>(coop->my);
    kmouse->x = static_cast<int>(coop->sx) + 1;
    EXPECT_EQ(coop->IsMouseAboveFinishedSupply(), 0);
    EXPECT_EQ(coop->mouseIsAboveFeedingArea, 1);
    auto item = std::make_shared<QMQueueItem>();
    coop->PerformSpecialOperationOnQueueItem(item);
    EXPECT_EQ(item->sx, coop->deliverX);
    EXPECT_EQ(item->wasMouseAboveFinishedSupply, 0);
    kmouse->x = static_cast<int>(coop->sx) - 1;
    coop->IsMouseAboveFinishedSupply();
    EXPECT_EQ(coop->mouseIsAboveFeedingArea, 0);
    coop->PerformSpecialOperationOnQueueItem(item);
    EXPECT_EQ(item->sx, static_cast<int>(coop->harvestX));
    EXPECT_EQ(item->wasMouseAboveFinishedSupply, 1);
    // Feeding is asked only for a feeding click, with corn in the bar and room in the bowl.
    item->wasMouseAboveFinishedSupply = 0;
    // The answer depends on the click at the head of the queue, so the feeding click is placed
    // there by hand. It then takes corn in the bar and room in the bowl to get the feeding action.
    farm->player->queue->items = {item};
    EXPECT_EQ(coop->GetAppropriatePlayerAction(0), 0);
    Rest(0, TItem::contentsBox, TItem::contents2Corn);
    EXPECT_EQ(coop->GetAppropriatePlayerAction(0), 7);
    coop->supplyCorn = 3;
    EXPECT_EQ(coop->GetAppropriatePlayerAction(0), 0);
}

}  // namespace
}  // namespace animaltest

namespace animaltest {
namespace {

// Offsets in the records: 36 common bytes, then the animal's record.
constexpr size_t kState = 36;
// Marks whether an eat timer follows. A missing timer takes only these 4 bytes and a present one
// takes 40, so once an animal has eaten, each later field sits 36 bytes further on.
constexpr size_t kEatPresence = 44;

TEST_F(AnimalTest, CowRecordByteForByte) {
    auto cow = Cow();
    auto bytes = Save(*cow);
    // The size of a cow that has not eaten. With the eat timer it becomes 156 + 36 = 192, as
    // checked further down.
    ASSERT_EQ(bytes.size(), 156u);
    EXPECT_EQ(IntAt(bytes, kState), 0);
    EXPECT_EQ(IntAt(bytes, 40), 0);            // no production timer
    EXPECT_EQ(IntAt(bytes, kEatPresence), 0);  // never ate
    EXPECT_EQ(IntAt(bytes, 64), 1);            // the water timer, 40 bytes
    EXPECT_EQ(IntAt(bytes, 64 + 4), 0);        // inactive
    EXPECT_EQ(IntAt(bytes, 104), 1);           // showMooAnimation
    EXPECT_EQ(IntAt(bytes, 108), 0);           // supplyWheat
    EXPECT_EQ(IntAt(bytes, 112), TCow::animIdIdle);
    EXPECT_EQ(IntAt(bytes, 116), 1);
    cow->FillUpFood(3);
    Ticks(*cow, 10);
    // Set by hand so the record holds a value that is neither zero nor one. Its bytes are checked
    // next as the 32-bit float 2.0, lowest byte first, which shows the field is not stored as an
    // integer.
    cow->currentlyEaten = 2;
    bytes = Save(*cow);
    ASSERT_EQ(bytes.size(), 192u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 96, bytes.begin() + 100),
              (std::vector<std::uint8_t>{0x00, 0x00, 0x00, 0x40}));
    const auto loaded = Loaded<TCow>(bytes, TMapObject::objTypeCow);
    EXPECT_EQ(loaded->currentlyEaten, 2);
    EXPECT_EQ(loaded->currentAnim, loaded->animEating);
    EXPECT_EQ(loaded->supplyWheat, 3);
    EXPECT_FALSE(loaded->plankAnimation);
    // Saving the loaded cow again compares all fields at once, including those without a check of
    // their own.
    EXPECT_EQ(Save(*loaded), bytes);
}

// Covers the two other layouts with and without their timers, and two cases in which loading does
// more than copy fields: a fold kept too low and a hen in the middle of laying.
TEST_F(AnimalTest, SheepAndCoopRecords) {
    auto sheep = Sheep();
    auto bytes = Save(*sheep);
    ASSERT_EQ(bytes.size(), 160u);
    sheep->Logic();
    bytes = Save(*sheep);
    ASSERT_EQ(bytes.size(), 196u);
    EXPECT_EQ(IntAt(bytes, 140), 3);  // supplyWheat
    EXPECT_EQ(IntAt(bytes, 144), 1);  // showHungryAnimation
    EXPECT_EQ(IntAt(bytes, 148), 0);  // woolLevel
    EXPECT_EQ(IntAt(bytes, 152), TSheep::animIdEating);
    EXPECT_EQ(Save(*Loaded<TSheep>(bytes, TMapObject::objTypeSheep)), bytes);
    // A fold kept 50 px below its tiles (as saved while its back fence was a low picture)
    // stands on them again, with its walk point and plank.
    const auto placed = Make<TSheep>(TMapObject::objTypeSheep, 3, 6);
    auto low = Save(*placed);
    float sy = 0;
    // The vertical position is the float at byte 4. Adding 50 to it imitates the low fold, and the
    // rest of the record stays as it was saved.
    std::memcpy(&sy, low.data() + 4, 4);
    sy += 50;
    std::memcpy(low.data() + 4, &sy, 4);
    const auto stood = Loaded<TSheep>(low, TMapObject::objTypeSheep);
    EXPECT_FLOAT_EQ(stood->sy, placed->sy);
    EXPECT_FLOAT_EQ(stood->harvestY, placed->harvestY);
    EXPECT_EQ(stood->FSY, placed->FSY);
    // The corrected sheep must save the same bytes as the one placed normally, so nothing of the
    // shift is left in any field.
    EXPECT_EQ(Save(*stood), Save(*placed));

    // A hen before her first step: no goal yet and no laying timer.
    auto coop = Coop();
    bytes = Save(*coop);
    ASSERT_EQ(bytes.size(), 180u);
    EXPECT_EQ(IntAt(bytes, 124), -1);
    EXPECT_EQ(IntAt(bytes, 132), 0);
    EXPECT_EQ(IntAt(bytes, 136), 1);  // animIdleLeft
    EXPECT_EQ(IntAt(bytes, 116), static_cast<int>(coop->sx + 128));
    // Saved while laying, the loaded hen lays with the time that was left.
    coop->Logic();
    coop->StartLayingEggsState();
    // 250 of the 600 laying ticks have gone, so 350 remain. Both the loaded hen and the original
    // must lay after exactly that many.
    Ticks(*coop, 250);
    bytes = Save(*coop);
    ASSERT_EQ(bytes.size(), 180u + 36);
    auto hen = Loaded<TChicken>(bytes, TMapObject::objTypeChicken);
    EXPECT_EQ(Save(*hen), bytes);
    EXPECT_EQ(Until(*hen, [&] { return hen->finishedSupply == 1; }), 350);
    EXPECT_EQ(Until(*coop, [&] { return coop->finishedSupply == 1; }), 350);
}

// Changes one field at a time in a good record and expects loading to refuse it. The records are
// saved after a few ticks, so the cow and the sheep have their eat timers and the offsets are the
// longer ones.
TEST_F(AnimalTest, DamagedRecordsAreRefused) {
    auto cow = Cow();
    cow->FillUpFood(3);
    Ticks(*cow, 10);
    const auto cowBytes = Save(*cow);
    auto sheep = Sheep();
    sheep->Logic();
    const auto sheepBytes = Save(*sheep);
    auto coop = Coop();
    coop->Logic();
    const auto coopBytes = Save(*coop);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float minusOne = -1;
    std::int32_t nanBits, minusOneBits;
    // The floats are turned into their bit patterns so that one integer column in the table can
    // damage both integer and float fields.
    std::memcpy(&nanBits, &nan, 4);
    std::memcpy(&minusOneBits, &minusOne, 4);
    struct Damage {
        const char* what;
        int type;
        size_t at;
        std::int32_t value;
    };
    // Cow: eat timer present (40 bytes), so its own fields start at 140.
    for (const Damage& d :
         {Damage{"cow id 5", 3, 148, 5},
          Damage{"cow state 2", 3, kState, 2},
          Damage{"cow finishedSupply 2", 3, 32, 2},
          Damage{"cow supplyWheat 7", 3, 144, 7},
          Damage{"cow eaten -1", 3, 96, minusOneBits},
          Damage{"cow eaten NaN", 3, 96, nanBits},
          Damage{"cow no water timer", 3, 100, 0},
          Damage{"sheep id 4", 4, 152, 4},
          Damage{"sheep id 6", 4, 152, 6},
          Damage{"sheep state 4", 4, kState, 4},
          Damage{"sheep woolLevel 1", 4, 148, 1},
          Damage{"chicken goal 5", 5, 124, 5},
          Damage{"chicken goal -2", 5, 124, -2},
          Damage{"chicken supplyCorn 7", 5, 112, 7},
          Damage{"chicken state 2", 5, kState, 2},
          Damage{"chicken id 12", 5, 136, 12},
          Damage{"chicken cx NaN", 5, 104, nanBits},
          Damage{"cow idle count -1", 3, 84, minusOneBits},
          Damage{"cow product past any farm", 3, 88, std::bit_cast<std::int32_t>(1e6f)},
          Damage{"chicken cy past any farm", 5, 108, std::bit_cast<std::int32_t>(-1e6f)},
          Damage{"chicken feeding x past any farm", 5, 116, 200000},
          Damage{"chicken feeding y at the lowest int", 5, 120, INT32_MIN}}) {
        // Takes a fresh copy for each case, so only one field is wrong at a time. The type numbers
        // must match the record: 3 is the cow, 4 the sheep and 5 the coop.
        auto broken = d.type == 3 ? cowBytes : d.type == 4 ? sheepBytes : coopBytes;
        ASSERT_LT(d.at + 4, broken.size()) << d.what;
        std::memcpy(broken.data() + d.at, &d.value, 4);
        auto target = farm->map->AddObject(d.type, 0, 0, 0);
        // The damaged record goes into a new animal of its own type, so the refusal comes from the
        // changed field and not from a mismatch of types.
        EXPECT_THROW(target->Load(StreamOf(broken)), DamagedRecordError) << d.what;
    }
}

// Animals played with the seeded generator (feeding, the food spell, collecting,
// thefts), saved at random ticks: each loads and saves back the same bytes.
TEST_F(AnimalTest, SeededPlaySavesBackIdentical) {
    // A generator of the test's own picks the actions and the lengths. Its fixed start value makes
    // a failing round come out the same on the next run.
    plat::Random dice(4711);
    auto cow = Cow();
    auto sheep = Sheep();
    auto coop = Coop();
    const std::vector<TAnimalRef> animals{cow, sheep, coop};
    for (int round = 0; round < 40; ++round) {
        const TAnimalRef& a = animals[static_cast<size_t>(dice.Rand(0, 2))];
        switch (dice.Rand(0, 4)) {
            case 0:
                a->ReceivedObject(a == coop ? TItem::contents2Corn : TItem::contents2Wheat);
                break;
            case 1:
                a->FillUpFood(TAnimal::kSpellFood);
                break;
            case 2:
                // Empties the bar so that StartAction has a free slot for whatever the animal has
                // waiting.
                for (auto& slot : bar->items) slot->Clear(0);
                a->StartAction(1);
                break;
            case 3:
                // Asking the sheep starts the shaving if it is ready, so this case brings the
                // shaving states into the saved records. For the other animals the round just lets
                // time pass.
                if (a == sheep) a->GetAppropriatePlayerAction(0);
                break;
            default:
                break;
        }
        const int ticks = dice.Rand(1, 1500);
        // Advances all three within each tick, so they draw from the shared generator in a mixed
        // order and reach varied states.
        for (int i = 0; i < ticks; ++i)
            for (const auto& animal : animals) animal->Logic();
        for (const auto& animal : animals) {
            const auto first = Save(*animal);
            auto copy = farm->map->AddObject(animal->objType, 0, 0, 0);
            copy->Load(StreamOf(first));
            copy->UpdateMovement();
            EXPECT_EQ(Save(*copy), first) << "round " << round << " type " << animal->objType;
            // Three copies are made in each of 40 rounds. Each is removed here so that they do not
            // pile up on the map.
            farm->map->RemoveObject(copy);
        }
    }
}

}  // namespace
}  // namespace animaltest

namespace animaltest {
namespace {

// The heroine's own pick-up against the hen's run, tick by tick.
TEST_F(AnimalTest, AFarHenPecksTheAirANearOneThePickUp) {
    // Here the heroine is advanced too, so the result depends on who is quicker. The pick-up takes
    // 364 ticks and the hen runs 0.27 pixels a tick: 135 pixels need 500 ticks, too long, while 15
    // need about 56.
    struct Case {
        const char* what;
        int startGoal;  // where the hen stands when the theft begins
        bool pecked;
    };
    for (const Case& c : {Case{"from the bowl end, 135 pixels", TChicken::goalRight, false},
                          Case{"from the left end, 15 pixels", TChicken::goalLeft, true}}) {
        auto coop = Coop();
        coop->finishedSupply = 1;
        coop->Logic();
        // Puts the hen exactly on a goal point. cx is relative to the coop, so the coop's position
        // is taken off.
        coop->cx = static_cast<float>(coop->goalX[static_cast<size_t>(c.startGoal)]) - coop->sx;
        recShell->eggs = recShell->pecks = 0;
        StealEggs(coop);
        TPlayer& hero = *farm->player;
        // 800 ticks cover the long run and the peck after it, so both outcomes are settled when
        // the checks begin. The heroine moves first in each tick.
        for (int i = 0; i < 800; ++i) {
            hero.Logic();
            coop->Logic();
        }
        EXPECT_EQ(recShell->pecks, c.pecked ? 1 : 0) << c.what;
        EXPECT_EQ(recShell->eggs, c.pecked ? 0 : 1) << c.what;
        // After a successful peck the eggs are still on the nest. Otherwise they have moved to
        // slot 0 and the count has risen by one.
        EXPECT_EQ(coop->finishedSupply, c.pecked ? 1 : 0) << c.what;
        EXPECT_EQ(bar->items[0]->contents2, c.pecked ? 0 : TItem::contents2Eggs) << c.what;
        EXPECT_TRUE(hero.queue->items.empty()) << c.what;
        EXPECT_NE(hero.playerState, TPlayer::playerStatePeckeByChicken) << c.what;
        for (auto& slot : bar->items) slot->Clear(0);
        hero.playerState = TPlayer::playerStateIdle;
        farm->map->RemoveObject(coop);
    }
}

}  // namespace
}  // namespace animaltest

namespace animaltest {
namespace {

// What the heroine does on arriving: feeding, the milk sign, the waiting sheep.
TEST_F(AnimalTest, TheHeroineFeedsCollectsAndShavesOnArrival) {
    TPlayer& hero = *farm->player;
    // Stands in for a walk: queues the click, sets by hand whether it was on the sign, and reports
    // the arrival at once. The queue is emptied first so that the item fetched is the new one.
    auto arrive = [&](const TMapObjectRef& obj, int onSign) {
        hero.queue->items.clear();
        hero.queue->AddNew(obj, TruncateToInt32(obj->harvestX), TruncateToInt32(obj->harvestY));
        const QMQueueItemRef item = hero.queue->GetFirstItem();
        item->wasMouseAboveFinishedSupply = onSign;
        hero.ReachedObject(item);
    };
    auto cow = Cow();
    Rest(2, TItem::contentsBox, TItem::contents2Wheat);
    arrive(cow, 0);
    EXPECT_EQ(hero.playerState, TPlayer::playerStateWaveWand);
    EXPECT_EQ(bar->items[2]->goalObj, cow);
    // She keeps waving until the effect she waits for is over, so it has to be the very one the
    // cow started for this feeding.
    EXPECT_EQ(hero.waitForEffect, cow->effect);
    for (int i = 0; i < 3000 && cow->supplyWheat == 0; ++i) Tick();
    EXPECT_EQ(cow->supplyWheat, 1);
    EXPECT_TRUE(cow->heartAnimation);
    // A click on the sign with a can waiting takes it without asking.
    cow->finishedSupply = 1;
    arrive(cow, 1);
    EXPECT_EQ(cow->finishedSupply, 0);
    EXPECT_EQ(bar->items[0]->contents2, TItem::contents2MilkCan);
    // A sheep waiting to be shaved: the shaving starts, and she calls no action.
    auto sheep = Sheep();
    sheep->StartReadyToShaveState();
    // The earlier arrivals left her in a wand-waving state. Resetting it means the check at the
    // end proves that the sheep's arrival started the waving.
    hero.playerState = TPlayer::playerStateIdle;
    arrive(sheep, 0);
    EXPECT_EQ(sheep->animalState, TAnimal::animalStateBeingShaved);
    EXPECT_EQ(hero.playerState, TPlayer::playerStateWaveWand);
}

}  // namespace
}  // namespace animaltest
