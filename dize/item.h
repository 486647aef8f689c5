// One slot of the carry bar with the thing in it: an empty crate, a crate with a crop,
// a product (also a big one of the cauldron), the water bucket, a broom or a box of
// magic powder. The same item stands for the thing while it flies into the bar or out
// of it to a map object; the effect handler moves and draws the flight, and the item
// waits for it to end and then lands, in its slot with a sound or on its goal, which
// receives it.
#pragma once

#include <memory>

#include "dize/effect_handler.h"
#include "dize/objects/map_object.h"
#include "platform/core/object.h"
#include "platform/io/stream.h"
#include "studio/image_db.h"

class TContainer;

class TItem {
public:
    static constexpr int itemStateNone = 0;
    static constexpr int itemStateFlying = 1;
    static constexpr int itemStateInContainer = 2;
    static constexpr int itemStateWaitInMap = 3;
    static constexpr int itemStateWaitForIncomingObject = 4;

    static constexpr int contentsNone = 100;
    static constexpr int contentsBox = 101;
    static constexpr int contentsFinishedSupply = 102;
    static constexpr int contentsWater = 103;
    static constexpr int contentsBroom = 104;
    static constexpr int contentsMagicPowder = 105;

    static constexpr int contents2Empty = 0;
    static constexpr int contents2Flower = 1;
    static constexpr int contents2Orange = 2;
    static constexpr int contents2Strawberry = 3;
    static constexpr int contents2Melon = 4;
    static constexpr int contents2Wheat = 5;
    static constexpr int contents2Corn = 6;
    static constexpr int contents2Feather = 7;
    static constexpr int contents2MilkCan = 8;
    static constexpr int contents2Wool = 9;
    static constexpr int contents2Eggs = 10;
    static constexpr int contents2Pie = 11;
    static constexpr int contents2Sweater = 12;
    static constexpr int contents2IceCream = 13;

    virtual ~TItem() = default;

    QMImageRef contents2Image;
    QMImageRef contentsImage;
    float sx = 0;
    float sy = 0;
    int goalx = 0;
    int goaly = 0;
    int itemState = itemStateNone;
    int contents = contentsNone;
    int contents2 = contents2Empty;
    TMapObjectRef goalObj;
    // Only a box of magic powder records where it came from (its powder jar).
    TMapObjectRef sourceObj;
    TEffectRef effect;
    // 1 when sent out of the bar to be used up: the slot empties on landing.
    int isFlyingTowardsObject = 0;
    int selfIndex = 0;
    // The bar the item belongs to; set by the bar when it makes the item.
    plat::WeakRef<TContainer> container;

    // Settles what is under way (a crop flying into a crate lands, a flight goes back
    // to its slot), then writes the record: 36 bytes, 4 more for each key.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    // Reads a record. A damaged one throws DamagedRecordError and changes nothing.
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    virtual int AbortFlying();
    // Empties the item; with compact, the bar then closes the gap.
    virtual int Clear(int compact);
    virtual int Init();
    virtual int Logic();
    virtual int ItemReachedContainer();
    virtual int LogicMove();
    virtual int Draw();
    // A thing that has reached the map object it flew to is handed to it; a thing sent
    // to be used up then leaves the bar.
    int LandOnGoal();

private:
    // The flight is over: no effect (none could start) or one that is done.
    bool EffectFinished() const;
};
using TItemRef = std::shared_ptr<TItem>;
