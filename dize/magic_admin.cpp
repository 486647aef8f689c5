// Casting the spells and drawing the food and stock effects.
#include "dize/magic_admin.h"

#include <cmath>
#include <numbers>

#include "dize/dize_map.h"
#include "dize/farmplay.h"
#include "dize/game_progress.h"
#include "dize/objects/animal.h"
#include "dize/objects/cat_object.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/machine.h"
#include "dize/objects/map_object.h"
#include "dize/play_shell.h"
#include "dize/player.h"
#include "platform/graphics/graphics.h"
#include "studio/studio_funcs.h"

namespace {

constexpr int kPlantSpellFrames = 40;
constexpr float kPlantSpellSeconds = 1.25f;
constexpr float kEffectRadius = 80;
constexpr float kEffectTurns = 1.5f;
constexpr int kFoodImages = 3;
constexpr int kStockImages = 4;

QMImageRef Picture(const char16_t* name) {
    return imdb ? imdb->FindImage(name) : nullptr;
}

// The effect pictures and the effect centre's offset of a target type.
struct EffectLook {
    int type;
    float dx, dy;
    // The food rows fill three entries and leave the fourth null; the food spell reads no further
    // than kFoodImages.
    const char16_t* pictures[kStockImages];
};
constexpr EffectLook kFoodLooks[] = {
    {TMapObject::objTypeCow, -40, 40, {u"objFlower3", u"objFlower3", u"objFlower3"}},
    {TMapObject::objTypeSheep, -30, 45, {u"objWheat3", u"objWheat3", u"objWheat3"}},
    {TMapObject::objTypeChicken, 75, 15, {u"objCorn3", u"objCorn3", u"objCorn3"}},
    {TMapObject::objTypeCatObject,
     0,
     0,
     {u"containerMilkCan", u"containerMilkCan", u"containerMilkCan"}},
};
constexpr EffectLook kStockLooks[] = {
    {TMapObject::objTypeIceCreamMaker,
     -29,
     -23,
     {u"containerMilkCan", u"objStrawberry3", u"containerMilkCan", u"objStrawberry3"}},
    {TMapObject::objTypePieMaker,
     -27,
     16,
     {u"objWheat3", u"objStrawberry3", u"containerMilkCan", u"containerEggs"}},
    {TMapObject::objTypeSweaterMaker,
     -9,
     -13,
     {u"objFlower3", u"containerWool", u"objFlower3", u"containerWool"}},
};

// Null means the type has no row, which the food and stock spells take as a target they cannot
// serve.
template <size_t N>
const EffectLook* LookOf(const EffectLook (&looks)[N], int type) {
    for (const EffectLook& look : looks) {
        if (look.type == type) return &look;
    }
    return nullptr;
}

void PlaySpellSound() {
    PlayFarmSound(u"spellmagic");
}

void ReportCastToTrophies() {
    if (TPlayShell::Current) TPlayShell::Current->UsedMagicSpell();
}

}  // namespace

TMagicAdmin::TMagicAdmin() : spellPointsGeneratorCounter(std::make_shared<TAnimation>()) {}

int TMagicAdmin::Init() {
    // Makes repeated calls harmless. A missing first picture leaves animPlantSpell unset, so a
    // later call tries again.
    if (animPlantSpell) return 0;
    const QMImageRef first = Picture(u"animPlantSpell1.png");
    if (!first) return 0;
    QMAnimationRef anim = first->AddAnimation(nullptr, kPlantSpellFrames, kPlantSpellSeconds, 2);
    if (!anim) return 0;
    anim->AddAnimationImage(Picture(u"animPlantSpell2.png"));
    if (anim->admin) {
        anim->admin->Cycle = 0;
        anim->admin->LeaveActive = 0;
    }
    animPlantSpell = anim;
    return 0;
}

// The check in HasEnoughSpellPoints and the charge in StartNewPlantsSpell both ask here, so the
// price tested is the price paid in either mode.
float TMagicAdmin::PlantsCost() {
    return TGameProgress::RunningGameType() == 3 ? spellPointsReqPlantsFreeMode
                                                 : spellPointsReqPlants;
}

// Takes the same spell numbers as activeSpell and spends nothing. A meter exactly at the cost is
// enough; an unknown number is refused.
int TMagicAdmin::HasEnoughSpellPoints(int spell) {
    float cost = 0;
    switch (spell) {
        case 1:
            cost = spellPointsReqFood;
            break;
        case 2:
            cost = PlantsCost();
            break;
        case 3:
            cost = spellPointsReqStock;
            break;
        case 4:
            cost = spellPointsReqCloud;
            break;
        default:
            return 0;
    }
    return spellPoints >= cost ? 1 : 0;
}

void TMagicAdmin::TakePoints(float cost) {
    spellPoints -= cost;
    // The meter must not stay negative: loading a saved game rejects spell points outside 0 to 1
    // and refuses the whole record.
    if (spellPoints < 0.0f) {
        spellPoints = 0.0f;
        ConsolePrint(u"Spell points are less than zero, shouldn't happen");
    }
}

// Does not look at the meter, so the caller has to ask HasEnoughSpellPoints first. The answer is 0
// while an earlier effect is still running or when the cloud cannot be placed.
int TMagicAdmin::StartNewSpell() {
    if (readyForNewSpell == 0) return 0;
    const auto farm = TPlayShell::Farm();
    // The plants spell needs no target, so it branches off before the highlighted object is read.
    // It acts and charges within this call and leaves Logic nothing to finish.
    if (activeSpell == 2) {
        StartNewPlantsSpell();
        ReportCastToTrophies();
        return 1;
    }
    obj = farm ? farm->highlightedObject : nullptr;
    if (!obj) return 1;
    switch (activeSpell) {
        case 1:
            StartNewFoodSpell();
            break;
        case 3:
            StartNewStockSpell();
            break;
        case 4:
            // A cloud that finds no place returns early, so the pointer stays on and no cast is
            // reported.
            if (StartNewCloudSpell() == 0) return 0;
            break;
        default:
            break;
    }
    if (farm && farm->player) farm->player->TurnOffSpellPointer();
    ReportCastToTrophies();
    return 1;
}

// Needs obj set and no more images than effectImages has slots. No points are taken here; food and
// stock are charged when the effect strikes.
int TMagicAdmin::StartEffect(int images, float dx, float dy) {
    numImages = images;
    counter = TAnimation::Create(kEffectMs, 0, 0, 0, 0);
    counter->Start();
    spellStage = 1;
    magicState = magicStateCasting;
    effectX = dx;
    effectY = dy;
    targetX = obj->sx;
    targetY = obj->sy;
    for (int i = 0; i < images; ++i) {
        TEffectImageRef& slot = effectImages[size_t(i)];
        if (!slot) slot = std::make_shared<TEffectImage>();
        slot->sx = obj->sx;
        slot->sy = obj->sy;
    }
    // Holds back further casts until LogicFood or LogicStock finds spellStage at 0 again.
    readyForNewSpell = 0;
    PlaySpellSound();
    return 0;
}

int TMagicAdmin::StartNewFoodSpell() {
    const EffectLook* look = obj ? LookOf(kFoodLooks, obj->objType) : nullptr;
    if (!look) return 0;
    StartEffect(kFoodImages, look->dx, look->dy);
    // Has to follow StartEffect, which creates the image slots on first use.
    for (int i = 0; i < kFoodImages; ++i) effectImages[size_t(i)]->img = Picture(look->pictures[i]);
    return 0;
}

int TMagicAdmin::StartNewStockSpell() {
    const EffectLook* look = obj ? LookOf(kStockLooks, obj->objType) : nullptr;
    if (!look) return 0;
    StartEffect(kStockImages, look->dx, look->dy);
    for (int i = 0; i < kStockImages; ++i) {
        effectImages[size_t(i)]->img = Picture(look->pictures[i]);
    }
    return 0;
}

int TMagicAdmin::StartNewPlantsSpell() {
    const auto farm = TPlayShell::Farm();
    if (farm && farm->map) {
        for (const TMapObjectRef& field : farm->map->StoreSnapshot()) {
            if (!field || field->objType != TMapObject::objTypeSoil) continue;
            if (auto* soil = dynamic_cast<TSoil*>(field.get())) soil->GrowPlantFullyUp();
        }
    }
    PlaySpellSound();
    TakePoints(PlantsCost());
    return 0;
}

int TMagicAdmin::StartNewCloudSpell() {
    const auto farm = TPlayShell::Farm();
    if (!farm || !farm->map) return 0;
    TDizeMap& map = *farm->map;
    const TMapObjectRef field = map.GetObjectAtMapPosition(farm->mouseMapX, farm->mouseMapY, -1);
    if (!field || field->objType != TMapObject::objTypeSoil) return 0;
    // Tested with the field's own position, not the mouse tile, because that is where the cloud is
    // added below. A refusal up to here costs no points.
    if (map.TileContainsMagicCloud(field->mx, field->my)) return 0;
    map.AddObject(TMapObject::objTypeMagicCloud, field->mx, field->my, 0);
    map.UpdateMapLayout(0);
    PlaySpellSound();
    TakePoints(spellPointsReqCloud);
    if (farm->player) farm->player->SpellModeTurnOff();
    return 1;
}

int TMagicAdmin::Logic() {
    // Advanced before the spell's own step, so EffectDue judges this tick's ratio. That step
    // depends on activeSpell, which must keep its value until the effect has struck.
    if (counter) counter->Manage();
    if (activeSpell == 1) return LogicFood();
    if (activeSpell == 3) return LogicStock();
    return 0;
}

int TMagicAdmin::MoveEffectImages() {
    // Read again on each move so the ring follows a walking animal; without a target it stays at
    // the last known place.
    if (obj) {
        targetX = obj->sx;
        targetY = obj->sy;
    }
    const float inv = counter ? counter->GetRatioInv() : 1.0f;
    const float radius = kEffectRadius - kEffectRadius * inv;
    for (int i = 0; i < numImages && i < kEffectSlots; ++i) {
        TEffectImage* image = effectImages[size_t(i)].get();
        if (!image) continue;
        // The pictures start evenly spread and make one and a half turns while the radius shrinks
        // to 0. With three pictures at inv = 0.5 the radius is 40 and the angles are 270, 390 and
        // 510 degrees.
        const double degrees = 360.0 * (double(i) / numImages + kEffectTurns * inv);
        const double radians = degrees * std::numbers::pi / 180.0;
        image->sx = float(targetX + effectX + radius * std::cos(radians));
        image->sy = float(targetY + effectY + radius * std::sin(radians));
    }
    return 0;
}

// Stage 1 circles, stage 2 strikes. The call that reaches stage 2 still answers 0, so the effect
// comes one tick later. From then on the answer is 1 until FinishEffect resets the stage, so a
// caller must call that at once.
int TMagicAdmin::EffectDue() {
    if (spellStage == 1) {
        MoveEffectImages();
        if (!counter || counter->GetRatio() <= 0.0f) {
            // Nobody waits for this timeline: its ratio stays 1 until the next tick, so
            // nothing is drawn between the pictures' arrival and the effect.
            counter = TAnimation::Create(1000, 0, 0, 0, 0);
            counter->Start();
            spellStage = 2;
        }
        return 0;
    }
    return spellStage == 2 ? 1 : 0;
}

int TMagicAdmin::FinishEffect() {
    spellStage = 0;
    magicState = magicStateIdle;
    const auto farm = TPlayShell::Farm();
    if (farm && farm->player) farm->player->SpellModeTurnOff();
    // A target the map no longer holds is never acted on again.
    if (obj && farm && farm->map && !farm->map->InStore(obj)) obj.reset();
    return 0;
}

int TMagicAdmin::LogicFood() {
    if (EffectDue()) {
        FinishEffect();
        TakePoints(spellPointsReqFood);
        // Moving empties obj, so the spell keeps no hold on the target afterwards, while the local
        // reference keeps it alive through its own reaction.
        const TMapObjectRef target = std::move(obj);
        // The range test relies on the animals' type codes lying between cow and chicken; the
        // waiting cat has its own branch because it is not a TAnimal.
        if (auto* animal = dynamic_cast<TAnimal*>(target.get());
            animal && target->objType >= TMapObject::objTypeCow &&
            target->objType <= TMapObject::objTypeChicken) {
            animal->FillUpFood(TAnimal::kSpellFood);
        } else if (auto* cat = dynamic_cast<TCatObject*>(target.get());
                   cat && target->objType == TMapObject::objTypeCatObject) {
            cat->ReceivedFood();
        } else {
            ConsolePrint(u"ERROR, animal is null");
        }
    }
    if (spellStage == 0) readyForNewSpell = 1;
    return 0;
}

int TMagicAdmin::LogicStock() {
    if (EffectDue()) {
        FinishEffect();
        const TMapObjectRef target = std::move(obj);
        // A target that is gone or is no machine is passed over, but the points below are still
        // taken.
        if (auto* machine = dynamic_cast<TMaker*>(target.get())) machine->FillUpStock(1);
        TakePoints(spellPointsReqStock);
    }
    // Reached on idle ticks too, so the block lifts in the same tick as the effect strikes.
    if (spellStage == 0) readyForNewSpell = 1;
    return 0;
}

int TMagicAdmin::Draw() {
    if (!counter) return 0;
    const float r = counter->GetRatio();
    // The ratio is also the scale, so pictures shrink as they close in. Draw ignores spellStage:
    // after the strike, the second timeline shows the gathered pictures again, shrinking from
    // nearly full size.
    if (r == 1.0f) return 0;
    plat::SetScale(r, r);
    for (int i = 0; i < numImages && i < kEffectSlots; ++i) {
        const TEffectImage* image = effectImages[size_t(i)].get();
        if (image && image->img) image->img->Draw(image->sx, image->sy);
    }
    // The scale is shared drawing state; left as it was, it would shrink whatever is drawn next.
    plat::SetScale(1, 1);
    return 0;
}
