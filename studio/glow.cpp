/*
 * Turns a repeating counter into a brightness and applies it as the drawing colour. Logic must run
 * before Process1_StartGlow for the brightness to be current; Process2_EndGlow sets blend and
 * colour to fixed values, not to what was there before.
 */
#include "studio/glow.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/graphics/graphics.h"

std::shared_ptr<QMGlow> QMGlow::Create(float speed, float strength, float start, float end,
                                       int /*flag*/) {
    auto glow = std::make_shared<QMGlow>();
    glow->GlowCounter->Init(start, end, speed, 0);
    glow->GlowModifier = strength;
    return glow;
}

int QMGlow::Reset() {
    const TSineCounter& old = plat::Deref(GlowCounter);
    // The reference old points at the counter replaced here, so it must not be read after this
    // statement.
    GlowCounter = TSineCounter::Create(old.StartPoint, old.EndPoint, old.Speed, 0);
    numWraps = 0;
    lastCounter = 0;
    Glow = 0;
    return 0;
}

int QMGlow::Logic() {
    TSineCounter& counter = plat::Deref(GlowCounter);
    counter.Manage();
    const float swing = GlowModifier * std::fabs(counter.ratio);
    // Strength 0.3 and ratio -0.5 give a swing of 0.15: Glow is 0.85 with reverse, else 0.15.
    Glow = reverse != 0 ? 1.0f - swing : swing;
    return 0;
}

int QMGlow::CheckCounter() {
    const float angle = plat::Deref(GlowCounter).Counter;
    const int wrapped = angle < lastCounter ? 1 : 0;
    numWraps += wrapped;
    lastCounter = angle;
    return wrapped;
}

int QMGlow::Process1_StartGlow() {
    plat::SetBlend(plat::LIGHTBLEND);
    const int grey = static_cast<int>(Glow * 255.0f);
    plat::SetColor(grey, grey, grey);
    return 0;
}

int QMGlow::Process2_EndGlow() {
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetColor(255, 255, 255);
    return 0;
}
