#include "bti/crangevector.h"

#include <algorithm>

#include "fatal/assertionfailed.h"

namespace BTI {

CRangeVector::CRangeVector(const std::vector<double>& boundaries) {
    edges_.reserve(boundaries.size());
    int32_t kind = 1;
    for (double position : boundaries) {
        edges_.emplace_back(position, kind);
        kind = -kind;
    }
}

void CRangeVector::getBoundaries(std::vector<double>* boundaries) const {
    TQX_CHECK(boundaries != nullptr);
    boundaries->clear();
    for (const auto& edge : edges_) boundaries->push_back(edge.first);
}

void CRangeVector::normalize(int32_t n) {
    // Starts (+1) sort before ends (-1) at one position, so touching ranges overlap in a point.
    std::stable_sort(edges_.begin(), edges_.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return a.second > b.second;
    });
    std::vector<std::pair<double, int32_t>> result;
    int32_t count = 0;
    for (const auto& edge : edges_) {
        const bool inside = count >= n;
        count += edge.second;
        if (!inside && count >= n) result.emplace_back(edge.first, 1);
        if (inside && count < n) result.emplace_back(edge.first, -1);
    }
    edges_.swap(result);
}

void CRangeVector::intersectWith(const CRangeVector& other) {
    edges_.insert(edges_.end(), other.edges_.begin(), other.edges_.end());
    normalize(2);
}

CRangeVector CRangeVector::intersection(const CRangeVector& other) const {
    CRangeVector result(*this);
    result.intersectWith(other);
    return result;
}

}  // namespace BTI
