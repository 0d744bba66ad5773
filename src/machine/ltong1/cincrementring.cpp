/*
 * Keeps the newest values in a ring together with their running sum, so that the average needs no
 * loop. Slots not yet written hold 0, which lets push subtract the old content in every case.
 */
#include "ltong1/cincrementring.h"

#include "fatal/assertionfailed.h"

namespace LTONG1 {

CIncrementRing::CIncrementRing(uint32_t capacity) : values_(capacity, 0), capacity_(capacity) {
    TQX_CHECK(capacity > 0);
}

void CIncrementRing::push(int32_t value) {
    sum_ = sum_ - values_[writeIndex_] + value;
    values_[writeIndex_] = value;
    writeIndex_ = static_cast<int32_t>((static_cast<uint32_t>(writeIndex_) + 1) % capacity_);
    // The index returns to 0 once the last slot is written, with a capacity of 3 after the third
    // push; from then on each push replaces the oldest value.
    if (writeIndex_ == 0) full_ = true;
}

int32_t CIncrementRing::getAverage() const {
    const uint32_t filled = getFilled();
    TQX_CHECK(filled > 0);
    return static_cast<int32_t>(static_cast<uint32_t>(sum_) / filled);
}

// writeIndex_ names the next slot to write, so at 0 the newest value is in the last slot. Before
// the first push the result is 0.
int32_t CIncrementRing::getLast() const { return writeIndex_ == 0 ? values_[capacity_ - 1] : values_[writeIndex_ - 1]; }

void CIncrementRing::clear() {
    writeIndex_ = 0;
    full_ = false;
    sum_ = 0;
    // The slots have to be zeroed with the sum: a leftover 7 would be subtracted by a later push
    // and leave the sum 7 too low.
    for (int32_t& v : values_) v = 0;
}

}  // namespace LTONG1
