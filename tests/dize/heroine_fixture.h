// Shared set-up of the heroine's tests: a controller with an empty farm whose walk mask
// is clear, a heroine made by her own Init, fixture objects that answer action codes
// and record what she asks of them, a carry bar with a chosen number of free slots, a
// sound bank that writes each sound asked for to a trace, and ticks on the fake clock.
#pragma once

#include <string>
#include <vector>

#include "dize/action_queue.h"
#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/objects/objects.h"
#include "dize/player.h"
#include "framework/sound_bank.h"
#include "platform/graphics/pixmap.h"
#include "tests/dize/farm_fixture.h"

namespace farmtest {

// A bar of three slots of which `free` are free; each StartAction that fills one
// lowers it.
class FixtureBar : public TContainer {
public:
    int free = 3;
    int GetFreeItem() override { return free > 0 ? 3 - free : -1; }
};

class TraceSounds : public TSoundBank {
public:
    std::vector<std::string> asked;
    std::shared_ptr<TGameSound> Find(const String& name) override {
        asked.push_back(plat::ToUtf8(name));
        return nullptr;
    }
};

// An object that answers a chosen action code and records each StartAction kind. With
// a bar it fills a slot per action (as the crates do) and answers 1, or 0 when full.
template <typename Base = TMapObject>
class FixtureObject : public Base {
public:
    int code = 0;
    std::vector<int> actions;
    FixtureBar* bar = nullptr;
    std::shared_ptr<TEffect> flight;
    int GetAppropriatePlayerAction(int) override { return code; }
    int StartAction(int kind) override {
        actions.push_back(kind);
        if (flight) this->effect = flight;
        if (!bar) return 1;
        if (bar->free == 0) return 0;
        --bar->free;
        return 1;
    }
};

class HeroineTest : public FarmTest {
public:
    void SetUp() override {
        FarmTest::SetUp();
        farm = Install();
        bar = std::make_shared<FixtureBar>();
        farm->container = bar;
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        farm->map->collisionMask = plat::CreatePixmap(TDizeMap::kMaskWidth, TDizeMap::kMaskHeight);
        farm->map->collisionMask->ClearPixels(TDizeMap::kMaskClear);
        trace = std::make_shared<TraceSounds>();
        sounds = trace;
        hero = std::make_shared<TPlayer>();
        farm->player = hero;
        hero->Init();
    }
    void TearDown() override {
        sounds.reset();
        FarmTest::TearDown();
    }
    // One logic tick of 5 ms.
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            clock->Advance(5);
            hero->Logic();
        }
    }
    // Ends the entrance and stands her idle with her feet on (x, y).
    void StandAt(float x, float y) {
        hero->playerState = TPlayer::playerStateIdle;
        hero->readyForNewAction = 1;
        hero->sx = x;
        hero->sy = y - 50;
        hero->SetAnimation(hero->animIdle2, 0);
    }
    // Blocks the walk mask over the screen rectangle.
    void Block(int x, int y, int w, int h) {
        for (int py = y / 2; py < (y + h) / 2; ++py)
            for (int px = x / 2; px < (x + w) / 2; ++px)
                farm->map->collisionMask->WritePixel(px, py, TDizeMap::kMaskBlocked);
    }
    template <typename T>
    std::shared_ptr<T> Add(std::shared_ptr<T> obj, int type, float mx, float my, int w, int h) {
        obj->objType = type;
        obj->mx = mx;
        obj->my = my;
        obj->tileWidth = w;
        obj->tileHeight = h;
        obj->sx = 5 + 29 * mx + (29 * w) / 2;
        obj->sy = 18 + 27 * (my + h);
        obj->UpdateMovement();
        farm->map->Insert(obj);
        ++farm->map->mapCountUnique;
        ++farm->map->mapCount;
        return obj;
    }
    std::shared_ptr<FixtureObject<>> Object(int type, float mx, float my, int w = 2, int h = 2,
                                            int code = 7) {
        auto obj = Add(std::make_shared<FixtureObject<>>(), type, mx, my, w, h);
        obj->code = code;
        return obj;
    }

    std::shared_ptr<TFarmplay> farm;
    std::shared_ptr<FixtureBar> bar;
    std::shared_ptr<TraceSounds> trace;
    TPlayerRef hero;
};

}  // namespace farmtest
