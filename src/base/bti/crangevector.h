#pragma once
// A list of edges along one axis, each a position with +1 for a range start or -1
// for a range end; the edges of a normalised vector alternate start and end.
#include <cstdint>
#include <utility>
#include <vector>

namespace BTI {

class CRangeVector {
public:
    CRangeVector() = default;
    // The values in list order, alternately start and end, beginning with a start; not sorted.
    explicit CRangeVector(const std::vector<double>& boundaries);

    // Clears the list and appends every edge's position in stored order; null is fatal.
    void getBoundaries(std::vector<double>* boundaries) const;
    // Sorts the edges (starts before ends at equal positions) and keeps only the
    // stretches covered by at least n ranges.
    void normalize(int32_t n);
    // What both vectors cover.
    void intersectWith(const CRangeVector& other);
    CRangeVector intersection(const CRangeVector& other) const;
    // True when value lies inside a range or within tolerance of an edge.
    bool contains(double value, double tolerance) const;
    // True when the value is contained (within margin); otherwise moves it
    // margin inside the nearest range (the middle of a range narrower than
    // margin; the lower range on equal distances) and answers false.
    bool fitIntoRange(double& value, double margin) const;

private:
    std::vector<std::pair<double, int32_t>> edges_;
};

}  // namespace BTI
