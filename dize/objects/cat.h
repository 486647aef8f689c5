// The farm cat, as far as the play controller and the farm map reach it. Its roaming,
// rodent chase and wish for milk come with the cat itself; until then it stands still.
#pragma once

#include <memory>

#include "dize/objects/map_object.h"

class TCat {
public:
    virtual ~TCat() = default;
    float sx = 0;
    float sy = 0;
    static constexpr int catStateRunning = 2;
    int catState = 0;
    // From its position down to its feet.
    int collisionModifyY = 0;
    // The map object it must be drawn in front of, or none.
    TMapObjectRef drawAfterObject;

    virtual int Init();
    virtual int Logic();
    virtual int Draw();
    virtual int UpdatedMapLocations();
    // Its record in the play controller's section of the saved game.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
};
using TCatRef = std::shared_ptr<TCat>;
