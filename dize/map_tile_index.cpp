/*
 * Sorts the store's objects into one flat array by tile, so that a lookup reads one short run of
 * it. Refresh keeps the last build while store, revision and footprint number are unchanged, and
 * otherwise calls Build. Build numbers the objects in key order and counts them per tile, turns
 * the counts into start offsets, then fills the lists.
 */
#include "dize/map_tile_index.h"

#include <cmath>

#include "dize/objects/crop_field.h"

namespace {

constexpr size_t kCells = static_cast<size_t>(TMapTileIndex::kColumns) * TMapTileIndex::kRows;

// The whole tiles c with lo <= c <= hi, worked out exactly as TMapObject::CoversTile
// compares (any tile is tried against it again before it is answered).
bool TileRange(float lo, float hi, float last, int& first, int& end) {
    // With lo 2.5 and hi 3.5 only tile 3 is whole; with lo and hi both 2.5, first is 3 and end 2,
    // an empty range.
    const float from = std::ceil(lo);
    const float to = std::floor(hi);
    // Written as a negation so that NaN fails too and the object becomes wide.
    if (!(from >= 0.0f && to <= last)) return false;
    first = static_cast<int>(from);
    end = to < from ? first - 1 : static_cast<int>(to);
    return true;
}

}  // namespace

void TMapTileIndex::Refresh(const std::shared_ptr<Store>& store) {
    // Compares ownership without locking; the weak pointer keeps the old control block, so a new
    // store at a reused address still differs.
    const bool sameStore = !store_.owner_before(store) && !store.owner_before(store_);
    if (built_ && sameStore && storeRevision_ == store->Revision() &&
        *footprints_ == footprintsSeen_) {
        return;
    }
    Build(store);
}

void TMapTileIndex::Build(const std::shared_ptr<Store>& store) {
    objects_.clear();
    wide_.clear();
    soils_.clear();
    spans_.clear();
    cellStart_.assign(kCells + 1, 0);
    for (const auto& entry : *store) {
        const TMapObjectRef& obj = entry.second;
        if (!obj) continue;
        const auto at = static_cast<std::uint32_t>(objects_.size());
        objects_.push_back(&entry.second);
        obj->ReportFootprintTo(footprints_);
        if (dynamic_cast<const TSoil*>(obj.get())) soils_.push_back(at);
        Span span{};
        const float mx = obj->mx, my = obj->my;
        const bool inGrid = TileRange(mx, mx + static_cast<float>(obj->tileWidth) - 1,
                                      static_cast<float>(kColumns - 1), span.left, span.right) &&
                            TileRange(my, my + static_cast<float>(obj->tileHeight) - 1,
                                      static_cast<float>(kRows - 1), span.top, span.bottom);
        span.wide = !inGrid;
        if (span.wide) {
            wide_.push_back(at);
        } else {
            for (int r = span.top; r <= span.bottom; ++r) {
                for (int c = span.left; c <= span.right; ++c) {
                    // Counted one place up, so that the running sum turns counts 2, 0, 3 into
                    // starts 0, 2, 2, 5.
                    ++cellStart_[static_cast<size_t>(r) * kColumns + static_cast<size_t>(c) + 1];
                }
            }
        }
        spans_.push_back(span);
    }
    for (size_t t = 0; t < kCells; ++t) cellStart_[t + 1] += cellStart_[t];
    cellItems_.resize(cellStart_[kCells]);
    // Filled in key order, so each tile's list is in key order.
    std::vector<std::uint32_t>& fill = cellFill_;
    // A copy serves as the moving write positions, because cellStart_ must keep the starts for the
    // lookups.
    fill.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (std::uint32_t at = 0; at < spans_.size(); ++at) {
        const Span& span = spans_[at];
        if (span.wide) continue;
        for (int r = span.top; r <= span.bottom; ++r) {
            for (int c = span.left; c <= span.right; ++c) {
                cellItems_[fill[static_cast<size_t>(r) * kColumns + static_cast<size_t>(c)]++] = at;
            }
        }
    }
    store_ = store;
    storeRevision_ = store->Revision();
    footprintsSeen_ = *footprints_;
    built_ = true;
}
