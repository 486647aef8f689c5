// The spell-point meter and the heroine's four spells: food (1) and stock (3) fly their
// pictures into the target for 2.5 s before they act, plants (2) grows every sown field
// at once, and the cloud (4) puts a magic cloud over one crop field. The points are
// taken when a spell acts.
#pragma once

#include <array>
#include <memory>

#include "framework/animation.h"
#include "studio/image_db.h"

class TMapObject;

// One picture of a food or stock effect, at its screen position.
class TEffectImage {
public:
    virtual ~TEffectImage() = default;
    float sx = 0;
    float sy = 0;
    QMImageRef img;
};
using TEffectImageRef = std::shared_ptr<TEffectImage>;

class TMagicAdmin {
public:
    static constexpr int magicStateIdle = 0;
    static constexpr int magicStateCasting = 1;
    // 32-bit floats throughout: the meter is stored as one, and a wider sum or
    // comparison makes a spell affordable a refill early.
    static constexpr float spellPointsRegenerateAmount = 0.012f;
    static constexpr float spellPointsReqFood = 0.6f;
    static constexpr float spellPointsReqPlants = 0.5f;
    static constexpr float spellPointsReqPlantsFreeMode = 0.7f;
    static constexpr float spellPointsReqStock = 0.7f;
    static constexpr float spellPointsReqCloud = 0.3f;
    static constexpr int kEffectSlots = 10;
    static constexpr int kEffectMs = 2500;

    TMagicAdmin();
    virtual ~TMagicAdmin() = default;

    int activeSpell = 0;
    int magicState = magicStateIdle;
    // The timeline of the running food or stock effect.
    std::shared_ptr<TAnimation> counter;
    // 0 no effect, 1 pictures moving, 2 the effect acts at the next tick.
    int spellStage = 0;
    std::array<TEffectImageRef, kEffectSlots> effectImages;
    // The food or stock target; dropped when the map lets it go during the effect.
    std::shared_ptr<TMapObject> obj;
    float effectX = 0;
    float effectY = 0;
    int numImages = 5;
    int readyForNewSpell = 1;
    float spellPoints = 0;
    std::shared_ptr<TAnimation> spellPointsGeneratorCounter;
    // The plant spell's animation over a crop field, shared by every plant-grow effect.
    QMAnimationRef animPlantSpell;
    // Where the target stood at the last tick: a target that leaves during the effect
    // leaves the pictures spiralling into its last place.
    float targetX = 0;
    float targetY = 0;

    virtual int Init();
    // 1 when the meter reaches the spell's cost; 0 for any other spell.
    virtual int HasEnoughSpellPoints(int spell);
    // Casts the armed spell: 1 when the click was taken, 0 when it was refused.
    virtual int StartNewSpell();
    virtual int StartNewFoodSpell();
    virtual int StartNewStockSpell();
    virtual int StartNewPlantsSpell();
    // 1 when a cloud was placed.
    virtual int StartNewCloudSpell();
    virtual int Logic();
    virtual int LogicFood();
    virtual int LogicStock();
    virtual int Draw();

    // The plants spell's cost in the running game mode.
    static float PlantsCost();

private:
    int StartEffect(int images, float dx, float dy);
    int MoveEffectImages();
    // Stage 1 to 2 when the pictures have arrived; 1 when stage 2 is due now.
    int EffectDue();
    int FinishEffect();
    void TakePoints(float cost);
};
using TMagicAdminRef = std::shared_ptr<TMagicAdmin>;
