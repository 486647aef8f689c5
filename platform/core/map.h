// The runtime's ordered map, keyed by String.
//
// Keys are ordered by their UTF-16 code units, position by position, a prefix before
// the longer key (std::u16string's own order). Keys() and Values() return snapshots,
// so code may insert and remove while it walks them. Revision() moves on at every
// insertion and removal, so a holder of something derived from the map knows when to
// derive it again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/core/string.h"

namespace plat {

template <typename V>
class TMap {
public:
    // Stores the value under the key, replacing what the key held.
    void Insert(const String& key, V value) {
        map_[key] = std::move(value);
        ++revision_;
    }
    // The value stored under the key; a default V (the empty handle for Ref values)
    // when the key is missing.
    V ValueForKey(const String& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? V{} : it->second;
    }
    bool Contains(const String& key) const { return map_.count(key) != 0; }
    bool Remove(const String& key) {
        if (map_.erase(key) == 0) return false;
        ++revision_;
        return true;
    }
    void Clear() {
        map_.clear();
        ++revision_;
    }
    std::uint64_t Revision() const { return revision_; }
    size_t Count() const { return map_.size(); }
    bool IsEmpty() const { return map_.empty(); }

    std::vector<String> Keys() const {
        std::vector<String> out;
        out.reserve(map_.size());
        for (const auto& kv : map_) out.push_back(kv.first);
        return out;
    }
    std::vector<V> Values() const {
        std::vector<V> out;
        out.reserve(map_.size());
        for (const auto& kv : map_) out.push_back(kv.second);
        return out;
    }

    // Read-only, in key order (do not change the map during such a loop; walk Keys()
    // or Values() for that).
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    std::map<String, V> map_;
    std::uint64_t revision_ = 0;
};

}  // namespace plat
