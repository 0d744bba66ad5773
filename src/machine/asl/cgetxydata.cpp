/*
 * Turns an accepted answer into two signed counts for the callback, withholding those of the first
 * answer after reset().
 */
#include "asl/cgetxydata.h"

#include <cstdint>

#include "asl/idqpfootcb.h"

namespace ASL {

void CGetXYData::report() {
    if (!primed_) {
        primed_ = true;
        callback_->xyDataIs(0, 0);
        return;
    }
    // High byte first, two's complement: 0xFF, 0xFE gives 0xFFFE, reported as -2.
    const auto x = static_cast<int16_t>(static_cast<uint16_t>(at(1) << 8 | at(2)));
    const auto y = static_cast<int16_t>(static_cast<uint16_t>(at(3) << 8 | at(4)));
    callback_->xyDataIs(x, y);
}

}  // namespace ASL
