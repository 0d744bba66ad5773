#pragma once
// Small sorted-vector map whose lookup gives the entry with the nearest key.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace PDU {

template <class K, class V>
class CSmartMap {
public:
    using Entry = std::pair<K, V>;

    void insert(const K& key, const V& value) {
        entries_.emplace_back(key, value);
        sorted_ = false;
    }

    // By key, then by value.
    void sort() {
        std::sort(entries_.begin(), entries_.end());
        sorted_ = true;
    }

    // The entry whose key is nearest to x (the larger key at equal distance),
    // or null when the map is empty.
    const Entry* find(const K& x) {
        const int32_t n = static_cast<int32_t>(entries_.size());
        if (n == 0) return nullptr;
        if (!sorted_) sort();
        if (n == 1) return &entries_[0];
        auto k = [this](int32_t i) { return entries_[static_cast<size_t>(i)].first; };
        int32_t lo = 0;
        int32_t hi = n - 1;
        int32_t mid = 0;
        do {
            mid = (lo + hi) / 2;
            if (k(mid) < x) {
                lo = mid + 1;
                if (k(lo) > x) hi = mid;
            } else {
                if (k(mid) == x) return &entries_[static_cast<size_t>(mid)];
                hi = mid - 1;
                if (hi >= 0 && k(hi) < x) lo = mid;
            }
        } while (lo < hi);
        if (hi < 0) return &entries_[0];
        if (hi < mid) return &entries_[static_cast<size_t>(x - k(mid - 1) < k(mid) - x ? mid - 1 : mid)];
        return &entries_[static_cast<size_t>(x - k(mid) < k(mid + 1) - x ? mid : mid + 1)];
    }

    void clear() {
        entries_.clear();
        sorted_ = false;
    }
    size_t size() const { return entries_.size(); }
    bool isSorted() const { return sorted_; }
    const std::vector<Entry>& getEntries() const { return entries_; }

private:
    bool sorted_ = false;
    std::vector<Entry> entries_;
};

}  // namespace PDU
