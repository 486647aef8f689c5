// The farm's pests and two of its helpers, headless on a fake clock with the seeded
// generator: the rodents (wait, run in, eat, move on, flee, their record), the magic
// cloud (flights, circle, sleep, record) and the waiting cat (meows, the milk, record).
// The farm cat is a recorder that holds only the fields the others reach and records
// its hearts; the trophies and hints are recorders in the test shell.
#include <cmath>
#include <cstring>
#include <limits>

#include "dize/item.h"
#include "dize/objects/cat.h"
#include "dize/objects/cat_object.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/factory_pictures.h"
#include "dize/objects/magic_cloud.h"
#include "dize/objects/rodent.h"
#include "platform/io/bank.h"
#include "platform/system/random.h"
#include "studio/save_records.h"
#include "tests/dize/carry_bar_fixture.h"
#include "tests/dize/object_pictures.h"
#include "tests/dize/recording_shell.h"

namespace pesttest {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The farm cat until the cat itself lands: its position, state, timers and quarry, and
// the hearts it is asked to show.
class RecorderCat : public TCat {
public:
    // Keeps the point and draws nothing, so a test can check both where a heart was asked for and
    // how many were.
    int StartHeartAnimation(int x, int y) override {
        hearts.emplace_back(x, y);
        return 0;
    }
    std::vector<std::pair<int, int>> hearts;
};

// Counts the fields lost to rodents on top of what the recording shell logs. The fixture keeps a
// pointer of this type beside the plain shell pointer, because the counter is not reachable
// through the base.
class PestShell : public farmtest::RecordingShell {
public:
    using RecordingShell::RecordingShell;
    int PlantDestroyedByRodent() override {
        ++plantsLost;
        return 0;
    }
    int plantsLost = 0;
};

// A stream that writes into a bank in memory. Get copies the bytes written so far, so the result
// outlives the record.
struct Record {
    plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
    plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
    Bytes Get() const { return {bank->Bytes().begin(), bank->Bytes().end()}; }
};
// Gives each load a new bank and stream of its own, so one byte vector can be read many times
// without one load disturbing the next.
plat::Ref<plat::Stream> StreamOf(Bytes bytes) {
    return plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
}
// Builds the expected bytes by hand, low byte first: 5000 is 0x1388 and becomes 88 13 00 00. The
// cast to unsigned comes before the shift, so -1 becomes four FF bytes.
Bytes Le(std::initializer_list<std::int32_t> values) {
    Bytes out;
    for (std::int32_t v : values)
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t((std::uint32_t(v) >> (8 * i)) & 255));
    return out;
}
// Copies the bit pattern instead of converting the number, so NaN and infinity reach a record
// unchanged.
Bytes F(float f) {
    std::int32_t v;
    std::memcpy(&v, &f, 4);
    return Le({v});
}
// Works for whatever type has a Save taking a stream; rodents, clouds, waiting cats and plain map
// objects go through it.
template <typename T>
Bytes Saved(T& obj) {
    Record r;
    obj.Save(r.stream);
    return r.Get();
}
// Takes the record by value, so the caller's good bytes stay as they are. It overwrites in place
// and keeps the length; nothing checks the range, so at plus the value's size must not pass the
// record's end.
Bytes Patched(Bytes b, size_t at, const Bytes& value) {
    std::copy(value.begin(), value.end(), b.begin() + long(at));
    return b;
}

class PestTest : public bartest::BarTest {
protected:
    // The base set-up must run first, since the farm, effects and sounds used below come from it.
    // The shell it made is then replaced by the pest shell, both in the fixture and as the current
    // one, so that the game code's calls land where the tests look.
    void SetUp() override {
        BarTest::SetUp();
        pests = std::make_shared<PestShell>(log);
        pests->farm = farm;
        pests->effects = effects;
        shell = pests;
        TPlayShell::Current = shell;
        // A fixed seed repeats the same draws in each run of a test.
        plat::SeedRnd(34);
        for (const char* name : farmtest::kFactoryPictures) Register(name, 20, 40);
        for (const char* name : farmtest::kPestPictures) Register(name, 40, 40);
        for (const char* name : {"CLOUD", "LANDONMAKER", "SPLASH"}) {
            auto s = std::make_shared<TGameSound>();
            s->name = plat::FromUtf8(name);
            sounds->Insert(s->name, s);
        }
    }
    TDizeMap& Map() { return *farm->map; }
    // A field with flowers growing at the tile.
    TSoilRef Planted(int c, int r) {
        // Type 13 is the field, which the unchecked cast relies on. The object is made first and
        // planted after, because a field without a plant is no target for a rodent.
        auto field = std::static_pointer_cast<TSoil>(Map().AddObject(13, float(c), float(r), 0));
        field->SetPlant(TSoil::plantFlower, 1);
        return field;
    }
    // Equal bounds leave nothing to chance: the default wait is 5000 ms, which is 1000 ticks of 5
    // ms. The rodent goes to the end of the farm's list, and LogicRodents drives it from there.
    TRodentRef NewRodent(int shortest = 5000, int longest = 5000) {
        auto rodent = std::make_shared<TRodent>();
        rodent->Init(shortest, longest);
        farm->rodents->AddLast(rodent);
        return rodent;
    }
    // Rodent ticks until the condition holds; the ticks taken, or -1.
    template <typename Cond>
    int RodentTicksUntil(Cond cond, int limit = 20000) {
        // The condition is looked at after a tick, not before the first one, so the smallest
        // answer is 1 even if it held already.
        for (int n = 1; n <= limit; ++n) {
            farm->LogicRodents();
            if (cond()) return n;
        }
        // Callers compare with a positive count, so running into the limit fails their check
        // instead of hanging the test.
        return -1;
    }
    // A rodent already eating on the field.
    TRodentRef Eating(const TSoilRef& field) {
        // The other fields are no candidates while it chooses.
        std::vector<std::pair<TSoilRef, int>> others;
        for (const auto& obj : Map().StoreSnapshot()) {
            auto soil = std::dynamic_pointer_cast<TSoil>(obj);
            if (!soil || soil == field) continue;
            // The plant is remembered before it is cleared, since clearing is what hides the field
            // from the choice and the caller expects its fields back unchanged.
            others.emplace_back(soil, soil->plant);
            soil->plant = 0;
        }
        auto rodent = NewRodent();
        // Leaves one tick of the wait, so the single LogicRodents below makes the rodent choose
        // its field.
        rodent->rodentTimer->Counter = 1;
        farm->LogicRodents();
        // Restored as soon as the choice is made, before the run, so the fields are candidates
        // again when the meal ends.
        for (const auto& [soil, plant] : others) soil->plant = plant;
        // State 1 is the idle state, in which the rodent sits on its field and eats.
        EXPECT_GT(RodentTicksUntil([&] { return rodent->rodentState == 1; }), 0);
        EXPECT_EQ(field->Rodent(), rodent);
        return rodent;
    }
    // Replaces the farm's cat if there was one. It has no quarry yet; a test that wants a chase
    // sets rodentTarget itself.
    std::shared_ptr<RecorderCat> Cat(float x, float y) {
        auto cat = std::make_shared<RecorderCat>();
        cat->sx = x;
        cat->sy = y;
        farm->cat = cat;
        return cat;
    }
    // Counts by the plain name, so a sound started twice gives 2.
    int Played(const std::string& name) const {
        return int(std::count(channels->played.begin(), channels->played.end(), name));
    }
    TItem& Slot(int i) { return *bar->items[size_t(i)]; }
    // Counts how often the shell was asked about this check, not whether a trophy or hint was
    // shown; a check repeated on each tick adds up.
    int Events(int check) const {
        return int(std::count(pests->events.begin(), pests->events.end(), check));
    }

    // The same object as the fixture's shell, held under its own type for plantsLost.
    std::shared_ptr<PestShell> pests;
};

// --- rodents ---

TEST_F(PestTest, ARodentWaitsItsTimeRunsInEatsForTwentyFiveSecondsAndWithersTheField) {
    // The only field on the farm, so the choice is certain and, once it has withered, nothing is
    // left to move on to.
    auto field = Planted(10, 8);
    auto rodent = NewRodent(5000, 5000);
    // 5000 ms are 1000 ticks: it runs in on the 1000th, from 100 px left of the screen.
    EXPECT_EQ(RodentTicksUntil([&] { return rodent->rodentState != 0; }), 1000);
    EXPECT_EQ(rodent->rodentState, TRodent::rodentStateRunning);
    EXPECT_EQ(rodent->sx, -100);
    EXPECT_EQ(rodent->sy, field->sy);
    // It starts left of the screen, so the field lies to its right.
    EXPECT_EQ(rodent->currentAnim, rodent->animRunRight);
    EXPECT_EQ(Events(TRodent::CHECK_RODENT_ARRIVES), 1);
    EXPECT_FALSE(field->Rodent()) << "the field points back only on arrival";
    farm->LogicRodents();
    // The tick that starts the run only places it at -100; the next one takes the first step of
    // 2.3 px, to -97.7.
    EXPECT_FLOAT_EQ(rodent->sx, -100 + 2.3f);
    const int run = RodentTicksUntil([&] { return rodent->rodentState == 1; });
    // The first step is already made, so the rest of the way is divided by 2.3 and rounded up. For
    // a field at x 500 that is 597.7 / 2.3 = 259.87, so 260 ticks.
    EXPECT_EQ(run, int(std::ceil((field->sx + 100 - 2.3f) / 2.3f)));
    EXPECT_EQ(field->Rodent(), rodent);
    EXPECT_EQ(rodent->currentAnim, nullptr);
    // The tile is taken over on arrival; a rodent still running saves 0 for both.
    EXPECT_EQ(rodent->mx, 10);
    EXPECT_EQ(rodent->my, 8);

    // 25 s are 5000 ticks; the warning from 10 s left, then asked for on every tick.
    EXPECT_EQ(RodentTicksUntil([&] { return Events(TRodent::CHECK_RODENT_DESTROYWARNING) > 0; }),
              3000);
    // The broom on its way and the chasing cat hold the count.
    farm->player->isScaringRodent = rodent;
    // The count is read before the 100 ticks and compared after them; an unheld meal would have
    // lost 100.
    const float counter = rodent->rodentTimer->Counter;
    for (int i = 0; i < 100; ++i) farm->LogicRodents();
    EXPECT_EQ(rodent->rodentTimer->Counter, counter);
    // The mark was set by the ticks themselves, from the player's broom being meant for this
    // rodent.
    EXPECT_EQ(rodent->chasedByMiravel, 1);
    farm->player->isScaringRodent.reset();
    // The cat stands too far off to scare the rodent, so only the hold on the count is tested
    // here.
    auto cat = Cat(900, 700);
    cat->rodentTarget = rodent;
    for (int i = 0; i < 100; ++i) farm->LogicRodents();
    EXPECT_EQ(rodent->rodentTimer->Counter, counter);
    // Without this the meal would stay held and the loop below would run into its limit.
    cat->rodentTarget.reset();
    const int warnings = Events(TRodent::CHECK_RODENT_DESTROYWARNING);
    // The 200 held ticks do not count: 3000 before the first warning and 2000 after it make up the
    // 25 s.
    EXPECT_EQ(RodentTicksUntil([&] { return field->objState == TSoil::objStateWithered; }), 2000);
    // The warning is asked for on the last tick too, the one that withers the field, hence the
    // full 2000.
    EXPECT_EQ(Events(TRodent::CHECK_RODENT_DESTROYWARNING), warnings + 2000);
    EXPECT_EQ(field->plant, 0);
    // The field remembers what grew there, because this time the rodent cleared the plant itself.
    EXPECT_EQ(field->previousPlant, TSoil::plantFlower);
    EXPECT_FALSE(field->Rodent());
    EXPECT_EQ(pests->plantsLost, 1);
    // No field left to take: it vanishes at once, without a flight.
    EXPECT_EQ(farm->rodents->Count(), 0u);
}

TEST_F(PestTest, AFieldWitheringUnderARodentEndsTheMealAndItMovesOnToTheNearestField) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> fields;  // the first is where it eats
        int wanted;                               // index of the next field, -1 for none
    };
    const Case cases[] = {
        {"the row below before the row above at the same ring", {{10, 10}, {9, 7}, {9, 12}}, 2},
        {"the rightmost of a row", {{10, 10}, {7, 12}, {12, 12}}, 2},
        {"a nearer ring first", {{10, 10}, {10, 14}, {13, 9}}, 2},
        {"nothing to take", {{10, 10}}, -1},
    };
    for (const Case& c : cases) {
        // A new object map and an empty rodent list keep one case's fields and rodents out of the
        // next one's choice.
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        farm->rodents->Clear();
        std::vector<TSoilRef> fields;
        for (const auto& [x, y] : c.fields) fields.push_back(Planted(x, y));
        // Hides the other fields while the rodent chooses, so it is sure to eat on the first one,
        // and shows them again before the meal ends.
        auto rodent = Eating(fields[0]);
        const float tx = rodent->tx;
        // Dried up: the plant is gone already.
        fields[0]->plant = 0;
        // The withered state is what ends the meal. The plant was cleared beforehand, so the
        // rodent has none to note and previousPlant stays 0.
        fields[0]->objState = TSoil::objStateWithered;
        // One tick does it all: the meal ends, the next field is searched for and the rodent sits
        // on it, or leaves the list.
        farm->LogicRodents();
        EXPECT_EQ(fields[0]->previousPlant, 0) << c.what << ": its plant was already gone";
        if (c.wanted < 0) {
            EXPECT_EQ(farm->rodents->Count(), 0u) << c.what;
            continue;
        }
        const auto& next = fields[size_t(c.wanted)];
        EXPECT_EQ(rodent->TargetSoil(), next) << c.what;
        EXPECT_EQ(next->Rodent(), rodent) << c.what;
        // It goes straight to eating on the next field. It is placed there without a run, so the
        // old target point is left as it was.
        EXPECT_EQ(rodent->rodentState, TRodent::rodentStateIdle) << c.what;
        EXPECT_EQ(rodent->sx, next->sx) << c.what;
        EXPECT_EQ(rodent->tx, tx) << c.what << ": it keeps the first field's point";
    }
}

TEST_F(PestTest, AFleeingRodentRunsAwayFromTheCatAlongItsRowAndLeavesTheList) {
    struct Case {
        const char* what;
        bool cat;
        float catDX;  // the cat's place right of the rodent
        float goal;
    };
    // A cat exactly level counts as not being to the right, so an offset of 0 gives the same goal
    // as no cat at all. Both goals lie off the screen, -100 to the left and 1124 to the right.
    const Case cases[] = {{"no cat", false, 0, 1124},
                          {"the cat to its right", true, 30, -100},
                          {"the cat level with it", true, 0, 1124},
                          {"the cat to its left", true, -30, 1124}};
    for (const Case& c : cases) {
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        farm->rodents->Clear();
        // Otherwise the cat of the previous case would still decide the direction.
        farm->cat.reset();
        auto field = Planted(10, 10);
        auto rodent = Eating(field);
        // 200 px below keeps the cat out of scaring range; only its x bears on the direction.
        if (c.cat) Cat(rodent->sx + c.catDX, rodent->sy + 200);
        rodent->SetRunOffScreenState();
        EXPECT_EQ(rodent->rodentState, TRodent::rodentStateRunOffScreen) << c.what;
        EXPECT_EQ(rodent->tx, c.goal) << c.what;
        EXPECT_EQ(rodent->ty, field->sy) << c.what;
        EXPECT_EQ(rodent->currentAnim, c.goal < 0 ? rodent->animRunLeft : rodent->animRunRight);
        // The field is free from the moment the flight starts, not when the rodent is off the
        // screen.
        EXPECT_FALSE(field->Rodent()) << c.what;
        EXPECT_GT(RodentTicksUntil([&] { return farm->rodents->Count() == 0; }), 0) << c.what;
    }
    // The chasing cat scares it within 50 px on both axes, not at 51; any rodent leaving
    // drops the cat's quarry.
    farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    farm->rodents->Clear();
    auto field = Planted(10, 10);
    auto rodent = Eating(field);
    // 51 px across and 50 px up: one axis is inside the limit and the other just outside, so this
    // tick must not scare it.
    auto cat = Cat(rodent->sx + 51, rodent->sy - 50);
    cat->rodentTarget = rodent;
    // Set by hand so that the start of the flight can be seen to clear it.
    rodent->chasedByMiravel = 1;
    farm->LogicRodents();
    EXPECT_EQ(rodent->rodentState, TRodent::rodentStateIdle);
    // Now 50 px on both axes; the limit itself still scares.
    cat->sx -= 1;
    farm->LogicRodents();
    EXPECT_EQ(rodent->rodentState, TRodent::rodentStateRunOffScreen);
    EXPECT_EQ(rodent->chasedByMiravel, 0);
    // A rodent the cat was not after. Its leaving clears the quarry all the same, while the one
    // that was chased is still in the list, on its way out.
    auto other = std::make_shared<TRodent>();
    other->Init(1, 1);
    farm->rodents->AddLast(other);
    other->KillSelf();
    EXPECT_FALSE(cat->rodentTarget.lock());
    EXPECT_EQ(farm->rodents->Count(), 1u);
}

TEST_F(PestTest, TwoRodentsWhoseWaitsEndInOneTickTakeDifferentFieldsAndAFieldGoneMeansFlight) {
    auto a = Planted(3, 3);
    auto b = Planted(20, 3);
    auto first = NewRodent(5000, 5000);
    auto second = NewRodent(5000, 5000);
    EXPECT_EQ(RodentTicksUntil([&] { return first->rodentState == 2; }), 1000);
    ASSERT_EQ(second->rodentState, TRodent::rodentStateRunning);
    // Neither has arrived, so no field points back yet; the second must have passed over the field
    // the first is heading for, not one that is marked as taken.
    EXPECT_NE(first->TargetSoil(), second->TargetSoil());
    // A field moved meanwhile draws its rodent along.
    const auto moved = first->TargetSoil();
    // Shifts the field alone; the rodent's target point follows in RodentMapPositionsUpdated.
    moved->sx += 58;
    farm->RodentMapPositionsUpdated();
    EXPECT_EQ(first->tx, moved->sx);
    // A field taken off the farm before its rodent arrives: it flees along its own row
    // and links nothing.
    const float row = second->sy;
    // This reference keeps the field alive after its removal, so its back link can still be looked
    // at.
    const auto gone = second->TargetSoil();
    Map().RemoveObject(gone);
    farm->LogicRodents();
    EXPECT_EQ(second->rodentState, TRodent::rodentStateRunOffScreen);
    EXPECT_EQ(second->ty, row);
    EXPECT_FALSE(second->TargetSoil());
    EXPECT_FALSE(gone->Rodent());
    // A third rodent finds nothing free: it stays waiting for good, without a timer.
    first->rodentState = 0;
    farm->rodents->Remove(first);
    // 5 ms are one tick, so the wait is over long before the 50 ticks end.
    auto third = NewRodent(5, 5);
    moved->plant = 0;
    for (int i = 0; i < 50; ++i) farm->LogicRodents();
    EXPECT_EQ(third->rodentState, TRodent::rodentStateWaiting);
    // The timer is dropped when the wait ends and no new one is made, so it does not search again
    // later.
    EXPECT_FALSE(third->rodentTimer);
    EXPECT_TRUE(farm->rodents->Contains(third));
}

TEST_F(PestTest, RodentRecordsByteForByte) {
    auto field = Planted(4, 6);
    // The expected bytes below spell out this key, so a different one should stop the test here.
    ASSERT_EQ(field->key, u"0000");
    // An inert rodent: state 0 without a timer, no field.
    auto inert = std::make_shared<TRodent>();
    // The shortest wait is above the longest; the record takes both as they are, without swapping
    // them.
    inert->Init(40000, 1000);
    inert->rodentTimer.reset();
    const Bytes inertWant = [&] {
        // Four floats of 0 have the same bytes as four zero integers, so Le covers the whole row:
        // position, target, tile, state, no timer, both waits, no animation. The four bytes after
        // it are the marker for no field, with no key behind it.
        Bytes b = Le({0, 0, 0, 0, 0, 0, 0, 0, 40000, 1000, 0});
        const Bytes end = {0x38, 0x5B, 0x01, 0x00};
        b.insert(b.end(), end.begin(), end.end());
        return b;
    }();
    EXPECT_EQ(Saved(*inert), inertWant);

    // One running in: its position, the field's tile left 0, no timer, the run's timer,
    // marker 1 and the key's four digits.
    auto runner = NewRodent(5000, 5000);
    runner->rodentTimer->Counter = 1;
    farm->LogicRodents();
    // The first tick above places it at -100, and these three bring it to about -93.1, so the
    // saved position is one in the middle of a step pattern, not the start.
    for (int i = 0; i < 3; ++i) farm->LogicRodents();
    Record anim;
    // The run's timer is written by the same routine the rodent's record uses; this test fixes its
    // place in the record, not its inner layout.
    zqSaveTAnimation(anim.stream.get(), runner->animRunRight->admin.get());
    Bytes want;
    // Byte offsets: the position at 0, the target at 8, the tile at 16, the state at 24, the timer
    // marker at 28, the waits at 32, the animation id at 40 and its timer from 44.
    for (const Bytes& part : {F(runner->sx), F(field->sy), F(field->sx), F(field->sy),
                              Le({0, 0, 2, 0, 5000, 5000, 2}), anim.Get(), Le({1})})
        want.insert(want.end(), part.begin(), part.end());
    // The key takes one byte per character in the record, though it is a wide string in memory.
    for (char c : std::string("0000")) want.push_back(std::uint8_t(c));
    const Bytes bytes = Saved(*runner);
    EXPECT_EQ(bytes, want);

    // Loaded, its field points back at once, and it saves the same bytes again.
    farm->rodents->Clear();
    // Cleared so that the back link checked below can only come from Load.
    field->rodent.reset();
    auto back = std::make_shared<TRodent>();
    EXPECT_EQ(back->Load(StreamOf(bytes)), 0);
    EXPECT_EQ(field->Rodent(), back);
    EXPECT_EQ(back->currentAnim, back->animRunRight);
    EXPECT_EQ(Saved(*back), bytes);
    auto inertBack = std::make_shared<TRodent>();
    // The missing timer must stay missing: a load that made one would change the bytes and wake
    // the rodent.
    inertBack->Load(StreamOf(inertWant));
    EXPECT_FALSE(inertBack->rodentTimer);
    EXPECT_EQ(Saved(*inertBack), inertWant);
}

TEST_F(PestTest, DamagedRodentRecordsAreRefusedAndOneWithoutItsFieldIsLeftOut) {
    auto field = Planted(4, 6);
    auto runner = NewRodent(5000, 5000);
    runner->rodentTimer->Counter = 1;
    farm->LogicRodents();
    const Bytes good = Saved(*runner);
    // 16 bytes of floats, 8 of tile, 4 of state, 4 of timer marker and 8 of waits make 40.
    const size_t animAt = 40;
    // Checks the offset against the known id 2, so a changed layout fails here and not as a
    // puzzling refusal below.
    ASSERT_EQ(Bytes(good.begin() + long(animAt), good.begin() + long(animAt) + 4), Le({2}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The two waits follow the rodent's timer record.
    const size_t waitsAt = animAt - 8;
    ASSERT_EQ(Bytes(good.begin() + long(waitsAt), good.begin() + long(animAt)), Le({5000, 5000}));
    // The record with its field's link replaced by this marker alone.
    const auto FieldMarker = [&good](int32_t marker) {
        // The link is 8 bytes, the marker and the key's four digits; both go and only the new
        // marker is put back.
        Bytes out(good.begin(), good.end() - 8);
        const Bytes tail = Le({marker});
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    // Each case spoils one thing in a good record, so a refusal can be traced to it. Most values
    // are the first one out of range, such as state 4 after 0 to 3; 1e30 is a finite float and
    // needs a range check of its own.
    const std::pair<const char*, Bytes> damaged[] = {
        {"animation id 3", Patched(good, animAt, Le({3}))},
        {"state 4", Patched(good, 24, Le({4}))},
        {"mx 35", Patched(good, 16, Le({35}))},
        {"my 26", Patched(good, 20, Le({26}))},
        {"sx not finite", Patched(good, 0, F(nan))},
        {"ty beyond any screen", Patched(good, 12, F(1e30f))},
        {"cut short", Bytes(good.begin(), good.end() - 2)},
        {"shortest wait -1", Patched(good, waitsAt, Le({-1}))},
        {"longest wait past any level's", Patched(good, waitsAt + 4, Le({TRodent::kMaxWait + 1}))},
        // Saving writes 1 and the field's key, or the no-field marker alone.
        {"field marker 7", FieldMarker(7)},
    };
    for (const auto& [what, bytes] : damaged) {
        // A new rodent per case, since a load that throws may have filled part of it.
        auto r = std::make_shared<TRodent>();
        EXPECT_THROW(r->Load(StreamOf(bytes)), plat::StreamReadError) << what;
    }
    // A key that names no field: the console line, and the rodent is left out; the
    // no-field marker has no key and means no field as well. The field is untouched.
    field->rodent.reset();
    Bytes unknown = good;
    // Four plain characters over the key at the record's end; the length and everything else stay
    // good, so this is a lost field and not a damaged record.
    std::memcpy(unknown.data() + unknown.size() - 4, "0042", 4);
    auto lost = std::make_shared<TRodent>();
    // A lost field is told by the return value, not by an exception, so the caller can drop this
    // rodent and go on with the rest.
    EXPECT_EQ(lost->Load(StreamOf(unknown)), TRodent::kLoadedWithoutField);
    const auto lines = ConsoleLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"ERROR LOADING RODENT.TSoil"), lines.end());
    EXPECT_EQ(std::make_shared<TRodent>()->Load(StreamOf(FieldMarker(TRodent::kNoFieldMarker))),
              TRodent::kLoadedWithoutField);
    EXPECT_FALSE(field->Rodent());

    // Through the play state: the rodent whose field is gone is not in the list.
    farm->rodents->Clear();
    farm->rodents->AddLast(runner);
    Record state;
    farm->Save(state.stream);
    // Between saving and loading, so the key was right when written and names nothing when read.
    Map().RemoveObject(field);
    farm->Load(StreamOf(state.Get()));
    EXPECT_EQ(farm->rodents->Count(), 0u);
}

// --- the magic cloud ---

class CloudTest : public PestTest {
protected:
    // A new cloud looks for its field under the pointer, so the pointer's tile must be set before
    // AddObject.
    TMagicCloudRef Cloud(const TSoilRef& on) {
        farm->mouseMapX = int(on->mx);
        farm->mouseMapY = int(on->my);
        return std::static_pointer_cast<TMagicCloud>(Map().AddObject(15, on->mx, on->my, 0));
    }
    int TicksUntil(TMagicCloud& cloud, int state, int limit = 20000) {
        // Ticks this one cloud directly; the rest of the map and the rodents stand still
        // meanwhile.
        for (int n = 1; n <= limit; ++n) {
            cloud.Logic();
            if (cloud.objState == state) return n;
        }
        return -1;
    }
};

TEST_F(CloudTest, TheCloudStandsOnItsFieldAndHasItsTwoAnimations) {
    auto field = Planted(6, 6);
    auto cloud = Cloud(field);
    EXPECT_EQ(cloud->sx, field->sx);
    EXPECT_EQ(cloud->sy, field->sy);
    // drawX and drawY are where the cloud is shown and change in flight; sx and sy stay at its
    // field.
    EXPECT_EQ(cloud->drawX, field->sx);
    EXPECT_EQ(cloud->associatedSoil.lock(), field);
    EXPECT_EQ(field->associatedCloud.lock(), cloud);
    EXPECT_EQ(cloud->currentAnim, cloud->animIdle);
    ASSERT_TRUE(cloud->animWatering);
    EXPECT_EQ(cloud->animWatering->numFrames, 51);
    EXPECT_EQ(cloud->animWatering->length, 600);
    EXPECT_EQ(FactoryPicture(u"magicCloudRain1.png")->modx, 20);
    EXPECT_NEAR(cloud->hypotenuse, 57.42f, 0.01f);
    EXPECT_NE(cloud->image, FactoryPicture(u"magicCloudIdle.png"));
    // Nothing under the pointer: at (0, 0), linked to no field.
    farm->mouseMapX = 30;
    farm->mouseMapY = 20;
    auto nowhere = std::static_pointer_cast<TMagicCloud>(Map().AddObject(15, 30, 20, 0));
    EXPECT_EQ(nowhere->sx, 0);
    EXPECT_EQ(nowhere->sy, 0);
    EXPECT_FALSE(nowhere->associatedSoil.lock());
}

TEST_F(CloudTest, ItTakesOffAtOnceCirclesWateringTheFieldsBeneathAndSleepsFortySeconds) {
    auto own = Planted(10, 10);
    auto right = Planted(12, 10);    // under the circle
    auto withered = Planted(8, 10);  // under the circle, withered
    auto eaten = Planted(10, 8);     // under the circle, a rodent on it
    auto far = Planted(20, 20);      // out of reach
    // Set before the cloud flies, because the test is whether watering passes over a withered
    // field.
    withered->objState = TSoil::objStateWithered;
    // The rodents get no ticks after this, so it goes on eating during the whole flight.
    auto rodent = Eating(eaten);
    auto cloud = Cloud(own);
    // A new cloud has no sleep to wait out, so its very first tick is the take-off.
    cloud->Logic();
    EXPECT_EQ(cloud->objState, TMagicCloud::cloudStateMoveToWatering);
    EXPECT_EQ(Played("CLOUD"), 1);
    EXPECT_EQ(cloud->currentAnim, cloud->animWatering);
    cloud->Logic();
    EXPECT_EQ(own->objState, TSoil::objStateBeingWatered) << "its own field on the way out";
    EXPECT_EQ(own->ShouldPlaySound, 1);
    const int out = TicksUntil(*cloud, TMagicCloud::cloudStateWatering);
    // The two ticks made above belong to the flight out; 76 ticks of 5 ms are 380 ms.
    EXPECT_NEAR(out + 2, 76, 4) << "about 0.38 s";
    EXPECT_EQ(cloud->angleCounter, 135);
    const int circle = TicksUntil(*cloud, TMagicCloud::cloudStateMoveBackToSleep);
    EXPECT_EQ(circle, 278) << "277 steps of the angle, then the turn for home";
    EXPECT_EQ(right->objState, TSoil::objStateBeingWatered);
    EXPECT_EQ(withered->objState, TSoil::objStateWithered);
    EXPECT_NE(eaten->objState, TSoil::objStateBeingWatered);
    EXPECT_NE(far->objState, TSoil::objStateBeingWatered);
    EXPECT_EQ(Played("SPLASH"), 0);
    const int back = TicksUntil(*cloud, TMagicCloud::cloudStateNormal);
    EXPECT_NEAR(back, 84, 6) << "about 0.42 s";
    // The flight home ends within a pixel of the field, not exactly on it.
    EXPECT_NEAR(cloud->drawX, cloud->sx, 1);
    EXPECT_NEAR(cloud->drawY, cloud->sy, 1);
    EXPECT_EQ(cloud->currentAnim, cloud->animIdle);
    // The sleep fades it over 5 s, then 40 s after landing it takes off again.
    for (int i = 0; i < 1000; ++i) cloud->Logic();
    EXPECT_FLOAT_EQ(cloud->alphaCOunter->GetRatioInv(), 1.0f);
    // 40 s are 8000 ticks, of which the fade loop has used 1000.
    EXPECT_EQ(TicksUntil(*cloud, TMagicCloud::cloudStateMoveToWatering), 7000);
    (void)rodent;
}

TEST_F(CloudTest, SentHomeItSleepsAtOnceAndTakesOffASecondLater) {
    // The wait is compared in ticks, so the second is converted by the game's own rule.
    const int second = int(Game->CalcAnimLength(1000));
    // Out, circling and on the way back: each is home at once, asleep, and flies a
    // second later; the one already asleep keeps its long sleep.
    auto outbound = Cloud(Planted(4, 4));
    auto circling = Cloud(Planted(10, 4));
    auto inbound = Cloud(Planted(16, 4));
    auto sleeping = Cloud(Planted(22, 4));
    ASSERT_GT(TicksUntil(*outbound, TMagicCloud::cloudStateMoveToWatering), 0);
    outbound->Logic();
    ASSERT_GT(TicksUntil(*circling, TMagicCloud::cloudStateWatering), 0);
    for (int i = 0; i < 50; ++i) circling->Logic();
    ASSERT_GT(TicksUntil(*inbound, TMagicCloud::cloudStateMoveBackToSleep), 0);
    inbound->Logic();
    // The count looks at the state after a tick, and the first tick is a take-off, so this runs
    // the whole flight to the landing.
    ASSERT_GT(TicksUntil(*sleeping, TMagicCloud::cloudStateNormal), 0);
    const float sleepLeft = sleeping->wateringCounter->Counter;

    Map().DisableAllClouds();
    for (const auto& cloud : {outbound, circling, inbound}) {
        EXPECT_EQ(cloud->objState, TMagicCloud::cloudStateNormal);
        // Sent home, it is put exactly on its field, where a normal landing may be a pixel off.
        EXPECT_EQ(cloud->drawX, cloud->sx);
        EXPECT_EQ(cloud->drawY, cloud->sy);
        EXPECT_EQ(cloud->currentAnim, cloud->animIdle);
        EXPECT_EQ(TicksUntil(*cloud, TMagicCloud::cloudStateMoveToWatering), second);
    }
    // The long sleep is neither restarted nor cut to a second.
    EXPECT_EQ(sleeping->wateringCounter->Counter, sleepLeft);
    EXPECT_GT(TicksUntil(*sleeping, TMagicCloud::cloudStateMoveToWatering), 7000);
}

TEST_F(CloudTest, CloudRecordsResumeMidCircleOrAsleepAndRefuseDamage) {
    auto field = Planted(10, 10);
    auto cloud = Cloud(field);
    auto unlinked = std::static_pointer_cast<TMagicCloud>(Map().AddObject(15, 30, 20, 0));
    // Without a field there is a marker but no key, 4 bytes less than the 248 of a linked cloud.
    EXPECT_EQ(Saved(*unlinked).size(), 244u);
    // About 76 ticks go on the flight out and 278 on the circle, so tick 150 is well inside the
    // circle.
    for (int i = 0; i < 150; ++i) cloud->Logic();
    ASSERT_EQ(cloud->objState, TMagicCloud::cloudStateWatering);
    const Bytes mid = Saved(*cloud);
    ASSERT_EQ(mid.size(), 248u);
    EXPECT_EQ(Bytes(mid.end() - 8, mid.end()), Bytes({1, 0, 0, 0, '0', '0', '0', '0'}));
    auto copy = std::static_pointer_cast<TMagicCloud>(Map().AddObject(15, 0, 0, 0));
    copy->Load(StreamOf(mid));
    EXPECT_EQ(copy->objState, TMagicCloud::cloudStateWatering);
    EXPECT_EQ(copy->angleCounter, cloud->angleCounter);
    EXPECT_EQ(copy->currentAnim, copy->animWatering);
    EXPECT_EQ(copy->associatedSoil.lock(), field);
    EXPECT_EQ(Saved(*copy), mid);
    // Equal bytes show that nothing read was lost; flying on side by side shows that the record
    // also holds what the next steps need.
    for (int i = 0; i < 10; ++i) {
        cloud->Logic();
        copy->Logic();
    }
    EXPECT_EQ(copy->drawX, cloud->drawX);

    // Enough for the rest of the circle and the way home, and far less than the 8000 ticks of
    // sleep.
    for (int i = 0; i < 2000; ++i) cloud->Logic();
    ASSERT_EQ(cloud->objState, TMagicCloud::cloudStateNormal);
    const Bytes asleep = Saved(*cloud);
    auto sleeper = std::static_pointer_cast<TMagicCloud>(Map().AddObject(15, 0, 0, 0));
    sleeper->Load(StreamOf(asleep));
    EXPECT_EQ(sleeper->wateringCounter->Counter, cloud->wateringCounter->Counter);
    EXPECT_EQ(Saved(*sleeper), asleep);

    // The id sits after the common record, the path, both timers and four floats.
    const size_t idAt = 36 + 64 + 40 + 40 + 16;
    ASSERT_EQ(Bytes(asleep.begin() + long(idAt), asleep.begin() + long(idAt) + 4), Le({1}));
    const std::pair<const char*, Bytes> damaged[] = {
        {"id 0", Patched(asleep, idAt, Le({0}))},
        {"id 3", Patched(asleep, idAt, Le({3}))},
        {"state 4", Patched(asleep, 28, Le({4}))},
        {"no sleep timer",
         [&] {
             // The sleep timer takes bytes 100 to 139. They are replaced by a single 0 marker, so
             // the record is well formed but describes a sleeping cloud with nothing to wake it.
             Bytes b(asleep.begin(), asleep.begin() + 100);
             const Bytes none = Le({0});
             b.insert(b.end(), none.begin(), none.end());
             b.insert(b.end(), asleep.begin() + 140, asleep.end());
             return b;
         }()},
        {"angle not finite", Patched(asleep, idAt - 16, F(std::numeric_limits<float>::infinity()))},
        {"a flight path running backwards",
         Patched(Patched(asleep, 28, Le({3})), 36 + 56, Le({1}))},
    };
    for (const auto& [what, bytes] : damaged) {
        auto c = std::static_pointer_cast<TMagicCloud>(Map().AddObject(15, 0, 0, 0));
        EXPECT_THROW(c->Load(StreamOf(bytes)), plat::StreamReadError) << what;
    }
}

// --- the waiting cat ---

class WaitingCatTest : public PestTest {
protected:
    // The waiting cat as its factory makes it: "catidle", its two animations, one tile,
    // the farm cat's place, the placement update, the idle animation current and running.
    TCatObjectRef WaitingCat() {
        auto cat = std::make_shared<TCatObject>();
        cat->objType = TMapObject::objTypeCatObject;
        cat->image = FactoryPicture(u"catidle");
        cat->animIdle = Strips({u"catidle"}, nullptr, 1, 1.0f, 1, 1, false);
        cat->animMeowing =
            Strips({u"catanimmeow1.png", u"catanimmeow2.png"}, nullptr, 36, 2.0f, 0, 0, false);
        // The place is copied once, at creation; without a farm cat it is left as the object was
        // made.
        if (farm->cat) {
            cat->sx = farm->cat->sx;
            cat->sy = farm->cat->sy;
        }
        // Must follow the position, since harvestX and ppy are worked out from it.
        cat->UpdateMovement();
        cat->SetAnimation(cat->animIdle);
        Map().Insert(cat);
        // As the map's AddObject counts every object it adds.
        ++Map().mapCount;
        ++Map().mapCountUnique;
        return cat;
    }
};

TEST_F(WaitingCatTest, ItRestsASecondMeowsTwoThenEveryTenSeconds) {
    Cat(300.5f, 400.7f);
    auto cat = WaitingCat();
    EXPECT_EQ(cat->sx, 300.5f);
    EXPECT_EQ(cat->harvestX, 300.5f);
    EXPECT_FLOAT_EQ(cat->ppy, 400.7f - 11);
    std::vector<int> changes;
    // Animations are told apart by identity, so a change is noted when a different one becomes
    // current, not when the same one restarts.
    QMAnimationRef shown = cat->currentAnim;
    for (int n = 1; n <= 4400; ++n) {
        cat->Logic();
        if (cat->currentAnim != shown) {
            changes.push_back(n);
            shown = cat->currentAnim;
        }
    }
    // Idle 200 ticks, meow 400, idle 1600, meow again.
    ASSERT_GE(changes.size(), 4u);
    EXPECT_EQ(changes[0], 200);
    EXPECT_NEAR(changes[1] - changes[0], 400, 2);
    EXPECT_NEAR(changes[2] - changes[1], 1600, 2);
    // From the end of one meow to the end of the next: 1600 idle and 400 meowing are 2000 ticks of
    // 5 ms.
    EXPECT_NEAR(changes[3] - changes[1], 2000, 3) << "every 10 s";
}

TEST_F(WaitingCatTest, TheHighestMilkCanIsSentAndItsArrivalSatisfiesTheFarmCat) {
    auto farmCat = Cat(300.9f, 400.2f);
    farmCat->catState = TCat::catStateWantsMilk;
    // There has to be a timer now for its removal at the end to mean anything.
    farmCat->catTimer = TAnimation::Create(1000, 0, 0, 0, 0);
    farmCat->wantMilkWaitCounter = TAnimation::Create(780000, 0, 0, 0, 0);
    // Nearly run out, so that a refill to the full length can be told from an untouched counter.
    farmCat->wantMilkWaitCounter->Counter = 5;
    auto cat = WaitingCat();
    EXPECT_EQ(cat->GetAppropriatePlayerAction(0), 0) << "no milk can in the bar";
    EXPECT_EQ(cat->StartAction(0), 0);
    Rest(0, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    // Eggs between the two cans show that the slots are searched by contents.
    Rest(1, TItem::contentsFinishedSupply, TItem::contents2Eggs);
    Rest(2, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    EXPECT_EQ(cat->GetAppropriatePlayerAction(0), 7);
    EXPECT_EQ(cat->StartAction(0), 1);
    // Slots 0 and 2 both hold milk; the higher index is sent and the lower one stays put.
    EXPECT_EQ(Slot(2).goalObj, cat);
    EXPECT_EQ(Slot(2).isFlyingTowardsObject, 1);
    EXPECT_FALSE(Slot(0).goalObj);
    EXPECT_EQ(cat->objState, TCatObject::objStateMilkOnItsWay);
    ASSERT_TRUE(cat->associatedItem && cat->associatedItem->effect);
    // It stays silent while the can flies; the flight's end satisfies the farm cat.
    int ticks = 0;
    // The waiting cat leaves the map when it is fed, which ends the loop; the limit stops it if
    // the can does not arrive.
    while (Map().InStore(cat) && ticks < 2000) {
        effects->Logic(0, nullptr);
        Map().Logic();
        bar->Logic();
        ++ticks;
    }
    EXPECT_FALSE(Map().InStore(cat));
    EXPECT_EQ(farmCat->catState, TCat::catStateIdle);
    EXPECT_FALSE(farmCat->catTimer);
    EXPECT_EQ(farmCat->wantMilkWaitCounter->Counter, farmCat->wantMilkWaitCounter->Length[0]);
    EXPECT_EQ(Played("LANDONMAKER"), 1);
    // The farm cat's place cut to whole pixels and 30 px higher: 300.9 gives 300 and 400.2 gives
    // 370.
    EXPECT_EQ(farmCat->hearts, (std::vector<std::pair<int, int>>{{300, 370}}));

    // The food spell while a can flies: satisfied at once, and the can is used up when
    // it lands on the cat that has left; no second heart.
    farmCat->catState = TCat::catStateWantsMilk;
    auto second = WaitingCat();
    // Slot 0 is filled again, so there is one milk can in the bar and it is the one sent.
    Rest(0, TItem::contentsFinishedSupply, TItem::contents2MilkCan);
    ASSERT_EQ(second->StartAction(0), 1);
    // Called while the can is still in the air, which takes the cat off the map before the
    // landing.
    second->ReceivedFood();
    EXPECT_FALSE(Map().InStore(second));
    EXPECT_EQ(farmCat->catState, TCat::catStateIdle);
    // 7 asks for milk cans and 8 for eggs; the loop ends when the landed can has been used up.
    for (int i = 0; i < 2000 && bar->HasBoxWithContents(7) != 0; ++i) {
        effects->Logic(0, nullptr);
        Map().Logic();
        bar->Logic();
    }
    EXPECT_EQ(bar->HasBoxWithContents(7), 0);
    EXPECT_EQ(bar->HasBoxWithContents(8), 1) << "the eggs stay";
    // One heart from each feeding; the late landing adds none.
    EXPECT_EQ(farmCat->hearts.size(), 2u);

    // Without a farm cat the waiting cat only leaves the farm.
    farm->cat.reset();
    auto orphan = WaitingCat();
    orphan->ReceivedFood();
    EXPECT_FALSE(Map().InStore(orphan));
    // Still the two from the feedings above: neither the late can nor the cat without a farm cat
    // made the sound.
    EXPECT_EQ(Played("LANDONMAKER"), 2);
}

TEST_F(WaitingCatTest, WaitingCatRecordsAreEightyFourOrAHundredAndTwentyBytes) {
    Cat(300, 400);
    auto cat = WaitingCat();
    const Bytes fresh = Saved(*cat);
    EXPECT_EQ(fresh.size(), 84u);
    // The first tick creates the meow timer, which adds 36 bytes to the record: 84 become 120.
    cat->Logic();
    const Bytes timed = Saved(*cat);
    EXPECT_EQ(timed.size(), 120u);
    // A fresh cat has no meow timer, so the one found after loading comes from the record.
    auto copy = WaitingCat();
    copy->Load(StreamOf(timed));
    EXPECT_EQ(copy->currentAnim, copy->animIdle);
    ASSERT_TRUE(copy->meowCounter);
    EXPECT_EQ(Saved(*copy), timed);
    const std::pair<const char*, Bytes> damaged[] = {
        {"state 1", Patched(timed, 28, Le({1}))},
        {"id 0", Patched(timed, 76, Le({0}))},
        {"id 3", Patched(timed, 76, Le({3}))},
    };
    for (const auto& [what, bytes] : damaged)
        EXPECT_THROW(WaitingCat()->Load(StreamOf(bytes)), plat::StreamReadError) << what;
}

TEST_F(WaitingCatTest, SeededPlayOfRodentsACloudAndTheWaitingCatSavesBackIdentical) {
    // A generator of its own for the script, so the game's draws do not shift the order of events.
    plat::Random dice(3434);
    std::vector<TSoilRef> fields;
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{{2, 2}, {8, 2}, {14, 9}, {20, 15}})
        fields.push_back(Planted(c, r));
    farm->mouseMapX = 8;
    farm->mouseMapY = 2;
    auto cloud = std::static_pointer_cast<TMagicCloud>(Map().AddObject(15, 8, 2, 0));
    Cat(500, 500);
    auto cat = WaitingCat();
    for (int round = 0; round < 40; ++round) {
        switch (dice.Rand(0, 4)) {
            case 0: {
                const int wait = dice.Rand(1, 3000);
                NewRodent(wait, wait * 2);
                break;
            }
            case 1:
                // Goes through a copy of the list, and sends off the first eating rodent only.
                for (const auto& rodent : farm->rodents->ToArray()) {
                    if (rodent->rodentState == TRodent::rodentStateIdle) {
                        rodent->SetRunOffScreenState();
                        break;
                    }
                }
                break;
            case 2: {
                const auto& field = fields[size_t(dice.Rand(0, 3))];
                // Replants what the rodents withered, so later ones still find food; a field being
                // eaten is left alone.
                if (!field->Rodent()) field->SetPlant(dice.Rand(1, 6), 1);
                break;
            }
            default:
                break;
        }
        // Rounds of uneven length, up to 7.5 s, stop the objects at many different points of their
        // flights, meals and timers.
        const int ticks = dice.Rand(1, 1500);
        for (int i = 0; i < ticks; ++i) {
            Map().Logic();
            farm->LogicRodents();
        }
        for (const TMapObjectRef& obj : {TMapObjectRef(cloud), TMapObjectRef(cat)}) {
            const Bytes first = Saved(*obj);
            const TMapObjectRef copy =
                obj == cloud ? Map().AddObject(15, 0, 0, 0) : TMapObjectRef(WaitingCat());
            copy->Load(StreamOf(first));
            // Placement is worked out again from the loaded values; doing so must not change what
            // is saved.
            copy->UpdateMovement();
            EXPECT_EQ(Saved(*copy), first) << "round " << round << " type " << obj->objType;
            // A copy left on the map would be ticked along with the original in the next round.
            Map().RemoveObject(copy);
        }
        for (const auto& rodent : farm->rodents->ToArray()) {
            const Bytes first = Saved(*rodent);
            const auto soil = rodent->TargetSoil();
            // Loading a copy makes the field point back to it. The old link is put back below, or
            // the field would refer to a copy that is gone and no longer to the rodent eating
            // there.
            const auto before = soil ? soil->rodent : plat::WeakRef<TRodent>{};
            auto copy = std::make_shared<TRodent>();
            EXPECT_EQ(copy->Load(StreamOf(first)), 0) << "round " << round;
            EXPECT_EQ(Saved(*copy), first) << "round " << round << " state " << rodent->rodentState;
            if (soil) soil->rodent = before;
        }
    }
}

}  // namespace
}  // namespace pesttest
