// The farm's visual effects and the particle manager they run in. The effects come
// with the farm; until then the handler owns its manager and its step does nothing.
#pragma once

#include <memory>

#include "platform/particles/particle_manager.h"

class TBarn;

// One flight or visual effect of the farm; `done` is set once it has ended.
class TEffect {
public:
    virtual ~TEffect() = default;
    int done = 0;
};

class TEffectHandler {
public:
    TEffectHandler();
    virtual ~TEffectHandler() = default;

    std::shared_ptr<plat::ParticleManager> particleManager;

    virtual int Logic(int mode, TBarn* barn);
    // The running farm effects (flying goods, sparkles).
    virtual int Draw();
};
using TEffectHandlerRef = std::shared_ptr<TEffectHandler>;
