// The heroine's links to a map object: the queue items aimed at it and the anchor
// point she starts a detour from.
#include <cmath>
#include <cstdlib>

#include "dize/action_queue.h"
#include "dize/objects/map_object.h"

int TMapObject::AddNewQueueReference(const std::shared_ptr<QMQueueItem>& item) {
    // Nothing checks for duplicates: an item added twice has two entries, and one
    // RemoveQueueReference call drops both.
    activeQueueItems.push_back(item);
    return 0;
}

int TMapObject::RemoveQueueReference(const std::shared_ptr<QMQueueItem>& item) {
    if (!item) return 0;
    std::erase_if(activeQueueItems, [&](const std::weak_ptr<QMQueueItem>& weak) {
        const auto held = weak.lock();
        return !held || held == item;
    });
    return 0;
}

plat::Ref<plat::TLink<TVector>> TMapObject::GetNearestAnchor(int x, int y) {
    plat::Ref<plat::TLink<TVector>> best;
    int bestDistance = 0;
    for (auto link = AnchorPoints.FirstLink(); link; link = link->NextLink()) {
        const auto& v = link->Value();
        if (!v) continue;
        // The sum is formed in double and the fraction cut off: sx 100, an offset of 10.5 and x
        // 107 give 3.5, so 3. With dy 4 the distance is 5.
        const int dx = static_cast<int>(std::fabs(static_cast<double>(sx) + v->x - x));
        const int dy = static_cast<int>(std::fabs(static_cast<double>(sy) + v->y - y));
        const int distance = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        // The first usable anchor is taken whatever its distance, so the starting 0 in
        // bestDistance is never compared.
        if (!best || distance < bestDistance) {
            best = link;
            bestDistance = distance;
        }
    }
    return best;
}
