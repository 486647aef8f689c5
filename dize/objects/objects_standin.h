// Stand-ins for the farm's object classes until each object lands: the type, footprint,
// pictures, mask offset, harvest point and depth line of the real object, the hover
// test by footprint, and the few fields the farm map reads. They grow, produce and
// animate nothing (a crop field only runs its growth timer). Each goes when its own
// object arrives.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "dize/line_position.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/map_object.h"
#include "framework/animation.h"
#include "framework/vectors.h"

class TRodent;
class TItem;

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
class TCow : public TOffsetObject {};
class TChicken : public TOffsetObject {
public:
    // 1 while the pointer is over its feeding area.
    int mouseIsAboveFeedingArea = 0;
};
class TSheep : public TOffsetObject {};
class TCatObject : public TOffsetObject {};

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

// The base of the animals, as far as the farm reads it: the animal's state.
class TAnimal : public TMapObject {
public:
    static constexpr int animalStateNeedWater = 6;
    int animalState = 0;

    // What the peacock needs of the animal base: the water state, the floating heart,
    // the water bucket on its way, the water-sound flag and the common animal record.
    static constexpr int animalStateWaitingForWater = 7;
    static constexpr int peacockWaterTime = 2000;
    static constexpr float animalWaterTimeVariance = 0.2f;
    static constexpr int ANIMATION_HEART_FLOAT_OFFSETY = 50;
    static constexpr int ANIMATION_HEART_FLOAT_LENGTH = 1000;
    static constexpr int ANIMATION_HEART_FLOAT_WAITLENGTH = 6000;
    std::shared_ptr<TAnimation> productionCounter;
    std::shared_ptr<TAnimation> eatCounter;
    float idleCounter = 0;
    float finishedSupplyX = 0;
    float finishedSupplyY = 0;
    int currentlyEaten = 0;
    std::shared_ptr<TLinePosition> heartAnimation;
    std::shared_ptr<TItem> associatedWaterItem;
    int playedWaterSound = 0;
    int playedFoodSound = 0;
    std::shared_ptr<TAnimation> waterCounter = std::make_shared<TAnimation>();
    virtual int FillUpFood(int) { return 0; }
    virtual int LoadAnimal(const plat::Ref<plat::Stream>& stream);
    virtual int SaveAnimal(const plat::Ref<plat::Stream>& stream);
    virtual int LogicHeartAnimation();
    virtual int DrawHeartAnimation();
    virtual int StartHeartAnimation(int x, int y);
};

// The peacock and its feather replace their stand-ins; users of this header keep
// seeing them here.
#include "dize/objects/feather.h"
#include "dize/objects/peacock.h"
