#include "dize/effect_handler.h"

namespace {
// Room for the farm's effects at their busiest.
constexpr int kFarmParticlePool = 4000;
}  // namespace

TEffectHandler::TEffectHandler()
    : particleManager(std::make_shared<plat::ParticleManager>(kFarmParticlePool)) {}

int TEffectHandler::Logic(int, TBarn*) {
    return 0;
}

int TEffectHandler::Draw() {
    return 0;
}
