/*
 * Updates and draws a particle manager, accepting an empty one, and keeps its drawing from
 * changing the blend, scale, alpha and rotation for later drawing.
 */
#include "dize/particle_steps.h"

#include "framework/logic_clock.h"
#include "platform/graphics/graphics.h"

int LogicParticleManager(const std::shared_ptr<plat::ParticleManager>& manager) {
    if (manager) manager->Update();
    return 0;
}

int DrawParticleManager(const std::shared_ptr<plat::ParticleManager>& manager) {
    const int blend = plat::GetBlend();
    float scaleX = 1.0f, scaleY = 1.0f;
    plat::GetScale(scaleX, scaleY);
    const float alpha = plat::GetAlpha();
    const float rotation = plat::GetRotation();
    if (manager) manager->DrawParticles(Delta);
    plat::SetBlend(blend);
    plat::SetScale(scaleX, scaleY);
    // The colour is not saved beforehand, so callers get white back.
    plat::SetColor(255, 255, 255);
    plat::SetAlpha(alpha);
    plat::SetRotation(rotation);
    return 0;
}
