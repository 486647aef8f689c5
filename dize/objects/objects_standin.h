// Stand-ins for the farm's object classes until each object lands: the type, footprint,
// pictures, mask offset, harvest point and depth line of the real object, the hover
// test by footprint, and the few fields the farm map reads. They grow, produce and
// animate nothing (a crop field only runs its growth timer). Each goes when its own
// object arrives.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "dize/objects/map_object.h"
#include "framework/animation.h"
#include "framework/vectors.h"

class TRodent;

// An object whose harvest point and depth line are fixed offsets from (sx, sy).
class TOffsetObject : public TMapObject {
public:
    float harvestDX = 0, harvestDY = 0, ppyDY = 0;
    int UpdateHarvestPosition() override;
};

class TBarn : public TOffsetObject {
public:
    QMImageRef imageGround;
    int DrawSpecial() override;
};
class TWell : public TOffsetObject {};
class TCrates : public TOffsetObject {};
class TBroom : public TOffsetObject {};
class TMagicPowder : public TOffsetObject {};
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
class TFeather : public TOffsetObject {};
class TCatObject : public TOffsetObject {};

class TMagicCloud : public TMapObject {};

class TPeacock : public TMapObject {
public:
    static constexpr int animalStateNeedWater = 6;
    static constexpr int animalStateShedFeather = 105;
    int animalState = 0;
    std::shared_ptr<std::vector<TVectorRef>> walkPath;
    int hasDrawnThis = 0;
    int UpdateHarvestPosition() override;
    // 1 when its harvest point is free in the walk mask (it does not walk off yet).
    virtual int CheckUpdatedPosition();
};

class TSoil : public TMapObject {
public:
    int plant = 0;
    int previousPlant = 0;
    int life = 0;
    std::shared_ptr<TAnimation> growth;
    // [plant][stage]; plant 0 has none.
    std::array<std::array<QMImageRef, 4>, 7> plantImages{};
    std::shared_ptr<TRodent> rodent;

    int Logic() override;
    int Draw() override;
    int DrawSpecial() override;
    int UpdateHarvestPosition() override;
    // The plant into the field with its growth restarted; life mode 1 gives a fresh
    // plant.
    virtual int SetPlant(int plantCode, int lifeMode);
    virtual int CanBeInfectedByRodent();
};
