// Casting the spells headless on whole ticks: the costs against the 32-bit meter, the
// food and stock effects (their pictures, the tick the points are taken, a target that
// leaves meanwhile), the plants spell and the cloud on the real farm map. The shell
// records the casts told to the trophies.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "dize/magic_admin.h"
#include "dize/objects/cat.h"
#include "dize/objects/cat_object.h"
#include "dize/objects/cow.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/ice_cream_maker.h"
#include "dize/objects/pie_maker.h"
#include "dize/objects/sweater_maker.h"
#include "tests/dize/carry_bar_fixture.h"
#include "tests/dize/object_pictures.h"
#include "tests/widgets/widget_fixture.h"

namespace spelltest {
namespace {

// Arms each spell through the farm's player, then checks the points meter, the target, the pointer
// and the recorded sounds. Food and stock need a click on a target and then ticks of the
// controller until its state returns to 0; plants take effect on arming, and the cloud on its
// click. The meter, the player and the highlighted object are shared by these steps, so a test
// sets them before arming or clicking. This shell takes the place of the real one and keeps a
// running count of the casts reported to it.
class CastShell : public farmtest::TestShell {
public:
    using TestShell::TestShell;
    int UsedMagicSpell() override { return ++casts; }
    int casts = 0;
};

// A waiting cat that counts the milk it is given.
class CountingCat : public TCatObject {
public:
    // Counts first and then runs the real method, so the cat's removal and the change to the farm
    // cat still take place and can be checked.
    int ReceivedFood() override {
        ++fed;
        return TCatObject::ReceivedFood();
    }
    int fed = 0;
};

// A crop field that counts the spell's growth.
class CountingField : public TSoil {
public:
    // Does not call the base method: the field itself stays as it was, and a second spell on it
    // shows up as a higher count.
    int GrowPlantFullyUp() override { return ++grown; }
    int grown = 0;
};

const char* const kEffectPictures[] = {
    "objFlower3",         "objWheat3",           "objCorn3",           "objStrawberry3",
    "magicCloudIdle.png", "animPlantSpell1.png", "animPlantSpell2.png"};

class SpellsTest : public bartest::BarTest {
protected:
    // The base set-up comes first because the shell is built from its log, farm and effects. The
    // pictures are registered before the controller's Init, which builds the plant animation from
    // them.
    void SetUp() override {
        BarTest::SetUp();
        casts = std::make_shared<CastShell>(log);
        casts->farm = farm;
        casts->effects = effects;
        shell = casts;
        // The same shell goes into the fixture and into the global slot, so casts reported through
        // either reach one counter.
        TPlayShell::Current = casts;
        for (const char* name : farmtest::kFactoryPictures) Register(name, 20, 40);
        for (const char* name : kEffectPictures) Register(name, 30, 30);
        for (const char16_t* name : {u"SPELLMAGIC", u"LANDONMAKER"}) {
            auto s = std::make_shared<TGameSound>();
            s->name = name;
            sounds->Insert(s->name, s);
        }
        magic = farm->magic;
        magic->Init();
    }
    // Counts since the start of the test, not since the last cast.
    int Spelled() const {
        return int(std::count(channels->played.begin(), channels->played.end(),
                              std::string("SPELLMAGIC")));
    }
    // Arms the spell as the book does and clicks it on the object.
    int Cast(int spell, const TMapObjectRef& on) {
        // An unexpected refusal is reported here, but the click still follows. Spell 2 does not
        // fit this helper, since it takes effect on arming and leaves nothing to click.
        EXPECT_EQ(farm->player->SpellModeTurnOn(spell), 1) << spell;
        farm->highlightedObject = on;
        return magic->StartNewSpell();
    }
    // Ticks of the controller while an effect runs; the ticks taken until the effect
    // was applied.
    int RunEffect(int limit = 10000) {
        // Returns the number of the tick on which the state fell back to 0, or -1 if the limit ran
        // out. With no effect running it returns 1, so callers check the cast first.
        for (int t = 1; t <= limit; ++t) {
            if (magic->magicState == 1) magic->Logic();
            if (magic->magicState == 0) return t;
        }
        return -1;
    }
    // The flight time converted to ticks. Reaching the target takes this many, and applying the
    // effect takes one more.
    int EffectTicks() const { return int(Game->CalcAnimLength(TMagicAdmin::kEffectMs)); }

    std::shared_ptr<CastShell> casts;
    TMagicAdminRef magic;
};

TEST_F(SpellsTest, CostsAreThirtyTwoBitFloatsAndPlantsCostMoreInFreeMode) {
    struct Case {
        int spell, mode;
        float cost;
    };
    // Spell 2 appears twice because its cost depends on the game mode: 0.5 in mode 1, 0.7 in mode
    // 3.
    const Case table[] = {{1, 1, 0.6f}, {2, 1, 0.5f}, {2, 3, 0.7f}, {3, 2, 0.7f}, {4, 1, 0.3f}};
    for (const Case& c : table) {
        gameType = c.mode;
        // A meter holding exactly the cost must be enough. This catches a comparison in double:
        // 0.7f is slightly less than 0.7, so a double cost of 0.7 would refuse it.
        magic->spellPoints = c.cost;
        EXPECT_EQ(magic->HasEnoughSpellPoints(c.spell), 1) << c.spell << " mode " << c.mode;
        // The next lower float is the closest value that must still be refused, so the limit is
        // tested from both sides without a tolerance.
        magic->spellPoints = std::nextafter(c.cost, 0.0f);
        EXPECT_EQ(magic->HasEnoughSpellPoints(c.spell), 0) << c.spell << " mode " << c.mode;
    }
    magic->spellPoints = 1.0f;
    // Numbers outside 1 to 4 are refused even with a full meter.
    for (int outside : {0, 5, -1}) EXPECT_EQ(magic->HasEnoughSpellPoints(outside), 0) << outside;

    // Free mode's plants are refused at 0.5 and take 0.7 when paid.
    gameType = 3;
    magic->spellPoints = 0.5f;
    EXPECT_EQ(farm->player->SpellModeTurnOn(2), 0);
    EXPECT_FLOAT_EQ(magic->spellPoints, 0.5f);
    magic->spellPoints = 0.75f;
    EXPECT_EQ(farm->player->SpellModeTurnOn(2), 1);
    EXPECT_FLOAT_EQ(magic->spellPoints, 0.75f - 0.7f);
}

// The real refill, one step per period: a double sum would make the cloud affordable
// a step early (26 steps of 0.012f reach 0.3f only in float).
TEST_F(SpellsTest, RefillsMakeEachSpellAffordableAtItsStep) {
    std::map<int, int> firstAffordable;
    int fullAt = 0;
    for (int n = 1; n <= 100 && fullAt == 0; ++n) {
        // Marks the refill period as over, so each pass adds one step without waiting for the real
        // time to go by.
        magic->spellPointsGeneratorCounter->Active = 0;
        farm->ProcessSpellPoints();
        for (int spell = 1; spell <= 4; ++spell) {
            // Only the first step at which a spell can be paid is kept; later passes find the
            // entry and leave it alone.
            if (!firstAffordable.count(spell) && magic->HasEnoughSpellPoints(spell))
                firstAffordable[spell] = n;
        }
        // The exact comparison relies on the meter being capped: 84 steps of 0.012 would add up to
        // 1.008.
        if (magic->spellPoints == 1.0f) fullAt = n;
    }
    // On paper 25 steps make exactly 0.3, but the float sum is still just short there, so the
    // cloud waits for step 26. The others follow from their costs: 42 steps give 0.504 for 0.5, 50
    // give 0.6, and 59 give 0.708 for 0.7.
    EXPECT_EQ(firstAffordable[4], 26);
    EXPECT_EQ(firstAffordable[2], 42);
    EXPECT_EQ(firstAffordable[1], 50);
    EXPECT_EQ(firstAffordable[3], 59);
    EXPECT_EQ(fullAt, 84);
}

TEST_F(SpellsTest, FoodOnACowSpiralsInAndFeedsItTheTickAfterArrival) {
    auto recording = std::make_unique<wtest::RecordingGraphics>();
    // The raw pointer is taken before ownership moves to the platform, which then keeps the
    // recorder alive while the test reads it.
    wtest::RecordingGraphics* g = recording.get();
    plat::Platform().graphics = std::move(recording);
    ASSERT_TRUE(g->OpenGraphics(1024, 768, 0, 60, 0));
    const auto cow = OnMap<TCow>("0001", TMapObject::objTypeCow, 400, 300);
    cow->supplyWheat = 6;
    magic->spellPoints = 1.0f;
    ASSERT_EQ(Cast(1, cow), 1);
    EXPECT_EQ(farm->player->isShowingSpellPointer, 0);
    EXPECT_EQ(casts->casts, 1);
    EXPECT_EQ(Spelled(), 1);
    EXPECT_EQ(magic->readyForNewSpell, 0);
    EXPECT_EQ(magic->numImages, 3);
    // The effect in flight holds readyForNewSpell at 0, and that refuses this call.
    EXPECT_EQ(magic->StartNewSpell(), 0) << "no second spell while one flies";
    const auto flower = imdb->FindImage(u"objFlower3");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(magic->effectImages[size_t(i)]->img, flower);
    magic->Draw();
    EXPECT_TRUE(g->Of(flower->image->image).empty()) << "nothing on the first frame";

    // The first tick: the circle of 80 px round (sx - 40, sy + 40) at 0, 120, 240 deg.
    magic->Logic();
    // The share of the flight covered by one tick. Angle and radius both follow from it: the angle
    // grows by 540 degrees over the flight while the radius shrinks from 80 to 0.
    const float inv = 1.0f / float(EffectTicks());
    for (int i = 0; i < 3; ++i) {
        const double a = (120.0 * i + 540.0 * inv) * M_PI / 180.0;
        const double r = 80.0 * (1 - inv);
        EXPECT_NEAR(magic->effectImages[size_t(i)]->sx, 360 + r * std::cos(a), 1e-3) << i;
        EXPECT_NEAR(magic->effectImages[size_t(i)]->sy, 340 + r * std::sin(a), 1e-3) << i;
    }
    magic->Draw();
    EXPECT_EQ(g->Of(flower->image->image).size(), 3u);

    // Halfway: radius 40, turned three quarters of a circle.
    while (magic->counter->GetRatio() > 0.5f) magic->Logic();
    // The centre is (360, 340). At half time the first picture has turned 270 degrees at radius
    // 40, which puts it 40 px above the centre, at (360, 300). The tolerance is there because a
    // tick need not fall exactly on the half.
    EXPECT_NEAR(magic->effectImages[0]->sx, 360, 1.5);
    EXPECT_NEAR(magic->effectImages[0]->sy, 300, 1.5);

    // Arrival: stage 2 with nothing taken; the next tick takes 0.6 and feeds.
    cow->supplyWheat = 2;
    while (magic->spellStage == 1) magic->Logic();
    // Arriving and applying are separate ticks, so both the meter and the cow must still be
    // unchanged here.
    EXPECT_FLOAT_EQ(magic->spellPoints, 1.0f);
    EXPECT_EQ(cow->supplyWheat, 2);
    // Forgets the pictures drawn in flight, so the check below sees this one Draw alone.
    g->drawn.clear();
    magic->Draw();
    EXPECT_TRUE(g->drawn.empty()) << "nothing drawn while the effect is due";
    magic->Logic();
    EXPECT_FLOAT_EQ(magic->spellPoints, 1.0f - 0.6f);
    EXPECT_EQ(cow->supplyWheat, TAnimal::kSpellFood);
    EXPECT_EQ(magic->readyForNewSpell, 1);
    EXPECT_EQ(magic->magicState, 0);
    // The 0.4 left in the meter covers the cloud's 0.3, so a refusal here could not be blamed on
    // the cost.
    EXPECT_EQ(farm->player->SpellModeTurnOn(4), 1) << "a new spell arms on that tick";
}

TEST_F(SpellsTest, StockFillsEachMakerAfterItsFourPicturesArrive) {
    struct Case {
        int type;
        TMapObjectRef maker;
        float cx, cy;
        std::vector<std::u16string> pictures;
    };
    // Kept outside the table because its stores are set before the loop and checked after it.
    const auto pie = std::make_shared<TPieMaker>();
    // The expected centres are written as offsets from the maker's point (500, 400), since each
    // kind of maker has its own. The pictures are listed in slot order.
    const Case table[] = {
        {TMapObject::objTypePieMaker,
         pie,
         500 - 27,
         400 + 16,
         {u"objWheat3", u"objStrawberry3", u"containerMilkCan", u"containerEggs"}},
        {TMapObject::objTypeIceCreamMaker,
         std::make_shared<TIceCreamMaker>(),
         500 - 29,
         400 - 23,
         {u"containerMilkCan", u"objStrawberry3", u"containerMilkCan", u"objStrawberry3"}},
        {TMapObject::objTypeSweaterMaker,
         std::make_shared<TSweaterMaker>(),
         500 - 9,
         400 - 13,
         {u"objFlower3", u"containerWool", u"objFlower3", u"containerWool"}},
    };
    // One store already full and one empty, to show that the spell tops up to 1 and does not add 1
    // to what is there.
    pie->supplyMilk = 1;
    pie->supplyEggs = 0;
    for (const Case& c : table) {
        // Each maker is put into the store by hand under the same key, so it has to be removed at
        // the end of the pass before the next one goes in.
        c.maker->key = u"0009";
        c.maker->objType = c.type;
        c.maker->sx = 500;
        c.maker->sy = 400;
        farm->map->mapObjects->Insert(c.maker->key, c.maker);
        magic->spellPoints = 0.9f;
        ASSERT_EQ(Cast(3, c.maker), 1) << c.type;
        ASSERT_EQ(magic->numImages, 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(magic->effectImages[size_t(i)]->img->filename, c.pictures[size_t(i)])
                << c.type << " slot " << i;
        }
        magic->Logic();
        // Picture 1 starts a quarter round the circle of 80 px, 90 degrees on.
        const double a = (90.0 + 540.0 / EffectTicks()) * M_PI / 180.0;
        const double r = 80.0 * (1 - 1.0 / EffectTicks());
        EXPECT_NEAR(magic->effectImages[1]->sx, c.cx + r * std::cos(a), 1e-3) << c.type;
        EXPECT_NEAR(magic->effectImages[1]->sy, c.cy + r * std::sin(a), 1e-3) << c.type;
        // One tick has already run above. The remaining flight is one tick short of the full
        // length, and the tick that applies the effect makes up the difference.
        EXPECT_EQ(RunEffect(), EffectTicks()) << "applied one tick after arrival";
        EXPECT_FLOAT_EQ(magic->spellPoints, 0.9f - 0.7f) << c.type;
        farm->map->mapObjects->Remove(c.maker->key);
    }
    EXPECT_EQ(pie->supplyMilk, 1) << "a full store is not raised";
    EXPECT_EQ(pie->supplyEggs, 1);
    EXPECT_EQ(pie->supplyWheat, 1);
    EXPECT_EQ(casts->casts, 3);
}

// A click on an object of another kind ends the spell without effect or cost but counts
// as a cast; a click on nothing keeps the spell armed and counts nothing.
TEST_F(SpellsTest, AClickOnTheWrongKindEndsTheSpellFreeOfCharge) {
    const auto barn = OnMap<bartest::RecordingBarn>("0001", TMapObject::objTypeBarn);
    const auto pie = OnMap<TPieMaker>("0002", TMapObject::objTypePieMaker);
    const auto cow = OnMap<TCow>("0003", TMapObject::objTypeCow);
    struct Case {
        int spell;
        TMapObjectRef on;
    };
    for (const Case& c : {Case{1, barn}, Case{1, pie}, Case{3, cow}, Case{3, barn}}) {
        magic->spellPoints = 1.0f;
        const int before = casts->casts;
        // Clicking on nothing also returns 1, so the return value does not tell whether a spell
        // was used; the pointer and the cast count do.
        EXPECT_EQ(Cast(c.spell, nullptr), 1);
        EXPECT_EQ(farm->player->isShowingSpellPointer, 1) << "no object: still armed";
        EXPECT_EQ(casts->casts, before);
        farm->highlightedObject = c.on;
        // Clicks again without arming: the spell left over from the click on nothing is the one
        // used here.
        EXPECT_EQ(magic->StartNewSpell(), 1);
        EXPECT_EQ(farm->player->isShowingSpellPointer, 0);
        EXPECT_EQ(magic->magicState, 0);
        EXPECT_EQ(magic->readyForNewSpell, 1);
        EXPECT_EQ(casts->casts, before + 1);
        EXPECT_FLOAT_EQ(magic->spellPoints, 1.0f);
    }
    EXPECT_EQ(Spelled(), 0);
}

TEST_F(SpellsTest, FoodOnTheWaitingCatSatisfiesTheFarmCatWhenItArrives) {
    farm->cat = std::make_shared<TCat>();
    farm->cat->catState = TCat::catStateWantsMilk;
    const auto waiting = OnMap<CountingCat>("0004", TMapObject::objTypeCatObject, 200, 250);
    // Exactly the price of food, so the meter must end at 0.
    magic->spellPoints = 0.6f;
    ASSERT_EQ(Cast(1, waiting), 1);
    EXPECT_EQ(magic->effectImages[0]->img, imdb->FindImage(u"containerMilkCan"));
    // Arrived after 2500 ms; it leaves on the next tick.
    for (int t = 1; t <= EffectTicks(); ++t) magic->Logic();
    EXPECT_EQ(magic->spellStage, 2);
    // The cat stays on the map through the whole flight and goes when the effect is applied.
    EXPECT_TRUE(farm->map->InStore(waiting));
    EXPECT_EQ(RunEffect(), 1);
    EXPECT_EQ(waiting->fed, 1);
    EXPECT_FALSE(farm->map->InStore(waiting));
    EXPECT_EQ(farm->cat->catState, TCat::catStateIdle);
    EXPECT_FLOAT_EQ(magic->spellPoints, 0.0f);
    // An empty console shows that the target was found; a target that has left writes an error
    // line instead.
    EXPECT_TRUE(ConsoleLines().empty());
}

// The target leaves during the effect: the pictures end round its last place, the
// points are taken, nothing is acted on again, and the next spell can be cast.
TEST_F(SpellsTest, ATargetThatLeavesDuringTheEffectIsNotActedOnAgain) {
    farm->cat = std::make_shared<TCat>();
    const auto waiting = OnMap<CountingCat>("0004", TMapObject::objTypeCatObject, 200, 250);
    const auto cow = OnMap<TCow>("0005", TMapObject::objTypeCow, 600, 300);
    struct Case {
        const char* what;
        TMapObjectRef target;
        int spell;
        std::function<void()> leave;
        float cx, cy;
    };
    const Case table[] = {
        {"the cat given the heroine's milk", waiting, 1, [&] { waiting->ReceivedFood(); }, 200,
         250},
        {"a cow deleted", cow, 1, [&] { farm->map->RemoveObject(cow); }, 560, 340},
    };
    for (const Case& c : table) {
        magic->spellPoints = 1.0f;
        ASSERT_EQ(Cast(c.spell, c.target), 1) << c.what;
        // Puts the pictures well into their flight before the target goes.
        for (int t = 0; t < 10; ++t) magic->Logic();
        c.leave();
        // The test still holds the object, so this link must be cleared by the removal itself and
        // not by the object's destruction.
        EXPECT_FALSE(magic->obj) << c.what;
        while (magic->counter->GetRatio() > 0.5f) magic->Logic();
        EXPECT_NEAR(magic->effectImages[0]->sx, c.cx, 1.5) << c.what;
        EXPECT_NEAR(magic->effectImages[0]->sy, c.cy - 40, 1.5) << c.what;
        EXPECT_GT(RunEffect(), 0) << c.what;
        EXPECT_FLOAT_EQ(magic->spellPoints, 0.4f) << c.what;
        EXPECT_EQ(magic->readyForNewSpell, 1) << c.what;
    }
    // The single feeding is the one made by the table's own leave step; the spell adds none.
    EXPECT_EQ(waiting->fed, 1) << "no second removal";
    const auto lines = ConsoleLines();
    // One line for each of the two cases, written when the effect finds no target.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), u"ERROR, animal is null"), 2);
    EXPECT_EQ(farm->player->SpellModeTurnOn(4), 1);
}

TEST_F(SpellsTest, PlantsGrowEverySownFieldAtOnceAndCostEvenWithoutFields) {
    magic->spellPoints = 1.0f;
    ASSERT_EQ(farm->player->SpellModeTurnOn(2), 1);
    // Paid on arming, with no field on the map yet: 1.0 less 0.5.
    EXPECT_FLOAT_EQ(magic->spellPoints, 0.5f);
    EXPECT_EQ(Spelled(), 1);
    EXPECT_EQ(farm->player->isShowingSpellPointer, 0);
    EXPECT_EQ(casts->casts, 1);

    const auto a = OnMap<CountingField>("0001", TMapObject::objTypeSoil);
    const auto b = OnMap<CountingField>("0002", TMapObject::objTypeSoil);
    // The same class as the fields but registered as a cow, which shows that the spell picks its
    // targets by object type and not by class.
    const auto notAField = OnMap<CountingField>("0003", TMapObject::objTypeCow);
    magic->spellPoints = 0.5f;
    ASSERT_EQ(farm->player->SpellModeTurnOn(2), 1);
    EXPECT_EQ(a->grown, 1);
    EXPECT_EQ(b->grown, 1);
    EXPECT_EQ(notAField->grown, 0);
    EXPECT_FLOAT_EQ(magic->spellPoints, 0.0f);
    EXPECT_EQ(magic->magicState, 0);

    // The plant-grow animation: two strips of 40 frames over 1250 ms, played once.
    ASSERT_TRUE(magic->animPlantSpell);
    EXPECT_EQ(magic->animPlantSpell->numFrames, 40);
    EXPECT_EQ(magic->animPlantSpell->numImages, 2);
    EXPECT_EQ(magic->animPlantSpell->admin->Cycle, 0);
    // Holding this reference keeps the first animation alive, so a newly built one could not turn
    // up at the same address and pass the comparison.
    const QMAnimationRef built = magic->animPlantSpell;
    magic->Init();
    EXPECT_EQ(magic->animPlantSpell, built) << "built once";
}

TEST_F(SpellsTest, TheCloudGoesOnACropFieldOnceAndNowhereElse) {
    const auto field = farm->map->AddObject(TMapObject::objTypeSoil, 3, 4, 0);
    const auto barn = farm->map->AddObject(TMapObject::objTypeBarn, 12, 2, 0);
    magic->spellPoints = 1.0f;
    // Sets both the mouse's map position and the highlighted object, so the two agree as they
    // would after a real click on that object.
    auto clickAt = [&](const TMapObjectRef& on) {
        farm->mouseMapX = int(on->mx);
        farm->mouseMapY = int(on->my);
        farm->highlightedObject = on;
        return magic->StartNewSpell();
    };
    ASSERT_EQ(farm->player->SpellModeTurnOn(4), 1);
    // Unlike food and stock, which end on a wrong target, the cloud is refused here and stays
    // armed.
    EXPECT_EQ(clickAt(barn), 0);
    EXPECT_EQ(farm->player->isShowingSpellPointer, 1);
    EXPECT_EQ(clickAt(field), 1);
    const auto cloud = farm->map->TileContainsMagicCloud(field->mx, field->my);
    ASSERT_TRUE(cloud);
    EXPECT_EQ(cloud->objType, TMapObject::objTypeMagicCloud);
    EXPECT_FLOAT_EQ(magic->spellPoints, 0.7f);
    EXPECT_EQ(Spelled(), 1);
    EXPECT_EQ(farm->player->isShowingSpellPointer, 0);
    EXPECT_EQ(magic->activeSpell, 0);
    EXPECT_EQ(casts->casts, 1);

    // A second cloud on the same field is refused and the pointer stays.
    ASSERT_EQ(farm->player->SpellModeTurnOn(4), 1);
    EXPECT_EQ(clickAt(field), 0);
    EXPECT_EQ(farm->player->isShowingSpellPointer, 1);
    EXPECT_FLOAT_EQ(magic->spellPoints, 0.7f);
    // Counting the clouds on the map shows that the refused click added none, beyond the meter
    // staying the same.
    EXPECT_EQ(farm->map->GetObjectList(TMapObject::objTypeMagicCloud)->Count(), 1u);
    // A right click drops it at no cost.
    farm->player->SpellModeTurnOff();
    EXPECT_EQ(magic->activeSpell, 0);
    EXPECT_FLOAT_EQ(magic->spellPoints, 0.7f);

    // A subtraction below zero empties the meter and says so.
    const auto second = farm->map->AddObject(TMapObject::objTypeSoil, 6, 4, 0);
    magic->spellPoints = 0.1f;
    farm->mouseMapX = int(second->mx);
    farm->mouseMapY = int(second->my);
    // Called directly, past the check made on arming, because that would refuse a meter of 0.1.
    // The cloud is still placed, and 0.1 less 0.3 is raised from -0.2 to 0.
    EXPECT_EQ(magic->StartNewCloudSpell(), 1);
    EXPECT_EQ(magic->spellPoints, 0.0f);
    const auto lines = ConsoleLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         u"Spell points are less than zero, shouldn't happen"),
              1);
}

}  // namespace
}  // namespace spelltest
