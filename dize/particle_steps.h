// The one way the game steps and draws a particle manager: the interface's rewards,
// the farm's effects, the level-complete window and the bonus game all go through here.
#pragma once

#include <memory>

#include "platform/particles/particle_manager.h"

// One update of the manager; nothing without one.
int LogicParticleManager(const std::shared_ptr<plat::ParticleManager>& manager);
// Draws the manager's particles at this tick's fraction, keeping the blend mode, scale,
// alpha and rotation as they were; the colour is always left white.
int DrawParticleManager(const std::shared_ptr<plat::ParticleManager>& manager);
