/*
 * Keeps the next uncounted point and moves it by whole periods, so a late call causes no drift.
 */
#include "display/tickgrid.h"

namespace display {

void TickGrid::start(uint32_t periodMs, uint64_t nowUs) {
    periodUs_ = uint64_t{periodMs} * 1000;
    nextUs_ = nowUs + periodUs_;
}

std::optional<uint64_t> TickGrid::dueUs() const {
    if (!isRunning() || wanted_ == 0) return std::nullopt;
    return nextUs_ + (wanted_ - 1) * periodUs_;
}

uint32_t TickGrid::take(uint64_t nowUs, bool waited) {
    if (!isRunning() || nowUs < nextUs_) return 0;
    // With a period of 10000, the next point at 10000 and now 35000, 3 points passed and the next
    // becomes 40000.
    const uint64_t passed = (nowUs - nextUs_) / periodUs_ + 1;
    nextUs_ += passed * periodUs_;
    if (wanted_ == 0) return 0;
    if (!waited) return 1;
    return passed > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(passed);
}

}  // namespace display
