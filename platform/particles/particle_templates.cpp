/*
 * Loads the effects library and takes the game's templates from it by name, leaving empty pointers
 * for Complete to detect and Problem to put into words.
 */
#include "platform/particles/particle_templates.h"

namespace plat {

bool ParticleTemplates::Complete() const {
    return library && fly && end && star && trophy && combo && harvest;
}

String ParticleTemplates::Problem() const {
    if (!library) return u"no effects library";
    String missing;
    const std::pair<const EffectPtr*, const char16_t*> all[] = {
        {&fly, u"Fly"},       {&end, u"End"},     {&star, u"Star"},
        {&trophy, u"Trophy"}, {&combo, u"Combo"}, {&harvest, u"Harvest"}};
    for (const auto& [effect, name] : all) {
        if (*effect) continue;
        // The prefix goes in once, before the first gap: without Star and Combo the text is
        // "missing effects: Star, Combo", and with nothing missing it stays empty.
        missing += missing.empty() ? u"missing effects: " : u", ";
        missing += name;
    }
    return missing;
}

ParticleTemplates LoadParticleEffects(const String& resourcesPath) {
    ParticleTemplates t;
    t.library = LoadEffects(resourcesPath + u"effects.eff", true);
    if (t.library) {
        t.fly = t.library->GetEffect(u"Fly");
        t.end = t.library->GetEffect(u"End");
        t.star = t.library->GetEffect(u"Star");
        t.trophy = t.library->GetEffect(u"Trophy");
        t.combo = t.library->GetEffect(u"Combo");
        t.harvest = t.library->GetEffect(u"Harvest");
    }
    // Set also when LoadEffects gave no library; only a throw skips it.
    SetUpdateFrequency(240.0);
    return t;
}

}  // namespace plat
