// Stand-ins for the farm's object classes until each object lands: the type, footprint,
// pictures, mask offset, harvest point and depth line of the real object, the hover
// test by footprint, and the few fields the farm map reads. They grow, produce and
// animate nothing (a crop field only runs its growth timer). Each goes when its own
// object arrives.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "dize/objects/animal.h"
#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/map_object.h"
#include "dize/objects/sheep.h"
#include "framework/animation.h"
#include "framework/vectors.h"

class TRodent;

// An object whose harvest point and depth line are fixed offsets from (sx, sy).
class TOffsetObject : public TMapObject {
public:
    float harvestDX = 0, harvestDY = 0, ppyDY = 0;
    int UpdateHarvestPosition() override;
    int Logic() override { return CommonLogicCalls(); }
    int Draw() override;
};

class TIceCreamMaker : public TOffsetObject {};
class TSweaterMaker : public TOffsetObject {};
class TCaldron : public TOffsetObject {};
class TPieMaker : public TOffsetObject {};
class TFeather : public TOffsetObject {};
class TCatObject : public TOffsetObject {
public:
    // What its factory builds: the still cat and the meowing, and the one shown.
    QMAnimationRef currentAnim;
    QMAnimationRef animIdle;
    QMAnimationRef animMeowing;
    // Makes the animation the current one and restarts its timer.
    virtual int SetAnimation(const QMAnimationRef& anim);
};

class TMagicCloud : public TMapObject {
public:
    // Where the cloud is drawn; it drifts there apart from its place on the grid.
    float drawX = 0;
    float drawY = 0;
    // The field it stands on, none once the field has gone.
    plat::WeakRef<TSoil> associatedSoil;
    int Logic() override { return CommonLogicCalls(); }
    int Draw() override;
};

class TPeacock : public TAnimal {
public:
    static constexpr int animalStateShedFeather = 105;
    std::shared_ptr<std::vector<TVectorRef>> walkPath;
    int hasDrawnThis = 0;
    int UpdateHarvestPosition() override;
    int Logic() override { return CommonLogicCalls(); }
    int Draw() override;
    // 1 when its harvest point is free in the walk mask (it does not walk off yet).
    virtual int CheckUpdatedPosition();
};
