// The rewards the level screen shows with particles: each delivered unit flying from
// the barn to its order line, the combo bonus flying to the money display, and a won
// trophy's announcement. The interface (`TGameGUI`) runs them in its own particle
// manager; this header holds the one harvest particle.
#pragma once

#include <functional>
#include <memory>

#include "campaign/customer.h"
#include "platform/particles/particle_manager.h"
#include "studio/bezier.h"

// One unit of a product on its way from the barn to the customer that reserved it.
class THarvestParticle {
public:
    virtual ~THarvestParticle() = default;

    plat::EffectPtr HarvestParticleEffect;
    std::shared_ptr<TBezier> HarvestBezier;
    TCustomerRef Customer;
    TCustomerProductRef CustomerProduct;
    // Set on the tick the path ends: the unit arrives exactly once, whatever the
    // effect's flags say after a manager's ClearAll.
    int arrived = 0;
};
using THarvestParticleRef = std::shared_ptr<THarvestParticle>;

// 1 once a reward's path has reached its end. The parameter grows by a float step, so
// 200 steps of 0.005 land a hair below 1; that still is the end of a one-second path.
int RewardPathEnded(const TBezier& path);
