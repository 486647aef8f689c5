/*
 * Builds the effect template for the flight tests from one emitter with single-key life and amount
 * curves, compiling the emitter's and the effect's graphs before wrapping the definition.
 */
#include "carry_bar_fixture.h"

namespace bartest {

plat::EffectPtr EmittingTrail() {
    auto emitter = std::make_shared<plat::EmitterDef>();
    emitter->name = u"spark";
    emitter->graphs[plat::kEmLife].AddKey({0.0f, 2000.0f});
    emitter->graphs[plat::kEmAmount].AddKey({0.0f, 50.0f});
    for (auto& g : emitter->graphs) g.Compile();
    auto def = std::make_shared<plat::EffectDef>();
    def->name = u"Fly";
    def->emitters.push_back(emitter);
    for (auto& g : def->graphs) g.Compile();
    return plat::MakeEffectTemplate(def);
}

}  // namespace bartest
