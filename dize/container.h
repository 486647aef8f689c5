// The carry bar: three slots at the bottom of the farm screen in which the heroine
// carries products, crates and tools. It chooses the slot a new thing goes into, starts
// every flight into and out of the bar, closes the gaps, answers the farm objects'
// questions about what it holds, and is saved with the play state.
#pragma once

#include <array>
#include <memory>

#include "dize/item.h"
#include "platform/io/stream.h"

class TContainer : public std::enable_shared_from_this<TContainer> {
public:
    static constexpr int startx = 646;
    static constexpr int starty = 748;
    static constexpr int width = 66;
    static constexpr int height = 30;
    static constexpr int kSlots = 3;

    virtual ~TContainer() = default;

    // Slot 0, 1, 2 from left to right; without items only until Init.
    std::array<TItemRef, kSlots> items{};

    // The three item records in slot order.
    virtual int Save(const plat::Ref<plat::Stream>& stream);
    virtual int Load(const plat::Ref<plat::Stream>& stream);
    // A new blank item in every slot.
    virtual int Init();
    virtual int Logic();
    // One compaction pass: a thing moves one slot to the left into an idle slot.
    virtual int UpdateContentsPosition();
    virtual int MoveItem(int to, int from);
    virtual int LogicMove();
    virtual int Draw();
    // The slot that can take a new thing, or -1.
    virtual int GetFreeItem();
    // A tool or an empty crate, in flight or not.
    virtual int CanBeReplaced(const TItemRef& item);
    virtual int SetNewObject(int slot, float fromX, float fromY, int noEffect, int contents,
                             int contents2);
    virtual QMImageRef GetContentsImage(int contents);
    virtual QMImageRef GetContents2Image(int contents2);
    // 1 when the flight started; 0 for a slot outside 0-2.
    virtual int SendItem(int slot, int goalX, int goalY, const TMapObjectRef& target, int flag);
    virtual int GetEmptyBox();
    virtual int HasBoxWithContents(int query);
    virtual int GetDoubleContent();
    virtual int IsSpaceFree(int slot);
    virtual int IsSpaceCompletelyEmpty(int slot);
    // 1 when all three slots hold something.
    virtual int AreAllSpacesEmpty();
    // Every good still flying into a barn lands there now, its flight ended: the won
    // level's farm stands still from here on, and its goods are not lost with it.
    int LandDeliveriesInFlight();

    // Slot i's point, where what rests in it is drawn.
    static float SlotX(int slot) { return static_cast<float>(startx + width * slot); }

private:
    TItemRef NewItem(int slot);
    TItemRef& EnsureItem(int slot);
};
using TContainerRef = std::shared_ptr<TContainer>;
