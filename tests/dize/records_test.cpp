// The farm's two sections of the saved game (the field's objects and the play state)
// against bytes written out by hand, the damaged sections they refuse, and the rodents'
// waves, the spell meter's refill and the cheat words they carry.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "dize/container.h"
#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/item.h"
#include "dize/line_position.h"
#include "dize/magic_admin.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/magic_cloud.h"
#include "dize/objects/rodent.h"
#include "dize/running_level.h"
#include "dize/side_quest.h"
#include "framework/game.h"
#include "framework/input_layer.h"
#include "platform/io/bank.h"
#include "platform/system/random.h"
#include "studio/save_records.h"
#include "tests/dize/farm_fixture.h"
#include "tests/dize/object_pictures.h"

namespace {

using farmtest::FarmTest;
using Bytes = std::vector<std::uint8_t>;

// Turns each value into four bytes, lowest first, as the saved game stores its integers: 54321 is
// 0xD431 and comes out as 31 D4 00 00. The cast to unsigned comes before the shift, so -1 gives
// four FF bytes.
Bytes Le(std::initializer_list<std::int32_t> values) {
    Bytes out;
    for (std::int32_t v : values) {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t((std::uint32_t(v) >> (8 * i)) & 0xFF));
    }
    return out;
}
Bytes Raw(std::initializer_list<int> bytes) {
    Bytes out;
    for (int b : bytes) out.push_back(std::uint8_t(b));
    return out;
}
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// An in-memory file for a writer under test. bank must stay declared before stream, since members
// are initialised in that order and the stream opens on the bank.
struct Record {
    plat::Ref<plat::Bank> bank = plat::New<plat::Bank>();
    plat::Ref<plat::Stream> stream = plat::OpenBankStream(bank);
    Bytes Get() const { return {bank->Bytes().begin(), bank->Bytes().end()}; }
};
// Takes its bytes by value and moves that copy into the bank, so a test can load the same array
// several times and still compare against it.
plat::Ref<plat::Stream> StreamOf(Bytes bytes) {
    return plat::OpenBankStream(plat::New<plat::Bank>(std::move(bytes)));
}

// A rodent that counts its ticks, and one that leaves the farm during its own tick.
class CountingRodent : public TRodent {
public:
    int Logic() override {
        ++ticks;
        if (leaves) {
            // The removal happens while the farm's own pass over the list is running. The tick was
            // counted first, so a rodent that leaves ends with a count of 1.
            if (auto farm = TPlayShell::Farm()) farm->rodents->Remove(this);
        }
        return 0;
    }
    int ticks = 0;
    bool leaves = false;
};

// A field whose walk mask is blocked in one rectangle only.
class MaskedMap : public TDizeMap {
public:
    // Both ranges are half open: 100 is blocked and 200 is free.
    int IsCrash(float x, float y) override { return x >= 100 && x < 200 && y >= 100 && y < 200; }
};

// Stands in for the running level and only notes what the cheat words ask of it: how often the
// customers were cleared, and the last clock handed over.
class RecordingLevel : public TRunningLevel {
public:
    void ClearWaitingCustomers() override { ++cleared; }
    void SetClockTimer(std::shared_ptr<TAnimation> clock) override { this->clock = clock; }
    int cleared = 0;
    std::shared_ptr<TAnimation> clock;
};

class LevelShell : public farmtest::TestShell {
public:
    using TestShell::TestShell;
    // The level is a member of the shell, so the pointer is good only as long as the shell lives.
    TRunningLevel* RunningLevel() override { return &level; }
    int UnlockEverything() override {
        ++unlocked;
        return 0;
    }
    RecordingLevel level;
    int unlocked = 0;
};

class RecordsTest : public FarmTest {
protected:
    // The base set-up comes first because this one replaces its shell. shell and levelShell then
    // hold the same object, the second with its full type for reading the records. Current must
    // follow the replacement, or code that asks the play shell for the farm would reach the old
    // one. The fixed seed makes the random draws repeat from run to run.
    void SetUp() override {
        FarmTest::SetUp();
        levelShell = std::make_shared<LevelShell>(log);
        shell = levelShell;
        TPlayShell::Current = shell;
        for (const char* name : farmtest::kFactoryPictures) Register(name, 20, 40);
        plat::SeedRnd(7);
    }
    // A new controller on the level, installed as the shell's one.
    std::shared_ptr<TFarmplay> NewFarm(const char16_t* level = u"005") {
        // The level number has to be in place before Init, which lays out the starting farm: "001"
        // gives six objects, "005" none. A test that wants free mode likewise sets gameType before
        // calling this.
        shell->levelNo = level;
        auto farm = Install();
        farm->Init();
        return farm;
    }
    // The farm is not const here because saving can change it: an object held in move mode is put
    // back and move mode ends.
    static Bytes SaveMap(TFarmplay& farm) {
        Record r;
        farm.map->Save(r.stream);
        return r.Get();
    }
    static Bytes SaveState(TFarmplay& farm) {
        Record r;
        farm.Save(r.stream);
        return r.Get();
    }
    // Lists the farm as "type:key" in the store's order, such as "13:0001", so one comparison
    // checks types, keys and order together.
    std::vector<std::string> Keys(TFarmplay& farm) {
        std::vector<std::string> out;
        for (const auto& obj : farm.map->StoreSnapshot())
            out.push_back(std::to_string(obj->objType) + ":" + plat::ToUtf8(obj->key));
        return out;
    }
    std::shared_ptr<LevelShell> levelShell;
};

// --- the field's section ---

TEST_F(RecordsTest, AnEmptyFarmIsTwelveBytes) {
    auto farm = NewFarm();
    // A counter of 3 on a farm with no objects shows that the counter is stored as it is and not
    // worked out from the count. The size is 4 bytes of count, 4 of end marker and 4 of counter.
    farm->map->mapCountUnique = 3;
    EXPECT_EQ(SaveMap(*farm), Cat({Le({0}), Raw({0x31, 0xD4, 0, 0}), Le({3})}));
}

TEST_F(RecordsTest, TheStartingFarmsRecordsStandInKeyOrderBetweenCountAndCounter) {
    auto farm = NewFarm(u"001");
    const Bytes bytes = SaveMap(*farm);
    // Guards the iterator arithmetic below, which would run outside the array if the section were
    // shorter.
    ASSERT_GE(bytes.size(), 12u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Le({6}));
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), Cat({Raw({0x31, 0xD4, 0, 0}), Le({6})}));
    const int types[] = {1, 9, 10, 13, 13, 13};
    size_t from = 0;
    for (int i = 0; i < 6; ++i) {
        // Each record opens with the word 98765 (CD 81 01 00), then its type, then its key as four
        // ASCII digits: 0x30 + i makes "0000" to "0005".
        const Bytes head =
            Cat({Raw({0xCD, 0x81, 0x01, 0x00}), Le({types[i]}), Raw({0x30, 0x30, 0x30, 0x30 + i})});
        // The search starts just after the previous match, so finding all six heads also proves
        // that they stand in key order.
        const auto at =
            std::search(bytes.begin() + long(from), bytes.end(), head.begin(), head.end());
        ASSERT_NE(at, bytes.end()) << "record " << i;
        from = size_t(at - bytes.begin()) + head.size();
    }
    // Loaded into a new controller it is the same farm, and saves the same bytes.
    auto again = NewFarm();
    // The new farm is on level "005", which starts empty, so whatever it holds after this line
    // came from the bytes.
    again->map->Load(StreamOf(bytes));
    EXPECT_EQ(Keys(*again), Keys(*farm));
    EXPECT_EQ(SaveMap(*again), bytes);
}

TEST_F(RecordsTest, FreeModesBarnAloneIsItsOwnRecordBetweenTheMarkers) {
    gameType = 3;
    auto farm = NewFarm();
    const Bytes bytes = SaveMap(*farm);
    // 4 bytes of count, 12 for the record's opening word, type and key, 76 for the rest of the
    // record and 8 for end marker and counter: 100 in all.
    ASSERT_EQ(bytes.size(), 4u + 12u + 76u + 8u);
    EXPECT_EQ(
        Bytes(bytes.begin(), bytes.begin() + 16),
        Cat({Le({1}), Raw({0xCD, 0x81, 0x01, 0x00}), Le({1}), Raw({0x30, 0x30, 0x30, 0x30})}));
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), Cat({Raw({0x31, 0xD4, 0, 0}), Le({1})}));
}

TEST_F(RecordsTest, AGapInTheKeysStaysAndTheCounterGoesOnAfterLoading) {
    auto farm = NewFarm();
    // The eight fields get the keys "0000" to "0007" and leave the counter at 8. Taking out "0003"
    // lowers the count to 7 but not the counter.
    for (int i = 0; i < 8; ++i) farm->map->AddObject(13, float(2 * i), 2, 0);
    farm->map->RemoveObject(farm->map->mapObjects->ValueForKey(u"0003"));
    const Bytes bytes = SaveMap(*farm);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Le({7}));
    EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), Le({8}));

    auto again = NewFarm();
    again->map->Load(StreamOf(bytes));
    EXPECT_EQ(again->map->mapCount, 7);
    EXPECT_EQ(again->map->mapObjects->ValueForKey(u"0003"), nullptr);
    // The next key is the counter's 8. It neither fills the gap at "0003" nor follows from the
    // count, which would give "0007" a second time.
    EXPECT_EQ(plat::ToUtf8(again->map->AddObject(13, 30, 20, 0)->key), "0008");
}

TEST_F(RecordsTest, AHeldObjectIsWrittenWhereItCameFromAndAnUnpaidPurchaseNotAtAll) {
    auto farm = NewFarm();
    auto barn = farm->map->AddObject(1, 15, 8, 0);
    auto field = farm->map->AddObject(13, 3, 3, 0);
    // Held in move mode and carried elsewhere: saving puts it back where it was picked
    // up, writes it there and ends move mode.
    const float homeX = field->sx, homeY = field->sy;
    farm->movedObject->objectReference = field;
    // Must run before mx and my change: it notes the place that saving later puts the field back
    // to.
    field->SetPreviousPositions();
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    field->mx = 20;
    field->my = 12;
    field->sx = farm->map->GetScreenPositionX(20, field);
    field->sy = farm->map->GetScreenPositionY(12, field);
    // This call does the work checked below. The field has to be back on tile 3,3 on the live farm
    // too, not just in the bytes.
    const Bytes held = SaveMap(*farm);
    EXPECT_EQ(farm->movedObject->objectReference, nullptr);
    EXPECT_EQ(farm->dizeState, TFarmplay::dizeStatePlaying);
    EXPECT_EQ(field->mx, 3);
    EXPECT_EQ(field->my, 3);

    // A purchase in the hand is not on the saved farm, and nothing was paid for it.
    auto bought = farm->map->AddObject(9, 0, 0, 0);
    // hasBoughtAnObject marks the held object as a purchase and not a move. The farm then has
    // three objects, but only the barn and the field may be written, so the count is 2.
    farm->movedObject->objectReference = bought;
    farm->hasBoughtAnObject = 1;
    const int money = progress->Score;
    const Bytes bytes = SaveMap(*farm);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), Le({2}));
    // Leaving the purchase out of the file must not touch the money: no price is taken and none is
    // given back.
    EXPECT_EQ(progress->Score, money);
    auto again = NewFarm();
    again->map->Load(StreamOf(bytes));
    EXPECT_EQ(Keys(*again), (std::vector<std::string>{"1:0000", "13:0001"}));

    // The field held in move mode loads where it was picked up.
    auto back = NewFarm();
    back->map->Load(StreamOf(held));
    const auto loadedField = back->map->mapObjects->ValueForKey(u"0001");
    ASSERT_TRUE(loadedField);
    EXPECT_EQ(loadedField->mx, 3);
    EXPECT_EQ(loadedField->my, 3);
    EXPECT_EQ(loadedField->sx, homeX);
    EXPECT_EQ(loadedField->sy, homeY);
}

// --- keys renumbered once the counter reaches four digits' end ---

// An object by what it is and where it stands, the same on both sides of a load.
std::string Who(const TMapObjectRef& obj) {
    if (!obj) return "none";
    return std::to_string(obj->objType) + "@" + std::to_string(int(obj->mx)) + "," +
           std::to_string(int(obj->my));
}

TEST_F(RecordsTest, RenumberedKeysStillNameTheSameObjectsAfterSavingAndLoading) {
    for (const char* name : farmtest::kPestPictures) Register(name, 40, 40);
    auto farm = NewFarm();
    TDizeMap& map = *farm->map;
    auto field = [&](int c, int r) {
        return std::static_pointer_cast<TSoil>(map.AddObject(13, float(c), float(r), 0));
    };
    // The mouse tile is put on the field before the cloud is added there. The early cloud further
    // down is made with the mouse at -1 instead, away from any field.
    auto cloudOn = [&](const std::shared_ptr<TSoil>& soil) {
        farm->mouseMapX = int(soil->mx);
        farm->mouseMapY = int(soil->my);
        return std::static_pointer_cast<TMagicCloud>(map.AddObject(15, soil->mx, soil->my, 0));
    };
    // Low keys first, two of them to leave the farm; then the counter's last keys.
    const auto first = field(2, 2);                   // "0000"
    const auto goneJar = map.AddObject(17, 6, 2, 0);  // "0001"
    farm->mouseMapX = -1;
    const auto early = std::static_pointer_cast<TMagicCloud>(map.AddObject(15, 0, 0, 0));  // "0002"
    const auto goneField = field(10, 2);                                                   // "0003"
    // Jumps to the last five keys of four digits. The next five objects take "9995" to "9999" and
    // leave the counter at 10000, for which no four-digit key exists.
    map.mapCountUnique = 9995;
    const auto watered = field(2, 8);              // "9995"
    const auto its = cloudOn(watered);             // "9996"
    const auto later = field(8, 8);                // "9997", the early cloud moved onto it
    const auto eaten = field(14, 8);               // "9998"
    const auto jar = map.AddObject(17, 20, 8, 0);  // "9999"
    // Moves the early cloud onto a field that has a later key. UpdateDrawPosition then links the
    // two, which gives the case of a cloud stored before its field.
    early->mx = later->mx;
    early->my = later->my;
    early->UpdateDrawPosition(later->sx, later->sy);
    ASSERT_EQ(later->associatedCloud.lock(), early);

    // The bar: boxes from both jars aimed at fields, one of them gone; a bucket.
    auto slot = [&](int i, int contents, const TMapObjectRef& goal, const TMapObjectRef& source) {
        TItem& item = *farm->container->items[size_t(i)];
        item.itemState = TItem::itemStateInContainer;
        item.contents = contents;
        item.contents2 = TItem::contents2Empty;
        item.goalObj = goal;
        item.sourceObj = source;
    };
    slot(0, TItem::contentsBox, watered, goneJar);
    slot(1, TItem::contentsBox, goneField, jar);
    slot(2, TItem::contentsWater, eaten, nullptr);
    // One rodent eating, one on its way, one on its way to a field that will be gone.
    auto rodent = [&](int state, const std::shared_ptr<TSoil>& soil) {
        auto r = std::make_shared<TRodent>();
        r->Init(1000, 2000);
        r->rodentState = state;
        r->targetSoil = soil;
        farm->rodents->AddLast(r);
        return r;
    };
    const auto eater = rodent(TRodent::rodentStateIdle, eaten);
    // An eating rodent is linked from both sides: it names the field and the field names it. Both
    // directions are checked again after loading.
    eaten->rodent = eater;
    rodent(TRodent::rodentStateRunning, later);
    const auto stranded = rodent(TRodent::rodentStateRunning, goneField);
    // The two leave only after the bar and a rodent refer to them. The local variables keep the
    // objects alive, so those references stay non-null although the objects are off the map.
    map.RemoveObject(goneJar);
    map.RemoveObject(goneField);
    ASSERT_EQ(map.mapCountUnique, 10000);

    // One more object: the store renumbered from "0000" in its old order.
    const auto last = field(26, 14);
    ASSERT_TRUE(last);
    EXPECT_EQ(Keys(*farm), (std::vector<std::string>{"13:0000", "15:0001", "13:0002", "15:0003",
                                                     "13:0004", "13:0005", "17:0006", "13:0007"}));
    EXPECT_EQ(map.mapCountUnique, 8);
    EXPECT_EQ(map.mapCount, 8);
    // The old keys of what left the farm now belong to others: they are named as none.
    ASSERT_EQ(goneJar->key, u"0001");
    ASSERT_EQ(goneField->key, u"0003");
    Record saved;
    // A rodent's record ends with its field's key, so the last four bytes show what was written
    // for the field that left.
    stranded->Save(saved.stream);
    const Bytes strandedBytes = saved.Get();
    EXPECT_EQ(Bytes(strandedBytes.end() - 4, strandedBytes.end()), Le({TRodent::kNoFieldMarker}));

    const Bytes mapBytes = SaveMap(*farm);
    const Bytes stateBytes = SaveState(*farm);
    auto again = NewFarm();
    // The field's section has to be loaded before the play state, whose links are keys looked up
    // among the loaded objects.
    again->map->Load(StreamOf(mapBytes));
    // Clearing the record here leaves only the lines that loading the play state prints, which is
    // what the check for an empty console relies on.
    plat::RecordedSystem()->ClearRecord();
    again->Load(StreamOf(stateBytes));
    EXPECT_EQ(Keys(*again), Keys(*farm));
    auto loaded = [&](const TMapObjectRef& before) {
        return again->map->mapObjects->ValueForKey(before->key);
    };
    for (const auto& obj : farm->map->StoreSnapshot()) EXPECT_EQ(Who(loaded(obj)), Who(obj));

    // The bar names the same objects, and none for the two that left.
    const auto& items = again->container->items;
    EXPECT_EQ(Who(items[0]->goalObj), Who(watered));
    EXPECT_EQ(items[0]->sourceObj, nullptr);
    EXPECT_EQ(items[1]->goalObj, nullptr);
    EXPECT_EQ(Who(items[1]->sourceObj), Who(jar));
    EXPECT_EQ(Who(items[2]->goalObj), Who(eaten));
    EXPECT_TRUE(ConsoleLines().empty()) << "no link was saved for what has left";
    // A field loaded after its cloud finds it under its tiles and links both ways; one
    // loaded before its cloud cannot see it, and only the cloud names the field.
    const auto laterAgain = std::static_pointer_cast<TSoil>(loaded(later));
    const auto wateredAgain = std::static_pointer_cast<TSoil>(loaded(watered));
    const auto earlyAgain = std::static_pointer_cast<TMagicCloud>(loaded(early));
    const auto itsAgain = std::static_pointer_cast<TMagicCloud>(loaded(its));
    EXPECT_EQ(laterAgain->associatedCloud.lock(), earlyAgain);
    EXPECT_EQ(earlyAgain->associatedSoil.lock(), laterAgain);
    EXPECT_EQ(itsAgain->associatedSoil.lock(), wateredAgain);
    EXPECT_FALSE(wateredAgain->associatedCloud.lock());
    // The eater and the runner on their fields; the one whose field left is not kept.
    ASSERT_EQ(again->rodents->Count(), 2u);
    const auto eaterAgain = again->rodents->First();
    EXPECT_EQ(Who(eaterAgain->TargetSoil()), Who(eaten));
    EXPECT_EQ(std::static_pointer_cast<TSoil>(loaded(eaten))->Rodent(), eaterAgain);
    EXPECT_EQ(Who(again->rodents->Last()->TargetSoil()), Who(later));
    // And the counter goes on from the count.
    EXPECT_EQ(plat::ToUtf8(again->map->AddObject(13, 26, 20, 0)->key), "0008");
}

TEST_F(RecordsTest, ADamagedFieldSectionIsRefusedAndLeavesTheFarmAsItWas) {
    auto source = NewFarm();
    source->map->AddObject(13, 3, 3, 0);
    source->map->AddObject(13, 6, 3, 0);
    const Bytes good = SaveMap(*source);
    // The section is 12 bytes plus two records of equal size, both being type 13. That size
    // locates the second record.
    const size_t recordSize = (good.size() - 12) / 2;
    auto withKeys = [&](const char* a, const char* b) {
        Bytes out = good;
        // In a record the key follows the opening word and the type, 8 bytes in. With the 4 bytes
        // of count in front, the first key is at 12 and the second at 12 + recordSize.
        std::memcpy(&out[4 + 8], a, 4);
        std::memcpy(&out[4 + recordSize + 8], b, 4);
        return out;
    };
    // Swaps the last 8 bytes, the end marker and the counter, and leaves the records alone.
    auto withTail = [&](std::int32_t marker, std::int32_t counter) {
        Bytes out(good.begin(), good.end() - 8);
        const Bytes tail = Le({marker, counter});
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    };
    auto withCount = [&](std::int32_t count) {
        Bytes out = good;
        const Bytes c = Le({count});
        std::copy(c.begin(), c.end(), out.begin());
        return out;
    };
    auto withType = [&](std::int32_t type) {
        Bytes out = good;
        const Bytes t = Le({type});
        // Byte 8 is the first record's type: 4 bytes of count and 4 of opening word come before
        // it.
        std::copy(t.begin(), t.end(), out.begin() + 8);
        return out;
    };
    struct Case {
        const char* what;
        Bytes bytes;
        const char* console;
    };
    // Each case breaks one rule of the section. The end marker must be exactly 54321. Keys must be
    // four digits, rising, with no repeat. The counter must be above the highest key in use, so 1
    // is refused while "0001" exists, and at most 10000, its value once "9999" is given out. The
    // short case stops two bytes into the end marker. An empty console text means that the case
    // checks no message.
    const Case cases[] = {
        {"end marker", withTail(54320, 2), "ERROR LOADING MAP OBJECTS 1: 54320"},
        {"more counted than recorded", withCount(5), "ERROR LOADING MAP OBJECTS II - 5, 2"},
        {"type 11", withType(11), "TRIED TO LOAD OBJECT WHICH DOES NOT EXIST: 11!"},
        {"type 0", withType(0), "TRIED TO LOAD OBJECT WHICH DOES NOT EXIST: 0!"},
        {"key not four digits", withKeys("0000", "12a4"), ""},
        {"keys out of order", withKeys("0001", "0000"), ""},
        {"key twice", withKeys("0001", "0001"), ""},
        {"counter below 0", withTail(54321, -1), ""},
        {"counter past four digits", withTail(54321, 10001), ""},
        {"counter at a key in use", withTail(54321, 1), ""},
        {"cut short", Bytes(good.begin(), good.end() - 6), ""},
    };
    for (const Case& c : cases) {
        // The target farm starts with six objects of its own, so a load that changed the store
        // before it failed would show in the keys or the count.
        auto farm = NewFarm(u"001");
        const auto before = Keys(*farm);
        plat::RecordedSystem()->ClearRecord();
        EXPECT_THROW(farm->map->Load(StreamOf(c.bytes)), plat::StreamReadError) << c.what;
        EXPECT_EQ(Keys(*farm), before) << c.what;
        EXPECT_EQ(farm->map->mapCount, 6) << c.what;
        if (*c.console) {
            const auto lines = ConsoleLines();
            EXPECT_NE(std::find(lines.begin(), lines.end(), plat::FromUtf8(c.console)), lines.end())
                << c.what;
        }
    }
    // The good section loads.
    auto farm = NewFarm();
    // A control: the untouched bytes load, so the refusals above come from the damage alone.
    EXPECT_NO_THROW(farm->map->Load(StreamOf(good)));
    EXPECT_EQ(farm->map->mapCount, 2);
}

// --- the play state ---

TEST_F(RecordsTest, ThePlayStateOfACampaignFarmByteForByte) {
    auto farm = NewFarm();
    farm->dizeState = TFarmplay::dizeStateAfterLevel;
    farm->ClockTickSoundPlayed = 14;
    // The first call adds a step at once, 0.012, and creates the generator's timer, which the
    // record below needs.
    farm->ProcessSpellPoints();
    ASSERT_FLOAT_EQ(farm->magic->spellPoints, 0.012f);
    const auto& milk = farm->container->items[0];
    milk->sx = 646;
    milk->sy = 748;
    milk->goalx = 646;
    milk->goaly = 748;
    milk->itemState = 2;
    milk->contents = 102;
    milk->contents2 = 8;

    Record timer;
    // The timer's bytes come from the animation's own writer, so this test fixes where the timer
    // stands but not its inner layout.
    zqSaveTAnimation(timer.stream.get(), farm->magic->spellPointsGeneratorCounter.get());
    const Bytes emptySlot = Cat({Bytes(16, 0), Le({0, 100, 0, 0, 0})});
    // In order: state and last clock second (6, 14); spell points, 0.012f as A6 9B 44 3C; the
    // warning and finished flags; the timer; three bar slots; then rodent count, cat flag,
    // side-quest flag and wave-timer flag, all 0. A slot is its position as two floats (646 is 00
    // 80 21 44), its goal as two integers (646 is 86 02 00 00), then state, contents, second
    // contents and two links, 0 here.
    const Bytes want = Cat({Le({6, 14}), Raw({0xA6, 0x9B, 0x44, 0x3C}), Le({0, 0}), timer.Get(),
                            Raw({0x00, 0x80, 0x21, 0x44, 0x00, 0x00, 0x3B, 0x44, 0x86, 0x02, 0x00,
                                 0x00, 0xEC, 0x02, 0x00, 0x00}),
                            Le({2, 0x66, 8, 0, 0}), emptySlot, emptySlot, Le({0, 0, 0, 0})});
    const Bytes bytes = SaveState(*farm);
    EXPECT_EQ(bytes, want);

    // Back into a new controller: the same state, and the same bytes again.
    auto again = NewFarm();
    again->Load(StreamOf(bytes));
    EXPECT_EQ(again->dizeState, TFarmplay::dizeStateAfterLevel);
    EXPECT_EQ(again->ClockTickSoundPlayed, 14);
    EXPECT_EQ(again->container->items[0]->contents2, 8);
    EXPECT_EQ(SaveState(*again), bytes);
}

TEST_F(RecordsTest, TheWaveTimerFollowsItsPresenceAndTheWindowsThatDoNotReopenLoadAsPlay) {
    gameType = 3;
    auto farm = NewFarm();
    farm->rodentsFreeModeCounter = std::make_shared<TAnimation>();
    farm->rodentsFreeModeCounter->Init(240000, 0, 0, 0, 0);
    farm->rodentsFreeModeCounter->Start();
    Record timer;
    zqSaveTAnimation(timer.stream.get(), farm->rodentsFreeModeCounter.get());
    Record quest;
    farm->sideQuest->Save(quest.stream);
    const Bytes bytes = SaveState(*farm);
    // Side quest present and its record, then the timer's presence and its own record
    // (itself led by 1).
    const Bytes tail = Cat({Le({1}), quest.Get(), Le({1}), timer.Get()});
    EXPECT_EQ(Bytes(bytes.end() - long(tail.size()), bytes.end()), tail);

    // Pairs of the saved state and the state it must load as. 0, 3 and 6 to 9 keep their value; 1,
    // 2, 4, 5, 10 and 11 come back as 0.
    const std::pair<int, int> modes[] = {{0, 0}, {1, 0}, {2, 0}, {3, 3}, {4, 0},  {5, 0},
                                         {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 0}, {11, 0}};
    for (const auto& [saved, loaded] : modes) {
        Bytes b = bytes;
        const Bytes m = Le({saved});
        // The state is the section's first integer, so overwriting four bytes tries each value
        // without building a farm in that state.
        std::copy(m.begin(), m.end(), b.begin());
        auto again = NewFarm();
        again->Load(StreamOf(b));
        EXPECT_EQ(again->dizeState, loaded) << saved;
        ASSERT_TRUE(again->rodentsFreeModeCounter);
        EXPECT_EQ(again->rodentsFreeModeCounter->Length[0],
                  farm->rodentsFreeModeCounter->Length[0]);
    }
}

TEST_F(RecordsTest, ADamagedPlayStateIsRefused) {
    auto farm = NewFarm();
    const Bytes good = SaveState(*farm);
    // With no rodents, side quest or wave timer the section ends in four integers: rodent count at
    // -16, cat flag at -12, side-quest flag at -8 and wave-timer flag at -4. Any rodent on this
    // farm would shift these offsets.
    const size_t rodentCountAt = good.size() - 16;
    auto with = [&](size_t at, Bytes value) {
        Bytes out = good;
        std::copy(value.begin(), value.end(), out.begin() + long(at));
        return out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Copies the float's bits into an integer so that Le can write them. A conversion by value
    // would lose the fraction and could not carry a NaN.
    auto floatBytes = [](float f) {
        std::int32_t v;
        std::memcpy(&v, &f, 4);
        return Le({v});
    };
    struct Case {
        const char* what;
        Bytes bytes;
        int mode;
    };
    // The fixed offsets from the front are state 0, clock second 4, spell points 8, warning flag
    // 12 and finished flag 16. The last member is the game type to load in: a campaign section
    // that is good in type 1 is refused in type 3, where a side quest has to be present.
    const Case cases[] = {
        {"mode 12", with(0, Le({12})), 1},
        {"mode -1", with(0, Le({-1})), 1},
        {"spell points not finite", with(8, floatBytes(nan)), 1},
        {"spell points above full", with(8, floatBytes(1.5f)), 1},
        {"spell points below empty", with(8, floatBytes(-0.1f)), 1},
        {"warning flag 2", with(12, Le({2})), 1},
        {"finished flag -1", with(16, Le({-1})), 1},
        {"rodent count 101", with(rodentCountAt, Le({101})), 1},
        {"rodent count -1", with(rodentCountAt, Le({-1})), 1},
        {"wave timer flag 2", with(good.size() - 4, Le({2})), 1},
        {"free mode without its side quest", good, 3},
        // What the side quest's placeholder wrote: its flag and no record behind it.
        {"free mode with the flag alone", with(good.size() - 8, Le({1})), 3},
        {"cut short", Bytes(good.begin(), good.end() - 2), 1},
        // Saving writes 0 or 1 for the cat and the side quest, and the last second the
        // clock ticked in is one of the last fifteen.
        {"cat flag 7", with(good.size() - 12, Le({7})), 1},
        {"side-quest flag 5", with(good.size() - 8, Le({5})), 1},
        {"clock tick second 15", with(4, Le({15})), 1},
        {"clock tick second -1", with(4, Le({-1})), 1},
    };
    for (const Case& c : cases) {
        // Set before the farm is made, because the controller is built for the game type it finds.
        gameType = c.mode;
        auto again = NewFarm();
        EXPECT_THROW(again->Load(StreamOf(c.bytes)), plat::StreamReadError) << c.what;
    }
    gameType = 1;
    auto again = NewFarm();
    // The upper edge of the clock's range: 14 loads where 15 was refused, which also shows that
    // patching bytes does not itself spoil the section.
    again->Load(StreamOf(with(4, Le({14}))));
    EXPECT_EQ(again->ClockTickSoundPlayed, 14) << "the last second that ticks";
}

// --- rodents ---

TEST_F(RecordsTest, FreeModeRodentWavesComeFromTheSecondMonthAndPauseWhenTheFarmIsFull) {
    gameType = 3;
    auto farm = NewFarm();
    // Takes the tick rate from the game's own conversion, so the limits below can be given in
    // milliseconds.
    const float ticksPerMs = Game->CalcAnimLength(1000) / 1000.0f;
    // Month 1: nothing, however long.
    progress->currentMonth = 1;
    for (int i = 0; i < 20000; ++i) farm->LogicRodents();
    EXPECT_EQ(farm->rodents->Count(), 0u);
    EXPECT_EQ(farm->rodentsFreeModeCounter, nullptr);

    // Month 2: the first wave 10-130 s later, 4 to 7 rodents.
    progress->currentMonth = 2;
    // The first tick in month 2 creates the timer and already counts as one, which is why ticks
    // starts at 1 below.
    farm->LogicRodents();
    ASSERT_TRUE(farm->rodentsFreeModeCounter);
    const float first = farm->rodentsFreeModeCounter->Length[0];
    EXPECT_GE(first, 10000 * ticksPerMs - 1);
    EXPECT_LE(first, 130000 * ticksPerMs + 1);
    int ticks = 1;
    // The limit ends the loop if no wave ever comes, so a failure shows as a failed check and not
    // as a hang.
    while (farm->rodents->Count() == 0 && ticks < 200000) {
        farm->LogicRodents();
        ++ticks;
    }
    EXPECT_NEAR(ticks, first, 2);
    EXPECT_GE(farm->rodents->Count(), 4u);
    EXPECT_LE(farm->rodents->Count(), 7u);
    // Once a wave has come the timer is set anew with a longer wait, 240 to 420 seconds.
    const float next = farm->rodentsFreeModeCounter->Length[0];
    EXPECT_GE(next, 240000 * ticksPerMs - 1);
    EXPECT_LE(next, 420000 * ticksPerMs + 1);

    // Six or more: the timer stands; month 1 again: it stands too.
    while (farm->rodents->Count() < 6) farm->rodents->AddLast(std::make_shared<TRodent>());
    const float counter = farm->rodentsFreeModeCounter->Counter;
    for (int i = 0; i < 100; ++i) farm->LogicRodents();
    EXPECT_EQ(farm->rodentsFreeModeCounter->Counter, counter);
    farm->rodents->Clear();
    progress->currentMonth = 1;
    for (int i = 0; i < 100; ++i) farm->LogicRodents();
    EXPECT_EQ(farm->rodentsFreeModeCounter->Counter, counter);

    // With five rodents a wave always adds two, to seven.
    progress->currentMonth = 3;
    for (int i = 0; i < 5; ++i) farm->rodents->AddLast(std::make_shared<TRodent>());
    // One tick short of its end, so the next call brings the wave. A wave of 4 to 7 on top of five
    // would give 9 to 12, but the result must stop at 7.
    farm->rodentsFreeModeCounter->Counter = 1;
    farm->LogicRodents();
    EXPECT_EQ(farm->rodents->Count(), 7u);
}

TEST_F(RecordsTest, NoWavesInTheCampaignAndARodentLeavingMidPassStopsNoOther) {
    auto farm = NewFarm();
    // Month 3 would bring waves in free mode, so the missing timer below is due to the game type
    // and not to the month.
    progress->currentMonth = 3;
    auto a = std::make_shared<CountingRodent>();
    auto b = std::make_shared<CountingRodent>();
    auto c = std::make_shared<CountingRodent>();
    b->leaves = true;
    for (const auto& r : {a, b, c}) farm->rodents->AddLast(r);
    for (int i = 0; i < 3; ++i) farm->LogicRodents();
    EXPECT_EQ(a->ticks, 3);
    EXPECT_EQ(b->ticks, 1);
    // c stands right after the rodent that leaves. If the removal made the pass skip the next one,
    // c would have 2 ticks.
    EXPECT_EQ(c->ticks, 3);
    EXPECT_EQ(farm->rodents->Count(), 2u);
    EXPECT_EQ(farm->rodentsFreeModeCounter, nullptr);
}

TEST_F(RecordsTest, RodentsOnAnObjectJustPutDownJumpToItsCornerAndTwoNeverShareAField) {
    shell->levelNo = u"005";
    auto farm = Install();
    // Built by hand and not through NewFarm, because the masked map has to be in place before Init
    // runs.
    farm->map = std::make_shared<MaskedMap>();
    farm->Init();
    struct Spot {
        float x, y;
        bool moves;
    };
    // Only 150,150 lies in the blocked rectangle. The others miss it in x or in y and must keep
    // their places.
    const Spot spots[] = {
        {150, 150, true}, {250, 150, false}, {0, 150, false}, {150, -5, false}, {1100, 150, false}};
    std::vector<TRodentRef> rodents;
    for (const Spot& s : spots) {
        auto r = std::make_shared<TRodent>();
        r->sx = s.x;
        r->sy = s.y;
        farm->rodents->AddLast(r);
        rodents.push_back(r);
    }
    farm->CheckRodentsCrashWithObject(121, 131);
    for (size_t i = 0; i < rodents.size(); ++i) {
        EXPECT_EQ(rodents[i]->sx, spots[i].moves ? 121 : spots[i].x) << i;
        EXPECT_EQ(rodents[i]->sy, spots[i].moves ? 131 : spots[i].y) << i;
    }

    auto field = std::static_pointer_cast<TSoil>(farm->map->AddObject(13, 3, 3, 0));
    EXPECT_EQ(farm->HasAnyRodentsTargetedSoil(field), 0);
    // The target alone is enough to claim a field; the rodent has not reached it and the field
    // does not name the rodent.
    rodents[1]->targetSoil = field;
    EXPECT_EQ(farm->HasAnyRodentsTargetedSoil(field), 1);
    // Planted first, so that an empty field cannot be the reason it is not offered.
    field->plant = 1;
    for (const auto& candidate : farm->map->GetSoilObjectsForRodent())
        EXPECT_NE(candidate, field) << "a field another rodent is after";
}

// --- the spell meter ---

TEST_F(RecordsTest, TheMeterGainsAStepEveryTenSecondsOfPlayAndFullShowsItsFloatOnce) {
    auto farm = NewFarm();
    progress->availableMagic = 3;
    const int period = int(Game->CalcAnimLength(10000));
    // A new farm has no generator timer yet, so the first step comes on the first tick and not
    // after ten seconds.
    farm->ProcessSpellPoints();
    EXPECT_FLOAT_EQ(farm->magic->spellPoints, 0.012f);
    int steps = 1, ticks = 1;
    while (farm->magic->spellPoints < 1.0f && ticks < 100 * period) {
        const float before = farm->magic->spellPoints;
        farm->ProcessSpellPoints();
        ++ticks;
        if (farm->magic->spellPoints != before) ++steps;
    }
    // 1 / 0.012 is 83.3, so it takes 84 steps, and the last is cut from 1.008 to 1. The first
    // falls on tick 1 and the other 83 one period apart; the tolerance below allows one tick of
    // rounding for each period.
    EXPECT_EQ(steps, 84);
    EXPECT_NEAR(ticks, 83 * period, 83 + 1) << "full at the start of the 84th period, 830 s";
    ASSERT_TRUE(farm->magicFullAnimation);
    EXPECT_FLOAT_EQ(farm->magicFullAnimation->StartX, 300);
    EXPECT_FLOAT_EQ(farm->magicFullAnimation->StartY, 680);
    EXPECT_FLOAT_EQ(farm->magicFullAnimation->EndX, 300);
    EXPECT_FLOAT_EQ(farm->magicFullAnimation->EndY, 605);
    ASSERT_TRUE(farm->magicFullAnimation->Animation);
    const auto& rise = *farm->magicFullAnimation->Animation;
    float riseTicks = 0;
    // Adds up all phases, since a wait before the rise would be counted here too and push the sum
    // past 2500 ms.
    for (int i = 0; i < rise.TotalPhases; ++i) riseTicks += rise.Length[size_t(i)];
    EXPECT_FLOAT_EQ(riseTicks, Game->CalcAnimLength(2500)) << "no wait, 2500 ms";

    // Already full: no float; below magic level 3 the meter fills silently.
    farm->magicFullAnimation.reset();
    for (int i = 0; i < 3 * period; ++i) farm->ProcessSpellPoints();
    EXPECT_EQ(farm->magicFullAnimation, nullptr);
    EXPECT_FLOAT_EQ(farm->magic->spellPoints, 1.0f);
    progress->availableMagic = 2;
    // One step short of full: 0.995 + 0.012 is cut to 1. Dropping the timer makes that step fall
    // on the very next call, as on a new farm.
    farm->magic->spellPoints = 0.995f;
    farm->magic->spellPointsGeneratorCounter.reset();
    farm->ProcessSpellPoints();
    EXPECT_FLOAT_EQ(farm->magic->spellPoints, 1.0f);
    EXPECT_EQ(farm->magicFullAnimation, nullptr);
}

// --- the cheat words ---

class CheatsTest : public RecordsTest {
protected:
    // Each character arrives on a tick of its own.
    void Type(TFarmplay& farm, const std::string& text) {
        for (char ch : text) {
            // What the event pump does with a typed character.
            charQueue[size_t(charPut & 255)] = ch;
            ++charPut;
            farm.LogicCheats();
        }
    }
};

TEST_F(CheatsTest, TheWordsFireOnceEachWhereverTheyStandInTheText) {
    auto farm = NewFarm();
    progress->Score = 100;
    Type(*farm, "drem");
    // The word is worth 5000. The two lines after it add 5000 each, in capitals and with other
    // letters around it, which makes 15100.
    EXPECT_EQ(progress->Score, 5100);
    Type(*farm, "DREM");
    Type(*farm, "xdremy");
    EXPECT_EQ(progress->Score, 15100);
    // Back to back, both fire.
    Type(*farm, "dremgarn");
    EXPECT_EQ(progress->Score, 20100);
    EXPECT_FLOAT_EQ(farm->magic->spellPoints, 1.0f);
    EXPECT_EQ(farm->magicFullAnimation, nullptr) << "the word fills the meter without the float";
    // Nineteen other characters first: the word's first letters are cut off.
    Type(*farm,
         "abcdefghijklmnopqrs"
         "drem");
    EXPECT_EQ(progress->Score, 20100);
    // Money saturates.
    progress->Score = std::numeric_limits<int>::max() - 10;
    Type(*farm, "drem");
    EXPECT_EQ(progress->Score, std::numeric_limits<int>::max());
}

TEST_F(CheatsTest, TheUnlockTheLevelAndTheClockWords) {
    auto farm = NewFarm();
    // One word raises four progress values to the levels checked below, fills the meter and calls
    // the shell's unlock once.
    Type(*farm, "plivet");
    EXPECT_EQ(progress->availableAnimals, 4);
    EXPECT_EQ(progress->availableCrops, 6);
    EXPECT_EQ(progress->availableMakers, 7);
    EXPECT_EQ(progress->availableMagic, 6);
    EXPECT_FLOAT_EQ(farm->magic->spellPoints, 1.0f);
    EXPECT_EQ(levelShell->unlocked, 1);
    Type(*farm, "quorndale");
    EXPECT_EQ(levelShell->level.cleared, 1);
    Type(*farm, "vusk");
    ASSERT_TRUE(levelShell->level.clock);
    // The clock word hands the level a timer of one second that is already running.
    EXPECT_EQ(levelShell->level.clock->Length[0], Game->CalcAnimLength(1000));
    EXPECT_EQ(levelShell->level.clock->Active, 1);
    Type(*farm, "wuf");
    // Three letters of the word are still waiting in the text; the fourth completes it and empties
    // the text.
    EXPECT_FALSE(farm->CheatString.empty());
    Type(*farm, "t");
    EXPECT_TRUE(farm->CheatString.empty()) << "outside free mode it only empties the text";
}

TEST_F(CheatsTest, InFreeModeTheWordsActOnTheSideQuest) {
    gameType = 3;
    auto farm = NewFarm();
    ASSERT_TRUE(farm->sideQuest);
    // The quest is put together by hand: state 3 and three pieces still owed of good 4, for the
    // word to clear.
    farm->sideQuest->questState = 3;
    farm->sideQuest->quest = std::make_shared<TQuest>();
    farm->sideQuest->quest->numGoods[4].count = 3;
    Type(*farm, "quorndale");
    EXPECT_EQ(farm->sideQuest->quest->numGoods[4].count, 0);
    EXPECT_EQ(farm->sideQuest->quest->finished, 1);
    // The shell still has a running level here, so an untouched level shows that free mode sends
    // the word to the side quest instead.
    EXPECT_EQ(levelShell->level.cleared, 0);
    Type(*farm, "vusk");
    ASSERT_TRUE(farm->sideQuest->quest->currTime);
    EXPECT_EQ(levelShell->level.clock, nullptr);
    // State 0 is set before the last word, which then starts the countdown to the next quest at
    // 100 ms.
    farm->sideQuest->questState = 0;
    Type(*farm, "wuft");
    ASSERT_TRUE(farm->sideQuest->countdownToNextQuest);
    EXPECT_EQ(farm->sideQuest->countdownToNextQuest->Length[0], Game->CalcAnimLength(100));
}

}  // namespace
