// The farm's draw pass: the ground first, then objects back to front with the heroine,
// the cat and the peacocks placed between them, and the object in the hand last.
#include "dize/objects/objects.h"
#include "tests/dize/farm_fixture.h"

namespace farmtest {
namespace {

template <typename Base>
class Drawn : public Base {
public:
    int Draw() override {
        log->push_back(name);
        return 0;
    }
    int DrawSpecial() override {
        if (ground) log->push_back("ground " + name);
        return 0;
    }
    Log* log = nullptr;
    std::string name;
    bool ground = false;
};

class DrawnPlayer : public TPlayer {
public:
    explicit DrawnPlayer(Log& log) : log_(log) { queue = std::make_shared<Marks>(log); }
    int Draw() override {
        log_.push_back("heroine");
        return 0;
    }
    class Marks : public QMQueue {
    public:
        explicit Marks(Log& log) : log_(log) {}
        int Draw() override {
            log_.push_back("marks");
            return 0;
        }
        Log& log_;
    };
    Log& log_;
};

class DrawnCat : public TCat {
public:
    explicit DrawnCat(Log& log) : log_(log) {}
    int Draw() override {
        log_.push_back("cat");
        return 0;
    }
    Log& log_;
};

class DrawnRodentsFarm : public TFarmplay {
public:
    explicit DrawnRodentsFarm(Log& log) : log_(log) {}
    int DrawRodents() override {
        log_.push_back("rodents");
        return 0;
    }
    Log& log_;
};

class DrawTest : public FarmTest {
protected:
    void SetUp() override {
        FarmTest::SetUp();
        farm = Install(std::make_shared<DrawnRodentsFarm>(log));
        farm->player = std::make_shared<DrawnPlayer>(log);
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        // Heroine depth: int(sy + 40) = 300.
        farm->player->sx = 500;
        farm->player->sy = 260;
    }
    template <typename T = TMapObject>
    std::shared_ptr<Drawn<T>> Add(const std::string& name, float ppy, int type = 12,
                                  float sx = 100) {
        auto obj = std::make_shared<Drawn<T>>();
        obj->log = &log;
        obj->name = name;
        obj->objType = type;
        obj->ppy = ppy;
        obj->sx = sx;
        farm->map->Insert(obj);
        ++farm->map->mapCountUnique;
        ++farm->map->mapCount;
        return obj;
    }
    std::shared_ptr<Drawn<TPeacock>> Peacock(const std::string& name, float sx, float sy) {
        auto p = Add<TPeacock>(name, sy + 30, 2, sx);
        p->sy = sy;
        return p;
    }
    Log Frame() {
        farm->map->UpdateMapLayout(0);
        log.clear();
        farm->map->Draw();
        return log;
    }
    std::shared_ptr<TFarmplay> farm;
};

TEST_F(DrawTest, EmptyFarm) {
    farm->cat = std::make_shared<DrawnCat>(log);
    EXPECT_EQ(Frame(), (Log{"rodents", "cat", "heroine", "marks"}));
}

TEST_F(DrawTest, HeroineStandsInFrontOfADepthLineEqualToHers) {
    auto field = Add<TSoil>("field", 250, 13);
    field->ground = true;
    Add("at her depth", 300);
    Add("below her", 301);
    EXPECT_EQ(Frame(), (Log{"ground field", "rodents", "field", "at her depth", "heroine",
                            "below her", "marks"}));
}

TEST_F(DrawTest, HeroineBelowEverythingComesBeforeTheFirstDeeperLeftOverPeacock) {
    Add("object", 200);
    // Far to the side of every object, so no object's turn draws it; ppy 330.
    auto p = Peacock("peacock", 900, 300);
    (void)p;
    EXPECT_EQ(Frame(), (Log{"rodents", "object", "heroine", "peacock", "marks"}));
}

TEST_F(DrawTest, PeacockNearTheHeroineWaitsForHer) {
    // Heroine depth 300; a peacock of depth int(288 + 22) = 310, 20 pixels beside her;
    // objects at depth lines 305 and 330.
    Add("305", 305);
    Add("330", 330);
    auto p = Peacock("peacock", 520, 288);
    p->ppy = 1000;  // keep its own place in the order last
    EXPECT_EQ(Frame(), (Log{"rodents", "heroine", "305", "330", "peacock", "marks"}));
    // Far from her the peacock goes before the deeper object.
    p->sx = 800;
    EXPECT_EQ(Frame(), (Log{"rodents", "heroine", "305", "peacock", "330", "marks"}));
}

TEST_F(DrawTest, SheddingPeacockLetsNearObjectsInFront) {
    farm->player->sy = 900;                 // out of the way
    Add("305", 305);                        // 5 pixels above the peacock's depth
    auto p = Peacock("peacock", 100, 288);  // depth 310
    p->ppy = 350;
    EXPECT_EQ(Frame(), (Log{"rodents", "305", "peacock", "heroine", "marks"}));
    p->animalState = TPeacock::animalStateShedFeather;
    EXPECT_EQ(Frame(), (Log{"rodents", "peacock", "305", "heroine", "marks"}));
}

TEST_F(DrawTest, PeacockIgnoresAnotherPeacockFarToItsSide) {
    farm->player->sy = 900;
    auto other = Peacock("other", 187, 290);  // depth 312, line 320; the older key
    auto p = Peacock("peacock", 100, 288);    // depth 310
    p->ppy = 400;
    Add("330", 330);
    EXPECT_EQ(Frame(), (Log{"rodents", "other", "peacock", "330", "heroine", "marks"}));
    // Nearer than 87 pixels the other peacock's turn counts for it.
    other->sx = 186;
    EXPECT_EQ(Frame(), (Log{"rodents", "peacock", "other", "330", "heroine", "marks"}));
}

TEST_F(DrawTest, CatFollowsItsDrawAfterObject) {
    auto cat = std::make_shared<DrawnCat>(log);
    farm->cat = cat;
    farm->player->sy = 900;
    cat->sy = 184;  // its line: 200
    auto a = Add("a", 210);
    auto b = Add("b", 220);
    auto c = Add("c", 230);
    EXPECT_EQ(Frame(), (Log{"rodents", "cat", "a", "b", "c", "heroine", "marks"}));
    cat->drawAfterObject = b;
    EXPECT_EQ(Frame(), (Log{"rodents", "a", "b", "cat", "c", "heroine", "marks"}));
    // An object above the cat never gives it its turn: it is drawn after all objects.
    auto above = Add("above", 150);
    cat->drawAfterObject = above;
    EXPECT_EQ(Frame(), (Log{"rodents", "above", "a", "b", "c", "cat", "heroine", "marks"}));
    // Equal lines: the cat stands in front.
    cat->drawAfterObject.reset();
    cat->sy = 194;
    EXPECT_EQ(Frame(), (Log{"rodents", "above", "a", "cat", "b", "c", "heroine", "marks"}));
}

TEST_F(DrawTest, MoveModeHidesHeroineCatAndMarksAndDrawsTheHeldObjectLast) {
    farm->cat = std::make_shared<DrawnCat>(log);
    farm->cat->sy = 100;
    Add("front", 500);
    auto held = Add("held", 50);
    farm->movedObject->objectReference = held;
    farm->dizeState = TFarmplay::dizeStateMovingObjects;
    EXPECT_EQ(Frame(), (Log{"rodents", "front", "held"}));
    // With nothing below them they are drawn after all objects, in move mode too.
    farm->map->RemoveObject(farm->map->mapObjects->ValueForKey(u"0000"));
    farm->map->mapDrawOrder->clear();
    log.clear();
    farm->map->Draw();
    EXPECT_EQ(log, (Log{"rodents", "cat", "heroine", "held"}));
}

}  // namespace
}  // namespace farmtest
