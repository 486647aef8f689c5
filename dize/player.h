// The heroine and her queue of clicked targets, as far as the play controller and the
// farm map reach them. Her walking, actions, pointer modes and drawing come with the
// heroine herself; until then every operation here does nothing.
#pragma once

#include <memory>
#include <vector>

#include "framework/vectors.h"

// One clicked target in the heroine's queue: where she walks to.
class QMQueueItem {
public:
    virtual ~QMQueueItem() = default;
    int sx = 0;
    int sy = 0;
};

class QMQueue {
public:
    virtual ~QMQueue() = default;
    // The marks of the queued targets on the farm.
    virtual int Draw();
};

class TPlayer {
public:
    virtual ~TPlayer() = default;

    float sx = 0;
    float sy = 0;
    // Her detour round an obstacle; none while she walks straight.
    std::shared_ptr<std::vector<TVectorRef>> walkPath;
    std::shared_ptr<QMQueue> queue = std::make_shared<QMQueue>();
    int isShowingDigPointer = 0;
    // Crates still to come while she collects them; every landing in the carry bar
    // counts it down, and -1 means none awaited.
    int numCratesToGet = 0;
    int isShowingDeletePointer = 0;
    // Set while a broom she sent is on its way to a rodent.
    int isScaringRodent = 0;

    virtual int Init();
    virtual int Logic();
    virtual int Draw();
    virtual int TurnOffDigMode();
    virtual int ToggleDigMode();
    virtual int SetPositionAsBarn();
    virtual int StartEntranceState();
};
using TPlayerRef = std::shared_ptr<TPlayer>;
