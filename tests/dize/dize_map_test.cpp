// The farm map: the starting farm, keys and their order, creation by type code, screen
// placement, the tick pass while objects come and go, and the queries.
#include <cmath>
#include <random>

#include "dize/objects/objects.h"
#include "tests/dize/farm_fixture.h"

namespace farmtest {
namespace {

// Fixture with one farm installed but not yet filled: SetUp stops short of calling Init, so each
// test chooses its own start. Some run Init for the stock farm, others hang a bare store on the
// map or let Put build one. Keys and At convert between the store's string type and UTF-8, so that
// expected keys can be written as plain literals.
class MapTest : public FarmTest {
protected:
    void SetUp() override {
        FarmTest::SetUp();
        farm = Install();
    }
    // Goes through the fixture's own farm, so a farm that a test gets from a further Install call
    // has to be reached through its own pointer.
    TDizeMap& Map() { return *farm->map; }
    std::vector<std::string> Keys() {
        std::vector<std::string> out;
        for (const auto& key : Map().mapObjects->Keys()) out.push_back(plat::ToUtf8(key));
        return out;
    }
    TMapObjectRef At(const char* key) { return Map().mapObjects->ValueForKey(plat::FromUtf8(key)); }
    std::shared_ptr<TFarmplay> farm;
};

// Expected values cover both sides of Init: the objects with their keys, types and tiles, and the
// data derived from them (draw order, ground list, collision mask). With nothing removed yet, the
// number of live objects and the next key number are both 6.
TEST_F(MapTest, NewCampaignFarm) {
    progress->numCrops[1] = 2;
    Map().Init();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"0000", "0001", "0002", "0003", "0004", "0005"}));
    EXPECT_EQ(Map().mapCount, 6);
    EXPECT_EQ(Map().mapCountUnique, 6);
    struct Want {
        const char* key;
        int type;
        float mx, my;
    };
    for (const Want& w :
         {Want{"0000", 1, 19, 6}, Want{"0001", 9, 10, 5}, Want{"0002", 10, 19, 16},
          Want{"0003", 13, 7, 11}, Want{"0004", 13, 9, 11}, Want{"0005", 13, 11, 11}}) {
        const auto obj = At(w.key);
        ASSERT_TRUE(obj) << w.key;
        EXPECT_EQ(obj->objType, w.type) << w.key;
        EXPECT_EQ(obj->mx, w.mx) << w.key;
        EXPECT_EQ(obj->my, w.my) << w.key;
        // The object carries its own copy of the key it is stored under, and the two must agree.
        // The renumbering test checks the same after the keys change.
        EXPECT_EQ(obj->key, plat::FromUtf8(w.key));
    }
    const auto flowers = std::dynamic_pointer_cast<TSoil>(At("0003"));
    ASSERT_TRUE(flowers);
    EXPECT_EQ(flowers->plant, 1);
    ASSERT_TRUE(flowers->growth);
    EXPECT_EQ(flowers->growth->Active, 1);
    EXPECT_EQ(std::dynamic_pointer_cast<TSoil>(At("0004"))->plant, 0);
    // The count was set to 2 before Init, so 15 shows that building the campaign farm changes it.
    // The mode 3 test below starts from the same 2 and expects it to stay.
    EXPECT_EQ(progress->numCrops[1], 15);
    // Laid out with its masks.
    ASSERT_TRUE(Map().mapDrawOrder);
    EXPECT_EQ(Map().mapDrawOrder->size(), 6u);
    EXPECT_EQ(Map().soilAndGroundList->size(), 4u);
    EXPECT_TRUE(Map().collisionMask);
}

// The mode is changed after SetUp has already installed the farm, and the outcome still follows
// it, so the choice is made when Init runs. Mode 3 gives a lone object of type 1 at (15, 8)
// instead of the six-object farm.
TEST_F(MapTest, StartingFarmByModeAndLevel) {
    gameType = 3;
    progress->numCrops[1] = 2;
    Map().Init();
    EXPECT_EQ(Keys(), (std::vector<std::string>{"0000"}));
    EXPECT_EQ(At("0000")->objType, 1);
    EXPECT_EQ(At("0000")->mx, 15);
    EXPECT_EQ(At("0000")->my, 8);
    EXPECT_EQ(Map().mapCount, 1);
    EXPECT_EQ(Map().mapCountUnique, 1);
    EXPECT_EQ(progress->numCrops[1], 2);

    // A campaign level other than the first keeps an empty farm empty; "001" and no
    // level at all build it.
    for (const auto& [level, count] :
         std::vector<std::pair<String, int>>{{u"002", 0}, {u"001", 6}, {u"", 6}}) {
        gameType = 1;
        shell->levelNo = level;
        auto fresh = Install();
        fresh->map->Init();
        // Even when the level leaves the farm empty, Init creates the store, so an empty farm
        // after Init has a store with no entries rather than a null pointer.
        ASSERT_TRUE(fresh->map->mapObjects);
        EXPECT_EQ(fresh->map->mapCount, count) << plat::ToUtf8(level);
        EXPECT_EQ(fresh->map->mapCountUnique, count);
    }
}

// Init decides by whether the store holds objects. With six stock objects and one added, a second
// call must keep all seven and only redo the layout.
TEST_F(MapTest, InitOnAFarmWithObjectsOnlyLaysItOut) {
    Map().Init();
    Map().AddObject(12, 2, 2, 0);
    // Dropping the draw order first makes the later check meaningful: a non-null list of seven can
    // only have been built by the second Init.
    Map().mapDrawOrder.reset();
    Map().Init();
    EXPECT_EQ(Map().mapCount, 7);
    ASSERT_TRUE(Map().mapDrawOrder);
    EXPECT_EQ(Map().mapDrawOrder->size(), 7u);
    // Every object removed: the farm counts as empty and starts again from "0000".
    for (const auto& obj : Map().StoreSnapshot()) Map().RemoveObject(obj);
    EXPECT_EQ(Map().mapCount, 0);
    Map().Init();
    EXPECT_EQ(Keys().front(), "0000");
    // Seven keys had been handed out before the removals, so a counter of 6 shows that a rebuild
    // restarts the numbering instead of continuing from 7.
    EXPECT_EQ(Map().mapCountUnique, 6);
}

// Two counters are at work: mapCountUnique is the number the next key is made from and does not go
// down on a removal, while mapCount follows the objects present. Mixing them up would hand out a
// key that is still in use.
TEST_F(MapTest, KeysComeFromTheCounterAndSortAsText) {
    Map().Init();
    Map().mapCountUnique = 41;
    const int before = Map().mapCount;
    const auto field = Map().AddObject(13, 4, 20, 1);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->key, u"0041");
    EXPECT_EQ(Map().mapCountUnique, 42);
    EXPECT_EQ(Map().mapCount, before + 1);
    // A code without a factory makes nothing but uses up its number.
    for (int bad : {0, 11, 19, -3}) {
        EXPECT_FALSE(Map().AddObject(bad, 1, 1, 0)) << bad;
    }
    // From 42, four refused codes bring the counter to 46, while the object count stays where the
    // field left it.
    EXPECT_EQ(Map().mapCountUnique, 46);
    EXPECT_EQ(Map().mapCount, before + 1);
    // After a removal a new object still gets a new key.
    Map().RemoveObject(field);
    EXPECT_EQ(Map().AddObject(12, 1, 1, 0)->key, u"0046");
    // "0009" walks before "0010".
    TDizeMap fresh;
    fresh.mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    // Starting at 8 makes the three keys cross from one digit to two. As unpadded text "10" would
    // sort before "8"; the zero padding to four digits keeps text order equal to creation order.
    fresh.mapCountUnique = 8;
    for (int i = 0; i < 3; ++i) fresh.AddObject(12, static_cast<float>(i), 0, 0);
    std::vector<String> order;
    for (const auto& obj : fresh.StoreSnapshot()) order.push_back(obj->key);
    EXPECT_EQ(order, (std::vector<String>{u"0008", u"0009", u"0010"}));
}

// Worked case: six stock objects less "0001" leave five, and the object keyed "9999" makes six.
// The next number would need five digits, so those six are renumbered "0000" to "0005", the new
// object takes "0006" and the counter ends at 7.
TEST_F(MapTest, KeysRenumberBeforeTheyOutgrowFourDigits) {
    Map().Init();
    Map().RemoveObject(At("0001"));
    Map().mapCountUnique = 9999;
    EXPECT_EQ(Map().AddObject(12, 1, 1, 0)->key, u"9999");
    farm->highlightedObject = At("0004");
    // This object is never put into the store, so renumbering finds no new key for it and the
    // farm's reference must be cleared.
    const auto gone = std::make_shared<TMapObject>();
    farm->askObject1 = gone;
    const auto next = Map().AddObject(12, 3, 1, 0);
    // The store is renumbered in key order from "0000", the counter then the count.
    EXPECT_EQ(Keys(),
              (std::vector<std::string>{"0000", "0001", "0002", "0003", "0004", "0005", "0006"}));
    EXPECT_EQ(next->key, u"0006");
    EXPECT_EQ(Map().mapCountUnique, 7);
    EXPECT_EQ(Map().mapCount, 7);
    std::vector<int> types;
    for (const auto& obj : Map().StoreSnapshot()) types.push_back(obj->objType);
    // Types in key order show that renumbering keeps the relative order: the stock objects without
    // type 9 come first, then the two added ones of type 12.
    EXPECT_EQ(types, (std::vector<int>{1, 10, 13, 13, 13, 12, 12}));
    // References follow the objects; one to an object no longer on the farm is dropped.
    EXPECT_EQ(farm->highlightedObject->key, u"0003");
    EXPECT_FALSE(farm->askObject1);
}

// A picture is centred across its footprint and lowered towards the footprint's bottom edge. Tiles
// are 29 wide and 27 high, with the grid starting at (5, 18), and odd sizes are halved as whole
// numbers.
TEST_F(MapTest, ScreenPlacement) {
    Register("tall", 40, 101);
    auto wide = std::make_shared<TMapObject>();
    wide->tileWidth = 9;
    // 5 + 10 * 29 = 295 is the left edge, and half of 9 * 29 = 261 is cut to 130, giving 425 and
    // not 425.5.
    EXPECT_FLOAT_EQ(Map().GetScreenPositionX(10, wide), 425.0f);
    auto tall = std::make_shared<TMapObject>();
    tall->tileHeight = 3;
    tall->image = imdb->FindImage(u"tall");
    // 18 + 5 * 27 = 153 is the top edge, three tiles add 81 to reach 234, and half of the picture
    // height 101, cut to 50, is taken off: 184.
    EXPECT_FLOAT_EQ(Map().GetScreenPositionY(5, tall), 184.0f);
    auto narrow = std::make_shared<TMapObject>();
    narrow->tileWidth = 1;
    // A single tile shows the same cut: 5 plus 29 / 2 = 14 gives 19.
    EXPECT_FLOAT_EQ(Map().GetScreenPositionX(0, narrow), 19.0f);
    // A feather of a 64 x 24 picture at tile (3, 4).
    Register("objfeather.png", 64, 24);
    Map().mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    const auto feather = Map().AddObject(18, 3, 4, 0);
    // The feather is two tiles wide, so half its footprint is exactly one tile, 29. Vertically it
    // is one tile high, 27, less half of the 24 high picture.
    EXPECT_FLOAT_EQ(feather->sx, 5 + 87 + 29);
    EXPECT_FLOAT_EQ(feather->sy, 18 + 108 + 27 - 12);
    EXPECT_FLOAT_EQ(feather->ppy, feather->sy - 30);
}

// An object that logs its ticks and, on its turn, changes the store.
class PassObject : public TMapObject {
public:
    int Logic() override {
        log->push_back(plat::ToUtf8(key));
        // The key is logged before the callback runs, so an object that removes itself during its
        // turn still appears in the log.
        if (onTick) onTick();
        return 0;
    }
    Log* log = nullptr;
    std::function<void()> onTick;
};

// The pass must cope with the store changing under it. An object removed before its turn is not
// ticked, one added during the pass is not ticked until the next, and those after the removed ones
// still get their turn.
TEST_F(MapTest, TickPassSurvivesObjectsLeavingAndArriving) {
    Map().mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    std::vector<std::shared_ptr<PassObject>> objs;
    for (int i = 0; i < 4; ++i) {
        auto obj = std::make_shared<PassObject>();
        obj->log = &log;
        obj->objType = 12;
        Map().Insert(obj);
        // Insert takes the key from mapCountUnique but leaves both counters alone, so the caller
        // has to raise them. Without this step the next object would be given the same key.
        ++Map().mapCountUnique;
        ++Map().mapCount;
        objs.push_back(obj);
    }
    // "0001" removes itself and "0002" (a feather's end, a jar used up), and adds a
    // new object (a shed feather), which waits for the next pass.
    objs[1]->onTick = [&] {
        Map().RemoveObject(objs[1]);
        Map().RemoveObject(objs[2]);
        auto added = std::make_shared<PassObject>();
        added->log = &log;
        Map().Insert(added);
        ++Map().mapCountUnique;
        ++Map().mapCount;
        objs[1]->onTick = nullptr;
    };
    Map().Logic();
    EXPECT_EQ(log, (Log{"0000", "0001", "0003"}));
    log.clear();
    Map().Logic();
    // The counter stood at 4 after the setup, so the object added during the first pass became
    // "0004" and now ticks last.
    EXPECT_EQ(log, (Log{"0000", "0003", "0004"}));
    ASSERT_TRUE(Map().landOnMakerSoundCounter);
    EXPECT_EQ(Map().landOnMakerSoundCounter->Active, 0);
    // An empty farm's tick does nothing and makes no timer.
    TDizeMap empty;
    empty.Logic();
    EXPECT_FALSE(empty.landOnMakerSoundCounter);
}

// Objects by type and footprint, set straight into the store.
TMapObjectRef Put(TDizeMap& map, int type, float mx, float my, int w, int h) {
    // Type 13 has to be a real TSoil because tests and queries read its plant through a cast.
    // Other types stay plain TMapObject, so a query that looks for a more specific class does not
    // find them. Setting the fields by hand also allows footprints that AddObject would not be
    // asked for.
    TMapObjectRef obj = type == 13 ? std::make_shared<TSoil>() : std::make_shared<TMapObject>();
    obj->objType = type;
    obj->mx = mx;
    obj->my = my;
    obj->tileWidth = w;
    obj->tileHeight = h;
    if (!map.mapObjects) map.mapObjects = std::make_shared<TDizeMap::ObjectMap>();
    map.Insert(obj);
    ++map.mapCountUnique;
    ++map.mapCount;
    return obj;
}

// Gives a pixel three in from the left edge of column c, so integer division of (x - 5) by 29
// leads back to c for columns from 0 up. PointY does the same with 18 and 27.
int PointX(int c) {
    return 5 + 29 * c + 3;
}
int PointY(int r) {
    return 18 + 27 * r + 3;
}

// Objects are placed so that footprints overlap on purpose, which makes each query show its order
// of preference. Insertion order matters, since it sets the keys and the lowest key wins where two
// objects qualify.
TEST_F(MapTest, Queries) {
    TDizeMap& map = Map();
    // Before the store exists.
    EXPECT_EQ(map.GetObjectCount(1), 0);
    // The list query answers with an empty list object even without a store, so its result can be
    // used without a null check.
    EXPECT_TRUE(map.GetObjectList(1)->IsEmpty());
    EXPECT_FALSE(map.GetFirstBarnForCat());
    EXPECT_FALSE(map.GetCatObject());
    EXPECT_FALSE(map.GetObjectAtScreenPos(100, 100, -1, -1, -1));

    const auto barn = Put(map, 1, 0, 0, 9, 7);           // "0000"
    const auto fieldOnBarn = Put(map, 13, 2, 2, 2, 2);   // "0001"
    const auto peacock = Put(map, 2, 20, 10, 2, 2);      // "0002"
    const auto fieldUnder = Put(map, 13, 20, 10, 2, 2);  // "0003"
    const auto cloudOff = Put(map, 15, 21, 10, 2, 2);    // "0004": not the field's tile
    const auto cloudOn = Put(map, 15, 30, 20, 2, 2);     // "0005"
    const auto fieldCloud = Put(map, 13, 30, 20, 2, 2);  // "0006"
    const auto catWaiting = Put(map, 16, 15, 15, 1, 1);  // "0007"
    const auto cloudAlone = Put(map, 15, 25, 2, 2, 2);   // "0008"

    struct ScreenCase {
        int c, r, wanted, skip1, skip2;
        TMapObjectRef want;
        const char* why;
    };
    for (const ScreenCase& s : std::vector<ScreenCase>{
             {3, 3, -1, -1, -1, fieldOnBarn, "another object on a barn tile wins"},
             {6, 5, -1, -1, -1, barn, "a barn tile with nothing else"},
             {6, 5, 13, -1, -1, barn, "the barn even for another wanted type"},
             {3, 3, 13, 13, -1, barn, "a skipped type leaves the barn"},
             {20, 10, -1, -1, -1, peacock, "the older object first"},
             {20, 10, -1, 2, -1, fieldUnder, "skipping peacocks finds the field"},
             {34, 25, -1, -1, -1, nullptr, "bare ground"},
         }) {
        EXPECT_EQ(map.GetObjectAtScreenPos(PointX(s.c), PointY(s.r), s.wanted, s.skip1, s.skip2),
                  s.want)
            << s.why;
    }
    // Points left of and above the grid still map to tile (0, 0).
    EXPECT_EQ(map.GetObjectAtScreenPos(-23, -8, -1, -1, -1), barn);
    EXPECT_EQ(map.GetObjectAtMapPosition(20, 10, -1), peacock);
    EXPECT_EQ(map.GetObjectAtMapPosition(20, 10, 13), fieldUnder);
    // Barns have no special place in this query, unlike in the screen query: they compete by key
    // and must match the wanted type like the others.
    EXPECT_EQ(map.GetObjectAtMapPosition(3, 3, 1), barn);
    EXPECT_FALSE(map.GetObjectAtMapPosition(40, 40, -1));

    // A cloud counts only when it sits on the same corner tile as the field beneath it. Merely
    // covering one of the field's tiles, as the cloud at (21, 10) does, is not enough.
    EXPECT_EQ(map.TileContainsMagicCloud(30, 20), cloudOn);
    EXPECT_FALSE(map.TileContainsMagicCloud(21, 10));  // the field's corner differs
    EXPECT_FALSE(map.TileContainsMagicCloud(25, 2));   // bare ground
    EXPECT_EQ(map.TileHasTwoClouds(30, 20), 0);
    Put(map, 15, 30, 20, 2, 2);
    EXPECT_EQ(map.TileHasTwoClouds(30, 20), 1);

    EXPECT_EQ(map.GetObjectCount(13), 3);
    EXPECT_EQ(map.GetObjectList(15)->Count(), 4u);
    EXPECT_EQ(map.GetFirstBarnForCat(), barn);
    EXPECT_EQ(map.GetCatObject(), nullptr);  // not of the waiting cat's class here

    // Starting at -1 shows that the query writes the count itself, even when no field is planted.
    float count = -1;
    EXPECT_TRUE(map.GetSoilsNotEmptyList(count).empty());
    EXPECT_EQ(count, 0.0f);
    std::dynamic_pointer_cast<TSoil>(fieldUnder)->plant = 3;
    EXPECT_EQ(map.GetSoilsNotEmptyList(count).size(), 1u);
    EXPECT_EQ(count, 1.0f);
    const auto rodentFields = map.GetSoilObjectsForRodent();
    ASSERT_EQ(rodentFields.size(), 1u);
    EXPECT_EQ(rodentFields[0], fieldUnder);

    // What delete mode may remove.
    EXPECT_EQ(map.GetObjectToDelete(PointX(20), PointY(10)), peacock);
    EXPECT_EQ(map.GetObjectToDelete(PointX(30), PointY(20)), cloudOn);
    EXPECT_FALSE(map.GetObjectToDelete(PointX(15), PointY(15)));  // the waiting cat
    EXPECT_FALSE(map.GetObjectToDelete(PointX(6), PointY(5)));    // the only barn
    const auto feather = Put(map, 18, 33, 24, 2, 1);
    farm->highlightedObject = feather;
    // The highlighted feather is returned for a point far from its own tile (33, 24), ahead of the
    // field and barn under that point. The peacock in the next check still comes before it.
    EXPECT_EQ(map.GetObjectToDelete(PointX(3), PointY(3)), feather);
    EXPECT_EQ(map.GetObjectToDelete(PointX(20), PointY(10)), peacock);
    farm->highlightedObject.reset();
    Put(map, 1, 10, 14, 9, 7);
    // With a second barn on the farm the first one may go; the same point gave nothing while it
    // was the only barn.
    EXPECT_EQ(map.GetObjectToDelete(PointX(6), PointY(5)), barn);
    (void)cloudOff;
    (void)cloudAlone;
    (void)fieldCloud;
    (void)catWaiting;
}

// What the tile queries answer, worked out the plain way: a walk over the whole store in
// key order.
TMapObjectRef PlainAnswer(const TDizeMap& map, int c, int r, int wanted, int skip1, int skip2,
                          bool barnLast) {
    TMapObjectRef fallback;
    for (const auto& [key, obj] : *map.mapObjects) {
        if (!obj->CoversTile(c, r)) continue;
        if (barnLast && obj->objType == TMapObject::objTypeBarn) {
            fallback = obj;
            continue;
        }
        if (obj->objType == skip1 || obj->objType == skip2) continue;
        if (wanted == -1 || obj->objType == wanted) return obj;
    }
    return fallback;
}

// The tile queries against the plain walk while a crowded farm changes under them in every
// way it can: objects moved, resized, retyped, removed and added, half off the grid, on
// half tiles, of no size, and the store swapped for another.
TEST_F(MapTest, TileQueriesFollowEveryChangeOfTheFarm) {
    TDizeMap& map = Map();
    // The fixed seed repeats the same sequence of changes on each run with a given standard
    // library, so a reported round can be reproduced.
    std::mt19937 random(66);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
    // Type 13 is listed three times so that fields are common enough to exercise the planted list.
    // The bounds of pick are inclusive, so 0 to 9 reaches all ten entries.
    const int types[] = {1, 2, 3, 9, 13, 13, 13, 15, 16, 18};
    const auto place = [&] {
        const auto obj = Put(map, types[pick(0, 9)], static_cast<float>(pick(-4, 36)),
                             static_cast<float>(pick(-4, 27)), pick(0, 9), pick(0, 7));
        if (pick(0, 5) == 0) obj->mx = obj->mx + 0.5f;
        if (auto field = std::dynamic_pointer_cast<TSoil>(obj)) field->plant = pick(0, 2);
        return obj;
    };
    for (int i = 0; i < 60; ++i) place();
    // An ASSERT failing in here leaves only this lambda, not the test, so later rounds still run;
    // the round number in the message tells them apart. Round -1 is the farm before any change.
    const auto check = [&](int round) {
        for (int c = -3; c <= 37; ++c) {
            for (int r = -3; r <= 28; ++r) {
                ASSERT_EQ(map.GetObjectAtMapPosition(c, r, -1),
                          PlainAnswer(map, c, r, -1, -3, -3, false))
                    << round << ": " << c << ", " << r;
                ASSERT_EQ(map.GetObjectAtMapPosition(c, r, 13),
                          PlainAnswer(map, c, r, 13, -3, -3, false))
                    << round << ": " << c << ", " << r;
                // Screen points: the tile's inner corner, the point just before the next.
                for (const auto& [x, y] :
                     {std::pair{PointX(c), PointY(r)}, std::pair{PointX(c) + 25, PointY(r) + 23}}) {
                    // The expected tile is worked out from the pixel and not taken from c and r,
                    // because they differ left of and above the grid. Column -1 gives x = -21, and
                    // -26 / 29 is 0.
                    const int tc = (x - 5) / 29, tr = (y - 18) / 27;
                    ASSERT_EQ(map.GetObjectAtScreenPos(x, y, -1, -1, -1),
                              PlainAnswer(map, tc, tr, -1, -1, -1, true))
                        << round << ": " << x << ", " << y;
                    ASSERT_EQ(map.GetObjectAtScreenPos(x, y, -1, 2, 18),
                              PlainAnswer(map, tc, tr, -1, 2, 18, true))
                        << round << ": " << x << ", " << y;
                }
            }
        }
        std::vector<TMapObjectRef> planted;
        for (const auto& [key, obj] : *map.mapObjects) {
            const auto field = std::dynamic_pointer_cast<TSoil>(obj);
            // Both tests are needed: the rounds below change objType without changing the class,
            // so a TSoil may carry another type and a plain object may carry type 13.
            if (obj->objType == 13 && field && field->plant != 0) planted.push_back(obj);
        }
        float count = 0;
        const auto fields = map.GetSoilsNotEmptyList(count);
        ASSERT_EQ(std::vector<TMapObjectRef>(fields.begin(), fields.end()), planted) << round;
        EXPECT_EQ(count, static_cast<float>(planted.size()));
    };
    check(-1);
    for (int round = 0; round < 60; ++round) {
        // The snapshot keeps the chosen object alive for the whole round, even after it has been
        // removed from the store.
        const auto objects = map.StoreSnapshot();
        const auto& obj =
            objects[static_cast<size_t>(pick(0, static_cast<int>(objects.size()) - 1))];
        switch (pick(0, 9)) {
            case 0:
                obj->mx = static_cast<float>(pick(-4, 36));
                break;
            case 1:
                obj->my += static_cast<float>(pick(-3, 3));
                break;
            case 2:
                obj->tileWidth = pick(0, 9);
                break;
            case 3:
                ++obj->tileHeight;
                break;
            case 4:
                // Only the number changes. Answers must follow the new type at once, including
                // whether the object now ranks as a barn.
                obj->objType = types[pick(0, 9)];
                break;
            case 5:
                map.RemoveObject(obj);
                place();
                break;
            case 6:
                place();
                break;
            case 7:
                if (auto field = std::dynamic_pointer_cast<TSoil>(obj))
                    field->plant = 1 - field->plant;
                break;
            case 8: {
                // Another store with the same objects, then the first again.
                const auto first = map.mapObjects;
                // The copied store shares the same objects, so a move made while it is in place
                // also changes what the first store should answer. Checks run with the copy here
                // and with the first store again after the switch.
                map.mapObjects = std::make_shared<TDizeMap::ObjectMap>(*first);
                obj->mx = obj->mx - 1;
                check(round);
                map.mapObjects = first;
                break;
            }
            default:
                obj->mx += 1;
                break;
        }
        check(round);
    }
    // The numbers are kept as given, bit for bit (a saved record holds them so).
    const auto obj = map.StoreSnapshot().front();
    obj->mx = -0.0f;
    // Negative zero compares equal to zero, so only its sign bit can show that the stored value
    // was not altered.
    EXPECT_TRUE(std::signbit(static_cast<float>(obj->mx)));
}

// Footprints two tiles wide starting at columns 4 and 6 only touch, which is no overlap; one
// starting at column 5 shares a column with each of them.
TEST_F(MapTest, OverlapsAndMarks) {
    TDizeMap& map = Map();
    const auto a = Put(map, 13, 4, 4, 2, 2);
    const auto apart = Put(map, 13, 6, 4, 2, 2);
    const auto overlap = Put(map, 13, 5, 4, 2, 2);
    EXPECT_EQ(map.DoesObjectsCrash(a, apart), 0);
    EXPECT_EQ(map.DoesObjectsCrash(a, overlap), 1);
    const auto cloud = Put(map, 15, 4, 4, 2, 2);
    const auto cat = Put(map, 16, 4, 4, 1, 1);
    // The mark goes on the object that is in the way, not on the one being checked. The cloud and
    // the cat share tiles with it too, but types 15 and 16 are left unmarked.
    EXPECT_EQ(map.CheckAndMarkObjectCrash(a), 1);
    EXPECT_EQ(overlap->markAsCrashObject, 1);
    EXPECT_EQ(apart->markAsCrashObject, 0);
    EXPECT_EQ(a->markAsCrashObject, 0);
    EXPECT_EQ(cloud->markAsCrashObject, 0);
    EXPECT_EQ(cat->markAsCrashObject, 0);
    EXPECT_EQ(map.CheckAndMarkObjectCrash(apart), 1);  // it overlaps the field at (5, 4)
    const auto alone = Put(map, 13, 20, 20, 2, 2);
    EXPECT_EQ(map.CheckAndMarkObjectCrash(alone), 0);
}

}  // namespace
}  // namespace farmtest
