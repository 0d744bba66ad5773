#pragma once
// A fixed ring of integers with a running sum.
#include <cstdint>
#include <vector>

namespace LTONG1 {

class CIncrementRing {
public:
    // A capacity of 0 is fatal.
    explicit CIncrementRing(uint32_t capacity);

    void push(int32_t value);
    uint32_t getFilled() const { return full_ ? capacity_ : static_cast<uint32_t>(writeIndex_); }
    int32_t getSum() const { return sum_; }
    // sum / filled in unsigned division; fatal while the ring is empty.
    int32_t getAverage() const;
    // The value pushed last.
    int32_t getLast() const;
    uint32_t getCapacity() const { return capacity_; }
    void clear();

private:
    std::vector<int32_t> values_;
    int32_t writeIndex_ = 0;
    uint32_t capacity_;
    bool full_ = false;
    int32_t sum_ = 0;
};

}  // namespace LTONG1
