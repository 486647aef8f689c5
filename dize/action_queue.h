// The heroine's queue of clicked targets: each click on the field becomes an item at
// the end, with the clicked object (or none for a bare ground point), the point where
// her feet go to act and the place of the small mark that shows the pending click.
// Objects keep back-references to the items aimed at them, so a moved object carries
// its pending walk points along and a dropped item is detached from every object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dize/objects/map_object.h"
#include "studio/image_db.h"

class QMQueueItem {
public:
    virtual ~QMQueueItem() = default;

    // None for a ground point.
    TMapObjectRef objectReference;
    // Where her feet point goes; on arrival she stands at (sx, sy - 50).
    int32_t sx = 0;
    int32_t sy = 0;
    // The mark: the screen point for a ground point, else an offset from the object's
    // current harvest point, so the mark follows the object.
    int32_t drawX = 0;
    int32_t drawY = 0;
    // 1 when the click was on the object's product sign.
    int32_t wasMouseAboveFinishedSupply = 0;
    // Set for an object's item: once its object has left the farm the item draws no
    // mark, since its mark is only an offset.
    bool aimedAtObject = false;
};
using QMQueueItemRef = std::shared_ptr<QMQueueItem>;

class QMQueue {
public:
    virtual ~QMQueue() = default;

    // Oldest first; the first is the heroine's current target.
    std::vector<QMQueueItemRef> items;
    QMImageRef markImage;

    virtual int Init();
    // The pointer's object (or ground point) as the newest target.
    virtual int MouseClicked();
    virtual int AddNew(const TMapObjectRef& obj, int32_t x, int32_t y);
    virtual QMQueueItemRef GetFirstItem();
    // None for n outside 0 .. count - 1.
    virtual QMQueueItemRef GetItemNo(int32_t n);
    virtual int DeleteItemNo(int32_t n);
    virtual int DeleteFirst();
    virtual int DeleteLast();
    // Detaches the item from every object; the item stays in the list.
    virtual int RemoveAllObjectReferences(const QMQueueItemRef& item);
    // The marks of the queued targets.
    virtual int Draw();
};
using QMQueueRef = std::shared_ptr<QMQueue>;
