/*
 * Keeps ranges as a flat list of signed edges and combines them by sweeping over that list.
 * Intersecting appends the other list and normalizes at depth 2, which restores sorted,
 * alternating edges. The queries contains and fitIntoRange walk the edges in stored order without
 * sorting, so a list built from unsorted boundaries has to be normalized first.
 */
#include "bti/crangevector.h"

#include <algorithm>
#include <cmath>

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
    // Running count of open ranges; an edge is kept only where the count crosses n. With [0,10]
    // and [5,15], n = 2, the counts run 1, 2, 1, 0, which leaves [5,10]; n = 1 leaves [0,15].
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
    // Depth 2 means "in both" only while neither list overlaps itself, since two overlapping
    // ranges of one list reach that count too.
    edges_.insert(edges_.end(), other.edges_.begin(), other.edges_.end());
    normalize(2);
}

CRangeVector CRangeVector::intersection(const CRangeVector& other) const {
    CRangeVector result(*this);
    result.intersectWith(other);
    return result;
}

}  // namespace BTI

namespace BTI {

bool CRangeVector::contains(double value, double tolerance) const {
    for (std::size_t i = 0; i < edges_.size(); ++i) {
        const double position = edges_[i].first;
        if (std::fabs(value - position) <= tolerance) return true;
        // Only a start directly followed by an end forms a range here; both ends belong to it.
        if (edges_[i].second > 0 && i + 1 < edges_.size() && edges_[i + 1].second < 0 && position <= value &&
            value <= edges_[i + 1].first) {
            return true;
        }
    }
    return false;
}

bool CRangeVector::fitIntoRange(double& value, double margin) const {
    if (contains(value, margin)) return true;
    double lo = 0.0;
    double hi = 0.0;
    double previous = value;
    bool inRange = false;
    for (std::size_t i = 0; i < edges_.size() && !inRange; ++i) {
        const double position = edges_[i].first;
        const bool start = edges_[i].second > 0;
        if (i == 0 && !start) {
            if (position > value) {
                value = position - margin;
                return false;
            }
            hi = position;
            lo = 0.0;
            inRange = true;
            break;
        }
        // Below the first range the value is first set to its start, so the final step picks the
        // lower side: 3 against [10,20] with margin 1 becomes 11.
        if (i == 0 && position > value) {
            lo = position;
            value = position;
            hi = i + 1 < edges_.size() ? edges_[i + 1].first : position;
            inRange = true;
            break;
        }
        // The value lies in a gap. Between [0,10] and [20,30] with margin 1, 14 becomes 9 and 16
        // becomes 21; 15 is equally far from both and goes down to 9.
        if (start && i > 0 && value < position) {
            value = (position - value < std::fabs(value - previous)) ? position + margin : previous - margin;
            return false;
        }
        if (start) {
            lo = position;
        } else {
            hi = position;
        }
        if (lo < value && value < hi) inRange = true;
        previous = hi;
    }
    if (hi - lo < margin) {
        value = lo + (hi - lo) / 2.0;
    } else {
        value = (value - lo < hi - value) ? lo + margin : hi - margin;
    }
    return false;
}

}  // namespace BTI
