// The map's part in the heroine's queue: every object forgets a dropped item.
#include "dize/action_queue.h"
#include "dize/dize_map.h"

int TDizeMap::RemoveQueueReferences(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    for (const TMapObjectRef& obj : StoreSnapshot()) obj->RemoveQueueReference(item);
    return 0;
}
