// Shared set-up of the peacock and feather tests: the carry-bar fixture (effects, bar,
// recorded sounds) with the peacock's and the feather's pictures registered, a shell that
// records the hints raised, a map that counts its layout updates and the candidate
// lookups of the free-spot search, and test farms with hand-made walk masks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "carry_bar_fixture.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/feather.h"
#include "dize/objects/peacock.h"
#include "platform/system/random.h"
#include "studio/picture_slots.h"

namespace peacocktest {

// A recorder of the hints the farm raises.
class HintShell : public farmtest::TestShell {
public:
    using TestShell::TestShell;
    int StartEvent(int check) override {
        events.push_back(check);
        return 0;
    }
    std::vector<int> events;
};

// Counts layout updates and the searches' lookups of what stands on a tile.
class CountingMap : public TDizeMap {
public:
    int UpdateMapLayout(int redraw) override {
        ++layouts;
        return TDizeMap::UpdateMapLayout(redraw);
    }
    TMapObjectRef GetObjectAtScreenPos(int x, int y, int wanted, int skip1, int skip2) override {
        if (wanted == -1 && skip1 == -1 && skip2 == -1) ++anyTypeLookups;
        return TDizeMap::GetObjectAtScreenPos(x, y, wanted, skip1, skip2);
    }
    int layouts = 0;
    int anyTypeLookups = 0;
};

inline const char* const kBirdStrips[] = {
    "birdanimshed1.png",          "birdanimfeather1.png",      "birdanimeat1.png",
    "birdanimeat2.png",           "birdanimwalkdown1.png",     "birdanimwalkdown2.png",
    "birdanimwalkdownleft1.png",  "birdanimwalkdownleft2.png", "birdanimwalkdownright1.png",
    "birdanimwalkdownright2.png", "birdanimwalkleft1.png",     "birdanimwalkleft2.png",
    "birdanimwalkright1.png",     "birdanimwalkright2.png",    "birdanimwalkupleft1.png",
    "birdanimwalkupleft2.png",    "birdanimwalkupright1.png",  "birdanimwalkupright2.png",
    "birdanimwalkup1.png",        "birdanimwalkup2.png"};

class PeacockTest : public bartest::BarTest {
protected:
    void SetUp() override {
        BarTest::SetUp();
        hints = std::make_shared<HintShell>(log);
        hints->farm = farm;
        hints->effects = effects;
        shell = hints;
        TPlayShell::Current = shell;
        map = std::make_shared<CountingMap>();
        map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        farm->map = map;
        ClearMask();
        for (const char* name : kBirdStrips) Register(name, 8, 8);
        Register("bird.png", 76, 50);
        Register("objfeather.png", 64, 24, 0xFFFFFFFFu);
        Register("objSoil", 58, 54);
        Register("iconAnimalNeedWater", 40, 40);
        Register("heart", 28, 26);
        for (const char* name : {"OBJPEACOCKWATER", "OBJPEACOCKPRODUCED"}) {
            auto s = std::make_shared<TGameSound>();
            s->name = plat::FromUtf8(name);
            sounds->Insert(s->name, s);
        }
        plat::ResetCollisions();
        plat::SeedRnd(1234);
        walkCount = 0;
    }

    void TearDown() override {
        imgs.reset();
        walkCount = 0;
        BarTest::TearDown();
    }

    void ClearMask() {
        map->collisionMask = plat::CreatePixmap(TDizeMap::kMaskWidth, TDizeMap::kMaskHeight);
        map->collisionMask->ClearPixels(TDizeMap::kMaskClear);
    }
    // Blocks the screen rectangle [x0, x1) x [y0, y1) in the walk mask.
    void Block(int x0, int y0, int x1, int y1) {
        for (int y = y0 / 2; y < y1 / 2; ++y)
            for (int x = x0 / 2; x < x1 / 2; ++x)
                map->collisionMask->WritePixel(x, y, TDizeMap::kMaskBlocked);
    }
    TPeacockRef Bird(float c, float r) {
        return std::static_pointer_cast<TPeacock>(map->AddObject(2, c, r, 0));
    }
    TSoilRef Field(float c, float r, int plant = TSoil::plantWheat) {
        auto field = std::static_pointer_cast<TSoil>(map->AddObject(13, c, r, 0));
        if (plant != 0) field->SetPlant(plant, 1);
        return field;
    }
    // A plain object of that type and footprint on the farm, with no picture.
    TMapObjectRef Obstacle(int type, int c, int r, int w, int h) {
        auto obj = std::make_shared<TMapObject>();
        obj->objType = type;
        obj->mx = static_cast<float>(c);
        obj->my = static_cast<float>(r);
        obj->tileWidth = w;
        obj->tileHeight = h;
        obj->sx = static_cast<float>(5 + 29 * c + 29 * w / 2);
        obj->sy = static_cast<float>(18 + 27 * (r + h));
        map->Insert(obj);
        ++map->mapCountUnique;
        ++map->mapCount;
        return obj;
    }
    // One tick: the flights, the bar, then the peacocks.
    void Tick(const std::vector<TPeacockRef>& birds) {
        effects->Logic(0, nullptr);
        bar->Logic();
        for (const auto& b : birds) b->Logic();
        clock->Advance(5);
    }
    // Ticks until the condition holds; the number of ticks, or -1 after the limit.
    template <typename F>
    int TickUntil(const TPeacockRef& bird, F done, int limit = 20000) {
        for (int i = 1; i <= limit; ++i) {
            Tick({bird});
            if (done()) return i;
        }
        return -1;
    }
    int Played(const std::string& name) const {
        int n = 0;
        for (const auto& s : channels->played) n += s == name ? 1 : 0;
        return n;
    }

    std::shared_ptr<HintShell> hints;
    std::shared_ptr<CountingMap> map;
};

}  // namespace peacocktest
