// The spell-point meter and the spells, as far as the farm needs them. For now it holds
// the meter and answers whether a spell can be paid; no spell is cast or drawn yet.
#pragma once

#include <memory>

#include "framework/animation.h"
#include "studio/image_db.h"

class TMagicAdmin {
public:
    static constexpr float spellPointsRegenerateAmount = 0.012f;

    TMagicAdmin();
    virtual ~TMagicAdmin() = default;

    float spellPoints = 0;
    std::shared_ptr<TAnimation> spellPointsGeneratorCounter;
    int magicState = 0;
    int activeSpell = 0;
    int readyForNewSpell = 1;
    // The plant spell's animation over a crop field, shared by every plant-grow effect.
    QMAnimationRef animPlantSpell;

    virtual int Init();
    virtual int Logic();
    virtual int Draw();
    // 1 when the meter reaches the spell's need: food (1) 0.6, plants (2) 0.5 (0.7 in
    // free mode), stock (3) 0.7, cloud (4) 0.3; 0 for any other spell.
    virtual int HasEnoughSpellPoints(int spell);
    // Casts the active spell (the plants spell on the whole farm, the others on the
    // object under the pointer).
    virtual int StartNewSpell();
};
using TMagicAdminRef = std::shared_ptr<TMagicAdmin>;
