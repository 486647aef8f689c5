// The level screen's fixture with the reward effects, their sounds, a player with a
// trophy record and a stand-in for the customer's side of a unit's arrival.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "../level_screen/level_fixture.h"
#include "campaign/customer.h"
#include "campaign/reward_particles.h"
#include "campaign/trophies.h"
#include "platform/particles/effects_library.h"
#include "studio/startup_globals.h"

namespace rewardtest {

// The counts of units that reached a customer and of customers finished by one.
struct ArrivalStandIn {
    static inline int arrivals = 0;
    static inline int finished = 0;
};

// A customer that counts the units reaching it; the arrival itself is the real one.
class CountingCustomer : public TCustomer {
public:
    int UnitArrived(const TCustomerProductRef& line) override {
        ++ArrivalStandIn::arrivals;
        const int result = TCustomer::UnitArrived(line);
        if (ProductList->Count() == 0 && State == 3) ++ArrivalStandIn::finished;
        return result;
    }
};

// An effect that keeps emitting until it is soft-killed.
inline plat::EffectPtr Trail(const char16_t* name) {
    auto emitter = std::make_shared<plat::EmitterDef>();
    emitter->name = u"spark";
    emitter->graphs[plat::kEmLife].AddKey({0.0f, 300.0f});
    emitter->graphs[plat::kEmAmount].AddKey({0.0f, 40.0f});
    for (auto& g : emitter->graphs) g.Compile();
    auto def = std::make_shared<plat::EffectDef>();
    def->name = name;
    def->emitters.push_back(emitter);
    for (auto& g : def->graphs) g.Compile();
    return plat::MakeEffectTemplate(def);
}

inline TCustomerRef CustomerWanting(std::initializer_list<std::pair<int, int>> lines) {
    auto c = std::make_shared<CountingCustomer>();
    c->State = 2;
    for (auto [code, count] : lines) {
        auto line = std::make_shared<TCustomerProduct>();
        line->ContentType = code;
        line->Count = count;
        c->ProductList->AddLast(line);
    }
    return c;
}

class RewardTest : public leveltest::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        for (const char* s : {"field", "revealtrophy", "bonus", "timer", "move1"}) {
            Sound(std::string("sound/") + s);
            sounds->Load(plat::FromUtf8(s), 1.0f, 1.0f, u"", 0);
        }
        ParticleEffects.harvest = Trail(u"Harvest");
        ParticleEffects.combo = Trail(u"Combo");
        ParticleEffects.trophy = Trail(u"Trophy");
        ArrivalStandIn::arrivals = ArrivalStandIn::finished = 0;
        currentProfile = std::make_shared<QMProfile>();
        currentProfile->savedata = TSaveData::Create();
        EnterLevel();
        farm->dizeState = TFarmplay::dizeStatePlaying;
        gui = gameGUI.get();
    }
    void TearDown() override {
        ParticleEffects = {};
        LevelTest::TearDown();
    }
    int Plays(const char16_t* name) { return audio->Plays(sounds->Find(name)->sound); }
    void WinTrophy() { currentProfile->savedata->trophies->checkNewTrophies = 1; }

    TGameGUI* gui = nullptr;
};

}  // namespace rewardtest
