// Shared set-up of the carry-bar and flight tests: the farm fixture with a real effect
// handler, the carry-bar pictures registered, a sound bank of the bar's sounds played
// into a channel pool that records their names, and honest stand-ins for the map
// objects the bar sends things to (a plain object that records what it receives, and a
// barn that does the same).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dize/container.h"
#include "dize/effect_handler.h"
#include "dize/objects/barn.h"
#include "dize/objects/objects.h"
#include "farm_fixture.h"
#include "framework/channels.h"
#include "framework/game_sound.h"
#include "framework/sound_bank.h"
#include "platform/core/string_util.h"
#include "platform/particles/particle_manager.h"
#include "studio/startup_globals.h"

namespace bartest {

// Records the names of the sounds it is asked to play.
class RecordingChannels : public TChannelArray {
public:
    std::vector<std::string> played;
    std::shared_ptr<TGameChannel> PlayGameSound(const std::shared_ptr<TGameSound>& sound,
                                                std::shared_ptr<TGameChannel>, float,
                                                float) override {
        played.push_back(sound ? plat::ToUtf8(sound->name) : std::string("(none)"));
        return nullptr;
    }
};

// A map object that records every thing it receives.
class Receiver : public TMapObject {
public:
    std::vector<int> received;
    int ReceivedObject(int what) override {
        received.push_back(what);
        return 0;
    }
};

class RecordingBarn : public TBarn {
public:
    std::vector<int> received;
    int ReceivedObject(int what) override {
        received.push_back(what);
        return 0;
    }
};

// The sounds the bar and its items play.
inline const char* const kSounds[] = {"CRATESLAND",   "BUCKET",        "ITEMLAND",
                                      "MIRAVELMAGIC", "MIRAVELREVEAL", "GETEGGS"};

// Every picture name of the bar's tables.
inline const char* const kPictures[] = {"containerBox",           "containerBucket",
                                        "containerBroom",         "containerPowder",
                                        "containerBoxFlower",     "containerBoxBigFlower",
                                        "containerBoxOrange",     "containerBoxBigOrange",
                                        "containerBoxStrawberry", "containerBoxBigStrawberry",
                                        "containerBoxMelon",      "containerBoxBigMelon",
                                        "containerBoxWheat",      "containerBoxBigWheat",
                                        "containerBoxCorn",       "containerBoxBigCorn",
                                        "containerFeather",       "containerBigFeather",
                                        "containerMilkCan",       "containerBigMilkCan",
                                        "containerWool",          "containerBigWool",
                                        "containerEggs",          "containerBigEggs",
                                        "containerPie",           "containerBigPie",
                                        "containerSweater",       "containerBigSweater",
                                        "containerIceCream",      "containerBigIceCream"};

// A trail template that keeps emitting until it is soft-killed.
plat::EffectPtr EmittingTrail();

class BarTest : public farmtest::FarmTest {
protected:
    void SetUp() override {
        FarmTest::SetUp();
        for (const char* name : kPictures) Register(name, 20, 20);
        sounds = std::make_shared<TSoundBank>();
        for (const char* name : kSounds) {
            auto s = std::make_shared<TGameSound>();
            s->name = plat::FromUtf8(name);
            sounds->Insert(s->name, s);
        }
        channels = std::make_shared<RecordingChannels>();
        Game->Channels = channels;
        effects = std::make_shared<TEffectHandler>();
        shell->effects = effects;
        farm = Install();
        farm->player = std::make_shared<TPlayer>();
        farm->player->Init();
        farm->map->mapObjects = std::make_shared<TDizeMap::ObjectMap>();
        bar = farm->container;
        bar->Init();
        ParticleEffects = {};
    }
    void TearDown() override {
        ParticleEffects = {};
        sounds.reset();
        FarmTest::TearDown();
    }

    // Puts a thing resting in the slot, as a finished flight into the bar leaves it.
    void Rest(int slot, int contents, int contents2) {
        TItem& item = *bar->items[size_t(slot)];
        item.Clear(0);
        item.contents = contents;
        item.contents2 = contents2;
        item.itemState = TItem::itemStateInContainer;
        item.sx = TContainer::SlotX(slot);
        item.sy = TContainer::starty;
        item.goalx = int(item.sx);
        item.goaly = TContainer::starty;
        item.contentsImage = bar->GetContentsImage(contents);
        item.contents2Image = bar->GetContents2Image(contents2);
    }
    // A stand-in object on the farm under the key.
    template <typename T = Receiver>
    std::shared_ptr<T> OnMap(const char* key, int type, float x = 300, float y = 300) {
        auto obj = std::make_shared<T>();
        obj->key = plat::FromUtf8(key);
        obj->objType = type;
        obj->sx = x;
        obj->sy = y;
        farm->map->mapObjects->Insert(obj->key, obj);
        return obj;
    }
    // One tick of play: the effects, then the bar, as the shell and the controller run.
    void Tick() {
        effects->Logic(0, nullptr);
        bar->Logic();
    }
    std::string Picture(const QMImageRef& image) const {
        return image ? plat::ToUtf8(image->filename) : std::string();
    }

    std::shared_ptr<RecordingChannels> channels;
    std::shared_ptr<TEffectHandler> effects;
    std::shared_ptr<TFarmplay> farm;
    TContainerRef bar;
};

}  // namespace bartest
