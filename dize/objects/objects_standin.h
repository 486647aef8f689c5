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
#include "dize/objects/cat_object.h"
#include "dize/objects/chicken.h"
#include "dize/objects/cow.h"
#include "dize/line_position.h"
#include "dize/objects/crop_field.h"
#include "dize/objects/magic_cloud.h"
#include "dize/objects/map_object.h"
#include "dize/objects/sheep.h"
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


// The peacock and its feather replace their stand-ins; users of this header keep
// seeing them here.
#include "dize/objects/feather.h"
#include "dize/objects/peacock.h"
