// A rodent on the farm, as far as the play controller steps and draws it. Its waiting,
// running and eating come with the rodents themselves; until then it stays put.
#pragma once

#include <memory>

#include "platform/io/stream.h"

class TSoil;

class TRodent {
public:
    virtual ~TRodent() = default;
    float sx = 0;
    float sy = 0;
    static constexpr int rodentStateIdle = 1;
    int rodentState = 0;
    std::shared_ptr<TSoil> targetSoil;
    // The shortest and the longest wait (ms) before it runs in, as its level gives them.
    int minWait = 0;
    int maxWait = 0;

    virtual int Init(int shortest, int longest);

    virtual int Logic();
    virtual int Draw();
    virtual int UpdatedMapLocations();
    // Leaves the field it sits in and runs off the farm.
    virtual int SetRunOffScreenState();

    // What the farm cat reads of its quarry: where it runs to, whether the heroine's
    // broom is after it; it leaves the farm (and the cat's sight) through KillSelf, and
    // the cat's record keeps it by its place in the list.
    float tx = 0;
    float ty = 0;
    int chasedByMiravel = 0;
    virtual int KillSelf();
    virtual int GetRodentIndex();
    // Its record in the play controller's section of the saved game.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
};
using TRodentRef = std::shared_ptr<TRodent>;
