// The farm cat, as far as the play controller and the farm map reach it. Its roaming,
// rodent chase and wish for milk come with the cat itself; until then it stands still.
#pragma once

#include <memory>

#include "dize/line_position.h"
#include "dize/objects/map_object.h"
#include "framework/animation.h"
#include "platform/core/object.h"

class TRodent;

class TCat {
public:
    virtual ~TCat() = default;
    float sx = 0;
    float sy = 0;
    static constexpr int catStateRunning = 2;
    int catState = 0;
    // From its position down to its feet.
    int collisionModifyY = 0;
    static constexpr int catStateIdle = 0;
    static constexpr int catStateWantsMilk = 4;
    // The timer of its current state; an idle cat without one starts a new one.
    std::shared_ptr<TAnimation> catTimer;
    // The rodent it has noticed or chases; owned by the play controller's list.
    plat::WeakRef<TRodent> rodentTarget;
    // The countdown until it wants milk.
    std::shared_ptr<TAnimation> wantMilkWaitCounter;
    // The heart that rises over it after milk, or none.
    std::shared_ptr<TLinePosition> heartAnimation;
    // The map object it must be drawn in front of, or none.
    TMapObjectRef drawAfterObject;

    virtual int Init();
    virtual int Logic();
    virtual int Draw();
    virtual int UpdatedMapLocations();
    // A heart rising from (x, y).
    virtual int StartHeartAnimation(int x, int y);
    // Its record in the play controller's section of the saved game.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
};
using TCatRef = std::shared_ptr<TCat>;
