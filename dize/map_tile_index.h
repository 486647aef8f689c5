// Which objects of the farm map's store stand on which tile, for the queries that the
// creatures ask at every step. Each tile of the grid lists the objects whose footprint
// may cover it, in store (key) order; an object reaching beyond the grid is listed apart
// and tried for every tile. The index is made again before an answer whenever the store
// has changed or a footprint in it has (see TFootprintNumber), so it never answers from
// an old farm; the answers are those of a walk over the whole store in key order.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "dize/objects/map_object.h"
#include "platform/core/map.h"

class TSoil;

class TMapTileIndex {
public:
    using Store = plat::TMap<TMapObjectRef>;

    static constexpr int kColumns = 35;
    static constexpr int kRows = 26;

    // Up to date with that store (which must exist).
    void Refresh(const std::shared_ptr<Store>& store);

    // Calls visit(object) for each object covering tile (c, r), in key order, until it
    // returns true. Only between a Refresh and the next change of the store; visit must
    // not change the store.
    template <typename Visit>
    void ForEachCovering(int c, int r, Visit&& visit) const {
        const bool inside = c >= 0 && c < kColumns && r >= 0 && r < kRows;
        const std::uint32_t* cell = nullptr;
        const std::uint32_t* cellEnd = nullptr;
        if (inside) {
            const size_t at = static_cast<size_t>(r) * kColumns + static_cast<size_t>(c);
            cell = cellItems_.data() + cellStart_[at];
            cellEnd = cellItems_.data() + cellStart_[at + 1];
        }
        const std::uint32_t* wide = wide_.data();
        const std::uint32_t* wideEnd = wide + wide_.size();
        // The tile's list and the wide objects merged back into key order.
        while (cell != cellEnd || wide != wideEnd) {
            std::uint32_t next;
            if (wide == wideEnd || (cell != cellEnd && *cell < *wide)) {
                next = *cell++;
            } else {
                next = *wide++;
            }
            const TMapObjectRef& obj = *objects_[next];
            if (obj->CoversTile(c, r) && visit(obj)) return;
        }
    }

    // Calls visit(object) for each object of the crop field's class, in key order (its
    // type code as it is now is for the caller to check). The same terms as above.
    template <typename Visit>
    void ForEachSoil(Visit&& visit) const {
        for (const std::uint32_t at : soils_) visit(*objects_[at]);
    }

private:
    std::weak_ptr<Store> store_;
    std::uint64_t storeRevision_ = 0;
    // Moved on by the footprints of the objects in the store.
    std::shared_ptr<std::uint64_t> footprints_ = std::make_shared<std::uint64_t>(0);
    std::uint64_t footprintsSeen_ = 0;
    bool built_ = false;

    // The store's own handles in key order (a store node stays where it is until it is
    // removed, and any removal makes the index again); the lists below hold places in
    // this list. The index keeps no object alive.
    std::vector<const TMapObjectRef*> objects_;
    // Tile t's objects are cellItems_[cellStart_[t] .. cellStart_[t + 1]).
    std::vector<std::uint32_t> cellStart_;
    std::vector<std::uint32_t> cellItems_;
    std::vector<std::uint32_t> wide_;
    std::vector<std::uint32_t> soils_;
    // Per object while making the index: the tiles it may cover (left > right: none),
    // or wide.
    struct Span {
        int left, top, right, bottom;
        bool wide;
    };
    std::vector<Span> spans_;
    std::vector<std::uint32_t> cellFill_;

    void Build(const std::shared_ptr<Store>& store);
};
